// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/criterion_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace quorvel::ui {
namespace {

// "<" and "%" are fixed and not part of the text; each "n" takes one letter
// or digit or stays blank.
constexpr auto kMask = "\\<\\ nnn\\%; ";
constexpr int kFirstPosition = 2;
constexpr int kPositions = 3;

}  // namespace

CriterionEdit::CriterionEdit(QWidget* parent) : QLineEdit(parent) {
  setInputMask(kMask);
  // A masked box reports a change on every key, even a refused one; only a
  // new reading counts as a change of the criterion.
  connect(this, &QLineEdit::textChanged, this, [this] {
    const QString now = Positions();
    if (now == last_) return;
    last_ = now;
    emit positionsChanged();
  });
}

QString CriterionEdit::Positions() const {
  // The mask's text() would include the fixed characters.
  QString positions = displayText().mid(kFirstPosition, kPositions);
  while (positions.endsWith(u' ')) positions.chop(1);
  return positions;
}

void CriterionEdit::SetPositions(const QString& text) { setText(text); }

void CriterionEdit::Refuse() {
  QApplication::beep();
  emit keyRefused();
}

void CriterionEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool printable = typed.size() == 1 && typed.front().isPrint() &&
                         !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (!printable) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QChar c = typed.front();
  if (!c.isLetterOrNumber() && c != u' ') {
    Refuse();
    return;
  }
  // The mask drops a character silently where no position is left for it.
  const QString before = displayText();
  const int caret = cursorPosition();
  QLineEdit::keyPressEvent(event);
  if (displayText() == before && cursorPosition() == caret) Refuse();
}

void CriterionEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace quorvel::ui

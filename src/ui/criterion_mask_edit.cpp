// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/criterion_mask_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace quorvel::ui {
namespace {

// "<" and "%" are fixed and not part of the text; each "n" takes one letter
// or digit or stays blank.
const QString Mask = QStringLiteral("\\<\\ nnn\\%; ");
constexpr int FirstPosition = 2;
constexpr int Positions = 3;

}  // namespace

CriterionMaskEdit::CriterionMaskEdit(QWidget* parent) : QLineEdit(parent) {
  setInputMask(Mask);
  // A masked box reports a change on every key, even a refused one; only a
  // new reading counts as a change of the criterion.
  connect(this, &QLineEdit::textChanged, this, [this] {
    const QString now = Reading();
    if (now == lastReading_) return;
    lastReading_ = now;
    emit ReadingChanged();
  });
}

QString CriterionMaskEdit::Reading() const {
  // The mask's text() would include the fixed characters.
  QString positions = displayText().mid(FirstPosition, Positions);
  while (positions.endsWith(u' ')) positions.chop(1);
  return positions;
}

void CriterionMaskEdit::SetReading(const QString& text) { setText(text); }

void CriterionMaskEdit::Refuse() {
  QApplication::beep();
  emit KeyRefused();
}

void CriterionMaskEdit::keyPressEvent(QKeyEvent* event) {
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

void CriterionMaskEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
}

}  // namespace quorvel::ui

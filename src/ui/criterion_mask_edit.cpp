// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/criterion_mask_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>
#include <optional>

namespace quorvel::ui {
namespace {

// "<" and "%" are fixed and not part of the text; each "n" takes one
// character or stays blank. The mask's own test of a character is looser
// than the box's keys (it takes any script's digits), so a key is first
// asked of the box's rule.
QString Mask(int positions) { return QStringLiteral("\\<\\ ") + QString(positions, u'n') + QStringLiteral("\\%; "); }
constexpr int FirstPosition = 2;

// The one character a key types; none for a key that types several or none.
std::optional<char32_t> TypedCharacter(const QString& typed) {
  const QList<uint> characters = typed.toUcs4();
  if (characters.size() != 1) return std::nullopt;
  return static_cast<char32_t>(characters.front());
}

}  // namespace

// A paste or an insert bypasses the keys; the positions it fills are asked
// of the box's rule here, and a refused one undoes the whole edit.
class CriterionMaskEdit::Gate : public QValidator {
 public:
  explicit Gate(CriterionMaskEdit* box) : QValidator(box), box_(box) {}

  State validate(QString& text, int&) const override {
    if (box_->programWrite_) return Acceptable;
    const QList<uint> positions = text.mid(FirstPosition, box_->positions_).toUcs4();
    const bool good =
        std::all_of(positions.begin(), positions.end(), [this](uint c) { return c == u' ' || box_->admits_(c); });
    if (good) return Acceptable;
    box_->Refuse();
    return Invalid;
  }

 private:
  CriterionMaskEdit* box_;
};

CriterionMaskEdit::CriterionMaskEdit(int positions, KeyRule admits, QWidget* parent)
    : QLineEdit(parent), positions_(positions), admits_(admits) {
  setInputMask(Mask(positions));
  setValidator(new Gate(this));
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
  QString positions = displayText().mid(FirstPosition, positions_);
  while (positions.endsWith(u' ')) positions.chop(1);
  return positions;
}

void CriterionMaskEdit::SetReading(const QString& text) {
  programWrite_ = true;
  setText(text);
  programWrite_ = false;
}

void CriterionMaskEdit::Refuse() {
  QApplication::beep();
  emit KeyRefused();
}

void CriterionMaskEdit::keyPressEvent(QKeyEvent* event) {
  const std::optional<char32_t> typed = TypedCharacter(event->text());
  const bool printable =
      typed && QChar::isPrint(*typed) && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (!printable) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (!admits_(*typed)) {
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

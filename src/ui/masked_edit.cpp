// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/masked_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QValidator>

#include <algorithm>

namespace quorvel::ui {

// A validator rather than an input mask: Qt's masks drop inner blanks when
// read, cut program writes to the mask's length, refuse without a beep and
// take any script's digits.
class MaskedEdit::Gate : public QValidator {
 public:
  explicit Gate(MaskedEdit* box) : QValidator(box), box_(box) {}

  State validate(QString& text, int&) const override {
    if (box_->programWrite_) return Acceptable;
    const QList<uint> characters = text.toUcs4();
    const auto length = characters.size();
    bool good = std::all_of(characters.begin(), characters.end(), box_->admits_);
    // A longer program write may be shortened by typing but never grown.
    if (good && length > box_->typingLimit_ && length > box_->lastLength_) good = false;
    if (!good) {
      QApplication::beep();
      emit box_->KeyRefused();
      return Invalid;
    }
    return Acceptable;
  }

 private:
  MaskedEdit* box_;
};

MaskedEdit::MaskedEdit(int typingLimit, KeyRule admits, QWidget* parent)
    : QLineEdit(parent), typingLimit_(typingLimit), admits_(admits) {
  setValidator(new Gate(this));
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { lastLength_ = text.toUcs4().size(); });
}

QString MaskedEdit::Text() const {
  QString shown = text();
  while (shown.endsWith(u' ')) shown.chop(1);
  return shown;
}

void MaskedEdit::SetText(const QString& text) {
  programWrite_ = true;
  setText(text);
  programWrite_ = false;
  lastLength_ = this->text().toUcs4().size();
}

void MaskedEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window taking the focus is not leaving the box: an error box
  // opened by the exit handler would otherwise run it once more.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) emit Exited();
}

}  // namespace quorvel::ui

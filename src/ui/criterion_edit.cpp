#include "ui/criterion_edit.h"

#include <QMouseEvent>

namespace quorvel::ui {

CriterionEdit::CriterionEdit(QWidget* parent) : QLineEdit(parent) {}

QString CriterionEdit::Positions() const { return last_; }
void CriterionEdit::SetPositions(const QString& text) { last_ = text; }

void CriterionEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  emit clicked();
}

}  // namespace quorvel::ui

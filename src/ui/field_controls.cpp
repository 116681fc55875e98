// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/field_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

#include "model/boxes.h"
#include "ui/criterion_mask_edit.h"
#include "ui/masked_edit.h"

namespace quorvel::ui {

FieldControls FindFieldControls(const QWidget& window) {
  // The array is value-initialised to nulls, and the search looks only at direct children, so a
  // field whose control sits deeper or in another window stays null.
  FieldControls controls{};
  for (int i = 0; i < FieldCount; ++i) {
    const std::string_view name = FieldName(static_cast<Field>(i));
    controls[i] = window.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  }
  return controls;
}

QString StartText(Field field) { return QString::fromUtf8(BoxOf(field).startText); }

QString ControlText(const QWidget& control) {
  // CriterionMaskEdit derives from QLineEdit, so it has to be tested before the plain box case, or
  // its fixed "<" and "%" would be read as text; any other kind of widget reads as empty.
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (const auto* masked = qobject_cast<const MaskedEdit*>(&control)) return masked->Text();
  if (const auto* criterion = qobject_cast<const CriterionMaskEdit*>(&control)) return criterion->Reading();
  if (const auto* box = qobject_cast<const QLineEdit*>(&control)) return box->text();
  return {};
}

void SetControlText(QWidget& control, const QString& text) {
  // The criterion box is written through SetReading, so its gate lets the program's text through;
  // any other widget kind is left unchanged.
  if (auto* label = qobject_cast<QLabel*>(&control)) {
    SetLabelText(*label, text);
  } else if (auto* masked = qobject_cast<MaskedEdit*>(&control)) {
    masked->SetText(text);
  } else if (auto* criterion = qobject_cast<CriterionMaskEdit*>(&control)) {
    criterion->SetReading(text);
  } else if (auto* box = qobject_cast<QLineEdit*>(&control)) {
    box->setText(text);
  }
}

void SetLabelText(QLabel& label, const QString& text) {
  label.setText(text);
  // The width is kept at 1 pixel or more even for empty text; the height is kept.
  label.resize(std::max(1, label.fontMetrics().horizontalAdvance(text)), label.height());
}

}  // namespace quorvel::ui

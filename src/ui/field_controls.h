// SPDX-License-Identifier: GPL-3.0-or-later
// The controls that show the model's fields. Each window names a field's
// control after the field ("CatchEdit1", "Over200Label"), finds them by that
// name once it has built them, and hands them out by field; the binding reads
// and writes them as text, whatever their kind.
#pragma once

#include <QString>

#include <array>

#include "model/fields.h"

class QLabel;
class QWidget;

namespace quorvel::ui {

using FieldControls = std::array<QWidget*, FieldCount>;

// The window's own child named after each field; null for the fields of
// another window.
FieldControls FindFieldControls(const QWidget& window);

// The text a field's control starts with, from the box table.
QString StartText(Field field);

// A field's text as the model reads it: a label's text, a masked box without
// its trailing blanks, the criterion box's three positions, a plain box's text.
QString ControlText(const QWidget& control);
// A program write: a masked box keeps the whole text; a label takes the width
// of its new text.
void SetControlText(QWidget& control, const QString& text);

// A label's new text; labels size themselves to their text.
void SetLabelText(QLabel& label, const QString& text);

}  // namespace quorvel::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_fields.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QWidget>

#include "model/boxes.h"
#include "model/model.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"
#include "ui/text_grid.h"

namespace quorvel::ui {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }
std::string FromQt(const QString& text) { return text.toStdString(); }

}  // namespace

// controls_ is indexed by the field's number; each row of BoxTable takes its control from the main
// window or the settings window, as the row names.
QtFields::QtFields(TParameters& parameters, TSettingsForm& settings) : parameters_(parameters), settings_(settings) {
  for (const Box& row : BoxTable) {
    QWidget* control = row.window == Window::Main ? parameters.Control(row.field) : settings.Control(row.field);
    // Q_ASSERT_X checks this only in debug builds.
    Q_ASSERT_X(control, "QtFields", "every field has its control in the window the box table names");
    controls_[static_cast<int>(row.field)] = control;
  }
}

// Texts cross between std::string and QString as UTF-8.
std::string QtFields::Text(Field field) const { return FromQt(ControlText(Control(field))); }

void QtFields::SetText(Field field, const std::string& text) {
  QWidget& control = Control(field);
  // Main window controls are written with their signals left on, and no change handler is run from
  // here.
  if (BoxOf(field).window != Window::Settings) {
    SetControlText(control, ToQt(text));
    return;
  }
  // The settings window announces every change of a box as the user's; a
  // program write runs the change handler itself instead, so that the
  // handler's errors reach the writer.
  const QString before = ControlText(control);
  {
    // The blocker lasts only for this block, so the form's signals are on again before the change
    // handler runs.
    const QSignalBlocker quiet(settings_);
    SetControlText(control, ToQt(text));
  }
  // The handler runs only when the write really changed the text, and only after Bind has given a
  // model.
  if (model_ && ControlText(control) != before) model_->FieldChanged(field);
}

// isHidden is true only for a control hidden explicitly, so a label inside a window that is not
// shown still counts as visible.
bool QtFields::Visible(Field label) const { return !Control(label).isHidden(); }

void QtFields::SetVisible(Field label, bool visible) { Control(label).setVisible(visible); }

std::string QtFields::Cell(int column, int row) const { return FromQt(parameters_.Grid().Cell(column, row)); }

void QtFields::SetCell(int column, int row, const std::string& text) {
  parameters_.Grid().SetCell(column, row, ToQt(text));
}

// repaint() paints the viewport at once instead of queueing a paint, so each cell shows during a
// run; the callback follows only if one is set.
void QtFields::RepaintGrid() {
  parameters_.Grid().viewport()->repaint();
  if (gridRepainted) gridRepainted();
}

void QtFields::RepaintMain() { parameters_.repaint(); }

// TestOfItem maps the settings window's item number to the test; SetTestIndex maps back with
// TestItem.
TestKind QtFields::TestIndex() const { return TestOfItem(settings_.TestIndex()); }

void QtFields::SetTestIndex(TestKind test) {
  const int before = settings_.TestIndex();
  {
    const QSignalBlocker quiet(settings_);
    settings_.SetTestIndex(TestItem(test));
  }
  // As in SetText, the selector's handler runs only when the item really changed and a model is
  // bound.
  if (model_ && settings_.TestIndex() != before) model_->TestSelectorClick();
}

// The flag is kept in the Break button's tag.
std::int32_t QtFields::BreakFlag() const { return parameters_.BreakBtnTag(); }

void QtFields::SetBreakFlag(std::int32_t flag) { parameters_.SetBreakBtnTag(flag); }

// All pending events are handled once; the call does not wait for more.
void QtFields::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtFields::HideSettings() { settings_.hide(); }

}  // namespace quorvel::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/result_export.h"

#include "io/cell_forms.h"
#include "io/output_forms.h"
#include "io/window_state.h"
#include "model/model.h"

namespace quorvel::ui {

// The filters' order must match ExportForm, since the chosen filter's position is the form.
QStringList ExportFilters() {
  return {QStringLiteral("Grid, CSV (*.csv)"), QStringLiteral("Cells with intervals, CSV (*.csv)"),
          QStringLiteral("Everything, JSON (*.json)")};
}

// The cells are read first for every form; errors is moved into whichever window state the form
// writes.
std::string ExportText(ExportForm form, const Fields& fields, const Model& model, std::vector<std::string> errors) {
  const std::vector<CellPrecision> cells = io::ShownCells(model.cellOutcomes);
  switch (form) {
    case ExportForm::Grid:
      // The grid CSV uses the model's decimal separator.
      return io::CsvForm(io::ReadWindowState(fields, std::move(errors)), model.format.decimalSeparator);
    case ExportForm::Cells:
      return io::CellsCsv(cells);
    case ExportForm::Everything:
      break;
  }
  // Everything is the window state as JSON with the shown cells added as one more member.
  return io::JsonForm(io::ReadWindowState(fields, std::move(errors)),
                      [&cells](io::JsonWriter& json) { io::WriteCellsMember(json, cells); });
}


}  // namespace quorvel::ui

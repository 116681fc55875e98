// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export results: the main window's state in the forms quorvel-batch
// prints, written whole or not at all.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace quorvel {
class Fields;
class Model;
}  // namespace quorvel

namespace quorvel::ui {

// As quorvel-batch's --format csv, --format csv --table cells and --format json.
enum class ExportForm { Grid, Cells, Everything };

// The dialog's choices, in the order of ExportForm.
QStringList ExportFilters();

// `errors`: the error boxes' texts since the last run began.
std::string ExportText(ExportForm form, const Fields& fields, const Model& model, std::vector<std::string> errors);

}  // namespace quorvel::ui

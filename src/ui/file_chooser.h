// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program asks the user for a file: one replaceable chooser, so
// that tests answer in place of the dialog.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace quorvel::ui {

struct FileRequest {
  enum class Purpose { Open, Save } purpose = Purpose::Open;
  QString caption;
  QStringList filters;         // "Observer records (*.csv *.txt)"; the first is chosen at first
  QString suggestedName = {};  // what a save's name box holds at first, if anything
};

struct ChosenFile {
  QString path;
  int filter = 0;  // index into the request's filters
};

// Nothing when the user cancelled.
using FileChooser = std::function<std::optional<ChosenFile>(const FileRequest& request)>;

// The program's file dialog over `parent`, as MakeFileDialog sets it up.
// Each file chosen makes its folder the one every later dialog of this run
// of the program opens in; nothing of it is kept between runs.
FileChooser DialogFileChooser(QWidget* parent);

// The dialog for a request, not yet shown. It is Qt's own dialog on every
// desktop, so that what follows holds everywhere: it opens in the folder
// last chosen from; a save adds the suffix of the chosen filter ("*.json"
// gives ".json") to a name that has none, before the dialog's own question
// whether to replace a file that exists, so that the question is asked
// for the name that is written.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const FileRequest& request);

// The suffix a filter's first pattern names: "Grid, CSV (*.csv)" gives
// "csv", "All files (*)" none.
QString FilterSuffix(const QString& filter);

}  // namespace quorvel::ui

// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program asks the user for a file: one replaceable chooser, so
// that tests answer in place of the dialog.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace quorvel::ui {

struct FileRequest {
  enum class Purpose { Open, Save } purpose = Purpose::Open;
  QString caption;
  QStringList filters;  // "Observer records (*.csv *.txt)"; the first is chosen at first
};

struct ChosenFile {
  QString path;
  int filter = 0;  // index into the request's filters
};

// Nothing when the user cancelled.
using FileChooser = std::function<std::optional<ChosenFile>(const FileRequest& request)>;

// The desktop's file dialog, over `parent`.
FileChooser DialogFileChooser(QWidget* parent);

}  // namespace quorvel::ui

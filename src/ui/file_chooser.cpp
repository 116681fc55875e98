// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_chooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

namespace quorvel::ui {

namespace {

// The folder of the last file chosen in this run of the program.
QString& LastFolder() {
  // Created on first use and kept until the program exits; it stays empty until a file is chosen.
  static QString folder;
  return folder;
}

}  // namespace

QString FilterSuffix(const QString& filter) {
  // It matches the first "(*.ext" followed by a blank or ")": "(*.csv *.txt)" gives "csv", while
  // "(*)" does not match and gives "", for which setDefaultSuffix adds nothing.
  static const QRegularExpression firstPattern(QStringLiteral(R"(\(\*\.(\w+)[ )])"));
  const QRegularExpressionMatch match = firstPattern.match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const FileRequest& request) {
  auto dialog = std::make_unique<QFileDialog>(parent, request.caption);
  // A desktop's own dialog may leave the default suffix out or add it after
  // its question about replacing a file.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setNameFilters(request.filters);
  // Before any file is chosen, the dialog opens in Qt's default folder.
  if (!LastFolder().isEmpty()) dialog->setDirectory(LastFolder());
  if (request.purpose == FileRequest::Purpose::Save) {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The first filter is the one selected at first. The connection below, made in the dialog's
    // own context, keeps the default suffix on the filter the user switches to.
    dialog->setDefaultSuffix(FilterSuffix(request.filters.value(0)));
    QFileDialog* shown = dialog.get();
    QObject::connect(shown, &QFileDialog::filterSelected, shown,
                     [shown](const QString& filter) { shown->setDefaultSuffix(FilterSuffix(filter)); });
    if (!request.suggestedName.isEmpty()) dialog->selectFile(request.suggestedName);
  } else {
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
  }
  return dialog;
}

FileChooser DialogFileChooser(QWidget* parent) {
  // A QPointer turns into null when the parent is deleted, so a later dialog has no parent instead
  // of a dangling one. The unique_ptr deletes the dialog after exec returns.
  return [owner = QPointer<QWidget>(parent)](const FileRequest& request) -> std::optional<ChosenFile> {
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(owner, request);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog->selectedFiles().constFirst();
    LastFolder() = QFileInfo(path).absolutePath();
    // indexOf gives -1 for a selected filter not in the request's list; it is clamped to 0, the
    // first filter.
    return ChosenFile{path, std::max<int>(0, static_cast<int>(request.filters.indexOf(dialog->selectedNameFilter())))};
  };
}

}  // namespace quorvel::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_chooser.h"

#include <QFileDialog>
#include <QPointer>

namespace quorvel::ui {

FileChooser DialogFileChooser(QWidget* parent) {
  return [owner = QPointer<QWidget>(parent)](const FileRequest& request) -> std::optional<ChosenFile> {
    QString filter = request.filters.value(0);
    const QString joined = request.filters.join(QStringLiteral(";;"));
    const QString path = request.purpose == FileRequest::Purpose::Open
                             ? QFileDialog::getOpenFileName(owner, request.caption, {}, joined, &filter)
                             : QFileDialog::getSaveFileName(owner, request.caption, {}, joined, &filter);
    if (path.isEmpty()) return std::nullopt;
    return ChosenFile{path, std::max<int>(0, static_cast<int>(request.filters.indexOf(filter)))};
  };
}

}  // namespace quorvel::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/unsaved_changes.h"

#include <QMessageBox>
#include <QPointer>

namespace quorvel::ui {

QString SaveChangesText(const QString& study) { return QStringLiteral("Save changes to %1?").arg(study); }

std::unique_ptr<QMessageBox> MakeUnsavedChangesBox(QWidget* parent, const QString& study) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Quorvel"), SaveChangesText(study),
                                           QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  // Plain text, so a study name with markup characters shows exactly as written.
  box->setTextFormat(Qt::PlainText);
  box->setInformativeText(QStringLiteral("Opening another study replaces every box and the test."));
  box->setDefaultButton(QMessageBox::Save);
  box->setEscapeButton(QMessageBox::Cancel);
  return box;
}

UnsavedChangesQuestion UnsavedChangesBox(QWidget* parent) {
  // The QPointer becomes null if the parent is deleted before the question is asked, so the box
  // then opens without a parent instead of over a deleted widget.
  return [owner = QPointer<QWidget>(parent)](const QString& study) {
    const std::unique_ptr<QMessageBox> box = MakeUnsavedChangesBox(owner, study);
    // exec blocks until the box is closed; the unique_ptr deletes the box when the function
    // returns.
    switch (box->exec()) {
      case QMessageBox::Save: return UnsavedChanges::Save;
      case QMessageBox::Discard: return UnsavedChanges::Discard;
      default: return UnsavedChanges::Cancel;  // Cancel, Esc or the box's close button
    }
  };
}

}  // namespace quorvel::ui

// SPDX-License-Identifier: GPL-3.0-or-later
// The question asked before another study replaces one with changes that
// were not saved: save them, discard them, or leave everything as it was.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace quorvel::ui {

enum class UnsavedChanges { Save, Discard, Cancel };

// Asks about the study named `study` ("trial.json", "Untitled study");
// tests replace it so that no modal box waits for a click.
using UnsavedChangesQuestion = std::function<UnsavedChanges(const QString& study)>;

// "Save changes to trial.json?"
QString SaveChangesText(const QString& study);

// The question's box over `parent`, not yet shown: Save, Discard and
// Cancel, with Save the default button and Esc for Cancel.
std::unique_ptr<QMessageBox> MakeUnsavedChangesBox(QWidget* parent, const QString& study);

// The box, shown modally, as the question's answer.
UnsavedChangesQuestion UnsavedChangesBox(QWidget* parent);

}  // namespace quorvel::ui

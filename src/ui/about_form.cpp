/*
 * Builds a top-level window with a panel and a plain-text notes box, and brings it to the front.
 */
#include "ui/about_form.h"

#include <QPlainTextEdit>

namespace quorvel::ui {

TAboutForm::TAboutForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  Panel1 = new QWidget(this);
  NotesMemo = new QPlainTextEdit(this);
}

void TAboutForm::ShowAndActivate() { show(); raise(); activateWindow(); }

}  // namespace quorvel::ui

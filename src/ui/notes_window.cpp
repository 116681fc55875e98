// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/notes_window.h"

#include <QPlainTextEdit>
#include <QScrollBar>

#include "ui/form_metrics.h"
#include "ui/notes_text.h"
#include "ui/window_showing.h"

namespace quorvel::ui {
namespace {

constexpr auto Caption = "Quorvel                          Notes on bycatch reduction trial simulation";
// The window's outer size is 632 x 433; a sizeable frame and a title bar
// take 8 and 27 pixels of it.
constexpr int ClientWidth = 624;
constexpr int ClientHeight = 406;

}  // namespace

TAboutForm::TAboutForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  const qreal scale = LayoutScale(this);
  setWindowTitle(Caption);
  setFont(LayoutSansFont(11, scale));
  resize(Scaled(ClientWidth, scale), Scaled(ClientHeight, scale));

  // Created first, so the notes cover its right part and a strip shows.
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(ScaledRect(0, 0, 25, 401, scale));
  Panel1->setAutoFillBackground(true);
  QPalette strip = Panel1->palette();
  strip.setColor(QPalette::Window, strip.color(QPalette::ToolTipBase));
  Panel1->setPalette(strip);
  Panel1->setFocusPolicy(Qt::NoFocus);

  NotesMemo = new QPlainTextEdit(this);
  NotesMemo->setObjectName("NotesMemo");
  NotesMemo->setGeometry(ScaledRect(16, 0, 601, 401, scale));
  NotesMemo->setFrameShape(QFrame::NoFrame);
  NotesMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  NotesMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  NotesMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  NotesMemo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  NotesMemo->setTabChangesFocus(true);
  NotesMemo->setPlainText(NotesText());
  setFocusProxy(NotesMemo);
}

void TAboutForm::ShowAndActivate() {
  if (CentreOnFirstShowing(*this, shownBefore_)) {
    NotesMemo->moveCursor(QTextCursor::Start);
    NotesMemo->verticalScrollBar()->setValue(0);
    NotesMemo->setFocus();
  }
  ShowInFront(*this);
}

}  // namespace quorvel::ui

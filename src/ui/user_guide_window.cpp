// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/user_guide_window.h"

#include <QFile>
#include <QFontDatabase>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/form_metrics.h"
#include "ui/window_showing.h"

namespace quorvel::ui {

namespace {

// Wide enough for the file's lines of at most 80 characters.
constexpr int StartWidth = 660;
constexpr int StartHeight = 520;

}  // namespace

QString UserGuideText() {
  QFile file(QStringLiteral(":/guide/user_guide.txt"));
  // Built into the program, so it opens unless the build left it out, which
  // the guide's tests would show.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(file.readAll());
  if (text.endsWith(u'\n')) text.chop(1);
  return text;
}

UserGuideWindow::UserGuideWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  const qreal scale = LayoutScale(this);
  setWindowTitle(QStringLiteral("Quorvel user guide"));
  resize(Scaled(StartWidth, scale), Scaled(StartHeight, scale));

  GuideText = new QPlainTextEdit(this);
  GuideText->setObjectName("GuideText");
  GuideText->setReadOnly(true);
  // Read-only, yet the keyboard moves through it and selects for copying.
  GuideText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  GuideText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  GuideText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  GuideText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The tables and the file examples line up in a fixed-width face.
  GuideText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  GuideText->setPlainText(UserGuideText());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(GuideText);
  setFocusProxy(GuideText);

  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
}

void UserGuideWindow::ShowAndActivate() {
  if (CentreOnFirstShowing(*this, shownBefore_)) {
    GuideText->moveCursor(QTextCursor::Start);
    GuideText->verticalScrollBar()->setValue(0);
    GuideText->setFocus();
  }
  ShowInFront(*this);
}

}  // namespace quorvel::ui

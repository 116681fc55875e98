// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/handler_guard.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <string>

#include "model/error_box_text.h"

namespace quorvel::ui {

QString ErrorBoxTextOf(std::string_view message) { return QString::fromStdString(ErrorBoxText(message)); }

QString BreakableText(const QString& text) {
  constexpr int LongestRun = 40;
  QString breakable;
  int run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > LongestRun && !c.isLowSurrogate()) {
      breakable += QChar(0x200B);
      run = 1;
    }
    breakable += c;
  }
  return breakable;
}

void ShowErrorBox(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorvel"), BreakableText(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();  // application-modal: the windows take no input while it is up
}

void HandlerGuard::Run(const std::function<void()>& handler) {
  ++depth_;
  // Debian's Qt GUI libraries carry no unwind tables, so nothing may escape
  // from here into Qt's frames.
  try {
    handler();
  } catch (const std::exception& error) {
    Report(ErrorBoxTextOf(error.what()));
  } catch (...) {
    Report(ErrorBoxTextOf("Unknown error"));
  }
  --depth_;
  if (depth_ == 0 && afterOutermost) afterOutermost();
}

void HandlerGuard::Report(const QString& text) {
  reported_ << text;
  report(text);
}

}  // namespace quorvel::ui

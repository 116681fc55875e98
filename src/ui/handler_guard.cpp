// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/handler_guard.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <string>

#include "model/error_box_text.h"

namespace quorvel::ui {

QString ErrorBoxTextOf(std::string_view message) { return QString::fromStdString(ErrorBoxText(message)); }

void ShowErrorBox(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorvel"), text, QMessageBox::Ok,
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

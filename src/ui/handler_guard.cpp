// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/handler_guard.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <string>

namespace quorvel::ui {

QString ErrorBoxText(std::string_view message) {
  QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
  if (!text.isEmpty() && text.back() > QChar(u'.')) text += u'.';
  return text;
}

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
    report(ErrorBoxText(error.what()));
  } catch (...) {
    report(ErrorBoxText("Unknown error"));
  }
  --depth_;
  if (depth_ == 0 && afterOutermost) afterOutermost();
}

}  // namespace quorvel::ui

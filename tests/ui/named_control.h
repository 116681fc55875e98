// SPDX-License-Identifier: GPL-3.0-or-later
// The windows keep their controls to themselves; the tests reach a control
// by the name the window gives it, as a user finds it by its caption.
#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

// The window's control named `name`; a missing control ends the test program,
// since every check after it would be about the wrong control.
template <class Control = QWidget>
Control* Named(const QWidget& window, const char* name) {
  auto* control = window.findChild<Control*>(QString::fromLatin1(name));
  if (!control) qFatal("%s has no control named %s", window.metaObject()->className(), name);
  return control;
}

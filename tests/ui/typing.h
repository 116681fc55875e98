// SPDX-License-Identifier: GPL-3.0-or-later
// Typing any text, one key per character. QTest::keyClicks maps each
// character to a key of a Latin keyboard and stops the test program on any
// other; a character beyond ASCII comes here as a key event that carries it
// as its text, as a keyboard of that script sends it.
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

inline void TypeText(QWidget* box, const QString& text) {
  for (const uint c : text.toUcs4()) {
    if (c < 0x80) {
      QTest::keyClick(box, static_cast<char>(c));
    } else {
      const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
      QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, character, Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, character, Qt::NoModifier);
    }
  }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The busy cursor while a run goes on. The windows stay usable meanwhile
// (Break, settings, a nested run), so it is the arrow with a busy sign, not
// a plain wait cursor; nested runs stack and unstack it.
#pragma once

#include <QApplication>

namespace quorvel::ui {

class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace quorvel::ui

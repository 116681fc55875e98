// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/user_number_format.h"

#include <QLocale>

namespace quorvel::io {

NumberFormat UserNumberFormat() {
  NumberFormat format;
  // The separator is QLocale::system()'s decimal point, converted to UTF-8 whole, so a two-byte
  // separator stays intact.
  format.decimalSeparator = QLocale::system().decimalPoint().toStdString();
  return format;
}

}  // namespace quorvel::io

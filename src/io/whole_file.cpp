// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/whole_file.h"

#include <QSaveFile>

namespace quorvel::io {

std::optional<QString> WriteWholeFile(const QString& path, QByteArrayView bytes) {
  // Buffered, a write cut short (a full disk, a size limit) can still be
  // committed as if whole; unbuffered, the short count shows and nothing is
  // committed.
  QSaveFile out(path);
  if (out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && out.write(bytes.data(), bytes.size()) == bytes.size() &&
      out.commit()) {
    return std::nullopt;
  }
  return out.errorString();
}

}  // namespace quorvel::io

// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/whole_file.h"

#include <sys/stat.h>

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace quorvel::io {

namespace {

constexpr qint64 ReadPieceBytes = 64 * 1024;

QString NoFileName() { return QStringLiteral("no file name given"); }

QString CannotBeRead(const QString& reason) { return QStringLiteral("cannot be read: %1").arg(reason); }

}  // namespace

std::optional<QString> NotARegularFile(const QString& path) {
  struct stat status {};
  // Through a symbolic link, as the save itself goes; nothing there yet is
  // the ordinary case of a new file.
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
  const mode_t type = status.st_mode & S_IFMT;
  if (type == S_IFREG) return std::nullopt;
  if (type == S_IFDIR) return QStringLiteral("it is a folder, not a regular file");
  if (type == S_IFIFO) return QStringLiteral("it is a named pipe, not a regular file");
  if (type == S_IFSOCK) return QStringLiteral("it is a socket, not a regular file");
  if (type == S_IFCHR || type == S_IFBLK) return QStringLiteral("it is a device, not a regular file");
  return QStringLiteral("it is not a regular file");
}

std::optional<QString> WriteWholeFile(const QString& path, QByteArrayView bytes) {
  if (path.isEmpty()) return NoFileName();
  if (std::optional<QString> refusal = NotARegularFile(path)) return refusal;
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

std::variant<QByteArray, QString> ReadWholeFile(const QString& path, qint64 mostBytes) {
  // Qt warns on standard error about a file without a name; the caller's
  // message is the one line said.
  if (path.isEmpty()) return CannotBeRead(NoFileName());
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return CannotBeRead(in.errorString());
  QByteArray bytes;
  for (;;) {
    const qint64 wanted = std::min(ReadPieceBytes, mostBytes + 1 - bytes.size());
    const qsizetype before = bytes.size();
    bytes.resize(before + wanted);
    const qint64 got = in.read(bytes.data() + before, wanted);
    if (got < 0) return CannotBeRead(in.errorString());
    bytes.resize(before + got);
    if (bytes.size() > mostBytes) return LargerThan(mostBytes);
    if (got == 0) return bytes;
  }
}

QString LargerThan(qint64 mostBytes) {
  return mostBytes % (1 << 20) == 0 ? QStringLiteral("the file is larger than %1 MiB").arg(mostBytes >> 20)
                                    : QStringLiteral("the file is larger than %1 bytes").arg(mostBytes);
}

}  // namespace quorvel::io

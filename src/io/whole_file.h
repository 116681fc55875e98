// SPDX-License-Identifier: GPL-3.0-or-later
// A file written whole or not at all: a study saved, results exported; and
// a file read whole, up to a size.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <variant>

namespace quorvel::io {

// Why a save must not go to `path`: it names a folder, a named pipe, a
// device or a socket, which a save would replace by a file (or write into,
// for ever). Nothing when it names a regular file or nothing yet.
std::optional<QString> NotARegularFile(const QString& path);

// Writes `bytes` beside `path` and puts them in its place only once every
// byte is written, so a full disk or a crash never leaves half a file and
// the file that was there stays. A path that is not a regular file is
// refused, as root too. Nothing when written, else the reason.
std::optional<QString> WriteWholeFile(const QString& path, QByteArrayView bytes);

// The bytes of the file at `path`, or why they cannot be had: "cannot be
// read: ...", or that it holds more than `mostBytes` (an endless source,
// such as a pipe that never ends, is cut there and never held whole).
std::variant<QByteArray, QString> ReadWholeFile(const QString& path, qint64 mostBytes);

// The reason ReadWholeFile gives for a file larger than `mostBytes`.
QString LargerThan(qint64 mostBytes);

}  // namespace quorvel::io

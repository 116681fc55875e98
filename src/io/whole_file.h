// SPDX-License-Identifier: GPL-3.0-or-later
// A file written whole or not at all: a study saved, results exported.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quorvel::io {

// Writes `bytes` beside `path` and puts them in its place only once every
// byte is written, so a full disk or a crash never leaves half a file and
// the file that was there stays. Nothing when written, else the reason.
std::optional<QString> WriteWholeFile(const QString& path, QByteArrayView bytes);

}  // namespace quorvel::io

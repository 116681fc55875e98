// SPDX-License-Identifier: GPL-3.0-or-later
// Observer records: a CSV export with one line per observed haul, whose
// header names a `catch` column. They are tallied into what the count boxes
// and the All Hauls box hold.
#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <array>
#include <string>
#include <variant>

#include "files/file_fault.h"
#include "model/haul_data.h"

namespace quorvel::files {

inline constexpr int MaxHaulsPerCatch = 999;  // what a count box of 3 digits holds
inline constexpr int MaxRecords = 9999;       // what the All Hauls box of 4 digits holds

struct ObserverCounts {
  std::array<int, MaxCatch> hauls{};  // hauls[k - 1]: the hauls that caught k animals
  int records = 0;                    // every haul, those that caught nothing included
  std::string sha256;                 // of the bytes counted, in lower-case hex
};

inline constexpr qint64 MostObserverFileBytes = qint64{64} << 20;

// The file's counts, or the first fault in it; a file with any faulty record
// gives no counts at all. `file` names the file in the fault. The file is
// read as it streams past, holding no more than one record (1 MiB at most)
// and only its catch: a file larger than 64 MiB, or a source that never
// ends, is a fault at the line where the reading stopped. The digest is
// taken from the same pieces as they pass, so a pipe is read once and the
// digest is of the very bytes counted.
std::variant<ObserverCounts, LineFault> ReadObserverRecords(const QString& file);
// The same from `in`, read `pieceBytes` at a time.
std::variant<ObserverCounts, LineFault> ReadObserverRecords(QIODevice& in, const QString& file,
                                                           qint64 pieceBytes = 64 * 1024);
// The same for the file's bytes.
std::variant<ObserverCounts, LineFault> ParseObserverRecords(QByteArrayView bytes, const QString& file);

// The texts to write into the count boxes and All Hauls, as they would be
// typed: "10", "5", ..., "0" and "62".
struct CountBoxTexts {
  std::array<std::string, MaxCatch> counts;
  std::string allHauls;
};
CountBoxTexts BoxTexts(const ObserverCounts& counts);

}  // namespace quorvel::files

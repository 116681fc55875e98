// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>

#include "checks/fuzz_checks.h"

// libFuzzer's entry point: each input goes whole to the CSV records check, and 0 is returned.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvel::fuzz::CheckCsvRecords(data, size);
  return 0;
}

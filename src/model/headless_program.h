// SPDX-License-Identifier: GPL-3.0-or-later
// The program without windows: the windows' fields kept in memory and the
// model, with every change of a box or of the test bound to its handler from
// the start. quorvel-batch, the tests and the fuzz checks start from it.
#pragma once

#include "model/memory_fields.h"
#include "model/model.h"
#include "stats/number_format.h"

namespace quorvel {

class HeadlessProgram {
 public:
  // The records at zero, the generator at its start, every box at its start
  // text: the program as it starts, before the main window's first
  // activation.
  explicit HeadlessProgram(NumberFormat format = {}) : model(fields, std::move(format)) { fields.Bind(&model); }
  HeadlessProgram(const HeadlessProgram&) = delete;
  HeadlessProgram& operator=(const HeadlessProgram&) = delete;

  MemoryFields fields;
  Model model;
};

}  // namespace quorvel

// SPDX-License-Identifier: GPL-3.0-or-later
// What a figure is computed from besides its own reduction and trial size:
// the data set, the test and its criterion. A figure keeps them as it ran and
// the boxes give them now, so that no figure leaves the program under inputs
// it was not computed with. A later input of the simulation is one more
// member here, set where a run takes it and read in InputsNow.
#pragma once

#include <cstdint>
#include <optional>

#include "model/catch_counts.h"
#include "model/fields.h"
#include "model/haul_data.h"
#include "model/test_kind.h"

namespace quorvel {

struct PowerStudyRequest;

struct FigureInputs {
  // The data set: its hauls by catch (index 0 unused) and All Hauls.
  CatchCounts counts{};
  std::int32_t allHauls = 0;
  TestKind test = TestKind::LowerLimit;
  float criterion = 0;

  bool operator==(const FigureInputs&) const = default;
};

// As a run of the grid takes them from the records.
FigureInputs InputsOf(const THaulData& data, float criterion, TestKind test);
// As a power study asked for them.
FigureInputs InputsOf(const PowerStudyRequest& study);

// As the boxes and the test give them now: the data set a rebuild from the
// count boxes and All Hauls makes, and the criterion as its box reads.
// Nothing when a rebuild or the reading would raise (a count that is not a
// whole number, say): no figure was computed from such boxes.
std::optional<FigureInputs> InputsNow(const Fields& fields);

}  // namespace quorvel

// SPDX-License-Identifier: GPL-3.0-or-later
// The power study a command line asks for beside the grid, of the records
// as the last step leaves them, and the field rates it gives.
#pragma once

#include <optional>

#include "batch/batch_options.h"
#include "model/field_units.h"
#include "model/model.h"
#include "model/power_study.h"

namespace quorvel::batch {

// Nothing is asked for when no option asks for power: the request then
// holds only the records.
PowerStudyRequest StudyRequestOf(const BatchOptions& options, const Model& model, TestKind test);

std::optional<FieldRates> FieldRatesOf(const BatchOptions& options);

}  // namespace quorvel::batch

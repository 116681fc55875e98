// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/figure_inputs.h"

#include <algorithm>

#include "model/power_study.h"
#include "model/run_settings.h"
#include "stats/messages.h"
#include "stats/readings.h"

namespace quorvel {

FigureInputs InputsOf(const THaulData& data, float criterion, TestKind test) {
  FigureInputs inputs;
  // A rebuild cut short past 200 hauls with catches leaves one slot of no
  // catch: a data set without catches, as its draws are.
  for (int slot = 1; slot <= std::min(data.CatchHaulCount, MaxCatchHauls); ++slot) {
    const std::int32_t animals = data.HaulCatches[slot];
    if (animals >= 1 && animals <= MaxCatch) ++inputs.counts[animals];
  }
  inputs.allHauls = data.AllHauls;
  inputs.test = test;
  inputs.criterion = criterion;
  return inputs;
}

FigureInputs InputsOf(const PowerStudyRequest& study) {
  return InputsOf(study.records.data, study.records.settings.Criterion, study.records.test);
}

std::optional<FigureInputs> InputsNow(const Fields& fields) {
  FigureInputs inputs;
  try {
    CatchCounts counts{};
    for (int k = 1; k <= MaxCatch; ++k) counts[k] = StrictInt(fields.Text(CatchEdit(k)));
    // Counts below zero add no hauls; past 200 hauls with catches the
    // rebuild fills no slot.
    if (HaulsWithCatches(counts) <= MaxCatchHauls) {
      for (int k = 1; k <= MaxCatch; ++k) inputs.counts[k] = std::max(counts[k], 0);
    }
    inputs.criterion = CriterionFromText(fields.Text(Field::CriterionEdit));
  } catch (const Error&) {
    return std::nullopt;
  }
  inputs.allHauls = AllHaulsFromText(fields.Text(Field::AllHaulsEdit));
  inputs.test = fields.TestIndex();
  return inputs;
}

}  // namespace quorvel

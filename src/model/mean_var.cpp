// SPDX-License-Identifier: GPL-3.0-or-later
// A smoothed data set from a typed mean and variance: the expected numbers
// of hauls catching 1 to 15 animals under the negative binomial model.
#include <array>
#include <string>

#include "model/label_texts.h"
#include "model/mean_var.h"
#include "model/model.h"
#include "stats/negative_binomial.h"

namespace quorvel {

namespace {
constexpr float MeanInPlaceOfZero = 0.001f;
constexpr long double VarianceAboveMean = 1.001L;  // a variance equal to the mean asks for a Poisson-like set
constexpr long double LeastVarianceShare = 0.5L;   // of the mean
constexpr long double HaulsPerUnitMean = 200.0L;
}  // namespace

void Model::CalcFromMean() {
  BuildFromMeanVar();
  RunTrials();
}

void Model::BuildFromMeanVar() {
  float mean = ToFloat(StrictReal(fields.Text(Field::MeanEntryBox), format));
  if (mean == 0.0f) mean = MeanInPlaceOfZero;
  float variance = ToFloat(StrictReal(fields.Text(Field::VarEntryBox), format));
  if (variance == mean) variance = ToFloat(Multiply(VarianceAboveMean, mean));
  if (Multiply(LeastVarianceShare, mean) > variance) variance = ToFloat(Multiply(LeastVarianceShare, mean));

  std::int32_t allHauls = TruncToInt(Divide(HaulsPerUnitMean, mean));
  if (allHauls < LeastAllHauls) allHauls = LeastAllHauls;
  data.AllHauls = allHauls;
  fields.SetVisible(Field::Over200Label, false);
  fields.SetText(Field::AllHaulsEdit, IntText(data.AllHauls));

  const float k = NBk(mean, variance);
  const float q = NBq(mean, k);
  float probability =
      ToFloat(Exp(Multiply(-static_cast<long double>(k), Ln(Add(Divide(mean, k), 1.0L)))));

  data.HaulCatches.fill(0);
  std::array<std::int32_t, MaxCatch + 1> counts{};
  std::int32_t hauls = 0;
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) {
    probability = NBNextProb(catch_, k, q, probability);
    counts[catch_] = RoundToInt(Multiply(data.AllHauls, probability));
    if (counts[catch_] > 0) hauls = CheckedAdd(hauls, counts[catch_]);
  }

  // A model with fewer animals than its variance allows can give negative
  // counts or more hauls than the record holds: negative counts fill
  // nothing, and a set that does not fit is left without catches, as the
  // rebuild of the run will treat it.
  std::int32_t nextSlot = 1;
  if (hauls <= MaxCatchHauls) {
    for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) {
      for (std::int32_t haul = 0; haul < counts[catch_]; ++haul) data.HaulCatches[nextSlot++] = catch_;
    }
  }
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) fields.SetText(CatchEdit(catch_), IntText(counts[catch_]));

  data.CatchHaulCount = nextSlot - 1;
  fields.SetText(Field::HaulsWithLabel, HaulsWithText(data.CatchHaulCount));
  std::int32_t total = 0;
  for (int slot = 1; slot <= data.CatchHaulCount; ++slot) total = CheckedAdd(total, data.HaulCatches[slot]);
  data.TotalCaught = total;
  fields.SetText(Field::TotalCaughtLabel, TotalCaughtText(data.TotalCaught));
}

}  // namespace quorvel

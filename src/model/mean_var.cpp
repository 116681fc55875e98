// SPDX-License-Identifier: GPL-3.0-or-later
// A smoothed data set from a typed mean and variance: the expected numbers
// of hauls catching 1 to 15 animals under the negative binomial model.
#include "model/mean_var.h"

#include <string>

#include "model/label_texts.h"
#include "model/model.h"
#include "stats/checked_arithmetic.h"
#include "stats/negative_binomial.h"
#include "stats/number_texts.h"
#include "stats/readings.h"

namespace quorvel {

namespace {
constexpr float MeanInPlaceOfZero = 0.001f;
constexpr long double VarianceAboveMean = 1.001L;  // a variance equal to the mean asks for a Poisson-like set
constexpr long double LeastVarianceShare = 0.5L;   // of the mean
constexpr long double HaulsPerUnitMean = 200.0L;
}  // namespace

float MeanToGenerateFrom(long double readMean) {
  const float mean = ToFloat(readMean);
  return mean == 0.0f ? MeanInPlaceOfZero : mean;
}

float VarianceToGenerateFrom(long double readVariance, float mean) {
  float variance = ToFloat(readVariance);
  if (variance == mean) variance = ToFloat(Multiply(VarianceAboveMean, mean));
  if (Multiply(LeastVarianceShare, mean) > variance) variance = ToFloat(Multiply(LeastVarianceShare, mean));
  return variance;
}

std::int32_t GeneratedAllHauls(float mean) {
  const std::int32_t allHauls = TruncToInt(Divide(HaulsPerUnitMean, mean));
  return allHauls < LeastAllHauls ? LeastAllHauls : allHauls;
}

NegativeBinomialStart StartOfModel(float mean, float variance) {
  NegativeBinomialStart start;
  start.k = NBk(mean, variance);
  start.q = NBq(mean, start.k);
  start.p0 = ToFloat(Exp(Multiply(-static_cast<long double>(start.k), Ln(Add(Divide(mean, start.k), 1.0L)))));
  return start;
}

GeneratedCounts CountsOfModel(const NegativeBinomialStart& start, std::int32_t allHauls) {
  GeneratedCounts generated;
  float probability = start.p0;
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) {
    probability = NBNextProb(catch_, start.k, start.q, probability);
    generated.counts[catch_] = RoundToInt(Multiply(allHauls, probability));
    if (generated.counts[catch_] > 0) {
      generated.haulsWithCatches = CheckedAdd(generated.haulsWithCatches, generated.counts[catch_]);
    }
  }
  return generated;
}

void Model::CalcFromMean() {
  BuildFromMeanVar();
  RunTrials();
}

void Model::BuildFromMeanVar() {
  const float mean = MeanToGenerateFrom(StrictReal(fields.Text(Field::MeanEntryBox), format));
  const float variance = VarianceToGenerateFrom(StrictReal(fields.Text(Field::VarEntryBox), format), mean);

  data.AllHauls = GeneratedAllHauls(mean);
  fields.SetVisible(Field::Over200Label, false);
  fields.SetText(Field::AllHaulsEdit, IntText(data.AllHauls));

  const NegativeBinomialStart start = StartOfModel(mean, variance);
  data.HaulCatches.fill(0);
  const GeneratedCounts generated = CountsOfModel(start, data.AllHauls);

  // A model with fewer animals than its variance allows can give negative
  // counts or more hauls than the record holds: negative counts fill
  // nothing, and a set that does not fit is left without catches, as the
  // rebuild of the run will treat it.
  if (generated.haulsWithCatches <= MaxCatchHauls) {
    FillSlots(generated.counts, data);
  } else {
    data.CatchHaulCount = 0;
  }
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) {
    fields.SetText(CatchEdit(catch_), IntText(generated.counts[catch_]));
  }

  fields.SetText(Field::HaulsWithLabel, HaulsWithText(data.CatchHaulCount));
  data.TotalCaught = SlotTotal(data);
  fields.SetText(Field::TotalCaughtLabel, TotalCaughtText(data.TotalCaught));
}

}  // namespace quorvel

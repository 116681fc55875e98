// SPDX-License-Identifier: GPL-3.0-or-later
// The reading rules of the run settings and the settings window's handlers.
#include "model/run_settings.h"

#include <string>

#include "model/label_texts.h"
#include "model/model.h"
#include "model/texts.h"
#include "stats/numeric.h"

namespace quorvel {

namespace {
// Typed percentages become fractions; the factor is an extended constant and
// the product is rounded only when stored.
constexpr long double PercentToFraction = 0.01L;
constexpr float MaxEffect = 1.0f;
constexpr std::int32_t LeastTrialHauls = 2;
constexpr std::int32_t TrialHaulsFallback = 4;

// Reads the text leniently as a float, then scales it by the extended 0.01 and rounds to float
// once, so "30" gives 0.3 and "-20" gives -0.2.
float FractionFromPercentText(std::string_view text) {
  const float typed = ToFloat(LenientReal(text));
  return ToFloat(Multiply(PercentToFraction, typed));
}
}  // namespace

// Caps only from above: "150" gives 1.0, while negative effects pass through unchanged.
float EffectFromText(std::string_view text) {
  const float effect = FractionFromPercentText(text);
  return effect > MaxEffect ? MaxEffect : effect;
}

// Any size below 2, zero and negatives included, becomes 4; "60" stays 60.
std::int32_t TrialHaulsFromText(std::string_view text) {
  const std::int32_t hauls = LenientInt(text);
  return hauls >= LeastTrialHauls ? hauls : TrialHaulsFallback;
}

// Only 0 is replaced, by 1, so a negative count stands.
std::int32_t TrialsFromText(std::string_view text) {
  const std::int32_t trials = LenientInt(text);
  return trials != 0 ? trials : 1;
}

float CriterionFromText(std::string_view text) { return FractionFromPercentText(text); }

void Model::EffectEditChange(int column) {
  settings.Effects[column] = EffectFromText(fields.Text(EffectEdit(column)));
}

void Model::HaulsEditChange(int row) {
  settings.TrialHauls[row] = TrialHaulsFromText(fields.Text(HaulsEdit(row)));
}

// The count is stored before the label is written, so the label shows the value after the
// fallback.
void Model::NofTrialsEditChange() {
  settings.TrialsPerCell = TrialsFromText(fields.Text(Field::NofTrialsEdit));
  fields.SetText(Field::TrialsPerCellLabel, TrialsPerCellText(settings.TrialsPerCell));
}

void Model::CriterionEditChange() { settings.Criterion = CriterionFromText(fields.Text(Field::CriterionEdit)); }

void Model::TestSelectorClick() {
  // The criterion is read again first, so the label's percentage matches the box as it now stands.
  CriterionEditChange();
  if (fields.TestIndex() == SETest) {
    // A criterion of 0.5 gives 50 for the label.
    const std::int32_t percent = RoundToInt(Multiply(settings.Criterion, 100.0L));
    fields.SetText(Field::TestTypeLabel, SETestText(percent));
  } else {
    fields.SetText(Field::TestTypeLabel, std::string(texts::LowerLimitTest));
  }
  fields.RepaintMain();
}

}  // namespace quorvel

// SPDX-License-Identifier: GPL-3.0-or-later
// The rebuild of the haul data set from the count boxes and All Hauls, and
// the data displays of the main window that follow it.
#include <string>

#include "model/catch_counts.h"
#include "model/label_texts.h"
#include "model/model.h"
#include "model/texts.h"
#include "stats/number_texts.h"
#include "stats/readings.h"

namespace quorvel {

std::string Model::DataBoxText(float value) const {
  return std::string(FirstCharacters(GeneralText(value, format), ShownCharacters));
}

void Model::ReadAllHauls() { data.AllHauls = AllHaulsFromText(fields.Text(Field::AllHaulsEdit)); }

void Model::PriorsArrayWorks() {
  data.CatchHaulCount = 1;
  data.HaulCatches.fill(0);
  ReadAllHauls();
  TestSelectorClick();

  // A bad count ends the rebuild before the later boxes are read.
  CatchCounts counts{};
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) counts[catch_] = StrictInt(fields.Text(CatchEdit(catch_)));

  const std::int32_t hauls = HaulsWithCatches(counts);

  if (hauls > MaxCatchHauls) {
    fields.SetVisible(Field::Over200Label, true);
    fields.SetText(Field::MeanEntryBox, std::string(texts::NoFigure));
    fields.SetText(Field::VarEntryBox, std::string(texts::NoFigure));
    return;
  }
  if (hauls > data.AllHauls) {
    // The rebuild goes on, so the mean and variance below overwrite these:
    // "####" stays only in the variance box, when the variance below fails.
    fields.SetText(Field::MeanEntryBox, std::string(texts::NoFigure));
    fields.SetText(Field::VarEntryBox, std::string(texts::NoFigure));
    fields.SetVisible(Field::CatchesExceedHaulsLabel, true);
  } else {
    fields.SetVisible(Field::Over200Label, false);
    fields.SetVisible(Field::CatchesExceedHaulsLabel, false);
  }

  FillSlots(counts, data);
  data.TotalCaught = SlotTotal(data);
  fields.SetText(Field::TotalCaughtLabel, TotalCaughtText(data.TotalCaught));
  fields.SetText(Field::HaulsWithLabel, HaulsWithText(data.CatchHaulCount));

  data.DataMean = DataMeanOf(data);
  fields.SetText(Field::MeanEntryBox, DataBoxText(data.DataMean));
  data.DataVariance = DataVarianceOf(data);
  fields.SetText(Field::VarEntryBox, DataBoxText(data.DataVariance));
}

}  // namespace quorvel

// SPDX-License-Identifier: GPL-3.0-or-later
// The run of the whole grid: sixteen cells, row by row, with the event loop
// let in after every cell so that Break, settings changes and nested runs
// take effect between cells.
#include <string>

#include "model/cell_job_bridge.h"
#include "model/grid_texts.h"
#include "model/model.h"
#include "model/texts.h"
#include "model/trial_cell.h"

namespace quorvel {

void Model::RunTrials() {
  for (int row = 1; row <= GridRows; ++row) {
    for (int column = 1; column <= GridColumns; ++column) {
      fields.SetCell(column, row, std::string(texts::CellPlaceholder));
      cellOutcomes[row][column] = {};
    }
  }
  PriorsArrayWorks();
  fields.SetBreakFlag(0);

  for (int row = 1; row <= GridRows; ++row) {
    if (settings.TrialHauls[row] % 2 == 1) {
      settings.TrialHauls[row] = CheckedAdd(settings.TrialHauls[row], 1);
      fields.SetCell(0, row, RaisedTrialSizeHeading(settings.TrialHauls[row]));
    }
    for (int column = 1; column <= GridColumns; ++column) {
      RunCell(column, row);
      fields.RepaintGrid();
      fields.ProcessEvents();
      if (fields.BreakFlag() == 1) return;
    }
  }
}

void Model::RunCell(int column, int row) {
  CellJob job;
  job.data = &data;
  job.allHauls = data.AllHauls;
  job.n = GroupSize(settings.TrialHauls[row]);
  const float effect = settings.Effects[column];
  if (ModifiedGroupDraws(effect)) {
    job.modifiedRange = ModifiedRange(data.AllHauls, effect);
    job.modifiedDraws = job.n;
  }
  job.trials = settings.TrialsPerCell;
  job.effect = effect;
  job.criterion = settings.Criterion;
  job.testKind = fields.TestIndex();

  const std::int32_t successes = CellSuccesses(job, random);
  const long double percentage = Divide(CheckedMul(successes, 100), settings.TrialsPerCell);
  fields.SetCell(column, row, PercentageCell(FixedText(percentage, format)));
  cellOutcomes[row][column] = OutcomeOfCell(job, successes);
}

}  // namespace quorvel

// SPDX-License-Identifier: GPL-3.0-or-later
// The run of the whole grid: sixteen cells, row by row, with the event loop
// let in after every cell so that Break, settings changes and nested runs
// take effect between cells.
#include <algorithm>
#include <string>

#include "model/grid_texts.h"
#include "model/model.h"
#include "model/texts.h"
#include "model/trial_cell.h"
#include "stats/checked_arithmetic.h"
#include "stats/number_texts.h"

namespace quorvel {

namespace {

// What a cell keeps once its text is written, for its precision.
CellOutcome OutcomeOfCell(const CellJob& job, std::int32_t successes) {
  CellOutcome outcome;
  outcome.shown = true;
  outcome.hauls = 2 * static_cast<std::int64_t>(job.groupSize);
  outcome.effect = job.effect;
  outcome.trials = std::max<std::int32_t>(job.trials, 0);
  outcome.successes = successes;
  outcome.trialsPerCell = job.trials;
  outcome.inputs = InputsOf(*job.data, job.criterion, job.test);
  return outcome;
}

}  // namespace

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
    // An odd trial size runs with one haul more, so that the groups are
    // equal. This is done once, as the row begins: a size read again from
    // its box between two cells of the row is used as it then stands, and an
    // odd one gives its group size by rounding half to even (61 gives 30, 63
    // gives 32). Checking again before every cell would change the group
    // size, the draws and so every later cell of such a run.
    // The changed heading has one leading blank where SetUpGrid writes
    // three: it marks the row that ran with another size than its box
    // shows, until SetUpGrid writes the headings again.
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
  const CellJob job = MakeCellJob(settings, data, column, row, fields.TestIndex());
  const std::int32_t successes = CellSuccesses(job, random);
  fields.SetCell(column, row, PercentageCell(FixedText(CellPercent(successes, settings.TrialsPerCell), format)));
  cellOutcomes[row][column] = OutcomeOfCell(job, successes);
}

}  // namespace quorvel

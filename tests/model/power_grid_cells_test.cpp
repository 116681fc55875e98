#include "stats/number_texts.h"
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/number_texts.h"
// What the run keeps of every cell it writes: the size it used, the
#include "stats/number_texts.h"
// reduction, the trials and the successes behind the cell's text.
#include "stats/number_texts.h"
#include <string>
#include "stats/number_texts.h"

#include "stats/number_texts.h"
#include "model/cell_outcome.h"
#include "model_fixture.h"

namespace quorvel::test {
namespace {

std::string CellTextOf(const CellOutcome& outcome) {
  const std::string text = FixedText(outcome.trials > 0 ? 100.0L * outcome.successes / outcome.trials : 0.0L, {});
  return std::string(text.size() <= 3 ? 11 : text.size() == 4 ? 9 : 7, ' ') + text;
}

class GridCells : public FreshProgram {
 protected:
  void StartWithTrials(const std::string& trials) {
    Start();
    Type(Field::NofTrialsEdit, trials);
  }
  const CellOutcome& Outcome(int column, int row) const { return model.cellOutcomes[row][column]; }
};

TEST_F(GridCells, EveryCellKeepsWhatItsTextWasComputedFrom) {
  StartWithTrials("40");  // 2.5 % steps: each success count has a text of its own
  model.RunTrials();
  const std::int32_t sizes[] = {0, 60, 120, 240, 480};
  const float effects[] = {0, 0.3f, 0.5f, 0.7f, 0.9f};
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 4; ++column) {
      const CellOutcome& outcome = Outcome(column, row);
      SCOPED_TRACE("column " + std::to_string(column) + ", row " + std::to_string(row));
      EXPECT_TRUE(outcome.shown);
      EXPECT_EQ(outcome.hauls, sizes[row]);
      EXPECT_EQ(outcome.effect, effects[column]);
      EXPECT_EQ(outcome.trials, 40);
      EXPECT_EQ(CellTextOf(outcome), fields.Cell(column, row));
    }
  }
}

TEST_F(GridCells, SizeIsTwiceTheGroupTheCellUsed) {
  StartWithTrials("5");
  Type(Field::HaulsEdit2, "61");
  model.SetUpGrid();
  // Between the first and second cell of row 2 the size is read again as 63:
  // the later cells of the row draw groups of 32 (half of 63, ties to even).
  int cellsDone = 0;
  fields.onProcessEvents = [&] {
    if (++cellsDone == 5) Type(Field::HaulsEdit2, "63");
  };
  model.RunTrials();
  EXPECT_EQ(Outcome(1, 2).hauls, 62) << "the odd 61 ran as 62";
  for (int column = 2; column <= 4; ++column) EXPECT_EQ(Outcome(column, 2).hauls, 64) << column;
  EXPECT_EQ(Outcome(1, 3).hauls, 240);
}

TEST_F(GridCells, TrialsBelowOneAreKeptAsNoTrial) {
  StartWithTrials("-5");
  model.RunTrials();
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 4; ++column) {
      EXPECT_TRUE(Outcome(column, row).shown);
      EXPECT_EQ(Outcome(column, row).trials, 0);
      EXPECT_EQ(Outcome(column, row).successes, 0);
    }
  }
}

TEST_F(GridCells, CellsLeftWithThePlaceholderKeepNothing) {
  StartWithTrials("5");
  model.RunTrials();
  ASSERT_TRUE(Outcome(4, 4).shown);

  // A break after the third cell: the rest of the grid shows the placeholder.
  int cellsDone = 0;
  fields.onProcessEvents = [&] {
    if (++cellsDone == 3) model.BreakBtnClick();
  };
  model.RunTrials();
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 4; ++column) {
      const bool computed = row == 1 && column <= 3;
      EXPECT_EQ(Outcome(column, row).shown, computed) << column << ", " << row;
      EXPECT_EQ(fields.Cell(column, row) != "       #####", computed) << column << ", " << row;
    }
  }

  // An error in the first cell leaves no cell computed.
  fields.onProcessEvents = nullptr;
  Type(Field::HaulsEdit1, "2");
  EXPECT_EQ(ErrorOf([&] { model.RunTrials(); }), "Invalid floating point operation");
  for (int row = 1; row <= 4; ++row)
    for (int column = 1; column <= 4; ++column) EXPECT_FALSE(Outcome(column, row).shown) << column << ", " << row;
}

}  // namespace
}  // namespace quorvel::test

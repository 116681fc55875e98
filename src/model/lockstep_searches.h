// SPDX-License-Identifier: GPL-3.0-or-later
// Many target searches side by side, so that the sizes they ask for can be
// evaluated together. Each search is replayed from its start through its
// SuccessesAt seam against the sizes already known to it, up to the first
// size it does not know; the caller evaluates the sizes asked for, answers
// them, and the next round replays again, until every search has ended.
// A search is a pure function of the successes it is given, so each ends
// with exactly the answer it gives when run alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <map>
#include <vector>

#include "model/power_target.h"
#include "model/shared_cells.h"

namespace quorvel {

class LockstepSearches {
 public:
  // Every search looks for the same target with the same trials per size
  // and the same largest size.
  LockstepSearches(std::int32_t trials, const TargetPower& target, std::int32_t maxHauls);

  // A new search; its number is the count of searches before it.
  std::size_t Add();
  std::size_t Count() const { return searches_.size(); }

  struct SizeAsked {
    std::size_t search;
    std::int32_t hauls;
  };
  // Replays every search that has not ended; those that end now keep their
  // answer, the others each ask for one size, in the order of the searches.
  std::vector<SizeAsked> Replay();
  // What the size asked for gave the search: successes, or an error that
  // the search meets as the cell's own.
  void Answer(std::size_t search, std::int32_t hauls, const CellResult& result);

  bool Ended(std::size_t search) const { return searches_[search].answer.has_value(); }
  bool Knows(std::size_t search, std::int32_t hauls) const { return searches_[search].known.contains(hauls); }

  // The sizes a search may still ask for, as far as the estimates it knows
  // tell, both ends excluded: above the last size (below its first reaching
  // one) whose estimate lies more than `margin` below the target, and below
  // the first size from its first reaching one on whose estimate lies more
  // than `margin` above it. The walk down stops at the one and the walk up
  // at the other once their intervals clear the target, so a margin of a
  // few interval widths leaves little out. Only how much work can be shared
  // depends on it, never an answer.
  struct OpenSizes {
    std::int32_t above = 0;
    std::int32_t below = 0;
  };
  OpenSizes OpenSizesOf(std::size_t search, double margin) const;
  const TargetAnswer& AnswerOf(std::size_t search) const { return *searches_[search].answer; }

 private:
  struct Search {
    std::map<std::int32_t, CellResult> known;
    std::optional<TargetAnswer> answer;
  };

  std::int32_t trials_;
  TargetPower target_;
  std::int32_t maxHauls_;
  std::vector<Search> searches_;
};

}  // namespace quorvel

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/lockstep_searches.h"

#include <limits>

#include "stats/messages.h"

namespace quorvel {

namespace {

// Thrown through the search for a size it does not know yet. The search
// catches only Error, the cell's own errors, so this ends the replay.
struct SizeUnknown {
  // The size the replayed search asked for first; Replay reports it together with the search's
  // number.
  std::int32_t hauls;
};

}  // namespace

LockstepSearches::LockstepSearches(std::int32_t trials, const TargetPower& target, std::int32_t maxHauls)
    : trials_(trials), target_(target), maxHauls_(maxHauls) {}

std::size_t LockstepSearches::Add() {
  searches_.emplace_back();
  return searches_.size() - 1;
}

std::vector<LockstepSearches::SizeAsked> LockstepSearches::Replay() {
  std::vector<SizeAsked> asked;
  for (std::size_t number = 0; number < searches_.size(); ++number) {
    Search& search = searches_[number];
    if (search.answer) continue;
    // Answers only from the sizes this search already knows: an unknown size throws SizeUnknown
    // and stops the replay there, and a stored error is rethrown as the cell's own Error.
    const SuccessesAt known = [&search](std::int32_t hauls) {
      const auto found = search.known.find(hauls);
      if (found == search.known.end()) throw SizeUnknown{hauls};
      if (!found->second.error.empty()) throw Error(found->second.error);
      return found->second.successes;
    };
    try {
      // Only a replay that completes assigns an answer. A search that asked for a size keeps none
      // and is replayed from its start next round.
      search.answer = SearchTargetHauls(known, trials_, target_, maxHauls_);
    } catch (const SizeUnknown& unknown) {
      asked.push_back({number, unknown.hauls});
    }
  }
  return asked;
}

// Worked example with trials 100, margin 5 and target 80: known sizes 10, 20, 30 and 40 with
// successes 50, 70, 82 and 90 give a first reaching size of 30, `above` 20 (70 < 75) and `below`
// 40 (90 > 85), so 21 to 39 stay open.
LockstepSearches::OpenSizes LockstepSearches::OpenSizesOf(std::size_t search, double margin) const {
  // With no known size bounding it, the open range runs from 0 to the largest 32-bit value.
  OpenSizes open{0, std::numeric_limits<std::int32_t>::max()};
  std::optional<std::int32_t> firstReaching;
  for (const auto& [hauls, result] : searches_[search].known) {
    // The map iterates in ascending size, so the first size that reaches the target, error-free,
    // is the smallest one known.
    if (!result.error.empty()) continue;
    if (ReachesTarget(result.successes, trials_, target_)) {
      firstReaching = hauls;
      break;
    }
  }
  const double target = target_.Nearest();  // near enough: the margin decides no answer
  for (const auto& [hauls, result] : searches_[search].known) {
    if (!result.error.empty()) continue;
    const double estimate = 100.0 * result.successes / trials_;
    if (!firstReaching || hauls < *firstReaching) {
      if (estimate < target - margin) open.above = hauls;
    } else if (estimate > target + margin) {
      open.below = hauls;
      break;
    }
  }
  return open;
}

// A second answer for the same size replaces the first.
void LockstepSearches::Answer(std::size_t search, std::int32_t hauls, const CellResult& result) {
  searches_[search].known[hauls] = result;
}

}  // namespace quorvel

// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/study_steps.h"

namespace quorvel::files {

// The study's boxes and test become Entries, and EntrySteps puts the steps in order.
std::vector<UserStep> StudySteps(const Study& study) { return EntrySteps({study.boxes, study.test}); }

std::vector<UserStep> ObserverSteps(const CountBoxTexts& texts) {
  Entries entries;
  // For each k from 1 to MaxCatch, counts[k - 1] goes to CatchEdit(k).
  for (int k = 1; k <= MaxCatch; ++k) entries.boxes[CatchEdit(k)] = texts.counts[k - 1];
  entries.boxes[Field::AllHaulsEdit] = texts.allHauls;
  return EntrySteps(entries);
}

}  // namespace quorvel::files

// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a study or observer data is what a user could do by hand: the
// steps to type each box and pick the test, in the order both programs take.
#pragma once

#include <vector>

#include "files/observer_records.h"
#include "files/study_file.h"
#include "model/user_steps.h"

namespace quorvel::files {

// Every box and the test of the study: the settings window's boxes and the
// test, Close and the main window active again (so the grid's headings
// follow), then the main window's boxes and the focus leaving the last.
std::vector<UserStep> StudySteps(const Study& study);

// The count boxes and All Hauls typed, then the focus leaves the last.
std::vector<UserStep> ObserverSteps(const CountBoxTexts& texts);

}  // namespace quorvel::files

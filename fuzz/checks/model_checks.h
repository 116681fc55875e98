// SPDX-License-Identifier: GPL-3.0-or-later
// What must hold of the model and its fields between any two user actions.
#pragma once

#include <string>
#include <vector>

#include "model/memory_fields.h"
#include "model/model.h"

namespace quorvel::fuzz {

// Decimal separators a user's locale may give: of one byte and of more, as
// the texts are cut by characters, not bytes ("\u066B" takes two).
inline const std::vector<std::string> DecimalSeparators{".", ",", "\u066B", "\u2396"};

// The message of an error that reached the event loop must be one of the
// runtime's: the four fixed ones, or a conversion message naming the text of
// a box that is read strictly (a count box, the mean or the variance box).
void RequireRuntimeMessage(const Model& model, const std::string& message, const std::string& context);

// Slots hold catches of 0 to 15; the filled ones form an ascending prefix
// no longer than CatchHaulCount, which lies within 0..200; zero beyond.
void RequireRecordShape(const Model& model, const std::string& context);

// After a rebuild that returned: the record is exactly what the boxes say,
// and the labels, warnings and data boxes show it.
void RequireRebuiltFromBoxes(const Model& model, const MemoryFields& fields, const std::string& context);

// Every result cell is the placeholder or a padded percentage of 0.0 to 100.0.
void RequireResultCells(const Model& model, const MemoryFields& fields, const std::string& context);

}  // namespace quorvel::fuzz

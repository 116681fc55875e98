// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz checks: each takes any bytes, drives the engine or a reader of
// files with them and fails through Fail() when it breaks a promise.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvel::fuzz {

// Any bytes through the integer and real readings and the number texts.
void CheckReadings(const std::uint8_t* data, std::size_t size);
// A sequence of user actions over the headless fields and the model.
void CheckUserActions(const std::uint8_t* data, std::size_t size);
// Two texts into the mean and variance boxes, a generated data set, a rebuild.
void CheckMeanVar(const std::uint8_t* data, std::size_t size);
// Any bytes as an observer records file, read whole and in pieces.
void CheckCsvRecords(const std::uint8_t* data, std::size_t size);
void CheckObserverRecords(const std::uint8_t* data, std::size_t size);
// Any bytes as a study file, and the study written again.
void CheckStudy(const std::uint8_t* data, std::size_t size);
// Any bytes as a line of a sweep, and the member scanner against Qt's reader.
void CheckScenarioLine(const std::uint8_t* data, std::size_t size);

}  // namespace quorvel::fuzz

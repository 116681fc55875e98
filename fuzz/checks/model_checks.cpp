// SPDX-License-Identifier: GPL-3.0-or-later
#include "checks/model_checks.h"

#include <array>
#include <cstdint>

#include "checks/failure.h"
#include "model/grid_texts.h"
#include "model/label_texts.h"
#include "model/texts.h"
#include "model/utf8_text.h"
#include "stats/messages.h"
#include "stats/number_texts.h"
#include "stats/readings.h"

namespace quorvel::fuzz {

namespace {

// As a data box shows it: its first characters, however many bytes each.
std::string ShownValue(float value, const NumberFormat& format) {
  return std::string(FirstCharacters(GeneralText(value, format), ShownCharacters));
}

void RequireEqual(const std::string& actual, const std::string& expected, const std::string& what) {
  Require(actual == expected, what + ": \"" + actual + "\", expected \"" + expected + "\"");
}

void RequireEqual(long long actual, long long expected, const std::string& what) {
  Require(actual == expected, what + ": " + std::to_string(actual) + ", expected " + std::to_string(expected));
}

}  // namespace

// The first loop accepts the four fixed messages. The other two loops accept a conversion message
// built from the current text of a strictly read box. AsWhat cuts each built message at its first
// NUL byte, since what() ends there too. A box text like "1\0x" therefore matches a message that
// stops at "1".
void RequireRuntimeMessage(const Model& model, const std::string& message, const std::string& context) {
  for (const char* fixed : {message::IntegerOverflow, message::DivisionByZero, message::InvalidOperation,
                            message::FloatOverflow}) {
    if (message == fixed) return;
  }
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) {
    if (message == AsWhat(message::NotAnInteger(model.fields.Text(CatchEdit(catch_))))) return;
  }
  for (Field box : {Field::MeanEntryBox, Field::VarEntryBox}) {
    if (message == AsWhat(message::NotAReal(model.fields.Text(box)))) return;
  }
  Fail(context + ": not one of the runtime's messages: \"" + message + "\"");
}

// The check reads only the record and does not depend on any field text, so it holds after failed
// actions as well as successful ones.
void RequireRecordShape(const Model& model, const std::string& context) {
  const THaulData& data = model.data;
  Require(data.CatchHaulCount >= 0 && data.CatchHaulCount <= MaxCatchHauls,
          context + ": CatchHaulCount " + std::to_string(data.CatchHaulCount) + " outside 0..200");
  Require(data.HaulCatches[0] == 0, context + ": slot 0 written");
  Require(data.AllHauls >= 1, context + ": AllHauls " + std::to_string(data.AllHauls) + " below 1");
  int filled = 0;
  for (int slot = 1; slot <= MaxCatchHauls; ++slot) {
    const std::int32_t catch_ = data.HaulCatches[slot];
    const std::string where = context + ": slot " + std::to_string(slot) + " holds " + std::to_string(catch_);
    Require(catch_ >= 0 && catch_ <= MaxCatch, where);
    if (catch_ == 0) continue;
    // A filled slot must follow only filled slots. Slots 1 and 2 filled, slot 3 empty and slot 4
    // filled give filled 2 at slot 4, so the check fails.
    Require(filled == slot - 1, where + " after an empty slot");
    Require(slot == 1 || data.HaulCatches[slot - 1] <= catch_, where + ", below the slot before it");
    filled = slot;
  }
  // filled counts the highest non-empty slot, which may be lower than CatchHaulCount but never
  // higher.
  Require(filled <= data.CatchHaulCount, context + ": " + std::to_string(filled) + " slots filled beyond CatchHaulCount " +
                                             std::to_string(data.CatchHaulCount));
}

void RequireRebuiltFromBoxes(const Model& model, const MemoryFields& fields, const std::string& context) {
  const THaulData& data = model.data;
  // All Hauls is read leniently, and any typed value below 1 stands for 2. Typing "0" therefore
  // expects AllHauls 2.
  const std::int32_t typedAllHauls = LenientInt(fields.Text(Field::AllHaulsEdit));
  RequireEqual(data.AllHauls, typedAllHauls >= 1 ? typedAllHauls : 2, context + ": AllHauls");

  std::array<std::int32_t, MaxCatch + 1> counts{};
  long long hauls = 0;
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) {
    counts[catch_] = StrictInt(fields.Text(CatchEdit(catch_)));  // a rebuild that returned has read them all
    if (counts[catch_] > 0) hauls += counts[catch_];
  }

  // Over 200 hauls with catches, the rebuild keeps CatchHaulCount 1 with every slot cleared, and
  // both data boxes show the no-figure text.
  if (hauls > MaxCatchHauls) {
    Require(fields.Visible(Field::Over200Label), context + ": over 200 hauls with catches and no warning");
    RequireEqual(data.CatchHaulCount, 1, context + ": CatchHaulCount over 200");
    for (int slot = 1; slot <= MaxCatchHauls; ++slot) RequireEqual(data.HaulCatches[slot], 0, context + ": slot over 200");
    RequireEqual(fields.Text(Field::MeanEntryBox), std::string(texts::NoFigure), context + ": mean box over 200");
    RequireEqual(fields.Text(Field::VarEntryBox), std::string(texts::NoFigure), context + ": variance box over 200");
    return;
  }

  // The slots must list the counted hauls in ascending catch order and be zero after them.
  // TotalCaught is the sum of the catches placed.
  RequireEqual(data.CatchHaulCount, hauls, context + ": CatchHaulCount");
  int slot = 1;
  long long total = 0;
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) {
    for (std::int32_t haul = 0; haul < counts[catch_]; ++haul, ++slot) {
      RequireEqual(data.HaulCatches[slot], catch_, context + ": slot " + std::to_string(slot));
      total += catch_;
    }
  }
  for (; slot <= MaxCatchHauls; ++slot) RequireEqual(data.HaulCatches[slot], 0, context + ": slot " + std::to_string(slot));
  RequireEqual(data.TotalCaught, total, context + ": TotalCaught");

  // The catches-exceed-hauls warning shows exactly when the hauls with catches outnumber AllHauls.
  // The over-200 warning must be hidden whenever the count does not exceed AllHauls.
  const bool exceeds = hauls > data.AllHauls;
  Require(fields.Visible(Field::CatchesExceedHaulsLabel) == exceeds,
          context + ": warning of more hauls with catches than all hauls " + (exceeds ? "hidden" : "shown"));
  if (!exceeds) Require(!fields.Visible(Field::Over200Label), context + ": over-200 warning left shown");
  RequireEqual(fields.Text(Field::TotalCaughtLabel), TotalCaughtText(total),
               context + ": total caught label");
  RequireEqual(fields.Text(Field::HaulsWithLabel), HaulsWithText(hauls),
               context + ": hauls with catches label");
  // The data boxes show the record's mean and variance in the model's format, cut to
  // ShownCharacters characters.
  RequireEqual(fields.Text(Field::MeanEntryBox), ShownValue(data.DataMean, model.format), context + ": mean box");
  RequireEqual(fields.Text(Field::VarEntryBox), ShownValue(data.DataVariance, model.format), context + ": variance box");
}

// Rows and columns start at 1, so index 0 in both directions is not checked. Each remaining cell
// is empty, the placeholder, or a left-padded percentage with one decimal.
void RequireResultCells(const Model& model, const MemoryFields& fields, const std::string& context) {
  const std::string& separator = model.format.decimalSeparator;
  for (int row = 1; row < GridSize; ++row) {
    for (int column = 1; column < GridSize; ++column) {
      const std::string cell = fields.Cell(column, row);
      const std::string where = context + ": cell (" + std::to_string(column) + ", " + std::to_string(row) + ") \"" + cell + "\"";
      if (cell.empty() || cell == texts::CellPlaceholder) continue;
      // A cell made only of blanks fails. The padding must match what PercentageBlanks gives for
      // the character count of the remaining text.
      const std::size_t blanks = cell.find_first_not_of(' ');
      Require(blanks != std::string::npos, where);
      const std::string text = cell.substr(blanks);
      Require(blanks == PercentageBlanks(CharacterCount(text)), where + ": wrong padding");
      // The separator must sit just before the last digit. For "12.5" with ".", point is 4-1-1=2,
      // the whole part is "12" and the tenths come to 125.
      const std::size_t point = text.size() - 1 - separator.size();
      Require(text.size() >= 2 + separator.size() && text.compare(point, separator.size(), separator) == 0,
              where + ": no single decimal");
      const std::string whole = text.substr(0, point);
      Require(!whole.empty() && whole.size() <= 3 && whole.find_first_not_of("0123456789") == std::string::npos &&
                  (whole.size() == 1 || whole[0] != '0'),
              where + ": not a percentage");
      // The whole part has at most three digits and no leading zero unless it is a lone "0". A
      // limit of 1000 tenths allows "100.0" and rejects "100.1", which is 1001.
      const int tenths = std::stoi(whole) * 10 + (text.back() - '0');
      Require(text.back() >= '0' && text.back() <= '9' && tenths <= 1000, where + ": not within 0.0..100.0");
    }
  }
}

}  // namespace quorvel::fuzz

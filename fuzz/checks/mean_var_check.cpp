// SPDX-License-Identifier: GPL-3.0-or-later
// Any two texts for the mean and the variance: the data set generated from
// them, then the rebuild that starts the run.
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "checks/byte_reader.h"
#include "checks/failure.h"
#include "checks/fuzz_checks.h"
#include "checks/model_checks.h"
#include "model/headless_program.h"
#include "model/label_texts.h"
#include "model/mean_var.h"
#include "model/mean_var_data_set.h"
#include "model/texts.h"
#include "stats/checked_arithmetic.h"
#include "stats/messages.h"
#include "stats/number_texts.h"
#include "stats/readings.h"

namespace quorvel::fuzz {

namespace {

// The error a text raises while it is read and stored as a float, if any.
std::optional<std::string> ReadingError(const std::string& text, const NumberFormat& format) {
  // The text goes through the same strict reading and float conversion that the mean and variance
  // boxes undergo. Only this runtime's Error is caught, and its what() becomes the message
  // expected from the build. Any other exception passes up to the caller.
  try {
    ToFloat(StrictReal(text, format));
  } catch (const Error& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

// Holds what a failed reading must leave untouched: the haul record, every field text and whether
// the over-200 warning shows.
struct Snapshot {
  THaulData data;
  std::array<std::string, FieldCount> texts;
  bool over200 = false;

  // Field texts are copied by index 0..FieldCount-1, so each Field value maps to one array entry.
  Snapshot(const Model& model, const MemoryFields& fields)
      : data(model.data), over200(fields.Visible(Field::Over200Label)) {
    for (int field = 0; field < FieldCount; ++field) texts[field] = fields.Text(static_cast<Field>(field));
  }
  bool operator==(const Snapshot& other) const {
    // The mean and variance in the record take no part in this comparison; only the haul fields,
    // the texts and the warning do.
    return data.HaulCatches == other.data.HaulCatches && data.CatchHaulCount == other.data.CatchHaulCount &&
           data.TotalCaught == other.data.TotalCaught && data.AllHauls == other.data.AllHauls &&
           texts == other.texts && over200 == other.over200;
  }
};

// The generated set as written into the boxes; when every count is 0 or more
// and they fit into the record, the record holds exactly those hauls.
void RequireGeneratedSet(const Model& model, const MemoryFields& fields, const std::string& context) {
  const THaulData& data = model.data;
  // A generated set always carries at least LeastAllHauls hauls, and the All Hauls box shows that
  // same number as an integer text.
  Require(data.AllHauls >= LeastAllHauls, context + ": AllHauls " + std::to_string(data.AllHauls) + " below " + std::to_string(LeastAllHauls));
  Require(fields.Text(Field::AllHaulsEdit) == IntText(data.AllHauls), context + ": All Hauls box differs from AllHauls");
  Require(!fields.Visible(Field::Over200Label), context + ": over-200 warning not hidden");

  // Index 0 stays unused, so catch c is at counts[c]. Each count box is read strictly, the way the
  // generator wrote it.
  std::array<std::int32_t, MaxCatch + 1> counts{};
  bool fits = true;
  long long hauls = 0;
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) {
    counts[catch_] = StrictInt(fields.Text(CatchEdit(catch_)));
    // A negative count or a sum above MaxCatchHauls marks the set as not fitting. The checks
    // before the early return below hold either way; the slot-by-slot check after it does not.
    if (counts[catch_] < 0) fits = false;
    if (counts[catch_] > 0) hauls += counts[catch_];
  }
  if (hauls > MaxCatchHauls) fits = false;

  long long total = 0;
  int filled = 0;
  // filled ends as the highest non-empty slot. For example, slots 1..3 holding 1, 1, 2 and all
  // else 0 give filled 3 and total 4.
  for (int slot = 1; slot <= MaxCatchHauls; ++slot) {
    total += data.HaulCatches[slot];
    if (data.HaulCatches[slot] != 0) filled = slot;
  }
  Require(data.CatchHaulCount == filled, context + ": CatchHaulCount " + std::to_string(data.CatchHaulCount) +
                                             " with " + std::to_string(filled) + " slots filled");
  Require(data.TotalCaught == total, context + ": TotalCaught " + std::to_string(data.TotalCaught) +
                                         " with slots adding up to " + std::to_string(total));
  Require(fields.Text(Field::HaulsWithLabel) == HaulsWithText(data.CatchHaulCount),
          context + ": hauls with catches label \"" + fields.Text(Field::HaulsWithLabel) + "\"");
  Require(fields.Text(Field::TotalCaughtLabel) == TotalCaughtText(data.TotalCaught),
          context + ": total caught label \"" + fields.Text(Field::TotalCaughtLabel) + "\"");
  // From here on, every count fits, so the record must list the hauls exactly in ascending catch
  // order.
  if (!fits) return;

  Require(data.CatchHaulCount == hauls, context + ": CatchHaulCount " + std::to_string(data.CatchHaulCount) +
                                            ", the boxes hold " + std::to_string(hauls) + " hauls with catches");
  // Counts of 2 for catch 1 and 1 for catch 3 must fill slot 1 and slot 2 with 1, and slot 3 with
  // 3.
  int slot = 1;
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) {
    for (std::int32_t haul = 0; haul < counts[catch_]; ++haul, ++slot) {
      Require(data.HaulCatches[slot] == catch_, context + ": slot " + std::to_string(slot) + " holds " +
                                                    std::to_string(data.HaulCatches[slot]) + ", not " + std::to_string(catch_));
    }
  }
}

// What the same two texts build without any box, as the rate map builds it:
// the data set, or the message building raised.
struct WithoutBoxes {
  std::optional<RebuiltDataSet> built;
  std::string error;
};

// Builds from the two texts directly, with no boxes involved. A raised Error leaves built empty
// and keeps its message, and the caller compares that message against the one raised with the
// boxes.
WithoutBoxes BuildWithoutBoxes(const std::string& meanText, const std::string& varianceText) {
  WithoutBoxes result;
  try {
    result.built = DataSetFromMeanVar(meanText, varianceText);
  } catch (const Error& error) {
    result.error = error.what();
  }
  return result;
}

void RequireSameError(const std::optional<WithoutBoxes>& alone, const std::string& error, const std::string& context) {
  // With a decimal separator other than ".", no box-free build exists, so there is nothing to
  // compare.
  if (!alone) return;
  Require(alone->error == error, context + ": without the boxes \"" + alone->error + "\", with them \"" + error + "\"");
}

// After a rebuild that ended normally: the same record, the same warning.
void RequireSameDataSet(const std::optional<WithoutBoxes>& alone, const Model& model, const MemoryFields& fields,
                        const std::string& context) {
  if (!alone) return;
  // The boxed rebuild returned normally, so the box-free build must not have raised either.
  RequireSameError(alone, "", context);
  if (!alone->built) return;
  const RebuiltDataSet& built = *alone->built;
  const bool over200 = fields.Visible(Field::Over200Label);
  const bool exceeding = fields.Visible(Field::CatchesExceedHaulsLabel);
  // The over-200 warning takes precedence over the catches-exceed-hauls warning; when neither
  // label shows, the expected warning is empty.
  Require(built.warning == (over200 ? Over200Warning : exceeding ? CatchesExceedHaulsWarning : ""),
          context + ": without the boxes the warning is \"" + built.warning + "\"");
  Require(built.data.HaulCatches == model.data.HaulCatches && built.data.CatchHaulCount == model.data.CatchHaulCount &&
              built.data.TotalCaught == model.data.TotalCaught && built.data.AllHauls == model.data.AllHauls,
          context + ": without the boxes another data set is built");
  // Over 200, the rebuild keeps the mean and variance it had.
  Require(built.hasStatistics == !over200, context + ": without the boxes the statistics are otherwise");
  // Mean and variance are compared only when the box-free build produced statistics, which is
  // exactly when no over-200 warning shows.
  if (built.hasStatistics) {
    Require(built.data.DataMean == model.data.DataMean && built.data.DataVariance == model.data.DataVariance,
            context + ": without the boxes another mean or variance is built");
  }
}

}  // namespace

void CheckMeanVar(const std::uint8_t* bytes, std::size_t size) {
  ByteReader input(bytes, size);
  // The first byte picks the decimal separator, and every later byte belongs to the two texts.
  const NumberFormat format{DecimalSeparators[input.Below(static_cast<int>(DecimalSeparators.size()))]};
  // The two texts are split at the first line break.
  const std::string rest = input.Rest();
  // For the bytes "1.5\n2\n3", the mean is "1.5" and the variance is "2\n3". With no line break at
  // all, the variance text is empty.
  const std::size_t split = rest.find('\n');
  const std::string meanText = rest.substr(0, split);
  const std::string varianceText = split == std::string::npos ? std::string() : rest.substr(split + 1);
  const std::string context = "mean \"" + meanText + "\", variance \"" + varianceText + "\"";

  HeadlessProgram program(format);
  auto& [fields, model] = program;
  // The grid is set up before the boxes are written, so the model starts from its normal state.
  model.SetUpGrid();
  fields.SetText(Field::MeanEntryBox, meanText);
  fields.SetText(Field::VarEntryBox, varianceText);

  // A text that does not read, or whose value no float holds, changes nothing.
  std::optional<std::string> readingError = ReadingError(fields.Text(Field::MeanEntryBox), format);
  // The variance is tried only when the mean reads. If both fail, the build must therefore raise
  // the mean's error first.
  if (!readingError) readingError = ReadingError(fields.Text(Field::VarEntryBox), format);

  // The box-free reading takes "." as the separator.
  const std::optional<WithoutBoxes> alone =
      format.decimalSeparator == "." ? std::optional(BuildWithoutBoxes(meanText, varianceText)) : std::nullopt;

  // Taken after the texts are written and before generating, so a failed reading can be compared
  // against exactly this state.
  const Snapshot before(model, fields);
  try {
    // When the build returns, neither text may have had a reading error, and the boxes and record
    // must describe one generated set.
    model.BuildFromMeanVar();
    Require(!readingError, context + ": read although the reading raises \"" + readingError.value_or("") + "\"");
    RequireGeneratedSet(model, fields, context + " generated");
  } catch (const Error& error) {
    // Every failure must carry one of the runtime's messages and match the box-free build. Only a
    // reading failure also requires the state to be unchanged, because other errors may be raised
    // after the record has been partly written.
    RequireRuntimeMessage(model, error.what(), context + " generating");
    RequireSameError(alone, error.what(), context + " generating");
    if (readingError) {
      Require(error.what() == *readingError, context + ": raised \"" + error.what() + "\", expected \"" + *readingError + "\"");
      Require(Snapshot(model, fields) == before, context + ": a text that does not read changed the data set");
    }
    // Even a failed generation must leave a well-formed record. The rebuild is skipped because
    // generation never finished.
    RequireRecordShape(model, context + " after a failed generation");
    return;
  } catch (const std::exception& error) {
    // An exception that is not this runtime's Error fails the check outright.
    Fail(context + ": foreign exception " + error.what());
  }
  RequireRecordShape(model, context + " generated");

  // A copy is kept so the rebuild can be compared against what generation wrote into the boxes.
  const THaulData generated = model.data;
  try {
    model.PriorsArrayWorks();
  } catch (const Error& error) {
    RequireRuntimeMessage(model, error.what(), context + " rebuilding");
    RequireSameError(alone, error.what(), context + " rebuilding");
    RequireRecordShape(model, context + " after a failed rebuild");
    return;
  } catch (const std::exception& error) {
    Fail(context + ": foreign exception " + error.what());
  }
  // After a normal rebuild, the record must match the boxes and, where a box-free build exists,
  // match that as well.
  RequireRecordShape(model, context + " rebuilt");
  RequireRebuiltFromBoxes(model, fields, context + " rebuilt");
  RequireSameDataSet(alone, model, fields, context + " rebuilt");
  // The rebuild reads back what was written: a set that fitted comes back whole.
  Require(model.data.AllHauls == generated.AllHauls, context + ": the rebuild reads another AllHauls");
  // The comparison is skipped only when the over-200 warning shows and generation filled no slot.
  // Over 200 hauls with catches, the rebuild clears every slot and sets CatchHaulCount to 1, so it
  // would not match the generated set.
  if (generated.CatchHaulCount > 0 || !fields.Visible(Field::Over200Label)) {
    Require(model.data.HaulCatches == generated.HaulCatches && model.data.CatchHaulCount == generated.CatchHaulCount &&
                model.data.TotalCaught == generated.TotalCaught,
            context + ": the rebuild gives another data set than the one generated");
  }
}

}  // namespace quorvel::fuzz

// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/option_table.h"

#include <charconv>
#include <string_view>

#include "batch/file_options.h"
#include "batch/map_options.h"
#include "batch/power_options.h"
#include "batch/sweep_options.h"
#include "model/boxes.h"
#include "model/haul_data.h"
#include "model/power_limits.h"
#include "model/run_settings.h"
#include "stats/number_texts.h"

namespace quorvel::batch {

namespace {

using Refusal = std::optional<std::string>;

// Commas go only between texts, so {"5", "", "2"} gives "5,,2", and Split gives the same three
// texts back.
std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : ",") + text;
  return joined;
}

// This dereferences the box's default text, so it must only be called with boxes that have one.
std::string DefaultOf(Field box) { return std::string(*BoxOf(box).defaultText); }

// The count boxes' defaults, the trailing "0"s left out as the option leaves them.
std::string DefaultCounts() {
  std::vector<std::string> counts;
  // With defaults "5", "3" and then all "0", the list is cut to "5,3". One text is always kept, so
  // all-zero defaults still give "0".
  for (int k = 1; k <= MaxCatch; ++k) counts.push_back(DefaultOf(CatchEdit(k)));
  while (counts.size() > 1 && counts.back() == "0") counts.pop_back();
  return Joined(counts);
}

template <class BoxOfIndex>
std::string DefaultFour(BoxOfIndex box) {
  // box maps an index from 1 to 4 to a Field, as EffectEdit and HaulsEdit do.
  return Joined({DefaultOf(box(1)), DefaultOf(box(2)), DefaultOf(box(3)), DefaultOf(box(4))});
}

// What the box's keys and typing limit say about it, for a refusal.
std::string TypingRule(Field box) {
  const std::string limit = std::to_string(*BoxOf(box).typingLimit);
  // The criterion box gets its own wording; any other box is described with the number mask's
  // characters.
  if (BoxOf(box).kind == BoxKind::MaskedCriterion) return "up to " + limit + " letters, digits or blanks";
  return "up to " + limit + " digits, blanks, + or -";
}

Refusal Untypeable(const std::string& option, const std::string& boxName, Field box, const std::string& text) {
  return "--" + option + ": " + boxName + " does not take " + Quoted(text) + " (" + TypingRule(box) + ")";
}

// Exactly four texts are needed. "10,20,30" is refused with a count of 3, while an empty text
// among four, as in "10,,20,30", is kept.
std::optional<std::array<std::string, 4>> FourTexts(const std::string& option, const std::string& text, Refusal& refusal) {
  const std::vector<std::string> texts = Split(text);
  if (texts.size() != 4) {
    refusal = "--" + option + " takes 4 texts, not " + std::to_string(texts.size());
    return std::nullopt;
  }
  return std::array<std::string, 4>{texts[0], texts[1], texts[2], texts[3]};
}

// K counts presses of a button: a plain decimal number of 1 or more.
std::vector<BatchOption> MakeTable() {
  // --help and the manual page list rows in the order pushed here, with the other option files'
  // rows inserted where their Append calls stand.
  std::vector<BatchOption> table;
  table.push_back({"counts", "T1,T2,...", "texts of the count boxes for 1, 2, ... animals (1 to 15; boxes not named get \"0\")",
                   DefaultCounts(), [](const std::string& text, BatchOptions& options) -> Refusal {
                     const std::vector<std::string> texts = Split(text);
                     // More texts than count boxes are refused; a shorter list is taken as it is.
                     if (texts.size() > MaxCatch) {
                       return "--counts takes 1 to 15 texts, not " + std::to_string(texts.size());
                     }
                     for (std::size_t k = 0; k < texts.size(); ++k) {
                       // Text k is checked against the box for k + 1 animals, and the first text
                       // that could not be typed there is named in the refusal.
                       const Field box = CatchEdit(static_cast<int>(k) + 1);
                       if (!TypeableText(box, texts[k])) return Untypeable("counts", "a count box", box, texts[k]);
                     }
                     options.counts = texts;
                     return std::nullopt;
                   }});
  table.push_back({"all-hauls", "T", "text of the All Hauls box", DefaultOf(Field::AllHaulsEdit),
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     if (!TypeableText(Field::AllHaulsEdit, text)) {
                       return Untypeable("all-hauls", "the All Hauls box", Field::AllHaulsEdit, text);
                     }
                     options.allHauls = text;
                     return std::nullopt;
                   }});
  AppendFileOptions(table);
  table.push_back({"mean", "T", "text of the Mean box; with --var, runs from mean and variance", "",
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     // The Mean and Var texts are stored with no check at this point.
                     options.mean = text;
                     return std::nullopt;
                   }});
  table.push_back({"var", "T", "text of the Var box; with --mean, runs from mean and variance", "",
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     options.variance = text;
                     return std::nullopt;
                   }});
  table.push_back({"effects", "T1,T2,T3,T4", "texts of the four reduction boxes, in %", DefaultFour(EffectEdit),
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     Refusal refusal;
                     options.effects = FourTexts("effects", text, refusal);
                     return refusal;
                   }});
  table.push_back({"hauls", "T1,T2,T3,T4", "texts of the four trial-size boxes", DefaultFour(HaulsEdit),
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     Refusal refusal;
                     options.hauls = FourTexts("hauls", text, refusal);
                     return refusal;
                   }});
  table.push_back({"trials", "T", "text of the trials per cell box", DefaultOf(Field::NofTrialsEdit),
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     options.trials = text;
                     return std::nullopt;
                   }});
  table.push_back({"criterion", "T", "text of the criterion box, in %", DefaultOf(Field::CriterionEdit),
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     if (!TypeableText(Field::CriterionEdit, text)) {
                       return Untypeable("criterion", "the criterion box", Field::CriterionEdit, text);
                     }
                     options.criterion = text;
                     return std::nullopt;
                   }});
  table.push_back({"test", "se|lower", "the test: SE criterion, or lower 95% confidence limit above 0",
                   DefaultTest == TestKind::StandardError ? "se" : "lower",
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     if (text == "se") {
                       options.test = TestKind::StandardError;
                     } else if (text == "lower") {
                       options.test = TestKind::LowerLimit;
                     } else {
                       return "--test takes se or lower, not " + Quoted(text);
                     }
                     return std::nullopt;
                   }});
  table.push_back({"runs", "K", "press the run button K times in a row, K at least 1", "1",
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     // Digits only, so "0", "-1" and "+2" are refused; a number past INT32_MAX is
                     // refused by the range check rather than wrapping.
                     const std::optional<std::int32_t> runs = WholeNumberWithin(text, 1, INT32_MAX);
                     if (!runs) return "--runs takes a whole number of 1 or more, not " + Quoted(text);
                     options.runs = *runs;
                     return std::nullopt;
                   }});
  AppendPowerOptions(table);
  AppendMapOptions(table);
  table.push_back({"format", "text|csv|json", "output form", "text",
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     if (text == "text") {
                       options.format = OutputFormat::Text;
                     } else if (text == "csv") {
                       options.format = OutputFormat::Csv;
                     } else if (text == "json") {
                       options.format = OutputFormat::Json;
                     } else {
                       return "--format takes text, csv or json, not " + Quoted(text);
                     }
                     return std::nullopt;
                   }});
  table.push_back({"help", "", "print this list of options and exit", "",
                   [](const std::string&, BatchOptions& options) -> Refusal {
                     // --help wins over --version in either order: it always sets Help, and
                     // --version leaves Help alone.
                     options.request = Request::Help;
                     return std::nullopt;
                   }});
  table.push_back({"version", "", "print the program's version and exit", "",
                   [](const std::string&, BatchOptions& options) -> Refusal {
                     if (options.request != Request::Help) options.request = Request::Version;
                     return std::nullopt;
                   }});
  AppendSweepOptions(table);
  return table;
}

}  // namespace

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Each comma closes one text, and the text after the last comma is added after the loop, so a
  // trailing comma adds an empty last text: "a," gives "a" and "".
  for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string Quoted(const std::string& text) {
  // A text of megabytes (a scenario line may hold one) is cut, so that the
  // message stays a line to read.
  constexpr std::size_t MostCharacters = 80;
  const std::string_view kept = FirstCharacters(text, MostCharacters);
  std::string shown;
  // The cast makes bytes of 0x80 and above, such as those of UTF-8 letters, compare as large
  // rather than negative, so only bytes below 0x20 become "?".
  for (char c : kept) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  // "..." is added only when FirstCharacters kept less than the whole text.
  return "'" + shown + (kept.size() < text.size() ? "..." : "") + "'";
}

std::optional<std::int32_t> WholeNumberWithin(std::string_view text, std::int32_t least, std::int32_t most) {
  // The digits-only check refuses an empty text, a sign, a blank and an exponent before
  // from_chars, which would otherwise read a leading "-".
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Reading into 64 bits lets the range test refuse "3000000000" against an int32 bound instead of
  // wrapping. A text too long even for 64 bits makes from_chars report an error, so it is refused
  // too. "007" reads as 7.
  if (error != std::errc() || value < least || value > most) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<SizeRange> SizeRangeOf(std::string_view text, std::int32_t most) {
  const std::size_t first = text.find(':');
  // If there is no first colon, the second search is skipped and second stays npos.
  const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto from = WholeNumberWithin(text.substr(0, first), SmallestEvaluatedSize, most);
  const auto to = WholeNumberWithin(text.substr(first + 1, second - first - 1), SmallestEvaluatedSize, most);
  const auto step = WholeNumberWithin(text.substr(second + 1), 2, most);
  // TO need not be even or be reached by a step, so "4:11:2" is taken; an odd STEP, as in
  // "4:12:3", is refused.
  if (!from || !to || !step || !IsEvaluatedSize(*from) || *step % 2 != 0 || *to < *from) return std::nullopt;
  return SizeRange{*from, *to, *step};
}

const std::vector<BatchOption>& BatchOptionTable() {
  // The table is built on the first call. C++ runs a static's initialisation once even when
  // threads call at the same time, and every later call returns the same table.
  static const std::vector<BatchOption> table = MakeTable();
  return table;
}

}  // namespace quorvel::batch

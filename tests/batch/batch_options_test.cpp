// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/help_text.h"
#include "batch/option_table.h"
#include "batch/program_arguments.h"
#include "batch_invocation.h"

namespace quorvel::batch {
namespace {

using test::ArgumentsOf;

// One refused command line: the name becomes the test's suffix through the lambda that ends the
// instantiation, the arguments follow the program name, and the reason is matched with find, so
// its case and quotes must be exact.
struct RefusedCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* reason;  // a fragment the message must hold
};

// Runs once per RefusedCase given to the instantiation below.
class RefusedCommandLine : public ::testing::TestWithParam<RefusedCase> {};

// A refused line must come back as the UsageError alternative, with the expected fragment
// somewhere in its message and no line end anywhere in it.
TEST_P(RefusedCommandLine, IsAOneLineUsageError) {
  // ArgumentsOf puts the program name first, so the parser sees exactly what main() would pass it.
  const auto parsed = ParseBatchArguments(ArgumentsOf(GetParam().arguments));
  const auto* refusal = std::get_if<UsageError>(&parsed);
  ASSERT_NE(refusal, nullptr);
  EXPECT_NE(refusal->message.find(GetParam().reason), std::string::npos) << refusal->message;
  EXPECT_EQ(refusal->message.find('\n'), std::string::npos) << refusal->message;
}

// The spellings differ by kind: after two dashes the message names the option without its dashes
// ("Unknown option 'seed'"), while a one-dash argument is quoted whole and in lower case.
// "--trials=20" and "--trials 30" count as the same option given twice. An empty --hauls value
// splits into one empty text, hence "not 1". The expected message shows the tab in "1\t2" as a
// question mark.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, RefusedCommandLine,
    ::testing::Values(
        RefusedCase{"UnknownOption", {"--seed", "5"}, "Unknown option 'seed'"},
        RefusedCase{"UnknownShortOption", {"-x"}, "unknown option '-x'"},
        RefusedCase{"OneDashBeforeAName", {"-trials", "5"}, "unknown option '-trials'"},
        RefusedCase{"OneDashWithEquals", {"-trials=5"}, "unknown option '-trials=5'"},
        RefusedCase{"OptionInCapitals", {"--TRIALS", "5"}, "Unknown option 'TRIALS'"},
        RefusedCase{"TwoDashesAlone", {"--"}, "unexpected argument '--'"},
        RefusedCase{"OneDashAlone", {"-"}, "unexpected argument '-'"},
        RefusedCase{"MissingValue", {"--counts"}, "Missing value after '--counts'"},
        RefusedCase{"MissingValueAtEnd", {"--format", "json", "--trials"}, "Missing value after '--trials'"},
        RefusedCase{"PositionalText", {"extra"}, "unexpected argument 'extra'"},
        RefusedCase{"PositionalTextAfterAnOption", {"--trials", "5", "6"}, "unexpected argument '6'"},
        RefusedCase{"OptionTwice", {"--trials", "20", "--trials", "30"}, "--trials is given more than once"},
        RefusedCase{"OptionTwiceInBothSpellings", {"--trials=20", "--trials", "30"}, "--trials is given more than once"},
        RefusedCase{"HelpTwice", {"--help", "--help"}, "--help is given more than once"},
        RefusedCase{"HelpWithValue", {"--help=yes"}, "--help takes no value"},
        RefusedCase{"SixteenCounts", {"--counts", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"}, "--counts takes 1 to 15 texts, not 16"},
        RefusedCase{"CountOfFourCharacters", {"--counts", "1000"}, "a count box does not take '1000'"},
        RefusedCase{"CountWithPoint", {"--counts", "10,2.5"}, "a count box does not take '2.5'"},
        RefusedCase{"CountWithLetter", {"--counts", "10,x"}, "a count box does not take 'x'"},
        RefusedCase{"CountWithTab", {"--counts", "1\t2"}, "a count box does not take '1?2'"},
        RefusedCase{"CountArabicIndicDigit", {"--counts", "10,\u0663"}, "a count box does not take '\u0663'"},
        RefusedCase{"CountFullWidthDigit", {"--counts", "\uFF15"}, "a count box does not take '\uFF15'"},
        RefusedCase{"CountAfterAByteOrderMark", {"--counts", "\uFEFF1"}, "a count box does not take '\uFEFF1'"},
        RefusedCase{"AllHaulsOfFiveCharacters", {"--all-hauls", "12345"}, "the All Hauls box does not take '12345'"},
        RefusedCase{"AllHaulsWithLetter", {"--all-hauls", "6e2"}, "the All Hauls box does not take '6e2'"},
        RefusedCase{"AllHaulsArabicIndicDigit", {"--all-hauls", "\u0663"}, "the All Hauls box does not take"},
        RefusedCase{"AllHaulsFullWidthDigit", {"--all-hauls=6\uFF15"}, "the All Hauls box does not take"},
        RefusedCase{"CriterionOfFourCharacters", {"--criterion", "1000"}, "the criterion box does not take '1000'"},
        RefusedCase{"CriterionWithSign", {"--criterion", "-5"}, "the criterion box does not take '-5'"},
        RefusedCase{"CriterionWithPoint", {"--criterion", "2.5"}, "the criterion box does not take '2.5'"},
        RefusedCase{"CriterionArabicIndicDigit", {"--criterion", "\u0663"}, "the criterion box does not take"},
        RefusedCase{"CriterionSuperscriptTwo", {"--criterion", "\u00B2"}, "the criterion box does not take"},
        RefusedCase{"ThreeEffects", {"--effects", "30,50,70"}, "--effects takes 4 texts, not 3"},
        RefusedCase{"FiveEffects", {"--effects", "30,50,70,90,95"}, "--effects takes 4 texts, not 5"},
        RefusedCase{"ThreeTrialSizes", {"--hauls", "60,120,240"}, "--hauls takes 4 texts, not 3"},
        RefusedCase{"EmptyTrialSizes", {"--hauls", ""}, "--hauls takes 4 texts, not 1"},
        RefusedCase{"MeanWithoutVariance", {"--mean", "1"}, "--mean needs --var"},
        RefusedCase{"VarianceWithoutMean", {"--var", "2"}, "--var needs --mean"},
        RefusedCase{"NoRuns", {"--runs", "0"}, "--runs takes a whole number of 1 or more, not '0'"},
        RefusedCase{"NegativeRuns", {"--runs", "-1"}, "--runs takes a whole number of 1 or more, not '-1'"},
        RefusedCase{"RunsNotANumber", {"--runs", "two"}, "not 'two'"},
        RefusedCase{"RunsEmpty", {"--runs", ""}, "not ''"},
        RefusedCase{"RunsWithFraction", {"--runs", "1.5"}, "not '1.5'"},
        RefusedCase{"RunsBeyondRange", {"--runs", "99999999999"}, "not '99999999999'"},
        RefusedCase{"UnknownFormat", {"--format", "xml"}, "--format takes text, csv or json, not 'xml'"},
        RefusedCase{"FormatInCapitals", {"--format", "JSON"}, "not 'JSON'"},
        RefusedCase{"UnknownTest", {"--test", "upper"}, "--test takes se or lower, not 'upper'"},
        RefusedCase{"TestByNumber", {"--test", "1"}, "not '1'"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no options nothing in the settings or data is changed, the run does not start from a mean
// and variance, one run is made and the output is text.
TEST(AcceptedCommandLine, NoOptionsMeansOneRunFromHaulsAsText) {
  const auto parsed = ParseBatchArguments(ArgumentsOf({}));
  const auto* options = std::get_if<BatchOptions>(&parsed);
  ASSERT_NE(options, nullptr);
  EXPECT_FALSE(options->ChangesSettings());
  EXPECT_FALSE(options->ChangesData());
  EXPECT_FALSE(options->RunsFromMeanAndVariance());
  EXPECT_EQ(options->runs, 1);
  EXPECT_EQ(options->format, OutputFormat::Text);
}

// Texts that a user could type into the boxes are passed on untouched, with
// blanks, signs and empty texts kept for the model's reading rules.
TEST(AcceptedCommandLine, KeepsEveryTextAsTyped) {
  // Every value here would be refused by a box or by the model, yet the parser accepts them all,
  // because it only splits and stores the texts.
  const auto parsed = ParseBatchArguments(ArgumentsOf(
      {"--counts", " 5,+-5,,10 ", "--all-hauls", "1 2 ", "--mean", "0,5", "--var", " x", "--effects", "-20,,1e39,99.5",
       "--hauls", "61, 2,abc,480", "--trials", "-3", "--criterion", "ab1", "--test", "se", "--runs", "3", "--format",
       "csv"}));
  const auto* options = std::get_if<BatchOptions>(&parsed);
  ASSERT_NE(options, nullptr);
  // The counts are split at commas only: the blank before 5 and after 10 stay, and the empty text
  // between the two commas is kept as its own box text.
  EXPECT_EQ(*options->counts, (std::vector<std::string>{" 5", "+-5", "", "10 "}));
  EXPECT_EQ(*options->allHauls, "1 2 ");
  // The mean is never split, so its comma stays inside the single text "0,5".
  EXPECT_EQ(*options->mean, "0,5");
  EXPECT_EQ(*options->variance, " x");
  // The effects are split into exactly four texts; "1e39" passes here and is only refused later,
  // when the box reads it.
  EXPECT_EQ(*options->effects, (std::array<std::string, 4>{"-20", "", "1e39", "99.5"}));
  EXPECT_EQ(*options->hauls, (std::array<std::string, 4>{"61", " 2", "abc", "480"}));
  EXPECT_EQ(*options->trials, "-3");
  EXPECT_EQ(*options->criterion, "ab1");
  // The value "se" is stored as TestKind::StandardError rather than as text.
  EXPECT_EQ(*options->test, TestKind::StandardError);
  EXPECT_EQ(options->runs, 3);
  EXPECT_EQ(options->format, OutputFormat::Csv);
}

// Each case sits at the edge of what a box accepts and must still parse.
TEST(AcceptedCommandLine, BoundaryTextsOfTheMaskedBoxes) {
  struct Case {
    std::vector<std::string> arguments;
  };
  // Fifteen counts is the most the boxes take; sixteen is refused in the cases above.
  const std::vector<Case> cases{
      {{"--counts", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"}},  // all fifteen boxes
      {{"--counts", ""}},                                     // the first box emptied
      {{"--counts", "   "}},
      {{"--all-hauls", "9999"}},
      {{"--all-hauls", ""}},
      {{"--criterion", ""}},
      {{"--criterion", "abc"}},
      {{"--criterion", "5 "}},    // a trailing blank, which the box drops when read
      {{"--criterion", " 5"}},
      {{"--criterion=1 2"}},      // the middle position left empty
      {{"--test", "lower"}},
      {{"--format=json"}},
      {{"--trials=5"}},
      {{"--trials="}},           // an empty text after "="
      {{"--mean", "-1", "--var", "--2"}},  // the next argument is the value, whatever it starts with
  };
  for (const Case& c : cases) {
    const auto parsed = ParseBatchArguments(ArgumentsOf(c.arguments));
    // The first and last argument are printed to tell the failing case apart.
    EXPECT_TRUE(std::holds_alternative<BatchOptions>(parsed)) << c.arguments.front() << " " << c.arguments.back();
  }
}

// Texts reach the options exactly as given: a byte-order mark, letters of
// any script and the criterion's empty positions are kept.
TEST(AcceptedCommandLine, TextsArriveWhole) {
  // The byte-order marks, the letters of other scripts and the inner blank are all kept through
  // both the "=" and the separate-value spellings.
  const auto parsed = ParseBatchArguments(ArgumentsOf({"--var", "\uFEFF2", "--mean=\uFEFF1", "--criterion",
                                                      "\u0416\u65E5 ", "--counts", "1 2,+5"}));
  const auto* options = std::get_if<BatchOptions>(&parsed);
  // The streamed message is evaluated only when the assertion fails, and then the variant holds a
  // UsageError, so std::get cannot throw here.
  ASSERT_NE(options, nullptr) << std::get<UsageError>(parsed).message;
  EXPECT_EQ(*options->variance, "\uFEFF2");
  EXPECT_EQ(*options->mean, "\uFEFF1");
  EXPECT_EQ(*options->criterion, "\u0416\u65E5 ");
  // "1 2,+5" gives two texts: the blank inside a text is kept and only the comma splits.
  EXPECT_EQ(*options->counts, (std::vector<std::string>{"1 2", "+5"}));
}
// The names are compared in table order, so adding, removing or moving an option means updating
// this list.
TEST(OptionTable, HoldsEveryOptionOnce) {
  std::vector<std::string> names;
  for (const BatchOption& option : BatchOptionTable()) names.push_back(option.name);
  EXPECT_EQ(names, (std::vector<std::string>{"counts", "all-hauls", "data", "study", "report", "study-name",
                                             "save-study", "mean", "var",
                                             "effects", "hauls", "trials", "criterion", "test", "runs", "target-power",
                                             "curve", "precision-trials", "max-hauls", "data-uncertainty", "table",
                                             "map-effects", "map-sizes", "map-means", "map-ratios", "hauls-per-day",
                                             "cost-per-day",
                                             "format", "help", "version", "scenarios", "threads"}));
}

// Each shown default, given as the option's text, is one the option takes.
TEST(OptionTable, EveryDefaultIsATextItsOptionTakes) {
  // Each option's own default, fed back in its "=" spelling, must parse.
  for (const BatchOption& option : BatchOptionTable()) {
    // Options that show no default are skipped.
    if (option.defaultText.empty()) continue;
    // The "=" form is used so that a default starting with a dash is still taken as the option's
    // value.
    std::vector<std::string> arguments{"--" + option.name + "=" + option.defaultText};
    // Trials and largest size qualify a search, and are given with one.
    if (option.name == "precision-trials" || option.name == "max-hauls") arguments.push_back("--target-power=80");
    // A refusal is reported with the option's name and default text.
    const auto parsed = ParseBatchArguments(ArgumentsOf(arguments));
    EXPECT_TRUE(std::holds_alternative<BatchOptions>(parsed)) << option.name << " " << option.defaultText;
  }
}

// Help must give each option exactly one line, holding its description and, where it has one,
// ending with its default.
TEST(OptionTable, HelpGivesEveryOptionOneLineWithItsDescriptionAndDefault) {
  const std::string help = HelpText();
  // Without a final line end, find would return npos below, start would wrap round to zero and the
  // split loop would never end, so this assertion stops the test first.
  ASSERT_TRUE(help.ends_with('\n'));
  std::vector<std::string> lines;
  // The help is cut at each line end into separate lines without their '\n'.
  for (std::size_t start = 0, end; start < help.size(); start = end + 1) {
    end = help.find('\n', start);
    lines.push_back(help.substr(start, end - start));
  }
  for (const BatchOption& option : BatchOptionTable()) {
    // The blank after the name keeps "--data" from matching the "--data-uncertainty" line.
    const std::string start = "  --" + option.name + " ";
    int found = 0;
    for (const std::string& line : lines) {
      if (!line.starts_with(start)) continue;
      ++found;
      EXPECT_NE(line.find(option.description), std::string::npos) << line;
      if (!option.defaultText.empty()) {
        // A default is checked at the end of the line, in the form "(default: 500)" for trials.
        EXPECT_TRUE(line.ends_with("(default: " + option.defaultText + ")")) << line;
      }
    }
    // Exactly one line must start with the option's prefix.
    EXPECT_EQ(found, 1) << option.name;
  }
  // The number of lines starting with two blanks and two dashes must equal the table size, so help
  // lists no option that is not in the table.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("  --"); }),
            static_cast<std::ptrdiff_t>(BatchOptionTable().size()));
}

// The defaults as batch.md states them, made from the box table.
TEST(OptionTable, DefaultsComeFromTheBoxes) {
  // Defaults expected for the box options; the counts default is six texts, the rest of the
  // fifteen boxes being left out.
  const std::vector<std::pair<std::string, std::string>> expected{
      {"counts", "10,5,2,1,2,1"}, {"all-hauls", "62"}, {"effects", "30,50,70,90"}, {"hauls", "60,120,240,480"},
      {"trials", "500"}, {"criterion", "50"}, {"test", "lower"}, {"runs", "1"}, {"format", "text"}};
  for (const auto& [name, text] : expected) {
    // Each expected option is looked up by name and must exist.
    const auto row = std::find_if(BatchOptionTable().begin(), BatchOptionTable().end(),
                                  [&](const BatchOption& option) { return option.name == name; });
    ASSERT_NE(row, BatchOptionTable().end()) << name;
    EXPECT_EQ(row->defaultText, text) << name;
  }
}

// The version line is the program name, the QUORVEL_VERSION macro text and a line end.
TEST(OptionTable, VersionIsTheProjectVersion) { EXPECT_EQ(VersionText(), "quorvel-batch " QUORVEL_VERSION "\n"); }

}  // namespace
}  // namespace quorvel::batch

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/error_box_text.h"

namespace quorvel::batch {
namespace {

QStringList Invocation(const std::vector<std::string>& arguments) {
  QStringList list{QStringLiteral("quorvel-batch")};
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  return list;
}

struct RefusedCase {
  const char* name;
  std::vector<std::string> arguments;
};

class RefusedCommandLine : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommandLine, IsAOneLineUsageError) {
  const auto parsed = ParseBatchArguments(Invocation(GetParam().arguments));
  const auto* refusal = std::get_if<UsageError>(&parsed);
  ASSERT_NE(refusal, nullptr);
  EXPECT_FALSE(refusal->message.empty());
  EXPECT_EQ(refusal->message.find('\n'), std::string::npos) << refusal->message;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, RefusedCommandLine,
    ::testing::Values(
        RefusedCase{"UnknownOption", {"--seed", "5"}},
        RefusedCase{"UnknownShortOption", {"-x"}},
        RefusedCase{"MissingValue", {"--counts"}},
        RefusedCase{"MissingValueAtEnd", {"--format", "json", "--trials"}},
        RefusedCase{"PositionalText", {"extra"}},
        RefusedCase{"OptionTwice", {"--trials", "20", "--trials", "30"}},
        RefusedCase{"SixteenCounts", {"--counts", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"}},
        RefusedCase{"CountOfFourCharacters", {"--counts", "1000"}},
        RefusedCase{"CountWithPoint", {"--counts", "10,2.5"}},
        RefusedCase{"CountWithLetter", {"--counts", "10,x"}},
        RefusedCase{"CountWithTab", {"--counts", "1\t2"}},
        RefusedCase{"AllHaulsOfFiveCharacters", {"--all-hauls", "12345"}},
        RefusedCase{"AllHaulsWithLetter", {"--all-hauls", "6e2"}},
        RefusedCase{"CriterionOfFourCharacters", {"--criterion", "1000"}},
        RefusedCase{"CriterionWithSign", {"--criterion", "-5"}},
        RefusedCase{"CriterionWithPoint", {"--criterion", "2.5"}},
        RefusedCase{"CriterionWithBlank", {"--criterion", "5 "}},
        RefusedCase{"ThreeEffects", {"--effects", "30,50,70"}},
        RefusedCase{"FiveEffects", {"--effects", "30,50,70,90,95"}},
        RefusedCase{"ThreeTrialSizes", {"--hauls", "60,120,240"}},
        RefusedCase{"EmptyTrialSizes", {"--hauls", ""}},
        RefusedCase{"MeanWithoutVariance", {"--mean", "1"}},
        RefusedCase{"VarianceWithoutMean", {"--var", "2"}},
        RefusedCase{"NoRuns", {"--runs", "0"}},
        RefusedCase{"NegativeRuns", {"--runs", "-1"}},
        RefusedCase{"RunsNotANumber", {"--runs", "two"}},
        RefusedCase{"RunsEmpty", {"--runs", ""}},
        RefusedCase{"RunsWithFraction", {"--runs", "1.5"}},
        RefusedCase{"RunsBeyondRange", {"--runs", "99999999999"}},
        RefusedCase{"UnknownFormat", {"--format", "xml"}},
        RefusedCase{"FormatInCapitals", {"--format", "JSON"}},
        RefusedCase{"UnknownTest", {"--test", "upper"}},
        RefusedCase{"TestByNumber", {"--test", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AcceptedCommandLine, NoOptionsMeansOneRunFromHaulsAsText) {
  const auto parsed = ParseBatchArguments(Invocation({}));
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
  const auto parsed = ParseBatchArguments(Invocation(
      {"--counts", " 5,+-5,,10 ", "--all-hauls", "1 2 ", "--mean", "0,5", "--var", " x", "--effects", "-20,,1e39,99.5",
       "--hauls", "61, 2,abc,480", "--trials", "-3", "--criterion", "ab1", "--test", "se", "--runs", "3", "--format",
       "csv"}));
  const auto* options = std::get_if<BatchOptions>(&parsed);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(*options->counts, (std::vector<std::string>{" 5", "+-5", "", "10 "}));
  EXPECT_EQ(*options->allHauls, "1 2 ");
  EXPECT_EQ(*options->mean, "0,5");
  EXPECT_EQ(*options->variance, " x");
  EXPECT_EQ(*options->effects, (std::array<std::string, 4>{"-20", "", "1e39", "99.5"}));
  EXPECT_EQ(*options->hauls, (std::array<std::string, 4>{"61", " 2", "abc", "480"}));
  EXPECT_EQ(*options->trials, "-3");
  EXPECT_EQ(*options->criterion, "ab1");
  EXPECT_EQ(*options->test, TestKind::StandardError);
  EXPECT_EQ(options->runs, 3);
  EXPECT_EQ(options->format, OutputFormat::Csv);
}

TEST(AcceptedCommandLine, BoundaryTextsOfTheMaskedBoxes) {
  struct Case {
    std::vector<std::string> arguments;
  };
  const std::vector<Case> cases{
      {{"--counts", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"}},  // all fifteen boxes
      {{"--counts", ""}},                                     // the first box emptied
      {{"--counts", "   "}},
      {{"--all-hauls", "9999"}},
      {{"--all-hauls", ""}},
      {{"--criterion", ""}},
      {{"--criterion", "abc"}},
      {{"--test", "lower"}},
      {{"--format=json"}},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseBatchArguments(Invocation(c.arguments));
    EXPECT_TRUE(std::holds_alternative<BatchOptions>(parsed)) << c.arguments.front() << " " << c.arguments.back();
  }
}

TEST(ErrorBoxText, AppendsAFullStopUnlessTheMessageEndsAtOrBelowOne) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Integer overflow", "Integer overflow."},
      {"'' is not a valid integer value", "'' is not a valid integer value."},
      {"Ends with a stop.", "Ends with a stop."},
      {"Ends with a dash -", "Ends with a dash -"},
      {"Ends with a blank ", "Ends with a blank "},
      {"Ends with a bang!", "Ends with a bang!"},
      {"Ends with a slash/", "Ends with a slash/."},  // "/" sorts after "."
      {"Ends with a digit 0", "Ends with a digit 0."},
      {"'quoted'", "'quoted'"},           // "'" sorts before "."
      {"caf\xC3\xA9", "caf\xC3\xA9."},   // a letter beyond ASCII sorts after it
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorBoxText(message), shown) << message;
}

}  // namespace
}  // namespace quorvel::batch

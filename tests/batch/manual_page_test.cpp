// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/manual_page.h"
#include "batch/option_table.h"

namespace quorvel::batch {
namespace {

// Rows shaped like the real ones: a placeholder value, literal choices, a
// choice of placeholder and literal, no value, a description that already
// ends with a full stop.
std::vector<BatchOption> FixtureTable() {
  // Each row gives the option name, its value text, its description, its default and a null last
  // member. In the expected entries, the upper-case value parts T and FILE come out in italics and
  // the literals se, lower and - in bold; a row with empty value text gets no value after its
  // name.
  return {{"trials", "T", "text of the trials per cell box", "500", nullptr},
          {"test", "se|lower", "the test", "lower", nullptr},
          {"scenarios", "FILE|-", "scenario lines, one run each", "", nullptr},
          {"help", "", "print this list of options and exit.", "", nullptr}};
}

// Expected entries for FixtureTable, one .TP block per row in table order. Each block has the name
// in bold with its dashes escaped, then the value parts, then the description with its first
// letter raised. "(default: X)" is added only when the default is not empty, and a full stop is
// added only when the description lacks one.
const std::string FixtureEntries =
    ".TP\n\\fB\\-\\-trials\\fR \\fIT\\fR\nText of the trials per cell box (default: 500).\n"
    ".TP\n\\fB\\-\\-test\\fR \\fBse\\fR|\\fBlower\\fR\nThe test (default: lower).\n"
    ".TP\n\\fB\\-\\-scenarios\\fR \\fIFILE\\fR|\\fB\\-\\fR\nScenario lines, one run each.\n"
    ".TP\n\\fB\\-\\-help\\fR\nPrint this list of options and exit.\n";

// The #options comment line is replaced by the entries, and the lines on either side of it come
// through unchanged.
TEST(ManualPage, ListsEveryRowAsAnEntry) {
  const ManualPageResult result = ManualPage(R"(.SH OPTIONS
.\" #options
.SH EXIT STATUS
)",
                                             FixtureTable());
  // An empty error string is how ManualPage marks success.
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.page, ".SH OPTIONS\n" + FixtureEntries + ".SH EXIT STATUS\n");
}

// One escape case: name becomes the test's name, text goes to RoffText, and roff is the exact
// expected output.
struct RoffCase {
  const char* name;
  const char* text;
  const char* roff;
};

class RoffTextCase : public ::testing::TestWithParam<RoffCase> {};

TEST_P(RoffTextCase, PrintsAsGiven) { EXPECT_EQ(RoffText(GetParam().text), GetParam().roff); }

// Each '-' becomes \-, and a backslash becomes \e. A dot or quote starting the text gets \& in
// front so roff does not read the line as a request, while the same characters further in stay as
// they are.
INSTANTIATE_TEST_SUITE_P(
    Escapes, RoffTextCase,
    ::testing::Values(RoffCase{"DashesAreMinusSigns", "with --var, runs", "with \\-\\-var, runs"},
                      RoffCase{"BackslashIsPrinted", "a\\b", "a\\eb"},
                      RoffCase{"LeadingDotIsNoRequest", ".5 of it", "\\&.5 of it"},
                      RoffCase{"LeadingQuoteIsNoRequest", "'s' or 'l'", "\\&'s' or 'l'"},
                      RoffCase{"InnerDotAndQuoteStay", "a.b 'c'", "a.b 'c'"},
                      RoffCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// In every case below exactly one of page and error is non-empty.
struct TemplateCase {
  const char* name;
  const char* pageTemplate;
  std::string page;   // the page made, when the template is good
  const char* error;  // the reason given, when it is not
};

class ManualPageTemplate : public ::testing::TestWithParam<TemplateCase> {};

// Both members are compared every time, so a refused template must leave page empty and a good one
// must leave error empty.
TEST_P(ManualPageTemplate, GivesThePageOrTheReason) {
  const ManualPageResult result = ManualPage(GetParam().pageTemplate, FixtureTable());
  EXPECT_EQ(result.error, GetParam().error);
  EXPECT_EQ(result.page, GetParam().page);
}

// #if-option NAME keeps its lines only when NAME is a row of FixtureTable ("scenarios", but not
// "data" or "threads"). A nested block decides by its own option unless its outer block is
// dropped. Directive lines never reach the page, though other .\" comments do. Errors give the
// 1-based line of the directive at fault; an unclosed block is reported at its #if-option line.
INSTANTIATE_TEST_SUITE_P(
    Directives, ManualPageTemplate,
    ::testing::Values(
        TemplateCase{"BlockOfAnOptionThatExistsIsKept",
                     ".\\\" #if-option scenarios\nS\n.\\\" #end-if\nA\n.\\\" #options\n", "S\nA\n" + FixtureEntries, ""},
        TemplateCase{"BlockOfAnOptionNotYetThereIsDropped",
                     ".\\\" #if-option data\nD\n.\\\" #end-if\nA\n.\\\" #options\n", "A\n" + FixtureEntries, ""},
        TemplateCase{"NestedBlockFollowsItsOwnOption",
                     ".\\\" #if-option scenarios\nS\n.\\\" #if-option threads\nT\n.\\\" #end-if\nU\n.\\\" #end-if\n"
                     ".\\\" #options\n",
                     "S\nU\n" + FixtureEntries, ""},
        TemplateCase{"BlockInsideADroppedBlockIsDropped",
                     ".\\\" #if-option data\nD\n.\\\" #if-option trials\nT\n.\\\" #end-if\n.\\\" #end-if\n"
                     ".\\\" #options\n",
                     FixtureEntries, ""},
        TemplateCase{"OtherCommentsStay", ".\\\" a note\n.\\\" #options\n", ".\\\" a note\n" + FixtureEntries, ""},
        TemplateCase{"LastLineWithoutLineEnd", ".\\\" #options\nA", FixtureEntries + "A\n", ""},
        TemplateCase{"NoOptionList", "A\n", "", "no #options line"},
        TemplateCase{"SecondOptionList", ".\\\" #options\n.\\\" #options\n", "", "line 2: a second #options"},
        TemplateCase{"OptionListInsideABlock", ".\\\" #if-option scenarios\n.\\\" #options\n.\\\" #end-if\n", "",
                     "line 2: #options inside the #if-option of line 1"},
        TemplateCase{"EndWithoutBlock", ".\\\" #options\n.\\\" #end-if\n", "", "line 2: #end-if without #if-option"},
        TemplateCase{"BlockNeverEnds", ".\\\" #options\n.\\\" #if-option data\nD\n", "",
                     "line 2: #if-option without #end-if"},
        TemplateCase{"BlockNamesNoOption", ".\\\" #options\n.\\\" #if-option \n.\\\" #end-if\n", "",
                     "line 2: #if-option names no option"},
        TemplateCase{"MistypedDirective", ".\\\" #option\n", "", "line 1: unknown directive #option"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel::batch

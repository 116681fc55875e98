// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "stats/number_texts.h"
#include "stats/readings.h"

namespace quorvel {
namespace {

// The window program's application object switches the C library to the
// user's locale, where strtold and printf use ",". The number services take
// their separator from NumberFormat alone, so nothing here may change.
class CommaProcessLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quorvel-stats-locale";
    const std::string command = "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() +
                                " >/dev/null 2>&1";
    std::filesystem::create_directories(dir);
    const std::filesystem::path numeric = dir / "de_DE.UTF-8" / "LC_NUMERIC";
    // localedef exits non-zero on mere warnings, so judge by what it wrote.
    if (!std::filesystem::exists(numeric)) (void)std::system(command.c_str());
    // A missing locale fails: a skipped test would pass without ever trying a
    // comma locale ("locales" provides the de_DE sources).
    if (!std::filesystem::exists(numeric)) FAIL() << "could not build a de_DE locale here";
    setenv("LOCPATH", dir.c_str(), 1);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) FAIL() << "de_DE locale not loadable";
  }
  void TearDown() override {
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
  }
};

TEST_F(CommaProcessLocale, ReadingsAndTextsFollowOnlyTheGivenSeparator) {
  ASSERT_EQ(std::strtod("0.5", nullptr), 0.0);  // the C library now stops at "."
  const NumberFormat point{"."};
  EXPECT_EQ(LenientReal("12.5"), 12.5L);
  EXPECT_EQ(LenientReal("1e2"), 100.0L);
  EXPECT_EQ(StrictReal("-0.25", point), -0.25L);
  EXPECT_EQ(GeneralText(1.5e-5L, point), "1.5E-5");
  EXPECT_EQ(GeneralText(0.1f, point), "0.100000001490116");
  EXPECT_EQ(FixedText(12.25L, point), "12.3");
}

}  // namespace
}  // namespace quorvel

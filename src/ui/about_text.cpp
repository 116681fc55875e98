// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_text.h"

namespace quorvel::ui {

// The version is the QUORVEL_VERSION macro fixed at build time; QStringLiteral needs it to expand
// to a string literal.
QString ProgramVersion() { return QStringLiteral(QUORVEL_VERSION); }

// One literal with a single %1, which arg fills with ProgramVersion after the program name.
// Paragraphs are separated by a blank line. The "95 %" is left alone because a % followed by a
// space is not a placeholder, but a new % followed by a digit would be read as one.
QString AboutText() {
  return QStringLiteral(
             "Quorvel %1\n"
             "\n"
             "Plans field trials of fishing gear that reduces the bycatch of dolphins and porpoises, by "
             "simulation.\n"
             "\n"
             "The method: each simulated trial draws hauls at random, with replacement, from the observed "
             "hauls (or from a data set built by a negative binomial model from a mean and a variance), "
             "fishes half of them with gear that removes the postulated share of the bycatch, and applies "
             "the chosen test to the difference between the two groups. The share of trials that meet the "
             "test is the power of a real trial of that size. Its 95 % interval is the Wilson score "
             "interval. The Notes tell more.\n"
             "\n"
             "Free software under the GNU General Public License, version 3 or later "
             "(GPL-3.0-or-later), without any warranty.")
      .arg(ProgramVersion());
}

}  // namespace quorvel::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_contents.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "io/cell_forms.h"
#include "io/power_forms.h"
#include "io/real_texts.h"
#include "model/grid_texts.h"
#include "model/power_interval.h"
#include "model/uncertainty_figures.h"
#include "model/field_units.h"
#include "model/power_map.h"
#include "model/power_plot.h"
#include "model/rate_map.h"
#include "stats/decimal_digits.h"
#include "stats/number_texts.h"

namespace quorvel::report {

namespace {

// The version macro must expand to a string literal, because adjacent literals are joined at
// compile time. The same text appears in the title facts, the methods paragraph and the footer.
constexpr const char* ProgramName = "Quorvel " QUORVEL_VERSION;

// Strips only spaces, not tabs or newlines. For example, "  12.5 " becomes "12.5". An empty or
// all-space text returns "". Once a non-space exists, find_last_not_of cannot fail, so the length
// is never negative.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "30, 50, 70 and 90"
std::string Listed(const std::vector<std::string>& items, const std::string& last = "and") {
  // Before each item after the first, a comma goes in, except before the last item, which gets the
  // joining word instead. So {"30","50"} gives "30 and 50" with no comma, one item gives just that
  // item, and an empty list gives "".
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " " + last + " " : ", ";
    text += items[i];
  }
  return text;
}

// Every decimal text passes through WithSeparator, so the report's chosen decimal separator
// replaces the '.' the number texts are written with. Integers go through IntText alone, since
// they have no point to swap.
class Figures {
 public:
  explicit Figures(const NumberFormat& format) : format_(format) {}
  // A reduction as the forms write it: 30, 12.5.
  std::string Reduction(float effect) const { return WithSeparator(io::EffectPercentText(effect), format_); }
  // The shortest text that reads back to the same double, as JSON has it.
  std::string Full(double value) const { return WithSeparator(io::RealText(value), format_); }
  // An absent value prints "-", which is how the appendix tables show a missing estimate.
  std::string Full(const std::optional<double>& value) const { return value ? Full(*value) : "-"; }
  // One decimal, as the window shows a percentage and its interval.
  std::string Tenths(double value) const { return FixedText(value, format_); }
  // No separator step is needed, because an integer text has no decimal point. The optional
  // overload prints "-" when there is no value.
  std::string Whole(std::int64_t value) const { return IntText(value); }
  std::string Whole(const std::optional<std::int32_t>& value) const { return value ? IntText(*value) : "-"; }
  // Joins the two ends with an en dash, each to one decimal. With a comma separator, 71.25 and
  // 80.14 read "71,3–80,1".
  std::string Interval(double low, double high) const { return Tenths(low) + "\u2013" + Tenths(high); }
  // Two decimals, for a ratio.
  std::string Hundredths(double value) const {
    // "%.2f" rounds to two places, so a ratio of 4 prints "4.00". The point is then swapped,
    // giving "4,00" with a comma separator.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return WithSeparator(text, format_);
  }
  const NumberFormat& format() const { return format_; }

 private:
  // Holds a reference, not a copy. A Figures must not outlive the NumberFormat it was built from.
  // BuildReport keeps both within one call.
  const NumberFormat& format_;
};

// The settings arrays are read from index 1, so index 0 is skipped. The result has one text per
// grid column, in column order.
std::vector<std::string> ReductionTexts(const TRunSettings& settings, const Figures& figures) {
  std::vector<std::string> texts;
  for (int column = 1; column <= GridColumns; ++column) texts.push_back(figures.Reduction(settings.Effects[column]));
  return texts;
}

// Trial sizes come from rows 1 to GridRows of TrialHauls, as whole numbers, in row order.
std::vector<std::string> SizeTexts(const TRunSettings& settings) {
  std::vector<std::string> texts;
  for (int row = 1; row <= GridRows; ++row) texts.push_back(IntText(settings.TrialHauls[row]));
  return texts;
}

// Any test kind other than LowerLimit is described as the standard-error criterion.
std::string TestName(TestKind test) {
  return test == TestKind::LowerLimit ? "the lower 95 % confidence limit test" : "the standard-error criterion";
}

// The criterion is printed in the same form as a reduction, followed by " %". It is produced
// whatever test was chosen. The settings table labels it as applying to the standard-error test
// only.
std::string CriterionText(const TRunSettings& settings, const Figures& figures) {
  return figures.Reduction(settings.Criterion) + " %";
}

// The phrase depends on the number of reductions. {"30"} gives "a 30 % reduction", while
// {"30","50"} gives "a reduction of 30 or 50 %".
std::string Question(const ReportSources& sources, const Figures& figures) {
  const std::vector<std::string> reductions = ReductionTexts(sources.settings, figures);
  const std::string reduction = reductions.size() == 1 ? "a " + reductions[0] + " % reduction"
                                                       : "a reduction of " + Listed(reductions, "or") + " %";
  // The choice rests on whether a target report exists, not on whether one was asked for. A target
  // search that failed falls back to the grid question about the typed trial sizes.
  if (sources.power.target) {
    return "How many hauls must a trial have so that " + reduction + " of the bycatch passes " +
           TestName(sources.test) + " with " + WithSeparator(io::TargetPowerText(sources.power.target->target), figures.format()) +
           " % power?";
  }
  return "How likely is a trial of " + Listed(SizeTexts(sources.settings), "or") + " hauls to show " + reduction +
         " of the bycatch by " + TestName(sources.test) + "?";
}

// Date, program and test always appear, in that order. The file name and its SHA-256 are added
// only for data read from an observer file.
std::vector<std::pair<std::string, std::string>> TitleFacts(const ReportSources& sources) {
  std::vector<std::pair<std::string, std::string>> facts{
      {"Date", sources.date},
      {"Program", ProgramName},
      {"Test", sources.window.testLabel},
  };
  if (sources.origin.kind == DataOrigin::Kind::ObserverFile) {
    facts.emplace_back("Observer data", sources.origin.fileName);
    facts.emplace_back("SHA-256 of the data file", sources.origin.sha256);
  }
  return facts;
}

// Gives one sentence per origin kind. TypedCounts, and any value outside the listed kinds, leaves
// the switch and gets the generic sentence at the end. The figures parameter is not used, and the
// void cast keeps the compiler quiet about it.
std::string OriginText(const ReportSources& sources, const Figures& figures) {
  const DataOrigin& origin = sources.origin;
  switch (origin.kind) {
    case DataOrigin::Kind::ObserverFile:
      return "The data are the observer records of " + origin.fileName + ", one line per haul, counted by catch.";
    case DataOrigin::Kind::StudyFile:
      return "The data are the counts of hauls by catch held in the study " + origin.fileName + ".";
    case DataOrigin::Kind::MeanAndVariance:
      return "The data set was built from a mean catch per haul of " + origin.mean + " and a variance of " +
             origin.variance +
             " as a negative binomial distribution, its expected numbers of hauls rounded to whole hauls. The "
             "figures below are those of the data set built, whose mean and variance are the ones shown: they can "
             "differ from those typed.";
    case DataOrigin::Kind::TypedCounts: break;
  }
  (void)figures;
  return "The data are counts of observed hauls by the number of animals each caught, as typed.";
}

// The section holds these blocks in order: the origin sentence, a two-column fact table, a table
// of hauls per catch, then whichever of the window's two warnings are set.
Section DataSection(const ReportSources& sources, const Figures& figures) {
  const THaulData& data = sources.data;
  Section section{"The data", {}};
  section.blocks.push_back(Paragraph{OriginText(sources, figures)});
  // One flag per column is given, with only the second column marked as figures. The facts table
  // has no heading row.
  Table facts{{}, {}, {false, true}, true};
  facts.rows = {
      {"Hauls observed", figures.Whole(data.AllHauls)},
      {"Hauls with catches", figures.Whole(data.CatchHaulCount)},
      {"Animals caught", figures.Whole(data.TotalCaught)},
      {"Mean catch per haul", sources.window.mean},
      {"Variance of the catch per haul", sources.window.variance},
  };
  // The ratio row needs a positive mean, so data without any catch never divide by zero and simply
  // omit the row. A variance of 3.2 over a mean of 0.8 prints "4.00".
  if (data.DataMean > 0) {
    facts.rows.push_back({"Variance / mean", figures.Hundredths(static_cast<double>(data.DataVariance) / data.DataMean)});
  }
  section.blocks.push_back(facts);
  // One column per catch that some haul made, so the table stays a line.
  Table counts{{"Animals caught in a haul"}, {{"Hauls"}}, {false}};
  // Counts, for each catch k from 1 to MaxCatch, the catch slots holding k. Slots run from 1 up to
  // the smaller of CatchHaulCount and MaxCatchHauls. The comparison adds 0 or 1. Catches {1,1,3}
  // give columns "1" with 2 and "3" with 1, with no column for 2. A catch above MaxCatch gets no
  // column.
  for (int k = 1; k <= MaxCatch; ++k) {
    std::int32_t hauls = 0;
    for (int slot = 1; slot <= data.CatchHaulCount && slot <= MaxCatchHauls; ++slot) hauls += data.HaulCatches[slot] == k;
    if (hauls == 0) continue;
    counts.heading.push_back(IntText(k));
    counts.rows[0].push_back(IntText(hauls));
    counts.figures.push_back(true);
  }
  // A heading of one cell means no catch size was found, for example data with no catches. The
  // empty table is then left out.
  if (counts.heading.size() > 1) section.blocks.push_back(counts);
  if (sources.window.over200Warning) section.blocks.push_back(Paragraph{"Warning: " + sources.window.over200Text});
  if (sources.window.catchesExceedHaulsWarning) {
    section.blocks.push_back(Paragraph{"Warning: " + sources.window.catchesExceedHaulsText});
  }
  return section;
}

// All settings appear as label/text pairs, and neither column is flagged as figures. Reductions
// and sizes are joined with "and", unlike the question, which uses "or".
Section SettingsSection(const ReportSources& sources, const Figures& figures) {
  Section section{"The settings", {}};
  Table facts{{}, {}, {false, false}, true};
  facts.rows = {
      {"Reductions of the bycatch", Listed(ReductionTexts(sources.settings, figures)) + " %"},
      {"Trial sizes (hauls of both gears together)", Listed(SizeTexts(sources.settings))},
      {"Simulated trials per cell", figures.Whole(sources.settings.TrialsPerCell)},
      {"Test", sources.window.testLabel},
      {"Criterion (standard-error test only)", CriterionText(sources.settings, figures)},
  };
  section.blocks.push_back(facts);
  return section;
}

// Linear search over the computed cells by their 1-based grid position, returning the first match.
// When no cell matches, the grid entry is shown without an interval.
std::optional<CellPrecision> CellAt(const PowerOutputs& power, int row, int column) {
  for (const CellPrecision& cell : power.cells) {
    if (cell.row == row && cell.column == column) return cell;
  }
  return std::nullopt;
}

// A heading the forms can read as an effect percent is rewritten as "N %". Anything else is kept
// as typed, minus surrounding spaces.
std::string ColumnHeading(const std::string& text) {
  const std::optional<std::int32_t> percent = EffectPercentOfHeading(text);
  return percent ? IntText(*percent) + " %" : Trimmed(text);
}

// As for columns: a heading readable as a trial size becomes the bare number, and otherwise the
// trimmed text is used.
std::string RowHeading(const std::string& text) {
  const std::optional<std::int32_t> hauls = TrialSizeOfHeading(text);
  return hauls ? IntText(*hauls) : Trimmed(text);
}

// The window's grid texts hold the headings in row 0 and column 0, so both loops start at 1 and
// stop before GridSize. Each entry is the window's own text, with the cell's Wilson interval added
// in brackets when both the cell and the interval exist, as in "85.0 (79.2–89.3)".
Section GridSection(const ReportSources& sources, const Figures& figures) {
  Section section{"Power of each trial size", {}};
  const GridTexts& grid = sources.window.grid;
  Table table;
  table.heading.push_back("Hauls");
  table.figures.push_back(true);
  for (int column = 1; column < GridSize; ++column) {
    table.heading.push_back(ColumnHeading(grid[0][column]) + " reduction");
    table.figures.push_back(true);
  }
  for (int row = 1; row < GridSize; ++row) {
    std::vector<std::string> line{RowHeading(grid[row][0])};
    for (int column = 1; column < GridSize; ++column) {
      std::string entry = Trimmed(grid[row][column]);
      const std::optional<CellPrecision> cell = CellAt(sources.power, row, column);
      const std::optional<PercentInterval> interval =
          cell ? WilsonInterval(cell->outcome.successes, cell->outcome.trials) : std::nullopt;
      if (interval) entry += " (" + figures.Interval(interval->low, interval->high) + ")";
      line.push_back(entry);
    }
    table.rows.push_back(line);
  }
  section.blocks.push_back(Paragraph{
      "Each cell is the power of a trial of that many hauls (half with each gear) against that reduction: the "
      "percentage of simulated trials that passed the test. In brackets, its 95 % interval."});
  section.blocks.push_back(table);
  section.blocks.push_back(Paragraph{
      "Monte-Carlo note: " + Trimmed(sources.window.trialsLabel) +
          ". A cell's interval is the Wilson score 95 % interval of the share of trials that passed: the range in "
          "which the power would lie with endlessly many simulated trials of the same data. It measures the "
          "simulation's own noise, not how well the observed hauls represent the fishery.",
      true});
  // Errors raised by the run are joined into one sentence, the last one after "and".
  if (!sources.window.errors.empty()) {
    section.blocks.push_back(Paragraph{"Messages of the run: " + Listed(sources.window.errors)});
  }
  return section;
}

// Power is written in full (the shortest text that reads back to the same double), while the
// interval ends use one decimal. An answer without an estimate prints "-".
std::string PowerWithInterval(const TargetAnswer& answer, const Figures& figures) {
  if (!answer.estimate) return "-";
  return figures.Full(answer.estimate->power) + " (" + figures.Interval(answer.estimate->low, answer.estimate->high) +
         ")";
}

// With no target report, only the error note is shown under the generic heading. Otherwise the
// heading is rewritten to name the target power. Each answer then fills one of three row forms:
// its error, "not reached", or a size with its range.
Section TargetSection(const ReportSources& sources, const Figures& figures) {
  const std::optional<TargetReport>& target = sources.power.target;
  Section section{"Trial size for the target power", {}};
  if (!target) {
    section.blocks.push_back(Paragraph{"Not computed: the last run raised an error."});
    return section;
  }
  const std::string power = WithSeparator(io::TargetPowerText(target->target), figures.format());
  section.heading = "Trial size for " + power + " % power";
  Table table{{"Reduction", "Hauls", "Sizes the simulation cannot tell apart", "Power at that size (95 % interval)"},
              {},
              {true, true, true, true}};
  // Answers and effects are read at the same index, so effects must have an entry for every
  // answer, in the same order.
  for (std::size_t i = 0; i < target->answers.size(); ++i) {
    const TargetAnswer& answer = target->answers[i];
    const std::string reduction = figures.Reduction(target->effects[i]) + " %";
    if (!answer.error.empty()) {
      table.rows.push_back({reduction, "-", answer.error, "-"});
    } else if (!answer.reached) {
      table.rows.push_back({reduction, "not reached", "up to " + IntText(target->maxHauls), PowerWithInterval(answer, figures)});
    } else {
      // With no upper size, no tried size had an interval wholly above the target. The range then
      // reads, for example, "40–beyond 500" when maxHauls is 500.
      const std::string high = answer.haulsHigh ? IntText(*answer.haulsHigh) : "beyond " + IntText(target->maxHauls);
      table.rows.push_back(
          {reduction, figures.Whole(answer.hauls), figures.Whole(answer.haulsLow) + "\u2013" + high, PowerWithInterval(answer, figures)});
    }
  }
  section.blocks.push_back(Paragraph{"For each reduction, the smallest trial size (hauls of both gears together) "
                                     "whose simulated power reaches " + power + " %, each size simulated with " +
                                     IntText(target->trials) + " trials; sizes up to " + IntText(target->maxHauls) +
                                     " were tried."});
  section.blocks.push_back(table);
  section.blocks.push_back(Paragraph{
      "The range gives the sizes that simulation noise cannot tell apart from the answer: from the smallest "
      "size whose interval still reaches the target to the smallest size whose interval lies wholly above it.",
      true});
  // The few-catches note is the power module's own text, added only when it is non-empty.
  if (!sources.power.fewCatches.empty()) section.blocks.push_back(Paragraph{sources.power.fewCatches});
  return section;
}

std::string AssuranceSize(const std::optional<std::int32_t>& hauls) { return hauls ? IntText(*hauls) : "not reached"; }

// One step series is built per reduction, each starting at (0,0) and rising at the resample
// answers. The x range is the largest answer over all reductions plus 10 %, never under 20, then
// rounded up to a whole number of ticks. A largest answer of 137 gives ceil(150.7) = 151. With a
// tick of 50, that rounds to 200.
Chart AssuranceChart(const DataUncertaintyReport& shown, const Figures& figures) {
  Chart chart;
  chart.title = "Assurance: share of resamples whose trial size is at most each size";
  chart.decimalSeparator = figures.format().decimalSeparator;
  chart.aspect = 0.42;
  std::int32_t largest = 0;
  for (const ReductionUncertainty& reduction : shown.result.reductions) {
    for (const AssuranceStep& step : AssuranceCurve(reduction.answers)) largest = std::max(largest, step.hauls);
  }
  const std::int32_t range = std::max<std::int32_t>(20, static_cast<std::int32_t>(std::ceil(largest * 1.1)));
  const std::int32_t tick = TickInterval(range);
  chart.x = {"Trial size (hauls, both gears)", 0, static_cast<double>((range + tick - 1) / tick * tick),
             static_cast<double>(tick)};
  chart.y = {"Resamples (%)", 0, 100, 20};
  for (const ReductionUncertainty& reduction : shown.result.reductions) {
    ChartSeries series;
    series.name = figures.Reduction(reduction.effect) + " %";
    series.steps = true;
    series.line.push_back({0, 0});
    for (const AssuranceStep& step : AssuranceCurve(reduction.answers)) {
      series.line.push_back({static_cast<double>(step.hauls), step.assurance});
    }
    // Level 0 is skipped. Each later level with a size puts a dot on the curve at that size, at
    // the share the curve itself reads there, so the dot sits on the line.
    for (std::size_t level = 1; level < AssuranceLevels.size(); ++level) {
      const std::optional<std::int32_t> hauls = reduction.figures.haulsAt[level];
      const std::optional<double> share = hauls ? AssuranceAt(reduction.answers, *hauls) : std::nullopt;
      if (share) series.marks.push_back({static_cast<double>(*hauls), *share});
    }
    chart.series.push_back(series);
  }
  // Only the first guide carries a caption, so the three guide lines share one label.
  chart.guides = {{50, "50, 80 and 90 %"}, {80, ""}, {90, ""}};
  return chart;
}

// There are three outcomes: no report gives the error note, a report carrying an error shows that
// error, and otherwise the explanation, table and caveat follow.
Section UncertaintySection(const ReportSources& sources, const Figures& figures) {
  Section section{"How sure the trial size is, given the data", {}};
  if (!sources.power.dataUncertainty) {
    section.blocks.push_back(Paragraph{"Not computed: the last run raised an error."});
    return section;
  }
  const DataUncertaintyReport& shown = *sources.power.dataUncertainty;
  if (!shown.result.error.empty()) {
    section.blocks.push_back(Paragraph{shown.result.error + "."});
    return section;
  }
  section.blocks.push_back(Paragraph{
      "The answers above rest on " + IntText(sources.data.AllHauls) + " observed hauls; another sample from the same "
      "fishery would give other answers. The observed hauls were resampled " + IntText(shown.resamples) +
      " times (drawn again with replacement, as many as were observed) and each resample's trial size found as "
      "above, " + IntText(shown.trials) + " trials per size. A size with 80 % assurance reaches the target power for at least 80 % of the resamples."});
  // Seven columns, all flagged as figures. Entries 1 to 3 of haulsAt fill the 50, 80 and 90 %
  // columns in that order. The last column reads, for example, "412 of 500".
  Table table{{"Reduction", "Answer above", "50 % assurance", "80 % assurance", "90 % assurance",
               "Assurance of the answer", "Resamples reaching the target"},
              {},
              std::vector<bool>(7, true)};
  for (const ReductionUncertainty& reduction : shown.result.reductions) {
    const UncertaintyFigures& found = reduction.figures;
    table.rows.push_back({figures.Reduction(reduction.effect) + " %",
                          reduction.own.reached ? figures.Whole(reduction.own.hauls) : "not reached",
                          AssuranceSize(found.haulsAt[1]), AssuranceSize(found.haulsAt[2]),
                          AssuranceSize(found.haulsAt[3]),
                          found.assurance ? figures.Tenths(*found.assurance) + " %" : "-",
                          IntText(found.reached) + " of " + IntText(found.evaluable)});
  }
  section.blocks.push_back(table);
  section.blocks.push_back(Paragraph{
      "Resampling can only recombine the hauls that were observed, so a small sample understates its own "
      "uncertainty: in the program's calibration, for data like 62 hauls, a size with 80 % assurance was enough in "
      "about 70 % of samples, not 80 %.",
      true});
  return section;
}

// Decides whether an assurance chart can be drawn: a report exists, it carries no error, and it
// has at least one reduction. BuildReport and ChartsSection both test this, so the charts section
// never opens for a chart it cannot draw.
bool UncertaintyDrawn(const ReportSources& sources) {
  const std::optional<DataUncertaintyReport>& shown = sources.power.dataUncertainty;
  return shown && shown->result.error.empty() && !shown->result.reductions.empty();
}

// Requires a computed curve, since it dereferences it unchecked. ChartsSection calls it only after
// checking. The x range is the curve's range, widened to its largest point, so no point falls off
// the chart.
Chart CurvesChart(const ReportSources& sources, const Figures& figures) {
  const CurveReport& curve = *sources.power.curve;
  Chart chart;
  chart.title = "Power against trial size, " + IntText(curve.trials) + " trials per size; shaded: 95 % interval";
  chart.decimalSeparator = figures.format().decimalSeparator;
  std::int32_t range = curve.range;
  for (const CurvePoint& point : curve.points) range = std::max(range, point.hauls);
  chart.x = {"Trial size (hauls, both gears)", 0, static_cast<double>(range), static_cast<double>(TickInterval(range))};
  chart.y = {"Power (%)", 0, 100, 20};
  // Series i takes value i of each point. A point lacking that value, or an estimate for it, is
  // skipped, so the line and its band keep the same x positions.
  for (std::size_t i = 0; i < curve.effects.size(); ++i) {
    ChartSeries series;
    series.name = figures.Reduction(curve.effects[i]) + " %";
    for (const CurvePoint& point : curve.points) {
      if (i >= point.values.size() || !point.values[i].estimate) continue;
      const PowerEstimate& estimate = *point.values[i].estimate;
      series.line.push_back({static_cast<double>(point.hauls), estimate.power});
      series.bandLow.push_back({static_cast<double>(point.hauls), estimate.low});
      series.bandHigh.push_back({static_cast<double>(point.hauls), estimate.high});
    }
    const std::optional<TargetReport>& target = sources.power.target;
    // The dot reuses answer i of the target search, which assumes the curve's effects and the
    // target's answers are in the same order. Only answers that were reached and have an estimate
    // get a dot.
    if (target && i < target->answers.size() && target->answers[i].reached && target->answers[i].estimate) {
      series.marks.push_back({static_cast<double>(*target->answers[i].hauls), target->answers[i].estimate->power});
    }
    chart.series.push_back(series);
  }
  if (sources.power.target) {
    const double target = sources.power.target->target.Nearest();
    chart.guides.push_back({target, "target " + figures.Full(target) + " %"});
  }
  return chart;
}

// The charts: power against trial size when a curve was computed, and the
// assurance curves when the data uncertainty was.
Section ChartsSection(const ReportSources& sources, const Figures& figures) {
  // The title reflects which of the two charts will follow. BuildReport calls this only when at
  // least one applies, so the third title means assurance alone.
  const bool power = sources.power.curveAsked, assurance = UncertaintyDrawn(sources);
  Section section{power && assurance ? "Power and assurance against trial size"
                  : power            ? "Power against trial size"
                                     : "Assurance against trial size",
                  {}};
  // A curve that was asked for but is absent leaves a note in place of the chart.
  if (power && !sources.power.curve) {
    section.blocks.push_back(Paragraph{"The power curves were not computed: the last run raised an error."});
  } else if (power) {
    const std::vector<CurvePoint>& points = sources.power.curve->points;
    section.blocks.push_back(CurvesChart(sources, figures));
    // The note names the first and last computed sizes, printing 0 for both when the curve has no
    // points.
    std::string note = "Each line is the simulated power of one reduction at trial sizes from " +
                       IntText(points.empty() ? 0 : points.front().hauls) + " to " +
                       IntText(points.empty() ? 0 : points.back().hauls) + " hauls; the band around it is its 95 % interval.";
    if (sources.power.target) note += " The dots mark the answers above; the dashed line is the target power.";
    section.blocks.push_back(Paragraph{note, true});
  }
  if (assurance) {
    section.blocks.push_back(AssuranceChart(*sources.power.dataUncertainty, figures));
    section.blocks.push_back(Paragraph{
        "Each line is the share of resamples whose trial size is at most each size; it rises at the resamples' "
        "answers. The dots mark the sizes with 50, 80 and 90 % assurance.",
        true});
  }
  return section;
}

// The reduction x size map as a heat map: a column per size, a row per
// reduction, the target's line under the least reduction reaching it.
Chart MapChart(const PowerMap& map, const ReportSources& sources, const Figures& figures) {
  // Each column of values is one point's powers, in the map's row order. A missing estimate stays
  // empty, so that square is left unfilled.
  Chart chart;
  chart.title = "Power at each reduction and trial size, " + IntText(map.trials) + " trials per point";
  chart.decimalSeparator = figures.format().decimalSeparator;
  chart.aspect = 0.5;
  HeatMap heat;
  for (const CurvePoint& point : map.points) heat.columns.push_back(point.hauls);
  for (const std::int32_t percent : map.percents) heat.rows.push_back(percent);
  for (const CurvePoint& point : map.points) {
    std::vector<std::optional<double>> column;
    for (const CurveValue& value : point.values) {
      column.push_back(value.estimate ? std::optional<double>(value.estimate->power) : std::nullopt);
    }
    heat.values.push_back(column);
  }
  // The level line is drawn only when a target was searched. Its value is the target's nearest
  // double.
  if (sources.power.target) {
    heat.level = sources.power.target->target.Nearest();
    heat.levelLabel = "least reduction reaching " + figures.Full(*heat.level) + " %";
  }
  // Steps are taken from the first two entries, which assumes evenly spaced sizes and percents. A
  // single entry falls back to 2 hauls or 1 %.
  const double sizeStep = heat.columns.size() > 1 ? heat.columns[1] - heat.columns[0] : 2;
  const double percentStep = heat.rows.size() > 1 ? heat.rows[1] - heat.rows[0] : 1;
  // The axes run half a step beyond the first and last centres, so edge squares keep full width.
  // Sizes 10 to 100 by 10 give an x axis from 5 to 105. Percents 5 to 50 by 5 give 2.5 to 52.5.
  // The top is capped at 100 and the low ends are clamped at 0.
  const double right = heat.columns.empty() ? 1 : heat.columns.back() + sizeStep / 2;
  const double top = heat.rows.empty() ? 100 : std::min(100.0, heat.rows.back() + percentStep / 2);
  chart.x = {"Trial size (hauls, both gears)", heat.columns.empty() ? 0 : std::max(0.0, heat.columns.front() - sizeStep / 2),
             right, static_cast<double>(TickInterval(static_cast<std::int32_t>(std::ceil(right))))};
  chart.y = {"Reduction (%)", heat.rows.empty() ? 0 : std::max(0.0, heat.rows.front() - percentStep / 2), top,
             static_cast<double>(TickInterval(static_cast<std::int32_t>(std::ceil(top))))};
  chart.heatMap = std::move(heat);
  return chart;
}

Section MapSection(const ReportSources& sources, const Figures& figures) {
  Section section{"Which reductions each trial size can detect", {}};
  if (!sources.power.map) {
    section.blocks.push_back(Paragraph{"Not computed: the last run raised an error."});
    return section;
  }
  const PowerMap& map = *sources.power.map;
  section.blocks.push_back(MapChart(map, sources, figures));
  std::string note = "Each square is the simulated power of a trial of that size against that reduction, computed as "
                     "a point of a power curve is.";
  // The sentence about the line is added only when the map found a detectable reduction for some
  // size.
  if (!map.detectable.empty()) {
    note += " The line runs under the least reduction of the map whose power reaches the target at each size: the "
            "smallest reduction a trial of that size can detect.";
  }
  section.blocks.push_back(Paragraph{note, true});
  return section;
}

// An error text takes priority. A reached answer shows its size, and anything else reads "not
// reached".
std::string SizeOrWhyNot(const TargetAnswer& answer) {
  if (!answer.error.empty()) return answer.error;
  return answer.reached && answer.hauls ? IntText(*answer.hauls) : "not reached";
}

// There are four fixed columns, then one per reduction of the map. Mean and ratio are the row's
// own texts with only the separator swapped. The built figures use two decimals, or "-" when
// absent.
Section RateMapSection(const ReportSources& sources, const Figures& figures) {
  Section section{"How the trial size moves with the bycatch rate and its clumping", {}};
  if (!sources.power.rateMap) {
    section.blocks.push_back(Paragraph{"Not computed: the last run raised an error."});
    return section;
  }
  const RateMap& map = *sources.power.rateMap;
  section.blocks.push_back(Paragraph{
      "For each mean catch per haul and each ratio of variance to mean, the data set that \"Run from Mean & Var\" "
      "builds from them, and the trial size that reaches " + WithSeparator(io::TargetPowerText(map.target), figures.format()) +
      " % power on it (" + IntText(map.trials) + " trials per size). A built data set keeps only part of a large "
      "variance, so each row gives the mean and variance the data set really has."});
  Table table{{"Mean", "Variance / mean", "Built mean", "Built variance"}, {}, {true, true, true, true}};
  for (const float effect : map.effects) {
    table.heading.push_back(figures.Reduction(effect) + " %");
    table.figures.push_back(true);
  }
  for (const RateMapRow& row : map.rows) {
    std::vector<std::string> line{WithSeparator(row.mean, figures.format()), WithSeparator(row.ratio, figures.format()),
                                  row.builtMean ? figures.Hundredths(*row.builtMean) : "-",
                                  row.builtVariance ? figures.Hundredths(*row.builtVariance) : "-"};
    // Each row adds its results in order after the four fixed cells, so they line up with the
    // reduction columns only in the same order.
    for (const TargetAnswer& answer : row.results) line.push_back(SizeOrWhyNot(answer));
    table.rows.push_back(line);
  }
  section.blocks.push_back(table);
  return section;
}

// Dereferences the field rates unchecked. BuildReport calls this only when both the rates and a
// target report exist.
Section FieldUnitsSection(const ReportSources& sources, const Figures& figures) {
  const FieldRates& rates = *sources.power.fieldRates;
  Section section{"The trial in days, cost and animals", {}};
  std::string rate = "At " + WithSeparator(PlainText(rates.haulsPerDay), figures.format()) + " hauls a day";
  // The cost clause is added only when a daily cost was given.
  if (rates.costPerDay) rate += " and a cost of " + WithSeparator(PlainText(*rates.costPerDay), figures.format()) + " a day";
  section.blocks.push_back(Paragraph{
      rate + ", each target size above in days at sea, and the animals the trial is expected to catch in each gear "
             "(half of the hauls with each, at the data set's mean catch per haul)."});
  Table table{{"Reduction", "Hauls", "Days at sea", "Cost", "Animals, control gear", "Animals, modified gear"},
              {},
              std::vector<bool>(6, true)};
  const std::optional<TargetReport>& target = sources.power.target;
  // Field units are read at the same index as the target answers. A missing index or an empty
  // entry fills the four unit cells with "-".
  for (std::size_t i = 0; target && i < target->answers.size(); ++i) {
    const std::optional<TargetFieldUnits> units =
        i < sources.power.fieldUnits.size() ? sources.power.fieldUnits[i] : std::nullopt;
    std::vector<std::string> line{figures.Reduction(target->effects[i]) + " %", SizeOrWhyNot(target->answers[i])};
    if (units) {
      line.insert(line.end(), {IntText(units->days), units->cost ? WithSeparator(PlainText(*units->cost), figures.format()) : "-",
                               figures.Tenths(units->animalsControl), figures.Tenths(units->animalsModified)});
    } else {
      line.insert(line.end(), {"-", "-", "-", "-"});
    }
    table.rows.push_back(line);
  }
  section.blocks.push_back(table);
  return section;
}

// The first paragraph is assembled from the data counts, the chosen test and the trial counts. The
// target search's trials appear only when a target report exists, and the negative binomial
// sentence only for data built from mean and variance.
Section MethodsSection(const ReportSources& sources, const Figures& figures) {
  Section section{"Methods", {}};
  const THaulData& data = sources.data;
  std::string methods =
      "Power was estimated by simulation with " + std::string(ProgramName) + ". Each simulated trial drew its hauls at "
      "random, with replacement, from the " + IntText(data.AllHauls) + " hauls of the data set (" +
      IntText(data.CatchHaulCount) + " of them with catches); half of the hauls of a trial fished with the modified "
      "gear, whose hauls were drawn from the same hauls together with added empty hauls, so that their expected "
      "catch was lower by the postulated reduction. A trial passed when the control hauls caught more per haul than "
      "the modified hauls and " +
      (sources.test == TestKind::LowerLimit
           ? std::string("the lower 95 % confidence limit of the difference between the mean catches per haul, "
                         "from the pooled standard error and Student's t (one-sided, 5 %), lay above zero")
           : "the pooled standard error of the difference between the mean catches per haul lay below " +
                 CriterionText(sources.settings, figures) + " of the expected reduction") +
      ". Each cell of the grid ran " + IntText(sources.settings.TrialsPerCell) + " trials";
  if (sources.power.target) {
    methods += "; each trial size of the search for the target power ran " + IntText(sources.power.target->trials) +
               " trials from a generator of its own";
  }
  methods += ". The power is the percentage of trials that passed, given with its Wilson score 95 % interval (Wilson "
             "1927).";
  if (sources.origin.kind == DataOrigin::Kind::MeanAndVariance) {
    methods += " The data set was built from a negative binomial distribution with the mean and variance typed.";
  }
  section.blocks.push_back(Paragraph{methods});
  // After the methods paragraph come a fixed list of assumptions, a note on what each test
  // measures, and the two references.
  section.blocks.push_back(Paragraph{"Assumptions, in plain words:"});
  section.blocks.push_back(BulletList{{
      "The hauls are independent of each other: a catch in one haul says nothing about the next.",
      "The observed hauls represent the fishery in which the trial will be made, its seasons, areas and vessels.",
      "The reduction acts on every haul alike: the modified gear lowers the expected catch of every haul by the "
      "same share.",
  }});
  section.blocks.push_back(Paragraph{
      "What the test is: the lower-limit test is one-sided at 5 %; a two-sided analysis needs more hauls for the "
      "same power. The standard-error criterion is a precision rule, not a significance test: its \"power\" is the "
      "share of trials whose standard error of the difference meets that rule."});
  section.blocks.push_back(Paragraph{"References:"});
  section.blocks.push_back(BulletList{{
      "Wilson, E. B. (1927). Probable inference, the law of succession, and statistical inference. Journal of the "
      "American Statistical Association 22, 209\u2013212.",
      "Johnson, N. L., Kemp, A. W. and Kotz, S. (2005). Univariate Discrete Distributions, 3rd edition, chapter 5: "
      "the negative binomial distribution. Wiley, Hoboken.",
  }});
  return section;
}

// A box as a table row names it (the windows' own label reads as a phrase).
std::string BoxHeading(Field box) {
  const int index = static_cast<int>(box);
  if (box >= Field::CatchEdit1 && box <= Field::CatchEdit15) {
    return "Hauls catching " + IntText(index - static_cast<int>(Field::CatchEdit1) + 1);
  }
  if (box >= Field::EffectEdit1 && box <= Field::EffectEdit4) {
    return "Reduction " + IntText(index - static_cast<int>(Field::EffectEdit1) + 1) + " (%)";
  }
  if (box >= Field::HaulsEdit1 && box <= Field::HaulsEdit4) {
    return "Trial size " + IntText(index - static_cast<int>(Field::HaulsEdit1) + 1);
  }
  switch (box) {
    case Field::AllHaulsEdit: return "All hauls";
    case Field::MeanEntryBox: return "Mean";
    case Field::VarEntryBox: return "Variance";
    case Field::NofTrialsEdit: return "Trials per cell";
    case Field::CriterionEdit: return "Criterion (%)";
    default: return std::string(FieldName(box));
  }
}

// Lists every study box with its table heading, its study-file name and its text. The test is
// appended as one more entry, written "lower" or "se".
Section AppendixSection(const ReportSources& sources, const Figures& figures) {
  Section section{"Appendix: the study", {}, true};
  section.blocks.push_back(Paragraph{
      "Every box of the study as the windows held it, by its name in the study file. The study file itself is " +
      std::string(StudyAttachmentName) + "."});
  std::vector<std::vector<std::string>> entries;
  for (const auto& [box, text] : sources.study.boxes) entries.push_back({BoxHeading(box), std::string(FieldName(box)), text});
  entries.push_back({"Test", "test", sources.study.test == TestKind::LowerLimit ? "lower" : "se"});
  // Entries are split into two halves set side by side: half is the count divided by two, rounded
  // up, and row i holds entries i and i + half. With 7 entries, half is 4, and the last row pairs
  // entry 3 with three blank cells.
  Table boxes{{"Box", "Member", "Text", "Box", "Member", "Text"}, {}, {false, false, true, false, false, true}};
  const std::size_t half = (entries.size() + 1) / 2;
  for (std::size_t i = 0; i < half; ++i) {
    std::vector<std::string> row = entries[i];
    if (i + half < entries.size()) {
      row.insert(row.end(), entries[i + half].begin(), entries[i + half].end());
    } else {
      row.insert(row.end(), {"", "", ""});
    }
    boxes.rows.push_back(row);
  }
  section.blocks.push_back(boxes);

  section.blocks.push_back(Paragraph{"Each cell in full, as quorvel-batch --format json writes it:"});
  Table cells{{"Row", "Column", "Hauls", "Reduction", "Trials", "Passed", "Power", "Low", "High"},
              {},
              std::vector<bool>(9, true)};
  // There is one row per computed cell. Power and its bounds are written in full, and "-" replaces
  // any bound the cell's outcome gives no estimate for.
  for (const CellPrecision& cell : sources.power.cells) {
    const std::optional<PowerEstimate> estimate = EstimateOf(cell.outcome);
    cells.rows.push_back({IntText(cell.row), IntText(cell.column), IntText(cell.outcome.hauls),
                          figures.Reduction(cell.outcome.effect), IntText(cell.outcome.trials),
                          IntText(cell.outcome.successes), figures.Full(io::FigureOf(estimate, &PowerEstimate::power)),
                          figures.Full(io::FigureOf(estimate, &PowerEstimate::low)),
                          figures.Full(io::FigureOf(estimate, &PowerEstimate::high))});
  }
  section.blocks.push_back(cells);

  if (sources.power.target) {
    const TargetReport& target = *sources.power.target;
    section.blocks.push_back(Paragraph{"The target answers in full:"});
    // Sizes and bounds print "-" when absent, so an unreached answer still gets a row.
    Table answers{{"Reduction", "Hauls", "Low", "High", "Power", "Power low", "Power high"}, {}, std::vector<bool>(7, true)};
    for (std::size_t i = 0; i < target.answers.size(); ++i) {
      const TargetAnswer& answer = target.answers[i];
      answers.rows.push_back({figures.Reduction(target.effects[i]), figures.Whole(answer.hauls),
                              figures.Whole(answer.haulsLow), figures.Whole(answer.haulsHigh),
                              figures.Full(io::FigureOf(answer.estimate, &PowerEstimate::power)),
                              figures.Full(io::FigureOf(answer.estimate, &PowerEstimate::low)),
                              figures.Full(io::FigureOf(answer.estimate, &PowerEstimate::high))});
    }
    section.blocks.push_back(answers);
  }
  return section;
}

}  // namespace

// Replaces only the first '.'. A text without one, such as an integer, is returned unchanged.
// "12.5" with a comma separator becomes "12,5".
std::string WithSeparator(const std::string& dotted, const NumberFormat& format) {
  const std::size_t point = dotted.find('.');
  if (point == std::string::npos) return dotted;
  return dotted.substr(0, point) + format.decimalSeparator + dotted.substr(point + 1);
}

// Sections appear in a fixed order. The data, settings, grid, methods and appendix sections always
// appear. Every other section depends on its flag, and a section that was asked for but failed
// still appears with its error note. An empty study name falls back to UntitledStudy, which the
// footer then repeats.
Document BuildReport(const ReportSources& sources) {
  const Figures figures(sources.format);
  Document document;
  document.title = sources.studyName.empty() ? UntitledStudy : sources.studyName;
  document.subtitle = "How many hauls a bycatch-reduction trial needs";
  document.facts = TitleFacts(sources);
  document.question = Question(sources, figures);
  document.sections.push_back(DataSection(sources, figures));
  document.sections.push_back(SettingsSection(sources, figures));
  document.sections.push_back(GridSection(sources, figures));
  if (sources.power.targetAsked) document.sections.push_back(TargetSection(sources, figures));
  if (sources.power.dataUncertaintyAsked) document.sections.push_back(UncertaintySection(sources, figures));
  // Either condition suffices, so the charts section also appears when only the assurance chart
  // can be drawn.
  if (sources.power.curveAsked || UncertaintyDrawn(sources)) document.sections.push_back(ChartsSection(sources, figures));
  if (sources.power.mapAsked) document.sections.push_back(MapSection(sources, figures));
  if (sources.power.rateMapAsked) document.sections.push_back(RateMapSection(sources, figures));
  // Both checks are needed, because FieldUnitsSection dereferences the rates and reads its rows
  // from the target answers.
  if (sources.power.fieldRates && sources.power.target) document.sections.push_back(FieldUnitsSection(sources, figures));
  document.sections.push_back(MethodsSection(sources, figures));
  document.sections.push_back(AppendixSection(sources, figures));
  // The study JSON comes back as a QString and is converted to a std::string for the document.
  document.studyJson = files::StudyJson(sources.study).toStdString();
  document.reproduce = sources.reproduce;
  document.footer = document.title + " \u00b7 " + ProgramName + " \u00b7 " + sources.date;
  return document;
}

}  // namespace quorvel::report

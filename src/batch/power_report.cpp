// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/power_report.h"

#include <algorithm>

#include "batch/power_options.h"
#include "io/cell_forms.h"

namespace quorvel::batch {

namespace {

void NoteError(PowerReport& report, const std::string& message) {
  if (message.empty()) return;
  report.errors.push_back(message);
}

}  // namespace

PowerReport ComputePowerReport(const BatchOptions& options, const Model& model, TestKind test, bool lastRunFailed) {
  PowerReport report;
  report.cells = io::ShownCells(model.cellOutcomes);
  report.targetAsked = options.targetPower.has_value();
  report.curveAsked = options.curve.has_value();
  if (lastRunFailed || !(report.targetAsked || report.curveAsked)) return report;

  const std::int32_t trials = options.precisionTrials.value_or(DefaultPrecisionTrials);
  const PowerEngine engine(model.data, model.settings, test, trials);
  const std::vector<float> effects(model.settings.Effects.begin() + 1, model.settings.Effects.end());

  if (options.targetPower) {
    TargetReport& target = report.target.emplace();
    target.target = *options.targetPower;
    target.trials = trials;
    target.maxHauls = options.maxHauls.value_or(DefaultMaxHauls);
    target.effects = effects;
    for (float effect : effects) {
      target.answers.push_back(SearchTargetHauls(engine, effect, target.target, target.maxHauls));
      NoteError(report, target.answers.back().error);
    }
  }
  if (options.curve) {
    CurveReport& curve = report.curve.emplace();
    curve.trials = trials;
    curve.effects = effects;
    curve.points = PowerCurve(engine, effects, CurveSizes(options.curve->from, options.curve->to, options.curve->step));
    // One report per message: a curve past an overflow would repeat it at every size.
    std::vector<std::string> seen;
    for (const CurvePoint& point : curve.points) {
      for (const CurveValue& value : point.values) {
        if (value.error.empty() || std::find(seen.begin(), seen.end(), value.error) != seen.end()) continue;
        seen.push_back(value.error);
        NoteError(report, value.error);
      }
    }
  }
  return report;
}

}  // namespace quorvel::batch

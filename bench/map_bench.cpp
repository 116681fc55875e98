// SPDX-License-Identifier: GPL-3.0-or-later
// The draw rate of the reduction x size map beside the grid's, measured in
// the same run: the map of the default data at reductions 5:95:5 and sizes
// 20:2000:20 with 2,000 trials per point (1,900 cells of very different
// sizes, each from its own generator), and the grid of the same data as
// quorvel-bench times its fast cells, both with the default test. Each is
// timed five times, alternating, and the medians are compared:
//   map     2.667 s    1439.3 M draws/s  (3838000000 draws, successes 2994396)
//   grid    0.241 s    1492.9 M draws/s  (fast cells, 100000 trials per cell)
//   map/grid = 0.96
// (two shared cores). "successes" sums the map's success counts: a change of
// how the map is computed must leave it as it is.
//   quorvel-bench-map [--rounds N] [--grid-trials N]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "grid_rate.h"
#include "model/headless_program.h"
#include "model/model.h"
#include "model/power_map.h"

namespace {

using quorvel::PowerMap;

constexpr std::int32_t MapTrials = 2000;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::uint64_t MapDraws(const PowerMap& map) {
  std::uint64_t draws = 0;
  for (const quorvel::CurvePoint& point : map.points) {
    const std::uint64_t group = static_cast<std::uint64_t>(quorvel::GroupSize(point.hauls));
    for (const float effect : map.effects) {
      draws += static_cast<std::uint64_t>(map.trials) * (group + (quorvel::ModifiedGroupDraws(effect) ? group : 0));
    }
  }
  return draws;
}

std::int64_t SuccessesOf(const PowerMap& map) {
  std::int64_t successes = 0;
  for (const quorvel::CurvePoint& point : map.points) {
    for (const quorvel::CurveValue& value : point.values) successes += value.estimate ? value.estimate->successes : 0;
  }
  return successes;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  std::int32_t gridTrials = 100000;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[++i]));
    if (std::strcmp(argv[i], "--grid-trials") == 0) gridTrials = std::max(1, std::atoi(argv[++i]));
  }

  // The default data, settings and test, as a fresh program reads them from its boxes.
  quorvel::HeadlessProgram fresh;
  const quorvel::Model& program = fresh.model;
  fresh.model.SetUpGrid();
  const quorvel::TestKind test = fresh.fields.TestIndex();
  const std::vector<quorvel::CellJob> grid = quorvel::bench::DefaultGrid(program, gridTrials, test);
  const quorvel::PowerEngine engine(program.data, program.settings, test, MapTrials);
  const quorvel::PowerMapRequest request{quorvel::MapPercents(5, 95, 5), quorvel::CurveSizes(20, 2000, 20), std::nullopt};

  std::vector<double> mapSeconds, gridSeconds;
  PowerMap map;
  std::int64_t successes = -1;
  bool sameFigures = true;
  for (int round = 0; round < rounds; ++round) {
    double seconds = 0;
    quorvel::bench::RunGrid(grid, &quorvel::CellSuccesses, seconds);
    gridSeconds.push_back(seconds);
    mapSeconds.push_back(quorvel::bench::Seconds([&] { map = quorvel::ComputePowerMap(engine, request); }));
    if (successes >= 0 && SuccessesOf(map) != successes) sameFigures = false;
    successes = SuccessesOf(map);
  }

  const std::uint64_t mapDraws = MapDraws(map), gridDraws = quorvel::bench::GridDraws(grid);
  const double mapTime = Median(mapSeconds), gridTime = Median(gridSeconds);
  const double mapRate = mapDraws / mapTime, gridRate = gridDraws / gridTime;
  std::printf("map  %8.3f s  %8.1f M draws/s  (%llu draws, successes %lld)\n", mapTime, mapRate / 1e6,
              static_cast<unsigned long long>(mapDraws), static_cast<long long>(successes));
  std::printf("grid %8.3f s  %8.1f M draws/s  (fast cells, %d trials per cell)\n", gridTime, gridRate / 1e6, gridTrials);
  std::printf("map/grid = %.2f%s\n", mapRate / gridRate, sameFigures ? "" : ", the map's figures DIFFER between rounds");
  return sameFigures ? 0 : 1;
}

#include <benchmark/benchmark.h>

#include "stats/numeric.h"

static void BM_GeneratorChain(benchmark::State& state) {
  quorvel::Random random;
  for (auto _ : state) benchmark::DoNotOptimize(random.Below(100));
}
BENCHMARK(BM_GeneratorChain);

BENCHMARK_MAIN();

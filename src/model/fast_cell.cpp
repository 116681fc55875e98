// SPDX-License-Identifier: GPL-3.0-or-later
// Trials are computed in blocks of Lanes: each lane is one trial with its
// own seed, so the lanes' generator chains overlap instead of waiting on one
// another. A draw's catch is a step function of the haul number (slots hold
// few distinct catches), so a lane only counts, per step, the draws at or
// above it; the sums follow from the counts once the trial's draws are done.
// The test of each trial is then made in trial order: means are the serial
// loop's own roundings, a verdict that the exact sums make clear needs no
// standard error, and every other one goes through SEDiff as in the serial
// loop, which also raises its errors at the same trial.
#include "model/fast_cell.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "model/worker_pool.h"
#include "stats/checked_arithmetic.h"
#include "stats/random_jump.h"
#include "stats/sample_stats.h"
#include "stats/student_t.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QUORVEL_HAVE_AVX2_KERNEL 1
#endif

namespace quorvel {

namespace {

constexpr int Lanes = 16;
// Steps beyond this many go through the table kernel, whose cost does not
// grow with the number of distinct catches.
constexpr int MaxCountedSteps = 16;
// Cells with fewer draws than this stay on the calling thread alone.
constexpr std::uint64_t SharedCellDraws = 1u << 18;
// Pieces per thread, so that a busy core does not hold the other one up.
constexpr std::uint64_t PiecesPerThread = 8;

// The catch of the haul drawn as r (0-based): base plus the delta of every
// step whose first haul number is at or below r; beyond the hauls with a
// catch it is 0. Squares follow the same steps.
struct CatchSteps {
  std::int32_t baseCatch = 0;
  std::int32_t baseSquare = 0;
  int count = 0;
  std::array<std::uint32_t, MaxCatchHauls + 1> first{};
  std::array<std::int32_t, MaxCatchHauls + 1> catchDelta{};
  std::array<std::int32_t, MaxCatchHauls + 1> squareDelta{};
  // Catch and square by haul number, clamped: entry catchHauls is the 0 of
  // every haul without catch.
  std::array<std::int32_t, MaxCatchHauls + 2> catchOf{};
  std::array<std::int32_t, MaxCatchHauls + 2> squareOf{};
  std::uint32_t catchHauls = 0;
};

struct GroupDraws {
  std::uint32_t range = 0;
  std::int32_t draws = 0;
  int steps = 0;  // steps whose first haul number lies below the range
  // Per step, the least seed whose draw reaches the step's first haul.
  std::array<std::uint32_t, MaxCountedSteps> lowestSeed{};
};

struct BlockSums {
  std::array<std::int32_t, Lanes> modifiedSum, modifiedSquares, controlSum, controlSquares;
};

struct CellPlan;
using BlockKernel = void (*)(const CellPlan&, std::array<std::uint32_t, Lanes>& seeds, BlockSums& sums);

struct CellPlan {
  const CellJob* job = nullptr;
  CatchSteps steps;
  GroupDraws modified, control;
  std::uint64_t drawsPerTrial = 0;
  AffineStep trialStep;  // one trial's draws
  AffineStep blockStep;  // Lanes trials' draws
  std::uint32_t firstSeed = 0;
  float criticalT = 0;
  std::int32_t lowestSum = 0;  // the range of sums the means are kept for
  std::vector<float> meanOfSum;
  // For quick verdicts: set only when SEDiff cannot raise in this cell.
  bool quickVerdicts = false;
  double inverseSpreadScale = 0;  // 1 / (n^2 (n - 1))
  double criticalTSquared = 0;
  BlockKernel kernel = nullptr;
};

struct PieceResult {
  std::int32_t successes = 0;
  std::int64_t failedTrial = -1;
  std::exception_ptr error;
};

// ---- Kernels ------------------------------------------------------------

// Portable: each lane looks its catch up in the clamped tables.
void DrawGroupTable(const CellPlan& plan, const GroupDraws& group, std::array<std::uint32_t, Lanes>& seeds,
                    std::array<std::int32_t, Lanes>& sum, std::array<std::int32_t, Lanes>& squares) {
  const CatchSteps& steps = plan.steps;
  std::uint32_t s[Lanes];
  std::int32_t total[Lanes] = {}, totalSquares[Lanes] = {};
  for (int lane = 0; lane < Lanes; ++lane) s[lane] = seeds[lane];
  const std::uint64_t range = group.range;
  for (std::int32_t draw = 0; draw < group.draws; ++draw) {
    for (int lane = 0; lane < Lanes; ++lane) {
      s[lane] = s[lane] * Random::Multiplier + Random::Increment;
      const std::uint32_t haul = static_cast<std::uint32_t>((range * s[lane]) >> 32);
      const std::uint32_t slot = std::min(haul, steps.catchHauls);
      total[lane] += steps.catchOf[slot];
      totalSquares[lane] += steps.squareOf[slot];
    }
  }
  for (int lane = 0; lane < Lanes; ++lane) {
    seeds[lane] = s[lane];
    sum[lane] = total[lane];
    squares[lane] = totalSquares[lane];
  }
}

void TableKernel(const CellPlan& plan, std::array<std::uint32_t, Lanes>& seeds, BlockSums& sums) {
  DrawGroupTable(plan, plan.modified, seeds, sums.modifiedSum, sums.modifiedSquares);
  DrawGroupTable(plan, plan.control, seeds, sums.controlSum, sums.controlSquares);
}

#ifdef QUORVEL_HAVE_AVX2_KERNEL

// A draw below range is at or above first exactly when the seed it comes
// from is at or above ceil(first * 2^32 / range), so the counting kernel
// compares seeds and never forms the draw itself. Seeds are kept with their
// top bit flipped, which the step seed * M + 1 carries along unchanged (M is
// odd), so that a signed comparison orders them as unsigned numbers.
constexpr std::uint32_t TopBit = 0x80000000u;

// A group's sums from its counts per step and lane. They wrap like unsigned
// numbers; the fast path keeps the true sums within 32 bits, so the wrapped
// ones are the true ones.
__attribute__((target("avx2"))) void SumsFromCounts(const CatchSteps& steps, std::int32_t draws, int stepCount,
                                                    const std::uint32_t (*counts)[Lanes], std::int32_t* sum,
                                                    std::int32_t* squares) {
  const auto wrapped = [](std::int64_t value) { return static_cast<int>(static_cast<std::uint32_t>(value)); };
  for (int half = 0; half < Lanes; half += 8) {
    __m256i total = _mm256_set1_epi32(wrapped(static_cast<std::int64_t>(draws) * steps.baseCatch));
    __m256i totalSquares = _mm256_set1_epi32(wrapped(static_cast<std::int64_t>(draws) * steps.baseSquare));
    for (int j = 0; j < stepCount; ++j) {
      const __m256i count = _mm256_load_si256(reinterpret_cast<const __m256i*>(counts[j] + half));
      total = _mm256_add_epi32(total, _mm256_mullo_epi32(count, _mm256_set1_epi32(steps.catchDelta[j])));
      totalSquares =
          _mm256_add_epi32(totalSquares, _mm256_mullo_epi32(count, _mm256_set1_epi32(steps.squareDelta[j])));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sum + half), total);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(squares + half), totalSquares);
  }
}

// One body, compiled twice: with AVX-512VL the same instructions reach 32
// registers, so no counter is spilled to memory.
#define QUORVEL_COUNT_GROUP(Name, Target)                                                                  \
  template <int Steps>                                                                                     \
  __attribute__((target(Target))) void Name(const CatchSteps& steps, const GroupDraws& group,              \
                                            std::array<std::uint32_t, Lanes>& seeds, std::int32_t* sum,    \
                                            std::int32_t* squares) {                                       \
    alignas(32) std::uint32_t counts[Steps > 0 ? Steps : 1][Lanes];                                         \
    const __m256i multiplier = _mm256_set1_epi32(static_cast<int>(Random::Multiplier));                     \
    const __m256i increment = _mm256_set1_epi32(static_cast<int>(Random::Increment));                       \
    const __m256i topBit = _mm256_set1_epi32(static_cast<int>(TopBit));                                      \
    __m256i below[Steps > 0 ? Steps : 1];                                                                  \
    __m256i countLow[Steps > 0 ? Steps : 1], countHigh[Steps > 0 ? Steps : 1];                             \
    _Pragma("GCC unroll 16") for (int j = 0; j < Steps; ++j) {                                             \
      below[j] = _mm256_set1_epi32(static_cast<int>((group.lowestSeed[j] - 1) ^ TopBit));                   \
      countLow[j] = countHigh[j] = _mm256_setzero_si256();                                                  \
    }                                                                                                       \
    __m256i low = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(seeds.data())), topBit); \
    __m256i high =                                                                                          \
        _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(seeds.data() + 8)), topBit);   \
    for (std::int32_t draw = 0; draw < group.draws; ++draw) {                                               \
      low = _mm256_add_epi32(_mm256_mullo_epi32(low, multiplier), increment);                               \
      high = _mm256_add_epi32(_mm256_mullo_epi32(high, multiplier), increment);                             \
      /* A true comparison is -1: subtracting it counts the draw. */                                        \
      _Pragma("GCC unroll 16") for (int j = 0; j < Steps; ++j) {                                           \
        countLow[j] = _mm256_sub_epi32(countLow[j], _mm256_cmpgt_epi32(low, below[j]));                     \
        countHigh[j] = _mm256_sub_epi32(countHigh[j], _mm256_cmpgt_epi32(high, below[j]));                  \
      }                                                                                                     \
    }                                                                                                       \
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(seeds.data()), _mm256_xor_si256(low, topBit));           \
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(seeds.data() + 8), _mm256_xor_si256(high, topBit));      \
    _Pragma("GCC unroll 16") for (int j = 0; j < Steps; ++j) {                                             \
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(counts[j]), countLow[j]);                              \
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(counts[j] + 8), countHigh[j]);                         \
    }                                                                                                       \
    SumsFromCounts(steps, group.draws, Steps, counts, sum, squares);                                        \
  }

QUORVEL_COUNT_GROUP(CountGroupAvx2, "avx2")
QUORVEL_COUNT_GROUP(CountGroupAvx512, "avx2,avx512f,avx512vl")
#undef QUORVEL_COUNT_GROUP

using CountFunction = void (*)(const CatchSteps&, const GroupDraws&, std::array<std::uint32_t, Lanes>&,
                               std::int32_t*, std::int32_t*);

template <std::size_t... Steps>
constexpr std::array<CountFunction, sizeof...(Steps)> Avx2CountFunctions(std::index_sequence<Steps...>) {
  return {&CountGroupAvx2<static_cast<int>(Steps)>...};
}
template <std::size_t... Steps>
constexpr std::array<CountFunction, sizeof...(Steps)> Avx512CountFunctions(std::index_sequence<Steps...>) {
  return {&CountGroupAvx512<static_cast<int>(Steps)>...};
}

constexpr auto CountGroupsAvx2 = Avx2CountFunctions(std::make_index_sequence<MaxCountedSteps + 1>());
constexpr auto CountGroupsAvx512 = Avx512CountFunctions(std::make_index_sequence<MaxCountedSteps + 1>());

template <const std::array<CountFunction, MaxCountedSteps + 1>& CountGroup>
void CountedKernel(const CellPlan& plan, std::array<std::uint32_t, Lanes>& seeds, BlockSums& sums) {
  CountGroup[plan.modified.steps](plan.steps, plan.modified, seeds, sums.modifiedSum.data(),
                                  sums.modifiedSquares.data());
  CountGroup[plan.control.steps](plan.steps, plan.control, seeds, sums.controlSum.data(), sums.controlSquares.data());
}

BlockKernel CountedKernelFor(const CellPlan& plan, DrawKernel kernel) {
  if (plan.modified.steps > MaxCountedSteps || plan.control.steps > MaxCountedSteps) return nullptr;
  if (kernel == DrawKernel::Avx512 && __builtin_cpu_supports("avx512vl")) return &CountedKernel<CountGroupsAvx512>;
  if (kernel != DrawKernel::Portable && __builtin_cpu_supports("avx2")) return &CountedKernel<CountGroupsAvx2>;
  return nullptr;
}

#endif

// ---- The plan of a cell ---------------------------------------------------------

void BuildSteps(const THaulData& data, CatchSteps& steps) {
  const std::int32_t catchHauls = std::max<std::int32_t>(data.CatchHaulCount, 0);
  steps.catchHauls = static_cast<std::uint32_t>(catchHauls);
  auto catchOf = [&](std::int32_t haul) { return haul < catchHauls ? data.HaulCatches[haul + 1] : 0; };
  for (std::int32_t haul = 0; haul <= catchHauls; ++haul) {
    steps.catchOf[haul] = catchOf(haul);
    steps.squareOf[haul] = catchOf(haul) * catchOf(haul);
  }
  steps.baseCatch = catchOf(0);
  steps.baseSquare = steps.baseCatch * steps.baseCatch;
  for (std::int32_t haul = 1; haul <= catchHauls; ++haul) {
    const std::int32_t before = catchOf(haul - 1), after = catchOf(haul);
    if (before == after) continue;
    steps.first[steps.count] = static_cast<std::uint32_t>(haul);
    steps.catchDelta[steps.count] = after - before;
    steps.squareDelta[steps.count] = after * after - before * before;
    ++steps.count;
  }
}

GroupDraws Group(const CatchSteps& steps, std::int32_t range, std::int32_t draws) {
  GroupDraws group;
  group.range = static_cast<std::uint32_t>(range);
  group.draws = draws;
  while (group.steps < steps.count && steps.first[group.steps] < group.range) ++group.steps;
  for (int j = 0; j < std::min(group.steps, MaxCountedSteps); ++j) {
    group.lowestSeed[j] = LeastSeedReaching(steps.first[j], group.range);
  }
  return group;
}

// The largest catch a cell can meet, squared and times the draws of a
// group, must stay within the 32-bit sums; so must n * n and 2n in the test.
bool FastPathFits(const CellJob& job) {
  if (job.data == nullptr || job.trials <= 0) return false;
  if (job.n < 2 || job.n > 46340) return false;
  if (job.modifiedDraws < 0) return false;
  if (job.data->CatchHaulCount > MaxCatchHauls) return false;
  std::int64_t largestSquare = 0;
  for (std::int32_t slot = 1; slot <= job.data->CatchHaulCount; ++slot) {
    const std::int64_t c = job.data->HaulCatches[slot];
    largestSquare = std::max(largestSquare, c * c);
  }
  const std::int64_t mostDraws = std::max(job.n, job.modifiedDraws);
  return largestSquare * mostDraws <= std::numeric_limits<std::int32_t>::max();
}

// Means are kept per possible sum when few sums are possible, each the
// serial loop's own rounding of sum / n; quick verdicts are allowed when
// no sum can make SEDiff raise.
void BuildTestShortcuts(CellPlan& plan) {
  constexpr std::int64_t MostKeptMeans = 1 << 16;
  std::int64_t largestCatch = 0;
  for (std::int32_t slot = 1; slot <= plan.job->data->CatchHaulCount; ++slot) {
    largestCatch = std::max<std::int64_t>(largestCatch, std::abs(plan.job->data->HaulCatches[slot]));
  }
  const std::int64_t reach = largestCatch * std::max(plan.job->n, plan.job->modifiedDraws);
  // SEDiff squares the sums: beyond this it raises, and must be called.
  constexpr std::int64_t LargestSquarableSum = 46340;
  const double n = plan.job->n;
  plan.quickVerdicts = reach <= LargestSquarableSum;
  plan.inverseSpreadScale = 1.0 / (n * n * (n - 1));
  plan.criticalTSquared = static_cast<double>(plan.criticalT) * plan.criticalT;
  if (2 * reach + 1 > MostKeptMeans) return;
  plan.lowestSum = static_cast<std::int32_t>(-reach);
  plan.meanOfSum.resize(static_cast<std::size_t>(2 * reach + 1));
  for (std::int64_t sum = -reach; sum <= reach; ++sum) {
    plan.meanOfSum[static_cast<std::size_t>(sum + reach)] = ToFloat(Divide(static_cast<long double>(sum), plan.job->n));
  }
}

float MeanOf(const CellPlan& plan, std::int32_t sum) {
  if (!plan.meanOfSum.empty()) return plan.meanOfSum[static_cast<std::size_t>(sum - plan.lowestSum)];
  return ToFloat(Divide(sum, plan.job->n));
}

// A verdict read from the exact sums: clearly met, clearly missed, or
// neither (SEDiff must decide). Computed without branches on the data, as
// trials go either way at random.
struct QuickVerdict {
  bool met;
  bool missed;
};

// The test decided from the exact integer sums in double precision. SEDiff
// rounds its variances to float, so its result may differ from the exact
// one by a few parts in 10^7 (parts in 10^6 at the extremes of cancellation);
// only verdicts clear by a wider margin are trusted, the rest go to SEDiff.
QuickVerdict ReadVerdict(const CellPlan& plan, std::int32_t controlSum, std::int32_t controlSquares, float controlMean,
                         std::int32_t modifiedSum, std::int32_t modifiedSquares, float modifiedMean) {
  constexpr double Margin = 1e-3;
  const CellJob& job = *plan.job;
  const std::int64_t n = job.n;
  // n^2 (n - 1) times the square of the standard error, exactly.
  const std::int64_t spread = n * (static_cast<std::int64_t>(controlSquares) + modifiedSquares) -
                              static_cast<std::int64_t>(controlSum) * controlSum -
                              static_cast<std::int64_t>(modifiedSum) * modifiedSum;
  const double seSquared = static_cast<double>(spread) * plan.inverseSpreadScale;
  double share, bound;
  if (job.testKind == 0) {
    const double reduction = static_cast<double>(controlMean) * job.effect * job.criterion;
    // A reduction of 0 or less is never above a standard error.
    share = reduction > 0 ? reduction * reduction : -1;
    bound = seSquared;
  } else {
    const double gap = static_cast<double>(controlMean) - modifiedMean;  // positive when the test is made
    share = gap * gap;
    bound = plan.criticalTSquared * seSquared;
  }
  return {share > bound * (1 + Margin), share < bound * (1 - Margin)};
}

// The serial loop's test, with the t value looked up once per cell.
bool ExactVerdict(const CellPlan& plan, std::int32_t controlSum, std::int32_t controlSquares, float controlMean,
                  std::int32_t modifiedSum, std::int32_t modifiedSquares, float modifiedMean) {
  const CellJob& job = *plan.job;
  const float se = SEDiff(controlSquares, controlSum, job.n, modifiedSquares, modifiedSum, job.n);
  if (job.testKind == 0) {
    return static_cast<long double>(controlMean) * job.effect * job.criterion > se;
  }
  return static_cast<long double>(controlMean) - static_cast<long double>(plan.criticalT) * se > modifiedMean;
}

bool TrialSucceeds(const CellPlan& plan, std::int32_t controlSum, std::int32_t controlSquares,
                   std::int32_t modifiedSum, std::int32_t modifiedSquares) {
  const float modifiedMean = MeanOf(plan, modifiedSum);
  const float controlMean = MeanOf(plan, controlSum);
  const bool ahead = controlMean > modifiedMean;
  if (plan.quickVerdicts) {
    const QuickVerdict quick =
        ReadVerdict(plan, controlSum, controlSquares, controlMean, modifiedSum, modifiedSquares, modifiedMean);
    if (!(ahead & !quick.met & !quick.missed)) return ahead & quick.met;
  } else if (!ahead) {
    return false;
  }
  return ExactVerdict(plan, controlSum, controlSquares, controlMean, modifiedSum, modifiedSquares, modifiedMean);
}

// Trials [begin, end) in blocks of Lanes; stops at the first error.
void RunPiece(const CellPlan& plan, std::int64_t begin, std::int64_t end, PieceResult& result) {
  std::array<std::uint32_t, Lanes> starts, seeds;
  starts[0] = JumpStep(static_cast<std::uint64_t>(begin) * plan.drawsPerTrial).Apply(plan.firstSeed);
  for (int lane = 1; lane < Lanes; ++lane) starts[lane] = plan.trialStep.Apply(starts[lane - 1]);
  BlockSums sums;
  std::int64_t trial = begin;
  try {
    for (std::int64_t block = begin; block < end; block += Lanes) {
      seeds = starts;
      plan.kernel(plan, seeds, sums);
      for (int lane = 0; lane < Lanes && block + lane < end; ++lane) {
        trial = block + lane;
        result.successes += TrialSucceeds(plan, sums.controlSum[lane], sums.controlSquares[lane],
                                          sums.modifiedSum[lane], sums.modifiedSquares[lane]);
      }
      for (int lane = 0; lane < Lanes; ++lane) starts[lane] = plan.blockStep.Apply(starts[lane]);
    }
  } catch (...) {
    result.failedTrial = trial;
    result.error = std::current_exception();
  }
}

// Falls back from the kernel asked for to the best one the processor has.
bool PlanCell(const CellJob& job, const Random& random, DrawKernel kernel, CellPlan& plan) {
  if (!FastPathFits(job)) return false;
  plan.job = &job;
  BuildSteps(*job.data, plan.steps);
  plan.modified = Group(plan.steps, job.modifiedRange, job.modifiedDraws);
  plan.control = Group(plan.steps, job.allHauls, job.n);
  plan.drawsPerTrial = static_cast<std::uint64_t>(job.modifiedDraws) + static_cast<std::uint64_t>(job.n);
  plan.trialStep = JumpStep(plan.drawsPerTrial);
  plan.blockStep = JumpStep(plan.drawsPerTrial * Lanes);
  plan.firstSeed = random.Seed();
  if (job.testKind != 0) plan.criticalT = StudentT(2 * job.n - 2);
  BuildTestShortcuts(plan);
  plan.kernel = &TableKernel;
#ifdef QUORVEL_HAVE_AVX2_KERNEL
  if (BlockKernel counted = CountedKernelFor(plan, kernel)) plan.kernel = counted;
#endif
  return true;
}

std::optional<std::int32_t> RunPlan(const CellPlan& plan, Random& random, bool callingThreadOnly) {
  const std::int64_t trials = plan.job->trials;
  const std::uint64_t totalDraws = static_cast<std::uint64_t>(trials) * plan.drawsPerTrial;
  WorkerPool* pool = nullptr;
  std::int64_t pieces = 1;
  if (!callingThreadOnly && totalDraws >= SharedCellDraws) {
    pool = &WorkerPool::Shared();
    pieces = std::min<std::int64_t>(pool->Threads() * PiecesPerThread, (trials + Lanes - 1) / Lanes);
  }
  // Pieces start on a block boundary so that only the last one is short.
  const std::int64_t blocks = (trials + Lanes - 1) / Lanes;
  const std::int64_t blocksPerPiece = (blocks + pieces - 1) / pieces;
  pieces = (blocks + blocksPerPiece - 1) / blocksPerPiece;
  std::vector<PieceResult> results(static_cast<std::size_t>(pieces));
  auto runPiece = [&](std::size_t piece) {
    const std::int64_t begin = static_cast<std::int64_t>(piece) * blocksPerPiece * Lanes;
    RunPiece(plan, begin, std::min(trials, begin + blocksPerPiece * Lanes), results[piece]);
  };
  if (pool != nullptr) {
    pool->ForEach(results.size(), runPiece);
  } else {
    for (std::size_t piece = 0; piece < results.size(); ++piece) runPiece(piece);
  }

  std::int32_t successes = 0;
  for (const PieceResult& result : results) {
    if (result.error) {
      // The serial loop stops right after the failing trial's draws.
      const std::uint64_t drawn = static_cast<std::uint64_t>(result.failedTrial + 1) * plan.drawsPerTrial;
      random.SetSeed(JumpStep(drawn).Apply(plan.firstSeed));
      std::rethrow_exception(result.error);
    }
    successes += result.successes;
  }
  random.SetSeed(JumpStep(totalDraws).Apply(plan.firstSeed));
  return successes;
}

}  // namespace

std::uint32_t LeastSeedReaching(std::uint32_t first, std::uint32_t range) {
  // first < range, so the quotient stays below 2^32.
  const std::uint64_t scaled = static_cast<std::uint64_t>(first) << 32;
  return static_cast<std::uint32_t>((scaled + range - 1) / range);
}

std::optional<std::int32_t> FastCellSuccesses(const CellJob& job, Random& random) {
  CellPlan plan;
  if (!PlanCell(job, random, DrawKernel::Avx512, plan)) return std::nullopt;
  return RunPlan(plan, random, false);
}

std::optional<std::int32_t> FastCellSuccessesWith(DrawKernel kernel, const CellJob& job, Random& random) {
  CellPlan plan;
  if (!PlanCell(job, random, kernel, plan)) return std::nullopt;
  if (kernel != DrawKernel::Portable && plan.kernel == &TableKernel) return std::nullopt;
#ifdef QUORVEL_HAVE_AVX2_KERNEL
  if (kernel == DrawKernel::Avx2 && plan.kernel != &CountedKernel<CountGroupsAvx2>) return std::nullopt;
  if (kernel == DrawKernel::Avx512 && plan.kernel != &CountedKernel<CountGroupsAvx512>) return std::nullopt;
#endif
  return RunPlan(plan, random, true);
}

}  // namespace quorvel

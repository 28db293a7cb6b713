// Batch evaluation against the scalar export (SI units): the cost per state on one thread
// (Scalar vs Batch/threads:1), and the throughput on 1, 2, 4, ... and all cores for 100 000 and
// 1 000 000 states (items_per_second = states per second, wall-clock time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <thread>
#include <vector>

#include "aquaprop.h"

namespace {

constexpr std::size_t kStates = 100000;  // the batch size of the scalar comparison
constexpr std::size_t kLarge = 1000000;  // a batch large enough that starting threads costs nothing
constexpr int kSi = 3;                   // option code: unit system 3 (MPa, K, kJ/kg)

struct States {
  std::vector<double> a, b;
};

// n / 1000 log-spaced values of a from lo to hi times 1000 even values of b from b_lo to b_hi,
// in an order shuffled with a fixed seed, so that every part of the array holds the same mix.
States Grid(std::size_t n, double lo, double hi, double b_lo, double b_hi) {
  constexpr std::size_t kB = 1000;
  const std::size_t kA = n / kB;
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937_64(20240611));
  States s;
  s.a.resize(n);
  s.b.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = order[k] / kB, j = order[k] % kB;
    s.a[k] = lo * std::pow(hi / lo, static_cast<double>(i) / (kA - 1));
    s.b[k] = b_lo + (b_hi - b_lo) * static_cast<double>(j) / (kB - 1);
  }
  return s;
}

// (p, T): 0.001-100 MPa x 280-2000 K, regions 1, 2, 3 and 5.
const States& PT(std::size_t n) {
  static const States small = Grid(kStates, 0.001, 100.0, 280.0, 2000.0);
  static const States large = Grid(kLarge, 0.001, 100.0, 280.0, 2000.0);
  return n == kStates ? small : large;
}

// (p, h): 0.001-100 MPa x 100-4000 kJ/kg, single-phase, two-phase and region 3 (out-of-range
// corners included, as in real data).
const States& PH(std::size_t n) {
  static const States small = Grid(kStates, 0.001, 100.0, 100.0, 4000.0);
  static const States large = Grid(kLarge, 0.001, 100.0, 100.0, 4000.0);
  return n == kStates ? small : large;
}

void Scalar(benchmark::State& st, decltype(&StmPTH) fn, const States& (*states)(std::size_t)) {
  const States& s = states(kStates);
  std::vector<double> out(kStates);
  for (auto _ : st) {
    for (std::size_t i = 0; i < kStates; ++i) out[i] = fn(s.a[i], s.b[i], kSi);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * kStates));
}

void Batch(benchmark::State& st, const char* name, const States& (*states)(std::size_t)) {
  const int threads = static_cast<int>(st.range(0));
  const std::size_t n = static_cast<std::size_t>(st.range(1));
  const States& s = states(n);
  std::vector<double> out(n);
  for (auto _ : st) {
    if (StmEvaluate(name, s.a.data(), s.b.data(), out.data(), n, kSi, threads) != 0) {
      st.SkipWithError("StmEvaluate refused the batch");
      break;
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * n));
}

// 1, 2, 4, ... threads and the core count, for both batch sizes.
void ThreadCounts(benchmark::internal::Benchmark* b) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (const std::size_t n : {kStates, kLarge}) {
    for (int k = 1; k < cores; k *= 2) b->Args({k, static_cast<int64_t>(n)});
    b->Args({cores, static_cast<int64_t>(n)});
  }
}

BENCHMARK_CAPTURE(Scalar, StmPTH, &StmPTH, &PT)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Batch, StmPTH, "StmPTH", &PT)
    ->Apply(ThreadCounts)
    ->ArgNames({"threads", "states"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Scalar, StmPHT, &StmPHT, &PH)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Batch, StmPHT, "StmPHT", &PH)
    ->Apply(ThreadCounts)
    ->ArgNames({"threads", "states"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

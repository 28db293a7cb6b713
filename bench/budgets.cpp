// Time per call of the rows of the instruction-count budgets (bench/budget_rows.h), for the
// README's benchmark table; the grid row is timed per point, one point per iteration.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "budget_rows.h"
#include "interface/catalog.h"

namespace {

using aquaprop::bench::BudgetRow;
using aquaprop::bench::kBudgetRows;

void BM_Row(benchmark::State& st, const BudgetRow& r) {
  const aquaprop::interface::CatalogEntry* e = aquaprop::interface::FindExport(r.name);
  const auto two = aquaprop::bench::RowFunction2(r.name);
  if (two == nullptr && (e == nullptr || e->inputs == 0)) {
    st.SkipWithError("no such export");
    return;
  }
  if (two != nullptr) {
    for (auto _ : st) benchmark::DoNotOptimize(two(r.a, r.b, r.code));
  } else {
    for (auto _ : st) benchmark::DoNotOptimize(e->fn1(r.a, r.code));
  }
}

// One grid point per iteration, the points in the order of the instruction count.
void BM_Grid(benchmark::State& st) {
  using namespace aquaprop::bench;
  constexpr int kPoints = kGridSide * kGridSide;
  double p[kPoints], t[kPoints];
  for (int k = 0; k < kPoints; ++k) {
    p[k] = GridPressure(k / kGridSide);
    t[k] = GridTemperature(k % kGridSide);
  }
  const auto fn = aquaprop::interface::FindExport("StmPTH")->fn2;
  int k = 0;
  for (auto _ : st) {
    benchmark::DoNotOptimize(fn(p[k], t[k], 3));
    k = k + 1 == kPoints ? 0 : k + 1;
  }
}

const int kRegistered = [] {
  for (const BudgetRow& r : kBudgetRows) benchmark::RegisterBenchmark(r.label, BM_Row, r);
  benchmark::RegisterBenchmark(aquaprop::bench::kGridLabel, BM_Grid);
  return 0;
}();

}  // namespace

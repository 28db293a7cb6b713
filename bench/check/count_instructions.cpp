// Driver of the instruction-count budgets (check_budgets.py runs it under callgrind): calls
// each export of bench/budget_rows.h n times and then 2n times, and an empty function of the
// same signature likewise, and asks callgrind to dump its counts after each loop. The dumps'
// differences are the instructions of n calls, loop included; the empty function's difference
// is the loop and the call itself. Outside valgrind the requests do nothing.
//
// Usage: count_instructions --list n  per row: its dump, the empty function's dump, the calls
//                                     per unit of the figure, the budget, the label and the
//                                     inputs with the option code, tab-separated, the grid last
//        count_instructions n         run the loops (dumps "row-K-1", "row-K-2", "empty1-1", ...)
#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "budget_rows.h"
#include "interface/catalog.h"

namespace {

using aquaprop::bench::kBudgetRows;
using Fn2 = decltype(aquaprop::interface::CatalogEntry::fn2);
using Fn1 = decltype(aquaprop::interface::CatalogEntry::fn1);

__attribute__((noinline)) double AQ_CALL Empty2(double a, double, int32_t) { return a; }
__attribute__((noinline)) double AQ_CALL Empty1(double a, int32_t) { return a; }

volatile double g_sink = 0.0;  // every result is stored, so no call can be left out

// n calls through a pointer read from memory each time, like the calls of the exports.
__attribute__((noinline)) void Loop2(Fn2 volatile* fn, double a, double b, int32_t code, long n) {
  for (long i = 0; i < n; ++i) g_sink = g_sink + (*fn)(a, b, code);
}
__attribute__((noinline)) void Loop1(Fn1 volatile* fn, double a, int32_t code, long n) {
  for (long i = 0; i < n; ++i) g_sink = g_sink + (*fn)(a, code);
}
__attribute__((noinline)) void Grid(Fn2 volatile* fn, long passes) {
  using namespace aquaprop::bench;
  for (long k = 0; k < passes; ++k) {
    for (int i = 0; i < kGridSide; ++i) {
      for (int j = 0; j < kGridSide; ++j) g_sink = g_sink + (*fn)(GridPressure(i), GridTemperature(j), 3);
    }
  }
}

void Dump(const std::string& what) { CALLGRIND_DUMP_STATS_AT(what.c_str()); }

// Zeroes the counts, runs the loop for n and then for 2n, dumping after each.
template <class Run>
void Measure(const std::string& name, long n, Run run) {
  for (long k = 1; k <= 2; ++k) {
    CALLGRIND_ZERO_STATS;
    run(k * n);
    Dump(name + "-" + std::to_string(k));
  }
}

}  // namespace

int main(int argc, char** argv) {
  constexpr std::size_t kRows = sizeof kBudgetRows / sizeof kBudgetRows[0];
  const bool list = argc == 3 && std::strcmp(argv[1], "--list") == 0;
  const long n = argc == 2 || list ? std::atol(argv[argc - 1]) : 0;
  if (n <= 0) {
    std::fprintf(stderr, "usage: %s [--list] calls\n", argv[0]);
    return 2;
  }
  if (list) {
    for (std::size_t k = 0; k < kRows; ++k) {
      const aquaprop::interface::CatalogEntry* e = aquaprop::interface::FindExport(kBudgetRows[k].name);
      const aquaprop::bench::BudgetRow& r = kBudgetRows[k];
      const bool one = e != nullptr && e->inputs == 1 && aquaprop::bench::RowFunction2(r.name) == nullptr;
      char inputs[64];
      if (one) {
        std::snprintf(inputs, sizeof inputs, "%g; code %d", r.a, r.code);
      } else {
        std::snprintf(inputs, sizeof inputs, "%g, %g; code %d", r.a, r.b, r.code);
      }
      std::printf("row-%zu\tempty%d\t%ld\t%ld\t%s\t%s\n", k, one ? 1 : 2, n, r.budget, r.label, inputs);
    }
    std::printf("grid\tgrid-empty\t%d\t%ld\t%s\t%g-%g MPa (log) x %g-%g K; code 3\n",
                aquaprop::bench::kGridSide * aquaprop::bench::kGridSide, aquaprop::bench::kGridBudget,
                aquaprop::bench::kGridLabel, aquaprop::bench::kGridPLow, aquaprop::bench::kGridPHigh,
                aquaprop::bench::kGridTLow, aquaprop::bench::kGridTHigh);
    return 0;
  }
  for (std::size_t k = 0; k < kRows; ++k) {
    const aquaprop::bench::BudgetRow& r = kBudgetRows[k];
    const aquaprop::interface::CatalogEntry* e = aquaprop::interface::FindExport(r.name);
    const Fn2 two = aquaprop::bench::RowFunction2(r.name);
    if (two == nullptr && (e == nullptr || e->inputs == 0)) {
      std::fprintf(stderr, "no export %s\n", r.name);
      return 1;
    }
    if (two != nullptr) {
      Fn2 volatile fn = two;
      Measure("row-" + std::to_string(k), n, [&](long m) { Loop2(&fn, r.a, r.b, r.code, m); });
    } else {
      Fn1 volatile fn = e->fn1;
      Measure("row-" + std::to_string(k), n, [&](long m) { Loop1(&fn, r.a, r.code, m); });
    }
  }
  Fn2 volatile empty2 = &Empty2;
  Fn1 volatile empty1 = &Empty1;
  Measure("empty2", n, [&](long m) { Loop2(&empty2, 3.0, 300.0, 3, m); });
  Measure("empty1", n, [&](long m) { Loop1(&empty1, 500.0, 3, m); });
  Fn2 volatile pth = aquaprop::interface::FindExport("StmPTH")->fn2;
  Measure("grid", 1, [&](long m) { Grid(&pth, m); });
  Measure("grid-empty", 1, [&](long m) { Grid(&empty2, m); });
  return 0;
}

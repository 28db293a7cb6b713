// Time per call of the pressure-temperature exports at a state in each IF97 region (SI units).
#include <benchmark/benchmark.h>

#include "aquaprop.h"

namespace {

struct State {
  const char* region;
  double p;  // MPa
  double T;  // K
};
constexpr State kStates[] = {{"r1", 3.0, 300.0}, {"r2", 0.0035, 700.0}, {"r3", 25.0, 650.0}, {"r5", 30.0, 2000.0}};

template <double (*Fn)(double, double, int32_t)>
void BM_PT(benchmark::State& st) {
  const State& s = kStates[st.range(0)];
  st.SetLabel(s.region);
  for (auto _ : st) benchmark::DoNotOptimize(Fn(s.p, s.T, 3));
}

#define AQ_BENCH_PT(fn) BENCHMARK_TEMPLATE(BM_PT, fn)->DenseRange(0, 3)->Name(#fn);
AQ_BENCH_PT(StmPTH)
AQ_BENCH_PT(StmPTS)
AQ_BENCH_PT(StmPTV)
AQ_BENCH_PT(StmPTC)
AQ_BENCH_PT(StmPTW)
AQ_BENCH_PT(StmPTG)
AQ_BENCH_PT(StmPTR)

}  // namespace

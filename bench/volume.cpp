// Time per call of the volume-input exports at a state in each IF97 region and two-phase, and of
// the two-phase speed of sound (SI units).
#include <benchmark/benchmark.h>

#include "aquaprop.h"

namespace {

struct State {
  const char* region;
  double p;  // MPa
  double T;  // K
};
constexpr State kStates[] = {{"r1", 3.0, 300.0}, {"r2", 0.0035, 700.0}, {"r3", 25.0, 650.0}, {"r5", 30.0, 2000.0}};

// Pressure or temperature and the volume of the state.
template <double (*Fn)(double, double, int32_t), bool ByTemperature>
void BM_Volume(benchmark::State& st) {
  const State& s = kStates[st.range(0)];
  const double v = StmPTV(s.p, s.T, 3);
  const double a = ByTemperature ? s.T : s.p;
  st.SetLabel(s.region);
  for (auto _ : st) benchmark::DoNotOptimize(Fn(a, v, 3));
}

BENCHMARK_TEMPLATE(BM_Volume, StmPVT, false)->DenseRange(0, 3)->Name("StmPVT");
BENCHMARK_TEMPLATE(BM_Volume, StmPVQ, false)->DenseRange(0, 3)->Name("StmPVQ");
BENCHMARK_TEMPLATE(BM_Volume, StmTVP, true)->DenseRange(0, 3)->Name("StmTVP");
BENCHMARK_TEMPLATE(BM_Volume, StmTVQ, true)->DenseRange(0, 3)->Name("StmTVQ");

// Two-phase states: (p, x) for the volume at 1 MPa, x = 0.5, and the speed of sound there.
void BM_TwoPhaseVolume(benchmark::State& st) {
  const double v = StmPQV(1.0, 0.5, 3);
  for (auto _ : st) benchmark::DoNotOptimize(StmPVQ(1.0, v, 3));
}
BENCHMARK(BM_TwoPhaseVolume)->Name("StmPVQ/two-phase");

void BM_TwoPhaseSound(benchmark::State& st) {
  const double x = st.range(0) / 100.0;
  for (auto _ : st) benchmark::DoNotOptimize(StmPQW(1.0, x, 3));
}
BENCHMARK(BM_TwoPhaseSound)->Arg(25)->Arg(50)->Arg(99)->Name("StmPQW/1MPa/x%");

}  // namespace

// Time per call of the exports with an IFC-67 path, with option-code bit 3 (code 11: SI units,
// IFC-67 engine), beside the same call on IAPWS-IF97 (code 3).
#include <benchmark/benchmark.h>

#include "aquaprop.h"

namespace {

struct Call {
  const char* label;
  double (*fn)(double, double, int32_t);
  double a, b;
};
constexpr Call kCalls[] = {
    {"StmPTH steam 1 MPa 500 K", StmPTH, 1.0, 500.0},           {"StmPTH liquid 10 MPa 300 K", StmPTH, 10.0, 300.0},
    {"StmPTH near-critical 25 MPa 650 K", StmPTH, 25.0, 650.0}, {"StmPQH 1 MPa x 0.5", StmPQH, 1.0, 0.5},
    {"StmPHT steam 1 MPa 2800 kJ/kg", StmPHT, 1.0, 2800.0},     {"StmPHT liquid 10 MPa 500 kJ/kg", StmPHT, 10.0, 500.0},
    {"StmPST steam 1 MPa 6.5 kJ/(kg K)", StmPST, 1.0, 6.5},
};

void BM_Ifc67(benchmark::State& st) {
  const Call& c = kCalls[st.range(0)];
  const int32_t code = static_cast<int32_t>(st.range(1));
  st.SetLabel(c.label);
  for (auto _ : st) benchmark::DoNotOptimize(c.fn(c.a, c.b, code));
}
BENCHMARK(BM_Ifc67)->ArgsProduct({benchmark::CreateDenseRange(0, 6, 1), {11, 3}})->ArgNames({"call", "code"});

void BM_Ifc67SaturationPressure(benchmark::State& st) {
  const int32_t code = static_cast<int32_t>(st.range(0));
  for (auto _ : st) benchmark::DoNotOptimize(StmTP(373.15, code));
}
BENCHMARK(BM_Ifc67SaturationPressure)->Arg(11)->Arg(3)->ArgName("code");

}  // namespace

// The deterministic guard of speed of the sweeps, the fuzz harness and the replay of its corpus:
// every call of an export is held to a budget of equation evaluations, the count of
// src/evaluation_count.h in the library's counted build (aquaprop_counted). Every loop of the
// library evaluates an equation per step, so a call within its budget is no hang; unlike a time,
// the count of a call is the same on every machine and under any load.
//
// A budget belongs to a family of exports and an engine (IF97, or IFC-67 by option bit 3): the
// worst count measured (kBudgets), with headroom: twice it, rounded up. The sweeps, the
// corpus replay and the fuzz harness print the worst call per family they met.
// evaluation_budget_test holds the dearest states found to their budgets. A change that makes a
// family's calls dearer on purpose raises its budget here and says why; one that makes them
// cheaper lowers it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "call_invariant.h"
#include "evaluation_count.h"
#include "interface/catalog.h"

#if !defined(AQUAPROP_COUNT_EVALUATIONS)
#error "evaluation_budget.h counts evaluations: link the test with aquaprop_counted (tests/CMakeLists.txt)"
#endif

namespace aquaprop::testing {

enum class Family : std::size_t {
  kPT,                // (p,T) properties and region: the region equation; region 3 by its volume search
  kSaturated,         // the saturation line, (p,x) and (T,x) properties but the speed of sound
  kSaturatedSolve,    // (h,x) and (s,x): the saturation temperature solved for
  kIsobar,            // (p,h) and (p,s) solves
  kIsotherm,          // (T,h) and (T,s) solves
  kEnthalpyEntropy,   // (h,s) solves
  kVolume,            // (p,v) and (T,v) solves
  kTwoPhaseSound,     // speed of sound and isentropic exponent of the solved pairs, (p,x) and (T,x)
  kTransport,         // viscosity and conductivity: the state's volume, then the equation
  kTemperatureScale,  // ITS-90 / IPTS-68 and the version: no equation of state
};
constexpr std::size_t kFamilies = 10;

inline const char* FamilyName(Family f) {
  constexpr const char* kNames[kFamilies] = {
      "(p,T)", "saturated",    "(h,x), (s,x)",    "(p,h), (p,s)", "(T,h), (T,s)",
      "(h,s)", "(p,v), (T,v)", "two-phase sound", "transport",    "temperature scale"};
  return kNames[static_cast<std::size_t>(f)];
}

inline Family FamilyOf(const interface::CatalogEntry& e) {
  using interface::Quantity;
  if (e.out == Quantity::Viscosity || e.out == Quantity::Conductivity) return Family::kTransport;
  if (e.inputs == 0 || (e.inputs == 1 && e.out == Quantity::Temperature && e.a == Quantity::Temperature)) {
    return Family::kTemperatureScale;
  }
  if (e.inputs == 1) return Family::kSaturated;
  const bool sound = e.out == Quantity::SoundSpeed || e.out == Quantity::Dimensionless;
  const bool caloric = e.b == Quantity::Enthalpy || e.b == Quantity::Entropy;
  if (e.b == Quantity::Volume) return Family::kVolume;
  if (e.b == Quantity::Quality) {
    if (e.a == Quantity::Enthalpy || e.a == Quantity::Entropy) return Family::kSaturatedSolve;
    return sound ? Family::kTwoPhaseSound : Family::kSaturated;
  }
  if (!caloric) return Family::kPT;
  if (sound) return Family::kTwoPhaseSound;
  if (e.a == Quantity::Pressure) return Family::kIsobar;
  if (e.a == Quantity::Temperature) return Family::kIsotherm;
  return Family::kEnthalpyEntropy;
}

// The IFC-67 engine answers a code with option bit 3 set.
inline std::size_t EngineOf(int32_t code) { return (static_cast<uint32_t>(code) & 8u) != 0 ? 1 : 0; }
constexpr const char* kEngineNames[2] = {"IF97", "IFC-67"};

// Evaluations per call, IF97 and IFC-67 (option bit 3): the worst measured, then the budget.
// Measured over the sweep grids, the random calls, the seed corpus, 7 minutes of fuzzing and
// dense scans of the dearest bands (10^5 to 10^6 random states each): within 1e-10 to 1e-3 of
// the critical point (IF97 at 22.064 MPa and 647.096 K, IFC-67 at 22.12 MPa and 647.3 K), where
// the fuzz harness's ulp neighbours of the critical values cost up to four times the grids'
// worst, and 15.7-16.4 MPa for the two-phase speed of sound. Families without an IFC-67 path
// take the IF97 figure for both.
constexpr std::uint64_t kBudgets[kFamilies][2] = {
    {100, 300},      // (p,T): 48 StmPTH(22.063999978592307, 647.09599992375877), 145 at 22.1194 MPa, 647.298 K
    {210, 500},      // saturated: 104 StmTQS(647.09599999990894, 0.98), 243 StmPQH(22.119997, 0.65, 11)
    {3500, 3500},    // (h,x), (s,x): 1742 StmSQH(4.41278, 0.9247)
    {4000, 6600},    // (p,h), (p,s): 1206 StmPST(22.064000003, 4.41202148222), 3309 StmPSH(22.119998, 4.39755, 11)
    {3200, 3200},    // (T,h), (T,s): 1612 StmTSP(647.09599999993725, 4.41297)
    {3200, 3200},    // (h,s): 1582 StmHSP(7377, 11.758)
    {220, 220},      // (p,v), (T,v): 109 StmTVQ(647.09599999938689, 0.0050622)
    {31000, 31000},  // two-phase sound: 15175 StmPQW(16.301746, 0.987883)
    {210, 210},      // transport: a (p,T) volume or a saturated phase, then the equation
    {0, 0},          // temperature scale: no equation of state
};

inline std::uint64_t Budget(const interface::CatalogEntry& e, int32_t code) {
  return kBudgets[static_cast<std::size_t>(FamilyOf(e))][EngineOf(code)];
}

struct CountedResult {
  double value;
  std::uint64_t evaluations;
};

// The result of one call and the evaluations it made.
inline CountedResult CountedCall(const interface::CatalogEntry& e, double a, double b, int32_t code) {
  const std::uint64_t before = diagnostics::Evaluations();
  const double v = Invoke(e, a, b, code);
  return {v, diagnostics::Evaluations() - before};
}

// The worst call seen per family and engine, for the table the tests print.
class WorstCounts {
 public:
  void Add(const interface::CatalogEntry& e, double a, double b, int32_t code, std::uint64_t evaluations) {
    Worst& w = worst_[static_cast<std::size_t>(FamilyOf(e))][EngineOf(code)];
    if (w.name == nullptr || evaluations > w.evaluations) w = {e.name, a, b, code, evaluations};
  }
  void Print(const char* what) const {
    std::printf("worst evaluations per call over the %s, against the budget:\n", what);
    for (std::size_t f = 0; f < kFamilies; ++f) {
      for (std::size_t k = 0; k < 2; ++k) {
        const Worst& w = worst_[f][k];
        if (w.name == nullptr) continue;
        std::printf("  %-17s %-6s %6llu of %6llu  %s(%.17g, %.17g, %d)\n", FamilyName(static_cast<Family>(f)),
                    kEngineNames[k], static_cast<unsigned long long>(w.evaluations),
                    static_cast<unsigned long long>(kBudgets[f][k]), w.name, w.a, w.b, static_cast<int>(w.code));
      }
    }
  }

 private:
  struct Worst {
    const char* name = nullptr;
    double a = 0.0, b = 0.0;
    int32_t code = 0;
    std::uint64_t evaluations = 0;
  };
  Worst worst_[kFamilies][2] = {};
};

}  // namespace aquaprop::testing

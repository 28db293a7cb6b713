// The evaluation count of the library's counted build and the budgets of evaluation_budget.h:
// the count adds one per evaluation of an equation and agrees with the solvers' own step counts;
// the dearest states found stay within their budgets; and the guard fires, both on a solver loop
// whose cap is raised and on a dear call held to the budget of a cheaper family.
#include <cstdint>
#include <cstdio>

#include <gtest/gtest.h>

#include "evaluation_budget.h"
#include "if97/isobar_solver.h"
#include "if97/isobar_targets.h"
#include "if97/regions.h"
#include "if97/temperature_search.h"
#include "if97/volume_search.h"
#include "interface/catalog.h"

namespace aquaprop {
namespace {

using interface::CatalogEntry;
using interface::FindExport;

constexpr int32_t kSI = 3;
constexpr int32_t kSI67 = 11;  // unit system 3 with bit 3: the IFC-67 engine

const CatalogEntry& Export(const char* name) {
  const CatalogEntry* e = FindExport(name);
  EXPECT_NE(e, nullptr) << name;
  return *e;
}

struct CountCase {
  const char* name;
  double a, b;
  int32_t code;
  std::uint64_t evaluations;
};

// Calls whose evaluations are known by construction.
constexpr CountCase kCountCases[] = {
    {"StmPTH", 3.0, 300.0, kSI, 1},        // region 1: one basic equation
    {"StmPTH", 1.0, 500.0, kSI, 1},        // region 2
    {"StmPTH", 10.0, 1500.0, kSI, 1},      // region 5
    {"StmPTH", 3.0, 300.0, kSI67, 1},      // IFC-67 sub-region 1
    {"StmPTH", 1.0, 500.0, kSI67, 1},      // IFC-67 sub-region 2
    {"StmPQH", 1.0, 0.0, kSI, 1},          // the saturated liquid
    {"StmPQH", 1.0, 0.5, kSI, 2},          // both saturated phases
    {"StmPTM", 1.0, 500.0, kSI, 2},        // the volume, then the viscosity
    {"StmPTK", 1.0, 500.0, kSI, 2},        // the volume, then the conductivity
    {"StmTP", 373.15, 0.0, kSI, 0},        // the saturation line is a closed form
    {"StmPT", 0.1, 0.0, kSI67, 0},         // and so is the IFC-67 one
    {"StmTempTI", 300.0, 0.0, kSI, 0},     // no equation of state
    {"StmPHT", 1.0, 3000.0, kSI | 16, 0},  // backward equation only: the region tests by fits
    {"StmPTH", 3.0, 300.0, 7, 0},          // unit system 7 is refused before any equation
};

TEST(EvaluationCount, OnePerEvaluationOfAnEquation) {
  for (const CountCase& c : kCountCases) {
    const testing::CountedResult r = testing::CountedCall(Export(c.name), c.a, c.b, c.code);
    EXPECT_EQ(r.evaluations, c.evaluations) << c.name << "(" << c.a << ", " << c.b << ", " << c.code << ")";
  }
}

// The (p,v) and (T,v) searches count their forward evaluations themselves: the evaluation count
// of each search is that step count.
TEST(EvaluationCount, AgreesWithTheStepCountsOfTheVolumeSearches) {
  using if97::volume::V1;
  using if97::volume::V2;
  using if97::volume::V5;
  struct Search {
    const char* what;
    double (*fn)(double, double, int*);
    double a, v;
  };
  const Search searches[] = {
      {"T1PV", if97::volume::T1PV, 10.0, V1(10.0, 400.0)},  {"T2PV", if97::volume::T2PV, 1.0, V2(1.0, 600.0)},
      {"T5PV", if97::volume::T5PV, 10.0, V5(10.0, 1500.0)}, {"P1TV", if97::volume::P1TV, 400.0, V1(10.0, 400.0)},
      {"P2TV", if97::volume::P2TV, 600.0, V2(1.0, 600.0)},  {"P5TV", if97::volume::P5TV, 1500.0, V5(10.0, 1500.0)},
  };
  for (const Search& s : searches) {
    int steps = 0;
    const std::uint64_t before = diagnostics::Evaluations();
    EXPECT_GT(s.fn(s.a, s.v, &steps), 0.0) << s.what;
    EXPECT_GT(steps, 1) << s.what;
    EXPECT_EQ(diagnostics::Evaluations() - before, static_cast<std::uint64_t>(steps)) << s.what;
  }
}

// The dearest states the measurements of evaluation_budget.h found, one or two per family: each
// within its budget.
constexpr CountCase kDearest[] = {
    {"StmPTH", 22.063999978592307, 647.09599992375877, kSI, 48},
    {"StmPTW", 3200.1126468191992, 705.10279999786098, 24, 55},  // psia, degF, IFC-67 and bit 4
    {"StmPTH", 22.119425275402023, 647.29786275756715, kSI67, 145},
    {"StmTQS", 647.09599999990894, 0.97982237047698861, kSI, 104},
    {"StmPQH", 22.119997238282679, 0.65017114022299094, kSI67, 243},
    {"StmSQH", 4.4127788816067213, 0.92468666928972854, kSI, 1742},
    {"StmPHT", 22.064000009957727, 2087.5314397776515, kSI, 1111},
    {"StmPST", 22.064000002952184, 4.4120214822168382, kSI, 1206},
    {"StmPSH", 22.119997859528375, 4.3975488228626594, kSI67, 3309},
    {"StmHSP", 7377.0, 11.7581677852349, kSI, 1582},
    {"StmTVQ", 647.09599999938689, 0.0050621926059069705, kSI, 109},
    {"StmTSP", 647.09599999993725, 4.4129743019303156, kSI, 1612},
    {"StmPQW", 16.30174586860235, 0.98788323806338274, kSI, 15175},
    {"StmPTM", 22.063999978592307, 647.09599992375877, kSI, 48},
};

TEST(EvaluationBudget, DearestStatesFoundWithinTheirBudgets) {
  for (const CountCase& c : kDearest) {
    const CatalogEntry& e = Export(c.name);
    const testing::CountedResult r = testing::CountedCall(e, c.a, c.b, c.code);
    EXPECT_TRUE(testing::Violation(r.value) == nullptr) << c.name;
    EXPECT_LE(r.evaluations, testing::Budget(e, c.code))
        << c.name << "(" << c.a << ", " << c.b << ", " << c.code << ")";
    std::printf("%s(%.17g, %.17g, %d): %llu evaluations (measured %llu), budget %llu\n", c.name, c.a, c.b,
                static_cast<int>(c.code), static_cast<unsigned long long>(r.evaluations),
                static_cast<unsigned long long>(c.evaluations),
                static_cast<unsigned long long>(testing::Budget(e, c.code)));
  }
}

// A solver loop whose cap were raised: the region-2 bisection of the (p,h) solve, with a
// tolerance it never meets so that it runs to its cap. At the library's cap (64 halvings) the
// evaluations fit the budget of a (p,h) call; at a cap raised a hundredfold they break it, though
// each step stays as fast.
TEST(EvaluationBudget, FiresOnASolverLoopWithItsCapRaised) {
  const std::uint64_t budget = testing::Budget(Export("StmPHT"), kSI);
  const double p = 1.0, h = 3000.0;
  const auto f = if97::isobar::ForwardAt<if97::isobar::Enthalpy, if97::Region2>(p);
  auto run = [&](int cap) {
    double t = 0.0;
    int steps = 0;
    const std::uint64_t before = diagnostics::Evaluations();
    EXPECT_FALSE(if97::search::BisectIncreasing(f, h, 500.0, 600.0, 0.0, cap, &t, &steps));
    const std::uint64_t n = diagnostics::Evaluations() - before;
    EXPECT_EQ(n, static_cast<std::uint64_t>(steps));
    EXPECT_EQ(n, static_cast<std::uint64_t>(cap) + 2);  // the two ends, then one per halving
    return n;
  };
  EXPECT_LE(run(if97::isobar::kMaxBisections), budget);
  EXPECT_GT(run(100 * if97::isobar::kMaxBisections), budget);
}

// The dear calls of a family held to the budget of a cheaper one: the guard tells them apart.
TEST(EvaluationBudget, FiresOnADearCallAgainstTheBudgetOfACheaperFamily) {
  struct Case {
    const char* dear;
    double a, b;
    int32_t code;
    const char* cheaper;  // an export of a cheaper family
  };
  constexpr Case kCases[] = {
      {"StmPQW", 16.068785500720931, 0.49039415872292963, kSI, "StmPHT"},  // two-phase sound, a (p,h) budget
      {"StmPHT", 22.064000009957727, 2087.5314397776515, kSI, "StmPTH"},   // a critical (p,h) solve, a (p,T) budget
      {"StmHSP", 7377.0, 11.7581677852349, kSI, "StmPTH"},                 // an (h,s) solve, a (p,T) budget
      {"StmPTV", 25.0, 650.0, kSI, "StmTempTI"},                           // a region-3 volume, no equation
  };
  for (const Case& c : kCases) {
    const testing::CountedResult r = testing::CountedCall(Export(c.dear), c.a, c.b, c.code);
    EXPECT_LE(r.evaluations, testing::Budget(Export(c.dear), c.code)) << c.dear;
    EXPECT_GT(r.evaluations, testing::Budget(Export(c.cheaper), c.code)) << c.dear << " against " << c.cheaper;
  }
}

}  // namespace
}  // namespace aquaprop

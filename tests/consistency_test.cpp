// The consistency invariants (consistency.h) over a dense grid of each IF97 region, of each side of
// the saturation line and of the B23 line, for IAPWS-IF97, its backward-only flag and IFC-67:
// states from (p,T) and (p,x) found again from their h, s and v, and states entered as (p,h),
// (p,s), (p,v) and (T,v) from 1e-15 to 1e-3 (relative) on either side of the saturated values;
// states of every region as (h,s), (T,h), (T,s) and the saturation line as (h,x), (s,x).
// Every call is also compared with the same state in the other six unit systems.
#include <cmath>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "call_invariant.h"
#include "consistency.h"
#include "if97/steam97.h"
#include "interface/catalog.h"

namespace aquaprop {
namespace {

using interface::CatalogEntry;

// SI, SI with the backward-only flag, SI with IFC-67.
constexpr int32_t kCodes[] = {3, 19, 11};

// Relative distances from a line.
constexpr double kOffsets[] = {1e-15, 1e-12, 1e-9, 1e-6, 1e-4, 1e-3};

std::vector<double> Pressures() {
  std::vector<double> ps;
  for (int i = 0; i <= 40; ++i) ps.push_back(1e-7 * std::pow(110.32 / 1e-7, i / 40.0));
  for (double p : {0.000611212677, 0.000611657, 0.1, 1.0, 16.529164252605, 20.0, 21.5, 22.0, 22.06, 22.063999999,
                   22.064, 22.1, 22.12, 25.0, 50.0, 100.0})
    ps.push_back(p);
  return ps;
}

// Temperatures through every region: a grid, the region borders and their neighbourhoods.
std::vector<double> Temperatures(double p) {
  std::vector<double> ts;
  for (double t = 273.15; t <= 2273.15; t += 25.0) ts.push_back(t);
  for (double t = 600.0; t <= 700.0; t += 2.5) ts.push_back(t);  // region 3 and around it
  for (double b : {273.15, 273.16, 277.13, 623.15, 647.096, 1073.15, 2273.15}) {
    for (double d : {-0.5, -0.01, 0.0, 0.01, 0.5}) ts.push_back(b + d);
  }
  if (p > 16.529164252605 && p <= 100.0) {
    const double tb = CSteam97::B23Temperature(p);
    for (double d : kOffsets) ts.insert(ts.end(), {tb * (1 - d), tb * (1 + d)});
  }
  double tsat = 0.0;
  if (p < 22.064 && CSteam97::SatTemperature(p, &tsat) == 0) {
    for (double d : kOffsets) ts.insert(ts.end(), {tsat * (1 - d), tsat * (1 + d)});
  }
  return ts;
}

class ConsistencyGrid : public ::testing::Test {
 protected:
  void Run(const char* name, double a, double b, int32_t code) {
    const CatalogEntry* e = interface::FindExport(name);
    const double r = e->inputs == 2 ? e->fn2(a, b, code) : e->fn1(a, code);
    ++calls_;
    if (const char* what = testing::Violation(r)) {
      if (++bad_ <= 10) ADD_FAILURE() << name << "(" << a << ", " << b << ", " << code << ") = " << r << ": " << what;
      return;
    }
    const std::string found = checker_.Check(*e, a, b, code, r);
    if (!found.empty() && ++bad_ <= 10) ADD_FAILURE() << found;
  }
  void TearDown() override {
    EXPECT_EQ(bad_, 0) << "calls breaking an invariant";
    std::printf("%s: %llu calls checked\n", ::testing::UnitTest::GetInstance()->current_test_info()->name(), calls_);
    checker_.Tally().Print("  ");
  }
  testing::consistency::Checker checker_;
  unsigned long long calls_ = 0;
  int bad_ = 0;
};

// States from (p,T): their range, phase and the inverse exports finding them again.
TEST_F(ConsistencyGrid, PressureTemperatureStatesOfEveryRegion) {
  for (int32_t code : kCodes) {
    for (double p : Pressures()) {
      for (double t : Temperatures(p)) {
        if (t < 273.15 || t > 2273.15) continue;
        for (const char* name : {"StmPTH", "StmPTV"}) Run(name, p, t, code);
      }
    }
  }
}

// Saturated and two-phase states from (p,x) and (T,x), found again from h, s and v.
TEST_F(ConsistencyGrid, SaturationStates) {
  for (int32_t code : kCodes) {
    for (double p : Pressures()) {
      for (double x : {0.0, 1e-9, 0.25, 0.5, 0.99, 1.0}) Run("StmPQH", p, x, code);
    }
    for (double t = 273.16; t < 647.3; t += 7.3) {
      for (double x : {0.0, 0.5, 1.0}) Run("StmTQV", t, x, code);
    }
  }
}

// States of every region entered as (h,s), (T,h) and (T,s), with the bit-4 (h,s) values, and the
// saturation line entered as (h,x) and (s,x): found at their p and T, on their side of the line,
// with the quality of their (p,h) state also at and above the critical pressure.
TEST_F(ConsistencyGrid, EnthalpyEntropyAndIsothermStatesOfEveryRegion) {
  for (int32_t code : {3, 19}) {
    for (double p : Pressures()) {
      for (double t : Temperatures(p)) {
        if (t < 273.15 || t > 2273.15) continue;
        const double h = StmPTH(p, t, 3), s = StmPTS(p, t, 3);
        if (h <= -1000.0 || s <= -1000.0) continue;
        Run("StmHSQ", h, s, code);
        if (code == 3) {
          Run("StmTHQ", t, h, code);
          Run("StmTSQ", t, s, code);
        }
      }
      if (code == 3 && p < 22.064) {
        for (double x : {0.0, 0.3, 1.0}) {
          Run("StmHQP", StmPQH(p, x, 3), x, code);
          Run("StmSQP", StmPQS(p, x, 3), x, code);
        }
      }
    }
  }
}

// States entered as (p,h), (p,s), (p,v) just inside and just outside the saturation dome, and as
// (T,v) on either side of the saturated volumes: every output of the input pair.
TEST_F(ConsistencyGrid, InverseInputsOnEitherSideOfTheSaturationLine) {
  struct Pair {
    const char* sat;         // the saturated value's export
    bool volume;             // no IFC-67 path
    const char* outputs[6];  // the exports of the input pair
  };
  const Pair pairs[] = {
      {"StmPQH", false, {"StmPHT", "StmPHQ", "StmPHS", "StmPHV", "StmPHC", nullptr}},
      {"StmPQS", false, {"StmPST", "StmPSQ", "StmPSH", "StmPSV", "StmPSC", nullptr}},
      {"StmPQV", true, {"StmPVT", "StmPVQ", nullptr}},
  };
  for (int32_t code : kCodes) {
    for (double p : Pressures()) {
      if (p >= 22.12) continue;
      for (const Pair& pair : pairs) {
        if ((code & 8) != 0 && pair.volume) continue;
        for (double x : {0.0, 1.0}) {
          const double y = interface::FindExport(pair.sat)->fn2(p, x, code);
          if (y <= -1000.0) continue;
          for (double d : kOffsets) {
            for (double yy : {y * (1 - d), y, y * (1 + d)}) {
              for (const char* const* out = pair.outputs; *out != nullptr; ++out) Run(*out, p, yy, code);
            }
          }
        }
      }
    }
  }
  for (double t = 273.16; t < 647.096; t += 3.1) {
    for (double x : {0.0, 1.0}) {
      const double v = StmTQV(t, x, 3);
      for (double d : kOffsets) {
        for (double vv : {v * (1 - d), v, v * (1 + d)}) {
          Run("StmTVP", t, vv, 3);
          Run("StmTVQ", t, vv, 3);
        }
      }
    }
  }
}

// Calls on which a fuzz run stopped, each with the fault it found.
TEST_F(ConsistencyGrid, CallsFoundByTheFuzzHarness) {
  struct Found {
    const char* name;
    double a, b;
    int32_t code;
  };
  const Found found[] = {
      // IFC-67 at 108.16 MPa and 590 degC (1094 degF), the bound of sub-regions 3 and 2 above
      // 100 MPa: the enthalpy, rounded 1.4e-8 Btu/lb below sub-region 2's at 1094 degF, lies in
      // the gap the two equations leave there, and (p,h) ended at 590.563 degC in sub-region 3.
      {"StmPTH", 1102.8930505867363, 590.00000000000011, 14},
      {"StmPTS", 1102.8930505867363, 590.00000000000011, 14},
      // IF97 at 626 Pa, on the saturation line: (p,v) refused the saturated liquid's volume, the
      // least liquid volume of that isobar, with -1400.
      {"StmPTH", 0.09079184783759002, 32.592429030877639, 0},
      // A wet (h,s) state at 336.5 K: its volume came from the phases of another iterate than
      // its temperature (1.5e-9 of v'' - v' beside the (T,x) mixture at that temperature).
      {"StmHSG", 1940.0405509596817, 5.85, 1405206977},
      // (T,v) at 110.32 MPa and 635 K, a liquid-like region-3 volume above the critical
      // pressure: quality 1, as every single-phase state there.
      {"StmTVP", 683.56021796432765, 0.021140549708654414, 0},
  };
  for (const Found& f : found) Run(f.name, f.a, f.b, f.code);
  // That state lies within the checker's band of the bound, where it is not put back: (p,h) and
  // (p,s) give the bound, 590 degC, itself.
  const double p = 1102.8930505867363, t = 590.00000000000011;
  EXPECT_NEAR(StmPHT(p, StmPTH(p, t, 14), 14), 590.0, 1e-9);
  EXPECT_NEAR(StmPST(p, StmPTS(p, t, 14), 14), 590.0, 1e-9);
}

}  // namespace
}  // namespace aquaprop

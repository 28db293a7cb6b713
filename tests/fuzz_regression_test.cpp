// Calls that once broke the invariant of the exports (a finite value above -1000, or a code of
// the header's table), found by the fuzz harness under tests/fuzz, with the internal routine
// where each fault arose.
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "call_invariant.h"
#include "if97/regions.h"
#include "if97/steam97.h"
#include "if97/volume_search.h"
#include "interface/catalog.h"

namespace aquaprop {
namespace {

struct Case {
  const char* name;
  double a;
  double b;
  int32_t code;
};

// Pressures within 1e-12 MPa of the critical pressure, given as psia in unit system 0 or as
// MPa, whose saturation temperature lies so close below 647.096 K that IAPWS-IF97 Eq. 30 gives
// a saturation pressure a few 1e-12 MPa above 22.064 MPa for it; the region-3 saturated-volume
// search then had no bracket and returned a volume of 0 (NaN properties).
constexpr Case kNearCritical[] = {
    {"StmPQH", 3200.1126468191983, 0.0, 16},
    {"StmPQC", 3200.1126468191983, 0.0, 0},
    {"StmPQS", 3200.1126468191992, 1.0, 0},
    {"StmPQW", 22.063999999999997, 0.0, 3},
    {"StmPQG", 22.063999999999993, 1.0, 3},
    {"StmPQV", 22.063999999999002, 0.0, 3},
    {"StmPQW", 224.99018236799989, 0.0, 6},
    {"StmPQC", 220.63999999999996, 1.0, 1},
    {"StmPHS", 3200.1126468191983, 897.47250486992994, 0},
    {"StmPSH", 3185.416698019199, 1.053696702222314, 2},
};

TEST(FuzzRegression, SaturatedStatesWithinUlpsOfTheCriticalPressure) {
  for (const Case& c : kNearCritical) {
    const interface::CatalogEntry* e = interface::FindExport(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    const double r = e->fn2(c.a, c.b, c.code);
    const char* what = testing::Violation(r);
    EXPECT_TRUE(what == nullptr) << c.name << "(" << c.a << ", " << c.b << ", " << c.code << ") = " << r << ": "
                                 << what;
  }
}

// The saturated volumes there lie on either side of the critical volume, as they do further
// from the critical point.
TEST(FuzzRegression, Region3SaturatedVolumesBracketTheCriticalVolume) {
  for (double p : {22.063999999999002, 22.063999999999989, 22.06399999999, 22.0639}) {
    double t = 0.0;
    ASSERT_EQ(CSteam97::SatTemperature(p, &t), 0);
    int liquid = 1, vapour = 2;
    const double vl = if97::Region3Volume(p, t, &liquid);
    const double vv = if97::Region3Volume(p, t, &vapour);
    EXPECT_GT(vl, 0.003) << p;
    EXPECT_LE(vl, if97::kVc) << p;
    EXPECT_GE(vv, if97::kVc) << p;
    EXPECT_LT(vv, 0.0032) << p;
  }
}

// Volumes of hundreds of m3/kg at several MPa lie far above the 2273.15 K volume of their
// pressure. The region-2 fixed point T -> T v / v(p, T) started there at the ideal-gas
// temperature of millions of kelvin, where the region-2 equation is meaningless, and settled on
// a negative temperature (-345362 K for the first case), returned as if it were a value. Such a
// volume lies above the range at its pressure; the region-2 search alone still fails on it.
TEST(FuzzRegression, RegionTwoTemperatureFromFarAboveTheRange) {
  constexpr Case kCases[] = {
      {"StmPVT", 9.4809300341330616, 743.70758224923725, 3},
      {"StmPVT", 8.4446812988584821, 1715.206576, 3},
      {"StmPVT", 8.3836271517671772, 100.0, 19},
      {"StmPVT", 1424.5632686722045, 27474.972584045048, 18},
      {"StmPVQ", 1218.7647411681678, 1601.8463399999991, 2},
  };
  for (const Case& c : kCases) {
    const interface::CatalogEntry* e = interface::FindExport(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->fn2(c.a, c.b, c.code), -1450.0) << c.name << "(" << c.a << ", " << c.b << ", " << c.code << ")";
  }
  int steps = 0;
  EXPECT_EQ(if97::volume::T2PV(9.4809300341330616, 743.70758224923725, &steps), -2500.0);
}

// Wrong numbers dressed as right ones, and wrong codes, of the IF97 exports (each the first call
// of its kind found by the consistency checks: round trips, range and phase): the sound result
// of each, a value within tol or a code (tol 0).
TEST(FuzzRegression, If97StatesBeyondTheRangeAndSolverEdges) {
  struct Expected {
    const char* name;
    double a;
    double b;
    int32_t code;
    double want;
    double tol;
  };
  constexpr Expected kCases[] = {
      // (T, v) above 1073.15 K at pressures beyond 50 MPa: 460.8 and 162.0 MPa, quality 1.
      {"StmTVP", 2273.15, 0.003, 3, -1200.0, 0.0},
      {"StmTVQ", 2273.15, 0.003, 3, -1200.0, 0.0},
      {"StmTVP", 1073.16, 0.003, 3, -1200.0, 0.0},
      {"StmPTV", 460.0, 2273.15, 3, -1200.0, 0.0},
      // Below the triple-point pressure: saturation temperatures under 273.15 K, a two-phase
      // state at 190.89 K, steam at 272.39 K, -75.1 degF.
      {"StmPHT", 1e-7, 0.0, 3, -2100.0, 0.0},
      {"StmPHQ", 1e-7, 0.0, 3, -2100.0, 0.0},
      {"StmPSH", 1e-7, 0.0, 3, -2300.0, 0.0},
      {"StmPHT", 1e-5, 2500.0, 3, -2100.0, 0.0},
      {"StmPHT", 0.0003007467368713577, -0.017841788478073946, 0, -2100.0, 0.0},
      // Cold liquid once refused with -2400.
      {"StmPST", 0.0020209114486026396, -0.00012141506827952985, 3, 273.1521, 5e-5},
      // Near-critical liquid-like state once -2500 (the saturation temperature is 647.095999995 K).
      {"StmPVT", 22.063999999, 0.0031055590062111799, 3, 647.096, 2e-8},
      // Out of range, once -2500: the pressure a (T, v) state needs, the volume of a (p, v) state.
      {"StmTVP", 300.0, 0.000955, 3, -1200.0, 0.0},
      {"StmTVP", 400.0, 0.001, 3, -1200.0, 0.0},
      {"StmPVT", 1.0, 1000.0, 3, -1450.0, 0.0},
      // Region-3 volume just above the B23 pressure, once 0.008796549623 (the bracket's end); to
      // the search's pressure tolerance, 1e-9 MPa over dp/dv = -547.5 MPa kg/m3.
      {"StmPTV", 16.711, 624.88, 3, 0.008796983658, 2e-12},
  };
  for (const Expected& c : kCases) {
    const interface::CatalogEntry* e = interface::FindExport(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    const double r = e->fn2(c.a, c.b, c.code);
    if (c.tol == 0.0) {
      EXPECT_EQ(r, c.want) << c.name << "(" << c.a << ", " << c.b << ", " << c.code << ")";
    } else {
      EXPECT_NEAR(r, c.want, c.tol) << c.name << "(" << c.a << ", " << c.b << ", " << c.code << ")";
    }
  }
  const interface::CatalogEntry* pt = interface::FindExport("StmPT");
  ASSERT_NE(pt, nullptr);
  EXPECT_EQ(pt->fn1(1e-7, 3), -1300.0);  // once 190.89 K
}

}  // namespace
}  // namespace aquaprop

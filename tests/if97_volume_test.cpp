// (p, v) and (T, v) inputs of the IF97 engine: region selection, the temperature and pressure
// searches with their caps, the two setters, and the exports StmPVT, StmPVQ, StmTVP, StmTVQ
// with round trips through StmPTV and the quality exports.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "aquaprop.h"
#include "check_digits.h"
#include "evaluation_budget.h"
#include "if97/regions.h"
#include "if97/steam97.h"
#include "if97/volume_search.h"
#include "interface/catalog.h"
#include "interface/errors.h"

namespace aquaprop {
namespace {

using testing::MatchesDigits;

constexpr int kSI = 3;              // unit system 3: MPa, K, m3/kg
constexpr double kVRelTol = 1e-13;  // relative volume tolerance of the searches
constexpr double kPsat62315 = 16.529164252605;
constexpr double kTripleP = 0.000611212677;  // MPa, saturation pressure at 273.15 K

double SatT(double p) {
  double t = 0.0;
  CSteam97::SatTemperature(p, &t);
  return t;
}

double SatP(double t) {
  double p = 0.0;
  CSteam97::SatPressure(t, &p);
  return p;
}

double V1(double p, double t) { return if97::Region1(p, t, 32).v; }

double V2(double p, double t) { return if97::Region2(p, t, 32).v; }

double V5(double p, double t) { return if97::Region5(p, t, 32).v; }

// Pressures from 1e-7 to 110.32 MPa (log-spaced, both ends exact) and the borders that matter.
std::vector<double> Pressures(int n) {
  std::vector<double> ps;
  for (int i = 0; i <= n; ++i)
    ps.push_back(i == 0 ? 1e-7 : i == n ? 110.32 : 1e-7 * std::pow(110.32 / 1e-7, double(i) / n));
  for (double p : {kPsat62315, 16.53, 20.0, 22.0, 22.064, 22.1, 22.15, 25.0, 48.5, 50.0, 100.0}) ps.push_back(p);
  return ps;
}

// Every (p, T) state of a grid through all regions and beside each border whose volume the
// volume converter accepts: f(p, T, v).
template <class F>
void ForEachState(F f) {
  for (double p : Pressures(60)) {
    std::vector<double> ts;
    for (double t = 278.15; t < 2273.15; t += 10.0) ts.push_back(t);
    const double borders[] = {273.15,
                              623.15,
                              1073.15,
                              2273.15,
                              p <= 22.064 ? SatT(p) : 0.0,
                              p > kPsat62315 ? CSteam97::B23Temperature(p) : 0.0};
    for (double b : borders)
      for (double d : {-1.0, -0.1, 0.1, 1.0}) ts.push_back(b + d);
    for (double t : ts) {
      const double v = StmPTV(p, t, kSI);
      if (v > -1000.0 && v <= CSteam97::kVMax) f(p, t, v);
    }
  }
}

struct PVCase {
  double p, v;
  int status;
  double t, tolT, x, tolX;
};

TEST(If97SetPV, StatesAndCodesAcrossTheRegions) {
  const PVCase cases[] = {
      {1.0, 0.119808780751, 0, 453.035632, 5e-7, 0.614225, 5e-7},  // two-phase
      {20.0, 0.005, 0, 638.89591, 5e-6, 0.775298, 5e-7},           // two-phase inside region 3
      {0.001, 0.0010001, 0, 275.355141417, 5e-9, 0.0, 0.0},        // found by the 0.5 K probes
      {0.001, 0.00100005, 0, 277.15, 0.01, 0.0, 0.0},              // below the densest volume
      {0.1, 1000.0, -1450, 0, 0, 0, 0},                            // beyond 2273.15 K
      {60.0, 0.0094, -1450, 0, 0, 0, 0},                           // beyond 1073.15 K above 50 MPa
      {1e-8, 1.0, -1300, 0, 0, 0, 0},
      {110.33, 0.001, -1200, 0, 0, 0, 0},
      {1.0, 0.0009529, -1400, 0, 0, 0, 0},
      {1.0, 1715.21, -1450, 0, 0, 0, 0},
  };
  CSteam97 st;
  for (const PVCase& c : cases) {
    st.SetPV(c.p, c.v, 2 | 4);
    ASSERT_EQ(st.Status, c.status) << c.p << " MPa, " << c.v << " m3/kg";
    if (c.status != 0) {
      EXPECT_EQ(st.GetT(), c.status);
      continue;
    }
    EXPECT_NEAR(st.T, c.t, c.tolT) << c.p << " MPa, " << c.v << " m3/kg";
    EXPECT_NEAR(st.X, c.x, c.tolX) << c.p << " MPa, " << c.v << " m3/kg";
    EXPECT_EQ(st.V, c.v);
  }
  // Supercritical region 3 is vapour-like whatever the previous call left in X.
  st.SetPX(1.0, 0.3, 2);
  st.SetPV(25.0, 0.002, 2 | 4);
  EXPECT_EQ(st.Status, 0);
  EXPECT_EQ(st.X, 1.0);
  EXPECT_NEAR(StmPTV(25.0, st.T, kSI), 0.002, 0.002 * kVRelTol);
}

// The temperature of (p, v) and the pressure of (T, v) at the region-1 points of IAPWS-IF97
// Table 5 and at the (p,h) check point (3 MPa, 500 kJ/kg) against the exact roots, bisected here
// on the basic equation to the last bit: once the searches stopped at an absolute volume
// tolerance of 1e-9 m3/kg, 1.4 mK off at (3 MPa, 0.00100215168 m3/kg) (299.998617 K for a state
// at 300.000001 K), and 2e-4 MPa off in pressure.
TEST(If97SetPV, RegionOneRootsAtTheTablePoints) {
  struct Case {
    double p, v, t;  // MPa, m3/kg, K (the temperature the volume was printed for)
  };
  const Case cases[] = {{3.0, 0.100215168e-2, 300.0},
                        {80.0, 0.971180894e-3, 300.0},
                        {3.0, 0.120241800e-2, 500.0},
                        {3.0, 0.00105754186836, 391.791991}};
  for (const Case& c : cases) {
    double lo = c.t - 0.01, hi = c.t + 0.01;  // the volume rises with T here
    for (int i = 0; i < 200; ++i) {
      const double mid = 0.5 * (lo + hi);
      if (mid == lo || mid == hi) break;
      (V1(c.p, mid) < c.v ? lo : hi) = mid;
    }
    CSteam97 st;
    st.SetPV(c.p, c.v, 2 | 4);
    ASSERT_EQ(st.Status, 0);
    EXPECT_EQ(st.X, 0.0);
    EXPECT_NEAR(st.T, lo, 1e-7) << c.p << " MPa, " << c.v << " m3/kg";
    EXPECT_NEAR(st.T, c.t, 5e-5) << c.p << " MPa, " << c.v << " m3/kg";  // the printed digits of v
    double plo = 0.1, phi = 100.0;                                       // the volume falls with p
    for (int i = 0; i < 200; ++i) {
      const double mid = 0.5 * (plo + phi);
      if (mid == plo || mid == phi) break;
      (V1(mid, lo) > c.v ? plo : phi) = mid;
    }
    EXPECT_NEAR(StmTVP(lo, c.v, kSI), plo, 1e-9 * plo) << lo << " K, " << c.v << " m3/kg";
  }
}

struct TVCase {
  double t, v;
  int status;
  double p, tolP, x, tolX;
};

TEST(If97SetTV, StatesAndCodesAcrossTheRegions) {
  const TVCase cases[] = {
      {453.0356, 0.1, 0, 0.999999255, 5e-7, 0.511706, 5e-7},  // two-phase
      {640.0, 0.004, 0, SatP(640.0), 0.0, 0.540260, 5e-7},    // two-phase inside region 3
      {2000.0, 0.001, -1200, 0, 0, 0, 0},                     // region 5 denser than at 50 MPa
      // Denser than region 3 allows at T: the region-3 pressure lies below or above the range,
      // or (past the maximum of the isotherm, 17.3 MPa) falls back into it.
      {640.0, 0.00096, -1300, 0, 0, 0, 0},
      {700.0, 0.0012, -1200, 0, 0, 0, 0},
      {650.0, 0.001, -1200, 0, 0, 0, 0},
      // Region 2 by the B23 volume, where the search would reach 269 MPa: 205 MPa from the
      // region-2 equation far beyond its range.
      {1073.15, 0.00131, -1200, 0, 0, 0, 0},
      {273.1, 1.0, -1100, 0, 0, 0, 0},
      {2273.2, 1.0, -1000, 0, 0, 0, 0},
  };
  CSteam97 st;
  for (const TVCase& c : cases) {
    st.SetTV(c.t, c.v, 1 | 4);
    ASSERT_EQ(st.Status, c.status) << c.t << " K, " << c.v << " m3/kg";
    if (c.status != 0) continue;
    EXPECT_NEAR(st.P, c.p, c.tolP) << c.t << " K, " << c.v << " m3/kg";
    EXPECT_NEAR(st.X, c.x, c.tolX) << c.t << " K, " << c.v << " m3/kg";
  }
  // The quality comes whatever the mask; the export asks for it alone.
  EXPECT_NEAR(StmTVQ(453.0356, 0.1, kSI), 0.511706, 5e-7);
  // Region 5 ends at 50 MPa, as for the (p, T) exports; the fixed point stops within the volume
  // tolerance over dv/dp, about 1e-4 m3/(kg MPa) there, and never beyond 50 MPa.
  EXPECT_EQ(StmTVP(1500.0, V5(80.0, 1500.0), kSI), -1200.0);
  EXPECT_EQ(StmPTV(80.0, 1500.0, kSI), -1000.0);
  const double p50 = StmTVP(1500.0, V5(50.0, 1500.0), kSI);
  EXPECT_NEAR(p50, 50.0, 2e-5);
  EXPECT_LE(p50, 50.0);
}

// Below the triple-point pressure the steam volume of 273.15 K is the coldest state in range:
// its temperature is 273.15 K (never a hair below, which the frame would refuse), a volume below
// it is refused.
TEST(If97VolumeExports, SteamAt273KBelowTheTriplePoint) {
  for (int i = 0; i <= 100; ++i) {
    const double p = 1e-7 * std::pow(0.0006 / 1e-7, i / 100.0);
    const double v = StmPTV(p, 273.15, kSI);
    if (v * (1.0 + 1e-9) > CSteam97::kVMax) continue;
    const double t = StmPVT(p, v, kSI);
    EXPECT_GE(t, 273.15) << p << " MPa";
    EXPECT_NEAR(t, 273.15, 1e-9) << p << " MPa";
    EXPECT_EQ(StmPVT(p, v * (1.0 - 1e-9), kSI), -1300.0) << p << " MPa";
    EXPECT_NEAR(StmPVT(p, v * (1.0 + 1e-9), kSI), 273.15, 1e-6) << p << " MPa";
  }
}

// RegionPV evaluates the region-5 volume at 1073.15 K only for volumes from 0.009073 m3/kg
// on: below the least of them, the one at 50 MPa.
TEST(If97VolumeSolvers, Region5VolumeFloorOfTheRegionSelection) {
  EXPECT_GT(V5(50.0, 1073.15), 0.009073);
  for (int i = 0; i <= 1000; ++i) {
    const double p = 1e-7 * std::pow(50.0 / 1e-7, i / 1000.0);
    EXPECT_GE(V5(p, 1073.15), V5(50.0, 1073.15)) << p << " MPa";
  }
}

// The 273.15 K isotherm as a polynomial in pressure (the lower end of the region-1 (p, v)
// search) against Eq. 7 itself: within the agreement the search relies on, which decides
// without Eq. 7 whether a volume lies above the 273.15 K volume.
TEST(If97VolumeSolvers, Isotherm273KAgreesWithTheBasicEquation) {
  double worst = 0.0;
  for (int i = 0; i <= 20000; ++i) {
    const double p = i == 20000 ? 110.32 : 1e-7 * std::pow(110.32 / 1e-7, i / 20000.0);
    const double exact = V1(p, 273.15);
    const double rel = std::fabs(if97::Region1Volume273(p) - exact) / exact;
    worst = std::max(worst, rel);
    ASSERT_LT(rel, 0.5 * if97::volume::kIsothermAgreement) << p << " MPa";
  }
  std::printf("273.15 K isotherm polynomial: worst relative difference %.3g\n", worst);
}

// Volumes a few ulps either side of the 273.15 K volume, where the region-1 (p, v) search
// chooses between the convex branch and the probes beside the density maximum: a temperature
// whose volume meets v (the lower of the two beside the density maximum), or the volume's code
// where no region-1 temperature of the range has that volume. (At 0.001 MPa, where T_sat is
// 280.1 K, the volumes above the 273.15 K volume are two-phase.)
TEST(If97VolumeExports, VolumesBesideThe273KVolume) {
  for (double p : {0.001, 0.1, 3.0, 10.0, 22.0, 50.0, 110.32}) {
    const double v0 = V1(p, 273.15);
    double v = v0;
    for (int k = 0; k < 8; ++k) v = std::nextafter(v, 0.0);
    for (int k = -8; k <= 8; ++k, v = std::nextafter(v, 1.0)) {
      const double t = StmPVT(p, v, kSI);
      if (t == STM_ERR_V_LOW) {
        EXPECT_LT(v, v0) << p << " MPa, " << k << " ulps";
        continue;
      }
      if (if97::volume::RegionPV(p, v) != 1) continue;
      ASSERT_GE(t, 273.15) << p << " MPa, " << k << " ulps";
      EXPECT_LT(t, 285.0) << p << " MPa, " << k << " ulps";
      EXPECT_NEAR(V1(p, t), v, 2.0 * kVRelTol * v) << p << " MPa, " << k << " ulps";
    }
  }
}

// Every search over a grid of every region: the caps hold with room, and the worst counts of
// forward evaluations stay at the figures measured.
TEST(If97VolumeSolvers, SolverBudgets) {
  int worstT[6] = {}, worstP[6] = {};
  ForEachState([&](double p, double t, double v) {
    int steps = 0;
    double x = 0.0;
    const int rpv = if97::volume::RegionPV(p, v);
    switch (rpv) {
      case 1: if97::volume::T1PV(p, v, &steps); break;
      case 2: EXPECT_GT(if97::volume::T2PV(p, v, &steps), 0.0) << p << " MPa, " << t << " K"; break;
      case 3: EXPECT_GT(if97::volume::T3PV(p, v, &x, &steps), 0.0) << p << " MPa, " << t << " K"; break;
      case 5: EXPECT_GT(if97::volume::T5PV(p, v, &steps), 0.0) << p << " MPa, " << t << " K"; break;
      default: break;
    }
    if (rpv > 0) worstT[rpv] = std::max(worstT[rpv], steps);
    steps = 0;
    const int rtv = if97::volume::RegionTV(t, v);
    switch (rtv) {
      case 1: EXPECT_GT(if97::volume::P1TV(t, v, &steps), 0.0) << p << " MPa, " << t << " K"; break;
      case 2: EXPECT_GT(if97::volume::P2TV(t, v, &steps), 0.0) << p << " MPa, " << t << " K"; break;
      case 5: EXPECT_GT(if97::volume::P5TV(t, v, &steps), 0.0) << p << " MPa, " << t << " K"; break;
      default: break;
    }
    worstP[rtv] = std::max(worstP[rtv], steps);
  });
  EXPECT_LE(worstT[1], 19);  // with the 0.5 K probes beside the density maximum
  EXPECT_LE(worstT[2], 11);
  // With the two saturation volumes below the critical pressure. The worst, 17 at (100 MPa,
  // 624.15 K), is the rounding of Eq. 28 (some 1e-11 MPa there): the volumes within 3 ulps of that
  // state's take 8 to 17 steps.
  EXPECT_LE(worstT[3], 17);
  EXPECT_LE(worstT[5], 7);
  EXPECT_LE(worstP[1], 6);  // Newton's steps in v^-5 from p_sat(T), whose evaluation counts
  EXPECT_LE(worstP[2], 20);
  EXPECT_LE(worstP[5], 6);
  std::printf("worst forward evaluations (p,v): region 1 %d, 2 %d, 3 %d, 5 %d; (T,v): region 1 %d, 2 %d, 5 %d\n",
              worstT[1], worstT[2], worstT[3], worstT[5], worstP[1], worstP[2], worstP[5]);
}

// Near the critical point, where the volume of an isobar changes steeply with temperature, the
// region-3 bisection on the volume once needed 26 to 27 halvings; Newton's method on the pressure
// along the isochore does not see that steepness. Near 1073.15 K at 48.5-50 MPa the region-5
// fixed point needed 21 to 22 steps, the secant steps far fewer.
TEST(If97VolumeSolvers, FewStepsNearTheCriticalPointAndAt50MPa) {
  int worst3 = 0, worst5 = 0;
  for (double p = 22.064; p <= 22.6; p += 0.02) {
    for (double t = 647.08; t <= 649.25; t += 0.05) {
      const double v = StmPTV(p, t, kSI);
      double x = 0.0;
      int steps = 0;
      const double got = if97::volume::T3PV(p, v, &x, &steps);
      ASSERT_GT(got, 0.0) << p << " MPa, " << t << " K";
      EXPECT_NEAR(got, t, 1e-9) << p << " MPa, " << t << " K";
      EXPECT_NEAR(StmPTV(p, got, kSI), v, 1e-9 * v) << p << " MPa, " << t << " K";
      worst3 = std::max(worst3, steps);
    }
  }
  for (double p = 48.5; p <= 50.0; p += 0.1) {
    for (double t = 1073.2; t <= 1078.15; t += 0.25) {
      const double v = V5(p, t);
      int steps = 0;
      const double got = if97::volume::T5PV(p, v, &steps);
      ASSERT_GT(got, 0.0) << p << " MPa, " << t << " K";
      EXPECT_NEAR(got, t, 1e-9);
      worst5 = std::max(worst5, steps);
    }
  }
  EXPECT_LE(worst3, 12);
  EXPECT_LE(worst5, 10);
  std::printf("worst evaluations near the critical point %d, at 48.5-50 MPa %d\n", worst3, worst5);
  CSteam97 st;
  st.SetPV(22.15, StmPTV(22.15, 647.5, kSI), 2 | 4);
  EXPECT_EQ(st.Status, 0);
  EXPECT_NEAR(st.T, 647.5, 1e-9);
}

// A failing search gives its code: the region-3 Newton iteration on a volume its bracket does not
// hold halves the bracket down to its resolution at one end, well within its cap of 100 steps;
// the region-5 search fails at once on a volume whose pressure lies far above 50 MPa, while a
// region-2 search whose start lies far from the state (close to the saturation temperature)
// still converges.
TEST(If97VolumeSolvers, FailurePaths) {
  double x = 0.0;
  int steps = 0;
  EXPECT_EQ(if97::volume::T3PV(22.5, 0.02, &x, &steps), -2500.0);
  EXPECT_GT(steps, 40);
  EXPECT_LT(steps, 60);
  steps = 0;
  EXPECT_EQ(if97::volume::P5TV(2000.0, 0.001, &steps), -2500.0);
  EXPECT_LT(steps, 20);
  const double p = 2.00421, t = 485.65;  // 0.009 K above the saturation temperature
  ASSERT_LT(t - SatT(p), 0.01);
  const double v = StmPTV(p, t, kSI);
  EXPECT_NEAR(StmPVT(p, v, kSI), t, 1e-9);
}

// Temperature tolerance of a (p, v) solve: the volume tolerance over dv/dT, twice for the
// curvature and the rounding of the forward volumes.
double TTol(double p, double t) {
  const double dvdT = (StmPTV(p, t, kSI) - StmPTV(p, t - 0.01, kSI)) / 0.01;
  return 2.0 * kVRelTol * StmPTV(p, t, kSI) / std::fabs(dvdT) + 1e-12 * t;
}

TEST(If97VolumeExports, PressureVolumeTemperatureRoundTrip) {
  int n = 0;
  ForEachState([&](double p, double t, double v) {
    const double got = StmPVT(p, v, kSI);
    ASSERT_GT(got, -1000.0) << p << " MPa, " << t << " K";
    ++n;
    if (std::fabs(got - t) <= TTol(p, t)) return;
    // Near the density maximum a liquid volume belongs to two temperatures: the lower one,
    // with the same volume.
    EXPECT_LT(got, t) << p << " MPa, " << t << " K";
    EXPECT_LT(t, 282.0) << p << " MPa, " << t << " K, got " << got;
    EXPECT_NEAR(StmPTV(p, got, kSI), v, 2.0 * kVRelTol * v) << p << " MPa, " << t << " K";
  });
  EXPECT_GT(n, 9900);
}

TEST(If97VolumeExports, TemperatureVolumePressureRoundTrip) {
  int n = 0;
  ForEachState([&](double p, double t, double v) {
    // At exactly 110.32 MPa Eq. 28 at the region-3 volume of (p, T) may round the pressure an
    // ulp or two above the range.
    if (p == 110.32 && if97::volume::RegionTV(t, v) == 3) return;
    const double got = StmTVP(t, v, kSI);
    ASSERT_GT(got, -1000.0) << p << " MPa, " << t << " K";
    ++n;
    const int region = if97::volume::RegionTV(t, v);
    const double dp = 1e-6 * p;
    const double dvdp = (StmPTV(p, t, kSI) - StmPTV(p - dp, t, kSI)) / dp;
    // Volume tolerance over dv/dp, twice as above; region 3 takes the pressure of Eq. 28 at the
    // volume StmPTV solved to the last bits.
    const double tol = 2.0 * kVRelTol * v / std::fabs(dvdp) + 1e-12 * p;
    EXPECT_NEAR(got, p, tol) << t << " K, " << v << " m3/kg, region " << region;
  });
  EXPECT_GT(n, 9900);
}

// Two-phase states, inside region 3 too: the quality comes back from the mixture volume and
// the temperature or pressure is the saturation value.
TEST(If97VolumeExports, QualityRoundTrips) {
  std::vector<double> ps;
  for (int i = 0; i <= 40; ++i) ps.push_back(1.001 * kTripleP * std::pow(22.0 / kTripleP, i / 40.0));
  for (double p : {16.0, 16.5, 16.6, 20.0, 21.5, 22.0, 22.06}) ps.push_back(p);
  for (double p : ps) {
    for (double x : {0.001, 0.1, 0.25, 0.5, 0.75, 0.9, 0.999}) {
      const double v = StmPQV(p, x, kSI);
      EXPECT_NEAR(StmPVQ(p, v, kSI), x, 1e-9) << p << " MPa, x " << x;
      EXPECT_EQ(StmPVT(p, v, kSI), SatT(p)) << p << " MPa, x " << x;
    }
  }
  for (double t = 273.16; t < 647.0; t += 7.3) {
    for (double x : {0.001, 0.25, 0.5, 0.999}) {
      const double v = StmTQV(t, x, kSI);
      EXPECT_NEAR(StmTVQ(t, v, kSI), x, 1e-9) << t << " K, x " << x;
      EXPECT_EQ(StmTVP(t, v, kSI), SatP(t)) << t << " K, x " << x;
    }
  }
}

// The saturated volumes themselves are the saturated states, at every pressure. Below about 1.1
// kPa the saturated liquid's volume is the least of its isobar's liquid (the liquid contracts
// from 273.15 K up to the saturation temperature, below the density maximum): it was refused
// with -1400 at 40 % of these pressures (found by the fuzz harness at 626 Pa).
TEST(If97VolumeExports, SaturatedVolumesAreTheSaturatedStates) {
  std::vector<double> ps;
  for (double p = 0.000611657; p < 0.0012; p *= 1.0005) ps.push_back(p);
  for (int i = 0; i <= 60; ++i) ps.push_back(0.0012 * std::pow(22.06 / 0.0012, i / 60.0));
  for (double p : ps) {
    for (double x : {0.0, 1.0}) {
      const double v = StmPQV(p, x, kSI);
      EXPECT_EQ(StmPVT(p, v, kSI), SatT(p)) << p << " MPa, x " << x;
      EXPECT_EQ(StmPVQ(p, v, kSI), x) << p << " MPa, x " << x;
    }
  }
  EXPECT_EQ(StmPVT(0.00062598775473723652, StmPQV(0.00062598775473723652, 0.0, kSI), kSI),
            SatT(0.00062598775473723652));
}

// The setters fill the requested properties like the (p, T) state they found, keep the input
// volume, and give two-phase states their mixtures (no heat capacity; inside region 3 no speed
// of sound either).
TEST(If97VolumeSetters, PropertiesOfTheSolvedState) {
  constexpr unsigned kAll = 8 | 16 | 64 | 128;
  CSteam97 st, ref;
  // The (p, T) state at the solved temperature or pressure; region 3 at the input volume.
  auto reference = [&](double p, double t, double v) {
    if (CSteam97::RegionPT(p, t) == 3) {
      const if97::Properties o = if97::Region3(v, t, kAll);
      ref.H = o.h;
      ref.S = o.s;
      ref.Cp = o.cp;
      ref.W = o.w;
    } else {
      ref.SetPT(p, t, kAll);
    }
  };
  for (const auto& [p, t] : {std::pair{3.0, 300.0}, {0.1, 500.0}, {25.0, 650.0}, {20.0, 630.0}, {30.0, 1500.0}}) {
    const double v = StmPTV(p, t, kSI);
    st.SetPV(p, v, kAll);
    ASSERT_EQ(st.Status, 0);
    EXPECT_EQ(st.V, v);
    reference(p, st.T, v);
    for (const auto& [got, want] : {std::pair{st.H, ref.H}, {st.S, ref.S}, {st.Cp, ref.Cp}, {st.W, ref.W}})
      EXPECT_EQ(got, want) << p << " MPa, " << t << " K";
    st.SetTV(t, v, kAll);
    ASSERT_EQ(st.Status, 0);
    EXPECT_EQ(st.V, v);
    reference(st.P, t, v);
    for (const auto& [got, want] : {std::pair{st.H, ref.H}, {st.S, ref.S}, {st.Cp, ref.Cp}, {st.W, ref.W}})
      EXPECT_EQ(got, want) << p << " MPa, " << t << " K";
  }
  for (const auto& [p, x] : {std::pair{1.0, 0.5}, {20.0, 0.4}}) {
    ref.SetPX(p, x, 8 | 16 | 32);
    st.SetPV(p, ref.V, kAll);
    ASSERT_EQ(st.Status, 0);
    EXPECT_NEAR(st.X, x, 1e-12);
    EXPECT_NEAR(st.H, ref.H, 1e-9);
    EXPECT_NEAR(st.S, ref.S, 1e-12);
    EXPECT_EQ(st.Cp, -2000.0);
    if (p > kPsat62315) {
      EXPECT_EQ(st.W, -2000.0);
    } else {
      EXPECT_GT(st.W, 0.0);
    }
    st.SetTV(SatT(p), ref.V, kAll);
    ASSERT_EQ(st.Status, 0);
    EXPECT_NEAR(st.H, ref.H, 1e-6);
    EXPECT_EQ(st.Cp, -2000.0);
  }
}

TEST(If97VolumeExports, Bit3RefusedBeforeConversion) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (auto fn : {StmPVT, StmPVQ, StmTVP, StmTVQ}) {
    EXPECT_EQ(fn(1.0, 0.1, 8 | kSI), -2000.0);
    EXPECT_EQ(fn(nan, nan, 8 | 1), -2000.0);  // unconverted: a NaN would give an input code
    EXPECT_EQ(fn(-1e9, 1e9, 8 | 16), -2000.0);
    EXPECT_LE(fn(nan, nan, 1), -1000.0);
  }
  EXPECT_EQ(StmPVT(nan, 1.0, kSI), -1300.0);
}

// Below the triple-point pressure there is no liquid: (p, v) states solved as liquid or
// two-phase there (at temperatures under 273.15 K, or as liquid above the saturation
// temperature) are refused as a pressure below range; vapour stays.
TEST(If97VolumeExports, NoLiquidBelowTheTriplePointPressure) {
  EXPECT_EQ(StmPVT(1e-5, 0.01, kSI), -1300.0);                              // two-phase at 227 K
  EXPECT_EQ(StmPVQ(1e-7, 0.001, kSI), -1300.0);                             // liquid at 277 K, above T_sat = 191 K
  EXPECT_EQ(StmPVT(0.0006, 1.0, kSI), -1300.0);                             // two-phase at 272.9 K
  EXPECT_GT(StmPVT(0.0003, 1000.0, kSI), 273.15);                           // steam
  EXPECT_NEAR(StmPVQ(0.00062, StmPQV(0.00062, 0.5, kSI), kSI), 0.5, 1e-9);  // just above it
}

// States the range excludes get the code of what puts them there, never -2500: from (T, v) the
// pressure the volume needs (above 110.32 MPa, or above 50 MPa beyond 1073.15 K), from (p, v)
// the volume (above the 2273.15 K volume of p, or the 1073.15 K volume above 50 MPa). Each
// border is checked from both sides.
TEST(If97VolumeExports, StatesBeyondTheRangeGetTheirRangeCode) {
  struct Case {
    double (*fn)(double, double, int32_t);
    const char* name;
    double a, v;
    double code;
  };
  const Case cases[] = {
      {StmTVP, "StmTVP", 300.0, 0.000955, -1200.0},  // region 1, denser than at 110.32 MPa
      {StmTVP, "StmTVP", 400.0, 0.001, -1200.0},
      {StmTVP, "StmTVP", 2273.15, 0.003, -1200.0},  // region 5: 460.8 MPa from the equation
      {StmTVQ, "StmTVQ", 2273.15, 0.003, -1200.0},
      {StmTVP, "StmTVP", 1073.16, 0.003, -1200.0},  // 162.0 MPa
      {StmPVT, "StmPVT", 1.0, 1000.0, -1450.0},     // some 2.2e6 K
      {StmPVQ, "StmPVQ", 1.0, 1000.0, -1450.0},
      {StmPVT, "StmPVT", 60.0, 0.0094, -1450.0},  // above 1073.15 K at 60 MPa
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.a, c.v, kSI), c.code) << c.name << "(" << c.a << ", " << c.v << ")";
  // Region 1: beyond the 1e-10 m3/kg tolerance of its pressure search (at 273.15 K the volume
  // at 110.32 MPa lies below the volume range itself).
  for (double t : {280.0, 300.0, 400.0, 500.0, 600.0, 623.15}) {
    const double v = V1(110.32, t);
    EXPECT_EQ(StmTVP(t, v - 1e-9, kSI), -1200.0) << t << " K";
    // Within the search's volume tolerance below the 110.32 MPa volume the pressure lies above
    // the range all the same (a last Newton step once stepped a rounding past 110.32 MPa).
    EXPECT_EQ(StmTVP(t, std::nextafter(v, 0.0), kSI), -1200.0) << t << " K";
    EXPECT_EQ(StmTVP(t, v * (1.0 - 0.5 * kVRelTol), kSI), -1200.0) << t << " K";
    EXPECT_LE(StmTVP(t, v, kSI), 110.32) << t << " K";
    const double p = StmTVP(t, v + 1e-8, kSI);
    EXPECT_GT(p, 109.0) << t << " K";
    EXPECT_LE(p, 110.32) << t << " K";
  }
  for (double t : {1073.16, 1200.0, 1500.0, 2000.0, 2273.15}) {
    const double v = V5(50.0, t);
    EXPECT_EQ(StmTVP(t, v * (1.0 - 1e-9), kSI), -1200.0) << t << " K";
    const double p = StmTVP(t, v * (1.0 + 1e-9), kSI);
    EXPECT_GT(p, 49.999) << t << " K";
    EXPECT_LE(p, 50.0) << t << " K";
  }
  for (double p : {1e-4, 0.01, 1.0, 10.0, 50.0}) {
    const double v = V5(p, 2273.15);
    if (v * (1.0 + 1e-9) > CSteam97::kVMax) continue;
    EXPECT_EQ(StmPVT(p, v * (1.0 + 1e-9), kSI), -1450.0) << p << " MPa";
    EXPECT_NEAR(StmPVT(p, v * (1.0 - 1e-9), kSI), 2273.15, 1e-3) << p << " MPa";
  }
  for (double p : {50.1, 60.0, 100.0, 110.32}) {
    const double v = V2(p, 1073.15);
    EXPECT_EQ(StmPVT(p, v * (1.0 + 1e-6), kSI), -1450.0) << p << " MPa";
    EXPECT_NEAR(StmPVT(p, v * (1.0 - 1e-6), kSI), 1073.15, 0.01) << p << " MPa";
  }
}

// The (p, v) temperature never lies above 2273.15 K: beside the 2273.15 K volume the region-5
// fixed point stopped up to 1.2e-5 K above it, a temperature the (p, T) exports refuse.
TEST(If97VolumeExports, TemperatureNeverAboveTheRange) {
  int n = 0;
  for (int i = 0; i <= 400; ++i) {
    const double p = 1e-7 * std::pow(50.0 / 1e-7, i / 400.0);
    const double v0 = V5(p, 2273.15);
    for (int k = -4; k <= 0; ++k) {
      const double v = v0 * (1.0 + k * 1e-12);
      if (v > CSteam97::kVMax) continue;
      const double t = StmPVT(p, v, kSI);
      ASSERT_GT(t, 2273.0) << p << " MPa, " << v << " m3/kg";
      EXPECT_LE(t, 2273.15) << p << " MPa, " << v << " m3/kg";
      EXPECT_GT(StmPTH(p, t, kSI), -1000.0) << p << " MPa, " << t << " K";
      ++n;
    }
  }
  EXPECT_GT(n, 1000);
}

// At 1073.15 K the region-5 volume exceeds the region-2 volume by up to 6e-5 (relative, near
// 7 MPa) up to about 45 MPa: a volume between them belongs to neither equation. Its state is the
// border, 1073.15 K (within 0.07 K of either reading), not a search failure.
TEST(If97VolumeExports, VolumesBetweenTheRegion2And5VolumesAt1073K) {
  int n = 0;
  for (int i = 0; i <= 200; ++i) {
    const double p = 3e-4 * std::pow(50.0 / 3e-4, i / 200.0);
    const double v2 = V2(p, 1073.15), v5 = V5(p, 1073.15);
    if (!(v5 - v2 > 4e-9) || v5 > CSteam97::kVMax) continue;
    for (double f : {0.25, 0.5, 0.75}) {
      const double v = v2 + f * (v5 - v2);
      EXPECT_EQ(StmPVT(p, v, kSI), 1073.15) << p << " MPa, " << v << " m3/kg";
      EXPECT_EQ(StmPVQ(p, v, kSI), 1.0) << p << " MPa, " << v << " m3/kg";
      ++n;
    }
  }
  EXPECT_GT(n, 400);
}

// Just below the critical pressure a liquid-like volume changes by some 400 m3/kg per kelvin
// within 1e-8 K of the saturation temperature: no double temperature need meet the volume
// tolerance, and the bisection once ended at its cap with -2500 (3029 of these 24012 states).
// The temperature is resolved; Eq. 28 itself gives the pressure back at it.
TEST(If97VolumeExports, NearCriticalStatesSolved) {
  int n = 0;
  for (double dp : {-1e-3, -1e-6, -1e-9, 0.0, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3}) {
    const double p = 22.064 - dp;
    for (int i = 0; i <= 2000; ++i) {
      const double v = 0.0029 + i * (0.0034 - 0.0029) / 2000;
      const double t = StmPVT(p, v, kSI);
      ASSERT_GT(t, 640.0) << p << " MPa, " << v << " m3/kg";
      ++n;
    }
  }
  EXPECT_EQ(n, 24012);
  // 1e-9 MPa below the critical pressure the isotherm of the saturation temperature crosses p
  // once, at 0.0031038595 m3/kg (bisected here on Eq. 28): a smaller volume is liquid, a larger
  // one up to the vapour-side bound of the volume search lies in the two-phase region.
  const double p = 22.063999999;
  double ts = 0.0;
  CSteam97::SatTemperature(p, &ts);
  double lo = 0.0031, hi = 0.00311;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (mid == lo || mid == hi) break;
    (if97::Region3Pressure(ts, mid) > p ? lo : hi) = mid;
  }
  EXPECT_NEAR(lo, 0.0031038595, 1e-10);
  const double vLiquid = 0.003103;
  const double t = StmPVT(p, vLiquid, kSI);
  EXPECT_NEAR(t, 647.096, 2e-8);
  EXPECT_EQ(StmPVQ(p, vLiquid, kSI), 0.0);
  EXPECT_NEAR(if97::Region3Pressure(t, vLiquid), p, 1e-12);
  const double vTwoPhase = 0.0031055590062111799;
  EXPECT_EQ(StmPVT(p, vTwoPhase, kSI), ts);
  const double x = StmPVQ(p, vTwoPhase, kSI);
  EXPECT_GT(x, 0.0);
  EXPECT_LT(x, 1.0);
}

// Above the critical pressure the region-3 and region-2 volumes on B23 differ (by up to 6e-5,
// relative). (p,T) states a few ulps below the B23 temperature are region-2 states by
// B23Pressure(T); where the region-3 volume on B23 is the smaller, the (p,v) search took their
// volume for region 3 and ended with -2500. A volume between the two is the border state.
TEST(If97VolumeExports, VolumesBetweenTheRegion3And2VolumesOnB23) {
  int n = 0, gaps = 0;
  for (int i = 0; i <= 400; ++i) {
    const double p = 22.064 + i * (110.32 - 22.064) / 400;
    const double tb = CSteam97::B23Temperature(p);
    int side = 2;
    const double v3 = if97::Region3Volume(p, tb, &side), v2 = V2(p, tb);
    double t = tb;
    for (int k = 0; k < 8; ++k, t = std::nextafter(t, 0.0)) {
      const double v = StmPTV(p, t, kSI);
      const double tv = StmPVT(p, v, kSI);
      ASSERT_GT(tv, 0.0) << p << " MPa, " << t << " K";
      EXPECT_NEAR(StmPTV(p, tv, kSI), v, 10 * kVRelTol * v) << p << " MPa, " << t << " K";
      ++n;
    }
    if (!(v3 < v2)) continue;
    ++gaps;
    for (double f : {0.25, 0.5, 0.75}) {
      const double v = v3 + f * (v2 - v3);
      // The border state, or a region-3 temperature meeting the volume tolerance next to it.
      EXPECT_NEAR(StmPVT(p, v, kSI), tb, 1e-3) << p << " MPa, " << v << " m3/kg";
      EXPECT_EQ(StmPVQ(p, v, kSI), 1.0) << p << " MPa, " << v << " m3/kg";
    }
  }
  EXPECT_EQ(n, 401 * 8);
  std::printf("%d of 401 pressures with a volume gap on B23\n", gaps);
  EXPECT_GT(gaps, 200);
}

// Above the saturation pressure at 623.15 K the region-1 and region-3 liquid volumes at 623.15 K
// differ by up to 7e-5 (relative). Where the region-3 one is the larger, a volume between them
// went to the region-3 search, which starts at 623.15 K, and ended with -2500 (half the states
// of the gap at 16.6 and 24.6-48.6 MPa); such a volume is the border state at 623.15 K.
TEST(If97VolumeExports, VolumesBetweenTheRegion1And3VolumesAt623K) {
  int gaps = 0;
  for (int i = 0; i <= 400; ++i) {
    const double p = kPsat62315 + 1e-6 + i * (110.32 - kPsat62315 - 1e-6) / 400;
    int side = 1;
    const double v1 = V1(p, 623.15), v3 = if97::Region3Volume(p, 623.15, &side);
    std::vector<double> vs = {std::nextafter(v1, 1.0)};
    if (v3 > v1) vs.insert(vs.end(), {v1 + 0.5 * (v3 - v1), std::nextafter(v3, 0.0)});
    for (double v : vs) {
      const double t = StmPVT(p, v, kSI);
      // The border state, or a region-3 temperature within the equations' disagreement.
      EXPECT_NEAR(t, 623.15, 0.07) << p << " MPa, " << v << " m3/kg";
      const double x = StmPVQ(p, v, kSI);  // region 1: 0; region 3 above the critical pressure: 1
      EXPECT_TRUE(x == 0.0 || x == 1.0) << p << " MPa, " << v << " m3/kg: " << x;
    }
    if (v3 > v1) ++gaps;
  }
  std::printf("%d of 401 pressures with a volume gap at 623.15 K\n", gaps);
  EXPECT_GT(gaps, 150);
}

// The densest region-3 state inside the range lies at (110.32 MPa, 623.15 K). The (T,v) bound
// of region 3 was the region-1 volume there, 1.05e-7 m3/kg above the region-3 one: states just
// above 623.15 K from 110.256 to 110.32 MPa came back -1200.
TEST(If97VolumeExports, DensestRegion3StatesSolvedFromTemperatureAndVolume) {
  EXPECT_NEAR(if97::Region3Pressure(623.15, 0.0012939903325071146), 110.32, 1e-9);
  for (double p : {110.26, 110.3, 110.31887528350288, 110.3199}) {
    for (double t : {std::nextafter(623.15, 700.0), 623.1500001, 623.151, 623.16}) {
      const double v = StmPTV(p, t, kSI);
      EXPECT_NEAR(StmTVP(t, v, kSI), p, 1e-8) << p << " MPa, " << t << " K";
    }
  }
  EXPECT_EQ(StmTVP(623.16, 0.00129399, kSI), STM_ERR_P_HIGH);
  // A liquid volume a rounding below the saturated liquid's near the critical point is the
  // saturated liquid (the region-3 search once ended with -2500 there).
  const double below = std::nextafter(StmPQV(22.06, 0.0, kSI), 0.0);
  EXPECT_NEAR(StmPVT(22.06, below, kSI), StmPT(22.06, kSI), 1e-9);
  EXPECT_EQ(StmPVQ(22.06, below, kSI), 0.0);
  // The region-2 state at the pressure where the saturation line meets B23, just above 623.15 K.
  const double v = StmPTV(16.529164252605, 623.15000000000373, kSI);
  EXPECT_NEAR(StmPVT(16.529164252605, v, kSI), 623.15, 1e-9);
  // Region 2 at 110.32 MPa: the volume-tolerance search once ended a hair above the range
  // (StmTVP(1073.15, 0.0039236006021301827, 3) = 110.32000037 MPa).
  EXPECT_LE(StmTVP(1073.1500000000001, 0.0039236006021301827, kSI), 110.32);
  for (double t = CSteam97::B23Temperature(110.32) + 0.01; t <= 1073.15; t += 1.3) {
    for (double f : {1.0, 1.0 + 1e-12, 1.0 + 1e-10}) {
      const double p = StmTVP(t, V2(110.32, t) * f, kSI);
      EXPECT_LE(p, 110.32) << t << " K";
      EXPECT_NEAR(p, 110.32, 1e-3) << t << " K";
    }
  }
}

::testing::AssertionResult WellFormed(double r) {
  if (!std::isfinite(r)) return ::testing::AssertionFailure() << "not finite: " << r;
  if (r > -1000.0 || interface::ErrorText(r) != nullptr) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << r << " is no code of the table";
}

// Never NaN, never a hang (no call over the budget of evaluations of the volume exports,
// evaluation_budget.h), never a value outside the range: the four exports over dense grids of
// their inputs.
TEST(If97VolumeExports, DenseSweepNeverNaN) {
  std::vector<double> vs;
  for (int i = 0; i <= 160; ++i) vs.push_back(CSteam97::kVMin * std::pow(CSteam97::kVMax / CSteam97::kVMin, i / 160.0));
  for (double v : {0.001, 0.00100005, 1.0 / 322.0, 0.0031, 0.005}) vs.push_back(v);
  testing::WorstCounts worst;
  // Every value lies in [lo, hi]; no state, in the range or not, ends as a search failure.
  auto check = [&](const char* name, double a, double v, double lo, double hi) {
    const interface::CatalogEntry* e = interface::FindExport(name);
    ASSERT_NE(e, nullptr) << name;
    const testing::CountedResult counted = testing::CountedCall(*e, a, v, kSI);
    worst.Add(*e, a, v, kSI, counted.evaluations);
    EXPECT_LE(counted.evaluations, testing::Budget(*e, kSI)) << name << "(" << a << ", " << v << ")";
    const double r = counted.value;
    EXPECT_TRUE(WellFormed(r)) << name << "(" << a << ", " << v << ")";
    EXPECT_NE(r, -2500.0) << name << "(" << a << ", " << v << ")";
    if (r > -1000.0) {
      EXPECT_GE(r, lo) << name << "(" << a << ", " << v << ")";
      EXPECT_LE(r, hi) << name << "(" << a << ", " << v << ")";
    }
  };
  for (double p : Pressures(80)) {
    for (double v : vs) {
      check("StmPVT", p, v, 273.15, p > 50.0 ? 1073.15 : 2273.15);
      check("StmPVQ", p, v, 0.0, 1.0);
    }
  }
  for (double t = 273.15; t <= 2273.15; t += 12.5) {
    for (double tb : {t, t < 647.0 ? t + 0.3 : t}) {
      for (double v : vs) {
        check("StmTVP", tb, v, 1e-7, tb > 1073.15 ? 50.0 : 110.32);
        check("StmTVQ", tb, v, 0.0, 1.0);
      }
    }
  }
  worst.Print("volume grids");
}

}  // namespace
}  // namespace aquaprop

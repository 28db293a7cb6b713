// Round trips through the exports in every unit system: T -> h -> T, T -> s -> T over the
// (p, T) domain of IF97, and x -> h -> x, x -> s -> x on the saturation line.
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "aquaprop.h"
#include "data/unit_factors.h"
#include "if97/steam97.h"

namespace {

// Caller units of unit system u from MPa and K.
constexpr double kPF[] = {
    aquaprop::testdata::kLibraryPsiaPerMPa,  10.0, aquaprop::testdata::kLibraryPsiaPerMPa, 1.0, 1000.0, 10.0,
    aquaprop::testdata::kLibraryKgfCm2PerMPa};
constexpr double kPO[] = {0, 0, aquaprop::testdata::kLibraryPsigOffset, 0, 0, 0, 0};
constexpr double kTF[] = {1.8, 1, 1.8, 1, 1, 1, 1};
constexpr double kTO[] = {459.67, 273.15, 459.67, 0, 273.15, 273.15, 273.15};

// Temperature tolerance in K of the solvers: the (p, h) and (p, s) refinements meet h within
// 1e-7 kJ/kg and s within 1e-9 kJ/(kg K) (some 1e-7 K); the region-3 searches bisect the
// temperature to about 1e-7 K.
constexpr double kTTol = 2e-6;  // K

TEST(RoundTrip, TemperatureThroughEnthalpyAndEntropyInEveryUnitSystem) {
  for (int u = 0; u <= 6; ++u) {
    double worst_h = 0.0, worst_s = 0.0;
    int count = 0;
    for (double lp = -3.0; lp <= 2.04; lp += 0.12) {
      const double p_mpa = std::pow(10.0, lp);
      for (double t_k = 275.0; t_k <= 2273.0; t_k += 17.3) {
        const int region = aquaprop::CSteam97::RegionPT(p_mpa, t_k);
        if (region < 0) continue;
        const double p = p_mpa * kPF[u] - kPO[u], t = t_k * kTF[u] - kTO[u];
        const double h = StmPTH(p, t, u), s = StmPTS(p, t, u);
        ASSERT_GT(h, -1000.0) << p_mpa << " MPa, " << t_k << " K";
        const double th = StmPHT(p, h, u), ts = StmPST(p, s, u);
        EXPECT_NEAR(th, t, kTTol * kTF[u]) << "T(p,h) at " << p_mpa << " MPa, " << t_k << " K, units " << u;
        EXPECT_NEAR(ts, t, kTTol * kTF[u]) << "T(p,s) at " << p_mpa << " MPa, " << t_k << " K, units " << u;
        worst_h = std::fmax(worst_h, std::fabs(th - t) / kTF[u]);
        worst_s = std::fmax(worst_s, std::fabs(ts - t) / kTF[u]);
        ++count;
      }
    }
    std::printf("units %d: %d states, worst |dT| %.3g K via h, %.3g K via s\n", u, count, worst_h, worst_s);
  }
}

// The backward-only flag (bit 4) takes region-1 and region-2 temperatures from the backward
// equations, within 25 mK of the basic equations up to 100 MPa (IAPWS-IF97: 25 mK permissible in
// region 1, 10 mK in region 2). Above 100 MPa, beyond the backward equations' range, they drifted
// by up to 0.32 K: there the flag gets the solved temperature.
TEST(RoundTrip, TemperatureThroughEnthalpyAndEntropyWithTheBackwardOnlyFlag) {
  constexpr double kBackwardTol = 0.025;  // K
  double worst = 0.0;
  int count = 0;
  for (double lp = -7.0; lp <= std::log10(110.32); lp += 0.02) {
    for (double p : {std::pow(10.0, lp), 100.0 + (110.32 - 100.0) * (lp + 7.0) / 9.05}) {
      for (double t = 273.2; t < 1073.15; t += 7.7) {
        const int region = aquaprop::CSteam97::RegionPT(p, t);
        if (region != 1 && region != 2) continue;
        const double h = StmPTH(p, t, 3), s = StmPTS(p, t, 3);
        const double th = StmPHT(p, h, 3 | 16), ts = StmPST(p, s, 3 | 16);
        EXPECT_NEAR(th, t, kBackwardTol) << "T(p,h) at " << p << " MPa, " << t << " K";
        EXPECT_NEAR(ts, t, kBackwardTol) << "T(p,s) at " << p << " MPa, " << t << " K";
        if (p > 100.0) {
          EXPECT_NEAR(th, t, kTTol) << "T(p,h) at " << p << " MPa, " << t << " K";
          EXPECT_NEAR(ts, t, kTTol) << "T(p,s) at " << p << " MPa, " << t << " K";
        }
        worst = std::fmax(worst, std::fmax(std::fabs(th - t), std::fabs(ts - t)));
        ++count;
      }
    }
  }
  std::printf("backward-only flag: %d states, worst |dT| %.3g K\n", count, worst);
  EXPECT_GT(count, 30000);
  // Above 50 MPa the range ends at 1073.15 K: the backward value there, some 10 mK off, once
  // came out above it (StmPST(65.228739017608774, 6.346888445121162, 19) = 1073.15213 K).
  for (double p = 50.5; p <= 100.0; p += 0.5) {
    for (double t : {1073.15, 1073.149, 1073.14, 1073.1}) {
      const double th = StmPHT(p, StmPTH(p, t, 3), 3 | 16), ts = StmPST(p, StmPTS(p, t, 3), 3 | 16);
      EXPECT_LE(th, 1073.15) << p << " MPa, " << t << " K";
      EXPECT_LE(ts, 1073.15) << p << " MPa, " << t << " K";
      EXPECT_NEAR(th, t, kBackwardTol) << p << " MPa, " << t << " K";
      EXPECT_NEAR(ts, t, kBackwardTol) << p << " MPa, " << t << " K";
    }
  }
  EXPECT_LE(StmPST(65.228739017608774, 6.346888445121162, 19), 1073.15);
}

// (p, T) -> (h, s) -> (p, T) and the properties of the state, through the exports in every unit
// system: T within 1e-6 K and p within 1e-9 relative (the (h, s) solution stops at steps of
// 1e-7 K and 1e-11 relative).
TEST(RoundTrip, PressureAndTemperatureThroughEnthalpyAndEntropyInEveryUnitSystem) {
  for (int u = 0; u <= 6; ++u) {
    double worst_t = 0.0, worst_p = 0.0;
    int count = 0;
    for (double lp = -3.0; lp <= 2.0; lp += 0.17) {
      const double p_mpa = std::pow(10.0, lp);
      for (double t_k = 275.0; t_k <= 2273.0; t_k += 23.1) {
        if (aquaprop::CSteam97::RegionPT(p_mpa, t_k) < 0) continue;
        const double p = p_mpa * kPF[u] - kPO[u], t = t_k * kTF[u] - kTO[u];
        const double h = StmPTH(p, t, u), s = StmPTS(p, t, u);
        const double tb = StmHST(h, s, u), pb = StmHSP(h, s, u);
        EXPECT_NEAR(tb, t, 1e-6 * kTF[u]) << p_mpa << " MPa, " << t_k << " K, units " << u;
        EXPECT_NEAR((pb + kPO[u]) / (p + kPO[u]), 1.0, 1e-9) << p_mpa << " MPa, " << t_k << " K, units " << u;
        EXPECT_NEAR(StmHSV(h, s, u), StmPTV(p, t, u), 1e-9 * StmPTV(p, t, u)) << p_mpa << " MPa, " << t_k << " K";
        EXPECT_NEAR(StmHSW(h, s, u), StmPTW(p, t, u), 1e-7 * StmPTW(p, t, u)) << p_mpa << " MPa, " << t_k << " K";
        worst_t = std::fmax(worst_t, std::fabs(tb - t) / kTF[u]);
        worst_p = std::fmax(worst_p, std::fabs((pb + kPO[u]) / (p + kPO[u]) - 1.0));
        ++count;
      }
    }
    std::printf("units %d: %d states, worst |dT| %.3g K, |dp/p| %.3g via (h, s)\n", u, count, worst_t, worst_p);
  }
}

TEST(RoundTrip, QualityThroughEnthalpyAndEntropy) {
  for (int u : {0, 3, 5}) {
    for (double t_k = 275.0; t_k < 647.0; t_k += 9.7) {
      double ps = 0.0;
      aquaprop::CSteam97::SatPressure(t_k, &ps);
      const double p = ps * kPF[u] - kPO[u];
      for (double x : {0.0, 0.01, 0.3, 0.7, 0.99, 1.0}) {
        const double h = StmPQH(p, x, u), s = StmPQS(p, x, u);
        EXPECT_NEAR(StmPHQ(p, h, u), x, 1e-6) << t_k << " K, x " << x << ", units " << u;
        EXPECT_NEAR(StmPSQ(p, s, u), x, 1e-6) << t_k << " K, x " << x << ", units " << u;
        EXPECT_NEAR(StmHSQ(h, s, u), x, 1e-8) << t_k << " K, x " << x << ", units " << u;
      }
    }
  }
}

}  // namespace

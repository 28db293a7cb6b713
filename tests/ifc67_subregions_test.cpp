// IFC-67 sub-region equations: the derived volume, enthalpy, entropy and heat capacity of every
// equation code agree with each other by the thermodynamic identities (so each derivative of the
// fundamental equations is right), the volume search of codes 3 and 4 meets its pressure on the
// branch of the state's side without jumps near the critical point, and the saturated and wet
// states mix the two phases as specified.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ifc67/steam67.h"

namespace aquaprop {
namespace {

constexpr double kPc = 3208.234758592228;  // psia
constexpr double kRankine = 459.67;
// p v in Btu/lb from psia and ft3/lb, in the engine's own scale (pc vc = 30.14634565778159 Btu/lb).
constexpr double kPvToBtu = 30.14634565778159 / (kPc * 0.05077852889545364);

struct State {
  double p, t;
  int code;
};

// States spread over each equation code.
std::vector<State> StatesOfEveryCode() {
  CSteam67 st;
  std::vector<State> out;
  for (double p : {0.1, 1.0, 14.696, 200.0, 1000.0, 2500.0, 3000.0, 3200.0, 3500.0, 5000.0, 9000.0, 15000.0}) {
    for (double t = 35.0; t <= 1590.0; t += 11.0) {
      const int code = st.SubRegionPT(p, t);
      // Keep away from the saturation line and the zone bounds, where the difference steps
      // would straddle two equations.
      const double ts = p < kPc ? st.SatTemperature(p) : 705.47;
      if (std::fabs(t - ts) < 1.0 || std::fabs(t - 662.0) < 1.0 || std::fabs(t - 1094.0) < 1.0) continue;
      if (st.SubRegionPT(p, t - 0.01) != code || st.SubRegionPT(p, t + 0.01) != code) continue;
      out.push_back({p, t, code});
    }
  }
  return out;
}

TEST(Ifc67SubRegions, EveryCodeIsCovered) {
  int seen[5] = {};
  for (const State& s : StatesOfEveryCode()) ++seen[s.code];
  for (int code = 1; code <= 4; ++code) EXPECT_GT(seen[code], 3) << code;
}

// Codes 1 and 2 (Gibbs functions of p and T): cp = (dh/dT)_p and cp / T = (ds/dT)_p, by
// central differences.
TEST(Ifc67SubRegions, HeatCapacityIsTheTemperatureDerivative) {
  CSteam67 st;
  constexpr double dt = 0.01;  // degF
  for (const State& s : StatesOfEveryCode()) {
    if (s.code > 2) continue;
    SCOPED_TRACE(::testing::Message() << s.p << " psia, " << s.t << " degF, code " << s.code);
    const double cp = st.CpPT(s.p, s.t);
    const double dh = (st.EnthalpyPT(s.p, s.t + dt) - st.EnthalpyPT(s.p, s.t - dt)) / (2 * dt);
    const double ds = (st.EntropyPT(s.p, s.t + dt) - st.EntropyPT(s.p, s.t - dt)) / (2 * dt);
    EXPECT_NEAR(cp, dh, 2e-6 * cp + 1e-7);
    EXPECT_NEAR(cp / (s.t + kRankine), ds, 2e-6 * cp / (s.t + kRankine) + 1e-9);
  }
}

// Codes 1 and 2: (dh/dp)_T = v - T (dv/dT)_p and (ds/dp)_T = -(dv/dT)_p, in Btu/lb per psia.
TEST(Ifc67SubRegions, VolumeEnthalpyAndEntropyAgree) {
  CSteam67 st;
  for (const State& s : StatesOfEveryCode()) {
    if (s.code > 2) continue;
    SCOPED_TRACE(::testing::Message() << s.p << " psia, " << s.t << " degF, code " << s.code);
    const double dp = 1e-4 * s.p;
    const double dt = 0.01;
    if (st.SubRegionPT(s.p - dp, s.t) != s.code || st.SubRegionPT(s.p + dp, s.t) != s.code) continue;
    const double v = st.VolumePT(s.p, s.t);
    const double dvdt = (st.VolumePT(s.p, s.t + dt) - st.VolumePT(s.p, s.t - dt)) / (2 * dt);
    const double dhdp = (st.EnthalpyPT(s.p + dp, s.t) - st.EnthalpyPT(s.p - dp, s.t)) / (2 * dp);
    const double dsdp = (st.EntropyPT(s.p + dp, s.t) - st.EntropyPT(s.p - dp, s.t)) / (2 * dp);
    const double scale = v * kPvToBtu;
    EXPECT_NEAR(dhdp, (v - (s.t + kRankine) * dvdt) * kPvToBtu, 1e-5 * scale + 1e-9);
    EXPECT_NEAR(dsdp, -dvdt * kPvToBtu, 1e-5 * scale / (s.t + kRankine) + 1e-12);
  }
}

// Codes 3 and 4 (Helmholtz function of v and T), at a fixed volume, by central differences:
// (ds/dv)_T = (dp/dT)_v, cv = T (ds/dT)_v = (du/dT)_v, (du/dv)_T = T (dp/dT)_v - p and
// cp = cv + T (dp/dT)_v^2 / (-(dp/dv)_T), with u = h - p v.
TEST(Ifc67SubRegions, HelmholtzDerivativesAgree) {
  CSteam67 st;
  struct Props {
    double p, h, s, cp, u;
  };
  for (const State& s : StatesOfEveryCode()) {
    if (s.code < 3) continue;
    SCOPED_TRACE(::testing::Message() << s.p << " psia, " << s.t << " degF, code " << s.code);
    st.ReduceT(s.t);
    st.ReduceP(s.p);
    const double v = st.Volume34(s.p, s.t, s.code);
    auto at = [&](double vol, double t) {
      st.ReduceT(t);
      st.Sub34.Chi = vol / 0.05077852889545364;
      Props r;
      r.p = st.Pressure34(s.code);
      r.h = st.Enthalpy34(s.code);
      r.s = st.Entropy34(s.code);
      r.cp = st.Cp34(s.code);
      r.u = r.h - r.p * vol * kPvToBtu;
      return r;
    };
    const double dv = 1e-6 * v, dt = 1e-3;
    const double tr = s.t + kRankine;
    const Props c = at(v, s.t), tp = at(v, s.t + dt), tm = at(v, s.t - dt), vp = at(v + dv, s.t), vm = at(v - dv, s.t);
    const double dpdt = (tp.p - tm.p) / (2 * dt), dpdv = (vp.p - vm.p) / (2 * dv);
    const double dsdv = (vp.s - vm.s) / (2 * dv), dsdt = (tp.s - tm.s) / (2 * dt);
    const double dudt = (tp.u - tm.u) / (2 * dt), dudv = (vp.u - vm.u) / (2 * dv);
    const double cv = tr * dsdt;
    EXPECT_NEAR(dsdv, dpdt * kPvToBtu, 1e-6 * std::fabs(dpdt * kPvToBtu));
    EXPECT_NEAR(dudt, cv, 1e-6 * cv);
    EXPECT_NEAR(dudv, (tr * dpdt - c.p) * kPvToBtu, 1e-6 * std::fabs(tr * dpdt * kPvToBtu));
    EXPECT_NEAR(c.cp, cv + tr * dpdt * dpdt / -dpdv * kPvToBtu, 1e-6 * c.cp);
  }
}

TEST(Ifc67SubRegions, VolumeSearchMeetsThePressure) {
  CSteam67 st;
  for (double p = 2400.0; p <= 15700.0; p += 433.0) {
    for (double t = 662.5; t < 1094.0; t += 7.3) {
      st.ReduceT(t);
      st.ReduceP(p);
      st.TestCriticalZone(p, t);
      if (st.CriticalZone == 0) continue;
      const int code = st.SubRegionPT(p, t);
      const double v = st.Volume34(p, t, code);
      EXPECT_GT(v, 0.0207);
      EXPECT_LT(v, 0.143);
      EXPECT_NEAR(st.Pressure34(code), p, 2e-7 * p) << p << " psia, " << t << " degF";
    }
  }
}

// Every root of the code's pressure equation at (p, theta) over the search's volume range
// (0.0207 to 0.143 ft3/lb), ascending: sign changes on a fine grid of ln v, each bisected to the
// last bit. Independent of the volume search.
std::vector<double> RootsOfThePressureEquation(CSteam67& st, double p, int code) {
  std::vector<double> roots;
  const auto residual = [&](double v) {
    st.Sub34.Chi = v / 0.05077852889545364;
    return st.Pressure34(code) - p;
  };
  constexpr int kGrid = 20000;
  double a = 0.0207, fa = residual(a);
  for (int i = 1; i <= kGrid; ++i) {
    const double b = 0.0207 * std::pow(0.143 / 0.0207, static_cast<double>(i) / kGrid);
    const double fb = residual(b);
    if ((fa > 0.0) != (fb > 0.0)) {
      double lo = a, hi = b;
      const bool fallsAcross = fa > 0.0;
      for (int k = 0; k < 200; ++k) {
        const double m = 0.5 * (lo + hi);
        if (m == lo || m == hi) break;
        ((residual(m) > 0.0) == fallsAcross ? lo : hi) = m;
      }
      roots.push_back(0.5 * (lo + hi));
    }
    a = b;
    fa = fb;
  }
  return roots;
}

// Up to the critical temperature the isotherms of sub-regions 3 and 4 have a loop, and a
// pressure between its spinodals has three volumes. Steam (code 3) has the largest, liquid
// (code 4) the smallest, for (p,T) states on either side of the saturation line and for the
// saturated phases at the saturation temperature; within 1e-6 (relative) where the secant
// search's volume stands, which the published values of sub-regions 3 and 4 follow.
TEST(Ifc67SubRegions, VolumeIsTheRootOfTheStatesBranch) {
  CSteam67 st;
  int states = 0, threeRoots = 0;
  for (double p : {2400.0, 2800.0, 3000.0, 3100.0, 3200.0, 3205.0, 3207.0, 3207.9157, 3208.1, 3208.2, 3208.23,
                   3208.2345, 3208.2347}) {
    const double ts = st.SatTemperature(p);
    for (double dt :
         {-1.0, -0.1, -1e-2, -1e-3, -3e-4, -1e-4, -1e-5, -1e-6, 0.0, 1e-6, 1e-5, 1e-4, 3e-4, 1e-3, 1e-2, 0.1, 1.0}) {
      const double t = ts + dt;
      st.ReduceT(t);
      st.ReduceP(p);
      st.TestCriticalZone(p, t);
      if (st.CriticalZone == 0) continue;
      const int side = st.SubRegionPT(p, t);
      for (int code : {3, 4}) {
        if (dt != 0.0 && code != side) continue;
        SCOPED_TRACE(::testing::Message() << p << " psia, " << t << " degF, code " << code);
        st.ReduceT(t);
        const double v = st.Volume34(p, t, code);
        const std::vector<double> roots = RootsOfThePressureEquation(st, p, code);
        ASSERT_FALSE(roots.empty());
        const double want = code == 3 ? roots.back() : roots.front();
        EXPECT_NEAR(v, want, 1e-6 * want) << roots.size() << " roots, " << roots.front() << " .. " << roots.back();
        ++states;
        if (roots.size() == 3) ++threeRoots;
      }
    }
  }
  EXPECT_GT(threeRoots, 50);
  RecordProperty("states", states);
  RecordProperty("with_three_roots", threeRoots);
}

// Along an isobar next to the critical pressure the enthalpy of each side rises with T as its
// heat capacity says, from one temperature to the next 1e-7 degF away: no jump between volumes.
// (From 7.9e-6, relative, below the critical pressure up to it the equation's isotherm at the
// saturation temperature has one root only, and a side's root jumps where the other appears.)
TEST(Ifc67SubRegions, EnthalpyAlongAnIsobarNextToTheCriticalPointHasNoJump) {
  CSteam67 st;
  constexpr double kStep = 1e-7;  // degF
  constexpr int kSteps = 10000;
  double worst = 0.0;
  for (double p : {3200.0, 3205.0, 3207.0, 3207.9157, 3208.1, 3208.2}) {
    const double ts = st.SatTemperature(p);
    for (int code : {3, 4}) {
      const double dir = code == 3 ? 1.0 : -1.0;  // steam above, liquid below the saturation temperature
      double hPrev = 0.0, cpPrev = 0.0;
      for (int i = 0; i <= kSteps; ++i) {
        const double t = ts + dir * kStep * i;
        st.ReduceT(t);
        st.ReduceP(p);
        st.Volume34(p, t, code);
        const double h = st.Enthalpy34(code), cp = st.Cp34(code);
        ASSERT_GT(cp, 0.0) << p << " psia, " << t << " degF, code " << code;
        if (i > 0) {
          const double rise = dir * (h - hPrev);
          const double expected = 0.5 * (cp + cpPrev) * kStep;
          EXPECT_GT(rise, 0.0) << p << " psia, " << t << " degF, code " << code;
          EXPECT_LT(std::fabs(rise - expected), 0.05 * expected + 1e-9)
              << p << " psia, " << t << " degF, code " << code;
          worst = std::max(worst, std::fabs(rise - expected) / expected);
        }
        hPrev = h;
        cpPrev = cp;
      }
    }
  }
  RecordProperty("worst_relative_departure", std::to_string(worst));
}

TEST(Ifc67SubRegions, WetStatesMixTheSaturatedPhases) {
  CSteam67 st;
  for (double p : {0.1, 14.696, 500.0, 2000.0, 2500.0, 3000.0, 3200.0}) {
    SCOPED_TRACE(p);
    const double h0 = st.EnthalpyPX(p, 0.0), h1 = st.EnthalpyPX(p, 1.0);
    const double s0 = st.EntropyPX(p, 0.0), s1 = st.EntropyPX(p, 1.0);
    const double v0 = st.VolumePX(p, 0.0), v1 = st.VolumePX(p, 1.0);
    const double c0 = st.CpPX(p, 0.0), c1 = st.CpPX(p, 1.0);
    EXPECT_LT(h0, h1);
    EXPECT_LT(s0, s1);
    EXPECT_LT(v0, v1);
    for (double x : {0.1, 0.5, 0.9}) {
      EXPECT_NEAR(st.EnthalpyPX(p, x), h0 + x * (h1 - h0), 1e-12 * h1);
      EXPECT_NEAR(st.EntropyPX(p, x), s0 + x * (s1 - s0), 1e-12 * s1);
      EXPECT_NEAR(st.VolumePX(p, x), v0 + x * (v1 - v0), 1e-12 * v1);
      EXPECT_NEAR(st.CpPX(p, x), c0 + x * (c1 - c0), 1e-12 * (c0 + c1));
    }
    // The saturated phases are the single-phase states at the saturation temperature.
    const double ts = st.SatTemperature(p);
    EXPECT_NEAR(st.EnthalpyPT(p * (1.0 + 1e-9), ts), h0, 1e-4);
    EXPECT_NEAR(st.EnthalpyPT(p * (1.0 - 1e-9), ts), h1, 1e-4);
  }
}

// x = 0 and x = 1 are the saturated phases themselves; just inside them the mixture of both.
// The evaluation leaves the saturated values of the last inversion (Hf, Hg) alone: no property
// routine writes a field of the state.
TEST(Ifc67SubRegions, ExactQualitiesEvaluateOnePhase) {
  CSteam67 st;
  st.Hf = st.Hg = -1.0;
  const double h0 = st.EnthalpyPX(14.696, 0.0), h1 = st.EnthalpyPX(14.696, 1.0);
  EXPECT_NEAR(h1, 1150.4767, 1e-4);
  const double hx = st.EnthalpyPX(14.696, 1e-12);
  EXPECT_GT(hx, h0);
  EXPECT_NEAR(hx, h0 + 1e-12 * (h1 - h0), 1e-10);
  EXPECT_EQ(st.Hf, -1.0);
  EXPECT_EQ(st.Hg, -1.0);
}

TEST(Ifc67SubRegions, TemperatureQualityStatesGoThroughTheSaturationPressure) {
  CSteam67 st;
  for (double t = 35.0; t <= 705.0; t += 29.0) {
    const double p = st.SatPressure(t);
    EXPECT_EQ(st.EnthalpyTX(t, 0.3), st.EnthalpyPX(p, 0.3)) << t;
    EXPECT_EQ(st.VolumeTX(t, 1.0), st.VolumePX(p, 1.0)) << t;
  }
  EXPECT_EQ(st.EntropyTX(705.48, 0.5), -1900.0);
  EXPECT_EQ(st.CpPX(3208.3, 0.5), -1800.0);
  // At the critical temperature both phases come from the critical-point volume.
  EXPECT_NEAR(st.VolumeTX(705.47, 0.0), 0.0507785289, 1e-6);
}

}  // namespace
}  // namespace aquaprop

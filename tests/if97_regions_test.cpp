// Tests of the IAPWS-IF97 region routines 1, 2 and 5 and their estimates: the verification values
// of IF97 Tables 5, 15 and 42 (2007), the request-mask contract, thermodynamic consistency of the
// five outputs, never-NaN sweeps over each region, and the fitted border entropy and region-5
// temperature against the equations.
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "check_digits.h"
#include "data/if97_checks.h"
#include "if97/mask.h"
#include "if97/regions.h"
#include "if97/steam97.h"

namespace aquaprop::if97 {
namespace {

using testing::MatchesDigits;

using Routine = Properties (*)(double, double, unsigned);

struct RegionEquation {
  const char* equation;  // name in the check table
  Routine routine;
};

constexpr RegionEquation kEquations[] = {{"r1_gibbs", Region1}, {"r2_gibbs", Region2}, {"r5_gibbs", Region5}};

using Outputs = Properties;

Outputs Evaluate(Routine routine, double p, double T, unsigned mask) { return routine(p, T, mask); }

// The mask bit and value of one output named in the check table ("u" is derived from h and v).
struct Named {
  unsigned bit;
  double Outputs::*field;
};

Named ByName(const std::string& name) {
  if (name == "v") return {kMaskV, &Outputs::v};
  if (name == "h") return {kMaskH, &Outputs::h};
  if (name == "s") return {kMaskS, &Outputs::s};
  if (name == "cp") return {kMaskCp, &Outputs::cp};
  return {kMaskW, &Outputs::w};
}

// u = h - 1000 p v (p in MPa, v in m3/kg, h in kJ/kg).
double InternalEnergy(const Outputs& o, double p) { return o.h - 1000.0 * p * o.v; }

TEST(If97Regions, ReproduceTheVerificationTablesWithTheFullMaskAndEachBitAlone) {
  int rows = 0;
  for (const RegionEquation& eq : kEquations) {
    for (const auto& c : testdata::kIf97Checks) {
      if (std::strcmp(c.equation, eq.equation) != 0) continue;
      ++rows;
      ASSERT_STREQ(c.input1_name, "T");
      ASSERT_STREQ(c.input2_name, "p");
      const double T = c.input1, p = c.input2;
      const std::string out = c.output;
      SCOPED_TRACE(std::string(eq.equation) + " Table " + c.table + " " + out + " at p = " + std::to_string(p) +
                   " MPa, T = " + std::to_string(T) + " K");
      const Outputs full = Evaluate(eq.routine, p, T, kRegionOutputs);
      if (out == "u") {
        EXPECT_TRUE(MatchesDigits(InternalEnergy(full, p), c.value, c.digits));
        Outputs alone;
        alone.v = Evaluate(eq.routine, p, T, kMaskV).v;
        alone.h = Evaluate(eq.routine, p, T, kMaskH).h;
        EXPECT_TRUE(MatchesDigits(InternalEnergy(alone, p), c.value, c.digits));
        continue;
      }
      const Named named = ByName(out);
      EXPECT_TRUE(MatchesDigits(full.*named.field, c.value, c.digits)) << "mask 248";
      EXPECT_TRUE(MatchesDigits(Evaluate(eq.routine, p, T, named.bit).*named.field, c.value, c.digits))
          << "mask " << named.bit;
    }
  }
  EXPECT_EQ(rows, 3 * 3 * 6);  // three states per table, six values per state
}

// Every mask from 0 to 255: the requested outputs are computed (and agree with the full mask to
// rounding), every other field holds 0, as does the pressure, which regions 1, 2 and 5 never
// compute. Covers mask 0 and bits 1, 2 and 4 alone.
TEST(If97Regions, ComputeExactlyTheRequestedOutputs) {
  struct Case {
    Routine routine;
    double p, T;
  };
  const Case cases[] = {{Region1, 3.0, 300.0}, {Region2, 0.0035, 700.0}, {Region5, 30.0, 2000.0}};
  for (const Case& c : cases) {
    const Outputs full = Evaluate(c.routine, c.p, c.T, kRegionOutputs);
    for (unsigned mask = 0; mask < 256; ++mask) {
      SCOPED_TRACE("p = " + std::to_string(c.p) + " MPa, T = " + std::to_string(c.T) + " K, mask " +
                   std::to_string(mask));
      const Outputs o = Evaluate(c.routine, c.p, c.T, mask);
      EXPECT_EQ(o.p, 0.0);
      const struct {
        unsigned bit;
        double got, want;
      } fields[] = {{kMaskV, o.v, full.v},
                    {kMaskH, o.h, full.h},
                    {kMaskS, o.s, full.s},
                    {kMaskCp, o.cp, full.cp},
                    {kMaskW, o.w, full.w}};
      for (const auto& f : fields) {
        if (mask & f.bit) {
          EXPECT_NEAR(f.got, f.want, 1e-14 * std::fabs(f.want)) << "bit " << f.bit;
        } else {
          EXPECT_EQ(f.got, 0.0) << "bit " << f.bit << " computed";
        }
      }
    }
  }
}

// The five outputs must be one consistent Gibbs function: cp = (dh/dT)_p, (ds/dT)_p = cp / T,
// (d(h - T s)/dp)_T = v, and w^2 = -v^2 / (dv/dp)_s with (dv/dp)_s = (dv/dp)_T + T (dv/dT)_p^2 / cp.
// Central differences; this exercises every derivative sum at states the tables do not cover.
TEST(If97Regions, OutputsAreThermodynamicallyConsistent) {
  struct Case {
    Routine routine;
    double p, T;  // MPa, K
  };
  const Case cases[] = {
      {Region1, 0.01, 280.0},  {Region1, 5.0, 350.0},     {Region1, 20.0, 450.0},  {Region1, 50.0, 550.0},
      {Region1, 100.0, 620.0}, {Region1, 110.32, 273.15}, {Region2, 1e-6, 300.0},  {Region2, 0.1, 400.0},
      {Region2, 2.0, 600.0},   {Region2, 16.0, 640.0},    {Region2, 25.0, 800.0},  {Region2, 90.0, 1073.15},
      {Region5, 0.01, 1100.0}, {Region5, 5.0, 1500.0},    {Region5, 30.0, 1800.0}, {Region5, 50.0, 2273.15},
  };
  constexpr double kStep = 1e-5;           // relative step of the differences
  constexpr double kLiquidPressure = 100;  // MPa: the liquid's pressure step is kStep times this,
                                           // as its volume changes too little over a relative step
  constexpr double kTol = 1e-7;            // relative agreement expected (the differences reach 1e-8)
  for (const Case& c : cases) {
    SCOPED_TRACE("p = " + std::to_string(c.p) + " MPa, T = " + std::to_string(c.T) + " K");
    const Outputs o = Evaluate(c.routine, c.p, c.T, kRegionOutputs);
    const double dT = kStep * c.T, dp = kStep * (c.routine == Region1 ? kLiquidPressure : c.p);
    const Outputs tp = Evaluate(c.routine, c.p, c.T + dT, kRegionOutputs);
    const Outputs tm = Evaluate(c.routine, c.p, c.T - dT, kRegionOutputs);
    const Outputs pp = Evaluate(c.routine, c.p + dp, c.T, kRegionOutputs);
    const Outputs pm = Evaluate(c.routine, c.p - dp, c.T, kRegionOutputs);

    EXPECT_NEAR((tp.h - tm.h) / (2 * dT), o.cp, kTol * o.cp) << "cp against dh/dT";
    EXPECT_NEAR(c.T * (tp.s - tm.s) / (2 * dT), o.cp, kTol * o.cp) << "cp against T ds/dT";
    const double dg_dp = ((pp.h - c.T * pp.s) - (pm.h - c.T * pm.s)) / (2 * dp);  // kJ/(kg MPa)
    EXPECT_NEAR(dg_dp / 1000.0, o.v, kTol * o.v) << "v against dg/dp";

    const double dv_dp = (pp.v - pm.v) / (2 * dp) * 1e-6;  // m3/(kg Pa)
    const double dv_dT = (tp.v - tm.v) / (2 * dT);         // m3/(kg K)
    const double dv_dp_s = dv_dp + c.T * dv_dT * dv_dT / (1000.0 * o.cp);
    EXPECT_NEAR(std::sqrt(-o.v * o.v / dv_dp_s), o.w, kTol * o.w) << "w against (dv/dp)_s";
  }
}

// Finite, physically signed outputs at every node of a dense grid.
void ExpectSound(Routine routine, double p, double T) {
  const Outputs o = Evaluate(routine, p, T, kRegionOutputs);
  const bool ok = std::isfinite(o.h) && std::isfinite(o.s) && o.v > 0.0 && std::isfinite(o.v) && o.cp > 0.0 &&
                  std::isfinite(o.cp) && o.w > 0.0 && std::isfinite(o.w);
  EXPECT_TRUE(ok) << "p = " << p << " MPa, T = " << T << " K: v " << o.v << " h " << o.h << " s " << o.s << " cp "
                  << o.cp << " w " << o.w;
}

// n + 1 pressures from lo to hi, evenly spaced in log p.
template <class F>
void LogSweep(double lo, double hi, int n, F f) {
  for (int i = 0; i <= n; ++i) f(i == n ? hi : lo * std::pow(hi / lo, static_cast<double>(i) / n));
}

TEST(If97Regions, Region1IsSoundOverItsRegion) {
  // From the saturation pressure (region 1 includes the saturated liquid) to 110.32 MPa.
  for (int i = 0; i <= 140; ++i) {
    const double T = 273.15 + 2.5 * i;
    double ps = 0.0;
    ASSERT_EQ(CSteam97::SatPressure(T, &ps), 0);
    LogSweep(ps, 110.32, 60, [&](double p) { ExpectSound(Region1, p, T); });
  }
}

TEST(If97Regions, Region2IsSoundOverItsRegionAndItsBorders) {
  // From 1e-7 MPa up to the saturation pressure, the B23 line or 100 MPa; and on the 1073.15 K
  // border up to 110.32 MPa, where callers evaluate it too.
  for (int i = 0; i <= 160; ++i) {
    const double T = 273.15 + 5.0 * i;
    double top = 100.0;
    if (T <= 623.15) {
      ASSERT_EQ(CSteam97::SatPressure(T, &top), 0);
    } else if (T <= 863.15) {
      top = CSteam97::B23Pressure(T);
    }
    LogSweep(1e-7, top, 60, [&](double p) { ExpectSound(Region2, p, T); });
  }
  LogSweep(1e-7, 110.32, 200, [](double p) { ExpectSound(Region2, p, 1073.15); });
}

TEST(If97Regions, Region5IsSoundOverItsRegion) {
  for (int i = 0; i <= 120; ++i) {
    const double T = 1073.15 + 10.0 * i;
    LogSweep(1e-7, 50.0, 60, [&](double p) { ExpectSound(Region5, p, T); });
  }
}

TEST(If97Regions, BorderEntropyEstimateUsesTheRangeOfItsPressure) {
  struct Case {
    double p;         // MPa
    double estimate;  // kJ/(kg K), 8 significant digits
    double tol;       // band of the range, kJ/(kg K)
  };
  const Case cases[] = {{0.05, 9.8984697, 0.2}, {8.0, 7.5283022, 0.1}, {1.0, 8.3735279, 0.2}};
  for (const Case& c : cases) {
    double tol = 0.0;
    EXPECT_TRUE(MatchesDigits(EstimateS1073(c.p, &tol), c.estimate, 8)) << "p = " << c.p;
    EXPECT_EQ(tol, c.tol) << "p = " << c.p;
  }
  double tol = 0.0;
  EstimateS1073(0.0499, &tol);
  EXPECT_EQ(tol, 0.1) << "just below 0.05 MPa, the first range";
  EstimateS1073(7.99, &tol);
  EXPECT_EQ(tol, 0.2) << "just below 8 MPa, the middle range";

  // The exact border value at 1 MPa, and the estimate within its band of it.
  Outputs exact = Evaluate(Region2, 1.0, 1073.15, kMaskS);
  EXPECT_TRUE(MatchesDigits(exact.s, 8.5023610, 8));
  EXPECT_LT(std::fabs(EstimateS1073(1.0, &tol) - exact.s), tol);
}

TEST(If97Regions, BorderEntropyEstimateStaysInItsBandFrom0001MPa) {
  LogSweep(0.001, 110.32, 2000, [](double p) {
    double tol = 0.0;
    const double estimate = EstimateS1073(p, &tol);
    const double exact = Evaluate(Region2, p, 1073.15, kMaskS).s;
    EXPECT_LE(std::fabs(estimate - exact), tol) << "p = " << p << " MPa";
  });
}

TEST(If97Regions, Region5TemperatureEstimate) {
  // 5220.65645 kJ/kg is the enthalpy at 0.01 MPa and 1500 K.
  EXPECT_TRUE(MatchesDigits(Evaluate(Region5, 0.01, 1500.0, kMaskH).h, 5220.65645, 9));
  EXPECT_TRUE(MatchesDigits(EstimateT5(5220.65645), 1502.1, 5));
  // Within 12 K of the true temperature over region 5 up to 10 MPa.
  for (int i = 0; i <= 120; ++i) {
    const double T = 1073.15 + 10.0 * i;
    LogSweep(1e-3, 10.0, 40, [&](double p) {
      EXPECT_NEAR(EstimateT5(Evaluate(Region5, p, T, kMaskH).h), T, 12.0) << "p = " << p << " MPa";
    });
  }
}

}  // namespace
}  // namespace aquaprop::if97

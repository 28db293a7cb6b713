// CTransport: viscosity (IAPWS 2008, Table 4 check values, mu2 = 1) and thermal conductivity
// (industrial equation of the IAPWS revised release of 1998), validity ranges, status rule.
#include "transport/transport.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "check_digits.h"
#include "data/conductivity_pt_table.h"
#include "data/transport_checks.h"
#include "if97/mask.h"
#include "if97/steam97.h"

namespace aquaprop {
namespace {

using testing::MatchesDigits;

constexpr double kInf = std::numeric_limits<double>::infinity();

double Above(double x) { return std::nextafter(x, kInf); }
double Below(double x) { return std::nextafter(x, -kInf); }

// Any pressure of the first viscosity band, MPa; the check values are given by T and rho.
constexpr double kLowPressure = 0.1;

TEST(Viscosity, Iapws2008Table4) {
  for (const auto& c : testdata::kViscosityChecks) {
    CTransport tr;
    tr.CalcViscosity(kLowPressure, c.t, 1.0 / c.rho);
    ASSERT_EQ(tr.Status, 0) << c.t << " K, " << c.rho << " kg/m3";
    EXPECT_TRUE(MatchesDigits(tr.GetViscosity() * 1e6, c.expected, c.digits))
        << c.t << " K, " << c.rho << " kg/m3 (" << c.source << ")";
  }
}

TEST(Conductivity, CheckValues) {
  for (const auto& c : testdata::kConductivityChecks) {
    CTransport tr;
    tr.CalcConductivity(kLowPressure, c.t, 1.0 / c.rho);
    ASSERT_EQ(tr.Status, 0) << c.t << " K, " << c.rho << " kg/m3";
    EXPECT_TRUE(MatchesDigits(tr.GetConductivity(), c.expected, c.digits))
        << c.t << " K, " << c.rho << " kg/m3 (" << c.source << ")";
  }
}

// The tabulated conductivities are the industrial equation at IF97 densities, printed to
// 0.1 mW/(m K): with the table's own densities every point lies within half a unit of that digit
// (a hair more for the eighteen points within 0.001 mW/(m K) of a rounding edge). Outside the
// range the point gives its code: -1100 below 273.16 K, -5100 outside the validity range.
TEST(Conductivity, ReleaseTableAtTabulatedDensities) {
  constexpr double kTolerance = 0.051;  // mW/(m K)
  int computed = 0;
  for (const auto& pt : testdata::kConductivityTable) {
    CTransport tr;
    tr.CalcConductivity(pt.p, pt.t, 1.0 / pt.rho);
    if (pt.in_range == 1) {
      ASSERT_EQ(tr.Status, 0) << pt.p << " MPa, " << pt.t << " K";
      EXPECT_NEAR(tr.GetConductivity() * 1000.0, pt.lambda, kTolerance) << pt.p << " MPa, " << pt.t << " K";
      ++computed;
    } else {
      EXPECT_EQ(tr.GetConductivity(), pt.t < CTransport::kTMin ? -1100.0 : -5100.0) << pt.p << " MPa, " << pt.t << " K";
    }
  }
  EXPECT_GT(computed, 500);
}

// The same table at the densities of the library's own IF97 (p, T) state: specific volume from
// SetPT, handed to CalcConductivity as the exports do.
TEST(Conductivity, ReleaseTableAtIf97Densities) {
  constexpr double kTolerance = 0.051;  // mW/(m K)
  CSteam97 steam;
  CTransport tr;
  for (const auto& pt : testdata::kConductivityTable) {
    steam.SetPT(pt.p, pt.t, if97::kMaskV);
    ASSERT_EQ(steam.Status, 0) << pt.p << " MPa, " << pt.t << " K";
    tr.CalcConductivity(pt.p, pt.t, steam.GetV());
    if (pt.in_range == 1) {
      ASSERT_EQ(tr.Status, 0) << pt.p << " MPa, " << pt.t << " K";
      EXPECT_NEAR(tr.GetConductivity() * 1000.0, pt.lambda, kTolerance) << pt.p << " MPa, " << pt.t << " K";
    } else {
      EXPECT_LE(tr.GetConductivity(), -1100.0) << pt.p << " MPa, " << pt.t << " K";
    }
  }
}

// Only the critical-region term tells the two branches of S apart at Tr = 1 exactly: with
// S = C6 / dT^(3/5) the 647.26 K point would give 0.833981596 instead of 0.833983144.
TEST(Conductivity, ReducedTemperatureOneTakesTheSupercriticalBranch) {
  CTransport tr;
  tr.CalcConductivity(kLowPressure, 647.26, 1.0 / 317.7);
  ASSERT_EQ(tr.Status, 0);
  EXPECT_TRUE(MatchesDigits(tr.Lambda, 0.833983144, 9));
  tr.CalcConductivity(kLowPressure, Below(647.26), 1.0 / 317.7);
  ASSERT_EQ(tr.Status, 0);
  EXPECT_TRUE(MatchesDigits(tr.Lambda, 0.833981596, 9));
}

struct RangeCase {
  double p;  // MPa
  double t;  // K
  int status;
};

// Inputs common to both equations: 0 to 1000 MPa, 273.16 to 1173.15 K, bounds included;
// pressure tested before temperature.
constexpr double kValidV = 0.001;  // m3/kg

TEST(Transport, InputBounds) {
  const RangeCase cases[] = {
      {0.0, 300.0, 0},
      {Below(0.0), 300.0, -1300},
      {-1900.0, 300.0, -1300},
      {1000.0, 300.0, 0},
      {Above(1000.0), 300.0, -1200},
      {1.0, 273.16, 0},
      {1.0, Below(273.16), -1100},
      {1.0, 273.15, -1100},
      {1.0, -1800.0, -1100},
      {1.0, Above(1173.15), -1000},
      {Above(1000.0), 200.0, -1200},
      {Below(0.0), 2000.0, -1300},
  };
  for (const auto& c : cases) {
    CTransport mu;
    mu.CalcViscosity(c.p, c.t, kValidV);
    EXPECT_EQ(mu.Status, c.status) << "viscosity " << c.p << " MPa, " << c.t << " K";
    CTransport k;
    k.CalcConductivity(c.p, c.t, kValidV);
    EXPECT_EQ(k.Status, c.status) << "conductivity " << c.p << " MPa, " << c.t << " K";
  }
}

// Each viscosity band includes its lower end and no more than its temperature limit; at 1000 MPa
// there is no limit.
TEST(Viscosity, ValidityBands) {
  const RangeCase cases[] = {
      {Below(300.0), 1173.15, 0},
      {300.0, 873.15, 0},
      {300.0, Above(873.15), -5100},
      {Below(350.0), Above(873.15), -5100},
      {Below(350.0), 873.15, 0},
      {350.0, 433.15, 0},
      {350.0, Above(433.15), -5100},
      {Below(500.0), 433.15, 0},
      {500.0, 373.15, 0},
      {500.0, Above(373.15), -5100},
      {Below(1000.0), 373.15, 0},
      {Below(1000.0), Above(373.15), -5100},
      {1000.0, 1173.15, 0},
  };
  for (const auto& c : cases) {
    CTransport tr;
    tr.CalcViscosity(c.p, c.t, kValidV);
    EXPECT_EQ(tr.Status, c.status) << c.p << " MPa, " << c.t << " K";
    if (c.status == 0) {
      EXPECT_GT(tr.GetViscosity(), 0.0) << c.p << " MPa, " << c.t << " K";
    }
  }
}

// Strict comparisons, in the order 70 MPa above 773.15 K, 40 MPa above 923.15 K, 1073.15 K.
TEST(Conductivity, ValidityRange) {
  const RangeCase cases[] = {
      {70.0, 800.0, 0},
      {70.0001, 800.0, -5100},
      {Above(70.0), Above(773.15), -5100},
      {80.0, 800.0, -5100},
      {1000.0, 773.15, 0},
      {40.0, 1000.0, 0},
      {Above(40.0), Above(923.15), -5100},
      {45.0, 923.15, 0},
      {45.0, Above(923.15), -5100},
      {0.1, 1073.15, 0},
      {0.0, Above(1073.15), -5100},
      {0.1, 1173.15, -5100},
  };
  for (const auto& c : cases) {
    CTransport tr;
    tr.CalcConductivity(c.p, c.t, kValidV);
    EXPECT_EQ(tr.Status, c.status) << c.p << " MPa, " << c.t << " K";
    if (c.status == 0) {
      EXPECT_GT(tr.GetConductivity(), 0.0) << c.p << " MPa, " << c.t << " K";
    }
  }
}

TEST(Transport, ConstructedZero) {
  const CTransport tr;
  EXPECT_EQ(tr.P, 0.0);
  EXPECT_EQ(tr.T, 0.0);
  EXPECT_EQ(tr.V, 0.0);
  EXPECT_EQ(tr.Mu, 0.0);
  EXPECT_EQ(tr.Lambda, 0.0);
  EXPECT_EQ(tr.Status, 0);
}

// The getters return the status in place of the value after a failure; a failing step leaves
// the result of the last success in its field, and each calculation writes only its own result.
// Status is shared: after a failed conductivity the viscosity getter reports it too.
TEST(Transport, StatusRuleOfGetters) {
  CTransport tr;
  tr.CalcViscosity(1.0, 400.0, 0.001);
  ASSERT_EQ(tr.Status, 0);
  const double mu = tr.Mu;
  EXPECT_EQ(tr.GetViscosity(), mu);
  tr.CalcConductivity(1.0, 400.0, 0.001);
  ASSERT_EQ(tr.Status, 0);
  const double lambda = tr.Lambda;
  EXPECT_EQ(tr.GetConductivity(), lambda);
  EXPECT_EQ(tr.Mu, mu);

  tr.CalcViscosity(1.0, 1200.0, 0.001);
  EXPECT_EQ(tr.GetViscosity(), -1000.0);
  EXPECT_EQ(tr.GetConductivity(), -1000.0);
  EXPECT_EQ(tr.Mu, mu);
  EXPECT_EQ(tr.Lambda, lambda);

  tr.CalcConductivity(80.0, 800.0, 0.01);
  EXPECT_EQ(tr.GetConductivity(), -5100.0);
  EXPECT_EQ(tr.GetViscosity(), -5100.0);
  EXPECT_EQ(tr.Lambda, lambda);

  tr.CalcViscosity(80.0, 800.0, 0.01);
  EXPECT_EQ(tr.Status, 0);
  EXPECT_EQ(tr.GetViscosity(), tr.Mu);
  EXPECT_NE(tr.Mu, mu);
  EXPECT_EQ(tr.Lambda, lambda);
}

// Each setter stores its value before testing it, and a calculation stops at the first failing
// setter: the later inputs keep their old values.
TEST(Transport, StopsAtFirstFailingInput) {
  CTransport tr;
  tr.CalcViscosity(1.0, 400.0, 0.001);
  tr.CalcViscosity(-5.0, 2000.0, 0.5);
  EXPECT_EQ(tr.Status, -1300);
  EXPECT_EQ(tr.P, -5.0);
  EXPECT_EQ(tr.T, 400.0);
  EXPECT_EQ(tr.V, 0.001);
  tr.CalcConductivity(2.0, 2000.0, 0.5);
  EXPECT_EQ(tr.Status, -1000);
  EXPECT_EQ(tr.P, 2.0);
  EXPECT_EQ(tr.T, 2000.0);
  EXPECT_EQ(tr.V, 0.001);
}

// A failed IF97 state step hands its status on through the volume getter. Pressure and
// temperature are tested first, then the validity range, then the volume: a code in the volume
// slot ends the calculation with that code and no result is written. Any other non-positive
// volume, or one that is not a number, is below range.
TEST(Transport, CodeInVolumeSlotIsHandedOn) {
  struct Case {
    double p, t, v;
    int viscosity, conductivity;
  };
  const Case cases[] = {
      {60.0, 1100.0, -1000.0, -1000, -5100},    // IF97 (p, T) above 1073.15 K at more than 50 MPa
      {25.0, 650.0, -1600.0, -1600, -1600},     // region-3 volume not found
      {-1900.0, 700.0, -1900.0, -1300, -1300},  // failed saturation step, code in the pressure slot
      {30.0, -1800.0, -1800.0, -1100, -1100},   // failed saturation step, code in the temperature slot
      {1.0, 400.0, 0.0, -1400, -1400},         {1.0, 400.0, -0.5, -1400, -1400},
      {1.0, 400.0, -1e300, -1400, -1400},      {1.0, 400.0, std::numeric_limits<double>::quiet_NaN(), -1400, -1400},
  };
  for (const auto& c : cases) {
    CTransport tr;
    tr.CalcViscosity(c.p, c.t, c.v);
    EXPECT_EQ(tr.Status, c.viscosity) << c.p << " MPa, " << c.t << " K, " << c.v;
    EXPECT_EQ(tr.Mu, 0.0);
    tr.CalcConductivity(c.p, c.t, c.v);
    EXPECT_EQ(tr.Status, c.conductivity) << c.p << " MPa, " << c.t << " K, " << c.v;
    EXPECT_EQ(tr.Lambda, 0.0);
  }
}

// A real failed (p, T) state: above 1073.15 K at more than 50 MPa SetPT leaves -1000, which
// GetV returns in place of the volume. Pressure and temperature are within both equations' input
// range, so the viscosity ends with the state's code; the conductivity range test comes first.
TEST(Transport, FailedIf97StateHandsOnItsStatus) {
  CSteam97 steam;
  steam.SetPT(60.0, 1100.0, if97::kMaskV);
  ASSERT_EQ(steam.Status, -1000);
  CTransport tr;
  tr.CalcViscosity(60.0, 1100.0, steam.GetV());
  EXPECT_EQ(tr.GetViscosity(), -1000.0);
  tr.CalcConductivity(60.0, 1100.0, steam.GetV());
  EXPECT_EQ(tr.GetConductivity(), -5100.0);
  steam.SetPT(50.0, 1100.0, if97::kMaskV);
  ASSERT_EQ(steam.Status, 0);
  tr.CalcViscosity(50.0, 1100.0, steam.GetV());
  EXPECT_EQ(tr.Status, 0);
  EXPECT_GT(tr.GetViscosity(), 0.0);
}

// Over the whole input box, from the densest IF97 state (0.000952907904 m3/kg) down to zero
// density, every result is a finite positive value or an error code.
TEST(Transport, SweepGivesValueOrCode) {
  constexpr int kSteps = 48;
  for (int ip = 0; ip <= kSteps; ++ip) {
    const double p = 1000.0 * ip / kSteps;
    for (int it = 0; it <= kSteps; ++it) {
      const double t = CTransport::kTMin + (CTransport::kTMax - CTransport::kTMin) * it / kSteps;
      for (int iv = 0; iv <= kSteps; ++iv) {
        const double v = iv == kSteps ? kInf : 9e-4 * std::pow(10.0, 7.0 * iv / kSteps);
        CTransport tr;
        tr.CalcViscosity(p, t, v);
        const double mu = tr.GetViscosity();
        EXPECT_TRUE(tr.Status == 0 ? std::isfinite(mu) && mu > 0.0 : mu <= -1000.0) << p << " " << t << " " << v;
        tr.CalcConductivity(p, t, v);
        const double k = tr.GetConductivity();
        EXPECT_TRUE(tr.Status == 0 ? std::isfinite(k) && k > 0.0 : k <= -1000.0) << p << " " << t << " " << v;
      }
    }
  }
}

}  // namespace
}  // namespace aquaprop

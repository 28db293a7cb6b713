// The IFC-67 path of the exports (option-code bit 3): published values through the exports,
// the engine's tighter limits in internal units, codes passing every unit system unchanged, the
// phase of states just outside the saturation dome, heat capacities next to the critical point
// and of wet states, and the range codes of (p,h) and (p,s) states beyond 30 or 1600 degF.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "aquaprop.h"
#include "check_digits.h"
#include "data/unit_factors.h"

namespace {

using aquaprop::testing::MatchesDigits;

// The unit systems of the option code: a caller value is the SI value times the factor, minus
// the offset (MPa, K, kJ/kg, kJ/(kg K), m3/kg).
struct Units {
  double p, pOffset, t, tOffset, h, s;
};
constexpr Units kUnits[7] = {
    {aquaprop::testdata::kLibraryPsiaPerMPa, 0.0, 1.8, 459.67, aquaprop::testdata::kBtuPerLbPerKJPerKg,
     aquaprop::testdata::kKcalPerKJ},
    {10.0, 0.0, 1.0, 273.15, 1.0, 1.0},
    {aquaprop::testdata::kLibraryPsiaPerMPa, aquaprop::testdata::kLibraryPsigOffset, 1.8, 459.67,
     aquaprop::testdata::kBtuPerLbPerKJPerKg, aquaprop::testdata::kKcalPerKJ},
    {1.0, 0.0, 1.0, 0.0, 1.0, 1.0},
    {1000.0, 0.0, 1.0, 273.15, 1.0, 1.0},
    {10.0, 0.0, 1.0, 273.15, aquaprop::testdata::kKcalPerKJ, aquaprop::testdata::kKcalPerKJ},
    {aquaprop::testdata::kLibraryKgfCm2PerMPa, 0.0, 1.0, 273.15, aquaprop::testdata::kKcalPerKJ,
     aquaprop::testdata::kKcalPerKJ},
};

using Export = double (*)(double, double, int32_t);

TEST(Ifc67Exports, PublishedValuesInSiUnits) {
  EXPECT_TRUE(MatchesDigits(StmPTH(1.0, 500.0, 11), 2890.514, 7));
  EXPECT_TRUE(MatchesDigits(StmPTV(1.0, 500.0, 11), 0.2206059, 7));
  EXPECT_TRUE(MatchesDigits(StmPTS(1.0, 500.0, 11), 6.823200, 7));
  EXPECT_TRUE(MatchesDigits(StmPTC(1.0, 500.0, 11), 2.310320, 7));
  EXPECT_TRUE(MatchesDigits(StmTP(373.15, 11), 0.1013253, 7));
  EXPECT_TRUE(MatchesDigits(StmPT(0.101325, 11), 373.14993, 8));
  EXPECT_TRUE(MatchesDigits(StmPHQ(1.0, 2000.0, 11), 0.61453, 5));
  // The same engine value in another unit system: converted by the output factor only.
  EXPECT_NEAR(StmPTH(10.0, 226.85, 9), StmPTH(1.0, 500.0, 11), 1e-9);
  EXPECT_NEAR(StmPTH(aquaprop::testdata::kLibraryPsiaPerMPa, 440.33, 8),
              StmPTH(1.0, 500.0, 11) * aquaprop::testdata::kBtuPerLbPerKJPerKg, 1e-9);
}

TEST(Ifc67Exports, EngineLimitsInInternalUnits) {
  struct Case {
    double (*fn)(double, double, int32_t);
    double a, b, code;
  };
  const Case cases[] = {
      {StmPTH, 1.0, 1144.26, 0},       {StmPTH, 1.0, 1144.27, -1000}, {StmPTH, 0.00061, 400.0, 0},
      {StmPTH, 0.00060, 400.0, -1300}, {StmPTH, 108.24, 500.0, 0},    {StmPTH, 108.26, 500.0, -1200},
      {StmPQH, 22.2, 0.0, -1800},      {StmTQH, 647.4, 0.0, -1900},   {StmPHT, 1.0, 4186.9, -2200},
      {StmPHT, 1.0, -0.014, -2100},    {StmPST, 1.0, 12.06, -2400},   {StmPST, 0.1, -0.0108, -2300},
  };
  for (const Case& c : cases) {
    const double r = c.fn(c.a, c.b, 11);
    if (c.code == 0) {
      EXPECT_GT(r, -1000.0) << c.a << ", " << c.b;
    } else {
      EXPECT_EQ(r, c.code) << c.a << ", " << c.b;
    }
  }
  // Without bit 3 the IF97 engine takes the same states.
  EXPECT_GT(StmPTH(1.0, 1200.0, 3), 0.0);
  EXPECT_GT(StmPTH(0.0005, 400.0, 3), 0.0);
}

TEST(Ifc67Exports, CodesPassEveryUnitSystemUnchanged) {
  const double tf[] = {1.8, 1, 1.8, 1, 1, 1, 1}, to[] = {459.67, 273.15, 459.67, 0, 273.15, 273.15, 273.15};
  for (int u = 0; u <= 6; ++u) {
    EXPECT_EQ(StmTP(700.0 * tf[u] - to[u], 8 + u), -1900.0) << u;
    EXPECT_EQ(StmPTH(1.0 * (u == 0 || u == 2 ? aquaprop::testdata::kLibraryPsiaPerMPa
                            : u == 4         ? 1000.0
                            : u == 3         ? 1.0
                                             : 10.0) -
                         (u == 2 ? aquaprop::testdata::kLibraryPsigOffset : 0.0),
                     1200.0 * tf[u] - to[u], 8 + u),
              -1000.0)
        << u;
  }
}

TEST(Ifc67Exports, ExportsWithoutAnIfc67Path) {
  EXPECT_EQ(StmPVT(1e9, -1e9, 8), -2000.0);
  EXPECT_EQ(StmPTW(aquaprop::testdata::kLibraryPsiaPerMPa, 440.33, 8),
            StmPTW(aquaprop::testdata::kLibraryPsiaPerMPa, 440.33, 0));
  EXPECT_EQ(StmPTR(1.0, 500.0, 11), 0.0);
  EXPECT_EQ(StmPTM(1.0, 500.0, 11), StmPTM(1.0, 500.0, 3));
  EXPECT_EQ(StmPQW(1.0, 0.5, 11), StmPQW(1.0, 0.5, 3));
}

// The faults of single states once found on the IFC-67 path, each with its sound result: `got`
// lies within `tol` of `want` and, with side +1 / -1, at or above / at or below it.
TEST(Ifc67Exports, ReportedStatesGiveTheSoundResult) {
  const double hg1 = StmPQH(1.0, 1.0, 11);   // 2776.1667236953822 kJ/kg
  const double hAbove = 2776.1667264715493;  // 1e-9 relative above it
  const double hf1Below = StmPQH(1.0, 0.0, 11) * (1.0 - 1e-9);
  const double pLow = 0.00090820789832810013, sLow = 9.0119187377932821;  // 1e-8 above sg
  const double h22a = 2202.95734510062, h22b = 2202.9573451006249;
  const double tolH = 2.4e-4;   // kJ/kg: the (p,h) iteration ends within 1e-4 Btu/lb (in K, over cp)
  const double tolSH = 1.2e-3;  // kJ/kg: T (278 K) times the 1e-6 Btu/(lb degF) of the (p,s) iteration
  const double pKpa = 20623.7409293542, p20 = pKpa / 1000.0, hf20 = 1861.340221470773;  // hf at p20
  const double kAny = INFINITY;
  const struct {
    const char* call;
    double got, want, tol;
    int side;
  } cases[] = {
      // Heat capacities next to the critical point (647.3 K, 22.12 MPa), negative at first, then
      // refused (-2000): the volume lay on the rising part of the isotherm. On the branch of the
      // state's side they are positive (and large: 1e5 to 1e7 kJ/(kg K)).
      {"StmTQC(647.2999, 1)", StmTQC(647.2999, 1.0, 11), 0.0, kAny, +1},
      {"StmPTC(22.1199978, 647.29999835)", StmPTC(22.1199978, 647.29999835, 11), 0.0, kAny, +1},
      {"StmPQC(22.119993521434665, 0.366...)", StmPQC(22.119993521434665, 0.36645399597028133, 11), 0.0, kAny, +1},
      {"StmPHC of a wet state there", StmPHC(22.119931089477276, 2107.3719877825984, 11), 0.0, kAny, +1},
      {"StmPSC of a wet state there", StmPSC(22.119931089477276, 4.4428633110349764, 11), 0.0, kAny, +1},
      // Steam 1e-9 above hg at 1 MPa: the vapour's entropy and volume, not the liquid's.
      {"StmPHT(1, hg+): at or above Tsat", StmPHT(1.0, hAbove, 11), StmPT(1.0, 11), tolH / 2.0, +1},
      {"StmPHS(1, hg+) = sg", StmPHS(1.0, hAbove, 11), StmPQS(1.0, 1.0, 11), 1e-8, +1},
      {"StmPHV(1, hg+) = vg", StmPHV(1.0, hAbove, 11), StmPQV(1.0, 1.0, 11), 1e-6, +1},
      {"StmPHQ(1, hg+)", StmPHQ(1.0, hAbove, 11), 1.0, 0.0, 0},
      {"StmPHS(1, hg) = sg", StmPHS(1.0, hg1, 11), StmPQS(1.0, 1.0, 11), 1e-8, 0},
      {"StmPHT(1, hf-): at or below Tsat", StmPHT(1.0, hf1Below, 11), StmPT(1.0, 11), tolH / 4.0, -1},
      {"StmPHS(1, hf-) = sf", StmPHS(1.0, hf1Below, 11), StmPQS(1.0, 0.0, 11), 1e-8, -1},
      {"StmPHV(1, hf-) = vf", StmPHV(1.0, hf1Below, 11), StmPQV(1.0, 0.0, 11), 1e-9, -1},
      {"StmPSH(pLow, sg+) = hg", StmPSH(pLow, sLow, 11), StmPQH(pLow, 1.0, 11), tolSH, +1},
      // Superheated steam at 22 MPa: both enthalpies one ulp apart solve to the same state.
      {"StmPHT(22, h22a): above Tsat", StmPHT(22.0, h22a, 11), StmPT(22.0, 11), kAny, +1},
      {"StmPHT(22, h22b): above Tsat", StmPHT(22.0, h22b, 11), StmPT(22.0, 11), kAny, +1},
      {"StmPTH(22, StmPHT(22, h22a))", StmPTH(22.0, StmPHT(22.0, h22a, 11), 11), h22a, tolH, 0},
      {"StmPTH(22, StmPHT(22, h22b))", StmPTH(22.0, StmPHT(22.0, h22b, 11), 11), h22b, tolH, 0},
      {"StmPHQ(22, 2232.9599)", StmPHQ(22.0, 2232.9599, 11), 1.0, 0.0, 0},
      {"StmPHQ(22, 2232.9601)", StmPHQ(22.0, 2232.9601, 11), 1.0, 0.0, 0},
      {"StmPHQ(22, 2000): liquid", StmPHQ(22.0, 2000.0, 11), 0.0, 0.0, 0},
      // The saturated liquid at 20.62 MPa in MPa and in kPa: sf in both.
      {"StmPHS(p20, hf) MPa", StmPHS(p20, hf20, 11), StmPQS(p20, 0.0, 11), 1e-9, 0},
      {"StmPHS(p20, hf) kPa", StmPHS(pKpa, hf20, 12), StmPQS(p20, 0.0, 11), 1e-9, 0},
      // (p,h) and (p,s) states beyond 30 or 1600 degF: the code of their input's bound (an
      // entropy below the 30 degF entropy, -0.0041 Btu/(lb degF) or less, lies below the engine's
      // entropy range at every pressure and gets -2300 from its range check).
      {"StmPHT(100, 0)", StmPHT(100.0, 0.0, 11), -2100.0, 0.0, 0},
      {"StmPHV(100, 50)", StmPHV(100.0, 50.0, 11), -2100.0, 0.0, 0},
      {"StmPHT(100, 4100)", StmPHT(100.0, 4100.0, 11), -2200.0, 0.0, 0},
      {"StmPST(0.101325, 12)", StmPST(0.101325, 12.0, 11), -2400.0, 0.0, 0},
      {"StmPSH(10, 8.05)", StmPSH(10.0, 8.05, 11), -2400.0, 0.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_TRUE(std::isfinite(c.got));
    if (c.tol != kAny) {
      EXPECT_LE(std::fabs(c.got - c.want), c.tol) << c.got << " vs " << c.want;
    }
    if (c.side > 0) {
      EXPECT_GE(c.got, c.want);
    } else if (c.side < 0) {
      EXPECT_LE(c.got, c.want);
    }
  }
}

// A state 1e-15 to 1e-4 (relative, in h or s) outside the saturation dome, on either side, at
// pressures from 611 Pa to the highest pressure with a saturation temperature, in every unit
// system: the temperature lies on its side of the saturation temperature, the quality is that of
// its side, and s (from h) or h (from s), v and cp are those of its own phase. s and h follow
// T ds = dh along the isobar from the saturated value within the iterations' tolerances (1e-4
// Btu/lb, 1e-6 Btu/(lb degF)); v and cp lie nearer the saturated value of its phase than that of
// the other phase (cp by ratio).
TEST(Ifc67Exports, StatesJustOutsideTheDomeHaveTheirOwnPhase) {
  const double kTolH = 1e-4 / aquaprop::testdata::kBtuPerLbPerKJPerKg;    // kJ/kg
  const double kTolS = 1e-6 / aquaprop::testdata::kKcalPerKJ;             // kJ/(kg K)
  const double kHMin = -0.006 / aquaprop::testdata::kBtuPerLbPerKJPerKg;  // kJ/kg, the engine's lowest enthalpy
  // Where the zone bounds meet the saturation line (662 degF, 16.5352 MPa) each side has two
  // equations that disagree at their bound, by (Btu/lb, Btu/(lb degF)): liquid, sub-regions 1
  // and 4 at 662 degF, 0.0691 and 2.24e-5; steam, sub-regions 2 and 3, 0.0222 and 1.02e-6. Just
  // above that pressure a state 1e-6 or more outside the dome can lie beyond the bound while its
  // saturated phase lies inside; the other output then differs by up to the jump (dh, or ds plus
  // dh/T, converted through T ds = dh).
  const double kTipLow = 16.535, kTipHigh = 16.545;  // MPa
  const double kJumpH[2] = {0.07 / aquaprop::testdata::kBtuPerLbPerKJPerKg,
                            0.0223 / aquaprop::testdata::kBtuPerLbPerKJPerKg};  // kJ/kg
  const double kJumpS[2] = {2.3e-5 / aquaprop::testdata::kKcalPerKJ,
                            1.1e-6 / aquaprop::testdata::kKcalPerKJ};  // kJ/(kg K)
  // Near the critical pressure the K-function's saturation temperature and the sub-region 3
  // equation disagree: from 1.2e-7 to 7.8e-6 (relative) below it the equation's isotherm at the
  // saturation temperature has only its liquid root (its loop lies below the pressure), within
  // 1.0e-7 of it only its vapour root, so that there both saturated states share one volume. A
  // steam state then takes the liquid root up to the temperature where the vapour root appears
  // (a liquid state likewise the vapour root), and jumps to it there, a few 1e-7 degF from the
  // saturation temperature. From 7.9e-6 (relative) below the critical pressure up to it the
  // state is checked to lie on its side (T, quality, h or s not inside the dome, a positive
  // heat capacity), not against T ds = dh or the volume and heat capacity of its saturated phase.
  const double kOneVolume = 22.12 * (1.0 - 7.9e-6);  // MPa

  std::vector<double> pressures;  // MPa
  for (int i = 0; i <= 200; ++i) pressures.push_back(611e-6 * std::pow(22.12 / 611e-6, i / 200.0));
  for (int i = 0; i <= 20; ++i) pressures.push_back(16.5352 + 2.5e-5 * i);
  for (int k = 8; k <= 48; k += 2) pressures.push_back(22.12 * (1.0 - std::pow(10.0, -k / 4.0)));
  // Densely from 2e-4 (relative) below the critical pressure to the band of one saturated volume.
  for (int i = 0; i <= 40; ++i) pressures.push_back(22.12 * (1.0 - 2e-4 * std::pow(7.9e-6 / 2e-4, i / 40.0)));
  // Reported states, the bounds of the fitted saturation estimates (5 and 3205 psia) and of the
  // starting rows (500, 2500 psia).
  for (double p : {1.0, 22.0, 20.6237409293542, 0.00090820789832810013, 0.034474, 0.0345, 22.0975, 22.098, 3.4474,
                   3.448, 17.2369, 17.238, 22.1178, 22.119}) {
    pressures.push_back(p);
  }
  std::vector<double> offsets;
  for (int e = -15; e <= -4; ++e) {
    offsets.push_back(std::pow(10.0, e));
    if (e < -4) offsets.push_back(3.0 * std::pow(10.0, e));
  }

  long states = 0, refused = 0, oneVolume = 0;
  double highest[7] = {};
  for (int u = 0; u <= 6; ++u) {
    const Units& un = kUnits[u];
    const int code = 8 + u;
    for (double pSi : pressures) {
      const double p = pSi * un.p - un.pOffset;
      const double ts = StmPT(p, code);
      if (ts <= -1000.0) continue;
      highest[u] = std::max(highest[u], pSi);
      const double tsK = (ts + un.tOffset) / un.t;
      // [phase][h, s, v, cp], caller units
      double sat[2][4];
      for (int x = 0; x <= 1; ++x) {
        sat[x][0] = StmPQH(p, x, code);
        sat[x][1] = StmPQS(p, x, code);
        sat[x][2] = StmPQV(p, x, code);
        sat[x][3] = StmPQC(p, x, code);
      }
      const bool tip = pSi > kTipLow && pSi < kTipHigh;
      const bool shared = pSi > kOneVolume;
      if (!shared) {
        EXPECT_LT(sat[0][2], sat[1][2] * (1.0 - 1e-6)) << pSi << " MPa: vf " << sat[0][2] << ", vg " << sat[1][2];
      }
      for (int side = 0; side <= 1; ++side) {
        for (int in = 0; in <= 1; ++in) {
          const int other = 1 - in;  // the other of h, s
          const Export fns[2][5] = {{StmPHT, StmPHQ, StmPHS, StmPHV, StmPHC}, {StmPST, StmPSQ, StmPSH, StmPSV, StmPSC}};
          const double factor[2] = {un.h, un.s};
          for (double d : offsets) {
            const double own = sat[side][in];
            const double a = side == 0 ? own - std::fabs(own) * d : own + std::fabs(own) * d;
            double r[5];
            for (int k = 0; k < 5; ++k) r[k] = fns[in][k](p, a, code);
            SCOPED_TRACE(::testing::Message()
                         << "unit system " << u << ", " << pSi << " MPa, " << (side == 0 ? "liquid" : "steam") << ", "
                         << (in == 0 ? "h " : "s ") << a << " (" << d << " outside)");
            ++states;
            if (shared) ++oneVolume;
            if (in == 0 && a / un.h < kHMin) {
              // Below the triple-point pressure the saturated liquid enthalpy lies just above the
              // engine's lowest enthalpy: a lower one is refused.
              for (double v : r) EXPECT_EQ(v, -2100.0);
              ++refused;
              continue;
            }
            const double t = r[0], q = r[1], o = r[2], v = r[3], cp = r[4];
            if (side == 0) {
              ASSERT_LE(t, ts);
            } else {
              ASSERT_GE(t, ts);
            }
            ASSERT_EQ(q, side);
            // T ds = dh from the saturated state, in SI.
            const double tK = (t + un.tOffset) / un.t;
            const double dIn = std::fabs(a - own) / factor[in];
            const double dOut = (o - sat[side][other]) / factor[other];
            const double round = 1e-12 * std::max(std::fabs(sat[0][other]), std::fabs(sat[1][other])) / factor[other];
            const double jump = !tip      ? 0.0
                                : in == 0 ? kJumpS[side] + kJumpH[side] / tsK
                                          : kJumpH[side] + tsK * kJumpS[side];
            const double bound = (in == 0 ? (dIn + kTolH) / std::min(tK, tsK) : (dIn + kTolS) * std::max(tK, tsK));
            const double outward = side == 0 ? -dOut : dOut;
            if (!shared) {
              EXPECT_LE(outward, bound + round + jump) << o << " vs saturated " << sat[side][other];  // not beyond
            }
            EXPECT_GE(outward, -round - jump) << o << " vs saturated " << sat[side][other];  // not inside
            const auto nearer = [&](double value, int k) {
              return std::fabs(value - sat[side][k]) <= std::fabs(value - sat[1 - side][k]);
            };
            EXPECT_TRUE(nearer(v, 2)) << v << ": " << sat[side][2] << " / " << sat[1 - side][2];
            EXPECT_GT(cp, 0.0);
            if (!shared) {
              // Nearer by ratio: toward the critical point the heat capacities diverge, the
              // saturated ones up to tenfold apart and more.
              const double own = sat[side][3], opposite = sat[1 - side][3];
              EXPECT_LE(std::fabs(std::log(cp / own)), std::fabs(std::log(cp / opposite)))
                  << cp << ": " << own << " / " << opposite;
            }
          }
        }
      }
    }
    EXPECT_GT(highest[u], 22.119999) << "unit system " << u;
  }
  EXPECT_GT(states, 150000);
  ::testing::Test::RecordProperty("states", std::to_string(states));
  ::testing::Test::RecordProperty("refused_below_the_enthalpy_range", std::to_string(refused));
  ::testing::Test::RecordProperty("one_saturated_volume_side_only", std::to_string(oneVolume));
}

// Next to the critical point (647.3 K, 22.12 MPa) the sub-region 3 isotherms have a loop, and a
// volume on its rising part gave a negative heat capacity. The volume of a state lies on the
// falling branch of its side, so that every heat-capacity export gives a positive one there.
TEST(Ifc67Exports, HeatCapacityNextToTheCriticalPointIsPositive) {
  long calls = 0;
  const auto check = [&](double cp, const char* what, double a, double b) {
    ++calls;
    EXPECT_TRUE(std::isfinite(cp) && cp > 0.0) << what << "(" << a << ", " << b << ") = " << cp;
  };
  for (int i = 0; i <= 100; ++i) {
    const double t = 647.3 - 5e-4 * i / 100.0;  // K
    check(StmTQC(t, 0.0, 11), "StmTQC", t, 0.0);
    check(StmTQC(t, 1.0, 11), "StmTQC", t, 1.0);
    const double ps = StmTP(t, 11);
    if (ps <= -1000.0) continue;
    for (int j = -10; j <= 10; ++j) {
      const double p = ps * (1.0 + 2e-8 * j);
      check(StmPTC(p, t, 11), "StmPTC", p, t);
      const double h = StmPTH(p, t, 11), s = StmPTS(p, t, 11);
      check(StmPHC(p, h, 11), "StmPHC", p, h);
      check(StmPSC(p, s, 11), "StmPSC", p, s);
    }
  }
  for (int i = 1; i <= 200; ++i) {
    const double p = 22.12 - 1e-4 * i / 200.0;  // MPa (22.12 itself lies above the critical pressure)
    for (double x : {0.0, 0.36645399597028133, 1.0}) check(StmPQC(p, x, 11), "StmPQC", p, x);
  }
  ::testing::Test::RecordProperty("calls", std::to_string(calls));
}

// The IFC-67 heat capacity of a wet state (0 < x < 1) is the quality-weighted mean of those of
// the saturated phases; IAPWS-IF97 refuses it with -2000.
TEST(Ifc67Exports, WetHeatCapacityIsTheMeanOfThePhases) {
  for (double p : {0.001, 0.1, 1.0, 10.0, 20.0, 22.0}) {
    const double cpf = StmPQC(p, 0.0, 11), cpg = StmPQC(p, 1.0, 11);
    const double t = StmPT(p, 11);
    for (double x : {0.25, 0.5, 0.75}) {
      SCOPED_TRACE(::testing::Message() << p << " MPa, x " << x);
      const double mean = (1.0 - x) * cpf + x * cpg;
      EXPECT_NEAR(StmPQC(p, x, 11), mean, 1e-12 * mean);
      EXPECT_NEAR(StmTQC(t, x, 11), (1.0 - x) * StmTQC(t, 0.0, 11) + x * StmTQC(t, 1.0, 11), 1e-12 * mean);
      EXPECT_NEAR(StmPHC(p, StmPQH(p, x, 11), 11), mean, 1e-9 * mean);
      EXPECT_NEAR(StmPSC(p, StmPQS(p, x, 11), 11), mean, 1e-9 * mean);
      EXPECT_EQ(StmPQC(p, x, 3), -2000.0);
    }
  }
  EXPECT_NEAR(StmPQC(20.0, 0.5, 11), 30.681141492238, 1e-9);
}

}  // namespace

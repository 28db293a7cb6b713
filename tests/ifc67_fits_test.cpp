// Fitted values of the IFC-67 inversions against the engine: the saturation estimates stay on the
// safe side of the exact saturated values by less than their bands, so that no state is given a
// side without the exact test when it lies on the other; the starting rows stay within the margin
// that the inversion relies on, with a positive slope; the entropy boundary follows the
// 1280 Btu/lb steam states.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "ifc67/steam67.h"

namespace aquaprop {
namespace {

constexpr double kPc = 3208.234758592228;  // psia
constexpr double kBandH = 1.85;            // Btu/lb
constexpr double kBandS = 0.0035;          // Btu/(lb degF)
constexpr double kStartMargin = 6.0;       // degF, as the inversion assumes

TEST(Ifc67Fits, SaturationEstimatesStayInsideTheirBands) {
  CSteam67 st;
  double liquidH = -INFINITY, vapourH = -INFINITY, liquidS = -INFINITY, vapourS = -INFINITY;
  double spreadH = 0.0, spreadS = 0.0;
  for (int i = 0; i <= 64000; ++i) {
    const double p = std::min(5.0 + 3200.0 * i / 64000.0, std::nextafter(3205.0, 0.0));
    st.SatEstimateH(p);
    st.SatEstimateS(p);
    const double hf = st.Hf, hg = st.Hg, sf = st.Sf, sg = st.Sg;
    const double ehf = hf - st.EnthalpyPX(p, 0.0), ehg = st.EnthalpyPX(p, 1.0) - hg;
    const double esf = sf - st.EntropyPX(p, 0.0), esg = st.EntropyPX(p, 1.0) - sg;
    liquidH = std::max(liquidH, ehf);  // liquid estimate above the exact value
    vapourH = std::max(vapourH, ehg);  // vapour estimate below the exact value
    liquidS = std::max(liquidS, esf);
    vapourS = std::max(vapourS, esg);
    if (p > 70.0) {  // the fitted bands 2 to 6 also keep close on the other side
      spreadH = std::max({spreadH, std::fabs(ehf), std::fabs(ehg)});
      spreadS = std::max({spreadS, std::fabs(esf), std::fabs(esg)});
    }
  }
  EXPECT_LT(liquidH, kBandH);
  EXPECT_LT(vapourH, kBandH);
  EXPECT_LT(liquidS, kBandS);
  EXPECT_LT(vapourS, kBandS);
  EXPECT_LT(spreadH, 0.3);
  EXPECT_LT(spreadS, 0.0003);
  RecordProperty("liquid_h_above", std::to_string(liquidH));
  RecordProperty("vapour_h_below", std::to_string(vapourH));
  RecordProperty("liquid_s_above", std::to_string(liquidS));
  RecordProperty("vapour_s_below", std::to_string(vapourS));
}

TEST(Ifc67Fits, FixedRowsGiveTheirQuotedValues) {
  EXPECT_NEAR(CSteam67::GuessPoly(1, 14.696, 11.505), 210.87, 0.005);
  EXPECT_NEAR(CSteam67::GuessPoly(2, 14.696, 11.505), 2.09, 0.005);
  EXPECT_EQ(CSteam67::GuessPoly(0, 1.0, 1.0), -1500.0);
  EXPECT_EQ(CSteam67::GuessPoly(17, 1.0, 1.0), -1500.0);
}

// The row and arguments of the inversion for a single-phase state of the given side.
struct Row {
  int r;
  double a, b;
};
Row RowOf(double p, double v, bool entropy, bool liquid) {
  const double lnp = std::log(p);
  if (liquid) {
    const double a = std::max(lnp, 5.29832);
    return entropy ? Row{13, a, v + 1.0} : Row{15, a, v / 100.0 + 5.0};
  }
  const double b = entropy ? v : v / 100.0;
  if (p <= 500.0) return entropy ? Row{7, lnp, b} : Row{1, p, b};
  if (p <= 2500.0) return Row{entropy ? 9 : 3, lnp, b};
  if (entropy) return Row{v >= CSteam67::EntropyBoundary(p) ? 9 : 11, lnp, b};
  return Row{v >= 1280.0 ? 3 : 5, lnp, b};
}

TEST(Ifc67Fits, StartsLieWithinTheMarginWithAPositiveSlope) {
  CSteam67 st;
  double worst[17] = {};
  for (int i = 0; i <= 90; ++i) {
    const double p = 0.088 * std::pow(15700.0 / 0.088, i / 90.0);
    for (double t = 30.0; t <= 1600.0; t += 1.9) {
      const int code = st.SubRegionPT(p, t);
      const bool liquid = code == 1 || code == 4;
      for (int entropy = 0; entropy <= 1; ++entropy) {
        const double v = entropy ? st.EntropyPT(p, t) : st.EnthalpyPT(p, t);
        if (entropy ? (v < -0.00257 || v > 2.88) : (v < -0.006 || v > 1800.0)) continue;
        const Row row = RowOf(p, v, entropy != 0, liquid);
        double start = CSteam67::GuessPoly(row.r, row.a, row.b);
        if (liquid && p < kPc) start = std::min(start, st.SatTemperature(p));
        worst[row.r] = std::max(worst[row.r], std::fabs(start - t));
        ASSERT_GT(CSteam67::GuessPoly(row.r + 1, row.a, row.b), 0.0) << "row " << row.r + 1 << " at " << p << ", " << t;
      }
    }
  }
  for (int r = 1; r <= 15; r += 2) {
    EXPECT_LT(worst[r], kStartMargin) << "row " << r;
    RecordProperty("row_" + std::to_string(r) + "_worst_degF", std::to_string(worst[r]));
  }
}

TEST(Ifc67Fits, EntropyBoundaryFollowsThe1280BtuPerLbStates) {
  CSteam67 st;
  for (double p = 2500.0; p <= 15700.0; p += 97.0) {
    double lo = 600.0, hi = 1600.0;
    for (int i = 0; i < 60; ++i) {
      const double mid = (lo + hi) / 2;
      (st.EnthalpyPT(p, mid) < 1280.0 ? lo : hi) = mid;
    }
    EXPECT_NEAR(CSteam67::EntropyBoundary(p), st.EntropyPT(p, lo), 2e-4) << p;
  }
}

}  // namespace
}  // namespace aquaprop

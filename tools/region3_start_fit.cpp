// Fits the start table of the region-3 volume search (src/if97/region3_start_table.h) to the
// library's own region-3 equation (IAPWS-IF97 Eq. 28 and Table 30, src/if97/region3.cpp) and
// prints the header on standard output (tools/fit_region3_start.py builds and runs this program).
//
// The table holds the density rho = 1/v (kg/m3) of the root of Eq. 28 at (p, T) as a biquadratic
// polynomial in each cell of a grid that is uniform in the mapped coordinates
//   u = sgn(T - Tc) sqrt(|T - Tc| / K),  w = sgn(p - pc) sqrt(|p - pc| / MPa),
// so that the cells shrink towards the critical point, where the volume changes fastest: 0.64 K
// by 0.2 MPa next to it, 24 K by 8.5 MPa at the far corners of region 3. Three sheets: the
// single root above the critical pressure or temperature; below both, the liquid-like root (at or
// above the saturation pressure) and the vapour-like root (at or below it). A cell holds a
// polynomial where its sheet meets the cell (region 3 and a margin around it); the polynomial is
// the least-squares fit of rho in relative error to the roots at 9 x 9 points of the cell.
//
// The roots are found here by a scan along the isotherm and bisection on Eq. 28 alone, so the
// table does not depend on the search it starts. Checks printed on standard error: the worst
// relative error of the start at the cells' midpoints, outside the near-critical zone (where the
// band must hold) and inside it; the program exits with status 1 when the band is missed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "if97/boundaries.h"
#include "if97/constants.h"
#include "if97/region3_isotherm.h"
#include "least_squares.h"

namespace {

using aquaprop::if97::B23Pressure;
using aquaprop::if97::kPc;
using aquaprop::if97::kTc;
using aquaprop::if97::Region3Isotherm;
using aquaprop::if97::SatPressure;

// The grid in the mapped coordinates, from below 622.15 K and 16.3 MPa (the lowest region-3
// state is 623.15 K, 16.529 MPa) to beyond 864.15 K and 110.8 MPa.
constexpr double kU0 = -5.0, kDu = 0.8;           // sqrt(K)
constexpr int kColumns = 25;                      // to u = 15, 872 K
constexpr double kW0 = -2.4, kDw = 0.45;          // sqrt(MPa)
constexpr int kRows = 27;                         // to w = 9.75, 117 MPa
constexpr double kTMin = 622.15, kTMax = 864.15;  // K, region 3 and 1 K beyond
constexpr double kPMax = 110.82;                  // MPa, 0.5 MPa beyond the range
constexpr double kB23Margin = 0.99;               // the sheets reach this fraction of the B23 pressure
constexpr double kRidge = 1e-5;                   // weight of a coefficient against a relative error
constexpr int kSamples = 9;                       // per cell and coordinate
// The bands: relative error of the start outside the near-critical zone |T - Tc| <= 10 K,
// |p - pc| <= 3 MPa, and inside it (where the volume changes fastest along the pseudo-critical
// line above pc and the cells are coarsest for it); measured 0.021 and 0.116.
constexpr double kBandFar = 0.03, kBandNear = 0.2;
constexpr double kZoneT = 10.0, kZoneP = 3.0;

enum Sheet { kSingle, kLiquid, kVapour };
constexpr const char* kSheetNames[3] = {"kSingleRoot", "kLiquidRoot", "kVapourRoot"};

double Unmap(double m, double centre) { return centre + (m < 0 ? -m * m : m * m); }

bool InSheet(Sheet sheet, double p, double t) {
  if (t < kTMin || t > kTMax || p > kPMax || p < kB23Margin * B23Pressure(t)) return false;
  const bool single = p >= kPc || t >= kTc;
  if (sheet == kSingle) return single;
  if (single) return false;
  double ps = 0.0;
  SatPressure(t, &ps);
  return sheet == kLiquid ? p >= ps : p <= ps;
}

// The root of Eq. 28 at (p, t): the smallest volume where the pressure falls through p (the
// single and the liquid-like sheet), or the largest (vapour-like), by a scan of 1 % steps and
// bisection to the last bit. Returns rho in kg/m3.
double RootDensity(Sheet sheet, double p, double t) {
  const Region3Isotherm iso(t);
  constexpr double kVSmall = 0.00115, kVLarge = 0.03, kRatio = 1.01;  // m3/kg
  double a = 0.0, b = 0.0;                                            // iso(a) > p > iso(b)
  if (sheet == kVapour) {
    b = kVLarge;
    for (a = b / kRatio; iso.Pressure(a) < p; a /= kRatio) b = a;
  } else {
    a = kVSmall;
    for (b = a * kRatio; iso.Pressure(b) > p && b < kVLarge; b *= kRatio) a = b;
  }
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (a + b);
    if (mid == a || mid == b) break;
    (iso.Pressure(mid) > p ? a : b) = mid;
  }
  return 2.0 / (a + b);
}

// The biquadratic in the cell's coordinates x, y in [0, 1]: c[3 a + b] multiplies x^a y^b.
double Biquadratic(const double* c, double x, double y) {
  return c[0] + (c[1] + c[2] * y) * y + x * ((c[3] + (c[4] + c[5] * y) * y) + x * (c[6] + (c[7] + c[8] * y) * y));
}

struct Cell {
  int row;
  double c[9];
};

struct Column {
  std::vector<Cell> cells;  // consecutive rows
};

struct Worst {
  double err = 0.0, p = 0.0, t = 0.0;
  void Add(double e, double pp, double tt) {
    if (e > err) *this = {e, pp, tt};
  }
};

// The printed form of a coefficient (ten digits: the start need not be exact) and its value.
std::string Printed(double x) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.10g", x);
  return buf;
}
double Rounded(double x) { return std::strtod(Printed(x).c_str(), nullptr); }

// Fits the cells of one column of one sheet; adds the midpoint errors to the worsts.
Column FitColumn(Sheet sheet, int i, Worst* outside, Worst* inside) {
  Column col;
  for (int j = 0; j < kRows; ++j) {
    std::vector<double> a, y, w;  // w: the row scales of the fit (1 / rho: relative errors)
    for (int k = 0; k < kSamples; ++k) {
      for (int l = 0; l < kSamples; ++l) {
        const double x = k / (kSamples - 1.0), yy = l / (kSamples - 1.0);
        const double t = Unmap(kU0 + (i + x) * kDu, kTc), p = Unmap(kW0 + (j + yy) * kDw, kPc);
        if (!InSheet(sheet, p, t)) continue;
        const double rho = RootDensity(sheet, p, t);
        for (int da = 0; da <= 2; ++da) {
          for (int db = 0; db <= 2; ++db) a.push_back(std::pow(x, da) * std::pow(yy, db));
        }
        y.push_back(rho);
        w.push_back(1.0 / rho);
      }
    }
    if (y.empty()) continue;
    // A little ridge on the coefficients but the constant: where a sheet meets a cell in a sliver,
    // the samples fix no curvature across it, and the smallest coefficients that fit are taken.
    double scale = 0.0;
    for (double r : y) scale = std::max(scale, r);
    for (int k = 1; k < 9; ++k) {
      for (int m = 0; m < 9; ++m) a.push_back(m == k ? 1.0 : 0.0);
      y.push_back(0.0);
      w.push_back(kRidge / scale);
    }
    Cell cell{j, {}};
    const std::vector<double> c = ScaledLeastSquares(a, y, w, 9);
    for (int k = 0; k < 9; ++k) cell.c[k] = Rounded(c[k]);
    if (!col.cells.empty() && col.cells.back().row != j - 1) {
      std::fprintf(stderr, "sheet %d column %d: rows not consecutive\n", sheet, i);
      std::exit(1);
    }
    // The error at the midpoints between the samples (and the samples themselves).
    for (int k = 0; k < 2 * kSamples - 1; ++k) {
      for (int l = 0; l < 2 * kSamples - 1; ++l) {
        const double x = k / (2.0 * kSamples - 2.0), yy = l / (2.0 * kSamples - 2.0);
        const double t = Unmap(kU0 + (i + x) * kDu, kTc), p = Unmap(kW0 + (j + yy) * kDw, kPc);
        if (!InSheet(sheet, p, t)) continue;
        const double rho = RootDensity(sheet, p, t);
        const double e = std::fabs(Biquadratic(cell.c, x, yy) / rho - 1.0);
        const bool near = std::fabs(t - kTc) <= kZoneT && std::fabs(p - kPc) <= kZoneP;
        (near ? inside : outside)->Add(e, p, t);
      }
    }
    col.cells.push_back(cell);
  }
  return col;
}

// The shortest decimal form that reads back as x.
std::string Num(double x) {
  char buf[40];
  if (x == std::floor(x) && std::fabs(x) < 1e6) {
    std::snprintf(buf, sizeof buf, "%.0f", x);
    return buf;
  }
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, x);
    if (std::strtod(buf, nullptr) == x) break;
  }
  return buf;
}

}  // namespace

int main() {
  std::printf("// generated by tools/fit_region3_start.py, do not edit\n");
  std::printf("// Start densities of the region-3 volume search (region3_volume.cpp), fitted to IAPWS-IF97\n");
  std::printf("// Eq. 28 by tools/region3_start_fit.cpp: biquadratics of rho (kg/m3) on a grid uniform in\n");
  std::printf("// u = sgn(T - Tc) sqrt(|T - Tc| / K) and w = sgn(p - pc) sqrt(|p - pc| / MPa).\n");
  std::printf("#pragma once\n\nnamespace aquaprop::if97::region3_start {\n\n");
  std::printf("// Column i spans u in [kU0 + i kDu, kU0 + (i + 1) kDu], row j w in [kW0 + j kDw, ...].\n");
  std::printf("inline constexpr double kU0 = %s, kDu = %s;\n", Num(kU0).c_str(), Num(kDu).c_str());
  std::printf("inline constexpr double kW0 = %s, kDw = %s;\n", Num(kW0).c_str(), Num(kDw).c_str());
  std::printf("inline constexpr int kColumns = %d;\n", kColumns);
  std::printf("// Bands of the fit: the relative error of the start volume in region 3 and 1 K beyond it,\n");
  std::printf("// outside the near-critical zone |T - Tc| <= kZoneT, |p - pc| <= kZoneP (K, MPa) and inside.\n");
  std::printf("inline constexpr double kBandFar = %s, kBandNear = %s;\n", Num(kBandFar).c_str(),
              Num(kBandNear).c_str());
  std::printf("inline constexpr double kZoneT = %s, kZoneP = %s;\n\n", Num(kZoneT).c_str(), Num(kZoneP).c_str());
  std::printf("// A column's cells: rows first .. first + count - 1, from cell offset of its sheet.\n");
  std::printf("struct Column {\n  short first, count, offset;\n};\n\n");
  Worst outside, inside;
  int total = 0;
  for (int s = 0; s < 3; ++s) {
    const Sheet sheet = static_cast<Sheet>(s);
    std::vector<Column> cols;
    for (int i = 0; i < kColumns; ++i) cols.push_back(FitColumn(sheet, i, &outside, &inside));
    std::string head = std::string("inline constexpr Column ") + kSheetNames[s] + "Columns[kColumns] = {";
    std::printf("%s\n", head.c_str());
    int offset = 0;
    for (const Column& c : cols) {
      const int first = c.cells.empty() ? 0 : c.cells.front().row;
      std::printf("    {%d, %d, %d},\n", first, static_cast<int>(c.cells.size()), offset);
      offset += static_cast<int>(c.cells.size());
    }
    std::printf("};\n");
    std::printf("// c[3 a + b] multiplies x^a y^b, x and y the cell's coordinates in [0, 1].\n");
    std::printf("inline constexpr double %sCells[%d][9] = {\n", kSheetNames[s], offset);
    for (const Column& c : cols) {
      for (const Cell& cell : c.cells) {
        std::printf("    {");
        for (int k = 0; k < 9; ++k) std::printf("%s%s", k ? ", " : "", Printed(cell.c[k]).c_str());
        std::printf("},\n");
      }
    }
    std::printf("};\n\n");
    total += offset;
  }
  std::printf("}  // namespace aquaprop::if97::region3_start\n");
  std::fprintf(stderr,
               "%d cells; worst start error %.3g at %.6g MPa, %.6g K outside the near-critical zone (band %g), ", total,
               outside.err, outside.p, outside.t, kBandFar);
  std::fprintf(stderr, "%.3g at %.6g MPa, %.6g K inside (band %g)\n", inside.err, inside.p, inside.t, kBandNear);
  return outside.err <= kBandFar && inside.err <= kBandNear ? 0 : 1;
}

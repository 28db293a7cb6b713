// Fitted values of the IFC-67 (p,h) and (p,s) inversions: polynomial estimates of the saturated
// enthalpies and entropies, the starting temperatures and slopes of the iteration, and the
// entropy that splits the steam-side rows above 2500 psia. Coefficients in fitted_tables.h.
#include "ifc67/fitted_tables.h"
#include "ifc67/steam67.h"

namespace aquaprop {
namespace {

using namespace ifc67;

// Upper ends of the pressure bands 1 to 5 of the saturation estimates, psia: band 1 up to and
// including 70; bands 2 to 6 up to (not including) the next value.
constexpr double kBand1Top = 70.0;
constexpr double kBandTops[] = {450.0, 2700.0, 3100.0, 3160.0};
constexpr int kStartRowCount = sizeof(kStartRows) / sizeof(kStartRows[0]);
// GuessPoly of a row that does not exist: a start outside every range, degF.
constexpr double kNoRow = STM_ERR_START;

int Band(double p) {
  if (p <= kBand1Top) return 0;
  int band = 1;
  for (const double top : kBandTops) {
    if (p < top) return band;
    ++band;
  }
  return band;
}

double Poly6(const double (&c)[7], double x) {
  return c[0] + x * (c[1] + x * (c[2] + x * (c[3] + x * (c[4] + x * (c[5] + x * c[6])))));
}

// Degree 4 in b of the terms g_i0, g_i1..g_i4 of row r, stored at i (g_i0) and first (g_i1 on).
double InB(const double* g, int i, int first, double b) {
  return g[i] + b * (g[first] + b * (g[first + 1] + b * (g[first + 2] + b * g[first + 3])));
}

}  // namespace

void CSteam67::SatEstimateH(double p) {
  const int band = Band(p);
  const double x = p / 100.0;
  Hg = Poly6(kSatEstimate[band], x);
  Hf = Poly6(kSatEstimate[6 + band], x);
}

void CSteam67::SatEstimateS(double p) {
  const int band = Band(p);
  const double x = p / 100.0;
  Sg = Poly6(kSatEstimate[12 + band], x);
  Sf = Poly6(kSatEstimate[18 + band], x);
}

double CSteam67::GuessPoly(int r, double a, double b) {
  if (r < 1 || r > kStartRowCount) return kNoRow;
  // Stored order: g00; g10, g20, g30; g01..g04; g11..g14; g21..g24; g31..g34.
  const double* g = kStartRows[r - 1];
  const double p0 = InB(g, 0, 4, b);
  const double p1 = InB(g, 1, 8, b);
  const double p2 = InB(g, 2, 12, b);
  const double p3 = InB(g, 3, 16, b);
  return p0 + a * (p1 + a * (p2 + a * p3));
}

double CSteam67::EntropyBoundary(double p) { return Poly6(kEntropyBoundary, p); }

}  // namespace aquaprop

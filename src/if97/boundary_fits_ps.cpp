// Entropy estimates on the IF97 region boundaries for the (p,s) region selection: fitted
// polynomials with tolerance bands, and the exact values from the basic equations (IAPWS-IF97
// Eqs. 7, 15, 28 and 32). p in MPa, T in K, s in kJ/(kg K).
//
// Each fit was checked against its exact boundary value on a dense pressure scan; where it
// strays farther than its band (S2273 below about 0.00085 MPa, from 0.108 to 0.145 MPa and above
// 32.25 MPa; the 1073.15 K estimate below about 0.00084 MPa; SB23 from 16.529 to 16.564 MPa; the
// saturated-entropy fits at saturation temperatures below 273.15 K) the exact value decides
// instead, so that no input is put on the wrong side of a boundary.
#include <cmath>

#include "if97/boundaries.h"
#include "if97/boundary_fits.h"
#include "if97/mask.h"
#include "if97/regions.h"
#include "if97/saturated_phases.h"
#include "numeric/powers.h"

namespace aquaprop::if97 {
namespace {

using numeric::Horner;

// Pressure ranges (MPa) and saturation temperatures (K) where a fit is trusted.
constexpr double kS1073PMin = 0.001;
constexpr double kS2273PMin = 0.001;
constexpr double kS2273GapLow = 0.1, kS2273GapHigh = 0.15;  // not trusted in between
constexpr double kS2273PMax = 32.0;
constexpr double kSB23PMin = 16.6;
constexpr double kSatTsMin = kTMin;

double RegionEntropy(Properties (*region)(double, double, unsigned), double p, double T) {
  return region(p, T, kMaskS).s;
}

// Exact saturated entropy: region 1 or 2 up to 623.15 K, region 3 above.
double SatEntropy(double p, double ts, bool vapour) {
  if (ts > kT13) return Region3SatPhase(p, ts, vapour ? 2 : 1, kMaskS).s;
  return RegionEntropy(vapour ? Region2 : Region1, p, ts);
}

// The fit, unless s lies strictly within delta of it or the fit is not trusted here.
bool UseFit(double fit, double delta, double s, bool trusted) { return trusted && !(std::fabs(s - fit) < delta); }

}  // namespace

double S273(double p, double s) {
  static constexpr double c[] = {-0.000144334478067574, 6.5819910644573e-05, -1.82772885206738e-06,
                                 3.25445898812054e-09};
  const double fit = Horner(c, p);
  return UseFit(fit, 1.5e-05, s, true) ? fit : RegionEntropy(Region1, p, kTMin);
}

double S1073(double p, double s) {
  double delta = 0.0;
  const double fit = EstimateS1073(p, &delta);
  return UseFit(fit, delta, s, p >= kS1073PMin) ? fit : RegionEntropy(Region2, p, kT25);
}

double S2273(double p, double s) {
  static constexpr double kLow[] = {11.7555592376971,     0.0106487540575125,    -3.07195085180721e-05,
                                    4.40241357601195e-08, -2.89725341870746e-11, 6.97401925746014e-15};
  static constexpr double kHigh[] = {9.43551680716138,   1.33415765487136,   -0.374962244085303,
                                     0.0434356059492584, -0.002151228849119, 3.82628738433548e-05};
  const bool low = p < 0.05;
  const double y = 1.0 / p;
  const double fit = low ? Horner(kLow, y) : Horner(kHigh, y);
  const bool trusted = p >= kS2273PMin && p <= kS2273PMax && !(p > kS2273GapLow && p < kS2273GapHigh);
  return UseFit(fit, low ? 0.09 : 0.6, s, trusted) ? fit : RegionEntropy(Region5, p, kTMax);
}

double SB13(double p, double s) {
  static constexpr double c[] = {3.11187019753172, 38.778239175176, -1188.54859568848, 18781.0215550807,
                                 -111336.131501894};
  const double fit = Horner(c, 1.0 / p);
  return UseFit(fit, 0.004, s, true) ? fit : RegionEntropy(Region1, p, kT13);
}

double SB23(double p, double s) {
  static constexpr double c[] = {4.26180038691058,      0.146365882634722,   -0.00788985907241559, 0.000194104268691624,
                                 -2.44597990396295e-06, 1.5402489215883e-08, -3.84290910782705e-11};
  const double fit = Horner(c, p);
  return UseFit(fit, 0.025, s, p >= kSB23PMin) ? fit : RegionEntropy(Region2, p, B23Temperature(p));
}

double SVapSat(double p, double ts, double s) {
  static constexpr double kLow[] = {26.5088427268795, -0.118462505692477, 0.000267356808918905, -2.68159488109675e-07,
                                    9.03317283709277e-11};
  static constexpr double kHigh[] = {111981.665095268, -664.357688332349, 1.47137334400295, -0.00144068481607834,
                                     5.25739951297083e-07};
  const bool low = ts < kT13;
  const double fit = low ? Horner(kLow, ts) : Horner(kHigh, ts);
  return UseFit(fit, low ? 0.03 : 0.09, s, ts >= kSatTsMin) ? fit : SatEntropy(p, ts, true);
}

double SLiqSat(double p, double ts, double s) {
  static constexpr double kLow[] = {-5.62724552378691, 0.0260718971243243, -1.6465806954074e-05, -2.11749483961837e-08,
                                    3.09295350232602e-11};
  static constexpr double kHigh[] = {-84296.2688536954, 500.869702494527, -1.11116665888625, 0.00109017169602384,
                                     -3.98781406495325e-07};
  const bool low = ts < kT13;
  const double fit = low ? Horner(kLow, ts) : Horner(kHigh, ts);
  return UseFit(fit, low ? 0.02 : 0.08, s, ts >= kSatTsMin) ? fit : SatEntropy(p, ts, false);
}

}  // namespace aquaprop::if97

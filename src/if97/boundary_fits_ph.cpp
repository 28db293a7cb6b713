// Enthalpy estimates on the IF97 region boundaries for the (p,h) region selection: fitted
// polynomials with tolerance bands, and the exact values from the basic equations (IAPWS-IF97
// Eqs. 7, 15, 28 and 32). p in MPa, T in K, h in kJ/kg.
//
// Each fit was checked against its exact boundary value on a dense pressure scan; where it
// strays farther than its band (H273 above about 13.4 MPa, H1073 above 100.6 MPa, HB23 above
// 100.9 MPa, H2273 from about 0.52 MPa up, the saturated-enthalpy fits at saturation temperatures
// below 273.15 K) the exact value decides instead, so that no input is put on the wrong side of a
// boundary. Where a fit strays only a few kJ/kg (H273 and H2273 up to 110.32 MPa), it still
// decides beyond a wider band, twice its worst distance there: the states far from that
// boundary, nearly all of them, take no evaluation of the basic equation.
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

// Pressures (MPa) and saturation temperatures (K) beyond which a fit is not trusted.
constexpr double kH273PMax = 13.0;
// kJ/kg, the wider bands: the H273 fit strays up to 1.49 kJ/kg above 13 MPa, the H2273 fit up to
// 4.75 kJ/kg above 0.5 MPa (both at 110.32 MPa, scanned at 2e5 pressures).
constexpr double kH273WideBand = 3.0;
constexpr double kH2273WideBand = 9.5;
constexpr double kH1073PMax = 100.0;
constexpr double kH2273PMax = 0.5;
constexpr double kHB23PMax = 100.0;
constexpr double kSatTsMin = kTMin;

double RegionEnthalpy(Properties (*region)(double, double, unsigned), double p, double T) {
  return region(p, T, kMaskH).h;
}

// The fit, unless h lies strictly within delta of it or the fit is not trusted here.
bool UseFit(double fit, double delta, double h, bool trusted) { return trusted && !(std::fabs(h - fit) < delta); }

}  // namespace

double H273(double p, double h) {
  static constexpr double c[] = {-0.0390088976124207, 1.01809706631865, -0.000749913636797234};
  const double fit = Horner(c, p);
  return UseFit(fit, p <= kH273PMax ? 0.0045 : kH273WideBand, h, true) ? fit : RegionEnthalpy(Region1, p, kTMin);
}

double H1073(double p, double h) {
  static constexpr double c[] = {4160.75389827941, -4.56011708062846, -0.00638269782162878, 7.44054086328104e-05};
  const double fit = Horner(c, p);
  return UseFit(fit, 0.16, h, p <= kH1073PMax) ? fit : RegionEnthalpy(Region2, p, kT25);
}

double H2273(double p, double h) {
  const double fit = 7376.97422370074 - 0.223119981313652 * p;
  return UseFit(fit, p < kH2273PMax ? 0.01 : kH2273WideBand, h, true) ? fit : RegionEnthalpy(Region5, p, kTMax);
}

double HB13(double p, double h) {
  static constexpr double c[] = {1565.64823478134,  -4650.37262930454, 471959.760102208,
                                 -14267792.8120925, 198615646.058707,  -1039797115.30568};
  const double fit = Horner(c, 1.0 / p);
  return UseFit(fit, 0.8, h, true) ? fit : RegionEnthalpy(Region1, p, kT13);
}

double HB23(double p, double h) {
  static constexpr double kLow[] = {-7523.39364189914, 1913.26444009809,    -143.432847011144,
                                    5.34966130319108,  -0.0993209238220977, 0.00073401234107932};
  static constexpr double kHigh[] = {3057.3264292182,    -33.9724694589009,    0.921623164258932,
                                     -0.011415860833894, 7.16284515442727e-05, -1.81037669752089e-07};
  const bool low = p < 34.0;
  const double fit = low ? Horner(kLow, p) : Horner(kHigh, p);
  return UseFit(fit, low ? 2.0 : 0.1, h, p <= kHB23PMax) ? fit : RegionEnthalpy(Region2, p, B23Temperature(p));
}

double HVapSat(double p, double ts, double h) {
  if (ts > kT13) return Region3SatPhase(p, ts, 2, kMaskH).h;
  static constexpr double kLow[] = {2009.17251971953, 2.04331764434209, -0.00312032228343303, 1.26863808365513e-05,
                                    -1.6543725292996e-08};
  static constexpr double kHigh[] = {-116608.061241646, 877.175707372161, -2.42476618234023, 0.00299193903898688,
                                     -1.39168481170542e-06};
  const bool low = ts < 508.0;
  const double fit = low ? Horner(kLow, ts) : Horner(kHigh, ts);
  return UseFit(fit, low ? 0.1 : 1.0, h, ts >= kSatTsMin) ? fit : RegionEnthalpy(Region2, p, ts);
}

double HLiqSat(double p, double ts, double h) {
  if (ts > kT13) return Region3SatPhase(p, ts, 1, kMaskH).h;
  static constexpr double c[] = {-3436.48991451984,    33.4293039503073,      -0.147029279180769,
                                 0.000365306212239096, -4.50767047479415e-07, 2.22860415857791e-10};
  const double fit = Horner(c, ts);
  return UseFit(fit, ts <= 585.0 ? 1.0 : 4.0, h, ts >= kSatTsMin) ? fit : RegionEnthalpy(Region1, p, ts);
}

}  // namespace aquaprop::if97

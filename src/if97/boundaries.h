// IAPWS-IF97 region boundaries, pure functions of their arguments: the saturation line (Eqs. 30
// and 31), the B23 line (Eqs. 5 and 6) and the region of a (p, T) state. p in MPa, T in K.
// The saturation line is inline: StmTP and StmPT are the equation and the call's frame alone,
// and the solvers call it once or twice per state.
#pragma once

#include <cmath>

#include "codes.h"
#include "if97/constants.h"

namespace aquaprop::if97 {
namespace saturation {

// IAPWS-IF97 Table 34: n1 .. n10 of the saturation-line equation.
inline constexpr double kN[] = {
    // clang-format off
    // generated from if97/r4_saturation.tsv by tools/gen_tables.py, do not edit: columns n
    0.11670521452767e4,
    -0.72421316703206e6,
    -0.17073846940092e2,
    0.12020824702470e5,
    -0.32325550322333e7,
    0.14915108613530e2,
    -0.48232657361591e4,
    0.40511340542057e6,
    -0.23855557567849,
    0.65017534844798e3,
    // end generated
    // clang-format on
};

}  // namespace saturation

// IAPWS-IF97 Eq. 30. Returns STM_ERR_NO_PSAT above the critical temperature, writing nothing.
inline int SatPressure(double t, double* p) {
  using saturation::kN;
  if (t > kTc) return STM_ERR_NO_PSAT;
  if (t == kTc) {
    *p = kPc;
    return 0;
  }
  const double theta = t + kN[8] / (t - kN[9]);
  const double a = (theta + kN[0]) * theta + kN[1];
  const double b = (kN[2] * theta + kN[3]) * theta + kN[4];
  const double c = (kN[5] * theta + kN[6]) * theta + kN[7];
  const double r = 2.0 * c / (-b + std::sqrt(b * b - 4.0 * a * c));
  const double r2 = r * r;
  *p = r2 * r2;
  return 0;
}

// IAPWS-IF97 Eq. 31. Returns STM_ERR_NO_TSAT above the critical pressure, writing nothing. No lower test:
// below 0.000611212677 MPa the equation gives temperatures under 273.15 K.
inline int SatTemperature(double p, double* t) {
  using saturation::kN;
  if (p > kPc) return STM_ERR_NO_TSAT;
  if (p == kPc) {
    *t = kTc;
    return 0;
  }
  const double beta = std::sqrt(std::sqrt(p));
  const double e = (beta + kN[2]) * beta + kN[5];
  const double f = (kN[0] * beta + kN[3]) * beta + kN[6];
  const double g = (kN[1] * beta + kN[4]) * beta + kN[7];
  const double d = 2.0 * g / (-f - std::sqrt(f * f - 4.0 * e * g));
  const double nd = kN[9] + d;
  *t = (nd - std::sqrt(nd * nd - 4.0 * (kN[8] + kN[9] * d))) / 2.0;
  return 0;
}

// B23 pressure of a temperature, Eq. 5.
double B23Pressure(double t);
// B23 temperature of a pressure, Eq. 6; defined from 16.529164252605 MPa (623.15 K) to 100 MPa
// (863.15 K). No argument test: below n5 the root has a negative argument.
double B23Temperature(double p);
// IF97 region of a (p, T) state: 1, 2, 3, 5, or STM_ERR_T_HIGH above 1073.15 K at more than
// 50 MPa.
int RegionPT(double p, double t);

}  // namespace aquaprop::if97

// Region 3 along one isotherm, for the density searches and the properties at the density found:
// the terms of IAPWS-IF97 Eq. 28 grouped by the exponent of delta, each group summed in tau once
// per temperature, so that each pressure costs one polynomial in delta (Horner form) and the
// other properties at the volume found a few more. v in m3/kg, T in K, p in MPa.
#pragma once

#include "evaluation_count.h"
#include "if97/constants.h"
#include "if97/mask.h"
#include "if97/properties.h"
#include "if97/regions.h"

namespace aquaprop::if97 {

class Region3Isotherm {
 public:
  static constexpr int kMaxI = 11;  // highest exponent of delta in Table 30

  // The group sums of Eq. 28 at T for the pressure and the properties of mask (the bits of
  // Region3 in regions.h).
  explicit Region3Isotherm(double T, unsigned mask = 0);

  // Pressure in MPa at specific volume v in m3/kg (IAPWS-IF97 Table 31, p = rho R T delta phi_delta).
  double Pressure(double v) const;
  // Pressure in MPa at v, its exact slope dp/dv in MPa kg/m3 into *dpdv and its curvature
  // d2p/dv2 in MPa kg2/m6 into *d2pdv2.
  double Pressure(double v, double* dpdv, double* d2pdv2) const;
  // Region3 (v, T, mask) for a mask within the one of construction, from the group sums: the
  // same numbers as Region3 gives.
  Properties At(double v, unsigned mask) const;
  double Temperature() const { return t_; }
  // Region3WithGradients (v, T, mask) of regions.h, the same numbers, for an isotherm built with
  // kGradientMask | mask.
  Region3Gradients Gradients(double v, unsigned mask) const;
  // A mask of construction whose group sums give the gradients: those of cp (every tau order).
  static constexpr unsigned kGradientMask = kMaskCp;

  // g01[I] = {g0[I], g1[I]} and g2[I], with g0[I] = sum of n tau^J, g1[I] = sum of n J tau^J,
  // g2[I] = sum of n J (J - 1) tau^J over the terms of Table 30 of exponent I (row 1, the
  // logarithm, apart); g0 and g1 side by side, so that one operation on a pair of doubles takes
  // both; the orders the mask of construction does not need are not computed.
  struct Groups {
    alignas(16) double g01[kMaxI + 1][2];
    double g2[kMaxI + 1];
  };

 private:
  double t_;   // K
  double rt_;  // R T, kJ/kg
  double n1_;  // n_1 of Table 30, the coefficient of ln(delta)
  Groups g_;
  // c_[k] = (k + 1) g0[k + 1], so that delta phi_delta = n_1 + sum_k c_[k] delta^(k + 1).
  double c_[kMaxI];
};

// Inline, so that the volume search's loop holds the polynomial.
inline double Region3Isotherm::Pressure(double v) const {
  diagnostics::CountEvaluation();
  const double delta = 1.0 / (kRhoC * v);
  double sum = c_[kMaxI - 1];
  for (int k = kMaxI - 2; k >= 0; --k) sum = sum * delta + c_[k];
  const double delta_phi_delta = n1_ + sum * delta;
  return rt_ * delta_phi_delta / (1000.0 * v);
}

inline double Region3Isotherm::Pressure(double v, double* dpdv, double* d2pdv2) const {
  diagnostics::CountEvaluation();
  // With D(delta) = delta phi_delta and E = delta D, p = rt rho_c E / 1000 and, as
  // d delta / dv = -delta / v, dp/dv = -(rt rho_c / 1000) (delta / v) E' and
  // d2p/dv2 = (rt rho_c / 1000) (delta / v^2) (delta E'' + 2 E').
  const double delta = 1.0 / (kRhoC * v);
  // Horner's scheme with its first steps written out (they would multiply zeros).
  double curv = c_[kMaxI - 1], slope = c_[kMaxI - 1] * delta + c_[kMaxI - 2];
  double sum = slope * delta + c_[kMaxI - 3];
  slope = slope + c_[kMaxI - 1] * delta;
  for (int k = kMaxI - 4; k >= 0; --k) {
    curv = curv * delta + slope;
    slope = slope * delta + sum;
    sum = sum * delta + c_[k];
  }
  // sum = sum_k c_k delta^k, slope = its derivative in delta, curv = half its second derivative.
  const double delta_phi_delta = n1_ + sum * delta;
  const double q = rt_ / (1000.0 * v);
  const double e1 = delta_phi_delta + delta * (sum + delta * slope);     // E'
  const double e2 = 2.0 * (sum + delta * (2.0 * slope + delta * curv));  // E''
  *dpdv = -q / v * e1;
  *d2pdv2 = q / (v * v) * (delta * e2 + 2.0 * e1);
  return q * delta_phi_delta;
}

// Region3Volume (p, T, side, vStart) of regions.h on the isotherm of T, whose group sums then
// give the properties at the volume found.
double Region3Volume(double p, const Region3Isotherm& isotherm, int* side, double vStart = 0.0);

}  // namespace aquaprop::if97

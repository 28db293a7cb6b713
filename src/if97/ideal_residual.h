// The relations shared by IAPWS-IF97 regions 2 and 5, whose Gibbs energy is an ideal-gas part
// plus a residual part (Tables 12 and 39): which sums each output needs, and the properties from
// the sums. p in MPa, T in K; v in m3/kg, h in kJ/kg, s and cp in kJ/(kg K), w in m/s.
#pragma once

#include <cmath>

#include "if97/gibbs_sums.h"
#include "if97/mask.h"
#include "if97/properties.h"
#include "if97/regions.h"

namespace aquaprop::if97::ideal_residual {

// v = R T (1 + pi gammar_pi) / p; R T / p is in 1e-3 m3/kg.
constexpr double kVolumeFactor = kR / 1000.0;  // m3 MPa/(kg K)
// w^2 = 1000 R T (...): R T in kJ/kg, times 1000 for m2/s2.
constexpr double kSoundFactor = 1000.0 * kR;  // m2/(s2 K)

// Which sums the outputs out = OutputIndex(mask) need: the ideal-gas gamma0 - ln pi, its tau and
// tau-tau derivatives, and the residual gammar with its pi, pi-pi, tau, tau-tau, pi-tau
// derivatives.
struct Needs {
  bool i0, iy, iyy;
  bool r0, rx, rxx, ry, ryy, rxy;
};

constexpr Needs NeedsFor(unsigned out) {
  const bool h = Wants(out, kMaskH), s = Wants(out, kMaskS), v = Wants(out, kMaskV);
  const bool cp = Wants(out, kMaskCp), w = Wants(out, kMaskW), d = Wants(out, kMaskDerivs);
  return Needs{s, h || s || d, cp || w || d, s, v || w || d, w || d, h || s || d, cp || w || d, w || d};
}

// The sums in the scaled form the relations use.
struct Sums {
  double i0;                 // gamma0 - ln pi
  double r0;                 // gammar
  double rx;                 // pi gammar_pi
  double rxx;                // pi^2 gammar_pipi
  double tau_gamma_tau;      // tau (gamma0_tau + gammar_tau)
  double tau2_gamma_tautau;  // tau^2 (gamma0_tautau + gammar_tautau)
  double pi_tau_gammar_pitau;
};

// The outputs Out requests (Tables 12 and 39).
template <unsigned Out>
if97::Properties FromSums(double pi, double T, const Sums& f) {
  if97::Properties r;
  if constexpr (Wants(Out, kMaskV)) r.v = kVolumeFactor * T * (1.0 + f.rx) / pi;
  if constexpr (Wants(Out, kMaskH)) r.h = kR * T * f.tau_gamma_tau;
  if constexpr (Wants(Out, kMaskS)) r.s = kR * (f.tau_gamma_tau - (std::log(pi) + f.i0 + f.r0));
  if constexpr (Wants(Out, kMaskCp)) r.cp = -kR * f.tau2_gamma_tautau;
  if constexpr (Wants(Out, kMaskW)) {
    const double a = 1.0 + f.rx;
    const double b = a - f.pi_tau_gammar_pitau;
    r.w = std::sqrt(kSoundFactor * T * (a * a) / ((1.0 - f.rxx) + b * b / f.tau2_gamma_tautau));
  }
  if constexpr (Wants(Out, kMaskDerivs)) {
    // u = R T (tau gamma_tau - pi gamma_pi), cv = R (-tau^2 gamma_tautau - (1 + pi gammar_pi
    // - tau pi gammar_pitau)^2 / (1 - pi^2 gammar_pipi)), alphav = (1 + pi gammar_pi - tau pi
    // gammar_pitau) / ((1 + pi gammar_pi) T), kappaT = (1 - pi^2 gammar_pipi) / ((1 + pi gammar_pi) p),
    // the reducing pressure being 1 MPa.
    const double a = 1.0 + f.rx;
    const double b = a - f.pi_tau_gammar_pitau;
    r.u = kR * T * (f.tau_gamma_tau - a);
    r.cv = -kR * (f.tau2_gamma_tautau + b * b / (1.0 - f.rxx));
    r.alphav = b / (a * T);
    r.kappaT = (1.0 - f.rxx) / (a * pi);
  }
  return r;
}

}  // namespace aquaprop::if97::ideal_residual

// IAPWS-IF97 region 5 (high-temperature steam, revised release of 2007): the basic equation,
// Eqs. 32-34, with the property relations of Table 39, evaluated only for the outputs a request
// mask names; and a fitted temperature from enthalpy, the start of the (p,h) iteration.
// Coefficients: IAPWS-IF97 (2007) Tables 37 and 38.
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "if97/gibbs_sums.h"
#include "if97/mask.h"
#include "if97/regions.h"
#include "numeric/powers.h"

namespace aquaprop::if97 {
namespace {

using gibbs::Derivative;

// IAPWS-IF97 (2007) Table 37: coefficients and exponents of the ideal-gas part, Eq. 33,
// gamma0 = ln pi + sum n0 tau^J0.
constexpr gibbs::Term1 kIdeal[] = {
    // generated from if97/r5_ideal.tsv by tools/gen_tables.py, do not edit: columns J n
        {0, -0.13179983674201e2},
        {1, 0.68540841634434e1},
        {-3, -0.24805148933466e-1},
        {-2, 0.36901534980333},
        {-1, -0.31161318213925e1},
        {2, -0.32961626538917},
    // end generated
};

// IAPWS-IF97 (2007) Table 38: coefficients and exponents of the residual part, Eq. 34,
// gammar = sum n pi^I tau^J.
constexpr gibbs::Term kResidual[] = {
    // generated from if97/r5_residual.tsv by tools/gen_tables.py, do not edit: columns I J n
        {1, 1, 0.15736404855259e-2},
        {1, 2, 0.90153761673944e-3},
        {1, 3, -0.50270077677648e-2},
        {2, 3, 0.22440037409485e-5},
        {2, 9, -0.41163275453471e-5},
        {3, 7, 0.37919454822955e-7},
    // end generated
};

constexpr double kTStar = 1000.0;  // reducing temperature, K (the reducing pressure is 1 MPa)

// v = R T (1 + pi gammar_pi) / p; R T / p is in 1e-3 m3/kg.
constexpr double kVolumeFactor = kR / 1000.0;  // m3 MPa/(kg K)
// w^2 = 1000 R T (...): R T in kJ/kg, times 1000 for m2/s2.
constexpr double kSoundFactor = 1000.0 * kR;  // m2/(s2 K)

// All sums are over x = pi and y = tau, the derivatives taken times pi^Dx tau^Dy: the form the
// relations of Table 39 use, so every sum of a table shares its powers, and the ideal-gas part
// and the residual part share one power table of tau.
constexpr Derivative kR0{0, 0, 0, 0};   // gammar
constexpr Derivative kRx{1, 0, 0, 0};   // pi gammar_pi
constexpr Derivative kRxx{2, 0, 0, 0};  // pi^2 gammar_pipi
constexpr Derivative kRy{0, 1, 0, 0};   // tau gammar_tau
constexpr Derivative kRyy{0, 2, 0, 0};  // tau^2 gammar_tautau
constexpr Derivative kRxy{1, 1, 0, 0};  // pi tau gammar_pitau
constexpr Derivative kI0{0, 0, 0, 0};   // gamma0 - ln pi
constexpr Derivative kIy{0, 1, 0, 0};   // tau gamma0_tau
constexpr Derivative kIyy{0, 2, 0, 0};  // tau^2 gamma0_tautau

constexpr bool Wants(unsigned out, MaskBit bit) { return ((out * kMaskH) & bit) != 0; }

// Which sums the outputs out = (mask >> 3) & 31 need (Table 39).
struct Needs {
  bool i0, iy, iyy;
  bool r0, rx, rxx, ry, ryy, rxy;
};

constexpr Needs NeedsFor(unsigned out) {
  const bool h = Wants(out, kMaskH), s = Wants(out, kMaskS), v = Wants(out, kMaskV);
  const bool cp = Wants(out, kMaskCp), w = Wants(out, kMaskW);
  return Needs{s, h || s, cp || w, s, v || w, w, h || s, cp || w, w};
}

template <bool OnPi>
constexpr gibbs::Chain ChainFor(unsigned out) {
  const Needs n = NeedsFor(out);
  gibbs::ExponentSet set;
  if constexpr (!OnPi) {
    if (n.i0) gibbs::AddExponents<false>(set, kIdeal, kI0);
    if (n.iy) gibbs::AddExponents<false>(set, kIdeal, kIy);
    if (n.iyy) gibbs::AddExponents<false>(set, kIdeal, kIyy);
  }
  if (n.r0) gibbs::AddExponents<OnPi>(set, kResidual, kR0);
  if (n.rx) gibbs::AddExponents<OnPi>(set, kResidual, kRx);
  if (n.rxx) gibbs::AddExponents<OnPi>(set, kResidual, kRxx);
  if (n.ry) gibbs::AddExponents<OnPi>(set, kResidual, kRy);
  if (n.ryy) gibbs::AddExponents<OnPi>(set, kResidual, kRyy);
  if (n.rxy) gibbs::AddExponents<OnPi>(set, kResidual, kRxy);
  return gibbs::MakeChain(set);
}

template <unsigned Out>
constexpr gibbs::Chain kChainPi = ChainFor<true>(Out);
template <unsigned Out>
constexpr gibbs::Chain kChainTau = ChainFor<false>(Out);

template <bool On, const auto& Table, const Derivative& D, class PX, class PY>
double SumIf(const PX& px, const PY& py) {
  if constexpr (On) {
    return gibbs::Sum<Table, D>(px, py);
  } else {
    return 0.0;
  }
}

// Region 5 for the outputs Out: exactly the sums they need, each unrolled over its terms.
template <unsigned Out>
void Evaluate(double p, double T, double* v, double* h, double* s, double* cp, double* w) {
  if constexpr (Out != 0) {
    constexpr Needs n = NeedsFor(Out);
    const double pi = p;
    const double tau = kTStar / T;
    const gibbs::Powers<kChainPi<Out>> px(pi);
    const gibbs::Powers<kChainTau<Out>> py(tau);
    [[maybe_unused]] const double i0 = SumIf<n.i0, kIdeal, kI0>(py, py);
    [[maybe_unused]] const double iy = SumIf<n.iy, kIdeal, kIy>(py, py);
    [[maybe_unused]] const double iyy = SumIf<n.iyy, kIdeal, kIyy>(py, py);
    [[maybe_unused]] const double r0 = SumIf<n.r0, kResidual, kR0>(px, py);
    [[maybe_unused]] const double rx = SumIf<n.rx, kResidual, kRx>(px, py);
    [[maybe_unused]] const double rxx = SumIf<n.rxx, kResidual, kRxx>(px, py);
    [[maybe_unused]] const double ry = SumIf<n.ry, kResidual, kRy>(px, py);
    [[maybe_unused]] const double ryy = SumIf<n.ryy, kResidual, kRyy>(px, py);
    [[maybe_unused]] const double rxy = SumIf<n.rxy, kResidual, kRxy>(px, py);
    [[maybe_unused]] const double tau_gamma_tau = iy + ry;
    [[maybe_unused]] const double tau2_gamma_tautau = iyy + ryy;

    if constexpr (Wants(Out, kMaskV)) *v = kVolumeFactor * T * (1.0 + rx) / pi;
    if constexpr (Wants(Out, kMaskH)) *h = kR * T * tau_gamma_tau;
    if constexpr (Wants(Out, kMaskS)) *s = kR * (tau_gamma_tau - (std::log(pi) + i0 + r0));
    if constexpr (Wants(Out, kMaskCp)) *cp = -kR * tau2_gamma_tautau;
    if constexpr (Wants(Out, kMaskW)) {
      const double a = 1.0 + rx;
      const double b = a - rxy;
      *w = std::sqrt(kSoundFactor * T * (a * a) / ((1.0 - rxx) + b * b / tau2_gamma_tautau));
    }
  }
}

using Routine = void (*)(double, double, double*, double*, double*, double*, double*);

template <std::size_t... Out>
constexpr std::array<Routine, sizeof...(Out)> MakeRoutines(std::index_sequence<Out...>) {
  return {{&Evaluate<Out>...}};
}

// One instantiation per combination of the five output bits.
constexpr std::array<Routine, 32> kRoutines = MakeRoutines(std::make_index_sequence<32>());

// Fitted temperature from enthalpy over region 5: c0 + c1 h + c2 h^2 in K, h in kJ/kg. Within
// about 12 K up to 10 MPa and 6 K near 2273.15 K; some 85 K low at 50 MPa near 1073.15 K.
constexpr double kT5Fit[] = {-803.3103165, 0.501597059, -1.14933e-05};

}  // namespace

void Region5(double p, double T, double* v, double* h, double* s, double* cp, double* w, unsigned mask) {
  kRoutines[(mask / kMaskH) & 31u](p, T, v, h, s, cp, w);
}

double EstimateT5(double h) { return numeric::Horner(kT5Fit, h); }

}  // namespace aquaprop::if97

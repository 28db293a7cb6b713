// IAPWS-IF97 region 5 (high-temperature steam, revised release of 2007): the basic equation,
// Eqs. 32-34, with the property relations of Table 39, evaluated only for the outputs a request
// mask names; and a fitted temperature from enthalpy, the start of the (p,h) iteration.
// Coefficients: IAPWS-IF97 (2007) Tables 37 and 38.
#include <cmath>

#include "if97/gibbs_sums.h"
#include "if97/ideal_residual.h"
#include "if97/mask.h"
#include "if97/properties.h"
#include "if97/regions.h"
#include "numeric/powers.h"

namespace aquaprop::if97 {
namespace {

using gibbs::Derivative;

// IAPWS-IF97 (2007) Table 37: coefficients and exponents of the ideal-gas part, Eq. 33,
// gamma0 = ln pi + sum n0 tau^J0.
constexpr gibbs::Term1 kIdeal[] = {
    // clang-format off
    // generated from if97/r5_ideal.tsv by tools/gen_tables.py, do not edit: columns J n
    {0, -0.13179983674201e2},
    {1, 0.68540841634434e1},
    {-3, -0.24805148933466e-1},
    {-2, 0.36901534980333},
    {-1, -0.31161318213925e1},
    {2, -0.32961626538917},
    // end generated
    // clang-format on
};

// IAPWS-IF97 (2007) Table 38: coefficients and exponents of the residual part, Eq. 34,
// gammar = sum n pi^I tau^J.
constexpr gibbs::Term kResidual[] = {
    // clang-format off
    // generated from if97/r5_residual.tsv by tools/gen_tables.py, do not edit: columns I J n
    {1, 1, 0.15736404855259e-2},
    {1, 2, 0.90153761673944e-3},
    {1, 3, -0.50270077677648e-2},
    {2, 3, 0.22440037409485e-5},
    {2, 9, -0.41163275453471e-5},
    {3, 7, 0.37919454822955e-7},
    // end generated
    // clang-format on
};

constexpr double kTStar = 1000.0;  // reducing temperature, K (the reducing pressure is 1 MPa)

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

using ideal_residual::Needs;
using ideal_residual::NeedsFor;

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

using gibbs::SumIf;

// Whether the sums that the outputs B need give the same bits in the instantiation A (each pair
// its own constant, so that no one evaluation grows beyond a compiler's step limit).
template <unsigned A, unsigned B>
constexpr bool SameSums() {
  constexpr Needs n = NeedsFor(B);
  const gibbs::SamePowers st = gibbs::ComparePowers(kChainTau<A>, kChainTau<B>);
  const gibbs::SamePowers sp = gibbs::ComparePowers(kChainPi<A>, kChainPi<B>);
  const auto ideal = [&](bool need, const Derivative& d) { return !need || gibbs::SameSum(kIdeal, d, st, st); };
  const auto residual = [&](bool need, const Derivative& d) { return !need || gibbs::SameSum(kResidual, d, sp, st); };
  return ideal(n.i0, kI0) && ideal(n.iy, kIy) && ideal(n.iyy, kIyy) && residual(n.r0, kR0) && residual(n.rx, kRx) &&
         residual(n.rxx, kRxx) && residual(n.ry, kRy) && residual(n.ryy, kRyy) && residual(n.rxy, kRxy);
}
template <unsigned A, unsigned B>
constexpr bool kSameSums = SameSums<A, B>();

// Region 5 for the outputs Out: exactly the sums they need, each unrolled over its terms.
struct Eq32 {
  template <unsigned Out>
  static Properties Evaluate(double p, double T);

  template <unsigned Out>
  static constexpr unsigned SameFields() {
    return gibbs::SameFieldsOf<Out>(kSameSums<Out, OutputIndex(kMaskH)>, kSameSums<Out, OutputIndex(kMaskS)>,
                                    kSameSums<Out, OutputIndex(kMaskV)>, kSameSums<Out, OutputIndex(kMaskCp)>,
                                    kSameSums<Out, OutputIndex(kMaskW)>);
  }
};

template <unsigned Out>
Properties Eq32::Evaluate(double p, double T) {
  if constexpr (Out == 0) {
    return Properties{};
  } else {
    constexpr Needs n = NeedsFor(Out);
    const double pi = p;
    const double tau = kTStar / T;
    const gibbs::Powers<kChainPi<Out>> px(pi);
    const gibbs::Powers<kChainTau<Out>> py(tau);
    const double i0 = SumIf<n.i0, kIdeal, kI0>(py, py);
    const double iy = SumIf<n.iy, kIdeal, kIy>(py, py);
    const double iyy = SumIf<n.iyy, kIdeal, kIyy>(py, py);
    const double r0 = SumIf<n.r0, kResidual, kR0>(px, py);
    const double rx = SumIf<n.rx, kResidual, kRx>(px, py);
    const double rxx = SumIf<n.rxx, kResidual, kRxx>(px, py);
    const double ry = SumIf<n.ry, kResidual, kRy>(px, py);
    const double ryy = SumIf<n.ryy, kResidual, kRyy>(px, py);
    const double rxy = SumIf<n.rxy, kResidual, kRxy>(px, py);
    const ideal_residual::Sums f{i0, r0, rx, rxx, iy + ry, iyy + ryy, rxy};
    return ideal_residual::FromSums<Out>(pi, T, f);
  }
}

// Fitted temperature from enthalpy over region 5: c0 + c1 h + c2 h^2 in K, h in kJ/kg. Within
// about 12 K up to 10 MPa and 6 K near 2273.15 K; some 85 K low at 50 MPa near 1073.15 K.
constexpr double kT5Fit[] = {-803.3103165, 0.501597059, -1.14933e-05};

}  // namespace

Properties Region5(double p, double T, unsigned mask) { return Dispatcher<Eq32>::Run(p, T, mask); }

double EstimateT5(double h) { return numeric::Horner(kT5Fit, h); }

}  // namespace aquaprop::if97

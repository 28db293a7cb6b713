// IAPWS-IF97 region 2 (superheated steam): the basic equation, Eqs. 15-17, with the derivatives of
// Tables 13 and 14 and the property relations of Table 12, evaluated only for the outputs a request
// mask names; and a fitted entropy on the 1073.15 K isotherm, the border to region 5.
// Coefficients: IAPWS-IF97 Tables 10 and 11.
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

// IAPWS-IF97 Table 10: coefficients and exponents of the ideal-gas part, Eq. 16,
// gamma0 = ln pi + sum n0 tau^J0.
constexpr gibbs::Term1 kIdeal[] = {
    // clang-format off
    // generated from if97/r2_ideal.tsv by tools/gen_tables.py, do not edit: columns J n
    {0, -0.96927686500217e1},
    {1, 0.10086655968018e2},
    {-5, -0.56087911283020e-2},
    {-4, 0.71452738081455e-1},
    {-3, -0.40710498223928},
    {-2, 0.14240819171444e1},
    {-1, -0.43839511319450e1},
    {2, -0.28408632460772},
    {3, 0.21268463753307e-1},
    // end generated
    // clang-format on
};

// IAPWS-IF97 Table 11: coefficients and exponents of the residual part, Eq. 17,
// gammar = sum n pi^I (tau - 0.5)^J.
constexpr gibbs::Term kResidual[] = {
    // clang-format off
    // generated from if97/r2_residual.tsv by tools/gen_tables.py, do not edit: columns I J n
    {1, 0, -0.17731742473213e-2},
    {1, 1, -0.17834862292358e-1},
    {1, 2, -0.45996013696365e-1},
    {1, 3, -0.57581259083432e-1},
    {1, 6, -0.50325278727930e-1},
    {2, 1, -0.33032641670203e-4},
    {2, 2, -0.18948987516315e-3},
    {2, 4, -0.39392777243355e-2},
    {2, 7, -0.43797295650573e-1},
    {2, 36, -0.26674547914087e-4},
    {3, 0, 0.20481737692309e-7},
    {3, 1, 0.43870667284435e-6},
    {3, 3, -0.32277677238570e-4},
    {3, 6, -0.15033924542148e-2},
    {3, 35, -0.40668253562649e-1},
    {4, 1, -0.78847309559367e-9},
    {4, 2, 0.12790717852285e-7},
    {4, 3, 0.48225372718507e-6},
    {5, 7, 0.22922076337661e-5},
    {6, 3, -0.16714766451061e-10},
    {6, 16, -0.21171472321355e-2},
    {6, 35, -0.23895741934104e2},
    {7, 0, -0.59059564324270e-17},
    {7, 11, -0.12621808899101e-5},
    {7, 25, -0.38946842435739e-1},
    {8, 8, 0.11256211360459e-10},
    {8, 36, -0.82311340897998e1},
    {9, 13, 0.19809712802088e-7},
    {10, 4, 0.10406965210174e-18},
    {10, 10, -0.10234747095929e-12},
    {10, 14, -0.10018179379511e-8},
    {16, 29, -0.80882908646985e-10},
    {16, 50, 0.10693031879409},
    {18, 57, -0.33662250574171},
    {20, 20, 0.89185845355421e-24},
    {20, 35, 0.30629316876232e-12},
    {20, 48, -0.42002467698208e-5},
    {21, 21, -0.59056029685639e-25},
    {22, 53, 0.37826947613457e-5},
    {23, 39, -0.12768608934681e-14},
    {24, 26, 0.73087610595061e-28},
    {24, 40, 0.55414715350778e-16},
    {24, 58, -0.94369707241210e-6},
    // end generated
    // clang-format on
};

constexpr double kTStar = 540.0;   // reducing temperature, K (the reducing pressure is 1 MPa)
constexpr double kTauShift = 0.5;  // y = tau - 0.5 in the residual part

// Residual sums over x = pi and y = tau - 0.5. The pi derivatives are taken times pi^Dx, the
// form the relations of Table 12 use, so they share the powers of gammar. The tau derivatives
// keep their own exponents: y = 0 (T = 1080 K) is a regular point of gammar (J from 0).
constexpr Derivative kR0{0, 0, 0, 0};   // gammar
constexpr Derivative kRx{1, 0, 0, 0};   // pi gammar_pi
constexpr Derivative kRxx{2, 0, 0, 0};  // pi^2 gammar_pipi
constexpr Derivative kRy{0, 1, 0, 1};   // gammar_tau
constexpr Derivative kRyy{0, 2, 0, 2};  // gammar_tautau
constexpr Derivative kRxy{1, 1, 0, 1};  // pi gammar_pitau
// Ideal-gas sums over tau, the derivatives taken times tau^Dy (tau never vanishes).
constexpr Derivative kI0{0, 0, 0, 0};   // gamma0 - ln pi
constexpr Derivative kIy{0, 1, 0, 0};   // tau gamma0_tau
constexpr Derivative kIyy{0, 2, 0, 0};  // tau^2 gamma0_tautau

using ideal_residual::Needs;
using ideal_residual::NeedsFor;

// Power chains of pi (residual), of tau - 0.5 (residual) and of tau (ideal).
enum class Var { kPi, kShiftedTau, kTau };

template <Var V>
constexpr gibbs::Chain ChainFor(unsigned out) {
  const Needs n = NeedsFor(out);
  gibbs::ExponentSet set;
  if constexpr (V == Var::kTau) {
    if (n.i0) gibbs::AddExponents<false>(set, kIdeal, kI0);
    if (n.iy) gibbs::AddExponents<false>(set, kIdeal, kIy);
    if (n.iyy) gibbs::AddExponents<false>(set, kIdeal, kIyy);
  } else {
    constexpr bool kOnX = V == Var::kPi;
    if (n.r0) gibbs::AddExponents<kOnX>(set, kResidual, kR0);
    if (n.rx) gibbs::AddExponents<kOnX>(set, kResidual, kRx);
    if (n.rxx) gibbs::AddExponents<kOnX>(set, kResidual, kRxx);
    if (n.ry) gibbs::AddExponents<kOnX>(set, kResidual, kRy);
    if (n.ryy) gibbs::AddExponents<kOnX>(set, kResidual, kRyy);
    if (n.rxy) gibbs::AddExponents<kOnX>(set, kResidual, kRxy);
  }
  return gibbs::MakeChain(set);
}

template <unsigned Out>
constexpr gibbs::Chain kChainPi = ChainFor<Var::kPi>(Out);
template <unsigned Out>
constexpr gibbs::Chain kChainShiftedTau = ChainFor<Var::kShiftedTau>(Out);
template <unsigned Out>
constexpr gibbs::Chain kChainTau = ChainFor<Var::kTau>(Out);

using gibbs::SumIf;

// Whether the sums that the outputs B need give the same bits in the instantiation A (each pair
// its own constant, so that no one evaluation grows beyond a compiler's step limit).
template <unsigned A, unsigned B>
constexpr bool SameSums() {
  constexpr Needs n = NeedsFor(B);
  const gibbs::SamePowers st = gibbs::ComparePowers(kChainTau<A>, kChainTau<B>);
  const gibbs::SamePowers sp = gibbs::ComparePowers(kChainPi<A>, kChainPi<B>);
  const gibbs::SamePowers ss = gibbs::ComparePowers(kChainShiftedTau<A>, kChainShiftedTau<B>);
  const auto ideal = [&](bool need, const Derivative& d) { return !need || gibbs::SameSum(kIdeal, d, st, st); };
  const auto residual = [&](bool need, const Derivative& d) { return !need || gibbs::SameSum(kResidual, d, sp, ss); };
  return ideal(n.i0, kI0) && ideal(n.iy, kIy) && ideal(n.iyy, kIyy) && residual(n.r0, kR0) && residual(n.rx, kRx) &&
         residual(n.rxx, kRxx) && residual(n.ry, kRy) && residual(n.ryy, kRyy) && residual(n.rxy, kRxy);
}
template <unsigned A, unsigned B>
constexpr bool kSameSums = SameSums<A, B>();

// Region 2 for the outputs Out: exactly the sums they need, each unrolled over its terms.
struct Eq15 {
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
Properties Eq15::Evaluate(double p, double T) {
  if constexpr (Out == 0) {
    return Properties{};
  } else {
    constexpr Needs n = NeedsFor(Out);
    const double pi = p;
    const double tau = kTStar / T;
    const gibbs::Powers<kChainTau<Out>> pt(tau);
    const gibbs::Powers<kChainPi<Out>> px(pi);
    const gibbs::Powers<kChainShiftedTau<Out>> py(tau - kTauShift);
    const double i0 = SumIf<n.i0, kIdeal, kI0>(pt, pt);
    const double iy = SumIf<n.iy, kIdeal, kIy>(pt, pt);
    const double iyy = SumIf<n.iyy, kIdeal, kIyy>(pt, pt);
    const double r0 = SumIf<n.r0, kResidual, kR0>(px, py);
    const double rx = SumIf<n.rx, kResidual, kRx>(px, py);
    const double rxx = SumIf<n.rxx, kResidual, kRxx>(px, py);
    const double ry = SumIf<n.ry, kResidual, kRy>(px, py);
    const double ryy = SumIf<n.ryy, kResidual, kRyy>(px, py);
    const double rxy = SumIf<n.rxy, kResidual, kRxy>(px, py);
    const ideal_residual::Sums f{i0, r0, rx, rxx, iy + tau * ry, iyy + tau * tau * ryy, tau * rxy};
    return ideal_residual::FromSums<Out>(pi, T, f);
  }
}

// Fitted region-2 entropy on the 1073.15 K isotherm: c0 + c1 y + ... + c5 y^5 in kJ/(kg K),
// y = 1 MPa / p, in three pressure ranges, each with the band within which it stays of the exact
// value from 0.001 MPa up (below about 0.0008 MPa it leaves the band and grows without bound).
struct EntropyFit {
  double tol;   // band, kJ/(kg K)
  double c[6];  // coefficients of the powers of 1/p, kJ/(kg K)
};

constexpr double kS1073Low = 0.05;  // first range below this pressure, MPa
constexpr double kS1073High = 8.0;  // last range from this pressure on, MPa

constexpr EntropyFit kS1073Fits[] = {
    {0.1,
     {9.77150833187973, 0.0106503211973289, -3.07252642202953e-05, 4.4033181553644e-08, -2.89787814607407e-11,
      6.97556680011806e-15}},
    {0.2,
     {7.5532173529233, 1.04120654852512, -0.246955971656692, 0.0274037273320369, -0.00136883414233776,
      2.50272356650534e-05}},
    {0.1,
     {5.18779184227664, 112.292668976645, -3043.53167356675, 44380.7581850998, -314999.281545929, 854657.016673545}},
};

}  // namespace

Properties Region2(double p, double T, unsigned mask) { return Dispatcher<Eq15>::Run(p, T, mask); }

double EstimateS1073(double p, double* tol) {
  const EntropyFit& fit = p < kS1073Low ? kS1073Fits[0] : (p < kS1073High ? kS1073Fits[1] : kS1073Fits[2]);
  *tol = fit.tol;
  return numeric::Horner(fit.c, 1.0 / p);
}

}  // namespace aquaprop::if97

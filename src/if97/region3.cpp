// IAPWS-IF97 region 3: Helmholtz free energy in density and temperature, Eq. 28 and Table 30,
// properties by Table 31, derivatives by Table 32. v in m3/kg, T in K, p in MPa.
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "codes.h"
#include "evaluation_count.h"
#include "if97/mask.h"
#include "if97/properties.h"
#include "if97/region3_isotherm.h"
#include "if97/regions.h"

namespace aquaprop::if97 {
namespace {

struct Term {
  int I;
  int J;
  double n;
};

// IAPWS-IF97 Table 30. Row 1 is the coefficient of ln(delta); its I and J are not used.
constexpr Term kTerms[] = {
    // clang-format off
    // generated from if97/r3_helmholtz.tsv by tools/gen_tables.py, do not edit: columns I J n
    {0, 0, 0.10658070028513e1},
    {0, 0, -0.15732845290239e2},
    {0, 1, 0.20944396974307e2},
    {0, 2, -0.76867707878716e1},
    {0, 7, 0.26185947787954e1},
    {0, 10, -0.28080781148620e1},
    {0, 12, 0.12053369696517e1},
    {0, 23, -0.84566812812502e-2},
    {1, 2, -0.12654315477714e1},
    {1, 6, -0.11524407806681e1},
    {1, 15, 0.88521043984318},
    {1, 17, -0.64207765181607},
    {2, 0, 0.38493460186671},
    {2, 2, -0.85214708824206},
    {2, 6, 0.48972281541877e1},
    {2, 7, -0.30502617256965e1},
    {2, 22, 0.39420536879154e-1},
    {2, 26, 0.12558408424308},
    {3, 0, -0.27999329698710},
    {3, 2, 0.13899799569460e1},
    {3, 4, -0.20189915023570e1},
    {3, 16, -0.82147637173963e-2},
    {3, 26, -0.47596035734923},
    {4, 0, 0.43984074473500e-1},
    {4, 2, -0.44476435428739},
    {4, 4, 0.90572070719733},
    {4, 26, 0.70522450087967},
    {5, 1, 0.10770512626332},
    {5, 3, -0.32913623258954},
    {5, 26, -0.50871062041158},
    {6, 0, -0.22175400873096e-1},
    {6, 2, 0.94260751665092e-1},
    {6, 26, 0.16436278447961},
    {7, 2, -0.13503372241348e-1},
    {8, 26, -0.14834345352472e-1},
    {9, 2, 0.57922953628084e-3},
    {9, 26, 0.32308904703711e-2},
    {10, 0, 0.80964802996215e-4},
    {10, 1, -0.16557679795037e-3},
    {11, 26, -0.44923899061815e-4},
    // end generated
    // clang-format on
};
constexpr std::size_t kCount = sizeof(kTerms) / sizeof(kTerms[0]);

constexpr int MaxOf(int (*pick)(const Term&)) {
  int m = 0;
  for (std::size_t i = 1; i < kCount; ++i) m = pick(kTerms[i]) > m ? pick(kTerms[i]) : m;
  return m;
}
constexpr int kMaxI = MaxOf([](const Term& t) { return t.I; });
constexpr int kMaxJ = MaxOf([](const Term& t) { return t.J; });

// The sums of Eq. 28 and its derivatives, each scaled by the powers of delta and tau that its
// derivative takes away: phi, delta phi_delta, delta^2 phi_deltadelta, tau phi_tau,
// tau^2 phi_tautau and delta tau phi_deltatau.
enum Need : unsigned { kPhi = 1, kD = 2, kDD = 4, kT = 8, kTT = 16, kDT = 32 };
struct Sums {
  double phi = 0, d = 0, dd = 0, t = 0, tt = 0, dt = 0;
};

template <unsigned N>
Sums Evaluate(double delta, double tau) {
  diagnostics::CountEvaluation();
  double dp[kMaxI + 1], tp[kMaxJ + 1];
  dp[0] = tp[0] = 1.0;
  for (int k = 1; k <= kMaxI; ++k) dp[k] = dp[k - 1] * delta;
  for (int k = 1; k <= kMaxJ; ++k) tp[k] = tp[k - 1] * tau;
  Sums s;
#pragma GCC unroll 40
  for (std::size_t i = 1; i < kCount; ++i) {
    const Term& term = kTerms[i];
    const double b = term.n * dp[term.I] * tp[term.J];
    if constexpr ((N & kPhi) != 0) s.phi += b;
    if constexpr ((N & kD) != 0) s.d += term.I * b;
    if constexpr ((N & kDD) != 0) s.dd += term.I * (term.I - 1) * b;
    if constexpr ((N & kT) != 0) s.t += term.J * b;
    if constexpr ((N & kTT) != 0) s.tt += term.J * (term.J - 1) * b;
    if constexpr ((N & kDT) != 0) s.dt += term.I * term.J * b;
  }
  const double n1 = kTerms[0].n;
  if constexpr ((N & kPhi) != 0) s.phi += n1 * std::log(delta);
  if constexpr ((N & kD) != 0) s.d += n1;
  if constexpr ((N & kDD) != 0) s.dd -= n1;
  return s;
}

using Evaluator = Sums (*)(double, double);
template <std::size_t... K>
constexpr std::array<Evaluator, sizeof...(K)> MakeTable(std::index_sequence<K...>) {
  return {&Evaluate<K>...};
}
constexpr auto kEvaluators = MakeTable(std::make_index_sequence<64>{});

// The sums each requested property needs (IAPWS-IF97 Table 31).
constexpr unsigned NeedsOf(unsigned mask) {
  unsigned n = 0;
  if (mask & kMaskP) n |= kD;
  if (mask & kMaskH) n |= kT | kD;
  if (mask & kMaskS) n |= kPhi | kT;
  if (mask & (kMaskCp | kMaskW | kMaskDerivs)) n |= kD | kDD | kTT | kDT;
  if (mask & kMaskDerivs) n |= kT;
  return n;
}

}  // namespace

Properties Region3(double v, double T, unsigned mask) {
  Properties o;
  const unsigned need = NeedsOf(mask);
  if (need == 0) return o;
  const Sums f = kEvaluators[need](1.0 / (kRhoC * v), kTc / T);
  const double rt = kR * T;
  if (mask & kMaskP) o.p = rt * f.d / (1000.0 * v);
  if (mask & kMaskH) o.h = rt * (f.t + f.d);
  if (mask & kMaskS) o.s = kR * (f.t - f.phi);
  if (mask & (kMaskCp | kMaskW | kMaskDerivs)) {
    const double a = f.d - f.dt;
    const double b = 2.0 * f.d + f.dd;
    if (mask & kMaskCp) {
      const double c = kR * (-f.tt + a * a / b);
      o.cp = c < 0.0 ? STM_ERR_NOT_AVAILABLE : c;  // a negative heat capacity is reported as not available
    }
    if (mask & kMaskW) o.w = std::sqrt(1000.0 * rt * (b - a * a / f.tt));
    if (mask & kMaskDerivs) {
      // Table 31: u = R T tau phi_tau, cv = -R tau^2 phi_tautau; alphav = (phi_delta - tau
      // phi_deltatau) / ((2 phi_delta + delta phi_deltadelta) T), kappaT = 1 / (rho R T delta
      // (2 phi_delta + delta phi_deltadelta)), R T in kJ/kg, so 1000 v / (R T ...) in 1/MPa.
      o.u = rt * f.t;
      o.cv = -kR * f.tt;
      o.alphav = a / (b * T);
      o.kappaT = 1000.0 * v / (rt * b);
    }
  }
  return o;
}

Region3Gradients Region3WithGradients(double v, double T, unsigned mask) {
  const double rho = 1.0 / v;
  const unsigned need = kD | kDD | kDT | ((mask & kMaskH) ? kT | kTT : 0u) | ((mask & kMaskS) ? kPhi | kT | kTT : 0u);
  const Sums f = kEvaluators[need](rho / kRhoC, kTc / T);
  const double rt = kR * T;
  Region3Gradients g;
  // With delta d/ddelta = rho d/drho and tau d/dtau = -T d/dT on the scaled sums of Eq. 28:
  g.p = rt * rho * f.d / 1000.0;
  g.p_rho = rt * (2.0 * f.d + f.dd) / 1000.0;
  g.p_T = kR * rho * (f.d - f.dt) / 1000.0;
  if (mask & kMaskH) {
    g.h = rt * (f.t + f.d);
    g.h_rho = rt * (f.dt + f.d + f.dd) / rho;
    g.h_T = kR * (f.d - f.tt - f.dt);
  }
  if (mask & kMaskS) {
    g.s = kR * (f.t - f.phi);
    g.s_rho = kR * (f.dt - f.d) / rho;
    g.s_T = -kR * f.tt / T;
  }
  return g;
}

Region3Isotherm::Region3Isotherm(double T) : rt_(kR * T) {
  const double tau = kTc / T;
  double tp[kMaxJ + 1];
  tp[0] = 1.0;
  for (int k = 1; k <= kMaxJ; ++k) tp[k] = tp[k - 1] * tau;
  for (double& c : c_) c = 0.0;
    // Unrolled, each term is one multiply-add with a constant: the isotherm is built once per
    // volume search.
#pragma GCC unroll 40
  for (std::size_t i = 1; i < kCount; ++i) {
    if (kTerms[i].I > 0) c_[kTerms[i].I - 1] += kTerms[i].I * kTerms[i].n * tp[kTerms[i].J];
  }
}

double Region3Isotherm::Pressure(double v) const {
  diagnostics::CountEvaluation();
  const double delta = 1.0 / (kRhoC * v);
  double sum = c_[kMaxI - 1];
  for (int k = kMaxI - 2; k >= 0; --k) sum = sum * delta + c_[k];
  const double delta_phi_delta = kTerms[0].n + sum * delta;
  return rt_ * delta_phi_delta / (1000.0 * v);
}

double Region3Isotherm::Pressure(double v, double* dpdv) const {
  diagnostics::CountEvaluation();
  // With D(delta) = delta phi_delta, p = rt rho_c delta D / 1000 and, as d delta / dv = -delta / v,
  // dp/dv = -(rt rho_c / 1000) (delta / v) (D + delta D').
  const double delta = 1.0 / (kRhoC * v);
  double sum = c_[kMaxI - 1], slope = 0.0;
  for (int k = kMaxI - 2; k >= 0; --k) {
    slope = slope * delta + sum;
    sum = sum * delta + c_[k];
  }
  // sum = sum_k c_k delta^k, slope = its derivative in delta.
  const double delta_phi_delta = kTerms[0].n + sum * delta;
  const double q = rt_ / (1000.0 * v);
  *dpdv = -q / v * (delta_phi_delta + delta * (sum + delta * slope));
  return q * delta_phi_delta;
}

static_assert(Region3Isotherm::kMaxIOf() == kMaxI, "isotherm table spans the exponents of delta");

double Region3Pressure(double T, double v) { return Region3Isotherm(T).Pressure(v); }

double Region3Pressure(double T, double v, double* dpdT) {
  // p = R T rho delta phi_delta, and T d/dT (delta phi_delta) = -delta tau phi_deltatau.
  const Sums f = kEvaluators[kD | kDT](1.0 / (kRhoC * v), kTc / T);
  const double q = kR / (1000.0 * v);
  *dpdT = q * (f.d - f.dt);
  return q * T * f.d;
}

}  // namespace aquaprop::if97

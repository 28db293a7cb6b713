// IAPWS-IF97 region 3: Helmholtz free energy in density and temperature, Eq. 28 and Table 30,
// properties by Table 31, derivatives by Table 32. v in m3/kg, T in K, p in MPa.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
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

static_assert(Region3Isotherm::kMaxI == kMaxI, "the groups span the exponents of delta");
using Groups = Region3Isotherm::Groups;

// Table 30 lists its terms by ascending I, so the terms of each power of delta are consecutive:
// Eq. 28 is evaluated as the sum over I of delta^I G_I(tau), with the group sums G_I of the terms
// of that I (and their tau derivatives, Region3Isotherm::Groups), then Horner form in delta over
// the groups. Each term costs one multiply-add per tau order, each power of delta one step per sum.
constexpr bool SortedByI() {
  for (std::size_t i = 2; i < kCount; ++i) {
    if (kTerms[i].I < kTerms[i - 1].I) return false;
  }
  return true;
}
static_assert(SortedByI(), "the grouped evaluation takes the terms of one power of delta together");

struct TermsOfI {
  bool has[kMaxI + 1];
};
constexpr TermsOfI FindTermsOfI() {
  TermsOfI r{};
  for (std::size_t i = 1; i < kCount; ++i) r.has[kTerms[i].I] = true;
  return r;
}
constexpr TermsOfI kTermsOfI = FindTermsOfI();

enum Order : unsigned { kOrder0 = 1, kOrder1 = 2, kOrder2 = 4 };

// Two doubles in one SSE2 register (a vector extension of GCC and Clang): orders 0 and 1 of the
// group sums, or two Horner sums of them, side by side. Each lane rounds as the scalar operation
// does, so the numbers are those of two scalar sums.
using Pair = double __attribute__((vector_size(16)));
Pair LoadPair(const double (&x)[2]) {
  Pair r;
  std::memcpy(&r, x, sizeof r);
  return r;
}
void StorePair(Pair v, double (&x)[2]) { std::memcpy(x, &v, sizeof v); }

// {n, n J} of each row of Table 30, the coefficients of the orders 0 and 1 of its term.
struct Coefficients01 {
  alignas(16) double c[2];
};
struct Table01 {
  Coefficients01 row[kCount];
};
constexpr Table01 MakeTable01() {
  Table01 r{};
  for (std::size_t i = 0; i < kCount; ++i) r.row[i] = {{kTerms[i].n, kTerms[i].n * kTerms[i].J}};
  return r;
}
constexpr Table01 kN01 = MakeTable01();

// The group sums at tau of the tau orders asked for (rows 2 to 40 of Table 30).
template <unsigned Orders>
void GroupSums(double tau, Groups* g) {
  constexpr bool kBoth01 = (Orders & (kOrder0 | kOrder1)) == (kOrder0 | kOrder1);
  // Each power from two lower ones (x^k = x^(k/2) x^(k - k/2)): the powers no term uses are not
  // computed, and the chain to tau^26 is five multiplications deep.
  double tp[kMaxJ + 1];
  tp[0] = 1.0;
  tp[1] = tau;
#pragma GCC unroll 32
  for (int k = 2; k <= kMaxJ; ++k) tp[k] = tp[k / 2] * tp[k - k / 2];
    // A power of delta without terms has group sums of zero (Table 30 has terms of every I).
#pragma GCC unroll 12
  for (int k = 0; k <= kMaxI; ++k) {
    if (!kTermsOfI.has[k]) g->g01[k][0] = g->g01[k][1] = g->g2[k] = 0.0;
  }
#pragma GCC unroll 40
  for (std::size_t i = 1; i < kCount; ++i) {
    const Term& t = kTerms[i];
    const bool first = i == 1 || kTerms[i - 1].I != t.I;
    if constexpr (kBoth01) {
      const Pair b = LoadPair(kN01.row[i].c) * tp[t.J];
      StorePair(first ? b : LoadPair(g->g01[t.I]) + b, g->g01[t.I]);
    } else if constexpr ((Orders & kOrder0) != 0) {
      const double b = t.n * tp[t.J];
      g->g01[t.I][0] = first ? b : g->g01[t.I][0] + b;
    } else if constexpr ((Orders & kOrder1) != 0) {
      const double b = (t.n * t.J) * tp[t.J];
      g->g01[t.I][1] = first ? b : g->g01[t.I][1] + b;
    }
    if constexpr ((Orders & kOrder2) != 0) {
      const double b = (t.n * (t.J * (t.J - 1))) * tp[t.J];
      g->g2[t.I] = first ? b : g->g2[t.I] + b;
    }
  }
}

using GroupSummer = void (*)(double, Groups*);
template <std::size_t... K>
constexpr std::array<GroupSummer, sizeof...(K)> MakeSummers(std::index_sequence<K...>) {
  return {&GroupSums<K>...};
}
constexpr auto kGroupSummers = MakeSummers(std::make_index_sequence<8>{});

// sum over I >= Lo of F(I) c(I) delta^(I - Lo), Horner form, for the integer weight F of each
// group (1, I or I (I - 1)); c(I) a group sum or a Pair of two.
template <int Lo, class Get, class Weight>
auto HornerInDelta(Get c, double delta, Weight weight) {
  auto sum = weight(kMaxI) * c(kMaxI);
#pragma GCC unroll 12
  for (int k = kMaxI - 1; k >= Lo; --k) sum = sum * delta + weight(k) * c(k);
  return sum;
}
constexpr double One(int) { return 1.0; }
constexpr double Times(int k) { return k; }
constexpr double TimesLess(int k) { return k * (k - 1); }

// The sums of Eq. 28 and its derivatives, each scaled by the powers of delta and tau that its
// derivative takes away: phi, delta phi_delta, delta^2 phi_deltadelta, tau phi_tau,
// tau^2 phi_tautau and delta tau phi_deltatau.
enum Need : unsigned { kPhi = 1, kD = 2, kDD = 4, kT = 8, kTT = 16, kDT = 32 };
struct Sums {
  double phi = 0, d = 0, dd = 0, t = 0, tt = 0, dt = 0;
};

constexpr unsigned OrdersOf(unsigned need) {
  return ((need & (kPhi | kD | kDD)) ? kOrder0 : 0u) | ((need & (kT | kDT)) ? kOrder1 : 0u) |
         ((need & kTT) ? kOrder2 : 0u);
}

// The requested sums at delta from the group sums of tau. delta phi_delta = n_1 + delta sum over
// I >= 1 of I g0[I] delta^(I - 1), and so on; the ln(delta) term of row 1 adds n_1 ln delta to
// phi, n_1 to delta phi_delta and -n_1 to delta^2 phi_deltadelta.
template <unsigned N>
Sums Combine(const Groups& g, double delta) {
  diagnostics::CountEvaluation();
  Sums s;
  const double n1 = kTerms[0].n;
  const auto g0 = [&g](int k) { return g.g01[k][0]; };
  const auto g1 = [&g](int k) { return g.g01[k][1]; };
  const auto g01 = [&g](int k) { return LoadPair(g.g01[k]); };
  const auto g2 = [&g](int k) { return g.g2[k]; };
  // phi and tau phi_tau, delta phi_delta and delta tau phi_deltatau: the same Horner form over
  // g0 and over g1, as pairs where both are asked for.
  if constexpr ((N & kPhi) != 0 && (N & kT) != 0) {
    const Pair h = HornerInDelta<0>(g01, delta, One);
    s.phi = h[0] + n1 * std::log(delta);
    s.t = h[1];
  } else if constexpr ((N & kPhi) != 0) {
    s.phi = HornerInDelta<0>(g0, delta, One) + n1 * std::log(delta);
  } else if constexpr ((N & kT) != 0) {
    s.t = HornerInDelta<0>(g1, delta, One);
  }
  if constexpr ((N & kD) != 0 && (N & kDT) != 0) {
    const Pair h = HornerInDelta<1>(g01, delta, Times);
    s.d = n1 + h[0] * delta;
    s.dt = h[1] * delta;
  } else if constexpr ((N & kD) != 0) {
    s.d = n1 + HornerInDelta<1>(g0, delta, Times) * delta;
  } else if constexpr ((N & kDT) != 0) {
    s.dt = HornerInDelta<1>(g1, delta, Times) * delta;
  }
  if constexpr ((N & kDD) != 0) s.dd = HornerInDelta<2>(g0, delta, TimesLess) * (delta * delta) - n1;
  if constexpr ((N & kTT) != 0) s.tt = HornerInDelta<0>(g2, delta, One);
  return s;
}

using Combiner = Sums (*)(const Groups&, double);
template <std::size_t... K>
constexpr std::array<Combiner, sizeof...(K)> MakeCombiners(std::index_sequence<K...>) {
  return {&Combine<K>...};
}
constexpr auto kCombiners = MakeCombiners(std::make_index_sequence<64>{});

// The sums N at (delta, tau) in one routine, for the callers that change the temperature with
// each call.
template <unsigned N>
Sums Evaluate(double delta, double tau) {
  Groups g;
  GroupSums<OrdersOf(N)>(tau, &g);
  return Combine<N>(g, delta);
}

using Evaluator = Sums (*)(double, double);
template <std::size_t... K>
constexpr std::array<Evaluator, sizeof...(K)> MakeEvaluators(std::index_sequence<K...>) {
  return {&Evaluate<K>...};
}
constexpr auto kEvaluators = MakeEvaluators(std::make_index_sequence<64>{});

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

// The properties of mask at (v, T) from the sums (IAPWS-IF97 Table 31).
Properties PropertiesOf(const Sums& f, double v, double T, unsigned mask) {
  Properties o;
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

// The sums of the pressure, enthalpy (mask bit 8) and entropy (16) gradients.
constexpr unsigned GradientNeeds(unsigned mask) {
  return kD | kDD | kDT | ((mask & kMaskH) ? kT | kTT : 0u) | ((mask & kMaskS) ? kPhi | kT | kTT : 0u);
}
static_assert(OrdersOf(NeedsOf(Region3Isotherm::kGradientMask)) == (kOrder0 | kOrder1 | kOrder2),
              "an isotherm built for the gradient mask holds every tau order");

// The gradients of Region3WithGradients from the sums at (rho, T).
Region3Gradients GradientsOf(const Sums& f, double rho, double T, unsigned mask) {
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

}  // namespace

Properties Region3(double v, double T, unsigned mask) {
  const unsigned need = NeedsOf(mask);
  if (need == 0) return Properties{};
  return PropertiesOf(kEvaluators[need](1.0 / (kRhoC * v), kTc / T), v, T, mask);
}

Region3Gradients Region3WithGradients(double v, double T, unsigned mask) {
  const double rho = 1.0 / v;
  return GradientsOf(kEvaluators[GradientNeeds(mask)](rho / kRhoC, kTc / T), rho, T, mask);
}

Region3Isotherm::Region3Isotherm(double T, unsigned mask) : t_(T), rt_(kR * T), n1_(kTerms[0].n) {
  kGroupSummers[OrdersOf(NeedsOf(mask) | kD)](kTc / T, &g_);
  for (int k = 0; k < kMaxI; ++k) c_[k] = Times(k + 1) * g_.g01[k + 1][0];
}

Region3Gradients Region3Isotherm::Gradients(double v, unsigned mask) const {
  const double rho = 1.0 / v;
  return GradientsOf(kCombiners[GradientNeeds(mask)](g_, rho / kRhoC), rho, t_, mask);
}

Properties Region3Isotherm::At(double v, unsigned mask) const {
  const unsigned need = NeedsOf(mask);
  if (need == 0) return Properties{};
  return PropertiesOf(kCombiners[need](g_, 1.0 / (kRhoC * v)), v, t_, mask);
}

double Region3Pressure(double T, double v) { return Region3Isotherm(T).Pressure(v); }

double Region3Pressure(double T, double v, double* dpdT) {
  // p = R T rho delta phi_delta, and T d/dT (delta phi_delta) = -delta tau phi_deltatau.
  const Sums f = Evaluate<kD | kDT>(1.0 / (kRhoC * v), kTc / T);
  const double q = kR / (1000.0 * v);
  *dpdT = q * (f.d - f.dt);
  return q * T * f.d;
}

}  // namespace aquaprop::if97

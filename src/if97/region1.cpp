// IAPWS-IF97 region 1 (compressed liquid): the basic equation, Eq. 7, with the derivatives of
// Table 4 and the property relations of Table 3, evaluated only for the outputs a request mask
// names. Coefficients: IAPWS-IF97 Table 2.
#include <cmath>

#include "evaluation_count.h"
#include "if97/gibbs_sums.h"
#include "if97/mask.h"
#include "if97/properties.h"
#include "if97/regions.h"

namespace aquaprop::if97 {
namespace {

using gibbs::Derivative;

// IAPWS-IF97 Table 2: coefficients and exponents of the region-1 Gibbs energy, Eq. 7,
// gamma = sum n (7.1 - pi)^I (tau - 1.222)^J.
constexpr gibbs::Term kTerms[] = {
    // clang-format off
    // generated from if97/r1_gibbs.tsv by tools/gen_tables.py, do not edit: columns I J n
    {0, -2, 0.14632971213167},
    {0, -1, -0.84548187169114},
    {0, 0, -0.37563603672040e1},
    {0, 1, 0.33855169168385e1},
    {0, 2, -0.95791963387872},
    {0, 3, 0.15772038513228},
    {0, 4, -0.16616417199501e-1},
    {0, 5, 0.81214629983568e-3},
    {1, -9, 0.28319080123804e-3},
    {1, -7, -0.60706301565874e-3},
    {1, -1, -0.18990068218419e-1},
    {1, 0, -0.32529748770505e-1},
    {1, 1, -0.21841717175414e-1},
    {1, 3, -0.52838357969930e-4},
    {2, -3, -0.47184321073267e-3},
    {2, 0, -0.30001780793026e-3},
    {2, 1, 0.47661393906987e-4},
    {2, 3, -0.44141845330846e-5},
    {2, 17, -0.72694996297594e-15},
    {3, -4, -0.31679644845054e-4},
    {3, 0, -0.28270797985312e-5},
    {3, 6, -0.85205128120103e-9},
    {4, -5, -0.22425281908000e-5},
    {4, -2, -0.65171222895601e-6},
    {4, 10, -0.14341729937924e-12},
    {5, -8, -0.40516996860117e-6},
    {8, -11, -0.12734301741641e-8},
    {8, -6, -0.17424871230634e-9},
    {21, -29, -0.68762131295531e-18},
    {23, -31, 0.14478307828521e-19},
    {29, -38, 0.26335781662795e-22},
    {30, -39, -0.11947622640071e-22},
    {31, -40, 0.18228094581404e-23},
    {32, -41, -0.93537087292458e-25},
    // end generated
    // clang-format on
};

constexpr double kPStar = 16.53;     // reducing pressure, MPa
constexpr double kTStar = 1386.0;    // reducing temperature, K
constexpr double kPiShift = 7.1;     // x = 7.1 - pi
constexpr double kTauShift = 1.222;  // y = tau - 1.222

// v = R T pi gamma_pi / p with pi / p = 1 / 16.53 MPa; R T / p is in 1e-3 m3/kg.
constexpr double kVolumeFactor = kR / (kPStar * 1000.0);  // m3/(kg K)
// h = R T tau gamma_tau = R 1386 K gamma_tau.
constexpr double kEnthalpyFactor = kR * kTStar;  // kJ/kg
// w^2 = 1000 R T (...): R T in kJ/kg, times 1000 for m2/s2.
constexpr double kSoundFactor = 1000.0 * kR;  // m2/(s2 K)

// The sums over x = 7.1 - pi and y = tau - 1.222. The tau derivatives are taken times y^Dy, so
// they keep the exponents of gamma (gamma, gamma_tau and gamma_tautau share one power table) and
// are divided by y afterwards; y = 0 (T = 1134.2 K) is a pole of gamma itself (J down to -41), so
// the division adds no singularity. The pi derivatives keep their own exponents, x = 0 being a
// regular point. d/dpi = -d/dx.
constexpr Derivative kG{0, 0, 0, 0};    // gamma
constexpr Derivative kGy{0, 1, 0, 0};   // y gamma_tau
constexpr Derivative kGyy{0, 2, 0, 0};  // y^2 gamma_tautau
constexpr Derivative kGx{1, 0, 1, 0};   // -gamma_pi
constexpr Derivative kGxx{2, 0, 2, 0};  // gamma_pipi
constexpr Derivative kGxy{1, 1, 1, 0};  // -y gamma_pitau

// Which sums the outputs out = OutputIndex(mask) need (Table 3).
struct Needs {
  bool g, gy, gyy, gx, gxx, gxy;
};

constexpr Needs NeedsFor(unsigned out) {
  const bool h = Wants(out, kMaskH), s = Wants(out, kMaskS), v = Wants(out, kMaskV);
  const bool cp = Wants(out, kMaskCp), w = Wants(out, kMaskW), d = Wants(out, kMaskDerivs);
  return Needs{s, h || s || d, cp || w || d, v || w || d, w || d, w || d};
}

template <bool OnX>
constexpr gibbs::Chain ChainFor(unsigned out) {
  const Needs n = NeedsFor(out);
  gibbs::ExponentSet set;
  if (n.g) gibbs::AddExponents<OnX>(set, kTerms, kG);
  if (n.gy) gibbs::AddExponents<OnX>(set, kTerms, kGy);
  if (n.gyy) gibbs::AddExponents<OnX>(set, kTerms, kGyy);
  if (n.gx) gibbs::AddExponents<OnX>(set, kTerms, kGx);
  if (n.gxx) gibbs::AddExponents<OnX>(set, kTerms, kGxx);
  if (n.gxy) gibbs::AddExponents<OnX>(set, kTerms, kGxy);
  return gibbs::MakeChain(set);
}

template <unsigned Out>
constexpr gibbs::Chain kChainX = ChainFor<true>(Out);
template <unsigned Out>
constexpr gibbs::Chain kChainY = ChainFor<false>(Out);

// Whether the sums that the outputs B need give the same bits in the instantiation A (each pair
// its own constant, so that no one evaluation grows beyond a compiler's step limit).
template <unsigned A, unsigned B>
constexpr bool SameSums() {
  constexpr Needs n = NeedsFor(B);
  const gibbs::SamePowers sx = gibbs::ComparePowers(kChainX<A>, kChainX<B>);
  const gibbs::SamePowers sy = gibbs::ComparePowers(kChainY<A>, kChainY<B>);
  const auto same = [&](bool need, const Derivative& d) { return !need || gibbs::SameSum(kTerms, d, sx, sy); };
  return same(n.g, kG) && same(n.gy, kGy) && same(n.gyy, kGyy) && same(n.gx, kGx) && same(n.gxx, kGxx) &&
         same(n.gxy, kGxy);
}
template <unsigned A, unsigned B>
constexpr bool kSameSums = SameSums<A, B>();

// Region 1 for the outputs Out: exactly the sums they need, each unrolled over its terms.
struct Eq7 {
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
Properties Eq7::Evaluate(double p, double T) {
  Properties o;
  if constexpr (Out != 0) {
    constexpr Needs n = NeedsFor(Out);
    const double tau = kTStar / T;
    const double y = tau - kTauShift;
    const gibbs::Powers<kChainX<Out>> px(kPiShift - p / kPStar);
    const gibbs::Powers<kChainY<Out>> py(y);
    [[maybe_unused]] const double g = gibbs::SumIf<n.g, kTerms, kG>(px, py);
    [[maybe_unused]] const double gy = gibbs::SumIf<n.gy, kTerms, kGy>(px, py);
    [[maybe_unused]] const double gyy = gibbs::SumIf<n.gyy, kTerms, kGyy>(px, py);
    [[maybe_unused]] const double gx = gibbs::SumIf<n.gx, kTerms, kGx>(px, py);
    [[maybe_unused]] const double gxx = gibbs::SumIf<n.gxx, kTerms, kGxx>(px, py);
    [[maybe_unused]] const double gxy = gibbs::SumIf<n.gxy, kTerms, kGxy>(px, py);
    [[maybe_unused]] const double r = tau / y;  // tau / y: tau gamma_tau = r (y gamma_tau)

    if constexpr (Wants(Out, kMaskV)) o.v = -kVolumeFactor * T * gx;
    if constexpr (Wants(Out, kMaskH)) o.h = kEnthalpyFactor * (gy / y);
    if constexpr (Wants(Out, kMaskS)) o.s = kR * (r * gy - g);
    if constexpr (Wants(Out, kMaskCp)) o.cp = -kR * (r * r * gyy);
    if constexpr (Wants(Out, kMaskW)) {
      // gamma_pi - tau gamma_pitau = -gx + r gxy; tau^2 gamma_tautau = r^2 gyy.
      const double a = r * gxy - gx;
      o.w = std::sqrt(kSoundFactor * T * (gx * gx) / (a * a / (r * r * gyy) - gxx));
    }
    if constexpr (Wants(Out, kMaskDerivs)) {
      // Table 3: u = R T (tau gamma_tau - pi gamma_pi), cv = R (-tau^2 gamma_tautau
      // + (gamma_pi - tau gamma_pitau)^2 / gamma_pipi), alphav = (1 - tau gamma_pitau / gamma_pi) / T,
      // kappaT = -(pi gamma_pipi / gamma_pi) / p, with gamma_pi = -gx and tau gamma_pitau = -r gxy.
      const double a = r * gxy - gx;
      o.u = kR * T * (r * gy + (p / kPStar) * gx);
      o.cv = kR * (a * a / gxx - r * r * gyy);
      o.alphav = (1.0 - r * gxy / gx) / T;
      o.kappaT = gxx / (kPStar * gx);
    }
  }
  return o;
}

// The sums of the volume and one of its slopes: -gamma_pi (kGx) with -y gamma_pitau (kGxy) for
// (dv/dT)_p, or with gamma_pipi (kGxx) for (dv/dp)_T.
template <bool OnX, const Derivative& Slope>
constexpr gibbs::Chain SlopeChain() {
  gibbs::ExponentSet set;
  gibbs::AddExponents<OnX>(set, kTerms, kGx);
  gibbs::AddExponents<OnX>(set, kTerms, Slope);
  return gibbs::MakeChain(set);
}

template <const Derivative& Slope>
constexpr gibbs::Chain kSlopeChainX = SlopeChain<true, Slope>();
template <const Derivative& Slope>
constexpr gibbs::Chain kSlopeChainY = SlopeChain<false, Slope>();

// v = R T gamma_pi / p* (Table 3) and the sum of the slope; returns v.
template <const Derivative& Slope>
double VolumeAndSum(double p, double T, double* r, double* slope) {
  diagnostics::CountEvaluation();
  const double tau = kTStar / T;
  const double y = tau - kTauShift;
  const gibbs::Powers<kSlopeChainX<Slope>> px(kPiShift - p / kPStar);
  const gibbs::Powers<kSlopeChainY<Slope>> py(y);
  const double gx = gibbs::SumIf<true, kTerms, kGx>(px, py);
  *slope = gibbs::SumIf<true, kTerms, Slope>(px, py);
  *r = tau / y;
  return -kVolumeFactor * T * gx;
}

// The 273.15 K isotherm, the lower end of the (p, v) search: with tau fixed, gamma of Eq. 7 is a
// polynomial in x = 7.1 - pi alone, sum over I of (sum over J of n y0^J) x^I, one row per
// exponent I of Table 2, its coefficients summed here at compile time. Its volume agrees with
// Region1(p, 273.15 K) to a few ulps (the sums are taken in another order).
constexpr double kTIsotherm = 273.15;  // K
constexpr double kYIsotherm = kTStar / kTIsotherm - kTauShift;

constexpr double PowerOfY(int j) {
  const double base = j < 0 ? 1.0 / kYIsotherm : kYIsotherm;
  double r = 1.0;
  for (int k = 0; k < (j < 0 ? -j : j); ++k) r *= base;
  return r;
}

// Row k of the isotherm's table: the k-th distinct I of Table 2 (whose rows are ordered by I).
constexpr gibbs::Term IsothermRow(int k) {
  gibbs::Term row{-1, 0, 0.0};
  int index = -1;
  for (const gibbs::Term& t : kTerms) {
    if (t.I != row.I) {
      if (index == k) break;
      ++index;
      row = gibbs::Term{t.I, 0, 0.0};
    }
    if (index == k) row.n += t.n * PowerOfY(t.J);
  }
  return row;
}

constexpr int DistinctI() {
  int count = 0, last = -1;
  for (const gibbs::Term& t : kTerms) {
    if (t.I != last) ++count;
    last = t.I;
  }
  return count;
}

constexpr gibbs::Term kIsothermTerms[] = {
    IsothermRow(0), IsothermRow(1), IsothermRow(2), IsothermRow(3),  IsothermRow(4),  IsothermRow(5),  IsothermRow(6),
    IsothermRow(7), IsothermRow(8), IsothermRow(9), IsothermRow(10), IsothermRow(11), IsothermRow(12),
};
static_assert(sizeof kIsothermTerms / sizeof kIsothermTerms[0] == DistinctI(), "one row per exponent I");

template <bool OnX>
constexpr gibbs::Chain IsothermChain() {
  gibbs::ExponentSet set;
  gibbs::AddExponents<OnX>(set, kIsothermTerms, kGx);
  return gibbs::MakeChain(set);
}
constexpr gibbs::Chain kIsothermChainX = IsothermChain<true>();
constexpr gibbs::Chain kIsothermChainY = IsothermChain<false>();  // y^0 alone

}  // namespace

Properties Region1(double p, double T, unsigned mask) { return Dispatcher<Eq7>::Run(p, T, mask); }

double Region1VolumeSlopeT(double p, double T, double* dvdT) {
  double r = 0.0, gxy = 0.0;
  const double v = VolumeAndSum<kGxy>(p, T, &r, &gxy);
  // (dv/dT)_p = (R / p*) (gamma_pi - tau gamma_pitau), with tau gamma_pitau = -r gxy.
  *dvdT = v / T + kVolumeFactor * r * gxy;
  return v;
}

double Region1Volume273(double p) {
  const gibbs::Powers<kIsothermChainX> px(kPiShift - p / kPStar);
  const gibbs::Powers<kIsothermChainY> py(1.0);
  return -kVolumeFactor * kTIsotherm * gibbs::Sum<kIsothermTerms, kGx>(px, py);
}

double Region1VolumeSlopeP(double p, double T, double* dvdp) {
  double r = 0.0, gxx = 0.0;
  const double v = VolumeAndSum<kGxx>(p, T, &r, &gxx);
  // (dv/dp)_T = (R T / p*^2) gamma_pipi.
  *dvdp = kVolumeFactor * T * gxx / kPStar;
  return v;
}

}  // namespace aquaprop::if97

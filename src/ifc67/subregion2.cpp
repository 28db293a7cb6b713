// IFC-67 sub-region 2 (steam): the Gibbs function zeta2(beta, theta) of the 1967 IFC Formulation
// for Industrial Use with its coefficients B0, B0nu, Bmunu, b, bmulambda, B9nu and the boundary
// function L, the exponents of X = exp(b (1 - theta)); the specific volume, enthalpy and entropy
// derived from it, and the isobaric heat capacity from its second theta-derivative.
#include <array>
#include <cmath>
#include <cstddef>

#include "evaluation_count.h"
#include "ifc67/constants.h"
#include "ifc67/steam67.h"

namespace aquaprop {
namespace {

using namespace ifc67;

inline constexpr NamedValue kSub2[] = {
    // clang-format off
    // generated from ifc67/coefficients.tsv by tools/gen_tables.py, do not edit: columns name:s value where subregion=2
    {"I1", 4.260321148},
    {"B0", 16.83599274},
    {"B01", 28.56067796},
    {"B02", -54.38923329},
    {"B03", 0.4330662834},
    {"B04", -0.6547711697},
    {"B05", 0.08565182058},
    {"B11", 0.06670375918},
    {"B12", 1.388983801},
    {"B21", 0.08390104328},
    {"B22", 0.02614670893},
    {"B23", -0.03373439453},
    {"B31", 0.4520918904},
    {"B32", 0.1069036614},
    {"B41", -0.5975336707},
    {"B42", -0.08847535804},
    {"B51", 0.5958051609},
    {"B52", -0.5159303373},
    {"B53", 0.2075021122},
    {"B61", 0.1190610271},
    {"B62", -0.09867174132},
    {"B71", 0.1683998803},
    {"B72", -0.05809438001},
    {"B81", 0.006552390126},
    {"B82", 0.0005710218649},
    {"b", 0.7633333333},
    {"b61", 0.4006073948},
    {"b71", 0.08636081627},
    {"b81", -0.8532322921},
    {"b82", 0.3460208861},
    {"B90", 193.6587558},
    {"B91", -1388.522425},
    {"B92", 4126.607219},
    {"B93", -6508.211677},
    {"B94", 5745.984054},
    {"B95", -2693.088365},
    {"B96", 523.5718623},
    {"L0", 15.74373327},
    {"L1", -34.17061978},
    {"L2", 19.31380707},
    // end generated
    // clang-format on
};

struct Exponent {
  const char* kind;  // "z": B_mu_nu X^z; "x": b_mu_lambda X^x in the denominator of mu = 6..8
  int mu;
  int index;
  const char* coefficient;
  int exponent;
};

inline constexpr Exponent kExponents[] = {
    // clang-format off
    // generated from ifc67/subregion2_exponents.tsv by tools/gen_tables.py, do not edit: columns kind:s mu nu_or_lambda coefficient:s exponent
    {"z", 1, 1, "B11", 13},
    {"z", 1, 2, "B12", 3},
    {"z", 2, 1, "B21", 18},
    {"z", 2, 2, "B22", 2},
    {"z", 2, 3, "B23", 1},
    {"z", 3, 1, "B31", 18},
    {"z", 3, 2, "B32", 10},
    {"z", 4, 1, "B41", 25},
    {"z", 4, 2, "B42", 14},
    {"z", 5, 1, "B51", 32},
    {"z", 5, 2, "B52", 28},
    {"z", 5, 3, "B53", 24},
    {"z", 6, 1, "B61", 12},
    {"z", 6, 2, "B62", 11},
    {"z", 7, 1, "B71", 24},
    {"z", 7, 2, "B72", 18},
    {"z", 8, 1, "B81", 24},
    {"z", 8, 2, "B82", 14},
    {"x", 6, 1, "b61", 14},
    {"x", 7, 1, "b71", 19},
    {"x", 8, 1, "b81", 54},
    {"x", 8, 2, "b82", 27},
    // end generated
    // clang-format on
};

// One term of a mu-sum: coefficient times X^power.
struct Term {
  int mu = 0;
  int power = 0;
  double coef = 0.0;
};

constexpr std::size_t CountKind(char kind) {
  std::size_t n = 0;
  for (const Exponent& e : kExponents) n += (e.kind[0] == kind) ? 1 : 0;
  return n;
}

template <std::size_t N>
constexpr std::array<Term, N> TermsOf(char kind) {
  std::array<Term, N> out{};
  std::size_t k = 0;
  for (const Exponent& e : kExponents) {
    if (e.kind[0] != kind) continue;
    out[k].mu = e.mu;
    out[k].power = e.exponent;
    out[k].coef = Find(kSub2, e.coefficient);
    ++k;
  }
  return out;
}

constexpr auto kZTerms = TermsOf<CountKind('z')>('z');  // mu = 1 .. 8
constexpr auto kXTerms = TermsOf<CountKind('x')>('x');  // mu = 6 .. 8

constexpr double kB0 = Find(kSub2, "B0");
constexpr double kB0nu[6] = {
    0.0, Find(kSub2, "B01"), Find(kSub2, "B02"), Find(kSub2, "B03"), Find(kSub2, "B04"), Find(kSub2, "B05")};
constexpr double kB9[7] = {Find(kSub2, "B90"), Find(kSub2, "B91"), Find(kSub2, "B92"), Find(kSub2, "B93"),
                           Find(kSub2, "B94"), Find(kSub2, "B95"), Find(kSub2, "B96")};
constexpr double kb = Find(kSub2, "b");
// Published L coefficients of the boundary function in the B9 term.
constexpr double kL0 = Find(kSub2, "L0");
constexpr double kL1 = Find(kSub2, "L1");
constexpr double kL2 = Find(kSub2, "L2");

static_assert(kZTerms.size() == 18 && kXTerms.size() == 4, "sub-region 2 term counts");
constexpr int kMaxPower = 54;  // highest exponent of X
static_assert(sizeof(CSteam67::XPow) / sizeof(double) == kMaxPower + 1, "X powers");

// Sums over the terms of each mu: N = sum B X^z, Nz = sum z B X^z, Nzz = sum z^2 B X^z,
// G = sum b X^x, Gx = sum x b X^x, Gxx = sum x^2 b X^x.
struct MuSums {
  double n[9] = {};
  double nz[9] = {};
  double nzz[9] = {};
  double g[9] = {};
  double gx[9] = {};
  double gxx[9] = {};
};

MuSums SumTerms(const double* xp, bool second) {
  MuSums m;
  for (const Term& t : kZTerms) {
    const double bx = t.coef * xp[t.power];
    m.n[t.mu] += bx;
    m.nz[t.mu] += t.power * bx;
    if (second) m.nzz[t.mu] += t.power * t.power * bx;
  }
  for (const Term& t : kXTerms) {
    const double bx = t.coef * xp[t.power];
    m.g[t.mu] += bx;
    m.gx[t.mu] += t.power * bx;
    if (second) m.gxx[t.mu] += t.power * t.power * bx;
  }
  return m;
}

}  // namespace

void CSteam67::Prepare2() {
  diagnostics::CountEvaluation();
  Sub2Terms& c = Sub2;
  const double th = Theta;
  const double be = Beta;
  c.ThetaPow[0] = 1.0;
  for (int e = 1; e <= 4; ++e) c.ThetaPow[e] = c.ThetaPow[e - 1] * th;
  c.BetaPow[0] = 1.0;
  for (int e = 1; e <= 6; ++e) c.BetaPow[e] = c.BetaPow[e - 1] * be;
  c.X = std::exp(kb * (1.0 - th));
  XPow[0] = 1.0;
  for (int e = 1; e <= kMaxPower; ++e) XPow[e] = XPow[e - 1] * c.X;
  c.BetaL = kL0 + th * (kL1 + th * kL2);
  c.BetaL1 = kL1 + 2.0 * kL2 * th;
  const double r = be / c.BetaL;
  const double r2 = r * r;
  const double r4 = r2 * r2;
  c.Rb = r4 * r4 * r2;
}

double CSteam67::Volume2() const {
  const Sub2Terms& c = Sub2;
  const double* bp = c.BetaPow;
  const MuSums m = SumTerms(XPow, false);
  double chi = kI1Volume * Theta / Beta;
  for (int mu = 1; mu <= 5; ++mu) chi -= mu * bp[mu - 1] * m.n[mu];
  for (int mu = 6; mu <= 8; ++mu) {
    const double den = 1.0 + bp[mu - 2] * m.g[mu];
    chi -= (mu - 2) * bp[mu - 3] * m.n[mu] / (den * den);
  }
  double p9 = 0.0;
  for (int nu = 0; nu <= 6; ++nu) p9 += kB9[nu] * XPow[nu];
  chi += 11.0 * c.Rb * p9;
  return chi * kVc;
}

double CSteam67::Enthalpy2() const {
  const Sub2Terms& c = Sub2;
  const double* bp = c.BetaPow;
  const double* tp = c.ThetaPow;
  const double th = Theta;
  const double bt = kb * th;
  const MuSums m = SumTerms(XPow, false);
  double eps = kB0 * th;
  for (int nu = 1; nu <= 5; ++nu) eps -= (nu - 2) * kB0nu[nu] * tp[nu - 1];
  for (int mu = 1; mu <= 5; ++mu) eps -= bp[mu] * (m.n[mu] + bt * m.nz[mu]);
  for (int mu = 6; mu <= 8; ++mu) {
    const double q = bp[mu - 2] / (1.0 + bp[mu - 2] * m.g[mu]);  // 1/(beta^(2-mu) + G)
    eps -= (m.n[mu] + bt * m.nz[mu] - bt * m.gx[mu] * q * m.n[mu]) * q;
  }
  const double lt = 10.0 * c.BetaL1 / c.BetaL;
  double p9 = 0.0;
  for (int nu = 0; nu <= 6; ++nu) p9 += (1.0 + th * (lt + nu * kb)) * kB9[nu] * XPow[nu];
  eps += Beta * c.Rb * p9;
  return eps * kHScale;
}

double CSteam67::Entropy2() const {
  const Sub2Terms& c = Sub2;
  const double* bp = c.BetaPow;
  const double* tp = c.ThetaPow;
  const MuSums m = SumTerms(XPow, false);
  double sigma = -kI1Entropy * std::log(Beta) + kB0 * std::log(Theta);
  for (int nu = 2; nu <= 5; ++nu) sigma -= (nu - 1) * kB0nu[nu] * tp[nu - 2];
  double sum = 0.0;
  for (int mu = 1; mu <= 5; ++mu) sum += bp[mu] * m.nz[mu];
  for (int mu = 6; mu <= 8; ++mu) {
    const double q = bp[mu - 2] / (1.0 + bp[mu - 2] * m.g[mu]);
    sum += (m.nz[mu] - m.gx[mu] * q * m.n[mu]) * q;
  }
  sigma -= kb * sum;
  const double lt = 10.0 * c.BetaL1 / c.BetaL;
  double p9 = 0.0;
  for (int nu = 0; nu <= 6; ++nu) p9 += (lt + nu * kb) * kB9[nu] * XPow[nu];
  sigma += Beta * c.Rb * p9;
  return sigma * kSScale + kSOffset;
}

double CSteam67::Cp2() const {
  const Sub2Terms& c = Sub2;
  const double* bp = c.BetaPow;
  const double* tp = c.ThetaPow;
  const double th = Theta;
  const double b2 = kb * kb;
  const MuSums m = SumTerms(XPow, true);
  double d2 = -kB0 / th;
  for (int nu = 3; nu <= 5; ++nu) d2 += (nu - 1) * (nu - 2) * kB0nu[nu] * tp[nu - 3];
  for (int mu = 1; mu <= 5; ++mu) d2 -= b2 * bp[mu] * m.nzz[mu];
  for (int mu = 6; mu <= 8; ++mu) {
    // -N/D with D = beta^(2-mu) + G: N' = -b Nz, N'' = b^2 Nzz, D' = -b Gx, D'' = b^2 Gxx.
    const double q = bp[mu - 2] / (1.0 + bp[mu - 2] * m.g[mu]);
    const double n1 = -kb * m.nz[mu];
    const double n2 = b2 * m.nzz[mu];
    const double d1 = -kb * m.gx[mu];
    const double dd2 = b2 * m.gxx[mu];
    d2 -= n2 * q - (2.0 * n1 * d1 + m.n[mu] * dd2) * q * q + 2.0 * m.n[mu] * d1 * d1 * q * q * q;
  }
  double p9 = 0.0;
  double p9t = 0.0;
  double p9tt = 0.0;
  for (int nu = 0; nu <= 6; ++nu) {
    const double bx = kB9[nu] * XPow[nu];
    p9 += bx;
    p9t += nu * bx;
    p9tt += nu * nu * bx;
  }
  p9t *= -kb;
  p9tt *= b2;
  const double l1 = c.BetaL1 / c.BetaL;
  const double l2 = 2.0 * kL2 / c.BetaL;
  d2 += Beta * c.Rb * ((110.0 * l1 * l1 - 10.0 * l2) * p9 - 20.0 * l1 * p9t + p9tt);
  return -th * d2 * kSScale;
}

}  // namespace aquaprop

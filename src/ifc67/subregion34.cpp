// IFC-67 sub-regions 3 and 4 (near-critical states): the Helmholtz function psi3(chi, theta) of
// the 1967 IFC Formulation for Industrial Use with its coefficients C00..C78, and for the liquid
// between 662 degF and the critical temperature the sub-region 4 terms with D30..D52. Pressure,
// enthalpy, entropy and isobaric heat capacity from its derivatives; the specific volume of a
// (p,T) state by a damped secant search on the pressure, held to the root of the state's branch
// of the isotherm (steam the largest, liquid the smallest of up to three).
#include <cmath>
#include <cstddef>

#include "evaluation_count.h"
#include "ifc67/constants.h"
#include "ifc67/steam67.h"
#include "numeric/powers.h"

namespace aquaprop {
namespace {

using namespace ifc67;
using numeric::IntPow;

inline constexpr NamedValue kC0[] = {
    // clang-format off
    // generated from ifc67/coefficients.tsv by tools/gen_tables.py, do not edit: columns name:s value where subregion=3 group=0
    {"C00", -6.8399},
    {"C01", -0.017226042},
    {"C02", -7.77175039},
    {"C03", 4.20460752},
    {"C04", -2.76807038},
    {"C05", 2.10419707},
    {"C06", -1.14649588},
    {"C07", 0.223138085},
    {"C08", 0.116250363},
    {"C09", -0.0820900544},
    {"C010", 0.0194129239},
    {"C011", -0.00169470576},
    {"C012", -4.311577033},
    // end generated
    // clang-format on
};
inline constexpr NamedValue kC1[] = {
    // clang-format off
    // generated from ifc67/coefficients.tsv by tools/gen_tables.py, do not edit: columns name:s value where subregion=3 group=1
    {"C11", 0.708636085},
    {"C12", 12.3679455},
    {"C13", -12.0389004},
    {"C14", 5.40437422},
    {"C15", -0.993865043},
    {"C16", 0.0627523182},
    {"C17", -7.74743016},
    // end generated
    // clang-format on
};
inline constexpr NamedValue kC2[] = {
    // clang-format off
    // generated from ifc67/coefficients.tsv by tools/gen_tables.py, do not edit: columns name:s value where subregion=3 group=2
    {"C21", -4.29885092},
    {"C22", 43.1430538},
    {"C23", -14.1619313},
    {"C24", 4.04172459},
    {"C25", 1.55546326},
    {"C26", -1.66568935},
    {"C27", 0.324881158},
    {"C28", 29.3655325},
    // end generated
    // clang-format on
};
inline constexpr NamedValue kC3[] = {
    // clang-format off
    // generated from ifc67/coefficients.tsv by tools/gen_tables.py, do not edit: columns name:s value where subregion=3 group=3
    {"C31", 7.94841842e-06},
    {"C32", 80.8859747},
    {"C33", -83.615338},
    {"C34", 35.8636517},
    {"C35", 7.51895954},
    {"C36", -12.616064},
    {"C37", 1.09717462},
    {"C38", 2.12145492},
    {"C39", -0.546529566},
    {"C310", 8.32875413},
    // end generated
    // clang-format on
};
inline constexpr NamedValue kC4[] = {
    // clang-format off
    // generated from ifc67/coefficients.tsv by tools/gen_tables.py, do not edit: columns name:s value where subregion=3 group=4
    {"C40", 2.75971776e-06},
    {"C41", -0.000509073985},
    // end generated
    // clang-format on
};
inline constexpr NamedValue kC5[] = {
    // clang-format off
    // generated from ifc67/coefficients.tsv by tools/gen_tables.py, do not edit: columns name:s value where subregion=3 group=5
    {"C50", 210.636332},
    // end generated
    // clang-format on
};
inline constexpr NamedValue kC6[] = {
    // clang-format off
    // generated from ifc67/coefficients.tsv by tools/gen_tables.py, do not edit: columns name:s value where subregion=3 group=6
    {"C60", 0.05528935335},
    {"C61", -0.2336365955},
    {"C62", 0.369707142},
    {"C63", -0.259641547},
    {"C64", 0.06828087013},
    // end generated
    // clang-format on
};
inline constexpr NamedValue kC7[] = {
    // clang-format off
    // generated from ifc67/coefficients.tsv by tools/gen_tables.py, do not edit: columns name:s value where subregion=3 group=7
    {"C70", -257.1600553},
    {"C71", -151.8783715},
    {"C72", 22.20723208},
    {"C73", -180.203957},
    {"C74", 2357.09622},
    {"C75", -14623.35698},
    {"C76", 45429.1663},
    {"C77", -70535.56432},
    {"C78", 43815.71428},
    // end generated
    // clang-format on
};
inline constexpr NamedValue kD3[] = {
    // clang-format off
    // generated from ifc67/coefficients.tsv by tools/gen_tables.py, do not edit: columns name:s value where subregion=4 group=3
    {"D30", -1.717616747},
    {"D31", 3.526389875},
    {"D32", -2.690899373},
    {"D33", 0.9070982605},
    {"D34", -0.1138791156},
    // end generated
    // clang-format on
};
inline constexpr NamedValue kD4[] = {
    // clang-format off
    // generated from ifc67/coefficients.tsv by tools/gen_tables.py, do not edit: columns name:s value where subregion=4 group=4
    {"D40", 1.301023613},
    {"D41", -2.642777743},
    {"D42", 1.996765362},
    {"D43", -0.6661557013},
    {"D44", 0.08270860589},
    // end generated
    // clang-format on
};
inline constexpr NamedValue kD5[] = {
    // clang-format off
    // generated from ifc67/coefficients.tsv by tools/gen_tables.py, do not edit: columns name:s value where subregion=4 group=5
    {"D50", 0.0003426663535},
    {"D51", -0.001236521258},
    {"D52", 0.001155018309},
    // end generated
    // clang-format on
};
static_assert(RowsNamed(kC0, 0, "C0", 0, 13) && RowsNamed(kC1, 0, "C1", 1, 7) && RowsNamed(kC2, 0, "C2", 1, 8) &&
                  RowsNamed(kC3, 0, "C3", 1, 10) && RowsNamed(kC4, 0, "C4", 0, 2) && RowsNamed(kC5, 0, "C5", 0, 1) &&
                  RowsNamed(kC6, 0, "C6", 0, 5) && RowsNamed(kC7, 0, "C7", 0, 9),
              "sub-region 3 coefficients in the order of the standard");
static_assert(RowsNamed(kD3, 0, "D3", 0, 5) && RowsNamed(kD4, 0, "D4", 0, 5) && RowsNamed(kD5, 0, "D5", 0, 3),
              "sub-region 4 coefficients in the order of the standard");

// Reduced temperature of 662 degF, the lower end of sub-region 4, and 1 - theta1.
constexpr double kTheta1 = (kRankine + kTZoneLow) / kTcR;
constexpr double kOm = 1.0 - kTheta1;

// One chi-polynomial of sub-region 3 without its constant:
//   G(chi) = c[0] chi + sum[nu = 2 .. m] c[nu-1] chi^(1-nu) + c[m] ln chi,
// with ci[k] = chi^-k. Groups 1 to 3 start at their first coefficient, group 0 after C00.
struct ChiGroup {
  const NamedValue* c;
  int m;  // index of the ln chi coefficient
};
constexpr ChiGroup kG0{kC0 + 1, 11};
constexpr ChiGroup kG1{kC1, 6};
constexpr ChiGroup kG2{kC2, 7};
constexpr ChiGroup kG3{kC3, 9};

double GroupValue(const ChiGroup& g, double chi, const double* ci, double lnChi) {
  double r = g.c[0].value * chi + g.c[g.m].value * lnChi;
  for (int nu = 2; nu <= g.m; ++nu) r += g.c[nu - 1].value * ci[nu - 1];
  return r;
}

double GroupDeriv(const ChiGroup& g, const double* ci) {
  double r = g.c[0].value + g.c[g.m].value * ci[1];
  for (int nu = 2; nu <= g.m; ++nu) r -= (nu - 1) * g.c[nu - 1].value * ci[nu];
  return r;
}

double GroupDeriv2(const ChiGroup& g, const double* ci) {
  double r = -g.c[g.m].value * ci[2];
  for (int nu = 2; nu <= g.m; ++nu) r += nu * (nu - 1) * g.c[nu - 1].value * ci[nu + 1];
  return r;
}

// Sub-region 4 groups E(chi) = sum[nu = 0..4] D_nu chi^-nu and their chi-derivatives.
template <std::size_t N>
double EValue(const NamedValue (&d)[N], const double* ci) {
  double r = 0.0;
  for (std::size_t nu = 0; nu < N; ++nu) r += d[nu].value * ci[nu];
  return r;
}
template <std::size_t N>
double EDeriv(const NamedValue (&d)[N], const double* ci) {
  double r = 0.0;
  for (std::size_t nu = 1; nu < N; ++nu) r -= static_cast<double>(nu) * d[nu].value * ci[nu + 1];
  return r;
}
template <std::size_t N>
double EDeriv2(const NamedValue (&d)[N], const double* ci) {
  double r = 0.0;
  for (std::size_t nu = 1; nu < N; ++nu) r += static_cast<double>(nu * (nu + 1)) * d[nu].value * ci[nu + 2];
  return r;
}

// Volume search, ft3/lb and relative pressure residual.
constexpr int kVolumePasses = 99;    // pressure evaluations at most
constexpr double kVMax = 0.143;      // ft3/lb, clamp of the search (largest code-3 volume 0.141)
constexpr double kVMin = 0.0207;     // ft3/lb
constexpr double kVolumeTol = 1e-7;  // relative residual and relative change of v
constexpr double kDampStart = 0.25;  // damping factor of the relative step
constexpr double kDampCut = 0.67;    // after a change of sign of the residual
constexpr double kDampGrow = 1.5;    // when the residual shrinks by less than kSlowRatio
constexpr double kSlowRatio = 0.3;
// Start at the critical point when p and T lie this close to it (psia, degF).
constexpr double kNearPc = 0.01;
constexpr double kNearTc = 0.1;
// Choice of the root on the state's branch. The isotherms have a loop up to a few 1e-6 degF above
// the critical temperature (none from 1e-5 degF above it): it is looked for below this margin.
constexpr double kLoopMargin = 1e-3;            // degF
constexpr double kGolden = 0.6180339887498949;  // (sqrt 5 - 1)/2
constexpr int kGoldenPasses = 40;               // ln chi interval of 1.9 shrunk to 8e-9
constexpr int kSpinodalPasses = 50;             // bisection of the spinodal's chi to 2e-15
constexpr int kRootPasses = 100;                // Newton or bisection steps at most
constexpr double kKeep = 1e-6;                  // relative Newton step below which the search's volume stands
constexpr double kRootTol = 1e-14;              // relative step or bracket that ends the refinement
// Step in chi (a factor) beside the secant search's volume that tells on which side of the slope's
// maximum it lies: steam and liquid roots closer to the maximum than half of it (ln chi 5e-8)
// are taken as they are.
constexpr double kSideStep = 1.0000001;

}  // namespace

void CSteam67::PrepareTheta34() {
  Sub34Terms& c = Sub34;
  const double th = Theta;
  const double inv = 1.0 / th;
  const double t = th - 1.0;
  c.Theta = th;
  c.Tm1 = t;
  c.Tm2 = t * t;
  c.Tm3 = c.Tm2 * t;
  c.Th23 = IntPow<23>(inv);
  c.LnTheta = std::log(th);
  double s6 = 0.0;
  double s6t = 0.0;
  for (int nu = 4; nu >= 0; --nu) {
    s6 = s6 * inv + kC6[nu].value;
    s6t = s6t * inv + (2 + nu) * kC6[nu].value;
  }
  c.C6 = s6 * inv * inv;
  c.C6t = s6t * inv * inv * inv;
  double s7 = 0.0;
  double s7t = 0.0;
  for (int nu = 8; nu >= 0; --nu) {
    s7 = s7 * t + kC7[nu].value;
    s7t = s7t * t + (nu + 1) * kC7[nu].value;
  }
  c.C7 = s7;
  c.C7t = s7t;
  const double y = (1.0 - th) / kOm;
  const double y2 = y * y;
  const double y4 = y2 * y2;
  const double y8 = y4 * y4;
  const double y16 = y8 * y8;
  c.Y = y;
  c.Y2 = y2;
  c.Y3 = y2 * y;
  c.Y4 = y4;
  c.Y30 = y16 * y8 * y4 * y2;
  c.Y31 = c.Y30 * y;
  c.Y32 = y16 * y16;
}

double CSteam67::Pressure34(int code) {
  diagnostics::CountEvaluation();
  Sub34Terms& c = Sub34;
  if (c.Theta != Theta) PrepareTheta34();
  const double chi = c.Chi;
  const double inv = 1.0 / chi;
  double* ci = c.ChiInv;
  ci[0] = 1.0;
  for (int k = 1; k <= 12; ++k) ci[k] = ci[k - 1] * inv;
  const double chi2 = chi * chi;
  c.Chi5 = chi2 * chi2 * chi;
  c.G0c = GroupDeriv(kG0, ci);
  c.G1c = GroupDeriv(kG1, ci);
  c.G2c = GroupDeriv(kG2, ci);
  c.G3c = GroupDeriv(kG3, ci);
  const double t = c.Tm1;
  double psiChi =
      c.G0c + t * c.G1c + c.Tm2 * c.G2c + c.Tm3 * c.G3c - 5.0 * kC4[1].value * ci[6] * c.Th23 * t + 6.0 * c.Chi5 * c.C6;
  if (code == 4) {
    c.E3c = EDeriv(kD3, ci);
    c.E4c = EDeriv(kD4, ci);
    c.E5c = kD5[1].value + 2.0 * kD5[2].value * chi;
    psiChi += c.Y3 * c.E3c + c.Y4 * c.E4c + c.Y32 * c.E5c;
  }
  c.PsiChi = psiChi;
  return -psiChi * kPc;
}

double CSteam67::Enthalpy34(int code) const {
  const Sub34Terms& c = Sub34;
  const double th = Theta;
  const double chi = c.Chi;
  const double* ci = c.ChiInv;
  const double lnChi = std::log(chi);
  const double t = c.Tm1;
  const double g0 = kC0[0].value + GroupValue(kG0, chi, ci, lnChi);
  const double g1 = GroupValue(kG1, chi, ci, lnChi);
  const double g2 = GroupValue(kG2, chi, ci, lnChi);
  const double g3 = GroupValue(kG3, chi, ci, lnChi);
  const double c4 = kC4[0].value + kC4[1].value * ci[5];
  const double chi6 = c.Chi5 * chi;
  double psi =
      g0 + t * g1 + c.Tm2 * g2 + c.Tm3 * g3 + c4 * c.Th23 * t + kC5[0].value * th * c.LnTheta + chi6 * c.C6 + t * c.C7;
  double psiT = g1 + 2.0 * t * g2 + 3.0 * c.Tm2 * g3 + c4 * (23.0 - 22.0 * th) * c.Th23 / th +
                kC5[0].value * (c.LnTheta + 1.0) - chi6 * c.C6t + c.C7t;
  if (code == 4) {
    const double e3 = EValue(kD3, ci);
    const double e4 = EValue(kD4, ci);
    const double e5 = kD5[0].value + chi * (kD5[1].value + chi * kD5[2].value);
    psi += c.Y3 * e3 + c.Y4 * e4 + c.Y32 * e5;
    psiT -= (3.0 * c.Y2 * e3 + 4.0 * c.Y3 * e4 + 32.0 * c.Y31 * e5) / kOm;
  }
  const double eps = psi - th * psiT - chi * c.PsiChi;
  return eps * kHScale + kHOffset134;
}

double CSteam67::Entropy34(int code) const {
  const Sub34Terms& c = Sub34;
  const double th = Theta;
  const double chi = c.Chi;
  const double* ci = c.ChiInv;
  const double lnChi = std::log(chi);
  const double t = c.Tm1;
  const double g1 = GroupValue(kG1, chi, ci, lnChi);
  const double g2 = GroupValue(kG2, chi, ci, lnChi);
  const double g3 = GroupValue(kG3, chi, ci, lnChi);
  const double c4 = kC4[0].value + kC4[1].value * ci[5];
  double psiT = g1 + 2.0 * t * g2 + 3.0 * c.Tm2 * g3 + c4 * (23.0 - 22.0 * th) * c.Th23 / th +
                kC5[0].value * (c.LnTheta + 1.0) - c.Chi5 * chi * c.C6t + c.C7t;
  if (code == 4) {
    const double e3 = EValue(kD3, ci);
    const double e4 = EValue(kD4, ci);
    const double e5 = kD5[0].value + chi * (kD5[1].value + chi * kD5[2].value);
    psiT -= (3.0 * c.Y2 * e3 + 4.0 * c.Y3 * e4 + 32.0 * c.Y31 * e5) / kOm;
  }
  return -psiT * kSScale + kSOffset;
}

double CSteam67::PsiChiChi34(int code) const {
  const Sub34Terms& c = Sub34;
  const double* ci = c.ChiInv;
  const double t = c.Tm1;
  const double chi4 = c.Chi5 * ci[1];
  double psiChiChi = GroupDeriv2(kG0, ci) + t * GroupDeriv2(kG1, ci) + c.Tm2 * GroupDeriv2(kG2, ci) +
                     c.Tm3 * GroupDeriv2(kG3, ci) + 30.0 * kC4[1].value * ci[7] * c.Th23 * t + 30.0 * chi4 * c.C6;
  if (code == 4) psiChiChi += c.Y3 * EDeriv2(kD3, ci) + c.Y4 * EDeriv2(kD4, ci) + 2.0 * kD5[2].value * c.Y32;
  return psiChiChi;
}

double CSteam67::Cp34(int code) const {
  const Sub34Terms& c = Sub34;
  const double th = Theta;
  const double inv = 1.0 / th;
  const double chi = c.Chi;
  const double* ci = c.ChiInv;
  const double lnChi = std::log(chi);
  const double t = c.Tm1;
  const double g2 = GroupValue(kG2, chi, ci, lnChi);
  const double g3 = GroupValue(kG3, chi, ci, lnChi);
  double s6tt = 0.0;
  for (int nu = 4; nu >= 0; --nu) s6tt = s6tt * inv + (2 + nu) * (3 + nu) * kC6[nu].value;
  s6tt *= inv * inv * inv * inv;
  double s7tt = 0.0;
  for (int nu = 8; nu >= 1; --nu) s7tt = s7tt * t + nu * (nu + 1) * kC7[nu].value;
  const double c4 = kC4[0].value + kC4[1].value * ci[5];
  const double chi6 = c.Chi5 * chi;
  double psiTT = 2.0 * g2 + 6.0 * t * g3 + c4 * (506.0 * th - 552.0) * c.Th23 * inv * inv + kC5[0].value * inv +
                 chi6 * s6tt + s7tt;
  double psiChiT = c.G1c + 2.0 * t * c.G2c + 3.0 * c.Tm2 * c.G3c -
                   5.0 * kC4[1].value * ci[6] * (23.0 - 22.0 * th) * c.Th23 * inv - 6.0 * c.Chi5 * c.C6t;
  if (code == 4) {
    const double e3 = EValue(kD3, ci);
    const double e4 = EValue(kD4, ci);
    const double e5 = kD5[0].value + chi * (kD5[1].value + chi * kD5[2].value);
    psiTT += (6.0 * c.Y * e3 + 12.0 * c.Y2 * e4 + 992.0 * c.Y30 * e5) / (kOm * kOm);
    psiChiT -= (3.0 * c.Y2 * c.E3c + 4.0 * c.Y3 * c.E4c + 32.0 * c.Y31 * c.E5c) / kOm;
  }
  return (-th * psiTT + th * psiChiT * psiChiT / PsiChiChi34(code)) * kSScale;
}

double CSteam67::SecantVolume34(double p, double t, int code) {
  // Starting volume, ft3/lb: at the critical point vc; code 3 0.3 (T + 459.67)/p; code 4
  // (92.8/p + 0.077)(T - 482)/(T + 58), p in psia, T in degF.
  double v;
  if (std::fabs(p - kPc) < kNearPc && std::fabs(t - kTcF) < kNearTc) {
    v = kVc;
  } else if (code == 3) {
    v = 0.3 * (t + kRankine) / p;
  } else {
    v = (92.8 / p + 0.077) * (t - 482.0) / (t + 58.0);
  }
  double f = kDampStart;
  double w = 0.0;  // previous volume
  double a = 1.0;  // previous computed pressure, psia
  double b = 0.0;  // previous relative residual
  PrepareTheta34();
  for (int i = 1; i <= kVolumePasses; ++i) {
    if (v > kVMax) {
      v = kVMax;
      f = 1.0;
    } else if (v < kVMin) {
      v = kVMin;
      f = 1.0;
    }
    Sub34.Chi = v / kVc;
    const double pc = Pressure34(code);
    const double d = (pc - p) / p;
    if (std::fabs(d) < kVolumeTol && (v - w) / v < kVolumeTol) return v;
    double step;
    if (i == 1) {
      step = f * v * d;
    } else if (d * b <= 0.0) {
      f *= kDampCut;
      step = (v - w) * (p - pc) / (pc - a);
    } else if (std::fabs(d) > std::fabs(kSlowRatio * b)) {
      f *= kDampGrow;
      step = f * d * v;
    } else {
      step = (v - w) * (p - pc) / (pc - a);
    }
    w = v;
    a = pc;
    b = d;
    v += step;
  }
  return v;
}

double CSteam67::PressureAt34(double chi, int code, double* slope) {
  Sub34.Chi = chi;
  const double pc = Pressure34(code);
  *slope = -PsiChiChi34(code) * kPc;
  return pc;
}

double CSteam67::Volume34(double p, double t, int code) {
  const double v0 = SecantVolume34(p, t, code);
  // At the critical point itself the search starts from vc and keeps it: the isotherm there is
  // flat to 5e-10 of the pressure from 0.0506 to 0.0509 ft3/lb, and vc is the formulation's
  // critical volume.
  if (p == kPc && t == kTcF) return v0;

  // Bracket [lo, hi] in chi of the root on the state's branch, p(lo) > p > p(hi) (the branch
  // falls with the volume).
  double slope = 0.0;
  double lo = kVMin / kVc, hi = kVMax / kVc;
  // The secant search's volume stands where the isotherm falls there, one Newton step would move
  // it by less than kKeep (relative), and it lies on the branch of the state. Without a loop
  // every root is the only one; with one, steam lies beyond the maximum of the slope in ln chi
  // (the slope falls there, with the volume) and liquid before it (the slope rises).
  double chi = v0 / kVc;
  double f = PressureAt34(chi, code, &slope) - p;
  if (chi >= lo && chi <= hi && slope < 0.0 && std::fabs(f / slope) <= kKeep * chi) {
    if (!(t < kTcF + kLoopMargin)) return v0;
    const double slope0 = slope * chi;
    const double beside = chi * (code == 3 ? kSideStep : 1.0 / kSideStep);
    PressureAt34(beside, code, &slope);
    if (slope * beside < slope0) {
      PressureAt34(chi, code, &slope);
      return v0;
    }
  }
  if (t < kTcF + kLoopMargin) {
    // Up to the critical temperature (and a few 1e-6 degF above it) the isotherm has a loop: it
    // falls to the liquid spinodal, rises to the vapour spinodal and falls again, with three
    // volumes for the pressures in between. The slope in ln chi has a single maximum over the
    // volume range (0.0207 to 0.143 ft3/lb, between 662 and 720 degF), inside the loop when there
    // is one: a golden-section search finds it.
    const auto slopeLn = [&](double x) {
      PressureAt34(std::exp(x), code, &slope);
      return slope * std::exp(x);
    };
    double a = std::log(lo), b = std::log(hi);
    double x1 = b - kGolden * (b - a), x2 = a + kGolden * (b - a);
    double s1 = slopeLn(x1), s2 = slopeLn(x2);
    for (int i = 0; i < kGoldenPasses; ++i) {
      if (s1 > s2) {
        b = x2;
        x2 = x1;
        s2 = s1;
        x1 = b - kGolden * (b - a);
        s1 = slopeLn(x1);
      } else {
        a = x1;
        x1 = x2;
        s1 = s2;
        x2 = a + kGolden * (b - a);
        s2 = slopeLn(x2);
      }
    }
    const double mid = std::exp(0.5 * (a + b));
    const double pMid = PressureAt34(mid, code, &slope);
    if (slope > 0.0) {
      // A loop. Steam (code 3) takes the root beyond the vapour spinodal, liquid (code 4) the
      // root below the liquid spinodal: the largest and the smallest root. From the middle of the
      // loop the branch of the state holds exactly one root when p lies on the branch's side of
      // the middle's pressure (steam below it, liquid above it); otherwise the branch begins at
      // its spinodal, found by bisection on the sign of the slope, and when p lies beyond the
      // spinodal's pressure too the branch has no root: the state takes the only root, on the
      // other branch.
      const bool steam = code == 3;
      double& inner = steam ? lo : hi;  // the bound at the loop
      double& outer = steam ? hi : lo;
      if (steam ? pMid >= p : pMid <= p) {
        inner = mid;
      } else {
        double rising = mid, falling = outer;
        for (int i = 0; i < kSpinodalPasses; ++i) {
          const double m = 0.5 * (rising + falling);
          PressureAt34(m, code, &slope);
          (slope > 0.0 ? rising : falling) = m;
        }
        const double spinodal = 0.5 * (rising + falling);
        const double pSpinodal = PressureAt34(spinodal, code, &slope);
        if (steam ? pSpinodal >= p : pSpinodal <= p) {
          inner = spinodal;
        } else {
          outer = mid;
        }
      }
    }
  }

  // The secant search's volume stands where it lies in the bracket and one Newton step would
  // move it by less than kKeep (relative); otherwise the root is refined by Newton steps held in
  // the bracket (a step that leaves it, or a slope that is not negative, bisects it instead).
  f = PressureAt34(chi, code, &slope) - p;
  if (chi >= lo && chi <= hi && slope < 0.0 && std::fabs(f / slope) <= kKeep * chi) return v0;
  const double flo = PressureAt34(lo, code, &slope) - p;
  const double fhi = PressureAt34(hi, code, &slope) - p;
  if (!(flo > 0.0 && fhi < 0.0)) {
    // No root inside the volume range: the secant search's volume.
    Sub34.Chi = v0 / kVc;
    Pressure34(code);
    return v0;
  }
  if (!(chi > lo && chi < hi)) chi = 0.5 * (lo + hi);
  for (int i = 0; i < kRootPasses; ++i) {
    f = PressureAt34(chi, code, &slope) - p;
    if (f == 0.0) break;
    (f > 0.0 ? lo : hi) = chi;
    double next = chi - f / slope;
    if (!(slope < 0.0) || !(next > lo && next < hi)) next = 0.5 * (lo + hi);
    const bool done = std::fabs(next - chi) <= kRootTol * chi || hi - lo <= kRootTol * chi;
    chi = next;
    if (done) break;
  }
  const double v = chi * kVc;
  Sub34.Chi = v / kVc;
  Pressure34(code);
  return v;
}

}  // namespace aquaprop

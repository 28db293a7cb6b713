// CSteam97 state from temperature and enthalpy or entropy, and from enthalpy or entropy and
// quality on the saturation line: one-dimensional searches on the basic equations of IAPWS-IF97
// (regions 1, 2, 3, 5) and its saturation line (Eq. 30). Along an isotherm the pressure is
// sought, along the saturation line the temperature; where the property is not monotone, the
// search takes the state of lowest pressure.
// p in MPa, T in K, h in kJ/kg, s in kJ/(kg K).
#include <algorithm>
#include <cmath>

#include "codes.h"
#include "if97/mask.h"
#include "if97/steam97.h"

namespace aquaprop {
namespace {

using namespace if97;

// A scan at kScanPoints pressures (or temperatures) per stretch finds the first bracket of a root
// from below, a golden-section search the two roots between scan points around an extremum; then
// the Illinois variant of regula falsi in the bracket.
constexpr int kScanPoints = 24;
constexpr int kMaxIllinoisSteps = 100;
constexpr int kMaxGoldenSteps = 80;    // 0.618^80: 1e-17 of the span between two scan points
constexpr double kBracketRel = 1e-13;  // relative width of the final bracket
// (T, h) in dilute steam: a pressure is taken as undetermined when changing it by 1 % moves h by
// less than 1e-12 of h; the roundings of h (some 1e-15 of it) would move such a pressure by more
// than 1e-5 of itself.
constexpr double kUndeterminedRel = 1e-12;
constexpr double kProbeRel = 0.01;

// The property that is given: enthalpy or entropy.
double Pick(const CSteam97& st, unsigned which) { return which == kMaskH ? st.H : st.S; }
// Puts the given value back in place of the one computed at the solved state.
void Keep(CSteam97* st, unsigned which, double y) {
  if (which == kMaskH) {
    st->H = y;
  } else {
    st->S = y;
  }
}

// Illinois variant of regula falsi on [a, b], where f changes sign; the end closer to the root.
// Not volume::Illinois (volume_search.h): the two differ in the interpolation formula, in which
// end the new point replaces, in when a residual is halved and in the stopping tests, so their
// roots differ in the last bits, and the result grid holds both bit for bit.
template <class F>
bool Illinois(F f, double a, double fa, double b, double fb, double* root) {
  int side = 0;
  for (int i = 0; i < kMaxIllinoisSteps; ++i) {
    if (fb == 0.0 || std::fabs(b - a) <= kBracketRel * std::fabs(b)) break;
    // The secant point may round a hair outside the bracket where f is flat at an end (at the
    // critical temperature, where the saturation line ends): kept inside it.
    const double c = std::clamp((fa * b - fb * a) / (fa - fb), std::min(a, b), std::max(a, b));
    double fc = 0.0;
    if (!std::isfinite(c) || !f(c, &fc)) return false;
    if ((fc <= 0.0) == (fb <= 0.0)) {
      b = c;
      fb = fc;
      if (side == -1) fa *= 0.5;
      side = -1;
    } else {
      a = b;
      fa = fb;
      b = c;
      fb = fc;
      if (side == 1) fa *= 0.5;
      side = 1;
    }
  }
  *root = std::fabs(fa) < std::fabs(fb) ? a : b;
  return true;
}

// Where three scan points x0 < x1 < x2 have f of one sign and f(x1) nearest zero, f may cross
// zero twice between them: a golden-section search for the extremum of f on [x0, x2] stops at
// the first point of the other sign. Returns 0 and the root below it, 1 when f keeps its sign.
template <class F>
int RootNearExtremum(F f, double x0, double f0, double x2, bool geometric, double* root, bool* ok) {
  const double sign = f0 > 0.0 ? 1.0 : -1.0;
  const auto g = [&](double x, double* v) {
    if (!f(x, v)) return false;
    *v *= sign;
    return true;
  };
  const auto map = [&](double u) { return geometric ? x0 * std::pow(x2 / x0, u) : x0 + (x2 - x0) * u; };
  constexpr double kGolden = 0.6180339887498949;
  double a = 0.0, b = 1.0;
  double c = b - kGolden * (b - a), d = a + kGolden * (b - a), gc = 0.0, gd = 0.0;
  if (!g(map(c), &gc) || !g(map(d), &gd)) {
    *ok = false;
    return 1;
  }
  for (int i = 0; i < kMaxGoldenSteps; ++i) {
    const double u = gc < gd ? c : d, gu = gc < gd ? gc : gd;
    if (gu <= 0.0) return Illinois(f, x0, f0, map(u), gu * sign, root) ? 0 : (*ok = false, 1);
    if (gc < gd) {
      b = d;
      d = c;
      gd = gc;
      c = b - kGolden * (b - a);
      if (!g(map(c), &gc)) return (*ok = false, 1);
    } else {
      a = c;
      c = d;
      gc = gd;
      d = a + kGolden * (b - a);
      if (!g(map(d), &gd)) return (*ok = false, 1);
    }
  }
  return 1;
}

// The first root of f on [lo, hi] from lo on (the ends included), scanning at kScanPoints points,
// geometric when geometric is set; returns 0 and *root, or 1 when there is none (*ok false when
// f could not be evaluated).
template <class F>
int FirstRoot(F f, double lo, double hi, bool geometric, double* root, bool* ok) {
  *ok = true;
  double xs[3] = {lo, lo, lo}, fs[3] = {0.0, 0.0, 0.0};
  if (!f(lo, &fs[2])) return (*ok = false, 1);
  if (fs[2] == 0.0) {
    *root = lo;
    return 0;
  }
  for (int k = 1; k <= kScanPoints; ++k) {
    const double u = static_cast<double>(k) / kScanPoints;
    const double x = k == kScanPoints ? hi : (geometric ? lo * std::pow(hi / lo, u) : lo + (hi - lo) * u);
    double fx = 0.0;
    if (!f(x, &fx)) return (*ok = false, 1);
    if ((fx <= 0.0) != (fs[2] <= 0.0) || fx == 0.0) {
      return Illinois(f, xs[2], fs[2], x, fx, root) ? 0 : (*ok = false, 1);
    }
    xs[0] = xs[1];
    fs[0] = fs[1];
    xs[1] = xs[2];
    fs[1] = fs[2];
    xs[2] = x;
    fs[2] = fx;
    if (k >= 2 && std::fabs(fs[1]) < std::fabs(fs[0]) && std::fabs(fs[1]) < std::fabs(fs[2])) {
      if (RootNearExtremum(f, xs[0], fs[0], xs[2], geometric, root, ok) == 0) return 0;
      if (!*ok) return 1;
    }
  }
  return 1;
}

}  // namespace

void CSteam97::SetTH(double t, double h, unsigned mask) { SetIsotherm(SolveIsotherm(t, h, kMaskH), mask); }

void CSteam97::SetTS(double t, double s, unsigned mask) { SetIsotherm(SolveIsotherm(t, s, kMaskS), mask); }

CSteam97::IsothermSolution CSteam97::SolveIsotherm(double t, double y, unsigned which) {
  IsothermSolution sol;
  sol.which = which;
  sol.t = t;
  sol.y = y;
  CSteam97 probe;
  if ((sol.status = probe.SetT(t)) != 0) return sol;
  if ((sol.status = which == kMaskH ? probe.SetH(y) : probe.SetS(y)) != 0) return sol;
  const double pMax = t > kT25 ? kPRegion5 : kPMax;
  double ps = 0.0;
  const bool wet = t < kTc && SatPressure(t, &ps) == 0;
  // y(p) - y along the isotherm, on one side of the saturation line (liquid above ps).
  const auto along = [&](double p, double* d) {
    probe.SetPT(p, t, which);
    if (probe.Status != 0) return false;
    *d = Pick(probe, which) - y;
    return true;
  };
  const auto at = [&](double p) {
    sol.p = p;
    return sol;
  };
  double p = 0.0;
  bool ok = true;
  if (wet) {
    // Steam below the saturation pressure (its values at ps are those of the saturated vapour).
    if (FirstRoot(along, kPMin, ps * (1.0 - 1e-12), true, &p, &ok) == 0) return at(p);
    if (!ok) return (sol.status = STM_ERR_NO_CONVERGENCE, sol);
    // Two-phase at ps, the saturated ends included.
    CSteam97 liq, vap;
    liq.SetTX(t, 0.0, which);
    vap.SetTX(t, 1.0, which);
    const double yl = Pick(liq, which), yv = Pick(vap, which);
    if (liq.Status == 0 && vap.Status == 0) {
      if ((y - yl) * (y - yv) <= 0.0) {
        sol.wet = true;
        sol.x = yv != yl ? std::clamp((y - yl) / (yv - yl), 0.0, 1.0) : 1.0;
        return sol;
      }
      // The single-phase searches end 1e-12 of ps from the line: a value between the saturated
      // phase's and the one at that end belongs to the saturated phase (a saturated vapour's h
      // entered in degF and Btu/lb fell between them and gave -1300).
      const bool vapourSide = (y - yv) * (yv - yl) > 0.0;
      double d = 0.0;
      if (!along(ps * (vapourSide ? 1.0 - 1e-12 : 1.0 + 1e-12), &d)) return (sol.status = STM_ERR_NO_CONVERGENCE, sol);
      if ((y - (vapourSide ? yv : yl)) * d >= 0.0) {
        sol.wet = true;
        sol.x = vapourSide ? 1.0 : 0.0;
        return sol;
      }
    }
    if (FirstRoot(along, ps * (1.0 + 1e-12), pMax, true, &p, &ok) == 0) return at(p);
  } else if (FirstRoot(along, kPMin, pMax, true, &p, &ok) == 0) {
    return at(p);
  }
  if (!ok) return (sol.status = STM_ERR_NO_CONVERGENCE, sol);
  // No state: the value lies beyond the isotherm's at one end of the pressure range.
  double dLow = 0.0, dHigh = 0.0;
  if (!along(kPMin, &dLow) || !along(pMax, &dHigh)) return (sol.status = STM_ERR_NO_CONVERGENCE, sol);
  sol.status = std::fabs(dLow) <= std::fabs(dHigh) ? STM_ERR_P_LOW : STM_ERR_P_HIGH;
  return sol;
}

void CSteam97::SetIsotherm(const IsothermSolution& sol, unsigned mask) {
  T = sol.t;
  Keep(this, sol.which, sol.y);
  if ((Status = sol.status) != 0) return;
  if (sol.wet) {
    SetTX(sol.t, sol.x, mask);
  } else {
    SetPT(sol.p, sol.t, mask | sol.which);
    // The pressure found, not Eq. 28's at the region-3 volume of it, which differs by the volume
    // search's residual (the (T,h) state of 110.32 MPa had 110.32000000000656 MPa).
    P = sol.p;
    if (Status == 0 && sol.which == kMaskH) {
      // Dilute steam: h hardly depends on p.
      CSteam97 probe;
      probe.SetPT(sol.p * (1.0 - kProbeRel), sol.t, kMaskH);
      if (probe.Status == 0 && std::fabs(probe.H - H) < kUndeterminedRel * std::fabs(H))
        Status = STM_ERR_P_UNDETERMINED;
    }
  }
  if (Status == 0) Keep(this, sol.which, sol.y);
}

void CSteam97::SetHX(double h, double x, unsigned mask) {
  if ((Status = SetH(h)) != 0) return;
  if ((Status = SetX(x)) != 0) return;
  Status = ComputeSatLine(kMaskH, mask);
}

void CSteam97::SetSX(double s, double x, unsigned mask) {
  if ((Status = SetS(s)) != 0) return;
  if ((Status = SetX(x)) != 0) return;
  Status = ComputeSatLine(kMaskS, mask);
}

int CSteam97::ComputeSatLine(unsigned which, unsigned mask) {
  const double x = X, y = Pick(*this, which);
  CSteam97 probe;
  const auto along = [&](double t, double* d) {
    probe.SetTX(t, x, which);
    if (probe.Status != 0) return false;
    *d = Pick(probe, which) - y;
    return true;
  };
  double t = 0.0;
  bool ok = true;
  if (FirstRoot(along, kTMin, kTc, false, &t, &ok) != 0) {
    if (!ok) return STM_ERR_NO_CONVERGENCE;
    // Beyond the line's values: below the lowest or above the highest of them.
    double d = 0.0;
    if (!along(kTMin, &d)) return STM_ERR_NO_CONVERGENCE;
    const bool low = d > 0.0;
    return which == kMaskH ? (low ? STM_ERR_H_LOW : STM_ERR_H_HIGH) : (low ? STM_ERR_S_LOW : STM_ERR_S_HIGH);
  }
  SetTX(t, x, mask);
  if (Status != 0) return Status;
  Keep(this, which, y);
  return 0;
}

}  // namespace aquaprop

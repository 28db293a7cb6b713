// CSteam97 state from enthalpy and entropy. The region comes from the boundary equations in (h,s)
// of SR4-04 (Eqs. 3-8); the start from the backward equations p(h,s) of SR2-01 (Eqs. 1-5) and
// SR4-04 (Eqs. 1, 2) with T(p,h) of IAPWS-IF97 (Eqs. 11, 22-24), or Tsat(h,s) of SR4-04 (Eq. 9)
// for wet states; then a Newton iteration on the basic equations reproduces h and s. A solution
// is accepted only in the region it was solved in; otherwise the neighbouring regions are tried.
// p in MPa, T in K, h in kJ/kg, s in kJ/(kg K), v in m3/kg.
#include <algorithm>
#include <cmath>

#include "codes.h"
#include "if97/backward.h"
#include "if97/backward_hs.h"
#include "if97/boundary_fits.h"
#include "if97/isobar_solver.h"
#include "if97/isobar_targets.h"
#include "if97/mask.h"
#include "if97/mixture.h"
#include "if97/regions.h"
#include "if97/saturated_phases.h"
#include "if97/steam97.h"
#include "if97/temperature_brackets.h"
#include "if97/temperature_search.h"

namespace aquaprop {
namespace {

using namespace if97;

// Newton iteration on (p, T) (regions 1, 2, 5) and (v, T) (region 3): two or three steps from a
// backward start; the cap bounds the rare start far off (region 2 below 611 Pa, region 5).
constexpr int kMaxNewtonSteps = 40;
// The iterations evaluate the region equations for what the step needs alone and stop by one
// rule, so that the solution is a function of (h, s) whatever is requested; the requested
// outputs are evaluated once at the solution.
// Converged when the next step would move T by less than kStepT and p (or v) by less than
// kStepRel of itself; kStepPAbs (MPa) allows for water at low pressure, where a rounding of h
// moves p by some 1e-13 MPa. From such a step on, the quadratic remainder is far smaller still.
constexpr double kStepT = 1e-7;      // K
constexpr double kStepRel = 1e-11;   // relative step of p or v
constexpr double kStepPAbs = 1e-12;  // MPa
// In (p, T), a step below these is taken as the last, with no evaluation after it: what remains
// is the step's quadratic remainder and, through the pressure step, the error of the (dv/dT)_p
// estimate, both below 1e-8 K and 1e-14 relative.
constexpr double kNearT = 1e-3;     // K
constexpr double kNearRel = 1e-10;  // relative step of p
// Steps are limited, so a start far from the state cannot throw the iteration out of the range.
constexpr double kMaxStepT = 50.0;   // K
constexpr double kMaxStepLog = 1.0;  // natural logarithm of p or v
// Region 3: forward differences of the Jacobian, relative to v and T.
constexpr double kDiffRel = 1e-7;
// Two-phase: Newton on the saturation temperature, then bisection in [273.15 K, Tc].
constexpr int kMaxSatSteps = 200;   // next to x = 0 at low T f is flat, and steps alternate with halvings
constexpr double kSatStepT = 1e-9;  // K
// A Newton step this small ends the search without a new evaluation: f' is exact to some 1e-4
// of itself, which leaves 1e-7 K at most.
constexpr double kSatNearT = 1e-3;     // K
constexpr double kSatNearX = 1e-3;     // ... and only for qualities from kSatNearX to 1 - kSatNearX
constexpr double kSatEndSlack = 1e-6;  // kJ/(kg K): entropy beyond s' or s'' still taken as saturated
constexpr double kSatTolF = 1e-6;      // kJ/kg: |f| at the root (f below)
// Quality from h at the root of a saturated state: 0 or 1 within the roundings of h', h'' and of
// the root (up to 8e-13 measured from 273.16 K to 640 K).
constexpr double kSatEndX = 1e-11;
// An iterate beyond these bounds has left every region for good: no state has this h and s.
constexpr double kFarPMax = 10.0 * kPMax, kFarTMin = 200.0, kFarTMax = 3000.0;  // MPa, K
// At 1073.15 K the region-2 and region-5 equations give one h or s at temperatures up to 0.06 K
// apart: a pair whose solutions on both lie this close to the border, each on the other's side,
// lies between them.
constexpr double kBorderGapT = 0.1;  // K
// A solution on a region border belongs to either side: relative slack of the saturation test.
constexpr double kSatSlack = 1e-9;

// Above the largest saturated-vapour enthalpy (2803.3 kJ/kg, near 3 MPa) no state is wet.
constexpr double kHVapMax = 2804.0;  // kJ/kg

constexpr int kOutside = STM_ERR_HS_OUTSIDE;
constexpr int kFailed = STM_ERR_NO_CONVERGENCE;

bool InDomain(double p, double t) {
  return p >= kPMin && p <= kPMax && t >= kTMin && t <= kTMax && (t <= kT25 || p <= kPRegion5);
}

// A solution beyond a bound of the range by no more than the iteration resolves is the state on
// the bound (the (h,s) of the state at 110.32 MPa and 1023.15 K ended at 110.32000000000011 MPa
// and was refused as a pair with no state).
bool InDomainOnBound(double* p, double* t) {
  const auto onto = [](double* y, double bound, double tol, bool above) {
    if (above ? (*y > bound && *y <= bound + tol) : (*y < bound && *y >= bound - tol)) *y = bound;
  };
  const double pTol = kStepRel * *p;
  onto(p, kPMin, pTol, false);
  onto(p, kPMax, pTol, true);
  onto(t, kTMin, kStepT, false);
  onto(t, kTMax, kStepT, true);
  if (*t > kT25) onto(p, kPRegion5, pTol, true);
  return InDomain(*p, *t);
}

// Newton iteration for h(p,T) = h, s(p,T) = s on a region equation of (p, T). With G = h - T s
// at the current T, dG/dp = v and dG/dT = 0, so the pressure step is exact to first order; the
// temperature step uses ds/dT = cp/T and, for (dv/dT)_p, the ideal gas (v/T) in regions 2 and 5
// or 0 in region 1. Steam steps in ln p, water in p. Returns 0, kOutside or kFailed; p, t hold
// the state.
template <Properties (*Region)(double, double, unsigned)>
int NewtonPT(double h, double s, bool gas, double* p, double* t, int* steps) {
  constexpr unsigned m = kMaskH | kMaskS | kMaskV | kMaskCp;
  double pp = *p, tt = *t;
  for (int i = 0; i < kMaxNewtonSteps; ++i) {
    if (!(pp > 0.0) || !std::isfinite(pp) || !std::isfinite(tt)) return kFailed;
    if (pp > kFarPMax || tt < kFarTMin || tt > kFarTMax) return kOutside;
    search::Count(steps);
    const Properties r = Region(pp, tt, m);
    const double dh = h - r.h, ds = s - r.s;
    const double dp = (dh - tt * ds) / (1000.0 * r.v);
    double dt = tt / r.cp * (ds + (gas ? 1000.0 * r.v / tt * dp : 0.0));
    if (!std::isfinite(dp) || !std::isfinite(dt)) return kFailed;
    if (std::fabs(dp) <= kStepRel * pp + (gas ? 0.0 : kStepPAbs) && std::fabs(dt) <= kStepT) {
      *p = pp;
      *t = tt;
      return 0;
    }
    if (std::fabs(dp) <= kNearRel * pp && std::fabs(dt) <= kNearT) {
      *p = pp + dp;
      *t = tt + dt;
      return 0;
    }
    dt = std::clamp(dt, -kMaxStepT, kMaxStepT);
    if (gas || dp < -0.5 * pp) {
      pp *= std::exp(std::clamp(dp / pp, -kMaxStepLog, kMaxStepLog));
    } else {
      pp += dp;
    }
    tt += dt;
  }
  return kFailed;
}

// Newton iteration on the region-3 equation of (v, T) with a forward-difference Jacobian, in
// ln v and T. Returns 0 or kFailed; v, t and p (MPa) hold the state.
int Newton3(double h, double s, double* v, double* t, double* p, int* steps) {
  constexpr unsigned m = kMaskP | kMaskH | kMaskS;
  double vv = *v, tt = *t;
  for (int i = 0; i < kMaxNewtonSteps; ++i) {
    if (!(vv > 0.0) || !std::isfinite(vv) || !std::isfinite(tt)) return kFailed;
    search::Count(steps);
    const Properties r = Region3(vv, tt, m);
    const double dv = vv * kDiffRel, dT = tt * kDiffRel;
    const Properties rv = Region3(vv + dv, tt, kMaskH | kMaskS);
    const Properties rt = Region3(vv, tt + dT, kMaskH | kMaskS);
    // Jacobian in (ln v, T).
    const double a = (rv.h - r.h) / kDiffRel, b = (rt.h - r.h) / dT;
    const double c = (rv.s - r.s) / kDiffRel, d = (rt.s - r.s) / dT;
    const double det = a * d - b * c;
    const double eh = h - r.h, es = s - r.s;
    const double dlnv = (d * eh - b * es) / det, dt = (a * es - c * eh) / det;
    if (!std::isfinite(dlnv) || !std::isfinite(dt)) return kFailed;
    if (std::fabs(dlnv) <= kStepRel && std::fabs(dt) <= kStepT) {
      *v = vv;
      *t = tt;
      *p = r.p;
      return 0;
    }
    vv *= std::exp(std::clamp(dlnv, -kMaxStepLog, kMaxStepLog));
    tt += std::clamp(dt, -kMaxStepT, kMaxStepT);
  }
  return kFailed;
}

// Saturated phases at T for the two-phase search: pressure, h, s and v of both.
struct SatPair {
  double p = 0.0;
  SatPhase liq, vap;
};

bool SatAt(double t, unsigned mask, SatPair* sp) {
  if (!(t >= kTMin && t <= kTc)) return false;
  if (CSteam97::SatPressure(t, &sp->p) != 0) return false;
  SatPhases(sp->p, t, mask | kMaskH | kMaskS | kMaskV, &sp->liq, &sp->vap);
  return std::isfinite(sp->liq.h) && std::isfinite(sp->vap.h);
}

// Two-phase state: the saturation temperature at which the qualities from h and from s agree,
// f(T) = h - h' - (s - s') (h'' - h') / (s'' - s') = 0. Newton with f'(T) = -(s - s') - v' dp/dT,
// dp/dT by Clapeyron, kept in a bracket: f falls with T wherever s >= s'(T), and T_sat lies
// where s >= s'(T), so a trial with s < s'(T) is above it. A state whose quality by enthalpy
// falls outside [0, 1] (by more than the rounding) belongs to a single-phase region. Returns 0,
// kOutside for a state under the triple line, or kFailed.
int SolveSat(double h, double s, double t0, double* t, int* steps) {
  double lo = kTMin, hi = kTc;
  double tt = std::clamp(t0, lo, hi);
  SatPair sp;
  for (int i = 0; i < kMaxSatSteps; ++i) {
    search::Count(steps);
    if (!SatAt(tt, 0, &sp)) return kFailed;
    const SatPhase& l = sp.liq;
    const SatPhase& g = sp.vap;
    const double ds = g.s - l.s;
    const double f = ds > 0.0 ? h - l.h - (s - l.s) * (g.h - l.h) / ds : h - l.h;
    double next;
    bool newton = false;
    if (s < l.s) {
      hi = tt;
      next = 0.5 * (lo + hi);
    } else {
      if (f > 0.0) {
        lo = tt;
      } else {
        hi = tt;
      }
      const double dpdt = g.v > l.v ? ds / (1000.0 * (g.v - l.v)) : 0.0;
      const double fp = -(s - l.s) - 1000.0 * l.v * dpdt;
      next = tt - f / fp;
      newton = next > lo && next < hi;
      if (!newton) next = 0.5 * (lo + hi);
    }
    const double step = std::fabs(next - tt);
    // Not next to a saturated end, where f changes its form (s < s'(T) above the root) and the
    // Newton step can overshoot.
    const double xs = ds > 0.0 ? (s - l.s) / ds : 0.0;
    const bool near = newton && step <= kSatNearT && xs > kSatNearX && xs < 1.0 - kSatNearX;
    if (step <= kSatStepT || hi - lo <= kSatStepT || near) {
      // A root within the two phases by entropy; a state beyond a saturated end belongs to a
      // single-phase region, and a bracket closed at 273.15 K without a root to a state under
      // the triple line.
      if ((!near && std::fabs(f) > kSatTolF) || s < l.s - kSatEndSlack || s > g.s + kSatEndSlack) {
        return tt <= kTMin + kSatStepT && f < 0.0 ? kOutside : kFailed;
      }
      // A quality beyond 0 or 1 by more than the rounding, before any snapping, belongs to a
      // single-phase state next to the line: its region solves it (a vapour 5e-7 K superheated
      // at 2.9 MPa, quality 1 + 1e-9, was taken as saturated at a temperature whose saturated h
      // lies 1.8e-6 kJ/kg below the input).
      const double xr = (h - l.h) / (g.h - l.h), xh = MixtureQuality(h, l.h, g.h);
      if (!(xr >= -kSatEndX && xr <= 1.0 + kSatEndX) || xh < 0.0 || xh > 1.0) return kFailed;
      *t = step <= kSatStepT ? tt : next;
      return 0;
    }
    tt = next;
  }
  return kFailed;
}

// Whether the backward values p(h,s) and T(p,h) of a region with upper temperature tTop describe
// a state of the range (0), lie outside it (kOutside: dilute steam colder than 273.15 K, liquid
// far above 110.32 MPa; NaN included), or belong to a hotter region (kFailed: the next region
// decides).
// The temperature is allowed the backward equations' own error below 273.15 K (the IAPWS
// tolerance of 25 mK; 28.5 mK measured at 110.32 MPa), so that a liquid at 273.15 K keeps its
// backward values (clamped to the range afterwards).
constexpr double kBackwardSlackT = 0.05;  // K
int BackwardInRange(double p, double t, double tTop) {
  if (!(p >= kPMin && p <= kPMax && t >= kTMin - kBackwardSlackT)) return kOutside;
  return t <= tTop ? 0 : kFailed;
}

// Region of (h, s) by the SR4-04 boundary equations: 1, 2, 3 or 4 (two-phase, or a state
// below the saturation line that may lie under the triple line, which the solve finds out).
int RegionHS(double h, double s) {
  if (s <= kSLiq62315) {
    if (h < HLiq1S(s)) return 4;
    return s >= kSB13Low && h > HB13S(s) ? 3 : 1;
  }
  if (s <= kSc) return h < HLiq3aS(s) ? 4 : 3;
  if (s <= kS2bcHS) {
    if (h <= kHVapMax && h < HVap2c3bS(s)) return 4;
    if (s < kSB23Low) return 3;
    if (s <= kSB23High && h <= kHB23High) {
      if (h < kHB23Low) return 3;
      return BackwardP2cHS(h, s) > CSteam97::B23Pressure(TB23HS(h, s)) ? 3 : 2;
    }
    return 2;
  }
  if (s <= kSVap27315 && h <= kHVapMax && h < HVap2abS(s)) return 4;
  return 2;
}

}  // namespace

void CSteam97::SetHS(double h, double s, unsigned mask, bool backwardOnly) {
  if ((Status = SetH(h)) != 0) return;
  if ((Status = SetS(s)) != 0) return;
  int region = 0;
  if ((Status = ComputeHS(backwardOnly, &region)) != 0) return;
  Status = EvaluateHS(region, mask);
}

CSteam97::HSSolution CSteam97::SolveHS(double h, double s, bool backwardOnly) {
  HSSolution sol;
  sol.h = h;
  sol.s = s;
  CSteam97 st;
  if ((sol.status = st.SetH(h)) != 0) return sol;
  if ((sol.status = st.SetS(s)) != 0) return sol;
  sol.status = st.ComputeHS(backwardOnly, &sol.region);
  sol.p = st.P;
  sol.t = st.T;
  sol.v = st.V;
  sol.x = st.X;
  return sol;
}

void CSteam97::SetHSSolution(const HSSolution& sol, unsigned mask) {
  H = sol.h;
  S = sol.s;
  if ((Status = sol.status) != 0) return;
  P = sol.p;
  T = sol.t;
  V = sol.v;
  X = sol.x;
  Status = EvaluateHS(sol.region, mask);
}

int CSteam97::SolveHS(int region, bool backwardOnly, int* steps) {
  switch (region) {
    case 1: {
      const double pBackward = BackwardP1HS(H, S);
      double p = std::clamp(pBackward, kPMin, kPMax);
      const double tBackward = BackwardT1PH(p, H);
      double t = std::clamp(tBackward, kTMin, kT13);
      if (backwardOnly) {
        // The backward values alone stand for a state only where they lie in the range: a clamped
        // value belongs to no state of it (h far above the 110.32 MPa isobar at that entropy).
        if (const int r = BackwardInRange(pBackward, tBackward, kT13)) return r;
      } else {
        if (const int r = NewtonPT<Region1>(H, S, false, &p, &t, steps)) return r;
      }
      if (!InDomainOnBound(&p, &t)) return kOutside;
      double ps = 0.0;
      if (!backwardOnly && (t > kT13 || SatPressure(t, &ps) != 0 || p < ps * (1.0 - kSatSlack))) return kFailed;
      P = p;
      T = t;
      X = 0.0;
      return 0;
    }
    case 2:
    case 5: {
      double p = 0.0, t = 0.0;
      if (region == 2) {
        const double pBackward = BackwardP2HS(H, S);
        p = std::clamp(pBackward, kPMin, kPMax);
        const double tBackward = BackwardT2PH(p, H);
        t = std::clamp(tBackward, kTMin, kTMax);
        if (backwardOnly && t <= kT25) {
          if (const int r = BackwardInRange(pBackward, tBackward, kTMax)) return r;
          if (!InDomain(p, t)) return kOutside;
          // The backward values alone are taken only for a state of region 2: a pair no steam
          // state has (e.g. an entropy above every state's at that enthalpy) sends p(h,s) and
          // T(p,h) far into the liquid, where Eq. 15 extrapolated gives no property; the exact
          // solve then decides.
          double ps = 0.0;
          const bool steam = t <= kT13 ? SatPressure(t, &ps) == 0 && p <= ps * (1.0 + kSatSlack) : p <= B23Pressure(t);
          if (!steam) return kFailed;
          P = p;
          T = t;
          X = 1.0;
          return 0;
        }
      } else {
        // Region 5 is nearly an ideal gas: T from h, then p from the entropy of the 1 MPa isobar.
        t = std::clamp(EstimateT5(H), kT25, kTMax);
        p = std::exp((Region5(1.0, t, kMaskS).s - S) / kR);
      }
      const bool on5 = t > kT25;
      int r = on5 ? NewtonPT<Region5>(H, S, true, &p, &t, steps) : NewtonPT<Region2>(H, S, true, &p, &t, steps);
      if (r != 0) return r;
      // The state crossed 1073.15 K: solve on the other region's equation from it (by the equation
      // solved on, not the region of the start: a region-2 start above 1073.15 K that ended below
      // it kept the region-5 h and s, 0.018 kJ/kg from the region-2 ones of its p and T).
      // A solution within the iteration's resolution of 1073.15 K lies on the border (the (h,s) of
      // the 1073.15 K state of region 2 ended 3e-13 K above it, and on the region-5 equation at
      // 1073.1425 K, 0.018 kJ/kg from the region-2 h of that p and T).
      if (std::fabs(t - kT25) <= kStepT) {
        t = kT25;
      } else if ((t > kT25) != on5) {
        const double tFirst = t;
        r = on5 ? NewtonPT<Region2>(H, S, true, &p, &t, steps) : NewtonPT<Region5>(H, S, true, &p, &t, steps);
        if (r != 0) return r;
        // Back across: with both solutions beside the border the pair lies between the two
        // equations' values there (they disagree by up to 0.06 K for one h or s) and its state is
        // the border's; otherwise neither equation has a state of its own region.
        if ((t > kT25) == on5) {
          if (std::fabs(tFirst - kT25) > kBorderGapT || std::fabs(t - kT25) > kBorderGapT) return kFailed;
          t = kT25;
        }
      }
      if (!InDomainOnBound(&p, &t)) return kOutside;
      if (t <= kT25) {
        double ps = 0.0;
        if (t <= kT13 ? (SatPressure(t, &ps) == 0 && p > ps * (1.0 + kSatSlack)) : p > B23Pressure(t)) return kFailed;
      }
      P = p;
      T = t;
      X = 1.0;
      return 0;
    }
    case 3: {
      const double p0 = std::clamp(BackwardP3HS(H, S), kPsat62315, kPMax);
      // Start temperature between the 623.15 K isotherm and the B23 line, by enthalpy at p0.
      const double hB13 = HB13(p0, H), hB23 = HB23(p0, H);
      const double t0 =
          std::clamp(kT13 + (B23Temperature(p0) - kT13) * (H - hB13) / (hB23 - hB13), kT13, B23Temperature(p0));
      int side = S <= kSc ? 1 : 2;
      double v = 0.0, t = t0;
      if (backwardOnly) {
        // The pressure of p3(h,s), and the temperature that reproduces h on its isobar.
        double ts = 0.0;
        if (isobar::Region<isobar::Enthalpy>(p0, H, &ts, &side) != 3 ||
            isobar::T3<isobar::Enthalpy>(p0, H, ts, &side, &t, &v) != 0) {
          return kFailed;
        }
        P = p0;
        T = t;
        V = v;
        X = side == 1 ? 0.0 : 1.0;
        return 0;
      }
      v = Region3Volume(p0, t0, &side);
      if (IsCode(v)) return kFailed;
      double p = 0.0;
      if (Newton3(H, S, &v, &t, &p, steps) != 0) return kFailed;
      if (!InDomainOnBound(&p, &t)) return kOutside;
      // Written so that NaN fails: below 13.9 MPa the B23 line has no temperature (Eq. 6 takes the
      // root of a negative number), and a region-3 solution there is no region-3 state (the
      // equation extrapolated to steam at 3e-7 MPa gave h and s of 1e-7 MPa steam at 649 K).
      if (!(t >= kT13 * (1.0 - kSatSlack) && t <= B23Temperature(p) * (1.0 + kSatSlack))) return kFailed;
      if (t < kTc) {
        double ps = 0.0;
        if (SatPressure(t, &ps) != 0) return kFailed;
        if (v < kVc ? p < ps * (1.0 - kSatSlack) : p > ps * (1.0 + kSatSlack)) return kFailed;
      }
      P = p;
      T = t;
      V = v;
      // Liquid-like only below the critical point, where the volume tells the sides apart; at and
      // above 22.064 MPa (and at or above 647.096 K) the state is supercritical or a gas, quality
      // 1, as the (p,T), (p,h) and (p,s) states of region 3 have it.
      X = v < kVc && p < kPc && t < kTc ? 0.0 : 1.0;
      return 0;
    }
    default: {  // 4
      const double t0 = BackwardTsatHS(H, S);
      double t = t0;
      if (backwardOnly && S >= kSVap62315 && t0 >= kTMin && t0 <= kT13) {
        // The backward temperature stands for a wet state where the quality by enthalpy at it
        // lies within [0, 1].
        SatPair sp;
        if (!SatAt(t0, 0, &sp)) return kFailed;
        const double xh = MixtureQuality(H, sp.liq.h, sp.vap.h);
        if (!(xh >= 0.0 && xh <= 1.0)) return kFailed;
      } else if (const int r = SolveSat(H, S, t0, &t, steps)) {
        return r;
      }
      T = t;
      return SatPressure(T, &P) != 0 ? kFailed : 0;
    }
  }
}

int CSteam97::EvaluateHS(int region, unsigned mask) {
  const unsigned m = mask & ~(kMaskH | kMaskS);  // the state keeps its input h and s
  switch (region) {
    case 1:
    case 2:
    case 5:
      // With kMaskExact each output takes the bits of its single-output evaluation, so that every
      // request gives each output alike.
      if (m & kRegionOutputs) {
        const unsigned me = m | kMaskExact;
        Store(region == 1 ? Region1(P, T, me) : (T > kT25 ? Region5(P, T, me) : Region2(P, T, me)), m);
      }
      return 0;
    case 3:
      if (m & kRegionOutputs) Store3(Region3(V, T, m & ~kMaskP), m & ~kMaskP);
      return 0;
    default: {  // 4
      if ((m & kRegionOutputs) == 0 && (mask & kMaskX) == 0) return 0;
      SatPair sp;
      if (!SatAt(T, m & ~(kMaskP | kMaskW | kMaskCp), &sp)) return kFailed;
      P = sp.p;
      // The solve found the quality within [0, 1]; the phases evaluated for this request may
      // round h' and h'' differently in the last bits.
      X = std::clamp(MixtureQuality(H, sp.liq.h, sp.vap.h), 0.0, 1.0);
      if (mask & (kMaskW | kMaskCp)) {
        SatPhase liq, vap;
        SatPhases(P, T, m | kMaskH | kMaskS, &liq, &vap);
        const Mixture mix = Mix(liq, vap, P, X, m, MixRule::kSaturatedEnds, kMaskS, S);
        Store(mix.props, mix.stored & ~kMaskH);
      } else {
        const Mixture mix = Mix(sp.liq, sp.vap, P, X, m, MixRule::kSaturatedEnds, kMaskS, S);
        Store(mix.props, mix.stored & ~kMaskH);
      }
      return 0;
    }
  }
}

int CSteam97::ComputeHS(bool backwardOnly, int* region) {
  const int first = RegionHS(H, S);
  // The region of the boundary equations first; a solution that lands outside it (the
  // equations stand within 0.02 kJ/kg of the true boundaries) hands over to its neighbours.
  static constexpr int kOrder[6][4] = {
      {0, 0, 0, 0}, {1, 4, 3, 0}, {2, 4, 3, 5}, {3, 4, 1, 2}, {4, 1, 2, 3}, {5, 2, 0, 0},
  };
  bool outside = false;
  for (int k = 0; k < 4 && kOrder[first][k] != 0; ++k) {
    const int r = SolveHS(kOrder[first][k], backwardOnly && k == 0, nullptr);
    if (r == 0) {
      *region = kOrder[first][k];
      return 0;
    }
    if (r == kOutside) outside = true;
  }
  return outside ? kOutside : kFailed;
}

}  // namespace aquaprop

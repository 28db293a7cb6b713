// Speed of sound of a two-phase state, which IAPWS-IF97 does not define: the velocity that an
// isentropic expansion of the mixture reaches at its point of maximum mass flux (the critical
// flow of a nozzle), for the expansion whose maximum-flux pressure equals the state's pressure.
// The search runs over the stagnation pressure p0 of that expansion; for each p0 a descending
// scan with ever finer steps finds the pressure of maximum flux G = u / v, with u from the
// enthalpy drop. Below the saturation pressure at 623.15 K an expansion state that is two-phase is
// mixed directly from the saturated phases of its pressure, and one of superheated steam solved
// in region 2 directly; above it one on the vapour side of region 3 directly (started from the
// region-3 states solved before on the isentrope), and those of the other regions through the
// setter's own region selection and solve; every other state is solved by the (p, s) setter on
// a private CSteam97, so the caller's state never sees the search. p in MPa, s in kJ/(kg K), h in
// kJ/kg, v in m3/kg, u in m/s.
#include <algorithm>
#include <cmath>

#include "codes.h"
#include "if97/constants.h"
#include "if97/isobar_solver.h"
#include "if97/isobar_targets.h"
#include "if97/mask.h"
#include "if97/mixture.h"
#include "if97/saturated_phases.h"
#include "if97/steam97.h"
#include "if97/temperature_brackets.h"
#include "if97/temperature_search.h"
#include "if97/two_phase_expansion.h"

namespace aquaprop {
namespace if97 {

double Isentrope::Track::At(double pe, const double* y) const {
  if (count < 2) return 0.0;
  // The scan meets a pressure again now and then (a level's second state is often one of the
  // level before): two states at one pressure give no slope.
  const double d1 = p[0] - p[1], d2 = p[1] - p[2], d02 = p[0] - p[2];
  if (d1 == 0.0 || !(std::fabs(pe - p[0]) <= kNear * std::fabs(d1))) return 0.0;
  const double x = pe - p[0];
  const double slope01 = (y[0] - y[1]) / d1;
  if (count < 3 || d2 == 0.0 || d02 == 0.0 || !(std::fabs(d2) <= kNear * std::fabs(d1))) return y[0] + x * slope01;
  // Newton's form through the three: the line through the latest two and the curvature of all.
  const double slope12 = (y[1] - y[2]) / d2;
  return y[0] + x * slope01 + x * (pe - p[1]) * (slope01 - slope12) / d02;
}

void Isentrope::Track::Add(double pe, double va, double vb) {
  for (int i = 2; i > 0; --i) {
    p[i] = p[i - 1];
    a[i] = a[i - 1];
    b[i] = b[i - 1];
  }
  p[0] = pe;
  a[0] = va;
  b[0] = vb;
  if (count < 3) ++count;
}

double Isentrope::Start(double pe) const { return r2_.At(pe, r2_.a); }

void Isentrope::Add(double pe, double t, bool tested) {
  r2_.Add(pe, t, 0.0);
  if (tested && pe < pLowestAbove_) pLowestAbove_ = pe;
}

bool Isentrope::Start3(double pe, double* t, double* v) const {
  *t = r3_.At(pe, r3_.a);
  *v = r3_.At(pe, r3_.b);
  return *t > 0.0 && *v > 0.0;
}

void Isentrope::Add3(double pe, double t, double v, bool tested) {
  r3_.Add(pe, t, v);
  if (tested && pe < pLowestAbove3_) pLowestAbove3_ = pe;
}

namespace {

// The temperature, h and v of a solved expansion state, stored as the setter stores them.
struct StateOut {
  double t = 0.0, h = 0.0, v = 0.0;
  void Set(double temp, double, const Properties& o, unsigned) {
    t = temp;
    h = o.h;
    v = o.v;
  }
};

// The region-2 root: Newton steps on Eq. 15 with the exact slope (ds/dT)_p = cp / T. Next to the
// saturated vapour at 16.5 MPa, where s(T) bends most along the isobars of the search, the error
// after a step is some 0.03 / K times the square of the step: after a step of 1e-7 K it is some
// 3e-16 K, below the rounding of T and of s (some 2e-13 K). From the backward value (some 10 mK
// off) three steps, from a start extrapolated along the isentrope one.
constexpr double kRootStep = 1e-7;  // K
constexpr int kMaxRootSteps = 8;

// Region-2 temperature (K) at which Eq. 15 gives the entropy s on the isobar pe, to the rounding of
// the equation, from tStart (K, or 0 for the backward value of Eq. 25-27); 0 where the steps fail
// or end outside 273.15 to 1073.15 K.
double Region2Root(double pe, double s, double tStart) {
  const auto f = [pe](double t, double* y, double* slope) {
    const Properties o = Region2(pe, t, kMaskS | kMaskCp);
    *y = o.s;
    *slope = o.cp / t;
    return true;
  };
  double t = 0.0;
  const double t0 = tStart > 0.0 ? tStart : isobar::Entropy::Backward2(pe, s);
  if (!search::NewtonRefine(f, s, t0, kRootStep, kMaxRootSteps, &t, nullptr)) return 0.0;
  return t >= kTMin && t <= kT25 ? t : 0.0;
}

// Below the saturation pressure at 623.15 K the entropy at 1073.15 K, the border of region 5
// (below that at 2273.15 K), lies above this value (7.1537 at that pressure; it falls with
// pressure): an entropy at or below it is neither region 5 nor above range there.
constexpr double kSBelowRegion5 = 7.15;  // kJ/(kg K)

// A state at (pe, s) above the saturated vapour: the setter's tests before the saturation line,
// region 5 and above range (not evaluated for an entropy up to kSBelowRegion5: the search of
// every state above some 0.2 MPa), and below the entropy at 273.15 K (which lies far below that
// of any saturated vapour); then with known the root and its h and v, else (or where the root
// fails) the setter's region-2 solve.
ExpansionState Superheated(double pe, double s, Isentrope* known, bool tested) {
  ExpansionState e;
  double t5 = 0.0;
  if (s > kSBelowRegion5 && isobar::Entropy::Above(pe, s, &t5) != 0) return e;
  double t = known != nullptr ? Region2Root(pe, s, known->Start(pe)) : 0.0;
  if (t > 0.0) {
    const Properties o = Region2(pe, t, kMaskH | kMaskV);
    e.h = o.h;
    e.v = o.v;
  } else {
    StateOut o;
    if (isobar::SolveRegion2<isobar::Entropy>(pe, s, kMaskH | kMaskV, false, o) != 0) {
      e.found = Expansion::kFailed;
      return e;
    }
    t = o.t;
    e.h = o.h;
    e.v = o.v;
  }
  if (known != nullptr) known->Add(pe, t, tested);
  e.found = Expansion::kSolved;
  e.t = t;
  return e;
}

// Above 50 MPa (beyond the expansion states of the band) every state is left to the setter.
constexpr double kPMaxRegion3Expansion = kPRegion5;  // MPa

}  // namespace

// Above a pressure where the setter's test found the state above the saturated vapour (see
// Isentrope::AboveVapour3) the region selection is decided: the entropy lies above that of the
// saturated vapour, and so above those at 623.15 K on region 1 and at 273.15 K; below the B23
// entropy (by BelowB23, else its test), and so below that at 1073.15 K. The Newton iteration
// there starts from the extrapolated temperature and volume, inside the bracket. Everywhere
// else, or where that iteration fails, the setter's region selection, and on the vapour side of
// region 3 its T3 from its starts, or its solve of the other regions.
ExpansionState ExpandRegion3(double pe, double s, Isentrope* known) {
  using Tg = isobar::Entropy;
  ExpansionState e;
  if (!(pe <= kPMaxRegion3Expansion)) return e;
  double t = 0.0, v = 0.0, t0 = 0.0, v0 = 0.0;
  bool solved = false;
  if (known->AboveVapour3(pe) && known->Start3(pe, &t0, &v0)) {
    if (!known->BelowB23(pe) && !(s < Tg::YB23(pe, s) - Tg::kB23Slack)) return e;
    double lo = 0.0, hi = 0.0;
    Region3Bracket(pe, 2, &lo, &hi);
    int side = 2;
    solved = t0 > lo && t0 < hi && isobar::Newton3<Tg>(pe, s, t0, &side, lo, hi, &t, &v, nullptr, nullptr, v0);
    if (solved) known->Add3(pe, t, v, false);
  }
  if (!solved) {
    double tStart = 0.0, tNewton = 0.0;
    int side = 0;
    const int r = isobar::Region<Tg>(pe, s, &tStart, &side, &tNewton);
    if (IsCode(r)) return e;
    if (r != 3 || side != 2) {
      StateOut o;
      if (isobar::SolveIn<Tg>(r, pe, s, tStart, side, tNewton, kMaskH | kMaskV, false, o) != 0) {
        e.found = Expansion::kFailed;
        return e;
      }
      e.found = Expansion::kSolved;
      e.h = o.h;
      e.v = o.v;
      return e;
    }
    if (isobar::T3<Tg>(pe, s, tStart, &side, &t, &v, nullptr, tNewton) != 0) return e;
    known->Add3(pe, t, v, pe <= kPc);
  }
  // As the setter stores a region-3 state.
  const Properties o = Region3(v, t, kMaskH | kMaskV);
  e.found = Expansion::kSolved;
  e.h = o.h;
  e.v = v;
  e.t = t;
  return e;
}

namespace {

// Expand, inlined into the search (so that a two-phase state costs what its mixture costs). The
// region routines give the saturated vapour's entropy along with its h and v to the bits of the
// entropy alone, the value the setter's saturation test compares with.
[[gnu::always_inline]] inline ExpansionState ExpandAt(double pe, double s, Isentrope* known) {
  ExpansionState e;
  if (!(pe < kPsat62315)) return e;
  const double ts = SatT(pe);
  // A saturation temperature a rounding above 623.15 K (next to that pressure) takes the
  // saturated phases of region 3.
  if (ts < kTMin || ts > kT13) return e;
  if (known != nullptr && known->AboveVapour(pe)) return Superheated(pe, s, known, false);
  constexpr unsigned kHSV = kMaskH | kMaskS | kMaskV;
  const SatPhase vap = Region2(pe, ts, kHSV);
  if (s > vap.s) return Superheated(pe, s, known, true);
  const SatPhase liq = Region1(pe, ts, kHSV);
  if (!(s >= liq.s)) return e;
  const double x = MixtureQuality(s, liq.s, vap.s);
  const Mixture mix = Mix(liq, vap, pe, x, kMaskH | kMaskV, MixRule::kSaturatedEnds, kMaskS, s);
  e.found = Expansion::kSolved;
  e.h = mix.props.h;
  e.v = mix.props.v;
  return e;
}

}  // namespace

ExpansionState Expand(double pe, double s, Isentrope* known) { return ExpandAt(pe, s, known); }

}  // namespace if97

namespace {

using namespace if97;

// Where the velocity is given: the band of pressures and qualities over which the search
// below is known to find the maximum-flux pressure.
constexpr double kPMinSound = 0.00963106;         // MPa
constexpr double kPMaxSound = 16.36387261007895;  // MPa
constexpr double kXMin = 0.25;                    // least quality

// Stagnation pressure: start and bounds as multiples of p (the maximum-flux pressure of a
// two-phase expansion lies at 0.5-0.7 of its stagnation pressure).
constexpr double kStagnationStart = 1.8;
constexpr double kStagnationLow = 1.4;
constexpr double kStagnationHigh = 2.1;
constexpr double kFirstScanStart = 0.9;  // first pass: the scan starts at 0.9 p0
// The scan of one stagnation pressure: 8 levels, each stepping down from its start until the
// flux falls, then backing off 2.2 steps and going on with a tenth of the step; the last step
// is the first start / 2e8.
constexpr double kStepDivisor = 20.0;  // first step: the start pressure / 20
constexpr int kLevels = 8;
constexpr double kLevelRefine = 10.0;  // step ratio between levels
constexpr int kMaxEvaluations = 25;    // expansion states per level
constexpr double kBackOff = 2.2;       // steps back up at the end of a level
// The passes over the stagnation pressure: p0 <- p p0 / pt, bisection of the bounds when that
// leaves them or after the fifth pass.
constexpr double kPTol = 0.00025;  // relative miss of the maximum-flux pressure
constexpr int kMaxPasses = 22;
constexpr int kLastRatioPass = 4;         // later passes bisect the bounds
constexpr double kFirstPassStart = 1.05;  // scan start of the second pass, times p
constexpr double kLaterPassStart = 1.02;  // scan start of later passes, times the expected pt

// Nozzle relation in English units: u = 223.7715605 ft/s per square root of the drop in Btu/lb;
// 2.326 kJ/kg per Btu/lb and 0.3048 m per ft. Agrees with sqrt(2000 dh) to 1e-9.
constexpr double kNozzle = 0.3048 * 223.7715605;  // m/s per (Btu/lb)^0.5
constexpr double kKJPerKgPerBtuPerLb = 2.326;

constexpr double kUnavailable = STM_ERR_NOT_AVAILABLE;

void Count(int* solves) {
  if (solves != nullptr) ++*solves;
}

}  // namespace

int CSteam97::TwoPhaseSoundSpeed(double p, double s, double x, double* w, int* solves) {
  if (p > kPMaxSound || x < kXMin || p < kPMinSound) return static_cast<int>(kUnavailable);
  CSteam97 st;      // private state of the search, destroyed on every return
  Isentrope known;  // the region-2 expansion states solved so far
  double p0 = kStagnationStart * p, lo = kStagnationLow * p, hi = kStagnationHigh * p;
  double rPrev = 0.0, start = kFirstScanStart * p0, u = 0.0;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    Count(solves);
    st.SetPS(p0, s, kMaskH, true);  // stagnation enthalpy from the backward equations
    if (st.Status != 0) return static_cast<int>(kUnavailable);
    const double h0 = st.H;
    double step = start / kStepDivisor, pe = start;
    for (int level = 0; level < kLevels; ++level) {
      double gMax = 0.0;
      for (int j = 0; j < kMaxEvaluations;) {
        Count(solves);
        ExpansionState e = ExpandAt(pe, s, &known);
        if (e.found == Expansion::kSetter && !(pe < kPsat62315)) e = ExpandRegion3(pe, s, &known);
        if (e.found == Expansion::kFailed) return static_cast<int>(kUnavailable);  // a failed solve: no velocity
        double he = e.h, ve = e.v;
        if (e.found == Expansion::kSetter) {
          st.SetPS(pe, s, kMaskH | kMaskV, false);
          if (st.Status != 0) return static_cast<int>(kUnavailable);
          he = st.H;
          ve = st.V;
        }
        const double drop = h0 - he;
        // No drop (never seen below the stagnation pressure): no velocity.
        if (!(drop >= 0.0)) return static_cast<int>(kUnavailable);
        u = kNozzle * std::sqrt(drop / kKJPerKgPerBtuPerLb);
        const double g = u / ve;
        if (j > 0 && g < gMax) break;  // past the maximum flux
        gMax = g;
        if (++j < kMaxEvaluations) pe -= step;
      }
      pe += kBackOff * step;
      step /= kLevelRefine;
      pe -= step;
    }
    const double pt = pe;  // maximum-flux pressure of p0
    if (std::fabs(pt - p) / p < kPTol) break;
    if (p0 < hi && pt > p) hi = p0;
    if (lo < p0 && pt < p) lo = p0;
    const double r = p0 / pt;
    p0 = p * r;
    if (pass == 0) start = kFirstPassStart * p;
    if (p0 > hi || p0 < lo || pass > kLastRatioPass) p0 = 0.5 * hi + 0.5 * lo;
    if (pass > 0) start = kLaterPassStart * (p0 / r) * std::max(rPrev / r, r / rPrev);
    rPrev = r;
  }
  *w = u;  // after the last pass without convergence too: the velocity of the last state
  return 0;
}

}  // namespace aquaprop

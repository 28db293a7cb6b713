// IFC-67 states from (p,h) and (p,s) in English units: the phase decision (fitted saturated
// values, confirmed by the exact saturation line near it), the saturation temperature of a wet
// state, and otherwise a fixed-point secant iteration on the temperature with the equation code
// fixed by its start, which comes from fitted polynomials (fitted.cpp).
#include <algorithm>
#include <cmath>

#include "ifc67/constants.h"
#include "ifc67/steam67.h"

namespace aquaprop {
namespace {

using namespace ifc67;

// Fitted saturated values are used from 5 psia up to (not including) 3205 psia.
constexpr double kEstimateLow = 5.0;      // psia
constexpr double kEstimateHigh = 3205.0;  // psia
// Bands around the estimates inside which the exact saturated values decide.
constexpr double kBandH = 1.85;    // Btu/lb
constexpr double kBandS = 0.0035;  // Btu/(lb degF)
// At or above the critical pressure: always liquid below, always steam above (the critical
// isotherm's enthalpy and entropy stay between them up to 15700 psia); in between the value
// at 705.47 degF decides.
constexpr double kLiquidBelowH = 715.74857635;  // Btu/lb
constexpr double kSteamAboveH = 906.9335405;    // Btu/lb
constexpr double kLiquidBelowS = 0.8491589268;  // Btu/(lb degF)
constexpr double kSteamAboveS = 1.0619538493;   // Btu/(lb degF)
// Pressures that choose the starting rows, psia, and the enthalpy that splits them above 2500.
constexpr double kRowsLowP = 500.0;
constexpr double kRowsHighP = 2500.0;
constexpr double kRowsSplitH = 1280.0;  // Btu/lb
// Liquid rows read ln p no lower than ln 200 (p in psia).
constexpr double kLnPLiquidMin = 5.29832;
// Iteration: passes after the start, and the residual that ends it.
constexpr int kPasses = 20;
constexpr double kTolH = 1e-4;  // Btu/lb
constexpr double kTolS = 1e-6;  // Btu/(lb degF)

// Starting rows keep to within this distance of the solution over the engine's range (the fit
// tool and the fit test hold them to it); a start this close to a bound of the range or of the
// critical zone is moved to the bound's correct side by one evaluation at the bound, since the
// start fixes the equation code and the range decision.
constexpr double kStartMargin = 6.0;  // degF
// Above 500 psia a steam entropy above the 1600 degF entropy at 500 psia (the largest 1600 degF
// entropy above 500 psia, since entropy falls with pressure along an isotherm) lies above 1600 degF:
// such states are refused as a start above 1600 degF would be, without the rows, which are not
// held above 1600 degF over the entropies up to 2.88 Btu/(lb degF) at these pressures.
constexpr double kSteamSMax = 1.9284;  // Btu/(lb degF); s(500 psia, 1600 degF) = 1.92834
// Distance a start is put beyond a zone bound to land on its far side, degF.
constexpr double kBeyond = 1e-3;
// Range of the iteration's start, degF.
constexpr double kTLow = 30.0;
constexpr double kTHigh = 1600.0;

// Larger root temperature of the critical-zone boundary pL(theta) = p, degF (with the L
// coefficients of the zone test), or the 1094 degF end of the zone where that lies beyond.
double ZoneBoundaryTemperature(double p) {
  const double c = kL0Long - p / kPc;
  const double disc = kL1Long * kL1Long - 4.0 * kL2Long * c;
  const double theta = (-kL1Long + std::sqrt(std::max(disc, 0.0))) / (2.0 * kL2Long);
  return std::min(theta * kTcR - kRankine, kTZoneHigh);
}

}  // namespace

// A single-phase state has the quality of its side: 0 liquid (codes 1, 4), 1 steam (codes 2, 3).
// Just below the critical pressure the two saturated values can come out equal (both volume
// searches reach the same root): such a wet state is given the quality 1 of the critical
// pressure instead of 0/0.
double CSteam67::QualityH(double h, int phase) const {
  if (phase == 0) return Hg > Hf ? (h - Hf) / (Hg - Hf) : 1.0;
  return phase == 1 || phase == 4 ? 0.0 : 1.0;
}

double CSteam67::QualityS(double s, int phase) const {
  if (phase == 0) return Sg > Sf ? (s - Sf) / (Sg - Sf) : 1.0;
  return phase == 1 || phase == 4 ? 0.0 : 1.0;
}

// The (p,h) half: the enthalpy's bands, codes and starting rows, and its secant step.
struct CSteam67::ByEnthalpy {
  static constexpr Quantity kQ = Quantity::kEnthalpy;
  static constexpr double kBand = kBandH;
  static constexpr int kCodeLow = STM_ERR_H_LOW;    // a state below 30 degF
  static constexpr int kCodeHigh = STM_ERR_H_HIGH;  // a state above 1600 degF
  static constexpr double kLiquidBelow = kLiquidBelowH;
  static constexpr double kSteamAbove = kSteamAboveH;
  static constexpr double kTol = kTolH;
  static void Estimate(CSteam67& st, double p) { st.SatEstimateH(p); }
  static double& Lo(CSteam67& st) { return st.Hf; }
  static double& Hi(CSteam67& st) { return st.Hg; }
  // Every steam state goes to the rows (they hold to 1600 degF over the enthalpies of the range).
  static bool RefusedBeforeRows(double, double, bool) { return false; }
  // Rows 1 (up to 500 psia, in p rather than ln p), 3 and 5 for steam, 15 for liquid, in
  // (ln p, h / 100 Btu/lb).
  static void Rows(double p, double h, bool liquid, int* row, double* a, double* b) {
    const double lnp = std::log(p);
    *a = lnp;
    *b = h / 100.0;
    if (liquid) {
      *row = 15;
      *a = std::max(lnp, kLnPLiquidMin);
      *b = h / 100.0 + 5.0;
    } else if (p <= kRowsLowP) {
      *row = 1;
      *a = p;
    } else if (p <= kRowsHighP) {
      *row = 3;
    } else {
      *row = h >= kRowsSplitH ? 3 : 5;
    }
  }
  // The start is always iterated on, even when it meets the tolerance.
  static constexpr bool kAcceptStart = false;
  // T' = T + k (h - h(T)), k the inverse slope dT/dh from the rows, then the mean of it and the
  // last secant.
  static double Step(double t, double k, double value, double target) { return t + k * (target - value); }
  static double Slope(double k, double t, double tn, double value, double vn) {
    return (k + (tn - t) / (vn - value)) / 2.0;
  }
};

// The (p,s) half: the entropy's bands, codes and starting rows, and its secant step.
struct CSteam67::ByEntropy {
  static constexpr Quantity kQ = Quantity::kEntropy;
  static constexpr double kBand = kBandS;
  static constexpr int kCodeLow = STM_ERR_S_LOW;
  static constexpr int kCodeHigh = STM_ERR_S_HIGH;
  static constexpr double kLiquidBelow = kLiquidBelowS;
  static constexpr double kSteamAbove = kSteamAboveS;
  static constexpr double kTol = kTolS;
  static void Estimate(CSteam67& st, double p) { st.SatEstimateS(p); }
  static double& Lo(CSteam67& st) { return st.Sf; }
  static double& Hi(CSteam67& st) { return st.Sg; }
  // Above 500 psia a steam entropy above kSteamSMax lies above 1600 degF.
  static bool RefusedBeforeRows(double p, double s, bool liquid) { return !liquid && p > kRowsLowP && s > kSteamSMax; }
  // Rows 7, 9 and 11 (split by EntropyBoundary above 2500 psia) for steam, 13 for liquid, in
  // (ln p, s).
  static void Rows(double p, double s, bool liquid, int* row, double* a, double* b) {
    const double lnp = std::log(p);
    *a = lnp;
    *b = s;
    if (liquid) {
      *row = 13;
      *a = std::max(lnp, kLnPLiquidMin);
      *b = s + 1.0;
    } else if (p <= kRowsLowP) {
      *row = 7;
    } else if (p <= kRowsHighP) {
      *row = 9;
    } else {
      *row = s >= EntropyBoundary(p) ? 9 : 11;
    }
  }
  // A start that meets the tolerance is the result.
  static constexpr bool kAcceptStart = true;
  // T' = T - k (T + 459.67) ds (1 + k ds / 2), ds = s(T) - s, k the slope d ln T / ds from the
  // rows, then the mean of it and the last secant.
  static double Step(double t, double k, double value, double target) {
    const double ds = value - target;
    return t - k * (t + kRankine) * ds * (1.0 + k * ds / 2.0);
  }
  static double Slope(double k, double t, double tn, double value, double vn) {
    return (k + (t - tn) / ((value - vn) * (tn + kRankine))) / 2.0;
  }
};

template <class Tg>
bool CSteam67::Wet(double p, double target, bool* liquid, double* ts) {
  double& lo = Tg::Lo(*this);
  double& hi = Tg::Hi(*this);
  *liquid = false;
  if (p < kPc) {
    bool exact = true;
    if (p >= kEstimateLow && p < kEstimateHigh) {
      Tg::Estimate(*this, p);
      if (std::fabs(target - hi) >= Tg::kBand && std::fabs(target - lo) >= Tg::kBand) {
        if (target < lo) {
          *liquid = true;
          exact = false;
        } else if (target > hi) {
          exact = false;
        }
      }
    }
    *ts = SatTemperature(p);
    if (exact) {
      ReduceT(*ts);
      ReduceP(p);
      TestCriticalZone(p, *ts);
      const bool zone = CriticalZone != 0;
      lo = EvaluateCode(zone ? 4 : 1, p, *ts, Tg::kQ);
      hi = EvaluateCode(zone ? 3 : 2, p, *ts, Tg::kQ);
      if (target < lo) {
        *liquid = true;
      } else if (!(target > hi)) {
        return true;
      }
    }
  } else if (target < Tg::kLiquidBelow) {
    *liquid = true;
  } else if (!(target > Tg::kSteamAbove)) {
    ReduceT(kTcF);
    ReduceP(p);
    *liquid = target <= EvaluateCode(4, p, kTcF, Tg::kQ);
  }
  return false;
}

template <class Tg>
double CSteam67::Invert(double p, double target, int* phase) {
  // 1. Side: liquid, steam, or wet (then the saturation temperature is the result).
  bool liquid = false;
  double ts = 0.0;
  if (Wet<Tg>(p, target, &liquid, &ts)) {
    *phase = 0;
    return ts;
  }
  if (Tg::RefusedBeforeRows(p, target, liquid)) return Tg::kCodeHigh;

  // 2. Start and slope from the fitted rows.
  int row = 0;
  double a = 0.0, b = 0.0;
  Tg::Rows(p, target, liquid, &row, &a, &b);
  // Below the critical pressure every temperature of the search stays on the state's side of the
  // saturation temperature: liquid at or below it, steam at or above it. Beyond it lie metastable
  // states of the side's equation, and in the critical zone the volume search of a steam
  // temperature below it can end on the liquid root, from which the iteration does not come back.
  // A state just outside the dome is then solved at the saturation temperature itself, within
  // the tolerance of its saturated value.
  const auto onSide = [&](double x) { return p >= kPc ? x : liquid ? std::min(x, ts) : std::max(x, ts); };
  double t = onSide(GuessPoly(row, a, b));

  // A start near a bound of the range or of the critical zone goes to the side the state lies
  // on, decided by the equations at the bound. The two equations of a zone bound disagree there
  // (at 662 degF sub-region 1 lies 0.05-0.07 Btu/lb above sub-region 4; near 662 degF the steam
  // of sub-region 3 up to 0.022 Btu/lb above that of sub-region 2): a value that both reach is
  // given to the equation of the critical zone, which holds the saturated phase where the bound
  // meets the saturation line, so that a state just outside the dome keeps its equation there.
  // A value that only the equation below the bound reaches, its value at the bound included,
  // stays with it. Where the equation above the bound starts above the one below it, the values
  // between them belong to no state of either: h or s jumps up as T crosses the bound (measured:
  // at 1094 degF from 14712 psia up, sub-region 2 above sub-region 3 by up to 1.249 Btu/lb and
  // 8.1e-4 Btu/(lb degF) at 15700 psia; along the boundary pressure up to 0.113 Btu/lb and
  // 1.2e-4 Btu/(lb degF), at 2440 psia; at 662 degF sub-region 4 above sub-region 1 in s only, by
  // up to 5.9e-5 Btu/(lb degF)). Such a value is the state at the bound, the temperature at which
  // h or s passes through it, with the equation the (p,T) choice gives there; a search held to
  // either equation would end beyond the bound, on the other's side (up to 1.19 degF at 1094
  // degF and 15700 psia, 0.04 degF along the boundary pressure, 0.065 degF at 662 degF).
  ReduceP(p);
  auto valueAt = [&](int code, double tb) {
    ReduceT(tb);
    return EvaluateCode(code, p, tb, Tg::kQ);
  };
  auto boundState = [&](double tb) {
    *phase = SubRegionPT(p, tb);
    return tb;
  };
  if (liquid) {
    if (t < kTLow + kStartMargin) {
      if (target < valueAt(1, kTLow)) return Tg::kCodeLow;
      t = std::max(t, kTLow);
    }
    if (std::fabs(t - kTZoneLow) < kStartMargin && p > SatPressure(kTZoneLow)) {
      const double v1 = valueAt(1, kTZoneLow), v4 = valueAt(4, kTZoneLow);
      if (v1 < target && target < v4) return boundState(kTZoneLow);
      t = target <= v1 && target < v4 ? std::min(t, kTZoneLow) : std::max(t, kTZoneLow + kBeyond);
    }
  } else {
    if (t > kTHigh - kStartMargin) {
      if (target > valueAt(2, kTHigh)) return Tg::kCodeHigh;
      t = std::min(t, kTHigh);
    }
    const double tb = ZoneBoundaryTemperature(p);
    if (tb > kTZoneLow && std::fabs(t - tb) < kStartMargin) {
      const double v2 = valueAt(2, tb), v3 = valueAt(3, tb);
      if (v3 < target && target < v2) return boundState(tb);
      t = target >= std::max(v2, v3) ? std::max(t, tb + kBeyond) : std::min(t, tb - kBeyond);
    }
  }

  t = onSide(t);  // again after the moves above

  // 3. Range of the start.
  ReduceT(t);
  ReduceP(p);
  TestRange(p, t);
  if (InRange == 0) return t < kTLow ? Tg::kCodeLow : Tg::kCodeHigh;

  // 4. Equation code, fixed for the search: the properties of the result are those of this code.
  TestCriticalZone(p, t);
  const int code = CriticalZone != 0 ? (liquid ? 4 : 3) : (liquid ? 1 : 2);
  *phase = code;

  // 5, 6. Secant iteration from the start, at most kPasses steps: the residual within the
  // target's tolerance ends it with that temperature, a non-finite iterate or value with
  // STM_ERR_START; at the cap the last iterate is the result.
  double value = EvaluateCode(code, p, t, Tg::kQ);
  if (Tg::kAcceptStart && std::fabs(target - value) < Tg::kTol) return t;
  double k = GuessPoly(row + 1, a, b);
  double tn = t;
  // Temperatures whose value lies below / above the target bracket the state (h and s rise with
  // T): a step that leaves the bracket, as the secant's do where the heat capacity changes by
  // orders of magnitude within a degree next to the critical point, is replaced by its middle.
  double below = -HUGE_VAL, above = HUGE_VAL;
  for (int pass = 0; pass < kPasses; ++pass) {
    (value < target ? below : above) = t;
    tn = onSide(Tg::Step(t, k, value, target));
    if (!(tn > below && tn < above) && std::isfinite(below) && std::isfinite(above)) tn = 0.5 * (below + above);
    if (!std::isfinite(tn)) return STM_ERR_START;
    ReduceT(tn);
    const double vn = EvaluateCode(code, p, tn, Tg::kQ);
    if (!std::isfinite(vn)) return STM_ERR_START;
    if (std::fabs(target - vn) < Tg::kTol) return tn;
    if (vn != value) k = Tg::Slope(k, t, tn, value, vn);
    t = tn;
    value = vn;
  }
  return tn;
}

double CSteam67::TemperaturePH(double p, double h, int* phase) { return Invert<ByEnthalpy>(p, h, phase); }

double CSteam67::TemperaturePS(double p, double s, int* phase) { return Invert<ByEntropy>(p, s, phase); }

// Entries from (p,h) and (p,s): the setters, then the inversion; a wet result is evaluated
// from (p, quality), a single-phase one by the equation code of the search at (p, T). A (p,T)
// evaluation would choose the equation again from T, and a temperature within the tolerance of
// the saturation temperature can lie on either side of the saturation line that choice reads.
double CSteam67::PHT(double p, double h) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetH, h);
  if (code != 0) return code;
  int phase = 0;
  return TemperaturePH(P, H, &phase);
}

double CSteam67::PHQ(double p, double h) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetH, h);
  if (code != 0) return code;
  int phase = 0;
  const double t = TemperaturePH(P, H, &phase);
  if (t < 0.0) return t;
  if (P >= kPc) return 1.0;
  return QualityH(H, phase);
}

double CSteam67::FromPH(double p, double h, Quantity q) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetH, h);
  if (code != 0) return code;
  int phase = 0;
  const double t = TemperaturePH(P, H, &phase);
  if (t < 0.0) return t;
  if (phase == 0) return EvaluatePX(P, QualityH(H, phase), q);
  ReduceT(t);
  ReduceP(P);
  return EvaluateCode(phase, P, t, q);
}

double CSteam67::PHV(double p, double h) { return FromPH(p, h, Quantity::kVolume); }
double CSteam67::PHS(double p, double h) { return FromPH(p, h, Quantity::kEntropy); }
double CSteam67::PHC(double p, double h) { return FromPH(p, h, Quantity::kCp); }

double CSteam67::PST(double p, double s) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetS, s);
  if (code != 0) return code;
  int phase = 0;
  return TemperaturePS(P, S, &phase);
}

double CSteam67::PSQ(double p, double s) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetS, s);
  if (code != 0) return code;
  int phase = 0;
  const double t = TemperaturePS(P, S, &phase);
  if (t < 0.0) return t;
  if (P >= kPc) return 1.0;
  return QualityS(S, phase);
}

double CSteam67::FromPS(double p, double s, Quantity q) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetS, s);
  if (code != 0) return code;
  int phase = 0;
  const double t = TemperaturePS(P, S, &phase);
  if (t < 0.0) return t;
  if (phase == 0) return EvaluatePX(P, QualityS(S, phase), q);
  ReduceT(t);
  ReduceP(P);
  return EvaluateCode(phase, P, t, q);
}

double CSteam67::PSH(double p, double s) { return FromPS(p, s, Quantity::kEnthalpy); }
double CSteam67::PSV(double p, double s) { return FromPS(p, s, Quantity::kVolume); }
double CSteam67::PSC(double p, double s) { return FromPS(p, s, Quantity::kCp); }

}  // namespace aquaprop

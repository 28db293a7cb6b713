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
constexpr double kEstimateLow = 5.0;     // psia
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
// Quality of a single-phase result: 0 below, 1 at or above.
constexpr double kQualityH = 960.0;   // Btu/lb
constexpr double kQualityS = 1.0612;  // Btu/(lb degF)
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

// Just below the critical pressure the two saturated values can come out equal (both volume
// searches reach the same root): such a wet state is given the quality 1 of the critical
// pressure instead of 0/0.
double CSteam67::QualityH(double h, int wet) const {
  if (wet != 0) return Hg > Hf ? (h - Hf) / (Hg - Hf) : 1.0;
  return h < kQualityH ? 0.0 : 1.0;
}

double CSteam67::QualityS(double s, int wet) const {
  if (wet != 0) return Sg > Sf ? (s - Sf) / (Sg - Sf) : 1.0;
  return s < kQualityS ? 0.0 : 1.0;
}

double CSteam67::Invert(double p, double target, bool entropy, int* wet) {
  const Quantity q = entropy ? Quantity::kEntropy : Quantity::kEnthalpy;
  const double band = entropy ? kBandS : kBandH;
  double& lo = entropy ? Sf : Hf;
  double& hi = entropy ? Sg : Hg;

  // 1. Side: liquid, steam, or wet (then the saturation temperature is the result).
  bool liquid = false;
  double ts = 0.0;
  if (p < kPc) {
    bool exact = true;
    if (p >= kEstimateLow && p < kEstimateHigh) {
      if (entropy) {
        SatEstimateS(p);
      } else {
        SatEstimateH(p);
      }
      if (std::fabs(target - hi) >= band && std::fabs(target - lo) >= band) {
        if (target < lo) {
          liquid = true;
          exact = false;
        } else if (target > hi) {
          exact = false;
        }
      }
    }
    ts = SatTemperature(p);
    if (exact) {
      ReduceT(ts);
      ReduceP(p);
      TestCriticalZone(p, ts);
      const bool zone = CriticalZone != 0;
      lo = EvaluateCode(zone ? 4 : 1, p, ts, q);
      hi = EvaluateCode(zone ? 3 : 2, p, ts, q);
      if (target < lo) {
        liquid = true;
      } else if (!(target > hi)) {
        *wet = 1;
        return ts;
      }
    }
  } else if (target < (entropy ? kLiquidBelowS : kLiquidBelowH)) {
    liquid = true;
  } else if (!(target > (entropy ? kSteamAboveS : kSteamAboveH))) {
    ReduceT(kTcF);
    ReduceP(p);
    liquid = target <= EvaluateCode(4, p, kTcF, q);
  }

  if (entropy && !liquid && p > kRowsLowP && target > kSteamSMax) return STM_ERR_START;

  // 2. Start and slope from the fitted rows.
  const double lnp = std::log(p);
  int row;
  double a = lnp;
  double b = entropy ? target : target / 100.0;
  if (liquid) {
    row = entropy ? 13 : 15;
    a = std::max(lnp, kLnPLiquidMin);
    b = entropy ? target + 1.0 : target / 100.0 + 5.0;
  } else if (p <= kRowsLowP) {
    row = entropy ? 7 : 1;
    if (!entropy) a = p;
  } else if (p <= kRowsHighP) {
    row = entropy ? 9 : 3;
  } else if (entropy) {
    row = target >= EntropyBoundary(p) ? 9 : 11;
  } else {
    row = target >= kRowsSplitH ? 3 : 5;
  }
  const bool clampToSat = liquid && p < kPc;
  double t = GuessPoly(row, a, b);
  if (clampToSat) t = std::min(t, ts);

  // A start near a bound of the range or of the critical zone goes to the side the state lies
  // on, decided by the equation at the bound.
  ReduceP(p);
  auto valueAt = [&](int code, double tb) {
    ReduceT(tb);
    return EvaluateCode(code, p, tb, q);
  };
  if (liquid) {
    if (t < kTLow + kStartMargin) {
      if (target < valueAt(1, kTLow)) return STM_ERR_START;
      t = std::max(t, kTLow);
    }
    if (std::fabs(t - kTZoneLow) < kStartMargin && p > SatPressure(kTZoneLow)) {
      t = target <= valueAt(1, kTZoneLow) ? std::min(t, kTZoneLow) : std::max(t, kTZoneLow + kBeyond);
    }
  } else {
    if (t > kTHigh - kStartMargin) {
      if (target > valueAt(2, kTHigh)) return STM_ERR_START;
      t = std::min(t, kTHigh);
    }
    const double tb = ZoneBoundaryTemperature(p);
    if (tb > kTZoneLow && std::fabs(t - tb) < kStartMargin) {
      t = target >= valueAt(2, tb) ? std::max(t, tb + kBeyond) : std::min(t, tb - kBeyond);
    }
  }

  // 3. Range of the start.
  ReduceT(t);
  ReduceP(p);
  TestRange(p, t);
  if (InRange == 0) return STM_ERR_START;

  // 4. Equation code, fixed for the search.
  TestCriticalZone(p, t);
  const int code = CriticalZone != 0 ? (liquid ? 4 : 3) : (liquid ? 1 : 2);

  // 5, 6. Secant iteration from the start.
  double value = EvaluateCode(code, p, t, q);
  const double tol = entropy ? kTolS : kTolH;
  if (entropy && std::fabs(target - value) < tol) return t;
  double k = GuessPoly(row + 1, a, b);
  double tn = t;
  for (int pass = 0; pass < kPasses; ++pass) {
    if (entropy) {
      const double ds = value - target;
      tn = t - k * (t + kRankine) * ds * (1.0 + k * ds / 2.0);
    } else {
      tn = t + k * (target - value);
    }
    if (clampToSat) tn = std::min(tn, ts);
    if (!std::isfinite(tn)) return STM_ERR_START;
    ReduceT(tn);
    const double vn = EvaluateCode(code, p, tn, q);
    if (!std::isfinite(vn)) return STM_ERR_START;
    if (std::fabs(target - vn) < tol) return tn;
    if (vn != value) {
      k = entropy ? (k + (t - tn) / ((value - vn) * (tn + kRankine))) / 2.0 : (k + (tn - t) / (vn - value)) / 2.0;
    }
    t = tn;
    value = vn;
  }
  return tn;
}

double CSteam67::TemperaturePH(double p, double h, int* wet) { return Invert(p, h, false, wet); }

double CSteam67::TemperaturePS(double p, double s, int* wet) { return Invert(p, s, true, wet); }

// Entries from (p,h) and (p,s): the setters, then the inversion; a wet result is evaluated
// from (p, quality), a single-phase one from (p, T).
double CSteam67::PHT(double p, double h) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetH, h);
  if (code != 0) return code;
  int wet = 0;
  return TemperaturePH(P, H, &wet);
}

double CSteam67::PHQ(double p, double h) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetH, h);
  if (code != 0) return code;
  int wet = 0;
  const double t = TemperaturePH(P, H, &wet);
  if (t < 0.0) return t;
  if (P >= kPc) return 1.0;
  return QualityH(H, wet);
}

double CSteam67::FromPH(double p, double h, Quantity q) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetH, h);
  if (code != 0) return code;
  int wet = 0;
  const double t = TemperaturePH(P, H, &wet);
  if (t < 0.0) return t;
  if (wet != 0) return EvaluatePX(P, QualityH(H, wet), q);
  return EvaluatePT(P, t, q);
}

double CSteam67::PHV(double p, double h) { return FromPH(p, h, Quantity::kVolume); }
double CSteam67::PHS(double p, double h) { return FromPH(p, h, Quantity::kEntropy); }
double CSteam67::PHC(double p, double h) { return FromPH(p, h, Quantity::kCp); }

double CSteam67::PST(double p, double s) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetS, s);
  if (code != 0) return code;
  int wet = 0;
  return TemperaturePS(P, S, &wet);
}

double CSteam67::PSQ(double p, double s) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetS, s);
  if (code != 0) return code;
  int wet = 0;
  const double t = TemperaturePS(P, S, &wet);
  if (t < 0.0) return t;
  if (P >= kPc) return 1.0;
  return QualityS(S, wet);
}

double CSteam67::FromPS(double p, double s, Quantity q) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetS, s);
  if (code != 0) return code;
  int wet = 0;
  const double t = TemperaturePS(P, S, &wet);
  if (t < 0.0) return t;
  if (wet != 0) return EvaluatePX(P, QualityS(S, wet), q);
  return EvaluatePT(P, t, q);
}

double CSteam67::PSH(double p, double s) { return FromPS(p, s, Quantity::kEnthalpy); }
double CSteam67::PSV(double p, double s) { return FromPS(p, s, Quantity::kVolume); }
double CSteam67::PSC(double p, double s) { return FromPS(p, s, Quantity::kCp); }

}  // namespace aquaprop

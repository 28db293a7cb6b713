// IFC-67 states from (p,T), (p,x) and (T,x) and the entry operations on them, in English units:
// the equation code of the state selects sub-region 1, 2, 3 or 4; saturated and wet states mix
// the two saturated phases linearly in the quality (heat capacity included, STM_ERR_NOT_AVAILABLE when a phase
// has none).
#include <cmath>

#include "ifc67/constants.h"
#include "ifc67/steam67.h"

namespace aquaprop {

using ifc67::kPc;
using ifc67::kTcF;

namespace {

// A heat capacity that is not a positive finite number is no property: STM_ERR_NOT_AVAILABLE.
// The sub-region 3 equation gives one where psi_chichi < 0, on the rising part of an isotherm's
// loop next to the critical point; the volume search keeps to the falling branch of the state's
// side, where psi_chichi > 0.
double HeatCapacityOrCode(double cp) { return std::isfinite(cp) && cp > 0.0 ? cp : STM_ERR_NOT_AVAILABLE; }

}  // namespace

// Codes 1 and 2 fill their own terms with Prepare1 or Prepare2 before a property is read, because
// the property routines only read those terms. Any other code goes to the shared equation of
// sub-regions 3 and 4.
double CSteam67::EvaluateCode(int code, double p, double t, Quantity q) {
  if (code == 1) {
    Prepare1();
    switch (q) {
      case Quantity::kVolume: return Volume1();
      case Quantity::kEnthalpy: return Enthalpy1();
      case Quantity::kEntropy: return Entropy1();
      case Quantity::kCp: return HeatCapacityOrCode(Cp1());
    }
  }
  if (code == 2) {
    Prepare2();
    switch (q) {
      case Quantity::kVolume: return Volume2();
      case Quantity::kEnthalpy: return Enthalpy2();
      case Quantity::kEntropy: return Entropy2();
      case Quantity::kCp: return HeatCapacityOrCode(Cp2());
    }
  }
  // The volume is solved for every quantity, not just kVolume: Enthalpy34, Entropy34 and Cp34 read
  // the terms that the last pressure evaluation of this search leaves behind.
  const double v = Volume34(p, t, code);
  switch (q) {
    case Quantity::kVolume: return v;
    case Quantity::kEnthalpy: return Enthalpy34(code);
    case Quantity::kEntropy: return Entropy34(code);
    case Quantity::kCp: return HeatCapacityOrCode(Cp34(code));
  }
  return v;
}

// ReduceT comes before TestCriticalZone, which reads Theta for its boundary pressure. SubRegionPT
// sets Theta again from the same t but never Beta, so ReduceP is needed here. A state exactly at
// the saturation pressure counts as steam, since the liquid test is strict.
double CSteam67::EvaluatePT(double p, double t, Quantity q) {
  ReduceT(t);
  ReduceP(p);
  TestCriticalZone(p, t);
  const int code = SubRegionPT(p, t);
  return EvaluateCode(code, p, t, q);
}

double CSteam67::EvaluatePX(double p, double x, Quantity q) {
  if (p > kPc) return STM_ERR_NO_TSAT;
  const double ts = SatTemperature(p);
  // SatTemperature leaves Theta at its last trial temperature, not at the result it returns, so
  // Theta is set again from ts.
  ReduceT(ts);
  ReduceP(p);
  TestCriticalZone(p, ts);
  // The phase pair is chosen by zone alone. SubRegionPT would compare p with a saturation pressure
  // equal to it up to rounding and could name only one side. At ts = 600 degF the zone flag is 0
  // and the codes are 1 and 2.
  const int liquidCode = CriticalZone != 0 ? 4 : 1;
  const int vapourCode = CriticalZone != 0 ? 3 : 2;
  // A pure phase needs only its own equation, so its heat capacity is still returned when the
  // other phase has none.
  if (x == 0.0) return EvaluateCode(liquidCode, p, ts, q);
  if (x == 1.0) return EvaluateCode(vapourCode, p, ts, q);
  const double liquid = EvaluateCode(liquidCode, p, ts, q);
  const double vapour = EvaluateCode(vapourCode, p, ts, q);
  // Mixing would hide an error code: liquid 2, vapour -1000 and x = 0.001 give 0.998, which looks
  // like a heat capacity. Only kCp is tested by sign, as enthalpy and entropy may be slightly
  // negative.
  if (q == Quantity::kCp && (liquid < 0.0 || vapour < 0.0)) return STM_ERR_NOT_AVAILABLE;  // a phase without one
  return liquid + x * (vapour - liquid);
}

// The limit is tested first because a negative code from SatPressure would pass the pressure test
// in EvaluatePX. The phases are evaluated at the temperature recomputed from the pressure, not at
// t itself.
double CSteam67::EvaluateTX(double t, double x, Quantity q) {
  if (t > kTcF) return STM_ERR_NO_PSAT;
  return EvaluatePX(SatPressure(t), x, q);
}

// These twelve forms only fix the quantity. They neither store their arguments in P, T or X nor
// test the setter limits.
double CSteam67::VolumePT(double p, double t) { return EvaluatePT(p, t, Quantity::kVolume); }
double CSteam67::EnthalpyPT(double p, double t) { return EvaluatePT(p, t, Quantity::kEnthalpy); }
double CSteam67::EntropyPT(double p, double t) { return EvaluatePT(p, t, Quantity::kEntropy); }
double CSteam67::CpPT(double p, double t) { return EvaluatePT(p, t, Quantity::kCp); }
double CSteam67::VolumePX(double p, double x) { return EvaluatePX(p, x, Quantity::kVolume); }
double CSteam67::EnthalpyPX(double p, double x) { return EvaluatePX(p, x, Quantity::kEnthalpy); }
double CSteam67::EntropyPX(double p, double x) { return EvaluatePX(p, x, Quantity::kEntropy); }
double CSteam67::CpPX(double p, double x) { return EvaluatePX(p, x, Quantity::kCp); }
double CSteam67::VolumeTX(double t, double x) { return EvaluateTX(t, x, Quantity::kVolume); }
double CSteam67::EnthalpyTX(double t, double x) { return EvaluateTX(t, x, Quantity::kEnthalpy); }
double CSteam67::EntropyTX(double t, double x) { return EvaluateTX(t, x, Quantity::kEntropy); }
double CSteam67::CpTX(double t, double x) { return EvaluateTX(t, x, Quantity::kCp); }

// A failing first setter has already stored its value, while the second member keeps its previous
// one.
int CSteam67::SetPair(int (CSteam67::*set1)(double), double a, int (CSteam67::*set2)(double), double b) {
  const int code = (this->*set1)(a);
  if (code != 0) return code;
  return (this->*set2)(b);
}

double CSteam67::PTV(double p, double t) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetT, t);
  return code != 0 ? code : VolumePT(P, T);
}
double CSteam67::PTH(double p, double t) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetT, t);
  return code != 0 ? code : EnthalpyPT(P, T);
}
double CSteam67::PTS(double p, double t) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetT, t);
  return code != 0 ? code : EntropyPT(P, T);
}
double CSteam67::PTC(double p, double t) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetT, t);
  return code != 0 ? code : CpPT(P, T);
}
// The setter range reaches beyond saturation: p = 5000 psia passes SetP, then yields
// STM_ERR_NO_TSAT.
double CSteam67::PQV(double p, double x) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetX, x);
  return code != 0 ? code : VolumePX(P, X);
}
double CSteam67::PQH(double p, double x) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetX, x);
  return code != 0 ? code : EnthalpyPX(P, X);
}
double CSteam67::PQS(double p, double x) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetX, x);
  return code != 0 ? code : EntropyPX(P, X);
}
double CSteam67::PQC(double p, double x) {
  const int code = SetPair(&CSteam67::SetP, p, &CSteam67::SetX, x);
  return code != 0 ? code : CpPX(P, X);
}
// Likewise t = 800 degF passes SetT and then yields STM_ERR_NO_PSAT. With both inputs out of
// range, the temperature code is returned.
double CSteam67::TQV(double t, double x) {
  const int code = SetPair(&CSteam67::SetT, t, &CSteam67::SetX, x);
  return code != 0 ? code : VolumeTX(T, X);
}
double CSteam67::TQH(double t, double x) {
  const int code = SetPair(&CSteam67::SetT, t, &CSteam67::SetX, x);
  return code != 0 ? code : EnthalpyTX(T, X);
}
double CSteam67::TQS(double t, double x) {
  const int code = SetPair(&CSteam67::SetT, t, &CSteam67::SetX, x);
  return code != 0 ? code : EntropyTX(T, X);
}
double CSteam67::TQC(double t, double x) {
  const int code = SetPair(&CSteam67::SetT, t, &CSteam67::SetX, x);
  return code != 0 ? code : CpTX(T, X);
}

}  // namespace aquaprop

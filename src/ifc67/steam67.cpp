// CSteam67 setters, reduced variables, zone tests and the choice of equation for a (p,T) state.
// 1967 IFC Formulation for Industrial Use: sub-region boundaries (350 degC = 662 degF, 590 degC =
// 1094 degF, the boundary function L of sub-regions 2 and 3), in English units.
#include <cmath>

#include "codes.h"
#include "ifc67/constants.h"
#include "ifc67/steam67.h"

namespace aquaprop {
namespace {

using namespace ifc67;

// Setter limits, inclusive.
constexpr double kPMin = 0.088;     // psia
constexpr double kPMax = 15700.0;   // psia
constexpr double kTMin = 30.0;      // degF
constexpr double kTMax = 1600.0;    // degF
constexpr double kHMin = -0.006;    // Btu/lb
constexpr double kHMax = 1800.0;    // Btu/lb
constexpr double kSMin = -0.00257;  // Btu/(lb degF)
constexpr double kSMax = 2.88;      // Btu/(lb degF)

// 0, lowCode below lo (or NaN), highCode above hi.
int RangeCode(double value, double lo, double hi, int lowCode, int highCode) {
  if (!(value >= lo)) return lowCode;
  if (value > hi) return highCode;
  return 0;
}

}  // namespace

int CSteam67::SetP(double p) {
  P = p;
  return RangeCode(p, kPMin, kPMax, STM_ERR_P_LOW, STM_ERR_P_HIGH);
}

int CSteam67::SetT(double t) {
  T = t;
  return RangeCode(t, kTMin, kTMax, STM_ERR_T_LOW, STM_ERR_T_HIGH);
}

int CSteam67::SetX(double x) {
  X = x;
  return RangeCode(x, 0.0, 1.0, STM_ERR_QUALITY, STM_ERR_QUALITY);
}

int CSteam67::SetH(double h) {
  H = h;
  return RangeCode(h, kHMin, kHMax, STM_ERR_H_LOW, STM_ERR_H_HIGH);
}

int CSteam67::SetS(double s) {
  S = s;
  return RangeCode(s, kSMin, kSMax, STM_ERR_S_LOW, STM_ERR_S_HIGH);
}

double CSteam67::ReduceT(double t) {
  Theta = (t + kRankine) / kTcR;
  return Theta;
}

double CSteam67::ReduceP(double p) {
  Beta = p / kPc;
  return Beta;
}

void CSteam67::TestCriticalZone(double p, double t) {
  // Boundary pressure of sub-regions 2 and 3, psia, with the L coefficients that pass through
  // the saturation pressure at 662 degF and through 100 MPa at 1094 degF.
  const double pL = kPc * (kL0Long + Theta * (kL1Long + Theta * kL2Long));
  CriticalZone = (t > kTZoneLow && t < kTZoneHigh && p > pL) ? 1 : 0;
}

void CSteam67::TestRange(double p, double t) {
  InRange = (p >= kPMin && p <= kPMax && t >= kTMin && t <= kTMax) ? 1 : 0;
}

int CSteam67::SubRegionPT(double p, double t) {
  ReduceT(t);
  TestCriticalZone(p, t);
  // Liquid side: below the critical temperature and strictly above the saturation pressure.
  const bool liquid = t <= kTcF && SatPressure(t) < p;
  if (CriticalZone != 0) return liquid ? 4 : 3;
  return liquid ? 1 : 2;
}

}  // namespace aquaprop

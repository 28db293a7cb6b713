// CSteam97: field setters with their range tests, the (p, T) state setter and its region
// dispatch (IAPWS-IF97 regions 1, 2, 3 and 5), and the isentropic exponent.
#include "if97/steam97.h"

#include "if97/regions.h"

namespace aquaprop {
namespace {

// Input ranges of the state setters; bounds are strict (a value equal to a bound is accepted).
constexpr double kPMin = 1e-7, kPMax = 110.32;              // MPa
constexpr double kTMin = 273.15, kTMax = 2273.15;           // K
constexpr double kHMin = -0.05, kHMax = 7377.0;             // kJ/kg
constexpr double kSMin = -0.011, kSMax = 111.45;            // kJ/(kg K)
constexpr double kVMin = 0.000952907904, kVMax = 1715.206576;  // m3/kg

}  // namespace

int CSteam97::SetP(double p) {
  P = p;
  if (p < kPMin) return -1300;
  if (p > kPMax) return -1200;
  return 0;
}

int CSteam97::SetT(double t) {
  T = t;
  if (t < kTMin) return -1100;
  if (t > kTMax) return -1000;
  return 0;
}

int CSteam97::SetX(double x) {
  X = x;
  return (x < 0.0 || x > 1.0) ? -1700 : 0;
}

int CSteam97::SetH(double h) {
  H = h;
  if (h < kHMin) return -2100;
  if (h > kHMax) return -2200;
  return 0;
}

int CSteam97::SetS(double s) {
  S = s;
  if (s < kSMin) return -2300;
  if (s > kSMax) return -2400;
  return 0;
}

int CSteam97::SetV(double v) {
  V = v;
  if (v < kVMin) return -1400;
  if (v > kVMax) return -1450;
  return 0;
}

void CSteam97::SetPT(double p, double t, unsigned mask) {
  if ((Status = SetP(p)) != 0) return;
  if ((Status = SetT(t)) != 0) return;
  Status = ComputePT(mask);
}

int CSteam97::ComputePT(unsigned mask) {
  switch (RegionPT(P, T)) {
    case 1:
      if97::Region1(P, T, &V, &H, &S, &Cp, &W, mask);
      X = 0.0;
      return 0;
    case 2:
      if97::Region2(P, T, &V, &H, &S, &Cp, &W, mask);
      X = 1.0;
      return 0;
    case 3: {
      int side = 0;
      V = if97::Region3Volume(P, T, &side);
      if (V < -1000.0) return static_cast<int>(V);
      if97::Region3(V, T, &P, &H, &S, &Cp, &W, mask);
      X = side == 2 ? 1.0 : 0.0;
      return 0;
    }
    case 5:
      if97::Region5(P, T, &V, &H, &S, &Cp, &W, mask);
      X = 1.0;
      return 0;
    default:
      return -1000;
  }
}

double CSteam97::GetKappa() const {
  if (Status != 0 && Status > -5000) return Status;
  if (W < -1000.0) return -2000.0;
  return W * W / (P * V * 1000000.0);
}

}  // namespace aquaprop

// Saturated liquid and vapour at a saturation temperature, for the two-phase states of the (p,h)
// and (p,s) solvers: IAPWS-IF97 regions 1 and 2 up to 623.15 K, region 3 (Eq. 28, with the volume
// search) above. p in MPa, T in K, v in m3/kg, h in kJ/kg, s and cp in kJ/(kg K), w in m/s.
#pragma once

#include <cmath>

#include "codes.h"
#include "if97/mask.h"
#include "if97/regions.h"
#include "if97/steam97.h"

namespace aquaprop::if97 {

// Properties of one saturated phase.
using SatPhase = Properties;

// Saturated phase from region 3 at (p, ts): side 1 liquid, 2 vapour; the volume always, the
// other properties as the mask requests (its pressure bit is ignored).
inline SatPhase Region3SatPhase(double p, double ts, int side, unsigned mask) {
  const double v = Region3Volume(p, ts, &side);
  SatPhase ph = Region3(v, ts, mask & ~kMaskP);
  ph.v = v;
  return ph;
}

// Both saturated phases at (p, ts) for the mask.
inline void SatPhases(double p, double ts, unsigned mask, SatPhase* liq, SatPhase* vap) {
  if (ts > kT13) {
    *liq = Region3SatPhase(p, ts, 1, mask);
    *vap = Region3SatPhase(p, ts, 2, mask);
  } else {
    *liq = Region1(p, ts, mask);
    *vap = Region2(p, ts, mask);
  }
}

// Quality of a mixture whose property y (enthalpy or entropy) lies between the saturated values
// yl and yv; within 1e-9 of 0 or 1 it is taken as saturated. Where the saturated values coincide
// (the critical point: both phases are one state) the state is reported as on the vapour side.
inline double MixtureQuality(double y, double yl, double yv) {
  constexpr double kSnapX = 1e-9;  // a quality this close to 0 or 1 is taken as saturated
  if (!(yv > yl)) return 1.0;
  double x = (y - yl) / (yv - yl);
  if (std::fabs(x) < kSnapX) x = 0.0;
  if (std::fabs(x - 1.0) < kSnapX) x = 1.0;
  return x;
}

// Volume, heat capacity and speed of sound of a mixture of quality x at p, as the mask requests:
// the saturated phase's own values at x = 0 and 1; between them the mixed volume, no heat
// capacity (STM_ERR_NOT_AVAILABLE) and the two-phase expansion velocity at the mixture's entropy s (or the same code).
inline void MixtureVCpW(const SatPhase& liq, const SatPhase& vap, double p, double s, double x, unsigned mask,
                        double* v, double* cp, double* w) {
  if (mask & kMaskV) *v = liq.v + (vap.v - liq.v) * x;
  if (mask & kMaskCp) *cp = x == 0.0 ? liq.cp : (x == 1.0 ? vap.cp : STM_ERR_NOT_AVAILABLE);
  if (mask & kMaskW) {
    double w2 = STM_ERR_NOT_AVAILABLE;
    *w = x == 0.0 ? liq.w
                  : (x == 1.0 ? vap.w
                              : (CSteam97::TwoPhaseSoundSpeed(p, s, x, &w2) == 0 ? w2 : STM_ERR_NOT_AVAILABLE));
  }
}

}  // namespace aquaprop::if97

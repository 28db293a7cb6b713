// Saturated liquid and vapour at a saturation temperature, for the two-phase states of the (p,h)
// and (p,s) solvers: IAPWS-IF97 regions 1 and 2 up to 623.15 K, region 3 (Eq. 28, with the volume
// search) above. p in MPa, T in K, v in m3/kg, h in kJ/kg, s and cp in kJ/(kg K), w in m/s.
#pragma once

#include "if97/mask.h"
#include "if97/regions.h"

namespace aquaprop::if97 {

// Properties of one saturated phase.
struct SatPhase {
  double v = 0.0, h = 0.0, s = 0.0, cp = 0.0, w = 0.0;
};

// Saturated phase from region 3 at (p, ts): side 1 liquid, 2 vapour; the volume always, the
// other properties as the mask requests (its pressure bit is ignored).
inline SatPhase Region3SatPhase(double p, double ts, int side, unsigned mask) {
  SatPhase ph;
  double unused = 0.0;
  ph.v = Region3Volume(p, ts, &side);
  Region3(ph.v, ts, &unused, &ph.h, &ph.s, &ph.cp, &ph.w, mask & ~kMaskP);
  return ph;
}

// Both saturated phases at (p, ts) for the mask.
inline void SatPhases(double p, double ts, unsigned mask, SatPhase* liq, SatPhase* vap) {
  constexpr double kT13 = 623.15;  // K, border between regions 1 and 3
  if (ts > kT13) {
    *liq = Region3SatPhase(p, ts, 1, mask);
    *vap = Region3SatPhase(p, ts, 2, mask);
  } else {
    Region1(p, ts, &liq->v, &liq->h, &liq->s, &liq->cp, &liq->w, mask);
    Region2(p, ts, &vap->v, &vap->h, &vap->s, &vap->cp, &vap->w, mask);
  }
}

}  // namespace aquaprop::if97

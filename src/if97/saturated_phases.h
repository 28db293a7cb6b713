// Saturated liquid and vapour at a saturation temperature, for the two-phase states of the (p,h)
// and (p,s) solvers (mixed by if97/mixture.h): IAPWS-IF97 regions 1 and 2 up to 623.15 K, region 3 (Eq. 28, with the
// volume search) above. p in MPa, T in K, v in m3/kg, h in kJ/kg, s and cp in kJ/(kg K), w in m/s.
#pragma once

#include "if97/mask.h"
#include "if97/region3_isotherm.h"
#include "if97/regions.h"

namespace aquaprop::if97 {

// Properties of one saturated phase.
using SatPhase = Properties;

// Saturated phase from region 3 at (p, ts): side 1 liquid, 2 vapour; the volume always, the
// other properties as the mask requests (its pressure bit is ignored).
inline SatPhase Region3SatPhase(double p, double ts, int side, unsigned mask) {
  const Region3Isotherm isotherm(ts, mask & ~kMaskP);
  const double v = Region3Volume(p, isotherm, &side);
  SatPhase ph = isotherm.At(v, mask & ~kMaskP);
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

}  // namespace aquaprop::if97

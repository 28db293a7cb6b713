// Temperature brackets of the (p,h) and (p,s) solvers along an isobar: the saturation
// temperature, the lower border of region 2, and the region-3 bracket of each side. p in MPa,
// T in K.
#pragma once

#include "if97/boundaries.h"
#include "if97/regions.h"

namespace aquaprop::if97 {

// Saturation temperature of p (IAPWS-IF97 Eq. 31); p <= 22.064 MPa.
inline double SatT(double p) {
  double ts = 0.0;
  SatTemperature(p, &ts);
  return ts;
}

// Lower border of region 2 on the isobar: the saturation line up to 16.529 MPa, the B23 line above.
inline double Region2Floor(double p) { return p <= kPsat62315 ? SatT(p) : B23Temperature(p); }

// Region-3 bracket on the isobar: from 623.15 K to the saturation temperature for the liquid
// side (side 1) below the critical pressure, from the saturation (or 623.15 K) to the B23
// temperature otherwise.
inline void Region3Bracket(double p, int side, double* lo, double* hi) {
  *lo = kT13;
  if (p <= kPc) {
    const double ts = SatT(p);
    if (side == 1) {
      *hi = ts;
      return;
    }
    *lo = ts;
  }
  *hi = B23Temperature(p);
}

}  // namespace aquaprop::if97

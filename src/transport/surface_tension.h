// Surface tension of ordinary water, IAPWS R1-76 (revised 2014), Eq. 1:
//   sigma = B tau^mu (1 + b tau),  tau = 1 - T / Tc,
// valid on the saturation line from the triple point, 273.16 K, to the critical point, 647.096 K.
#pragma once

#include <cmath>

#include "codes.h"
#include "if97/constants.h"

namespace aquaprop::transport {

// B (mN/m), b, mu of R1-76 Eq. 1, in this order.
inline constexpr double kSurfaceTensionTerms[] = {
    // clang-format off
    // generated from if97_hs/surface_tension.tsv by tools/gen_tables.py, do not edit: columns n
    235.8,
    -0.625,
    1.256,
    // end generated
    // clang-format on
};

inline constexpr double kSurfaceTensionTMin = 273.16;  // triple point, K

// Surface tension (N/m) of the saturated state at T (K), or STM_ERR_TRANSPORT_RANGE outside
// 273.16-647.096 K.
inline double SurfaceTension(double T) {
  if (!(T >= kSurfaceTensionTMin && T <= if97::kTc)) return STM_ERR_TRANSPORT_RANGE;
  const double B = kSurfaceTensionTerms[0], b = kSurfaceTensionTerms[1], mu = kSurfaceTensionTerms[2];
  const double tau = 1.0 - T / if97::kTc;
  return 1e-3 * B * std::pow(tau, mu) * (1.0 + b * tau);
}

}  // namespace aquaprop::transport

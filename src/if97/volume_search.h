// Shared by the (p, v) and (T, v) solvers: the volumes of the basic equations of regions 1, 2
// and 5 at (p, T) and the tolerances of the searches. p in MPa, T in K, v in m3/kg.
#pragma once

#include "codes.h"
#include "if97/constants.h"
#include "if97/mask.h"
#include "if97/regions.h"

namespace aquaprop::if97::volume {

// Volume tolerance of every search: far below the volume differences the (p, T) exports show,
// and about 0.01 K in region-1 temperatures, where dv/dT is near 1e-7 m3/(kg K).
inline constexpr double kVTol = 1e-9;  // m3/kg
// The region-1 pressure search: liquid volumes change by about 5e-7 m3/kg per MPa, so 1e-10
// m3/kg gives pressures within about 2e-4 MPa.
inline constexpr double kVTolP1 = 1e-10;                   // m3/kg
inline constexpr double kFailed = STM_ERR_NO_CONVERGENCE;  // a search that did not converge

// The properties the solvers compute beyond T, P, X and the input volume.
inline constexpr unsigned kSolvedProperties = kMaskH | kMaskS | kMaskCp | kMaskW | kMaskDerivs;

inline void Count(int* steps) {
  if (steps != nullptr) ++*steps;
}

inline double V1(double p, double t) { return Region1(p, t, kMaskV).v; }
inline double V2(double p, double t) { return Region2(p, t, kMaskV).v; }
inline double V5(double p, double t) { return Region5(p, t, kMaskV).v; }

}  // namespace aquaprop::if97::volume

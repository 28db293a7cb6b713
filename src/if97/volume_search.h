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

// The region selection and the searches of the (p, v) and (T, v) solves (solve_pv.cpp,
// solve_tv.cpp). The searches return the temperature (K) or pressure (MPa), or
// STM_ERR_NO_CONVERGENCE in its place; steps (optional) counts the forward evaluations.

// IF97 region of (p, v): 1, 2, 3, 5, 4 for two-phase, STM_ERR_V_LOW for a liquid volume between
// the saturated-liquid and the 273.15 K volume that none of ten temperatures below T_sat
// reaches, or STM_ERR_V_HIGH for a volume above the 2273.15 K volume of p (up to 50 MPa).
int RegionPV(double p, double v);
// Region-1 temperature by bisection, never an error: a volume below the smallest region-1
// volume at p gives the temperature of the densest state found.
double T1PV(double p, double v, int* steps = nullptr);
// Region-2 temperature: fixed point from the ideal gas, then bisection up to 1073.15 K.
double T2PV(double p, double v, int* steps = nullptr);
// Region-3 temperature by bisection on the region-3 volume; writes the quality (0 liquid-like,
// 1 vapour-like or supercritical, the vapour fraction inside the saturation dome, where the
// result is T_sat(p)).
double T3PV(double p, double v, double* x, int* steps = nullptr);
// Region-5 temperature: fixed point from the ideal gas.
double T5PV(double p, double v, int* steps = nullptr);

// IF97 region of (T, v): 1, 2, 3, 5, 4 for two-phase.
int RegionTV(double t, double v);
// Region-1 pressure by bisection between p_sat(T) and 110.32 MPa.
double P1TV(double t, double v, int* steps = nullptr);
// Region-2 pressure: fixed point from the ideal gas, then bisection below p_sat or p_B23.
double P2TV(double t, double v, int* steps = nullptr);
// Region-5 pressure: fixed point from the ideal gas; no range test (the (T, v) solve refuses the
// volumes that need more than 50 MPa before the search).
double P5TV(double t, double v, int* steps = nullptr);

}  // namespace aquaprop::if97::volume

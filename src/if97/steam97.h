// CSteam97: one IAPWS-IF97 state of water or steam in internal units, with its status.
// Units: P in MPa, T in K, H in kJ/kg, S, Cp in kJ/(kg K), V in m3/kg, W in m/s.
#pragma once

#include <cstdint>

#include "if97/mask.h"

namespace aquaprop {

class CSteam97 {
 public:
  CSteam97() = default;
  CSteam97(const CSteam97&) = default;
  CSteam97& operator=(const CSteam97&) = default;
  virtual ~CSteam97() = default;

  // State fields, in this order. A property outside the last request mask keeps its old value.
  double P = 0.0;   // pressure, MPa
  double T = 0.0;   // temperature, K
  double X = 0.0;   // quality; 0 liquid-like, 1 vapour-like for single-phase states
  double H = 0.0;   // specific enthalpy, kJ/kg
  double S = 0.0;   // specific entropy, kJ/(kg K)
  double V = 0.0;   // specific volume, m3/kg
  double Cp = 0.0;  // isobaric heat capacity, kJ/(kg K)
  double W = 0.0;   // speed of sound, m/s
  int32_t Status = 0;  // 0, or the code of the first failing step of the last setter

  // Input ranges of the field setters; bounds are strict (a value equal to a bound is accepted).
  static constexpr double kPMin = 1e-7, kPMax = 110.32;                // MPa
  static constexpr double kTMin = 273.15, kTMax = 2273.15;             // K
  static constexpr double kHMin = -0.05, kHMax = 7377.0;               // kJ/kg
  static constexpr double kSMin = -0.011, kSMax = 111.45;              // kJ/(kg K)
  static constexpr double kVMin = 0.000952907904, kVMax = 1715.206576;  // m3/kg

  // Field setters: store, then test; return 0 or the range code.
  int SetP(double p) {
    P = p;
    return p < kPMin ? -1300 : p > kPMax ? -1200 : 0;
  }
  int SetT(double t) {
    T = t;
    return t < kTMin ? -1100 : t > kTMax ? -1000 : 0;
  }
  int SetX(double x) {
    X = x;
    return (x < 0.0 || x > 1.0) ? -1700 : 0;
  }
  int SetH(double h) {
    H = h;
    return h < kHMin ? -2100 : h > kHMax ? -2200 : 0;
  }
  int SetS(double s) {
    S = s;
    return s < kSMin ? -2300 : s > kSMax ? -2400 : 0;
  }
  int SetV(double v) {
    V = v;
    return v < kVMin ? -1400 : v > kVMax ? -1450 : 0;
  }

  // Getters: the field, or the status in its place when the last setter failed.
  double GetP() const { return Get(P); }
  double GetT() const { return Get(T); }
  double GetX() const { return Get(X); }
  double GetH() const { return Get(H); }
  double GetS() const { return Get(S); }
  double GetV() const { return Get(V); }
  double GetCp() const { return Get(Cp); }
  double GetW() const { return Get(W); }
  // Isentropic exponent w^2 / (p v), dimensionless; -2000 when W holds a code.
  double GetKappa() const;

  // Region boundaries, IAPWS-IF97 Eqs. 5, 6, 30, 31 (boundaries.cpp). Pure functions.
  static int SatPressure(double t, double* p);
  static int SatTemperature(double p, double* t);
  static double B23Pressure(double t);
  static double B23Temperature(double p);
  // IF97 region of a (p, T) state: 1, 2, 3, 5, or -1000 above 1073.15 K at more than 50 MPa.
  static int RegionPT(double p, double t);

  // (p, T) inputs (steam97.cpp).
  void SetPT(double p, double t, unsigned mask);
  int ComputePT(unsigned mask);

  // --- saturated and two-phase states (saturation.cpp) ---
  // Inline: the saturation pressure or temperature alone is a few dozen instructions.
  void SetPX(double p, double x, unsigned mask) {
    if ((Status = SetP(p)) != 0) return;
    if ((Status = SetX(x)) != 0) return;
    if ((Status = SatTemperature(P, &T)) != 0) return;
    Status = ComputeSat(mask);
  }
  void SetTX(double t, double x, unsigned mask) {
    if ((Status = SetT(t)) != 0) return;
    if ((Status = SetX(x)) != 0) return;
    if ((Status = SatPressure(T, &P)) != 0) return;
    Status = ComputeSat(mask);
  }
  // Saturated liquid (X = 0), vapour (X = 1) or mixture at the current P, T and X; returns 0.
  // The saturation pressure or temperature alone needs no region equation.
  int ComputeSat(unsigned mask) {
    if (X == 0.0 || X == 1.0) return (mask & if97::kRegionOutputs) == 0 ? 0 : SaturatedPhase(mask);
    return TwoPhase(mask);
  }

  // --- (p, h) inputs (solve_ph.cpp) ---
  // State from pressure and enthalpy. backwardOnly takes region-1 and region-2 temperatures from
  // the IF97 backward equations T(p,h) as they stand, without refinement on the basic equations.
  void SetPH(double p, double h, unsigned mask, bool backwardOnly);
  // Solves the state at the current P and H; returns 0, -2100, -2200 or -2500.
  int ComputePH(unsigned mask, bool backwardOnly);
  // IF97 region of (p, h): 1, 2, 3, 5, 4 for two-phase, or -2100 / -2200. Writes the start
  // temperature of the solve (K, 0 for none) and, for region 3, the side (1 liquid-like, 2 other).
  static int RegionPH(double p, double h, double* tStart, int* side);
  // Region-1 and region-2 temperatures (K): the backward value, refined until the basic equation
  // reproduces h. An unconverged region-1 refinement returns the backward value; region 2 then
  // bisects on the basic equation and returns -2500 if that fails too. steps (optional) counts
  // the forward evaluations.
  static double T1PH(double p, double h, bool backwardOnly, int* steps = nullptr);
  static double T2PH(double p, double h, bool backwardOnly, int* steps = nullptr);
  // Region-3 temperature and volume from the start temperature and side; returns 0 or -2500.
  static int T3PH(double p, double h, double tStart, int* side, double* t, double* v, int* steps = nullptr);
  // Region-5 temperature by a secant from the fitted estimate; returns 0 or -2500.
  static int T5PH(double p, double h, double* t, int* steps = nullptr);

  // --- (p, s) inputs (solve_ps.cpp) ---
  // State from pressure and entropy; backwardOnly as for SetPH, with the backward equations T(p,s).
  void SetPS(double p, double s, unsigned mask, bool backwardOnly);
  // Solves the state at the current P and S; returns 0, -2300, -2400 or -2500.
  int ComputePS(unsigned mask, bool backwardOnly);
  // IF97 region of (p, s): 1, 2, 3, 5, 4 for two-phase, or -2300 / -2400. Writes the start
  // temperature (K; for two-phase 0 means not yet computed) and, for region 3, the side.
  static int RegionPS(double p, double s, double* tStart, int* side);
  // Region-1 temperature (K), refined as T1PH.
  static double T1PS(double p, double s, bool backwardOnly, int* steps = nullptr);
  // Region-2 temperature (K), refined as T2PH, with the same bisection and -2500.
  static double T2PS(double p, double s, bool backwardOnly, int* steps = nullptr);
  // Region-3 temperature and volume; returns 0 or -2500.
  static int T3PS(double p, double s, double tStart, int* side, double* t, double* v, int* steps = nullptr);
  // Region-5 temperature by a secant from the start temperature; returns 0 or -2500.
  static int T5PS(double p, double s, double tStart, double* t, int* steps = nullptr);

  // --- (p, v) and (T, v) inputs (solve_pv.cpp, solve_tv.cpp) ---
  // The searches return the temperature (K) or pressure (MPa), or -2500 in its place. steps
  // (optional) counts the forward evaluations.
  // State from pressure and specific volume.
  void SetPV(double p, double v, unsigned mask);
  // Solves the state at the current P and V; returns 0, -1400, -1450 or -2500.
  int ComputePV(unsigned mask);
  // IF97 region of (p, v): 1, 2, 3, 5, 4 for two-phase, -1400 for a liquid volume between the
  // saturated-liquid and the 273.15 K volume that none of ten temperatures below T_sat reaches,
  // or -1450 for a volume above the 2273.15 K volume of p (up to 50 MPa).
  static int RegionPV(double p, double v);
  // Region-1 temperature by bisection, never an error: a volume below the smallest region-1
  // volume at p gives the temperature of the densest state found.
  static double T1PV(double p, double v, int* steps = nullptr);
  // Region-2 temperature: fixed point from the ideal gas, then bisection up to 1073.15 K.
  static double T2PV(double p, double v, int* steps = nullptr);
  // Region-3 temperature by bisection on the region-3 volume; writes the quality (0 liquid-like,
  // 1 vapour-like or supercritical, the vapour fraction inside the saturation dome, where the
  // result is T_sat(p)).
  static double T3PV(double p, double v, double* x, int* steps = nullptr);
  // Region-5 temperature: fixed point from the ideal gas.
  static double T5PV(double p, double v, int* steps = nullptr);

  // State from temperature and specific volume.
  void SetTV(double t, double v, unsigned mask);
  // Solves the state at the current T and V; returns 0, -1300, -1200 or -2500.
  int ComputeTV(unsigned mask);
  // IF97 region of (T, v): 1, 2, 3, 5, 4 for two-phase.
  static int RegionTV(double t, double v);
  // Region-1 pressure by bisection between p_sat(T) and 110.32 MPa.
  static double P1TV(double t, double v, int* steps = nullptr);
  // Region-2 pressure: fixed point from the ideal gas, then bisection below p_sat or p_B23.
  static double P2TV(double t, double v, int* steps = nullptr);
  // Region-5 pressure: fixed point from the ideal gas; no range test (ComputeTV refuses the
  // volumes that need more than 50 MPa before the search).
  static double P5TV(double t, double v, int* steps = nullptr);

 private:
  // Saturated liquid (region 1) and vapour (region 2) at the current P and T, mixed to the
  // current V: writes X and the requested H, S, Cp, W.
  void MixRegions12ByVolume(unsigned mask);
  // Saturated phases of region 3 at volumes vL, vV and the current T, quality X already set:
  // writes the requested H, S, and -2000 into Cp and W.
  void MixRegion3(double vL, double vV, unsigned mask);

 public:
  // --- two-phase speed of sound (two_phase_sound.cpp) ---
  // Velocity (m/s) of the isentropic expansion of a two-phase state (p MPa, s kJ/(kg K), quality
  // x) at its point of maximum mass flux, for the expansion whose maximum-flux pressure is p.
  // Works on a private CSteam97 of its own. Returns 0, or -2000 (writing nothing) outside
  // 0.00963106-16.36387261007895 MPa, below x = 0.25, or when a (p, s) solve fails. solves
  // (optional) counts the (p, s) solves.
  static int TwoPhaseSoundSpeed(double p, double s, double x, double* w, int* solves = nullptr);

 private:
  int SaturatedPhase(unsigned mask);
  int TwoPhase(unsigned mask);

  double Get(double field) const {
    return (Status != 0 && Status > -5000) ? static_cast<double>(Status) : field;
  }
};

}  // namespace aquaprop

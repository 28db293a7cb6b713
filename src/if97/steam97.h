// CSteam97: one IAPWS-IF97 state of water or steam in internal units, with its status.
// Units: P in MPa, T in K, H in kJ/kg, S, Cp in kJ/(kg K), V in m3/kg, W in m/s.
#pragma once

#include <cstdint>

#include "codes.h"
#include "if97/boundaries.h"
#include "if97/constants.h"
#include "if97/mask.h"
#include "if97/properties.h"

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
  // if97::kMaskDerivs (STM_ERR_NOT_AVAILABLE inside the two-phase region):
  double U = 0.0;       // specific internal energy, kJ/kg
  double Cv = 0.0;      // isochoric heat capacity, kJ/(kg K)
  double AlphaV = 0.0;  // cubic expansion coefficient, 1/K
  double KappaT = 0.0;  // isothermal compressibility, 1/MPa
  int32_t Status = 0;   // 0, or the code of the first failing step of the last setter

  // Input ranges of the field setters (if97/constants.h); bounds are strict (a value equal to a
  // bound is accepted).
  static constexpr double kPMin = if97::kPMin, kPMax = if97::kPMax;  // MPa
  static constexpr double kTMin = if97::kTMin, kTMax = if97::kTMax;  // K
  static constexpr double kHMin = if97::kHMin, kHMax = if97::kHMax;  // kJ/kg
  static constexpr double kSMin = if97::kSMin, kSMax = if97::kSMax;  // kJ/(kg K)
  static constexpr double kVMin = if97::kVMin, kVMax = if97::kVMax;  // m3/kg
  // Statuses of the setters lie above this value; a lower one is no code of this engine.
  static constexpr int kLowestStatus = -5000;

  // Field setters: store, then test; return 0 or the range code.
  int SetP(double p) {
    P = p;
    return p < kPMin ? STM_ERR_P_LOW : p > kPMax ? STM_ERR_P_HIGH : 0;
  }
  int SetT(double t) {
    T = t;
    return t < kTMin ? STM_ERR_T_LOW : t > kTMax ? STM_ERR_T_HIGH : 0;
  }
  int SetX(double x) {
    X = x;
    return (x < 0.0 || x > 1.0) ? STM_ERR_QUALITY : 0;
  }
  int SetH(double h) {
    H = h;
    return h < kHMin ? STM_ERR_H_LOW : h > kHMax ? STM_ERR_H_HIGH : 0;
  }
  int SetS(double s) {
    S = s;
    return s < kSMin ? STM_ERR_S_LOW : s > kSMax ? STM_ERR_S_HIGH : 0;
  }
  int SetV(double v) {
    V = v;
    return v < kVMin ? STM_ERR_V_LOW : v > kVMax ? STM_ERR_V_HIGH : 0;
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
  // Isentropic exponent w^2 / (p v), dimensionless; STM_ERR_NOT_AVAILABLE when W holds a code.
  double GetKappa() const;
  // The isentropic exponent of p (MPa), v (m3/kg) and w (m/s), the one formula of GetKappa.
  static double Kappa(double p, double v, double w) { return w * w / (p * v * 1000000.0); }

  // Region boundaries, IAPWS-IF97 Eqs. 5, 6, 30, 31: the pure functions of if97/boundaries.h.
  static int SatPressure(double t, double* p) { return if97::SatPressure(t, p); }
  static int SatTemperature(double p, double* t) { return if97::SatTemperature(p, t); }
  static double B23Pressure(double t) { return if97::B23Pressure(t); }
  static double B23Temperature(double p) { return if97::B23Temperature(p); }
  // IF97 region of a (p, T) state: 1, 2, 3, 5, or STM_ERR_T_HIGH above 1073.15 K at more than 50 MPa.
  static int RegionPT(double p, double t) { return if97::RegionPT(p, t); }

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

  // --- (p, h) and (p, s) inputs (solve_ph.cpp, solve_ps.cpp: the isobar solver) ---
  // State from pressure and enthalpy, or entropy. backwardOnly takes region-1 and region-2
  // temperatures from the IF97 backward equations T(p,h) or T(p,s) as they stand, without
  // refinement on the basic equations (for (p,s) from the saturation pressure at 273.15 K up).
  void SetPH(double p, double h, unsigned mask, bool backwardOnly);
  void SetPS(double p, double s, unsigned mask, bool backwardOnly);

  // --- (h, s) inputs (solve_hs.cpp) ---
  // State from enthalpy and entropy. backwardOnly takes regions 1 and 2 from the backward
  // equations alone (p from p(h,s) of SR2-01, then T from T(p,h) of IAPWS-IF97), region 3 at the
  // pressure of p(h,s) of SR4-04 (T solved on that isobar), and wet states with s >= s''(623.15 K)
  // from Tsat(h,s) of SR4-04, without refinement on the basic equations.
  void SetHS(double h, double s, unsigned mask, bool backwardOnly);
  // Solves the state at the current H and S; returns 0, STM_ERR_HS_OUTSIDE (no state within the
  // range of the formulation: below 273.15 K, above 110.32 MPa, beyond 1073.15 K at more than
  // 50 MPa, beyond 2273.15 K or below 1e-7 MPa) or STM_ERR_NO_CONVERGENCE.
  int ComputeHS(unsigned mask, bool backwardOnly);

  // --- (T, h), (T, s), (h, x), (s, x) inputs (solve_isotherm.cpp) ---
  // State from temperature and enthalpy or entropy: the pressure on the isotherm, of the lowest
  // pressure where several states share the value; a two-phase state with its quality. Returns
  // through Status 0, STM_ERR_P_LOW / STM_ERR_P_HIGH when the isotherm reaches the value only
  // beyond the pressure range, STM_ERR_P_UNDETERMINED (enthalpy only) where h hardly depends on
  // p, or STM_ERR_NO_CONVERGENCE.
  void SetTH(double t, double h, unsigned mask);
  void SetTS(double t, double s, unsigned mask);
  // The search of SetTH (which kMaskH, y the enthalpy in kJ/kg) or SetTS (kMaskS, the entropy in
  // kJ/(kg K)) at temperature t (K) apart from the state's evaluation: its outcome does not
  // depend on the request, while the evaluation at the solution does (the given property is
  // evaluated with the request's outputs). SetIsotherm(SolveIsotherm(t, y, which), mask) is
  // SetTH or SetTS; the state interface searches once and evaluates each output as its export.
  struct IsothermSolution {
    int32_t status = 0;  // 0, or the setter's code (a range code, or the search's)
    unsigned which = 0;  // kMaskH or kMaskS
    double t = 0.0;      // K
    double y = 0.0;      // the given enthalpy or entropy
    bool wet = false;    // two-phase at quality x; otherwise single-phase at pressure p
    double p = 0.0;      // MPa
    double x = 0.0;
  };
  static IsothermSolution SolveIsotherm(double t, double y, unsigned which);
  void SetIsotherm(const IsothermSolution& sol, unsigned mask);
  // State on the saturation line from enthalpy or entropy and quality: the saturation
  // temperature whose mixture of quality x has that value, the lowest where several do (h'' has
  // a maximum near 3 MPa). STM_ERR_H_LOW / STM_ERR_H_HIGH (STM_ERR_S_LOW / STM_ERR_S_HIGH) when
  // the value lies below or above those of the line at x.
  void SetHX(double h, double x, unsigned mask);
  void SetSX(double s, double x, unsigned mask);

  // --- (p, v) and (T, v) inputs (solve_pv.cpp, solve_tv.cpp; the searches in volume_search.h) ---
  // State from pressure and specific volume.
  void SetPV(double p, double v, unsigned mask);
  // Solves the state at the current P and V; returns 0, STM_ERR_V_LOW, STM_ERR_V_HIGH or
  // STM_ERR_NO_CONVERGENCE.
  int ComputePV(unsigned mask);

  // State from temperature and specific volume.
  void SetTV(double t, double v, unsigned mask);
  // Solves the state at the current T and V; returns 0, STM_ERR_P_LOW, STM_ERR_P_HIGH or STM_ERR_NO_CONVERGENCE.
  int ComputeTV(unsigned mask);

 private:
  // The (h, s) state solved in one region (1, 2, 3, 4 two-phase, 5); returns 0, or the code
  // that makes ComputeHS try the next region.
  int SolveHS(int region, unsigned mask, bool backwardOnly, int* steps);
  // The search of SetHX, SetSX along the saturation line at quality X; which is kMaskH or
  // kMaskS, the given property.
  int ComputeSatLine(unsigned which, unsigned mask);
  // Saturated liquid (region 1) and vapour (region 2) at the current P and T, mixed to the
  // current V: writes X and the requested H, S, Cp, W.
  void MixRegions12ByVolume(unsigned mask);
  // Saturated phases of region 3 at volumes vL, vV and the current T, quality X already set:
  // writes the requested H, S, and STM_ERR_NOT_AVAILABLE into Cp and W.
  void MixRegion3(double vL, double vV, unsigned mask);

 public:
  // --- two-phase speed of sound (two_phase_sound.cpp) ---
  // Velocity (m/s) of the isentropic expansion of a two-phase state (p MPa, s kJ/(kg K), quality
  // x) at its point of maximum mass flux, for the expansion whose maximum-flux pressure is p.
  // Works on a private CSteam97 of its own. Returns 0, or STM_ERR_NOT_AVAILABLE (writing nothing) outside
  // 0.00963106-16.36387261007895 MPa, below x = 0.25, or when a (p, s) solve fails. solves
  // (optional) counts the (p, s) solves.
  static int TwoPhaseSoundSpeed(double p, double s, double x, double* w, int* solves = nullptr);

  // A solved state into the fields: the temperature t (K), the quality x and the properties of
  // o that the mask names (V, H, S, Cp, W); the other fields keep their values.
  void Set(double t, double x, const if97::Properties& o, unsigned mask) {
    T = t;
    X = x;
    Store(o, mask);
  }

 private:
  // The outputs of a region routine that the mask names (V, H, S, Cp, W of regions 1, 2, 5; for
  // region 3 P in place of V) into the state; the other fields keep their values.
  void Store(const if97::Properties& o, unsigned mask) {
    if (mask & if97::kMaskV) V = o.v;
    StoreHSCpW(o, mask);
  }
  void Store3(const if97::Properties& o, unsigned mask) {
    if (mask & if97::kMaskP) P = o.p;
    StoreHSCpW(o, mask);
  }
  void StoreHSCpW(const if97::Properties& o, unsigned mask) {
    if (mask & if97::kMaskH) H = o.h;
    if (mask & if97::kMaskS) S = o.s;
    if (mask & if97::kMaskCp) Cp = o.cp;
    if (mask & if97::kMaskW) W = o.w;
    if (mask & if97::kMaskDerivs) {
      U = o.u;
      Cv = o.cv;
      AlphaV = o.alphav;
      KappaT = o.kappaT;
    }
  }

  int SaturatedPhase(unsigned mask);
  int TwoPhase(unsigned mask);

  double Get(double field) const {
    return (Status != 0 && Status > kLowestStatus) ? static_cast<double>(Status) : field;
  }
};

}  // namespace aquaprop

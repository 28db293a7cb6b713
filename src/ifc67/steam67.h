// CSteam67: one state of water or steam by the 1967 IFC Formulation for Industrial Use (IFC-67),
// sub-regions 1 to 4 and its saturation line, with the solutions from (p,h) and (p,s).
// English units throughout: p in psia, T in degF, h in Btu/lb, s and cp in Btu/(lb degF),
// v in ft3/lb, quality as a vapour mass fraction. Reduced variables: theta = (T + 459.67)/1165.14,
// beta = p/3208.234758592228, chi = v/0.05077852889545364.
//
// Operations that can fail return an error code (-1000 or less) as a double in place of the value.
// Equation codes: 1 sub-region 1 (compressed liquid), 2 sub-region 2 (steam), 3 sub-region 3,
// 4 sub-region 3 with the sub-region 4 terms (liquid between 662 degF and the critical temperature).
#pragma once

#include "codes.h"

namespace aquaprop {

class CSteam67 {
 public:
  CSteam67() = default;
  CSteam67(const CSteam67&) = default;
  CSteam67& operator=(const CSteam67&) = default;
  virtual ~CSteam67() = default;

  // Intermediate terms of sub-region 1 for one (theta, beta), written by Prepare1.
  struct Sub1Terms {
    double ThetaPow[43] = {};  // theta^e at index e + 22, e = -22 .. 20
    double Beta2 = 0.0, Beta3 = 0.0, Beta4 = 0.0;
    double Y = 0.0, Yt = 0.0;              // Y = 1 - a1 theta^2 - a2 theta^-6 and dY/dtheta
    double R = 0.0;                        // (a3 Y^2 - 2 a4 theta + 2 a5 beta)^(1/2)
    double Z = 0.0;                        // Y + R
    double Zm = 0.0;                       // Z^-0.294117647
    double U8 = 0.0, U9 = 0.0, U10 = 0.0;  // powers of a6 - theta
    double D7 = 0.0, D8 = 0.0;             // a7 + theta^19, a8 + theta^11
    double Pb = 0.0;                       // A17 beta + A18 beta^2 + A19 beta^3
    double Qb = 0.0;                       // (a10 + beta)^-3 + a11 beta
    double Q4 = 0.0;                       // (a10 + beta)^-4
  };

  // Intermediate terms of sub-region 2 for one (theta, beta), written by Prepare2; the powers of
  // X follow in XPow.
  struct Sub2Terms {
    double ThetaPow[5] = {};  // theta^0 .. theta^4
    double BetaPow[7] = {};   // beta^0 .. beta^6
    double X = 0.0;           // exp(b (1 - theta))
    double BetaL = 0.0;       // boundary function L0 + L1 theta + L2 theta^2
    double BetaL1 = 0.0;      // its theta-derivative
    double Rb = 0.0;          // (beta / BetaL)^10
  };

  // Intermediate terms of sub-regions 3 and 4: the theta-terms of the last Volume34, the
  // chi-terms of the last Pressure34.
  struct Sub34Terms {
    double Theta = 0.0;                      // reduced temperature the theta-terms belong to
    double Tm1 = 0.0, Tm2 = 0.0, Tm3 = 0.0;  // (theta - 1)^1..3
    double Th23 = 0.0;                       // theta^-23
    double LnTheta = 0.0;
    double C6 = 0.0;                                                                // sum C6nu theta^(-2-nu)
    double C6t = 0.0;                                                               // sum (2+nu) C6nu theta^(-3-nu)
    double C7 = 0.0;                                                                // sum C7nu (theta - 1)^nu
    double C7t = 0.0;                                                               // sum (nu+1) C7nu (theta - 1)^nu
    double Y = 0.0, Y2 = 0.0, Y3 = 0.0, Y4 = 0.0, Y30 = 0.0, Y31 = 0.0, Y32 = 0.0;  // sub-region 4 y
    double Chi = 0.0;                                   // reduced volume of the last pressure evaluation
    double ChiInv[13] = {};                             // chi^-k, k = 0 .. 12
    double Chi5 = 0.0;                                  // chi^5
    double G0c = 0.0, G1c = 0.0, G2c = 0.0, G3c = 0.0;  // chi-derivatives of G0 .. G3
    double E3c = 0.0, E4c = 0.0, E5c = 0.0;             // chi-derivatives of the sub-region 4 terms
    double PsiChi = 0.0;                                // d psi / d chi of the last pressure evaluation
  };

  // --- state (fields in this order) ---
  double P = 0.0;      // pressure, psia, as last set by SetP
  double T = 0.0;      // temperature, degF, as last set by SetT
  double X = 0.0;      // quality, as last set by SetX
  double H = 0.0;      // enthalpy, Btu/lb, as last set by SetH
  double S = 0.0;      // entropy, Btu/(lb degF), as last set by SetS
  double Theta = 0.0;  // reduced temperature of the last temperature reduced
  double Beta = 0.0;   // reduced pressure of the last pressure reduced
  Sub1Terms Sub1{};
  Sub2Terms Sub2{};
  Sub34Terms Sub34{};
  double Hf = 0.0, Hg = 0.0;  // saturated enthalpies of the last (p,h) inversion, Btu/lb
  double Sf = 0.0, Sg = 0.0;  // saturated entropies of the last (p,s) inversion, Btu/(lb degF)
  double XPow[55] = {};       // X^0 .. X^54 of sub-region 2
  int InRange = 0;            // result of the last TestRange
  int CriticalZone = 0;       // result of the last TestCriticalZone

  // --- setters, reduced variables, zone tests, saturation line (steam67.cpp, saturation.cpp) ---
  // Store the value, then test it against inclusive bounds; 0 or the range code. A NaN fails
  // with the lower code.
  int SetP(double p);  // 0.088 .. 15700 psia: STM_ERR_P_LOW / STM_ERR_P_HIGH
  int SetT(double t);  // 30 .. 1600 degF: STM_ERR_T_LOW / STM_ERR_T_HIGH
  int SetX(double x);  // 0 .. 1: STM_ERR_QUALITY
  int SetH(double h);  // -0.006 .. 1800 Btu/lb: STM_ERR_H_LOW / STM_ERR_H_HIGH
  int SetS(double s);  // -0.00257 .. 2.88 Btu/(lb degF): STM_ERR_S_LOW / STM_ERR_S_HIGH
  double ReduceT(double t);
  double ReduceP(double p);
  // CriticalZone = 1 when 662 < T < 1094 degF and p lies above the boundary pressure at Theta.
  void TestCriticalZone(double p, double t);
  // InRange = 1 when 0.088 <= p <= 15700 psia and 30 <= T <= 1600 degF.
  void TestRange(double p, double t);
  // Equation code 1 to 4 of a (p,T) state.
  int SubRegionPT(double p, double t);
  // IFC-67 K-function, psia, or STM_ERR_NO_PSAT above 705.47 degF; leaves Theta set from t.
  double SatPressure(double t);
  // Inverse of SatPressure, degF, or STM_ERR_NO_TSAT above the critical pressure.
  double SatTemperature(double p);
  double TP(double t);  // SetT, then SatPressure
  double PT(double p);  // SetP, then SatTemperature

  // --- sub-region equations (subregion1.cpp, subregion2.cpp, subregion34.cpp) ---
  // Each reads Theta and Beta; the property routines read the terms of their Prepare.
  void Prepare1();
  double Volume1() const;
  double Enthalpy1() const;
  double Entropy1() const;
  double Cp1() const;
  void Prepare2();
  double Volume2() const;
  double Enthalpy2() const;
  double Entropy2() const;
  double Cp2() const;
  // Specific volume of a code-3 or code-4 state, ft3/lb: the root of the pressure equation at
  // Theta on the branch of the state's side, the largest of up to three for code 3 (steam) and
  // the smallest for code 4 (liquid), or the only one. A damped secant search from a start by p
  // and t gives it where it lies on that branch and within 1e-6 (relative) of the root; else
  // Newton steps held in a bracket of the branch find it. At exactly 3208.234758592228 psia and
  // 705.47 degF the critical volume. Leaves the terms of its last pressure evaluation, at the
  // result, for the routines below.
  double Volume34(double p, double t, int code);
  // Pressure, psia, at Sub34.Chi and Theta, from the theta-terms of the last Volume34 (prepared
  // again when Theta has changed since); leaves the chi-terms for the routines below.
  double Pressure34(int code);
  double Enthalpy34(int code) const;
  double Entropy34(int code) const;
  double Cp34(int code) const;

  // --- states from (p,T), (p,x), (T,x) and their entries (states.cpp) ---
  double VolumePT(double p, double t);
  double EnthalpyPT(double p, double t);
  double EntropyPT(double p, double t);
  double CpPT(double p, double t);
  double VolumePX(double p, double x);  // STM_ERR_NO_TSAT above the critical pressure
  double EnthalpyPX(double p, double x);
  double EntropyPX(double p, double x);
  double CpPX(double p, double x);
  double VolumeTX(double t, double x);  // STM_ERR_NO_PSAT above 705.47 degF
  double EnthalpyTX(double t, double x);
  double EntropyTX(double t, double x);
  double CpTX(double t, double x);
  double PTV(double p, double t);
  double PTH(double p, double t);
  double PTS(double p, double t);
  double PTC(double p, double t);
  double PQV(double p, double x);
  double PQH(double p, double x);
  double PQS(double p, double x);
  double PQC(double p, double x);
  double TQV(double t, double x);
  double TQH(double t, double x);
  double TQS(double t, double x);
  double TQC(double t, double x);

  // --- fitted estimates (fitted.cpp) ---
  void SatEstimateH(double p);  // fills Hf, Hg; for 5 <= p < 3205 psia
  void SatEstimateS(double p);  // fills Sf, Sg
  // Row r (1 .. 16) of the starting polynomials, degree 3 in a and 4 in b; STM_ERR_START (a start
  // outside every range) for any other r.
  static double GuessPoly(int r, double a, double b);
  // Entropy that splits the (p,s) steam-side starting rows above 2500 psia, Btu/(lb degF).
  static double EntropyBoundary(double p);

  // --- (p,h) and (p,s) inversions and their entries (inversions.cpp) ---
  // Temperature, degF, and in *phase the side of the state: 0 for a wet state, whose result is
  // the saturation temperature, else the equation code 1 to 4 of the search, by which the state's
  // properties are evaluated at the result. Below the critical pressure a liquid result lies at or
  // below the saturation temperature, a steam result at or above it. A state the start places below
  // 30 degF gives the lower-bound code of its input (STM_ERR_H_LOW / STM_ERR_S_LOW), one above
  // 1600 degF the upper-bound code (STM_ERR_H_HIGH / STM_ERR_S_HIGH); STM_ERR_START when an
  // iterate is not finite. A value between those of the two equations at a sub-region bound
  // where the equation above it starts higher (no state of either has it) gives the bound's
  // temperature and the equation code of the (p,T) state there. *phase is written unless a code
  // is returned.
  double TemperaturePH(double p, double h, int* phase);
  double TemperaturePS(double p, double s, int* phase);
  // Quality of the state of that phase: wet (h - Hf)/(Hg - Hf) or (s - Sf)/(Sg - Sf), liquid 0,
  // steam 1.
  double QualityH(double h, int phase) const;
  double QualityS(double s, int phase) const;
  double PHT(double p, double h);
  double PHQ(double p, double h);
  double PHV(double p, double h);
  double PHS(double p, double h);
  double PHC(double p, double h);
  double PST(double p, double s);
  double PSQ(double p, double s);
  double PSV(double p, double s);
  double PSH(double p, double s);
  double PSC(double p, double s);

 private:
  // Setter 1 on a, then setter 2 on b; the first failing code, else 0.
  int SetPair(int (CSteam67::*set1)(double), double a, int (CSteam67::*set2)(double), double b);
  enum class Quantity { kVolume, kEnthalpy, kEntropy, kCp };
  // Quantity q by equation code at (p, t), Theta and Beta already reduced from them; a heat
  // capacity that is not positive (near the critical point) is STM_ERR_NOT_AVAILABLE.
  double EvaluateCode(int code, double p, double t, Quantity q);
  double EvaluatePT(double p, double t, Quantity q);
  double EvaluatePX(double p, double x, Quantity q);
  double EvaluateTX(double t, double x, Quantity q);
  // The (p,h) and (p,s) halves of the inversion (inversions.cpp): what differs between them.
  struct ByEnthalpy;
  struct ByEntropy;
  // Temperature from (p, y), y the target's property: TemperaturePH / TemperaturePS. The side
  // of the state, then one shared secant iteration from the target's starting rows.
  template <class Tg>
  double Invert(double p, double target, int* phase);
  // The side of the state at (p, y): wet (returns true with *ts the saturation temperature and
  // the saturated values in the target's fields), else liquid or steam in *liquid.
  template <class Tg>
  bool Wet(double p, double target, bool* liquid, double* ts);
  // Quantity q of the state found from (p, h) or (p, s), after the setters.
  double FromPH(double p, double h, Quantity q);
  double FromPS(double p, double s, Quantity q);
  // Theta-terms of sub-regions 3 and 4 at Theta.
  void PrepareTheta34();
  // Damped secant search on the pressure from a start by p and t, ft3/lb, to a relative residual
  // of 1e-7: the first stage of Volume34.
  double SecantVolume34(double p, double t, int code);
  // psi_chichi at the chi-terms of the last Pressure34.
  double PsiChiChi34(int code) const;
  // Pressure34 at chi, psia, with dp/dchi in *slope.
  double PressureAt34(double chi, int code, double* slope);
};

}  // namespace aquaprop

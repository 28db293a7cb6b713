/* aquaprop: thermodynamic and transport properties of water and steam.
 *
 * IAPWS-IF97 (regions 1-5, with the 2007 revision of region 5), the 1967 IFC formulation for
 * industrial use (option-code bit 3), the IAPWS 2008 viscosity (without critical enhancement)
 * and the IAPWS 1998 industrial thermal conductivity.
 *
 * Every property export takes one or two state values and an option code and returns one
 * property as a double, or an error code of -1000 or less (table below). No valid result is
 * ever -1000 or less, in any unit system.
 *
 * The Stm* exports share one set of engines: they are not thread-safe. Call them from one
 * thread at a time. StmEvaluate (batch evaluation) and the C++ engines of aquaprop.hpp are
 * thread-safe: each runs on engines of its own.
 *
 * Option code (32-bit signed integer, last argument of every export but StmVer):
 *   bits 0-2  unit system 0..6 (7 is refused with -1099)
 *   bit 3     (8)  use the IFC-67 engine in the exports that have an IFC-67 path
 *   bit 4     (16) backward-only flag of the (p,h) and (p,s) exports
 *   bit 5     (32) allowed only alone: 32 acts as 0
 *   The low 16 bits, read as a signed number, must not exceed 32 (else -1099); the upper
 *   16 bits are ignored.
 *
 * Unit systems (quantity: 0 | 1 | 2 | 3 | 4 | 5 | 6):
 *   pressure       psia | bar | psig | MPa | kPa | bar | kgf/cm2
 *   temperature    degF | degC | degF | K | degC | degC | degC
 *   enthalpy       Btu/lb | kJ/kg | Btu/lb | kJ/kg | kJ/kg | kcal/kg | kcal/kg
 *   entropy, heat capacity
 *                  Btu/(lb degF) | kJ/(kg K) | Btu/(lb degF) | kJ/(kg K) | kJ/(kg K) | kcal/(kg K) | kcal/(kg K)
 *   volume         ft3/lb | m3/kg | ft3/lb | m3/kg | m3/kg | m3/kg | m3/kg
 *   speed of sound ft/s | m/s | ft/s | m/s | m/s | m/s | m/s
 *   viscosity      lb/(ft h) | mPa s | lb/(ft h) | Pa s | mPa s | mPa s | Pa s
 *   conductivity   Btu/(h ft degF) | W/(m K) | Btu/(h ft degF) | W/(m K) | W/(m K) | W/(m K) | kcal/(h m degC)
 *   density        lb/ft3 | kg/m3 | lb/ft3 | kg/m3 | kg/m3 | kg/m3 | kg/m3
 *   expansion coefficient
 *                  1/degF | 1/degC | 1/degF | 1/K | 1/degC | 1/degC | 1/degC
 *   compressibility
 *                  1/psi | 1/bar | 1/psi | 1/MPa | 1/kPa | 1/bar | 1/(kgf/cm2)
 *   Joule-Thomson coefficient
 *                  degF/psi | degC/bar | degF/psi | K/MPa | degC/kPa | degC/bar | degC/(kgf/cm2)
 *   density per pressure
 *                  lb/(ft3 psi) | kg/(m3 bar) | lb/(ft3 psi) | kg/(m3 MPa) | kg/(m3 kPa) | kg/(m3 bar) | kg/(m3 kgf/cm2)
 *   density per enthalpy
 *                  lb2/(ft3 Btu) | kg2/(m3 kJ) | lb2/(ft3 Btu) | kg2/(m3 kJ) | kg2/(m3 kJ) | kg2/(m3 kcal) | kg2/(m3 kcal)
 *   diffusivity    ft2/h | mm2/s | ft2/h | m2/s | mm2/s | mm2/s | m2/h
 *   surface tension
 *                  lbf/ft | mN/m | lbf/ft | N/m | mN/m | mN/m | kgf/m
 *   quality (vapour mass fraction, 0..1) and the isentropic exponent are dimensionless. The
 *   quality of a single-phase state is 0 for liquid-like states (IF97 region 1, and region 3
 *   below the critical pressure and temperature on the liquid side) and 1 for all others
 *   (vapour, gas at or above 647.096 K, supercritical region 3 at or above 22.064 MPa). With
 *   bit 3 (IFC-67) it is 0 for liquid below the IFC-67 critical pressure and 1 for every other
 *   single-phase state, supercritical liquid included.
 *   Internal energy and latent heat take the enthalpy unit, cv the heat-capacity unit, the
 *   kinematic viscosity and the thermal diffusivity the diffusivity unit; the Prandtl number is
 *   dimensionless. Differences of temperature (per degF, degF/psi) take the factor 1.8 only.
 */
#ifndef AQUAPROP_H
#define AQUAPROP_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define AQ_EXTERN_C extern "C"
#else
#define AQ_EXTERN_C
#endif

#if defined(_WIN32)
#if defined(AQUAPROP_BUILDING)
#define AQ_VISIBILITY __declspec(dllexport)
#else
#define AQ_VISIBILITY
#endif
#else
#define AQ_VISIBILITY __attribute__((visibility("default")))
#endif

/* The standard Windows calling convention (callee pops) on 32-bit Windows only. */
#if defined(_WIN32) && !defined(_WIN64)
#define AQ_CALL __stdcall
#else
#define AQ_CALL
#endif

#define AQ_API AQ_EXTERN_C AQ_VISIBILITY

/* Option-code bits. */
#define STM_UNITS_MASK 7      /* bits 0-2: unit system */
#define STM_IFC67 8           /* bit 3: IFC-67 engine */
#define STM_BACKWARD_ONLY 16  /* bit 4: (p,h), (p,s): backward equations without refinement */

/* Unit systems. */
#define STM_UNITS_ENGLISH 0        /* psia, degF, Btu/lb */
#define STM_UNITS_METRIC_BAR 1     /* bar, degC, kJ/kg */
#define STM_UNITS_ENGLISH_GAUGE 2  /* psig, degF, Btu/lb */
#define STM_UNITS_SI 3             /* MPa, K, kJ/kg */
#define STM_UNITS_METRIC_KPA 4     /* kPa, degC, kJ/kg */
#define STM_UNITS_METRIC_KCAL 5    /* bar, degC, kcal/kg */
#define STM_UNITS_METRIC_KGF 6     /* kgf/cm2, degC, kcal/kg */

/* Error codes, returned in place of the value. */
#define STM_ERR_T_HIGH -1000           /* temperature above range */
#define STM_ERR_OPTION -1099           /* option code refused */
#define STM_ERR_T_LOW -1100            /* temperature below range */
#define STM_ERR_P_HIGH -1200           /* pressure above range */
#define STM_ERR_P_LOW -1300            /* pressure below range */
#define STM_ERR_V_LOW -1400            /* specific volume below range, or no (p,v) liquid state */
#define STM_ERR_V_HIGH -1450           /* specific volume above range */
#define STM_ERR_START -1500            /* IFC-67 inversion: no finite temperature reached */
#define STM_ERR_R3_VOLUME -1600        /* region-3 specific volume not found */
#define STM_ERR_QUALITY -1700          /* quality outside 0 to 1 */
#define STM_ERR_NO_TSAT -1800          /* no saturation temperature: pressure above critical */
#define STM_ERR_NO_PSAT -1900          /* no saturation pressure: temperature above critical */
#define STM_ERR_NOT_AVAILABLE -2000    /* property not available for this state or option */
#define STM_ERR_H_LOW -2100            /* enthalpy below range */
#define STM_ERR_H_HIGH -2200           /* enthalpy above range */
#define STM_ERR_S_LOW -2300            /* entropy below range */
#define STM_ERR_S_HIGH -2400           /* entropy above range */
#define STM_ERR_NO_CONVERGENCE -2500   /* solver did not converge */
#define STM_ERR_HS_OUTSIDE -2600       /* no state of the formulation has this enthalpy and entropy */
#define STM_ERR_P_UNDETERMINED -2700   /* pressure undetermined: enthalpy independent of pressure here (dilute steam) */
#define STM_ERR_TRANSPORT_RANGE -5100  /* outside the validity range of the transport equation */

#ifdef __cplusplus
extern "C" {
#endif

/* Meaning of an error code ("pressure below range"), or NULL when code is not in the table. */
AQ_API const char* AQ_CALL StmErrorText(double code);

/* ---- Version ---------------------------------------------------------------------------- */

/* The version of the library this header belongs to: StmVer() returns AQUAPROP_VERSION_MAJOR +
 * AQUAPROP_VERSION_MINOR / 10 (4.1). These two lines are the one source of the version: the
 * build, the packages, the pkg-config file, the CMake package, the Python package and the
 * Windows version resource read it here. */
#define AQUAPROP_VERSION_MAJOR 4
#define AQUAPROP_VERSION_MINOR 1

/* Library version; the integer part is 4. */
AQ_API double AQ_CALL StmVer(void);

/* ---- Pressure, temperature (p in the pressure unit, T in the temperature unit) ------------ */

/* Specific enthalpy (enthalpy unit). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPTH(double p, double T, int32_t code);
/* Specific entropy (entropy unit). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPTS(double p, double T, int32_t code);
/* Specific volume (volume unit). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPTV(double p, double T, int32_t code);
/* Isobaric heat capacity (heat-capacity unit); -2000 where the equation gives a negative value,
 * next to the critical point. Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPTC(double p, double T, int32_t code);
/* Speed of sound (speed unit). Bit 3 ignored. */
AQ_API double AQ_CALL StmPTW(double p, double T, int32_t code);
/* Isentropic exponent w^2/(p v), dimensionless. Bit 3 ignored. */
AQ_API double AQ_CALL StmPTG(double p, double T, int32_t code);
/* IF97 region 1, 2, 3 or 5; -1000 above 1073.15 K at more than 50 MPa. Bit 3: returns 0. */
AQ_API double AQ_CALL StmPTR(double p, double T, int32_t code);

/* ---- Saturation line and quality inputs (x: vapour mass fraction 0..1) ------------------ */

/* Saturation pressure at temperature T (pressure unit); -1900 above 647.096 K. Bit 3: IFC-67. */
AQ_API double AQ_CALL StmTP(double T, int32_t code);
/* Saturation temperature at pressure p (temperature unit); -1800 above 22.064 MPa, -1300 below the
 * triple-point pressure 611.212677 Pa (a saturation temperature under 273.15 K). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPT(double p, int32_t code);

/* Saturated or two-phase state from pressure and quality: x = 0 saturated liquid, x = 1
 * saturated vapour, between them the mixture. -1800 above 22.064 MPa. */
/* Specific enthalpy (enthalpy unit). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPQH(double p, double x, int32_t code);
/* Specific entropy (entropy unit). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPQS(double p, double x, int32_t code);
/* Specific volume (volume unit). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPQV(double p, double x, int32_t code);
/* Isobaric heat capacity (heat-capacity unit); -2000 for 0 < x < 1. Bit 3: IFC-67, whose
 * routines give a wet state the quality-weighted mean (1 - x) cp' + x cp'' of the saturated
 * phases' heat capacities (-2000 where a phase's is negative, next to the critical point). */
AQ_API double AQ_CALL StmPQC(double p, double x, int32_t code);
/* Speed of sound (speed unit); for 0 < x < 1 the two-phase expansion velocity, or -2000 where it
 * is not defined. Bit 3 ignored. */
AQ_API double AQ_CALL StmPQW(double p, double x, int32_t code);
/* Isentropic exponent w^2/(p v); -2000 where the speed of sound is not available. Bit 3 ignored. */
AQ_API double AQ_CALL StmPQG(double p, double x, int32_t code);

/* Saturated or two-phase state from temperature and quality, as from pressure and quality;
 * -1900 above 647.096 K. */
/* Specific enthalpy (enthalpy unit). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmTQH(double T, double x, int32_t code);
/* Specific entropy (entropy unit). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmTQS(double T, double x, int32_t code);
/* Specific volume (volume unit). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmTQV(double T, double x, int32_t code);
/* Isobaric heat capacity (heat-capacity unit); -2000 for 0 < x < 1. Bit 3: IFC-67, whose
 * routines give a wet state the quality-weighted mean (1 - x) cp' + x cp'' of the saturated
 * phases' heat capacities (-2000 where a phase's is negative, next to the critical point). */
AQ_API double AQ_CALL StmTQC(double T, double x, int32_t code);
/* Speed of sound (speed unit); for 0 < x < 1 the two-phase expansion velocity, or -2000 where it
 * is not defined. Bit 3 ignored. */
AQ_API double AQ_CALL StmTQW(double T, double x, int32_t code);
/* Isentropic exponent w^2/(p v); -2000 where the speed of sound is not available. Bit 3 ignored. */
AQ_API double AQ_CALL StmTQG(double T, double x, int32_t code);

/* ---- Pressure, enthalpy ------------------------------------------------------------------- */

/* State from pressure p and specific enthalpy h (enthalpy unit), single-phase or two-phase.
 * Bit 4: take region-1 and region-2 temperatures from the IF97 backward equations without
 * refinement (faster, about 25 mK). -2100 / -2200 below the 273.15 K / above the 2273.15 K
 * enthalpy of the pressure (below the triple-point pressure, 611.212677 Pa, the 273.15 K enthalpy
 * of steam); -2500 when a solver does not converge. Bit 3: where the IFC-67 equations leave a gap
 * at a sub-region bound (h and s jump up across 590 degC above about 101.4 MPa, by up to
 * 2.905 kJ/kg and 0.0034 kJ/(kg K) at its highest pressure, 108.25 MPa), a value inside it gives
 * the state at the bound. */
/* Temperature (temperature unit). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPHT(double p, double h, int32_t code);
/* Quality: 0 and 1 mark liquid-like and vapour-like single-phase states. Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPHQ(double p, double h, int32_t code);
/* Specific entropy (entropy unit). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPHS(double p, double h, int32_t code);
/* Specific volume (volume unit). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPHV(double p, double h, int32_t code);
/* Isobaric heat capacity (heat-capacity unit); -2000 for two-phase states. Bit 3: IFC-67, which
 * gives a two-phase state the quality-weighted mean of the saturated phases' heat capacities. */
AQ_API double AQ_CALL StmPHC(double p, double h, int32_t code);
/* Speed of sound (speed unit); two-phase: the expansion velocity, or -2000. Bit 3 ignored. */
AQ_API double AQ_CALL StmPHW(double p, double h, int32_t code);
/* Isentropic exponent w^2/(p v). Bit 3 ignored. */
AQ_API double AQ_CALL StmPHG(double p, double h, int32_t code);

/* ---- Pressure, entropy -------------------------------------------------------------------- */

/* State from pressure p and specific entropy s (entropy unit), as for (p, h); -2300 / -2400
 * below the 273.15 K / above the 2273.15 K (1073.15 K above 50 MPa) entropy of the pressure
 * (below the triple-point pressure the 273.15 K entropy of steam). */
/* Temperature (temperature unit). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPST(double p, double s, int32_t code);
/* Quality. Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPSQ(double p, double s, int32_t code);
/* Specific enthalpy (enthalpy unit). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPSH(double p, double s, int32_t code);
/* Specific volume (volume unit). Bit 3: IFC-67. */
AQ_API double AQ_CALL StmPSV(double p, double s, int32_t code);
/* Isobaric heat capacity (heat-capacity unit); -2000 for two-phase states. Bit 3: IFC-67, which
 * gives a two-phase state the quality-weighted mean of the saturated phases' heat capacities. */
AQ_API double AQ_CALL StmPSC(double p, double s, int32_t code);
/* Speed of sound (speed unit); two-phase: the expansion velocity, or -2000. Bit 3 ignored. */
AQ_API double AQ_CALL StmPSW(double p, double s, int32_t code);
/* Isentropic exponent w^2/(p v). Bit 3 ignored. */
AQ_API double AQ_CALL StmPSG(double p, double s, int32_t code);

/* ---- Enthalpy, entropy ------------------------------------------------------------------- */

/* State from specific enthalpy h (enthalpy unit) and specific entropy s (entropy unit), the
 * Mollier-chart pair: single-phase in IF97 regions 1, 2, 3 and 5 or two-phase; one state for
 * each pair. The region from the boundary equations of IAPWS SR4-04, the start from the backward
 * equations p(h,s) of SR2-01 and SR4-04 (Tsat(h,s) of SR4-04 for wet states), refined on the basic
 * equations until p and T are resolved to 1e-11 relative and 1e-7 K. Bit 3: refused with -2000.
 * Bit 4: regions 1 and 2 from the backward equations alone (p from p(h,s), then T from T(p,h);
 * within about 1e-4 relative in p), region 3 at the pressure of p(h,s), wet states with s of at
 * least 5.210887825 kJ/(kg K) at Tsat(h,s). -2100 / -2200 and -2300 / -2400 for an enthalpy or
 * entropy outside the input ranges; -2600 for a pair that no state of the range has (colder than
 * 273.15 K, as under the triple line; above 110.32 MPa; above 50 MPa beyond 1073.15 K; beyond
 * 2273.15 K; below 1e-7 MPa); -2500 when the solver does not converge. */
/* Pressure (pressure unit). */
AQ_API double AQ_CALL StmHSP(double h, double s, int32_t code);
/* Temperature (temperature unit). */
AQ_API double AQ_CALL StmHST(double h, double s, int32_t code);
/* Quality: 0 and 1 mark liquid-like and vapour-like single-phase states. */
AQ_API double AQ_CALL StmHSQ(double h, double s, int32_t code);
/* Specific volume (volume unit). */
AQ_API double AQ_CALL StmHSV(double h, double s, int32_t code);
/* Isobaric heat capacity (heat-capacity unit); -2000 for two-phase states. */
AQ_API double AQ_CALL StmHSC(double h, double s, int32_t code);
/* Speed of sound (speed unit); two-phase: the expansion velocity, or -2000. */
AQ_API double AQ_CALL StmHSW(double h, double s, int32_t code);
/* Isentropic exponent w^2/(p v). */
AQ_API double AQ_CALL StmHSG(double h, double s, int32_t code);

/* ---- Temperature, enthalpy or entropy ---------------------------------------------------- */

/* State from temperature T and specific enthalpy h (enthalpy unit) or entropy s (entropy unit):
 * the pressure on the isotherm, single-phase, or two-phase at the saturation pressure with its
 * quality. Where the isotherm's h or s is not monotone in pressure, several states share the
 * value: h in compressed liquid where T times the expansion coefficient passes 1 and near the
 * critical point, s in liquid below about 277 K (the density maximum); the state of the lowest
 * pressure is returned. Bit 3: refused with -2000; bit 4 ignored. -1300 / -1200 when the isotherm
 * reaches the value only below 1e-7 MPa / above 110.32 MPa (50 MPa beyond 1073.15 K); -2700 (h)
 * where h hardly depends on the pressure (dilute steam, an ideal gas's h is a function of T
 * alone): a change of the pressure by 1 % moves h by less than 1e-12 of it; -2500 when the
 * search does not converge. */
/* Pressure (pressure unit). */
AQ_API double AQ_CALL StmTHP(double T, double h, int32_t code);
/* Quality: 0 and 1 mark liquid-like and vapour-like single-phase states. */
AQ_API double AQ_CALL StmTHQ(double T, double h, int32_t code);
/* Specific entropy (entropy unit). */
AQ_API double AQ_CALL StmTHS(double T, double h, int32_t code);
/* Specific volume (volume unit). */
AQ_API double AQ_CALL StmTHV(double T, double h, int32_t code);
/* Isobaric heat capacity (heat-capacity unit); -2000 for two-phase states. */
AQ_API double AQ_CALL StmTHC(double T, double h, int32_t code);
/* Speed of sound (speed unit); two-phase: the expansion velocity, or -2000. */
AQ_API double AQ_CALL StmTHW(double T, double h, int32_t code);
/* Isentropic exponent w^2/(p v). */
AQ_API double AQ_CALL StmTHG(double T, double h, int32_t code);
/* Pressure (pressure unit). */
AQ_API double AQ_CALL StmTSP(double T, double s, int32_t code);
/* Quality: 0 and 1 mark liquid-like and vapour-like single-phase states. */
AQ_API double AQ_CALL StmTSQ(double T, double s, int32_t code);
/* Specific enthalpy (enthalpy unit). */
AQ_API double AQ_CALL StmTSH(double T, double s, int32_t code);
/* Specific volume (volume unit). */
AQ_API double AQ_CALL StmTSV(double T, double s, int32_t code);
/* Isobaric heat capacity (heat-capacity unit); -2000 for two-phase states. */
AQ_API double AQ_CALL StmTSC(double T, double s, int32_t code);
/* Speed of sound (speed unit); two-phase: the expansion velocity, or -2000. */
AQ_API double AQ_CALL StmTSW(double T, double s, int32_t code);
/* Isentropic exponent w^2/(p v). */
AQ_API double AQ_CALL StmTSG(double T, double s, int32_t code);

/* ---- Saturation line by enthalpy or entropy and quality ------------------------------------ */

/* Saturated or wet state from specific enthalpy h or entropy s and quality x (0 to 1): the
 * saturation temperature whose mixture of quality x has that h or s. Where several do, the lowest
 * temperature (and pressure) is returned: h'' has its maximum, about 2803 kJ/kg, near 3 MPa, so
 * two saturated vapours share each h'' between 2500.9 and 2803 kJ/kg. Bit 3: refused with -2000;
 * bit 4 ignored. -2100 / -2200 (-2300 / -2400) when the value lies below / above those of the
 * line at x; -1700 for x outside 0 to 1. */
/* Saturation pressure (pressure unit). */
AQ_API double AQ_CALL StmHQP(double h, double x, int32_t code);
/* Saturation temperature (temperature unit). */
AQ_API double AQ_CALL StmHQT(double h, double x, int32_t code);
/* Specific entropy (entropy unit). */
AQ_API double AQ_CALL StmHQS(double h, double x, int32_t code);
/* Specific volume (volume unit). */
AQ_API double AQ_CALL StmHQV(double h, double x, int32_t code);
/* Saturation pressure (pressure unit). */
AQ_API double AQ_CALL StmSQP(double s, double x, int32_t code);
/* Saturation temperature (temperature unit). */
AQ_API double AQ_CALL StmSQT(double s, double x, int32_t code);
/* Specific enthalpy (enthalpy unit). */
AQ_API double AQ_CALL StmSQH(double s, double x, int32_t code);
/* Specific volume (volume unit). */
AQ_API double AQ_CALL StmSQV(double s, double x, int32_t code);

/* ---- Pressure or temperature, specific volume --------------------------------------------- */

/* State from pressure p or temperature T and specific volume v (volume unit), single-phase or
 * two-phase (also inside IF97 region 3). Bit 3: refused with -2000. -1400 for a (p, v) liquid
 * volume that no temperature above 273.15 K reaches; a volume below the smallest liquid volume at
 * p gives the temperature of the densest state (about 277 K). -1450 for a (p, v) volume above the
 * 2273.15 K volume of p (the 1073.15 K volume above 50 MPa). -1300 for a (p, v) liquid or
 * two-phase state below the triple-point pressure, 611.212677 Pa; -1200 / -1300 when the pressure
 * from (T, v) lies above / below range (above 50 MPa beyond 1073.15 K); -2500 when a solver does
 * not converge. */
/* Temperature (temperature unit); near the density maximum (277-281 K) the lower of the two
 * temperatures of a liquid volume. Region-1 temperatures within about 0.01 K. */
AQ_API double AQ_CALL StmPVT(double p, double v, int32_t code);
/* Quality: 0 and 1 mark liquid-like and vapour-like single-phase states. */
AQ_API double AQ_CALL StmPVQ(double p, double v, int32_t code);
/* Pressure (pressure unit); region-1 pressures within about 2e-4 MPa. */
AQ_API double AQ_CALL StmTVP(double T, double v, int32_t code);
/* Quality: 0 and 1 mark liquid-like and vapour-like single-phase states. */
AQ_API double AQ_CALL StmTVQ(double T, double v, int32_t code);

/* ---- Transport properties ----------------------------------------------------------------- */

/* The transport equations start at 273.16 K: from 273.15 K up to 273.16 K these exports return
 * -1100. The quality exports take x = 0 (saturated liquid) or x = 1 (saturated vapour) and return
 * -2000 for 0 < x < 1. Bit 3 ignored. */
/* Dynamic viscosity (viscosity unit), IAPWS 2008 without the critical enhancement; -5100 outside
 * the validity range of the equation. */
AQ_API double AQ_CALL StmPTM(double p, double T, int32_t code);
/* Dynamic viscosity (viscosity unit) of the saturated liquid or vapour at pressure p. */
AQ_API double AQ_CALL StmPQM(double p, double x, int32_t code);
/* Dynamic viscosity (viscosity unit) of the saturated liquid or vapour at temperature T. */
AQ_API double AQ_CALL StmTQM(double T, double x, int32_t code);
/* Thermal conductivity (conductivity unit), IAPWS 1998 industrial equation; -5100 outside its
 * validity range. */
AQ_API double AQ_CALL StmPTK(double p, double T, int32_t code);
/* Thermal conductivity (conductivity unit) of the saturated liquid or vapour at pressure p. */
AQ_API double AQ_CALL StmPQK(double p, double x, int32_t code);
/* Thermal conductivity (conductivity unit) of the saturated liquid or vapour at temperature T. */
AQ_API double AQ_CALL StmTQK(double T, double x, int32_t code);

/* ---- Temperature scales ------------------------------------------------------------------- */

/* IPTS-68 temperature of an ITS-90 temperature T, in the temperature unit of the option code. */
AQ_API double AQ_CALL StmTempTI(double T, int32_t code);
/* ITS-90 temperature of an IPTS-68 temperature T, in the temperature unit of the option code. */
AQ_API double AQ_CALL StmTempIT(double T, int32_t code);

/* ---- Every property of a state ------------------------------------------------------------ */

/* Codes of StmState and StmProp (never a property value). A NULL or unknown name gives its code;
 * a name is read up to its terminating NUL or 16 characters, whichever comes first. */
#define STM_ERR_OUTPUT_NAME -6300  /* no output of that name */
#define STM_ERR_INPUT_PAIR -6400   /* no input pair of that name */
#define STM_ERR_STATE_SIZE -6500   /* state structure missing or smaller than its first version */
#define STM_ERR_VALUE_RANGE -6600  /* value of -1000 or less in the caller's unit: not representable beside the codes */

/* Every property of one state, in the caller's units. The caller sets size to
 * sizeof(StmProperties) before the call; StmState writes the fields that fit in size (a later
 * version of the library appends fields, never moves them) and sets count to the number of
 * double fields it wrote. Each field is a value or the code the property's export gives for the
 * state (cp of a wet state -2000, mu outside the equation's range -5100, ...).
 *
 * Two-phase states (0 < x < 1: from (p,x), (T,x) or inside the saturation dome) have p, T, x,
 * v, rho, h, s, u (mixed by quality), w (the expansion velocity, or -2000), kappa, muJT (the slope
 * dT/dp of the saturation line, Clapeyron), drho_dp_h and drho_dh_p (the mixture along the
 * saturation line, as a dynamic simulator needs them), sigma and hfg; cp, cv, alphav, kappaT,
 * mu, k, nu, a and Pr are -2000. Saturated states (x = 0 or 1 from (p,x), (T,x)) have every
 * property of their phase. sigma and hfg belong to the saturation line: -2000 for single-phase
 * states; sigma is -5100 below 273.16 K. region: the IF97 region of (p, T) as StmPTR, 4 for
 * two-phase and saturated states, 0 with bit 3. A value that would read as a code (-1000 or less
 * in the caller's unit: the density derivatives of a wet state close to its liquid line at low
 * pressure reach -80000 kg2/(m3 kJ)) is STM_ERR_VALUE_RANGE instead.
 * With bit 3 (IFC-67) the fields that have an IFC-67 export take it, those whose export ignores
 * bit 3 take that export's value, the input values pass through, and the others are -2000.
 * The (p,v) and (T,v) pairs refuse bit 3 with -2000. */
typedef struct StmProperties {
  int32_t size;       /* set by the caller: sizeof(StmProperties), bytes */
  int32_t count;      /* set by StmState: number of double fields written */
  double p;           /* pressure */
  double T;           /* temperature */
  double x;           /* quality; 0 and 1 mark liquid-like and vapour-like single-phase states */
  double v;           /* specific volume */
  double rho;         /* density, 1/v */
  double h;           /* specific enthalpy */
  double s;           /* specific entropy */
  double u;           /* specific internal energy, IF97 Tables 3, 12, 31, 39 */
  double cp;          /* isobaric heat capacity */
  double cv;          /* isochoric heat capacity */
  double w;           /* speed of sound */
  double kappa;       /* isentropic exponent w^2/(p v) */
  double alphav;      /* cubic expansion coefficient (1/v)(dv/dT)_p (expansion-coefficient unit) */
  double kappaT;      /* isothermal compressibility -(1/v)(dv/dp)_T (compressibility unit) */
  double muJT;        /* Joule-Thomson coefficient (dT/dp)_h */
  double drho_dp_h;   /* (drho/dp)_h (density-per-pressure unit) */
  double drho_dh_p;   /* (drho/dh)_p (density-per-enthalpy unit) */
  double mu;          /* dynamic viscosity, as StmPTM */
  double k;           /* thermal conductivity, as StmPTK */
  double nu;          /* kinematic viscosity mu v (diffusivity unit) */
  double a;           /* thermal diffusivity k v / cp (diffusivity unit) */
  double Pr;          /* Prandtl number mu cp / k */
  double sigma;       /* surface tension, IAPWS R1-76 */
  double hfg;         /* latent heat h'' - h' at the saturation pressure (temperature: TQ, TV, TH, TS, HQ, SQ) */
  double region;      /* IF97 region */
} StmProperties;

/* The state of the input pair inputs ("PT", "PQ", "TQ", "PH", "PS", "PV", "TV", "HS", "TH", "TS",
 * "HQ", "SQ", case-insensitive; Q is the quality x) at the values a and b in the units of code,
 * from one solve. h, s, v, cp, w, kappa, T, p and x equal the pair's exports bit for bit (the
 * (h,s) exports' Newton iteration follows each export's request, so those fields of an (h,s)
 * state come from solves of their exports' requests). Returns 0, the state's code (every field
 * without an export then holds it: an input out of range, a solver failure, an option refused),
 * STM_ERR_INPUT_PAIR (nothing written but count 0), or STM_ERR_STATE_SIZE (out NULL or size below
 * 8 + 8 * 25). */
AQ_API int AQ_CALL StmState(const char* inputs, double a, double b, int32_t code, StmProperties* out);

/* One property by name: output is a field name of StmProperties (case-insensitive: "h", "rho",
 * "Pr", "drho_dp_h", "region", ...), inputs and a, b, code as for StmState. An output that has an
 * export for the pair (h from PT: StmPTH, T from PH: StmPHT, ...) is that export's value; any
 * other is the StmState field. STM_ERR_OUTPUT_NAME / STM_ERR_INPUT_PAIR for an unknown name. */
AQ_API double AQ_CALL StmProp(const char* output, const char* inputs, double a, double b, int32_t code);

/* ---- Batch evaluation --------------------------------------------------------------------- */

/* Codes of StmEvaluate (its return value, never a property value). A null pointer is name, or
 * a, out, or b of a two-input export, with n > 0. */
#define STM_ERR_BATCH_NAME -6000     /* batch evaluation: no export of that name */
#define STM_ERR_BATCH_NULL -6100     /* batch evaluation: null pointer */
#define STM_ERR_BATCH_THREADS -6200  /* batch evaluation: negative thread count */

/* Fills out[i], i = 0 .. n-1, with what the export called name (e.g. "StmPHT") returns for
 * (a[i], b[i], code); b is not read, and may be NULL, for the one-input exports, and neither a
 * nor b for "StmVer". Uses up to threads worker threads (0: one per core), each on its own
 * private engines: the engines of the Stm* exports are never touched, and StmEvaluate may be
 * called from several threads at once. out may be a or b itself, but may not overlap them
 * otherwise. Returns 0, or STM_ERR_BATCH_* and then writes nothing. The checks run in this
 * order: a NULL name (-6100), an unknown name (-6000), a negative thread count (-6200); then
 * n = 0 returns 0 and writes nothing, whatever a, b and out are; then a NULL a, b or out
 * (-6100). */
AQ_API int AQ_CALL StmEvaluate(const char* name, const double* a, const double* b, double* out, size_t n, int code,
                               int threads);

/* StmProp over arrays: out[i] = StmProp(output, inputs, a[i], b[i], code), i = 0 .. n-1, bit for
 * bit, on worker threads with private engines as StmEvaluate (thread-safe; out may be a or b).
 * Returns 0, or a code and then writes nothing: STM_ERR_OUTPUT_NAME, STM_ERR_INPUT_PAIR (a NULL
 * or unknown name), STM_ERR_BATCH_THREADS; then n = 0 returns 0; then a NULL a, b or out gives
 * STM_ERR_BATCH_NULL. */
AQ_API int AQ_CALL StmEvaluateProp(const char* output, const char* inputs, const double* a, const double* b,
                                   double* out, size_t n, int code, int threads);

#ifdef __cplusplus
}
#endif

#endif /* AQUAPROP_H */

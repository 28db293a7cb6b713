// Invariants that relate the exports to each other, shared by the fuzz harness, the replay of its
// corpus, the sweeps and the consistency grid. Each call of a property export describes a state;
// the checker asks the other exports about the same state and reports the first disagreement:
//
//   round trip  a state returned by (p,h), (p,s), (p,v) or (T,v), its temperature (or pressure)
//               put back into the (p,T) exports, gives the input back within the solver's
//               tolerance, or the state is two-phase and its quality gives the input back through
//               the (p,x) or (T,x) exports; a state the (p,T), (p,x) and (T,x) exports describe is
//               found again from its h, s and v; an inverse export refuses only states outside
//               the range.
//   range       no result describes a state outside the formulation's range: IAPWS-IF97 273.15 K
//               <= T <= 2273.15 K, p <= 50 MPa above 1073.15 K, 1e-7 MPa <= p <= 110.32 MPa;
//               IFC-67 30 to 1600 degF, 0.088 to 15700 psia; 0 <= x <= 1; v, cp, w, the
//               isentropic exponent and the transport properties positive; and an inverse export
//               says "did not converge" (-2500) only of a state inside the range.
//   phase       below the critical pressure, the temperature, quality, h, s, v and cp of a state
//               lie on the side of the saturated values that its input puts it on; at every
//               pressure a single-phase state has the quality the (p,h) exports give it.
//   unit systems the same state entered in another unit system gives the same result, to 1e-9
//               relative, away from the boundaries where the conversions' rounding may cross one.
//
// All checks work in internal units (MPa, K, kJ/kg, kJ/(kg K), m3/kg) through the SI unit system,
// with the option bits of the call (IFC-67, backward-only).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "if97/steam97.h"
#include "if97/volume_search.h"
#include "ifc67/steam67.h"
#include "interface/catalog.h"
#include "interface/errors.h"
#include "interface/units.h"

namespace aquaprop::testing {

enum Invariant { kRoundTrip, kRange, kPhase, kUnits, kInvariants };
inline constexpr const char* kInvariantNames[kInvariants] = {"round trip", "range", "phase", "unit systems"};

// Export calls each invariant made and states it checked.
struct InvariantTally {
  unsigned long long calls[kInvariants] = {};
  unsigned long long states[kInvariants] = {};
  void Add(const InvariantTally& o) {
    for (int i = 0; i < kInvariants; ++i) {
      calls[i] += o.calls[i];
      states[i] += o.states[i];
    }
  }
  void Print(const char* what) const {
    for (int i = 0; i < kInvariants; ++i) {
      std::printf("%s: %s invariant: %llu states, %llu calls\n", what, kInvariantNames[i], states[i], calls[i]);
    }
  }
};

namespace consistency {

using interface::CatalogEntry;
using interface::Quantity;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- Tolerances ------------------------------------------------------------------------------
// IAPWS-IF97 solvers (src/if97/solve_ph.cpp, solve_ps.cpp, volume_search.h, region3_volume.cpp):
// residuals of the refinements and searches, and the width at which the region-3 bisection has
// resolved the temperature.
constexpr double kHRes97 = 1e-6;  // kJ/kg: region-3 search 1e-6, regions 1, 2, 5 1e-7
constexpr double kSRes97 = 1e-9;  // kJ/(kg K): region 3 and region 2 1e-9, region 1 1e-10
constexpr double kVRes97 = 1e-9;  // m3/kg: volume searches (1e-10 for liquid pressures)
// Temperatures the solvers leave: (p,h) and (p,s) within 2e-6 K (the refinements' residuals, some
// 1e-7 K; the region-3 bisection to about 1e-7 K); (p,v) within 0.01 K (liquid, where dv/dT is
// near 1e-7 m3/(kg K)); liquid (T,v) pressures within 2e-4 MPa (1e-10 m3/kg at about 5e-7
// m3/kg per MPa).
constexpr double kTSolvePHS97 = 2e-6;     // K
constexpr double kTSolvePV97 = 0.01;      // K
constexpr double kPSolveLiquid97 = 2e-4;  // MPa
constexpr double kPRes97 = 1e-9;          // MPa: region-3 pressure tolerance of the volume search
// Bit 4 takes the region-1 and region-2 temperatures from the backward equations unrefined
// (IAPWS-IF97 Eqs. 11, 13, 22-27), about 25 mK from the basic equations as the header says: the
// permissible inconsistency of the region-1 equations (region 2: 10 mK, held down to the
// triple-point pressure; below it the region-2 T(p,h) equations drift to some 17 mK at 1e-7 MPa).
constexpr double kTBackwardOnly = 0.025;  // K
// At 623.15 K, on the B23 line and at 1073.15 K the equations of the neighbouring regions disagree:
// the temperatures that give one h or s differ by up to 0.04 K and 0.06 K (at 1073.15 K near
// 10-13 MPa), one v by up to 0.088 K (at 1073.15 K, growing with pressure to 50 MPa, where the
// region-5 volume lies 9e-5 below the region-2 one; 0.07 K at 623.15 K near 110 MPa). Within
// this distance of such a border a solver may take either region's temperature.
constexpr double kTBorderDisagreement = 0.09;  // K
// IFC-67 inversions (src/ifc67/inversions.cpp): residuals in the engine's units converted, and
// the temperatures they leave: within 0.001 degF from (p,h), within 0.005 degF from (p,s) (the
// 1e-6 Btu/(lb degF) residual in low-pressure steam).
constexpr double kHRes67 = 1e-4 / 0.42992261392949266;  // kJ/kg (1e-4 Btu/lb)
constexpr double kSRes67 = 1e-6 / 0.23884589662749595;  // kJ/(kg K) (1e-6 Btu/(lb degF))
constexpr double kTResPH67 = 0.001 / 1.8;               // K
constexpr double kTResPS67 = 0.005 / 1.8;               // K
// In the near-critical box (3183-3221 psia, 704.3-705.7 degF), where h rises 200 Btu/lb across
// 2 degF and the sub-region 3 volume search moves between roots of the isotherm from one
// temperature to the next, the bracketed iteration ends within 0.05 degF (h) and 0.1 degF (s) of
// the state, the bounds ifc67_inversions_test holds it to (worst measured 0.0414 and 0.0791 degF
// on its grid, 0.0792 degF on this checker's).
constexpr double kTBoxPH67 = 0.05 / 1.8;  // K
constexpr double kTBoxPS67 = 0.1 / 1.8;   // K
// (h,s) (src/if97/solve_hs.cpp): the Newton iteration ends on a step below 1e-7 K and 1e-11 of
// p (1e-12 MPa at least), whose quadratic remainder is far smaller: the state lies within these
// of the one with the input h and s. Two-phase, the saturation temperature to 1e-9 K and f, the
// enthalpy the quality of s gives less the input, to 1e-6 kJ/kg.
constexpr double kTStepHS97 = 1e-7;      // K
constexpr double kPStepRelHS97 = 1e-11;  // relative
constexpr double kPStepAbsHS97 = 1e-12;  // MPa
constexpr double kHSatHS97 = 1e-6;       // kJ/kg
// (T,h), (T,s), (h,x), (s,x) (src/if97/solve_isotherm.cpp): a bracket 1e-13 (relative) wide of
// the pressure (along the isotherm) or the temperature (along the saturation line), whose end
// nearer the root is returned.
constexpr double kBracketRel97 = 1e-13;
// The roundings of one evaluation of h, s or v, relative to the value or, near zero (liquid by the
// triple point), to the terms of order 1 it is summed from.
constexpr double kEvalRel = 1e-12;
inline double EvalRounding(double y) { return kEvalRel * std::max(std::fabs(y), 1.0); }
// Results of one state in two unit systems: the conversions round to about 1e-16; 1e-9 leaves
// room for solvers that end a step earlier or later on inputs an ulp apart.
constexpr double kUnitsRel = 1e-9;
// Relative rounding of one conversion there and back, for the range bounds.
constexpr double kRoundingRel = 1e-13;

// ---- Formulation bounds -------------------------------------------------------------------------
constexpr double kTMin97 = 273.15, kTMax97 = 2273.15, kT25 = 1073.15, kP5Max = 50.0;  // K, MPa
constexpr double kPMin97 = 1e-7, kPMax97 = 110.32;                                    // MPa
constexpr double kPc97 = 22.064, kTc97 = 647.096;                                     // MPa, K
// Saturation pressures above this take the constant near-critical rows of the region-3
// volume brackets (region3_volume.cpp).
constexpr double kPNearCritical97 = 22.06399;  // MPa
constexpr double kT13 = 623.15;                // K
// A saturation temperature this close to 623.15 K may be taken on either side of the border.
constexpr double kTSplit = 1e-9;  // K
constexpr double kPsiPerMPa = 145.0377378;
constexpr double DegFToK(double f) { return (f + 459.67) / 1.8; }
constexpr double KToDegF(double k) { return k * 1.8 - 459.67; }
constexpr double kTMin67 = DegFToK(30.0), kTMax67 = DegFToK(1600.0);               // K
constexpr double kPMin67 = 0.088 / kPsiPerMPa, kPMax67 = 15700.0 / kPsiPerMPa;     // MPa
constexpr double kPc67 = 3208.234758592228 / kPsiPerMPa, kTc67 = DegFToK(705.47);  // MPa, K
// Below this saturation temperature the liquid at 273.15 K is less dense than the saturated
// liquid (the density maximum near 277 K): v no longer tells liquid from saturated liquid.
constexpr double kDensityMaxTsat = 282.0;  // K

inline double ToInternal(Quantity q, double caller, unsigned u) {
  const interface::UnitRow row = interface::FactorOf(q);
  if (u >= interface::kUnitSystems || row == interface::kUnitRows) return caller;
  return (caller + interface::OffsetOf(q, u)) / interface::kUnitTable[row][u];
}

inline double ToCaller(Quantity q, double internal, unsigned u) {
  const interface::UnitRow row = interface::FactorOf(q);
  if (u >= interface::kUnitSystems || row == interface::kUnitRows) return internal;
  return internal * interface::kUnitTable[row][u] - interface::OffsetOf(q, u);
}

// A code of the header's table. Any other value at or below -1000 is a result, and the range
// invariant judges it.
inline bool IsCode(double r) { return r <= -1000.0 && interface::ErrorText(r) != nullptr; }

inline bool InInputRange(Quantity q, double x) {
  const interface::InputRange r = interface::RangeOf(q);
  return r.lo_code == 0 || (x >= r.lo && x <= r.hi);
}

// The input pair of an export.
enum class Family { kPT, kPX, kTX, kPH, kPS, kPV, kTV, kHS, kTH, kTS, kHX, kSX, kSatT, kSatP, kOther };

// The pairs (h,s), (T,h), (T,s), (h,x) and (s,x): IAPWS-IF97 only, refused with -2000 under bit 3.
inline bool IsHsPair(Family f) {
  return f == Family::kHS || f == Family::kTH || f == Family::kTS || f == Family::kHX || f == Family::kSX;
}

inline Family FamilyOf(const CatalogEntry& e) {
  if (std::strncmp(e.name, "StmTemp", 7) == 0) return Family::kOther;
  if (e.inputs == 1) return e.a == Quantity::Temperature ? Family::kSatT : Family::kSatP;
  if (e.inputs != 2) return Family::kOther;
  if (e.a == Quantity::Pressure && e.b == Quantity::Temperature) return Family::kPT;
  if (e.a == Quantity::Pressure && e.b == Quantity::Quality) return Family::kPX;
  if (e.a == Quantity::Temperature && e.b == Quantity::Quality) return Family::kTX;
  if (e.a == Quantity::Pressure && e.b == Quantity::Enthalpy) return Family::kPH;
  if (e.a == Quantity::Pressure && e.b == Quantity::Entropy) return Family::kPS;
  if (e.a == Quantity::Pressure && e.b == Quantity::Volume) return Family::kPV;
  if (e.a == Quantity::Temperature && e.b == Quantity::Volume) return Family::kTV;
  if (e.a == Quantity::Enthalpy && e.b == Quantity::Entropy) return Family::kHS;
  if (e.a == Quantity::Temperature && e.b == Quantity::Enthalpy) return Family::kTH;
  if (e.a == Quantity::Temperature && e.b == Quantity::Entropy) return Family::kTS;
  if (e.a == Quantity::Enthalpy && e.b == Quantity::Quality) return Family::kHX;
  if (e.a == Quantity::Entropy && e.b == Quantity::Quality) return Family::kSX;
  return Family::kOther;
}

// Whether bit 3 takes the export to the IFC-67 engine: the thermodynamic exports of (p,T), (p,x),
// (T,x), (p,h), (p,s) and the saturation line, except the speed of sound, the isentropic
// exponent, the region number and the transport properties.
inline bool HasIfc67Path(const CatalogEntry& e) {
  const Family f = FamilyOf(e);
  if (f == Family::kPV || f == Family::kTV || IsHsPair(f) || f == Family::kOther) return false;
  switch (e.out) {
    case Quantity::Enthalpy:
    case Quantity::Entropy:
    case Quantity::Volume:
    case Quantity::HeatCapacity:
    case Quantity::Temperature:
    case Quantity::Quality:
    case Quantity::Pressure: return true;
    default: return false;
  }
}

// A state as the exports of one input pair describe it, in internal units; NaN where the pair has
// no export of that property or the export gave a code.
struct State {
  double p = kNaN, t = kNaN, x = kNaN, h = kNaN, s = kNaN, v = kNaN, cp = kNaN;
};

// Saturated values at one pressure (or temperature), or NaN.
struct Saturation {
  double p = kNaN, t = kNaN, hf = kNaN, hg = kNaN, sf = kNaN, sg = kNaN, vf = kNaN, vg = kNaN, cpf = kNaN, cpg = kNaN;
};

class Checker {
 public:
  // Checks one call and its result (which meets the invariant of call_invariant.h). Returns an
  // empty string, or the first disagreement found.
  std::string Check(const CatalogEntry& e, double a, double b, int32_t code, double r) {
    if (r == -1099.0 || e.inputs == 0) return {};
    // An accepted code acts by its unit system and bits 3 and 4 alone (32 acts as 0, the upper
    // 16 bits are ignored).
    code = code & 31;
    const unsigned u = static_cast<unsigned>(code) & 7u;
    if (u >= interface::kUnitSystems) return {};
    // With bit 3 the region number is 0 and describes no state.
    if ((code & 8) != 0 && e.out == Quantity::Region) return {};
    const Family f = FamilyOf(e);
    if (f == Family::kOther && e.inputs == 2) return {};
    ifc67_ = (code & 8) != 0 && HasIfc67Path(e);
    if ((code & 8) != 0 && (f == Family::kPV || f == Family::kTV)) return {};  // refused with -2000
    backward_only_ = (code & 16) != 0;
    si_ = ifc67_ ? 11 : 3 | (code & 16);
    ai_ = ToInternal(e.a, a, u);
    bi_ = e.inputs == 2 ? ToInternal(e.b, b, u) : 0.0;
    ri_ = IsCode(r) ? r : ToInternal(e.out, r, u);
    e_ = &e;
    code_ = code;
    fail_.clear();
    pending_ = nullptr;
    if (!InInputRange(e.a, ai_) || (e.inputs == 2 && !InInputRange(e.b, bi_))) return {};
    if ((code & 8) != 0 && IsHsPair(f)) {
      if (r != -2000.0) Fail(kRange, "bit 3 but not the code -2000 of a pair IFC-67 does not take");
      return fail_;
    }
    Units(e, a, b, code, r);
    if (!fail_.empty() || f == Family::kOther) return fail_;
    RangeOfResult();
    if (!fail_.empty() || (!IsCode(ri_) && StateCheckedAlready(f))) return fail_;
    switch (f) {
      case Family::kPT:
      case Family::kPX:
      case Family::kTX: ForwardState(f); break;
      case Family::kPH:
      case Family::kPS:
      case Family::kPV:
      case Family::kTV: InverseState(f); break;
      case Family::kHS:
      case Family::kTH:
      case Family::kTS:
      case Family::kHX:
      case Family::kSX: HsPairState(f); break;
      case Family::kSatT:
      case Family::kSatP: SaturationLine(f); break;
      default: break;
    }
    StatePassed(f);
    return fail_;
  }

  const InvariantTally& Tally() const { return tally_; }

 private:
  // The exports of one input pair describe the same state: a state whose checks passed moments
  // ago (a small cache of recent states) is not checked again for a sibling export.
  bool StateCheckedAlready(Family f) {
    struct Hash {
      std::size_t operator()(double a, double b, int f, int32_t c) const {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, &a, sizeof x);
        std::memcpy(&y, &b, sizeof y);
        return static_cast<std::size_t>((x * 0x9E3779B97F4A7C15ull) ^ (y + 0x632BE59BD9B4E019ull) ^
                                        (static_cast<std::uint64_t>(f) << 40) ^ static_cast<std::uint64_t>(c));
      }
    };
    const std::size_t slot = Hash{}(ai_, bi_, static_cast<int>(f), si_) % kRecentStates;
    RecentState& r = recent_[slot];
    if (r.used && r.family == f && r.si == si_ && r.a == ai_ && r.b == bi_) return true;
    pending_ = &r;
    return false;
  }
  // Records the state of the last StateCheckedAlready once its checks have passed.
  void StatePassed(Family f) {
    if (pending_ != nullptr && fail_.empty()) *pending_ = {true, f, si_, ai_, bi_};
    pending_ = nullptr;
  }

  // ---- calls ----------------------------------------------------------------------------------
  double Call(Invariant inv, const char* name, double a, double b, int32_t code) {
    const CatalogEntry* e = interface::FindExport(name);
    ++tally_.calls[inv];
    return e->inputs == 2 ? e->fn2(a, b, code) : e->fn1(a, code);
  }
  // A property in SI units with the option bits of the checked call, NaN for a code.
  double Value(Invariant inv, const char* name, double a, double b) {
    const double r = Call(inv, name, a, b, si_);
    return IsCode(r) ? kNaN : r;
  }
  double Value(Invariant inv, const char* name, double a) { return Value(inv, name, a, 0.0); }

  __attribute__((format(printf, 3, 4))) void Fail(Invariant inv, const char* fmt, ...) {
    if (!fail_.empty()) return;
    char what[400];
    std::va_list args;
    va_start(args, fmt);
    std::vsnprintf(what, sizeof what, fmt, args);
    va_end(args);
    char head[400];
    std::snprintf(head, sizeof head,
                  "%s invariant: %s(%.17g, %.17g, %d) = %.17g (internal %.17g, %.17g -> %.17g): ", kInvariantNames[inv],
                  e_->name, ToCaller(e_->a, ai_, code_ & 7), ToCaller(e_->b, bi_, code_ & 7), static_cast<int>(code_),
                  IsCode(ri_) ? ri_ : ToCaller(e_->out, ri_, code_ & 7), ai_, bi_, ri_);
    fail_ = std::string(head) + what;
  }

  double TMin() const { return ifc67_ ? kTMin67 : kTMin97; }
  double TMax(double p) const { return ifc67_ ? kTMax67 : (p > kP5Max ? kT25 : kTMax97); }
  double PMin() const { return ifc67_ ? kPMin67 : kPMin97; }
  double PMax() const { return ifc67_ ? kPMax67 : kPMax97; }
  double Pc() const { return ifc67_ ? kPc67 : kPc97; }
  double Tc() const { return ifc67_ ? kTc67 : kTc97; }

  // ---- unit systems ---------------------------------------------------------------------------
  // The same state in every other unit system: the internal inputs converted to that system's
  // units (so they differ from the call's by the conversions' rounding).
  void Units(const CatalogEntry& e, double a, double b, int32_t code, double r) {
    (void)a;
    (void)b;
    ++tally_.states[kUnits];
    const unsigned u = static_cast<unsigned>(code) & 7u;
    // The speed of sound and the isentropic exponent of a two-phase state cost a thousand (p,s)
    // solves a call: those exports are compared with one other unit system only.
    const bool costly = e.out == Quantity::SoundSpeed || e.out == Quantity::Dimensionless;
    for (unsigned w = 0; w < interface::kUnitSystems && fail_.empty(); ++w) {
      if (w == u || (costly && w != (u == 3 ? 0u : 3u))) continue;
      const double aw = ToCaller(e.a, ai_, w), bw = ToCaller(e.b, bi_, w);
      // The state must enter the other system inside its input range too.
      if (!InInputRange(e.a, ToInternal(e.a, aw, w)) || (e.inputs == 2 && !InInputRange(e.b, ToInternal(e.b, bw, w))))
        continue;
      const int32_t cw = (code & 24) | static_cast<int32_t>(w);
      ++tally_.calls[kUnits];
      const double rw = e.inputs == 2 ? e.fn2(aw, bw, cw) : e.fn1(aw, cw);
      const double rwi = IsCode(rw) ? rw : ToInternal(e.out, rw, w);
      if (Agree(ri_, rwi, e.out)) continue;
      if (WithinSolverSpread(e, ri_, rwi)) continue;
      if (NearCriticalIsotherm(e)) continue;
      if (NearBoundary(ToInternal(e.a, aw, w), e.inputs == 2 ? ToInternal(e.b, bw, w) : bi_)) continue;
      Fail(kUnits, "in unit system %u the same state (%.17g, %.17g) gives %.17g (internal %.17g)", w, aw, bw, rw, rwi);
    }
    (void)r;
  }

  static bool Agree(double x, double y, Quantity q) {
    if (IsCode(x) || IsCode(y)) return x == y;
    double floor = 0.0;  // values near zero: the rounding of a conversion's offset
    switch (q) {
      case Quantity::Enthalpy:
        floor = 1e-9;
        break;  // kJ/kg
      // kJ/(kg K): IFC-67's saturated-liquid entropy near 32 degF, a sum of terms that cancel to
      // about 1e-4, moves by up to 2e-12 per ulp of pressure (measured), and a gauge pressure
      // there carries some hundred ulps of the absolute one.
      case Quantity::Entropy: floor = 1e-11; break;
      case Quantity::Quality: floor = 1e-12; break;
      case Quantity::Temperature: floor = 1e-9; break;  // K
      default: break;
    }
    return std::fabs(x - y) <= kUnitsRel * std::max(std::fabs(x), std::fabs(y)) + floor;
  }

  // (T,h), (T,s) within 4e-5 K below the critical temperature, where the saturation pressure lies
  // above 22.06399 MPa: the saturated phases carry the region-3 search's near-critical resolution
  // (constant volume brackets, some 4e-4 relative), and a temperature a rounding apart may put h
  // on the other side of h'' (x 1 against 0.9999986 at 647.09599999570 K, measured).
  bool NearCriticalIsotherm(const CatalogEntry& e) const {
    const Family f = FamilyOf(e);
    return (f == Family::kTH || f == Family::kTS) && ai_ > kTc97 - 4e-5 && ai_ <= kTc97;
  }

  // An inverse export's result carries its solver's tolerance: two unit systems' inputs, a
  // rounding apart, may stop it at temperatures (pressures) up to the tolerance apart. Whether the
  // two results lie within what the (p,T) exports give over that distance.
  bool WithinSolverSpread(const CatalogEntry& e, double r1, double r2) {
    const Family f = FamilyOf(e);
    if (f != Family::kPH && f != Family::kPS && f != Family::kPV && f != Family::kTV) return false;
    if (f == Family::kTV) {
      const double p = Value(kUnits, "StmTVP", ai_, bi_), x = Value(kUnits, "StmTVQ", ai_, bi_);
      if (std::isnan(p) || e.out != Quantity::Pressure) return false;
      State st;
      st.p = p, st.t = ai_, st.v = bi_, st.x = x;
      return std::fabs(r1 - r2) <= 2 * PTol(st) + kUnitsRel * std::fabs(r1);
    }
    const char* const t_name = f == Family::kPH ? "StmPHT" : f == Family::kPS ? "StmPST" : "StmPVT";
    const double t = Value(kUnits, t_name, ai_, bi_);
    if (std::isnan(t)) return false;
    const double tol = TTol(f, ai_, t);
    if (e.out == Quantity::Temperature) return std::fabs(r1 - r2) <= 2 * tol + kUnitsRel * std::fabs(r1);
    const char* fwd = nullptr;
    switch (e.out) {
      case Quantity::Enthalpy: fwd = "StmPTH"; break;
      case Quantity::Entropy: fwd = "StmPTS"; break;
      case Quantity::Volume: fwd = "StmPTV"; break;
      case Quantity::HeatCapacity: fwd = "StmPTC"; break;
      case Quantity::SoundSpeed: fwd = "StmPTW"; break;
      case Quantity::Dimensionless: fwd = "StmPTG"; break;
      default: return false;
    }
    const double lo = Value(kUnits, fwd, ai_, t - tol), hi = Value(kUnits, fwd, ai_, t + tol);
    if (std::isnan(lo) || std::isnan(hi)) return false;
    return std::fabs(r1 - r2) <= std::fabs(hi - lo) + kUnitsRel * std::fabs(r1);
  }

  // Whether the checked state lies so close to a boundary of the formulation (a region border,
  // the saturation line, a range bound, the critical point, an IFC-67 band) that inputs as far
  // apart as the two unit systems' conversions put them may fall on its two sides: the call at
  // either input moved by twice that distance (at least 16 ulps) gives a result beyond the
  // unit-systems tolerance. da, db: the other system's internal inputs.
  bool NearBoundary(double da, double db) {
    const double ulps = 16.0 * std::numeric_limits<double>::epsilon();
    const double step[2] = {std::max(ulps * std::fabs(ai_), 2.0 * std::fabs(da - ai_)),
                            std::max(ulps * std::fabs(bi_), 2.0 * std::fabs(db - bi_))};
    const int32_t si = (code_ & 24) | 3;
    for (double sign : {-1.0, 1.0}) {
      for (int which = 0; which < e_->inputs; ++which) {
        const double aa = which == 0 ? ai_ + sign * step[0] : ai_, bb = which == 1 ? bi_ + sign * step[1] : bi_;
        ++tally_.calls[kUnits];
        const double rr = e_->inputs == 2 ? e_->fn2(aa, bb, si) : e_->fn1(aa, si);
        if (!Agree(ri_, rr, e_->out)) return true;
      }
    }
    return false;
  }

  // ---- range ----------------------------------------------------------------------------------
  // slack: the relative rounding of a conversion from caller units (none for SI values).
  bool TemperatureInRange(double t, double p, double slack_rel = 0.0) const {
    const double slack = slack_rel * t;
    return t >= TMin() - slack && t <= TMax(p) + slack;
  }
  bool PressureInRange(double p, double t, double slack_rel = 0.0) const {
    const double slack = slack_rel * p;
    if (p < PMin() - slack || p > PMax() + slack) return false;
    return ifc67_ || !(t > kT25 && p > kP5Max + slack);
  }

  void RangeOfResult() {
    if (IsCode(ri_)) return;
    ++tally_.states[kRange];
    ++tally_.calls[kRange];  // the checked call itself
    const double r = ri_;
    const double slack = (code_ & 7) == 3 ? 0.0 : kRoundingRel;
    bool ok = true;
    switch (e_->out) {
      case Quantity::Temperature: ok = TemperatureInRange(r, 0.0, slack); break;
      case Quantity::Pressure: ok = PressureInRange(r, 0.0, slack); break;
      case Quantity::Quality: ok = r >= 0.0 && r <= 1.0; break;
      case Quantity::Volume:
      case Quantity::HeatCapacity:
      case Quantity::SoundSpeed:
      case Quantity::Dimensionless:
      case Quantity::Viscosity:
      case Quantity::Conductivity: ok = r > 0.0; break;
      case Quantity::Region: ok = r == 0.0 || r == 1.0 || r == 2.0 || r == 3.0 || r == 5.0; break;
      default: break;
    }
    if (!ok) Fail(kRange, "the result lies outside the formulation's range");
  }

  // A state's temperature and pressure inside the range.
  void RangeOfState(const State& st) {
    ++tally_.states[kRange];
    if (!std::isnan(st.t) && !TemperatureInRange(st.t, std::isnan(st.p) ? 0.0 : st.p))
      Fail(kRange, "the state's temperature %.17g K lies outside the range", st.t);
    if (!std::isnan(st.p) && !PressureInRange(st.p, std::isnan(st.t) ? 0.0 : st.t))
      Fail(kRange, "the state's pressure %.17g MPa lies outside the range at %.17g K", st.p, st.t);
    if (!std::isnan(st.x) && !(st.x >= 0.0 && st.x <= 1.0)) Fail(kRange, "the state's quality %.17g", st.x);
  }

  // ---- states ---------------------------------------------------------------------------------
  Saturation SatAtP(Invariant inv, double p) {
    Saturation s;
    s.p = p;
    if (!(p < Pc())) return s;
    s.t = Value(inv, "StmPT", p);
    s.hf = Value(inv, "StmPQH", p, 0.0);
    s.hg = Value(inv, "StmPQH", p, 1.0);
    s.sf = Value(inv, "StmPQS", p, 0.0);
    s.sg = Value(inv, "StmPQS", p, 1.0);
    s.vf = Value(inv, "StmPQV", p, 0.0);
    s.vg = Value(inv, "StmPQV", p, 1.0);
    s.cpf = Value(inv, "StmPQC", p, 0.0);
    s.cpg = Value(inv, "StmPQC", p, 1.0);
    return s;
  }

  State StateOf(Invariant inv, Family f, double a, double b) {
    State st;
    switch (f) {
      case Family::kPT:
        st.p = a, st.t = b;
        st.h = Value(inv, "StmPTH", a, b), st.s = Value(inv, "StmPTS", a, b), st.v = Value(inv, "StmPTV", a, b);
        st.cp = Value(inv, "StmPTC", a, b);
        break;
      case Family::kPX:
        st.p = a, st.x = b, st.t = Value(inv, "StmPT", a);
        st.h = Value(inv, "StmPQH", a, b), st.s = Value(inv, "StmPQS", a, b), st.v = Value(inv, "StmPQV", a, b);
        break;
      case Family::kTX:
        st.t = a, st.x = b, st.p = Value(inv, "StmTP", a);
        st.h = Value(inv, "StmTQH", a, b), st.s = Value(inv, "StmTQS", a, b), st.v = Value(inv, "StmTQV", a, b);
        break;
      case Family::kPH:
        st.p = a, st.h = b, st.t = Value(inv, "StmPHT", a, b), st.x = Value(inv, "StmPHQ", a, b);
        st.s = Value(inv, "StmPHS", a, b), st.v = Value(inv, "StmPHV", a, b), st.cp = Value(inv, "StmPHC", a, b);
        break;
      case Family::kPS:
        st.p = a, st.s = b, st.t = Value(inv, "StmPST", a, b), st.x = Value(inv, "StmPSQ", a, b);
        st.h = Value(inv, "StmPSH", a, b), st.v = Value(inv, "StmPSV", a, b), st.cp = Value(inv, "StmPSC", a, b);
        break;
      case Family::kPV: st.p = a, st.v = b, st.t = Value(inv, "StmPVT", a, b), st.x = Value(inv, "StmPVQ", a, b); break;
      case Family::kTV: st.t = a, st.v = b, st.p = Value(inv, "StmTVP", a, b), st.x = Value(inv, "StmTVQ", a, b); break;
      case Family::kHS:
        st.h = a, st.s = b, st.p = Value(inv, "StmHSP", a, b), st.t = Value(inv, "StmHST", a, b);
        st.x = Value(inv, "StmHSQ", a, b), st.v = Value(inv, "StmHSV", a, b);
        break;
      case Family::kTH:
        st.t = a, st.h = b, st.p = Value(inv, "StmTHP", a, b), st.x = Value(inv, "StmTHQ", a, b);
        st.s = Value(inv, "StmTHS", a, b), st.v = Value(inv, "StmTHV", a, b);
        break;
      case Family::kTS:
        st.t = a, st.s = b, st.p = Value(inv, "StmTSP", a, b), st.x = Value(inv, "StmTSQ", a, b);
        st.h = Value(inv, "StmTSH", a, b), st.v = Value(inv, "StmTSV", a, b);
        break;
      case Family::kHX:
        st.h = a, st.x = b, st.p = Value(inv, "StmHQP", a, b), st.t = Value(inv, "StmHQT", a, b);
        st.s = Value(inv, "StmHQS", a, b), st.v = Value(inv, "StmHQV", a, b);
        break;
      case Family::kSX:
        st.s = a, st.x = b, st.p = Value(inv, "StmSQP", a, b), st.t = Value(inv, "StmSQT", a, b);
        st.h = Value(inv, "StmSQH", a, b), st.v = Value(inv, "StmSQV", a, b);
        break;
      default: break;
    }
    return st;
  }

  // A state from (p,T), (p,x) or (T,x): its range, its phase, and the inverse exports find it
  // again from its h, s and v.
  void ForwardState(Family f) {
    if (IsCode(ri_)) return;
    const State st = StateOf(kRoundTrip, f, ai_, bi_);
    RangeOfState(st);
    if (std::isnan(st.p) || std::isnan(st.t)) return;
    if (f == Family::kPT) Phase(f, st);
    ++tally_.states[kRoundTrip];
    if (!std::isnan(st.h)) FindAgain(Family::kPH, st.p, st.h, st);
    if (!std::isnan(st.s)) FindAgain(Family::kPS, st.p, st.s, st);
    if (!ifc67_ && !std::isnan(st.v)) {
      FindAgain(Family::kPV, st.p, st.v, st);
      FindAgain(Family::kTV, st.t, st.v, st);
    }
  }

  // The inverse export of pair g finds the forward state again: it gives no code (the state lies
  // inside the range and its input inside the input range), and its state gives the input back.
  void FindAgain(Family g, double a, double b, const State& fwd) {
    if (!fail_.empty()) return;
    const Quantity qa = g == Family::kTV ? Quantity::Temperature : Quantity::Pressure;
    const Quantity qb = g == Family::kPH ? Quantity::Enthalpy : g == Family::kPS ? Quantity::Entropy : Quantity::Volume;
    if (!InInputRange(qa, a) || !InInputRange(qb, b) || !Ifc67InputInRange(qb, b)) return;
    if (!StrictlyInside(fwd)) return;
    // Where the saturation temperature lies below 282 K a liquid volume may belong to two
    // temperatures (the density maximum), and between 611 and about 820 Pa the ten-temperature
    // scan of the (p,v) solver refuses the exact saturated-liquid volume (the densest state of
    // such an isobar): liquid states there are not looked for from v.
    if (g == Family::kPV && fwd.p < kPc97) {
      const double ts = Value(kRoundTrip, "StmPT", fwd.p);
      const bool liquid = fwd.x < 1e-9 || (std::isnan(fwd.x) && fwd.t <= ts);  // 1e-9: the (p,v) snap to x = 0
      if (!std::isnan(ts) && ts < kDensityMaxTsat && liquid) return;
    }
    const State st = StateOf(kRoundTrip, g, a, b);
    const bool solved = g == Family::kTV ? !std::isnan(st.p) : !std::isnan(st.t);
    if (solved) RangeOfState(st);
    if (!fail_.empty()) return;
    if (!solved || std::isnan(st.x)) {
      Fail(kRoundTrip, "the state (p %.17g MPa, T %.17g K, x %.17g) is not found from its %s %.17g", fwd.p, fwd.t,
           fwd.x,
           g == Family::kPH   ? "h"
           : g == Family::kPS ? "s"
                              : "v",
           b);
      return;
    }
    if (!GivesInputBack(g, a, b, st)) return;
    if (g == Family::kTV) SamePressure(fwd, st);
    if (g != Family::kPH) QualityAcrossPairs(g, st);
  }

  // In region 3 the (T,v) pressure is the region-3 equation itself (IAPWS-IF97 Eq. 28), while the
  // (p,T) volume is a search that ends within 1e-9 MPa of p, or on a bracket 1e-14 m3/kg wide
  // (region3_volume.cpp): the pressure of the forward state's volume is p within that.
  void SamePressure(const State& fwd, const State& st) {
    // Only where the (T,v) export takes v as a region-3 volume: beside B23 a region-3 root may lie
    // beyond the region-2 volume on B23, where the neighbouring equations disagree.
    if (!fail_.empty() || Call(kRoundTrip, "StmPTR", fwd.p, fwd.t, 3) != 3.0 ||
        if97::volume::RegionTV(fwd.t, fwd.v) != 3 || !(fwd.x == 0.0 || std::isnan(fwd.x)))
      return;
    // Within 1e-5 MPa and 4e-5 K of the critical point the saturated-volume brackets of the search
    // are constants (saturation pressures above 22.06399 MPa) and the volume carries the stated
    // near-critical resolution (some 4e-4, relative) rather than the pressure tolerance.
    if (fwd.p > kPNearCritical97 && fwd.p < 2 * kPc97 - kPNearCritical97 && std::fabs(fwd.t - kTc97) < 4e-5) return;
    const double dv = 1e-10;  // m3/kg
    const double p_hi = Value(kRoundTrip, "StmTVP", fwd.t, fwd.v - dv),
                 p_lo = Value(kRoundTrip, "StmTVP", fwd.t, fwd.v + dv);
    if (std::isnan(p_hi) || std::isnan(p_lo)) return;
    const double dpdv = std::fabs(p_hi - p_lo) / (2 * dv);
    const double tol = kPRes97 + dpdv * 1e-14 + 1e-12 * fwd.p;
    if (std::fabs(st.p - fwd.p) > tol)
      Fail(kRoundTrip, "the region-3 volume %.17g m3/kg at (%.17g MPa, %.17g K) is that of %.17g MPa", fwd.v, fwd.p,
           fwd.t, st.p);
  }

  // IFC-67 enthalpy and entropy inputs: -0.006 to 1800 Btu/lb, -0.00257 to 2.88 Btu/(lb degF).
  bool Ifc67InputInRange(Quantity q, double x) const {
    if (!ifc67_) return true;
    if (q == Quantity::Enthalpy) {
      const double h = x * 0.42992261392949266;
      return h >= -0.006 && h <= 1800.0;
    }
    if (q == Quantity::Entropy) {
      const double s = x * 0.23884589662749595;
      return s >= -0.00257 && s <= 2.88;
    }
    return true;
  }

  // A forward state away from the range bounds by more than the solvers' resolution: at a bound
  // an inverse solver may land a rounding outside and refuse.
  bool StrictlyInside(const State& st) const {
    const double dt = 1e-6;  // K
    const double rp = 1e-9;  // relative, of the pressure
    if (st.t < TMin() + dt || st.t > TMax(st.p) - dt) return false;
    if (!ifc67_ && st.t > kT25 - dt && st.t < kT25 + dt && st.p > kP5Max * (1 - rp)) return false;
    if (st.p < PMin() * (1 + rp) || st.p > PMax() * (1 - rp)) return false;
    return !(!ifc67_ && st.t > kT25 && st.p > kP5Max * (1 - rp));
  }

  // A (p,v) liquid below the pressure whose saturation temperature is 282 K: one volume may
  // belong to two temperatures (the density maximum) and a volume below the densest liquid's gives
  // the densest state's temperature, which may lie past the saturation temperature.
  bool DensityMaximumLiquid(const State& st) {
    if (ifc67_ || !(st.p < kPc97) || st.x == 1.0) return false;
    const double ts = Value(kRoundTrip, "StmPT", st.p);
    return !std::isnan(ts) && ts < kDensityMaxTsat;
  }

  // A state from (p,h), (p,s), (p,v) or (T,v).
  void InverseState(Family f) {
    const State st = StateOf(kRoundTrip, f, ai_, bi_);
    const bool solved = f == Family::kTV ? !std::isnan(st.p) : !std::isnan(st.t);
    if (!solved || std::isnan(st.x)) {
      RefusedState(f);
      return;
    }
    RangeOfState(st);
    if (!fail_.empty() || (f == Family::kPV && DensityMaximumLiquid(st))) return;
    ++tally_.states[kRoundTrip];
    if (!GivesInputBack(f, ai_, bi_, st)) return;
    Phase(f, st);
    if (f != Family::kPH) QualityAcrossPairs(f, st);
  }

  // Temperature tolerance of an inverse solver at the state's temperature t and pressure p.
  double TTol(Family f, double p, double t) {
    if (ifc67_ && Ifc67CapBox(p, t)) return f == Family::kPH ? kTBoxPH67 : kTBoxPS67;
    if (ifc67_) return f == Family::kPH ? kTResPH67 : f == Family::kPS ? kTResPS67 : 0.0;
    double tol = f == Family::kPV ? kTSolvePV97 : kTSolvePHS97;
    if (backward_only_ && (f == Family::kPH || f == Family::kPS)) {
      const double region = Call(kRoundTrip, "StmPTR", p, t, 3);
      if (region == 1.0 || region == 2.0) tol = kTBackwardOnly;
    }
    if (NearRegionBorder(p, t)) tol = std::max(tol, kTBorderDisagreement);
    return tol;
  }

  // Pressure tolerance of the (T,v) solver at its state: the liquid pressure search's, the region-3
  // pressure tolerance, and the volume tolerance's share of the pressure of regions 2 and 5 (the
  // relative volume tolerance, as for a gas).
  static double PTol(const State& st) {
    if (st.x == 0.0 && st.t <= kT13) return kPSolveLiquid97;
    return kPRes97 + st.p * kVRes97 / st.v;
  }

  // Within twice the border disagreement of 623.15 K, the B23 line or 1073.15 K.
  static bool NearRegionBorder(double p, double t) {
    const double band = 2 * kTBorderDisagreement;
    if (std::fabs(t - kT25) <= band) return true;
    // From the saturation pressure at 623.15 K up (less its rounding, 1e-9 relative).
    if (p >= 16.529164252605 * (1 - 1e-9) && p <= kPMax97) {
      if (std::fabs(t - kT13) <= band) return true;
      if (std::fabs(t - CSteam97::B23Temperature(p)) <= band) return true;
    }
    return false;
  }

  // Input residual of the inverse of pair f.
  double Residual(Family f) const {
    switch (f) {
      case Family::kPH: return ifc67_ ? kHRes67 : kHRes97;
      case Family::kPS: return ifc67_ ? kSRes67 : kSRes97;
      default: return kVRes97;
    }
  }

  // The exports of the inverse pair f: its input property from (p,T) and from (p,x) (or (T,x)).
  static const char* ForwardName(Family f) {
    return f == Family::kPH ? "StmPTH" : f == Family::kPS ? "StmPTS" : "StmPTV";
  }
  static const char* SatName(Family f) {
    switch (f) {
      case Family::kPH: return "StmPQH";
      case Family::kPS: return "StmPQS";
      case Family::kPV: return "StmPQV";
      default: return "StmTQV";
    }
  }

  // Whether an IFC-67 state lies where the formulation itself gives two temperatures (or none) for
  // one h or s: within 0.1 degF of 662 degF above 2398 psia, and within 0.5 degF of the boundary of
  // sub-regions 2 and 3.
  static bool Ifc67Ambiguous(double p, double t) {
    const double psia = p * kPsiPerMPa, f = KToDegF(t);
    if (psia > 2398.0 && std::fabs(f - 662.0) <= 0.1) return true;
    CSteam67 st;
    const int below = st.SubRegionPT(psia, f - 0.5), above = st.SubRegionPT(psia, f + 0.5);
    return (below == 2 && above == 3) || (below == 3 && above == 2);
  }
  // The near-critical box of IFC-67: 3183-3221 psia, 704.3-705.7 degF, widened by the distance a
  // temperature from it may lie from its state.
  static bool Ifc67CapBox(double p, double t) {
    const double psia = p * kPsiPerMPa, f = KToDegF(t);
    return psia >= 3183.0 && psia <= 3221.0 && f >= 704.3 - 0.1 && f <= 705.7 + 0.1;
  }

  // The inverse state st of the input (a, b) of pair f gives b back. False when it does not, or
  // where the state cannot be checked further (documented exclusions).
  bool GivesInputBack(Family f, double a, double b, const State& st) {
    if (ifc67_ && Ifc67Ambiguous(st.p, st.t)) return false;
    // IFC-67 states from 30 to 32 degF lie inside the engine's range but below the 273.15 K the
    // (p,T) exports' converters accept: they cannot be put back.
    if (ifc67_ && st.t < kTMin97) return false;
    GivesInputBackOrFails(f, a, b, st);
    if (fail_.empty()) return true;
    if (BelowDensestLiquid(f, a, b, st)) fail_.clear();
    return false;
  }

  // A (p,v) input below the smallest liquid volume of its isobar (near the density maximum): the
  // (p,v) exports give the densest state's temperature for it, as documented.
  bool BelowDensestLiquid(Family f, double p, double v, const State& st) {
    if (f != Family::kPV || !(st.x == 0.0) || !(st.t < 300.0)) return false;
    const double vmin = DensestLiquidVolume(p);
    return !std::isnan(vmin) && v < vmin;
  }

  void GivesInputBackOrFails(Family f, double a, double b, const State& st) {
    const double res = Residual(f);
    if (f == Family::kTV) {
      // Pressure from (T,v): v back from (p,T) within the volume tolerance, the region-3 pressure
      // tolerance allowed for; or the saturation pressure and the quality giving v back.
      const double t = a;
      const double ps = t < kTc97 ? Value(kRoundTrip, "StmTP", t) : kNaN;
      if (!std::isnan(ps) && st.x > 0.0 && st.x < 1.0) {
        const double vx = Value(kRoundTrip, "StmTQV", t, st.x);
        const double vf = Value(kRoundTrip, "StmTQV", t, 0.0), vg = Value(kRoundTrip, "StmTQV", t, 1.0);
        if (std::fabs(st.p - ps) > kPRes97 + 1e-12 * ps)
          Fail(kRoundTrip, "two-phase (x %.17g) at %.17g MPa, saturation pressure %.17g MPa", st.x, st.p, ps);
        else if (!(std::fabs(vx - b) <= res + 1e-9 * std::fabs(vg - vf) + 1e-12 * b))
          Fail(kRoundTrip, "two-phase at %.17g MPa with x %.17g, whose volume is %.17g", st.p, st.x, vx);
        return;
      }
      // Single-phase, or saturated: v between its values at p -+ tol (at T -+ the border
      // disagreement beside a region border), and the saturated phase's on the saturation line.
      double lo = std::numeric_limits<double>::infinity(), hi = -lo;
      auto take = [&](double y) {
        if (std::isnan(y)) return;
        lo = std::min(lo, y), hi = std::max(hi, y);
      };
      const double tol_p = PTol(st);
      const double tol_t = NearRegionBorder(st.p, t) ? kTBorderDisagreement : 0.0;
      for (double pp : {st.p - tol_p, st.p, st.p + tol_p}) take(Value(kRoundTrip, "StmPTV", pp, t));
      for (double tt : {t - tol_t, t + tol_t}) take(Value(kRoundTrip, "StmPTV", st.p, tt));
      if (!std::isnan(ps) && std::fabs(st.p - ps) <= tol_p && (st.x == 0.0 || st.x == 1.0))
        take(Value(kRoundTrip, "StmTQV", t, st.x));
      if (!(b >= lo - res - 1e-12 * b && b <= hi + res + 1e-12 * b))
        Fail(kRoundTrip, "at the state's pressure %.17g MPa (x %.17g) the volume is %.17g to %.17g", st.p, st.x, lo,
             hi);
      return;
    }
    // Pressure given: T from (p,h), (p,s), (p,v).
    const double p = a;
    const double ts = p < Pc() ? Value(kRoundTrip, "StmPT", p) : kNaN;
    const double tol_t = TTol(f, p, st.t);
    if (!std::isnan(ts) && std::fabs(st.t - ts) <= std::max(tol_t, 1e-12 * ts) && (st.x > 0.0 && st.x < 1.0)) {
      const double yx = Value(kRoundTrip, SatName(f), p, st.x);
      const double yf = Value(kRoundTrip, SatName(f), p, 0.0), yg = Value(kRoundTrip, SatName(f), p, 1.0);
      // At the pressure whose saturation temperature is 623.15 K the solver may mix the saturated
      // phases of either side of the border: allow the equations' disagreement there.
      double border = 0.0;
      if (!ifc67_ && std::fabs(ts - kT13) <= kTSplit) {
        // The saturated phases of regions 1 and 2 against those of region 3: a pressure a hair
        // above and below, whose saturation temperatures lie on either side of 623.15 K.
        const char* sat = SatName(f);
        for (double x : {0.0, 1.0}) {
          const double y_hi = Value(kRoundTrip, sat, p * (1 + 1e-11), x),
                       y_lo = Value(kRoundTrip, sat, p * (1 - 1e-11), x);
          border += std::isnan(y_hi) || std::isnan(y_lo) ? 0.0 : std::fabs(y_hi - y_lo);
        }
      }
      if (!(std::fabs(yx - b) <= res + border + 1e-9 * std::fabs(yg - yf) + 1e-12 * std::fabs(b)))
        Fail(kRoundTrip, "two-phase at %.17g K with x %.17g, whose input property is %.17g", st.t, st.x, yx);
      return;
    }
    // Single-phase, or saturated: the input between its values at T -+ tol (and at the saturated
    // phase of the state's quality on the saturation line).
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    auto take = [&](double y) {
      if (std::isnan(y)) return;
      lo = std::min(lo, y), hi = std::max(hi, y);
    };
    for (double tt : {st.t - tol_t, st.t, st.t + tol_t}) {
      take(Value(kRoundTrip, ForwardName(f), p, std::min(std::max(tt, std::max(TMin(), kTMin97)), TMax(p))));
    }
    if (!std::isnan(ts) && std::fabs(st.t - ts) <= std::max(tol_t, 1e-12 * ts) && (st.x == 0.0 || st.x == 1.0)) {
      take(Value(kRoundTrip, SatName(f), p, st.x));
    }
    const double slack = res + 1e-12 * std::fabs(b);
    if (!(b >= lo - slack && b <= hi + slack))
      Fail(kRoundTrip, "at the state's temperature %.17g K (x %.17g) the input property is %.17g to %.17g", st.t, st.x,
           lo, hi);
  }

  // An inverse export refused the input: the state lies outside the range, and then the code is
  // not -2500.
  void RefusedState(Family f) {
    ++tally_.states[kRange];
    const int inside = InsideRange(f, ai_, bi_);
    const double code = IsCode(ri_) ? ri_ : -2500.0;
    if (inside > 0 && !(code == -2000.0)) {
      Fail(kRoundTrip, "the state lies inside the range but the inverse export refuses it");
    } else if (inside < 0 && code == -2500.0) {
      Fail(kRange, "the state lies outside the range but the code says the solver did not converge");
    }
  }

  // The smallest liquid volume of the isobar p: at 273.15 K, at the density maximum or at the
  // saturation temperature below 300 K (a golden-section search: v is unimodal there); NaN below
  // the triple-point pressure, where no liquid lies inside the range.
  double DensestLiquidVolume(double p) {
    const double ts = p < kPc97 ? Value(kRange, "StmPT", p) : kNaN;
    const double top = std::isnan(ts) ? 300.0 : std::min(300.0, ts);
    if (top < kTMin97) return kNaN;
    double lo = kTMin97, hi = top;
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    for (int i = 0; i < 60 && hi - lo > 1e-9; ++i) {
      const double t1 = hi - g * (hi - lo), t2 = lo + g * (hi - lo);
      const double v1 = Value(kRange, "StmPTV", p, t1), v2 = Value(kRange, "StmPTV", p, t2);
      if (std::isnan(v1) || std::isnan(v2)) break;
      if (v1 < v2)
        hi = t2;
      else
        lo = t1;
    }
    double vmin = std::numeric_limits<double>::infinity();
    for (double t : {kTMin97, 0.5 * (lo + hi), top}) {
      const double v = Value(kRange, "StmPTV", p, t);
      if (!std::isnan(v)) vmin = std::min(vmin, v);
    }
    return std::isinf(vmin) ? kNaN : vmin;
  }

  // +1 when the input (a, b) of pair f describes a state inside the range (by a margin), -1 when it
  // describes one outside, 0 at a bound or where it cannot be told.
  int InsideRange(Family f, double a, double b) {
    const double pm = 1e-9;
    if (f == Family::kTV) {
      if (ifc67_) return 0;
      const double t = a, pmax = t > kT25 ? kP5Max : kPMax97;
      const double vlo = Value(kRange, "StmPTV", pmax, t), vhi = Value(kRange, "StmPTV", kPMin97, t);
      if (std::isnan(vlo) || std::isnan(vhi)) return 0;
      if (b > vlo * (1 + pm) + kVRes97 && b < vhi * (1 - pm)) return 1;
      if (b < vlo * (1 - pm) - kVRes97 || b > vhi * (1 + pm)) return -1;
      return 0;
    }
    const double p = a;
    if (p < PMin() || p > PMax()) return -1;
    const char* fwd = ForwardName(f);
    double ylo = std::numeric_limits<double>::infinity();
    if (f == Family::kPV) {
      ylo = DensestLiquidVolume(p);
      if (std::isnan(ylo)) return 0;  // below the triple-point pressure: no liquid, v of vapour
    } else {
      ylo = Value(kRange, fwd, p, TMin() < kTMin97 ? kTMin97 : TMin());
    }
    const double yhi = Value(kRange, fwd, p, TMax(p));
    if (std::isnan(ylo) || std::isnan(yhi) || std::isinf(ylo)) return 0;
    const double res = Residual(f);
    const double margin = pm * std::max(std::fabs(ylo), std::fabs(yhi)) + res;
    if (!Ifc67InputInRange(f == Family::kPH ? Quantity::Enthalpy : Quantity::Entropy, b)) return 0;
    if (b > ylo + margin && b < yhi - margin) return 1;
    if (b < ylo - margin || b > yhi + margin) return -1;
    return 0;
  }

  // ---- (h,s), (T,h), (T,s), (h,x), (s,x) ----------------------------------------------------------
  // A state of these pairs: a code only where the header documents it; its pressure, temperature
  // and quality inside the range; its p and T (two-phase, or on the saturation line, its quality)
  // put back into the (p,T) ((T,x)) exports give its h, s and v within the solver's tolerance; and
  // it lies on its quality's side of the saturation line.
  void HsPairState(Family f) {
    if (IsCode(ri_)) {
      HsPairCode(f);
      return;
    }
    const State st = StateOf(kRoundTrip, f, ai_, bi_);
    if (std::isnan(st.p) || std::isnan(st.t) || std::isnan(st.x)) {
      Fail(kRoundTrip,
           "a result, but the pair's pressure, temperature or quality export refuses the state (p %.17g, "
           "T %.17g, x %.17g)",
           st.p, st.t, st.x);
      return;
    }
    RangeOfState(st);
    if (!fail_.empty()) return;
    // Bit 4 leaves the (h,s) states of regions 1 and 2 at the backward equations' p and T, some
    // 1e-4 of p and 25 mK away (IAPWS SR2-01, IAPWS-IF97 Eqs. 11, 22-24), unrefined as the header
    // says: not put back here (if97_hs_backward_test holds those equations to their tables).
    if (f == Family::kHS && backward_only_) {
      // Their quality, where no saturation line lies near for those distances to cross.
      if (st.p >= kPc97) QualityAcrossPairs(f, st);
      return;
    }
    ++tally_.states[kRoundTrip];
    const bool on_line = f == Family::kHX || f == Family::kSX || (st.x > 0.0 && st.x < 1.0);
    if (on_line)
      HsPairMixture(f, st);
    else
      HsPairSinglePhase(f, st);
    if (fail_.empty()) HsPairPhase(f, st);
    if (!on_line) QualityAcrossPairs(f, st);
  }

  // The codes the header documents for a state inside the input ranges.
  void HsPairCode(Family f) {
    ++tally_.states[kRange];
    const double c = ri_;
    // cp of a two-phase state; w of one without an expansion velocity, and the isentropic exponent
    // w^2/(p v) with it.
    const bool no_state =
        (e_->out == Quantity::HeatCapacity || e_->out == Quantity::SoundSpeed || e_->out == Quantity::Dimensionless) &&
        c == -2000.0;
    bool documented = false;
    switch (f) {
      case Family::kHS: documented = no_state || c == -2600.0 || c == -2500.0; break;
      case Family::kTH: documented = no_state || c == -1300.0 || c == -1200.0 || c == -2700.0 || c == -2500.0; break;
      case Family::kTS: documented = no_state || c == -1300.0 || c == -1200.0 || c == -2500.0; break;
      case Family::kHX: documented = c == -2100.0 || c == -2200.0; break;
      case Family::kSX: documented = c == -2300.0 || c == -2400.0; break;
      default: break;
    }
    if (!documented) {
      Fail(kRange, "a code the header does not document for this pair");
      return;
    }
    // -2700: h hardly depends on the pressure. It does so least at the lowest pressure (the
    // departure from the ideal gas grows with p): there 1 % of p moves h by less than 1e-12 of h.
    if (c == -2700.0) {
      ++tally_.states[kRoundTrip];
      const double h0 = Value(kRoundTrip, "StmPTH", kPMin97, ai_),
                   h1 = Value(kRoundTrip, "StmPTH", kPMin97 * 1.01, ai_);
      if (!std::isnan(h0) && !std::isnan(h1) && std::fabs(h1 - h0) >= 1e-12 * std::fabs(h0))
        Fail(kRoundTrip, "pressure undetermined, but at 1e-7 MPa 1 %% of p moves h by %.17g", h1 - h0);
    }
  }

  // Along the saturation line (or two-phase from (h,s), (T,h), (T,s)): the pressure is the
  // saturation pressure of T and the mixture of quality x at T has the state's h, s and v.
  void HsPairMixture(Family f, const State& st) {
    if (!(st.t < kTc97 + 1e-9)) {
      Fail(kRoundTrip, "a two-phase or saturated state above the critical temperature");
      return;
    }
    // Within 4e-5 K of the critical temperature (saturation pressures above 22.06399 MPa) the
    // saturated phases carry the region-3 search's near-critical resolution, some 4e-4 of v: the
    // mixture is not resolved to the search's bracket (h 3.1e-6 kJ/kg and s 1.4e-8 kJ/(kg K)
    // beyond it at 647.09596-647.09600 K, measured).
    if (st.t > kTc97 - 4e-5) return;
    const double ps = Value(kRoundTrip, "StmTP", st.t);
    // The temperature of (h,s) to 1e-9 K; (h,x), (s,x) to the bracket; (T,h), (T,s) T exact.
    // (h,x), (s,x): the search returns the end of its bracket with the smaller residual, which
    // need not be the nearer one: two bracket widths (measured 1.5e-11 K beyond one at
    // 647.09599997 K, where h' changes by 2e5 kJ/kg per K).
    const double dt = f == Family::kHS ? 1e-9 : f == Family::kHX || f == Family::kSX ? 2 * kBracketRel97 * st.t : 0.0;
    if (std::isnan(ps) || std::fabs(st.p - ps) > kEvalRel * ps) {
      Fail(kRoundTrip, "two-phase (x %.17g) at %.17g MPa, saturation pressure %.17g MPa", st.x, st.p, ps);
      return;
    }
    // The two saturated phases' difference rounds to some 1e-9 of itself in the mixture. Above
    // 623.15 K the (h,s) search's saturated phases are region-3 roots found from other starts than
    // those of the (T,x) exports: 5e-9 (an (h,s) mixture at 642.66 K lay 3.2e-9 of v'' - v' from
    // the (T,x) one, measured).
    const double mixed = f == Family::kHS && st.t > kT13 ? 5e-9 : 1e-9;
    auto back = [&](const char* name, double y, double floor, const char* what) {
      if (std::isnan(y) || !fail_.empty()) return;
      double lo = std::numeric_limits<double>::infinity(), hi = -lo;
      for (double tt : {st.t - dt, st.t, st.t + dt}) {
        const double yy = Value(kRoundTrip, name, std::min(tt, kTc97), st.x);
        if (!std::isnan(yy)) lo = std::min(lo, yy), hi = std::max(hi, yy);
      }
      const double yf = Value(kRoundTrip, name, st.t, 0.0), yg = Value(kRoundTrip, name, st.t, 1.0);
      const double slack =
          floor + EvalRounding(y) + (std::isnan(yf) || std::isnan(yg) ? 0.0 : mixed * std::fabs(yg - yf));
      if (!(y >= lo - slack && y <= hi + slack))
        Fail(kRoundTrip, "two-phase at %.17g K with x %.17g: %s %.17g, the mixture's %.17g to %.17g", st.t, st.x, what,
             y, lo, hi);
    };
    back("StmTQH", st.h, f == Family::kHS ? kHSatHS97 : 0.0, "h");
    back("StmTQS", st.s, 0.0, "s");
    back("StmTQV", st.v, 0.0, "v");
  }

  // Single-phase (or saturated): h, s and v of the state's p and T from the (p,T) exports, over
  // the solver's distance from the state (the saturated phase of its quality as well on the
  // saturation line).
  void HsPairSinglePhase(Family f, const State& st) {
    // The (h,s) solve takes a region-3 solution up to 1e-9 of T beyond 623.15 K or the B23 line
    // (solve_hs.cpp, kSatSlack), where the (p,T) exports use the neighbouring region: it carries
    // the region-3 residuals too (measured 1.4e-8 kJ/kg in h at 38.95 MPa, 729.256 K, on B23).
    // Such a state is put back on both sides of the border, over that slack.
    const bool border =
        f == Family::kHS && st.p >= 16.529164252605 &&
        (std::fabs(st.t - kT13) <= 1e-9 * st.t || std::fabs(st.t - CSteam97::B23Temperature(st.p)) <= 1e-9 * st.t);
    const bool r3 = border || Call(kRoundTrip, "StmPTR", st.p, st.t, 3) == 3.0;
    double dp = f == Family::kHS ? kPStepRelHS97 * st.p + kPStepAbsHS97 : kBracketRel97 * st.p;
    // A region-3 state's p is the basic equation's at its (v,T); the (p,T) exports find v again by
    // a search to 1e-9 MPa.
    if (r3) dp += kPRes97;
    // In region 3 the Jacobian of the (h,s) iteration is a forward difference, and its last step
    // may fall short of the distance to the state by its own size: 1.2e-9 kJ/(kg K) in s beyond the
    // 1e-7 K range at 25 MPa, 676.81 K, beside the pseudo-critical line (measured).
    const double dt = f == Family::kHS ? std::max((r3 ? 2.0 : 1.0) * kTStepHS97, border ? 1e-9 * st.t : 0.0) : 0.0;
    const double ts = st.p < kPc97 ? Value(kRoundTrip, "StmPT", st.p) : kNaN;
    const bool saturated = !std::isnan(ts) && std::fabs(st.t - ts) <= std::max(dt, kEvalRel * ts);
    auto back = [&](const char* fwd, const char* sat, double y, double floor, const char* what) {
      if (std::isnan(y) || !fail_.empty()) return;
      double lo = std::numeric_limits<double>::infinity(), hi = -lo;
      auto take = [&](double yy) {
        if (!std::isnan(yy)) lo = std::min(lo, yy), hi = std::max(hi, yy);
      };
      for (double pp : {st.p - dp, st.p + dp}) take(Value(kRoundTrip, fwd, std::max(pp, kPMin97), st.t));
      double ys[3];
      for (int k = 0; k < 3; ++k) {
        ys[k] = Value(kRoundTrip, fwd, st.p, std::min(std::max(st.t + (k - 1) * dt, kTMin97), TMax(st.p)));
        take(ys[k]);
      }
      // Beside the border the values at T -+ dt may come from the other region's equation: each
      // side's also continued linearly across it (a region-2 state 1e-7 K from B23 at 25 MPa lay
      // 0.4e-9 kJ/(kg K) beyond the region-3 values, measured).
      if (border) {
        take(2 * ys[1] - ys[0]);
        take(2 * ys[1] - ys[2]);
      }
      if (saturated) take(Value(kRoundTrip, sat, st.p, st.x));
      const double slack = floor + EvalRounding(y);
      if (!(y >= lo - slack && y <= hi + slack))
        Fail(kRoundTrip, "at the state's %.17g MPa, %.17g K (x %.17g) %s is %.17g to %.17g, the state's %.17g", st.p,
             st.t, st.x, what, lo, hi, y);
    };
    // The region-3 (p,T) volume search leaves h and s within its residuals.
    back("StmPTH", "StmPQH", st.h, r3 ? kHRes97 : 0.0, "h");
    back("StmPTS", "StmPQS", st.s, r3 ? kSRes97 : 0.0, "s");
    back("StmPTV", "StmPQV", st.v, r3 ? kVRes97 : 0.0, "v");
  }

  // Below the critical pressure a state of quality 0 lies at or below the saturation temperature
  // of its pressure (at or above the saturation pressure of its temperature), one of quality 1 at
  // or above it, and a two-phase state on it.
  void HsPairPhase(Family f, const State& st) {
    if (f == Family::kHX || f == Family::kSX) return;  // on the line by construction, checked above
    // Above 22.06399 MPa the saturated states carry the region-3 search's near-critical resolution;
    // at 623.15 K the saturated liquid is that of region 1 or region 3.
    if (!(st.p < kPNearCritical97) || std::fabs(st.t - kT13) <= kTSplit) return;
    const double ts = Value(kPhase, "StmPT", st.p);
    if (std::isnan(ts) || std::fabs(ts - kT13) <= kTSplit) return;
    ++tally_.states[kPhase];
    // How far the solver's temperature (pressure) may lie from the state's.
    const double dt = f == Family::kHS ? kTStepHS97 : 0.0;
    const double tol = std::max(dt, kEvalRel * ts);
    if (st.x > 0.0 && st.x < 1.0) {
      if (std::fabs(st.t - ts) > std::max(f == Family::kHS ? 1e-9 : 0.0, kEvalRel * ts))
        Fail(kPhase, "two-phase (x %.17g) at %.17g K, saturation temperature %.17g K", st.x, st.t, ts);
    } else if (st.x == 0.0 ? st.t > ts + tol : st.t < ts - tol) {
      Fail(kPhase, "quality %.17g at %.17g K, saturation temperature %.17g K", st.x, st.t, ts);
    }
  }

  // ---- quality across pairs ---------------------------------------------------------------------
  // A single-phase state has one quality whichever pair describes it: 0 liquid-like, 1 vapour-like,
  // supercritical or gas (the header's rule, at every pressure). The (p,h) exports are the
  // reference: a state from (p,s), (p,v), (T,v), (h,s), (T,h) or (T,s) has the quality the (p,h)
  // exports give at its p and h. Where the quality changes (the saturation line, the critical
  // isotherm below 22.064 MPa, the critical isobar in region 3, 623.15 K above the saturation
  // pressure there), a state within its solver's distance of the border may take either: the
  // (p,h) quality of a state that far away in p or T then decides.
  void QualityAcrossPairs(Family f, const State& st) {
    if (!fail_.empty() || ifc67_ || !(st.x == 0.0 || st.x == 1.0) || std::isnan(st.p) || std::isnan(st.t)) return;
    double dp = kPRes97, dt = 0.0;  // the region-3 (p,T) volume search below the reference h
    switch (f) {
      case Family::kPS:
      case Family::kPV: dt = TTol(f, st.p, st.t); break;
      case Family::kTV: dp += PTol(st); break;
      case Family::kHS:
        // Bit 4: the backward equations' p and T, within about 1e-4 of p and 25 mK (see HsPairState).
        dt = backward_only_ ? kTBackwardOnly : kTStepHS97;
        dp += backward_only_ ? 1e-4 * st.p : kPStepRelHS97 * st.p + kPStepAbsHS97;
        break;
      case Family::kTH:
      case Family::kTS: dp += kBracketRel97 * st.p; break;
      default: return;
    }
    if (NearRegionBorder(st.p, st.t)) dt = std::max(dt, kTBorderDisagreement);
    // A saturated state: its side is the phase invariant's.
    if (st.p < kPc97) {
      const double ts = Value(kPhase, "StmPT", st.p);
      if (!std::isnan(ts) && std::fabs(st.t - ts) <= dt + kEvalRel * ts) return;
    }
    ++tally_.states[kPhase];
    auto quality = [&](double p, double t, double h) {
      if (std::isnan(h)) h = Value(kPhase, "StmPTH", p, t);
      return std::isnan(h) ? kNaN : Value(kPhase, "StmPHQ", p, h);
    };
    const double h = std::isnan(st.h) ? Value(kPhase, "StmPTH", st.p, st.t) : st.h;
    const double q = quality(st.p, st.t, h);
    if (std::isnan(q) || q == st.x) return;
    for (double sign_p : {-1.0, 0.0, 1.0}) {
      for (double sign_t : {-1.0, 0.0, 1.0}) {
        if ((sign_p == 0.0 && sign_t == 0.0) || (sign_t != 0.0 && dt == 0.0)) continue;
        const double pp = st.p + sign_p * dp, tt = std::min(std::max(st.t + sign_t * dt, kTMin97), TMax(pp));
        if (quality(pp, tt, kNaN) == st.x) return;
      }
    }
    Fail(kPhase, "quality %.17g at %.17g MPa, %.17g K, but the (p,h) state of its p and h %.17g has quality %.17g",
         st.x, st.p, st.t, h, q);
  }

  // ---- phase ----------------------------------------------------------------------------------
  enum class Side { kLiquid, kTwoPhase, kVapour, kUnknown };

  // The side of the saturation line that the input of pair f puts the state on, and the phase
  // checks of the state's temperature, quality and properties.
  void Phase(Family f, const State& st) {
    if (!fail_.empty()) return;
    if (f == Family::kPV && DensityMaximumLiquid(st)) return;
    if (f == Family::kTV) {
      PhaseTV(st);
      return;
    }
    if (!(st.p < Pc()) || (ifc67_ && Ifc67Ambiguous(st.p, st.t))) return;
    // Above 22.06399 MPa the saturated volumes come from constant brackets of the region-3 search
    // and carry its near-critical resolution (some 4e-4, relative): the sides are not resolved.
    if (!ifc67_ && st.p > kPNearCritical97) return;
    const Saturation sat = SatAtP(kPhase, st.p);
    // At the saturation temperature 623.15 K the saturated liquid is that of region 1 or of region
    // 3, which disagree: the side of a state within their difference is not defined.
    if (std::isnan(sat.t) || (!ifc67_ && std::fabs(sat.t - kT13) <= kTSplit)) return;
    Side side = Side::kUnknown;
    auto by = [&](double y, double yf, double yg) {
      if (std::isnan(y) || std::isnan(yf) || std::isnan(yg)) return Side::kUnknown;
      return y < yf ? Side::kLiquid : y > yg ? Side::kVapour : Side::kTwoPhase;
    };
    switch (f) {
      case Family::kPT: {
        // The (p,T) exports put a state on the liquid side when p exceeds the saturation pressure at T
        // (IAPWS-IF97 Eq. 30, the IFC-67 K-function), which need not be the side T and the
        // saturation temperature of p (Eq. 31) tell within their rounding.
        const double ps = Value(kPhase, "StmTP", st.t);
        side = std::isnan(ps) ? Side::kUnknown : st.p > ps ? Side::kLiquid : st.p < ps ? Side::kVapour : Side::kUnknown;
        break;
      }
      case Family::kPH: side = by(st.h, sat.hf, sat.hg); break;
      case Family::kPS: side = by(st.s, sat.sf, sat.sg); break;
      case Family::kPV: side = sat.t < kDensityMaxTsat ? Side::kUnknown : by(st.v, sat.vf, sat.vg); break;
      default: break;
    }
    if (side == Side::kUnknown) return;
    ++tally_.states[kPhase];
    const double tol_t = f == Family::kPT ? 0.0 : TTol(f, st.p, st.t);
    double eh = (ifc67_ ? kHRes67 : kHRes97) + 1e-9 * std::fabs(sat.hg);
    double es = (ifc67_ ? kSRes67 : kSRes97) + 1e-9 * std::fabs(sat.sg);
    double ev = kVRes97 + 1e-9 * sat.vg;
    if (tol_t > 0.0 && side != Side::kTwoPhase) {
      // A solver's temperature may lie tol_t from the state's: the change of h, s and v over it
      // beside the saturation line.
      const bool liq = side == Side::kLiquid;
      const double tt = std::max(liq ? sat.t - tol_t : sat.t + tol_t, std::max(TMin(), kTMin97));
      auto change = [&](const char* name, double ysat) {
        const double y = Value(kPhase, name, st.p, tt);
        return std::isnan(y) || std::isnan(ysat) ? 0.0 : std::fabs(y - ysat);
      };
      eh += change("StmPTH", liq ? sat.hf : sat.hg);
      es += change("StmPTS", liq ? sat.sf : sat.sg);
      ev += change("StmPTV", liq ? sat.vf : sat.vg);
    }
    if (!ifc67_ && Call(kPhase, "StmPTR", st.p, st.t, 3) == 3.0) {
      // A region-3 state carries the volume search's resolution: the change of its properties as
      // p moves by the search's pressure tolerance.
      auto spread = [&](const char* name) {
        return std::fabs(Value(kPhase, name, st.p + kPRes97, st.t) - Value(kPhase, name, st.p - kPRes97, st.t));
      };
      const double dh = spread("StmPTH"), ds = spread("StmPTS"), dv = spread("StmPTV");
      eh += std::isnan(dh) ? 0.0 : dh, es += std::isnan(ds) ? 0.0 : ds, ev += std::isnan(dv) ? 0.0 : dv;
    }
    if (side == Side::kTwoPhase) {
      if (std::fabs(st.t - sat.t) > std::max(tol_t, 1e-12 * sat.t))
        Fail(kPhase, "a two-phase input but T %.17g K is not the saturation temperature %.17g K", st.t, sat.t);
      else if (!(st.x >= 0.0 && st.x <= 1.0))
        Fail(kPhase, "a two-phase input but x %.17g", st.x);
      else
        MixtureProperties(st, sat, eh, es, ev);
      return;
    }
    const bool liquid = side == Side::kLiquid;
    const char* name = liquid ? "liquid" : "vapour";
    // The temperature a solver found may lie on the saturation line's other side by its tolerance;
    // a (p,T) state's side is that of its temperature already.
    if (f != Family::kPT && (liquid ? st.t > sat.t + tol_t : st.t < sat.t - tol_t))
      Fail(kPhase, "a %s state at %.17g K, saturation temperature %.17g K", name, st.t, sat.t);
    else if (!std::isnan(st.x) && st.x != (liquid ? 0.0 : 1.0))
      Fail(kPhase, "a %s state with quality %.17g", name, st.x);
    else if (!Beside(st.h, liquid ? sat.hf : sat.hg, liquid, eh))
      Fail(kPhase, "a %s state with h %.17g, saturated %.17g", name, st.h, liquid ? sat.hf : sat.hg);
    else if (!Beside(st.s, liquid ? sat.sf : sat.sg, liquid, es))
      Fail(kPhase, "a %s state with s %.17g, saturated %.17g", name, st.s, liquid ? sat.sf : sat.sg);
    else if (!(liquid && sat.t < kDensityMaxTsat) && !Beside(st.v, liquid ? sat.vf : sat.vg, liquid, ev))
      Fail(kPhase, "a %s state with v %.17g, saturated %.17g", name, st.v, liquid ? sat.vf : sat.vg);
    else
      PhaseCp(st, sat, liquid, name);
  }

  // A two-phase state's h, s and v are the saturated phases' mixed by its quality.
  void MixtureProperties(const State& st, const Saturation& sat, double eh, double es, double ev) {
    auto mix = [&](double yf, double yg) { return yf + st.x * (yg - yf); };
    if (!std::isnan(st.h) && std::fabs(st.h - mix(sat.hf, sat.hg)) > eh)
      Fail(kPhase, "a two-phase state (x %.17g) with h %.17g, mixture %.17g", st.x, st.h, mix(sat.hf, sat.hg));
    else if (!std::isnan(st.s) && std::fabs(st.s - mix(sat.sf, sat.sg)) > es)
      Fail(kPhase, "a two-phase state (x %.17g) with s %.17g, mixture %.17g", st.x, st.s, mix(sat.sf, sat.sg));
    else if (!std::isnan(st.v) && std::fabs(st.v - mix(sat.vf, sat.vg)) > ev + 1e-9 * std::fabs(sat.vg - sat.vf))
      Fail(kPhase, "a two-phase state (x %.17g) with v %.17g, mixture %.17g", st.x, st.v, mix(sat.vf, sat.vg));
  }

  // Liquid values at or below the saturated liquid's, vapour values at or above the saturated
  // vapour's, within e.
  static bool Beside(double y, double ysat, bool liquid, double e) {
    if (std::isnan(y) || std::isnan(ysat)) return true;
    return liquid ? y <= ysat + e : y >= ysat - e;
  }

  // Within 1e-6 (relative) of the saturation temperature, below 99 % of the critical pressure, a
  // state's cp lies nearer its own phase's saturated value than the other's, where those differ
  // by more than 0.1 % (the cp of either phase changes by far less over 1e-6 of the temperature).
  void PhaseCp(const State& st, const Saturation& sat, bool liquid, const char* name) {
    if (std::isnan(st.cp) || std::isnan(sat.cpf) || std::isnan(sat.cpg)) return;
    if (!(st.p < 0.99 * Pc()) || std::fabs(st.t - sat.t) > 1e-6 * sat.t) return;
    const double own = liquid ? sat.cpf : sat.cpg, other = liquid ? sat.cpg : sat.cpf;
    if (std::fabs(own - other) <= 1e-3 * own) return;
    if (std::fabs(st.cp - own) >= std::fabs(st.cp - other))
      Fail(kPhase, "a %s state next to the saturation line with cp %.17g, saturated %.17g and %.17g", name, st.cp,
           sat.cpf, sat.cpg);
  }

  // (T,v): liquid volumes below the saturated liquid's at pressures at or above the saturation
  // pressure, vapour volumes above the saturated vapour's at pressures at or below it. A liquid
  // volume has quality 0 only below the critical pressure: at or above it every single-phase
  // state has quality 1, liquid-like region-3 volumes included (the header's rule, checked
  // against StmPHQ by the quality invariant).
  void PhaseTV(const State& st) {
    // At 623.15 K the saturated phases are those of regions 1 and 2 or of region 3 (see Phase).
    if (!(st.t < kTc97) || std::fabs(st.t - kT13) <= kTSplit) return;
    const double ps = Value(kPhase, "StmTP", st.t);
    const double vf = Value(kPhase, "StmTQV", st.t, 0.0), vg = Value(kPhase, "StmTQV", st.t, 1.0);
    if (std::isnan(ps) || std::isnan(vf) || std::isnan(vg)) return;
    ++tally_.states[kPhase];
    const double tol_p = PTol(st) + 1e-12 * ps;
    if (st.v < vf) {
      if (st.p < ps - tol_p)
        Fail(kPhase, "a liquid volume at %.17g MPa, saturation pressure %.17g MPa", st.p, ps);
      else if (st.x != 0.0 && st.p < Pc())
        Fail(kPhase, "a liquid volume with quality %.17g", st.x);
    } else if (st.v > vg) {
      if (st.p > ps + tol_p)
        Fail(kPhase, "a vapour volume at %.17g MPa, saturation pressure %.17g MPa", st.p, ps);
      else if (st.x != 1.0)
        Fail(kPhase, "a vapour volume with quality %.17g", st.x);
    } else if (std::fabs(st.p - ps) > tol_p) {
      Fail(kPhase, "a two-phase volume at %.17g MPa, saturation pressure %.17g MPa", st.p, ps);
    }
  }

  // ---- saturation line --------------------------------------------------------------------------
  void SaturationLine(Family f) {
    if (IsCode(ri_)) return;
    State st;
    if (f == Family::kSatT)
      st.t = ai_, st.p = ri_;
    else
      st.p = ai_, st.t = ri_;
    RangeOfState(st);
  }

  struct RecentState {
    bool used = false;
    Family family = Family::kOther;
    int32_t si = 0;
    double a = 0.0, b = 0.0;
  };
  static constexpr std::size_t kRecentStates = 4096;
  RecentState recent_[kRecentStates];
  RecentState* pending_ = nullptr;
  InvariantTally tally_;
  const CatalogEntry* e_ = nullptr;
  int32_t code_ = 0;
  int32_t si_ = 3;
  bool ifc67_ = false, backward_only_ = false;
  double ai_ = 0.0, bi_ = 0.0, ri_ = 0.0;
  std::string fail_;
};

}  // namespace consistency
}  // namespace aquaprop::testing

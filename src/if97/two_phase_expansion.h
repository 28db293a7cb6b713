// The expansion states of the two-phase speed of sound (two_phase_sound.cpp) that it finds
// without the (p, s) setter: below the saturation pressure at 623.15 K, the two-phase states and
// those of superheated steam (IAPWS-IF97 regions 4 and 2). p in MPa, T in K, s in kJ/(kg K),
// h in kJ/kg, v in m3/kg.
#pragma once

#include <limits>

namespace aquaprop::if97 {

// How an expansion state was found.
enum class Expansion {
  kSolved,  // h and v written
  kFailed,  // the region-2 solve failed, where the setter gives its code
  kSetter,  // a state for the (p, s) setter
};

struct ExpansionState {
  Expansion found = Expansion::kSetter;
  double h = 0.0;  // kJ/kg
  double v = 0.0;  // m3/kg
  double t = 0.0;  // K, of a state solved in region 2 or 3 (else 0)
};

// What the search knows of its isentrope (every expansion state has the entropy of the state
// whose velocity it seeks) from the region-2 states solved so far: start temperatures
// extrapolated from the latest of them, and the lowest pressure at which one was found above the
// saturated vapour by that test itself.
class Isentrope {
 public:
  // Start of the region-2 solve at pe (K), or 0 for the backward value: the temperature
  // extrapolated in pressure from the latest solved states (quadratic through three, else linear
  // through two), where pe and they lie within kNear of the spacing of the latest two.
  double Start(double pe) const;
  // Whether pe lies so far above a pressure where the state was found above the saturated vapour
  // that the saturated entropy needs no evaluation: below 16.53 MPa it falls with pressure by at
  // least 3.3e-10 kJ/(kg K) per part in 1e9 (at 0.23 MPa), over 2000 times the rounding of its
  // computed value (at most 1.4e-13 over a dense scan), so that every computed saturated entropy
  // above that pressure lies below s.
  bool AboveVapour(double pe) const { return pe >= pLowestAbove_ * (1.0 + kAboveMargin); }
  // A region-2 state solved at pe (temperature t, K); tested: whether its side was decided by the
  // saturated vapour's entropy itself.
  void Add(double pe, double t, bool tested);

  // The same for the region-3 states on the vapour side (from the saturation pressure at 623.15 K
  // on): the start temperature and volume at pe extrapolated as Start does (false where there is
  // none), and whether pe lies so far above a pressure where the state was found above the
  // saturated vapour by the setter's test that it lies above it too (up to kPVapourFalls, where
  // the exact saturated-vapour entropy falls with pressure by at least 1.1e-9 kJ/(kg K) per
  // part in 1e9, at 16.5292 MPa, far more than the rounding of its computed value).
  bool Start3(double pe, double* t, double* v) const;
  bool AboveVapour3(double pe) const { return pe >= pLowestAbove3_ * (1.0 + kAboveMargin) && pe <= kPVapourFalls; }
  // Whether such a state at pe lies below the B23 entropy too: up to kPB23Rises, where the exact
  // B23 entropy (Eq. 5 and Eq. 15) rises with pressure by at least 9e-11 kJ/(kg K) per part in
  // 1e9, far more than the rounding of its computed value (it peaks at some 19.1 MPa).
  bool BelowB23(double pe) const { return AboveVapour3(pe) && pe <= kPB23Rises; }
  void Add3(double pe, double t, double v, bool tested);

 private:
  static constexpr double kNear = 3.0;           // spacings of the latest two states
  static constexpr double kAboveMargin = 1e-9;   // relative
  static constexpr double kPVapourFalls = 22.0;  // MPa
  static constexpr double kPB23Rises = 18.5;     // MPa
  // The latest states of one region (the latest first): pressure, MPa, and up to two values.
  struct Track {
    double p[3] = {}, a[3] = {}, b[3] = {};
    int count = 0;  // states held, up to 3
    void Add(double pe, double va, double vb);
    // The value y (a or b) extrapolated to pe, or 0 where there is no start.
    double At(double pe, const double* y) const;
  };
  Track r2_, r3_;                                                   // K; K and m3/kg
  double pLowestAbove_ = std::numeric_limits<double>::infinity();   // MPa
  double pLowestAbove3_ = std::numeric_limits<double>::infinity();  // MPa
};

// The state at (pe, s) as the (p, s) setter finds it (SetPS(pe, s, h | v, false)), without the
// setter's region selection: the saturation temperature and the saturated vapour first; an
// entropy above the vapour's is region 2 by the setter's own test (its estimate of the saturated
// entropy decides as the exact value does), solved at once; otherwise the saturated liquid too,
// and between the two the mixture (the quality from s, the enthalpy and volume). Every other
// state is left to the setter: at or above the saturation pressure at 623.15 K (where the setter
// takes the 623.15 K and B23 tests), a saturation temperature below 273.15 K or above 623.15 K
// (a rounding below that pressure), an entropy below the liquid's, region 5 or above range.
// With known (the states solved before on the isentrope s, which this one joins), a state above
// the vapour by known's test needs no saturated vapour (the same decision), and a region-2 state
// is solved to the root of Eq. 15 (Newton steps from known's start, to the rounding of the
// equation; the setter's refinement stops within 1e-9 kJ/(kg K) of s): its h and v then lie
// within the setter's tolerance of the setter's, not to its bits, and no longer depend on the
// start.
ExpansionState Expand(double pe, double s, Isentrope* known = nullptr);

// The state at (pe, s) from the saturation pressure at 623.15 K on (where Expand leaves every
// state to the setter), on the isentrope of known. A state that the setter's region selection
// puts into region 3 on the vapour side is solved there as the setter solves it (the same
// bits); once one below kPVapourFalls is, states above it on the isentrope (up to that
// pressure) skip the saturated-vapour test and start the Newton iteration of region 3 from the
// temperature and volume extrapolated along the isentrope, converged as the setter's (to the
// root, with the same final volume search): their h and v lie within the rounding of the root
// of the setter's, not to its bits. The states of the other regions are solved as the setter
// solves them, through the same region selection (the same bits); a code of the region
// selection, a failed region-3 search and pressures above 50 MPa are left to the setter.
ExpansionState ExpandRegion3(double pe, double s, Isentrope* known);

}  // namespace aquaprop::if97

// The one two-phase mixer of IAPWS-IF97 states (region 4): the quality of a mixture from a
// property between its saturated values, and the properties of a mixture of given quality from
// its saturated phases, for the saturation line ((p,x), (T,x)), (p,h), (p,s), (p,v) and (T,v).
// The callers compute the phases (regions 1 and 2 up to 623.15 K, region 3 above) and store the
// result. p in MPa, v in m3/kg, h in kJ/kg, s and cp in kJ/(kg K), w in m/s.
#pragma once

#include <cmath>

#include "codes.h"
#include "if97/mask.h"
#include "if97/properties.h"
#include "if97/steam97.h"

namespace aquaprop::if97 {

inline constexpr double kSnapX = 1e-9;  // a quality this close to 0 or 1 is taken as saturated

// Quality of a mixture whose property y (enthalpy, entropy or volume) lies between the saturated
// values yl and yv; within kSnapX of 0 or 1 it is taken as saturated. Where the saturated values
// coincide (the critical point: both phases are one state) the state is reported as on the vapour
// side.
inline double MixtureQuality(double y, double yl, double yv) {
  if (!(yv > yl)) return 1.0;
  double x = (y - yl) / (yv - yl);
  if (std::fabs(x) < kSnapX) x = 0.0;
  if (std::fabs(x - 1.0) < kSnapX) x = 1.0;
  return x;
}

// Where the paths into the two-phase region differ, the one place that says how:
enum class MixRule {
  // (p,h), (p,s), and (p,v), (T,v) up to 623.15 K: the quality snapped by MixtureQuality; at
  // x = 0 or 1 the saturated phase's own heat capacity and speed of sound, between them no heat
  // capacity and the two-phase expansion velocity at the mixture's entropy.
  kSaturatedEnds,
  // (p,x), (T,x) for 0 < x < 1 (the quality as given): as kSaturatedEnds, and the state always
  // takes the code of no heat capacity, requested or not.
  kSaturationLine,
  // (p,v), (T,v) inside the region-3 dome (the quality as computed, not snapped): no heat capacity
  // and no speed of sound (the expansion velocity is defined up to 16.36 MPa, below the
  // saturation pressure at 623.15 K), stored requested or not; the enthalpy and entropy do not
  // follow a request of the speed of sound.
  kRegion3,
};

// A mixture and the fields of it that the state takes (mask bits: V, H, S, Cp, W, Derivs).
struct Mixture {
  Properties props;
  unsigned stored = 0;
};

// The mixture of quality x of the saturated phases liq and vap at pressure p for the request
// mask: the linear fields (v, h, s: kLinearFields) linear in x, cp and w by the rule. `given` names the input property
// of the state (kMaskH, kMaskS, kMaskV, or 0 on the saturation line), which keeps the value the state holds: givenS is
// the state's entropy, taken for the expansion velocity when the entropy is the input. A request of the speed of sound
// also stores the enthalpy and entropy it was found from.
inline Mixture Mix(const Properties& liq, const Properties& vap, double p, double x, unsigned mask, MixRule rule,
                   unsigned given, double givenS) {
  Mixture m;
  Properties& o = m.props;
  for (const LinearField& f : kLinearFields) o.*f.field = liq.*f.field + (vap.*f.field - liq.*f.field) * x;
  if (given == kMaskS) o.s = givenS;
  // cv, alphav and kappaT are properties of one phase (u is a linear field).
  if (mask & kMaskDerivs) {
    const bool end = rule != MixRule::kRegion3 && (x == 0.0 || x == 1.0);
    const Properties& phase = x == 0.0 ? liq : vap;
    o.cv = end ? phase.cv : STM_ERR_NOT_AVAILABLE;
    o.alphav = end ? phase.alphav : STM_ERR_NOT_AVAILABLE;
    o.kappaT = end ? phase.kappaT : STM_ERR_NOT_AVAILABLE;
  }
  if (rule == MixRule::kRegion3) {
    o.cp = STM_ERR_NOT_AVAILABLE;
    o.w = STM_ERR_NOT_AVAILABLE;
    m.stored = ((mask & kLinearBits) | kMaskCp | kMaskW) & ~given;
    return m;
  }
  unsigned stored = mask & (kLinearBits | kMaskCp | kMaskW);
  if (mask & kMaskW) stored |= kMaskH | kMaskS;
  if (rule == MixRule::kSaturationLine) stored |= kMaskCp;
  m.stored = stored & ~given;
  o.cp = x == 0.0 ? liq.cp : (x == 1.0 ? vap.cp : STM_ERR_NOT_AVAILABLE);
  if (mask & kMaskW) {
    double w = STM_ERR_NOT_AVAILABLE;
    o.w = x == 0.0
              ? liq.w
              : (x == 1.0 ? vap.w : (CSteam97::TwoPhaseSoundSpeed(p, o.s, x, &w) == 0 ? w : STM_ERR_NOT_AVAILABLE));
  }
  return m;
}

}  // namespace aquaprop::if97

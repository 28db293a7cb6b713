// Saturated and two-phase states on the IAPWS-IF97 saturation line (region 4): the saturated
// phases from regions 1 and 2 up to 623.15 K and from region 3 above, mixtures by quality.
#include "codes.h"
#include "if97/mixture.h"
#include "if97/regions.h"
#include "if97/steam97.h"

namespace aquaprop {
using if97::kT13;  // at or below, the saturated phases come from regions 1 and 2

// Saturated liquid (X = 0) or vapour (X = 1): regions 1 and 2 up to 623.15 K, region 3 above it
// (side 1 liquid-like, side 2 vapour-like), where P keeps the saturation pressure.
int CSteam97::SaturatedPhase(unsigned mask) {
  if (T <= kT13) {
    Store((X == 0.0 ? if97::Region1 : if97::Region2)(P, T, mask), mask);
    return 0;
  }
  int side = X == 0.0 ? 1 : 2;
  V = if97::Region3Volume(P, T, &side);
  Store3(if97::Region3(V, T, mask), mask & ~if97::kMaskP);
  return 0;
}

// Mixture of the saturated phases by quality (if97/mixture.h): no heat capacity; the speed of
// sound is the two-phase expansion velocity.
int CSteam97::TwoPhase(unsigned mask) {
  using namespace if97;
  unsigned m = mask & ~kMaskCp;
  if (m & kMaskW) m |= kMaskH | kMaskS;  // the speed of sound needs the entropy
  Properties liq, vap;
  if (T <= kT13) {
    liq = Region1(P, T, m & ~kMaskW);
    vap = Region2(P, T, m & ~kMaskW);
  } else {
    const unsigned m3 = m & ~(kMaskP | kMaskW);
    int side = 1;
    const double v1 = Region3Volume(P, T, &side);
    liq = Region3(v1, T, m3);
    liq.v = v1;
    side = 2;
    const double v2 = Region3Volume(P, T, &side);
    vap = Region3(v2, T, m3);
    vap.v = v2;
  }
  const Mixture mix = Mix(liq, vap, P, X, m, MixRule::kSaturationLine, 0, S);
  Store(mix.props, mix.stored);
  return 0;
}

}  // namespace aquaprop

// CSteam97: field setters with their range tests, the (p, T) state setter and its region
// dispatch (IAPWS-IF97 regions 1, 2, 3 and 5), and the isentropic exponent.
#include "if97/steam97.h"

#include "codes.h"
#include "if97/region3_isotherm.h"
#include "if97/regions.h"

namespace aquaprop {
void CSteam97::SetPT(double p, double t, unsigned mask) {
  if ((Status = SetP(p)) != 0) return;
  if ((Status = SetT(t)) != 0) return;
  Status = ComputePT(mask);
}

int CSteam97::ComputePT(unsigned mask) {
  switch (RegionPT(P, T)) {
    case 1:
      Store(if97::Region1(P, T, mask), mask);
      X = 0.0;
      return 0;
    case 2:
      Store(if97::Region2(P, T, mask), mask);
      X = 1.0;
      return 0;
    case 3: {
      int side = 0;
      const if97::Region3Isotherm isotherm(T, mask);
      V = if97::Region3Volume(P, isotherm, &side);
      if (IsCode(V)) return static_cast<int>(V);
      Store3(isotherm.At(V, mask), mask);
      // Below the critical pressure at or above the critical temperature the volume search takes
      // no side (0): the state is a gas, vapour-like as the (p,h), (p,s) and (h,s) states say.
      X = side == 1 ? 0.0 : 1.0;
      return 0;
    }
    case 5:
      Store(if97::Region5(P, T, mask), mask);
      X = 1.0;
      return 0;
    default: return STM_ERR_T_HIGH;
  }
}

double CSteam97::GetKappa() const {
  if (Status != 0 && Status > kLowestStatus) return Status;
  if (IsCode(W)) return STM_ERR_NOT_AVAILABLE;
  return Kappa(P, V, W);
}

}  // namespace aquaprop

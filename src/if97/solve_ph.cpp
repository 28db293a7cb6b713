// CSteam97 state from pressure and enthalpy: the isobar solver (isobar_solver.h) with enthalpy as
// its target (isobar_targets.h). The IAPWS-IF97 backward equations T(p,h) of regions 1 and 2
// (Eqs. 11, 22-24) start the refinement on the basic equations; region 3 (Eq. 28) is searched,
// region 5 (Eq. 32) solved by a secant from a fitted estimate. p in MPa, T in K, h in kJ/kg.
#include "if97/isobar_solver.h"
#include "if97/isobar_targets.h"
#include "if97/steam97.h"

namespace aquaprop {

void CSteam97::SetPH(double p, double h, unsigned mask, bool backwardOnly) {
  if ((Status = SetP(p)) != 0) return;
  if ((Status = SetH(h)) != 0) return;
  Status = if97::isobar::Solve<if97::isobar::Enthalpy>(P, H, mask, backwardOnly, *this);
}

}  // namespace aquaprop

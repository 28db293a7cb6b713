// CSteam97 state from pressure and entropy: the isobar solver (isobar_solver.h) with entropy as
// its target (isobar_targets.h). The IAPWS-IF97 backward equations T(p,s) of regions 1 and 2
// (Eqs. 13, 25-27) start the refinement on the basic equations; region 3 (Eq. 28) is searched,
// region 5 (Eq. 32) solved by a secant from an interpolated start. p in MPa, T in K,
// s in kJ/(kg K).
#include "if97/isobar_solver.h"
#include "if97/isobar_targets.h"
#include "if97/steam97.h"

namespace aquaprop {

void CSteam97::SetPS(double p, double s, unsigned mask, bool backwardOnly) {
  if ((Status = SetP(p)) != 0) return;
  if ((Status = SetS(s)) != 0) return;
  Status = if97::isobar::Solve<if97::isobar::Entropy>(P, S, mask, backwardOnly, *this);
}

}  // namespace aquaprop

// Speed of sound of a two-phase state: the velocity of an isentropic expansion at its point of
// maximum mass flux. Not yet available: every two-phase state reports -2000.
#include "if97/steam97.h"

namespace aquaprop {

int CSteam97::TwoPhaseSoundSpeed(double, double, double, double*) { return -2000; }

}  // namespace aquaprop

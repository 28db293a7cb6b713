// One set of the library's engines. The exports run on the one global set; a caller-owned set
// runs the same frame on its own state.
#pragma once

#include "if97/steam97.h"
#include "ifc67/steam67.h"
#include "transport/transport.h"

namespace aquaprop {

// Members are constructed in declaration order and destroyed in reverse.
struct Engines {
  CSteam97 steam97;
  CTransport transport;
  CSteam67 steam67;
};

// The library's one set, constructed when the library is loaded and destroyed at unload.
Engines& GlobalEngines();

}  // namespace aquaprop

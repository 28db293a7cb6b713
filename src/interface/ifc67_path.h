// The IFC-67 evaluations of the rows whose family has an IFC-67 path (option-code bit 3).
// Inputs and results in internal units (MPa, K, kJ/kg, kJ/(kg K), m3/kg).
#pragma once

#include "interface/engines.h"

namespace aquaprop::interface {

// Until the IFC-67 engine is wired in, its path reports the property as not available.
struct Ifc67Pending {
  static double Ifc67(Engines&, double, double) { return -2000.0; }
  static double Ifc67(Engines&, double) { return -2000.0; }
};

}  // namespace aquaprop::interface

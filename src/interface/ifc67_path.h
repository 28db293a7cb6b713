// The IFC-67 path of the rows whose family has one (option-code bit 3): the internal SI inputs
// go to CSteam67 in English units (psia, degF, Btu/lb, Btu/(lb degF)), by the output converter of
// unit system 0, and its result comes back to internal units, an error code unchanged.
#pragma once

#include "codes.h"
#include "interface/engines.h"
#include "interface/units.h"

namespace aquaprop::interface {

constexpr unsigned kEngineUnits67 = 0;  // the English unit system of the unit table

// An internal value in the engine's unit.
template <Quantity Q>
double ToEngine67(double internal) {
  return ConvertOut<Q>(internal, kEngineUnits67);
}

// An engine result in internal units: (value + offset) / factor of unit system 0.
template <Quantity Q>
double FromEngine67(double value) {
  if (IsCode(value)) return value;
  return (value + OffsetOf(Q, kEngineUnits67)) / kUnitTable[FactorOf(Q)][kEngineUnits67];
}

using Ifc67Op1 = double (CSteam67::*)(double);
using Ifc67Op2 = double (CSteam67::*)(double, double);

// Rows with an IFC-67 path name the engine operation; the frame converts around it.
template <Ifc67Op1 Op>
struct Ifc67Path1 {
  static constexpr Ifc67Op1 kIfc67 = Op;
};
template <Ifc67Op2 Op>
struct Ifc67Path2 {
  static constexpr Ifc67Op2 kIfc67 = Op;
};

template <class Row>
double Ifc67Step(Engines& e, double a, double b) {
  const double r = (e.steam67.*Row::kIfc67)(ToEngine67<Row::kA>(a), ToEngine67<Row::kB>(b));
  return FromEngine67<Row::kOut>(r);
}

template <class Row>
double Ifc67Step(Engines& e, double a) {
  return FromEngine67<Row::kOut>((e.steam67.*Row::kIfc67)(ToEngine67<Row::kA>(a)));
}

}  // namespace aquaprop::interface

// The call frame shared by every export: option-code check, input converters, engine, output
// converter. Each export is one row: a type naming its input and output quantities, what bit 3
// (IFC-67) does, and the engine evaluation in internal units.
#pragma once

#include <cstdint>

#include "codes.h"
#include "interface/engines.h"
#include "interface/ifc67_path.h"
#include "interface/units.h"

namespace aquaprop::interface {

constexpr int32_t kBitIfc67 = STM_IFC67;             // option-code bit 3
constexpr int32_t kBitBackward = STM_BACKWARD_ONLY;  // option-code bit 4, handed to the (p,h) and (p,s) setters
constexpr int32_t kMaxCode = 32;                     // the low 16 bits, as a signed number, may not exceed it

enum class Bit3 {
  Ignored,      // always IF97
  Ifc67,        // the row's IFC-67 evaluation
  ReturnsZero,  // 0 once the inputs have passed their converters (region number)
  Refused,      // STM_ERR_NOT_AVAILABLE before any conversion (volume inputs)
};

inline bool CodeRefused(int32_t code) { return static_cast<int16_t>(code & 0xFFFF) > kMaxCode; }

// Two-input frame. Row provides: kA, kB, kOut (Quantity), kBit3, kTransportQuality (bool),
// If97(Engines&, a, b, bool backward) in internal units and, for Bit3::Ifc67, the CSteam67
// operation kIfc67 (ifc67_path.h).
template <class Row>
double Call2(Engines& e, double a, double b, int32_t code) {
  if (CodeRefused(code)) return STM_ERR_OPTION;
  if constexpr (Row::kBit3 == Bit3::Refused) {
    if (code & kBitIfc67) return STM_ERR_NOT_AVAILABLE;
  }
  const unsigned u = static_cast<unsigned>(code) & 7u;
  double ai = 0.0, bi = 0.0;
  if (const int r = ConvertIn<Row::kA>(a, u, &ai)) return r;
  if (const int r = ConvertIn<Row::kB>(b, u, &bi)) return r;
  if constexpr (Row::kTransportQuality) {
    if (bi > 0.0 && bi < 1.0) return STM_ERR_NOT_AVAILABLE;
  }
  double result;
  if constexpr (Row::kBit3 == Bit3::Ifc67) {
    result = (code & kBitIfc67) ? Ifc67Step<Row>(e, ai, bi) : Row::If97(e, ai, bi, (code & kBitBackward) != 0);
  } else if constexpr (Row::kBit3 == Bit3::ReturnsZero) {
    if (code & kBitIfc67) return 0.0;
    result = Row::If97(e, ai, bi, false);
  } else {
    result = Row::If97(e, ai, bi, (code & kBitBackward) != 0);
  }
  return ConvertOut<Row::kOut>(result, u);
}

// The IFC-67 branch of the one-input frame, out of line: the IF97 branch of the cheapest exports
// (StmTP, StmPT: the saturation equation alone) then needs no stack frame of its own.
template <class Row>
[[gnu::noinline]] double Ifc67Call1(Engines& e, double ai, unsigned u) {
  return ConvertOut<Row::kOut>(Ifc67Step<Row>(e, ai), u);
}

// One-input frame. Row provides kA, kOut, kBit3, If97(Engines&, a) and, for Bit3::Ifc67, kIfc67.
template <class Row>
double Call1(Engines& e, double a, int32_t code) {
  if (CodeRefused(code)) return STM_ERR_OPTION;
  const unsigned u = static_cast<unsigned>(code) & 7u;
  double ai = 0.0;
  if (const int r = ConvertIn<Row::kA>(a, u, &ai)) return r;
  if constexpr (Row::kBit3 == Bit3::Ifc67) {
    if (code & kBitIfc67) return Ifc67Call1<Row>(e, ai, u);
  }
  return ConvertOut<Row::kOut>(Row::If97(e, ai), u);
}

// Building blocks of the rows.
template <Quantity A, Quantity B, Quantity Out, Bit3 B3 = Bit3::Ignored, bool TransportQuality = false>
struct Shape2 {
  static constexpr Quantity kA = A;
  static constexpr Quantity kB = B;
  static constexpr Quantity kOut = Out;
  static constexpr Bit3 kBit3 = B3;
  static constexpr bool kTransportQuality = TransportQuality;
};

template <Quantity A, Quantity Out, Bit3 B3 = Bit3::Ignored>
struct Shape1 {
  static constexpr Quantity kA = A;
  static constexpr Quantity kOut = Out;
  static constexpr Bit3 kBit3 = B3;
};

using Getter = double (CSteam97::*)() const;

}  // namespace aquaprop::interface

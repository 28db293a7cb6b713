// Request mask of the IF97 state setters and region routines: the bit set naming the properties
// a setter or a region routine computes.
#pragma once

namespace aquaprop::if97 {

enum MaskBit : unsigned {
  kMaskP = 1,    // pressure
  kMaskT = 2,    // temperature
  kMaskX = 4,    // quality
  kMaskH = 8,    // enthalpy
  kMaskS = 16,   // entropy
  kMaskV = 32,   // specific volume
  kMaskCp = 64,  // isobaric heat capacity
  kMaskW = 128,  // speed of sound
  // internal energy, isochoric heat capacity, cubic expansion coefficient and isothermal
  // compressibility: one bit, as they share the second derivatives of the basic equation
  kMaskDerivs = 256,
  // Not an output: the region routines 1, 2 and 5 give each of h, s, v, cp and w to the bits of
  // the routine that computes that output alone (the (p,T) exports), whatever else the mask asks
  // for; the state interface reports them so, bit for bit equal to the exports.
  kMaskExact = 512,
};

// The outputs of the region routines 1, 2 and 5: consecutive bits from kMaskH on. A new output
// takes the next bit and raises the count; every table of per-request instantiations and every
// test of a bit follows from these two lines.
constexpr unsigned kRegionOutputCount = 6;
constexpr unsigned kRegionOutputCombinations = 1u << kRegionOutputCount;
constexpr unsigned kRegionOutputs = (kRegionOutputCombinations - 1) * kMaskH;

// The region outputs of a mask as an index 0 .. kRegionOutputCombinations - 1.
constexpr unsigned OutputIndex(unsigned mask) { return (mask / kMaskH) & (kRegionOutputCombinations - 1); }

// Whether the region outputs of index out include the mask bit.
constexpr bool Wants(unsigned out, MaskBit bit) { return ((out * kMaskH) & bit) != 0; }

// The outputs that have single-output exports, which kMaskExact keeps to their bits.
constexpr unsigned kExactOutputs = kMaskH | kMaskS | kMaskV | kMaskCp | kMaskW;

}  // namespace aquaprop::if97

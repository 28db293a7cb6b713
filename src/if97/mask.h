// Request mask of the IF97 state setters: the bit set naming the properties a setter computes.
#pragma once

namespace aquaprop::if97 {

enum MaskBit : unsigned {
  kMaskP = 1,     // pressure
  kMaskT = 2,     // temperature
  kMaskX = 4,     // quality
  kMaskH = 8,     // enthalpy
  kMaskS = 16,    // entropy
  kMaskV = 32,    // specific volume
  kMaskCp = 64,   // isobaric heat capacity
  kMaskW = 128,   // speed of sound
};

// The five outputs of the region routines 1, 2 and 5.
constexpr unsigned kRegionOutputs = kMaskH | kMaskS | kMaskV | kMaskCp | kMaskW;

}  // namespace aquaprop::if97

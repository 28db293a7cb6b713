// The properties of one IF97 state as the region routines return them, and the one dispatcher
// that runs the instantiation of a region routine made for a request.
// p in MPa, v in m3/kg, h in kJ/kg, s and cp in kJ/(kg K), w in m/s.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "evaluation_count.h"
#include "if97/mask.h"

namespace aquaprop::if97 {

// What a region routine computed for a request: the requested fields hold their values, the
// others 0. Regions 1, 2 and 5 compute v from (p, T); region 3 computes p from (v, T).
// A new property is a field here, its relation in each region and a bit of mask.h.
struct Properties {
  double p = 0.0;   // pressure, MPa (region 3)
  double v = 0.0;   // specific volume, m3/kg (regions 1, 2, 5)
  double h = 0.0;   // specific enthalpy, kJ/kg
  double s = 0.0;   // specific entropy, kJ/(kg K)
  double cp = 0.0;  // isobaric heat capacity, kJ/(kg K)
  double w = 0.0;   // speed of sound, m/s
  // kMaskDerivs:
  double u = 0.0;       // specific internal energy, kJ/kg
  double cv = 0.0;      // isochoric heat capacity, kJ/(kg K)
  double alphav = 0.0;  // cubic expansion coefficient (1/v)(dv/dT)_p, 1/K
  double kappaT = 0.0;  // isothermal compressibility -(1/v)(dv/dp)_T, 1/MPa
};

// The mass-specific properties, linear in the quality of a two-phase mixture, with their mask
// bits: the mixer (mixture.h) mixes each of them.
struct LinearField {
  double Properties::*field;
  unsigned bit;
};
inline constexpr LinearField kLinearFields[] = {
    {&Properties::v, kMaskV}, {&Properties::h, kMaskH}, {&Properties::s, kMaskS}, {&Properties::u, kMaskDerivs}};
inline constexpr unsigned kLinearBits = kMaskV | kMaskH | kMaskS | kMaskDerivs;

// A region routine specialised for the outputs of index Out: Eq::template Evaluate<Out>(a, b)
// computes exactly the sums those outputs need. Dispatch picks the instantiation of a mask from
// a table of all kRegionOutputCombinations of them.
// Eq also provides SameFields<Out>(): the outputs of kExactOutputs that the instantiation Out
// gives to the same bits as the instantiation of that output alone.
template <class Eq>
class Dispatcher {
  using Routine = Properties (*)(double, double);

  template <unsigned Out>
  static constexpr unsigned kSameOf = Eq::template SameFields<Out>();
  template <std::size_t... Out>
  static constexpr std::array<unsigned, sizeof...(Out)> MakeSame(std::index_sequence<Out...>) {
    return {{kSameOf<static_cast<unsigned>(Out)>...}};
  }
  static constexpr std::array<unsigned, kRegionOutputCombinations> kSame =
      MakeSame(std::make_index_sequence<kRegionOutputCombinations>());

  template <std::size_t... Out>
  static constexpr std::array<Routine, sizeof...(Out)> Make(std::index_sequence<Out...>) {
    return {{&Eq::template Evaluate<static_cast<unsigned>(Out)>...}};
  }

  static constexpr std::array<Routine, kRegionOutputCombinations> kRoutines =
      Make(std::make_index_sequence<kRegionOutputCombinations>());

 public:
  static Properties Run(double a, double b, unsigned mask) {
    if (mask & kMaskExact) return RunExact(a, b, mask);
    if (OutputIndex(mask) == 0) return Properties{};  // a solve that wants no region output
    return Evaluate(a, b, mask);
  }

 private:
  // The combined request, then each output whose powers it forms differently from its own
  // routine's from that routine. Out of line: the exports never take this path.
  [[gnu::noinline]] static Properties RunExact(double a, double b, unsigned mask) {
    Properties o = Evaluate(a, b, mask);
    const unsigned redo = mask & kExactOutputs & ~kSame[OutputIndex(mask)];
    if (redo & kMaskH) o.h = Evaluate(a, b, kMaskH).h;
    if (redo & kMaskS) o.s = Evaluate(a, b, kMaskS).s;
    if (redo & kMaskV) o.v = Evaluate(a, b, kMaskV).v;
    if (redo & kMaskCp) o.cp = Evaluate(a, b, kMaskCp).cp;
    if (redo & kMaskW) o.w = Evaluate(a, b, kMaskW).w;
    return o;
  }

  // The instantiation of the mask's outputs, one evaluation of the equation.
  static Properties Evaluate(double a, double b, unsigned mask) {
    diagnostics::CountEvaluation();
    return kRoutines[OutputIndex(mask)](a, b);
  }
};

}  // namespace aquaprop::if97

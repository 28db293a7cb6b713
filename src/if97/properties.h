// The properties of one IF97 state as the region routines return them, and the one dispatcher
// that runs the instantiation of a region routine made for a request.
// p in MPa, v in m3/kg, h in kJ/kg, s and cp in kJ/(kg K), w in m/s.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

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
};

// A region routine specialised for the outputs of index Out: Eq::template Evaluate<Out>(a, b)
// computes exactly the sums those outputs need. Dispatch picks the instantiation of a mask from
// a table of all kRegionOutputCombinations of them.
template <class Eq>
class Dispatcher {
  using Routine = Properties (*)(double, double);

  template <std::size_t... Out>
  static constexpr std::array<Routine, sizeof...(Out)> Make(std::index_sequence<Out...>) {
    return {{&Eq::template Evaluate<static_cast<unsigned>(Out)>...}};
  }

  static constexpr std::array<Routine, kRegionOutputCombinations> kRoutines =
      Make(std::make_index_sequence<kRegionOutputCombinations>());

 public:
  static Properties Run(double a, double b, unsigned mask) { return kRoutines[OutputIndex(mask)](a, b); }
};

}  // namespace aquaprop::if97

// The evaluation count of the calling thread: a diagnostic for the tests' deterministic guard of
// speed (tests/evaluation_budget.h). The count rises by one at each evaluation of an equation
// where the cost of a call lies: the basic equations of IF97 regions 1, 2 and 5 (one per request
// of the dispatcher, one per region-1 volume with its slope), the sums of the region-3 equation
// and each region-3 pressure of an isotherm, each IFC-67 sub-region evaluation (sub-regions 1
// and 2, and each pressure of the sub-region 3 and 4 volume search), and each viscosity and
// conductivity. Every loop of the library evaluates one of them per step, so the count of a call
// bounds its time. The other equations (saturation line, boundaries, backward equations, fits)
// are closed forms evaluated a bounded number of times per call.
//
// Only the tests' second build of the library (the static archive aquaprop_counted) defines
// AQUAPROP_COUNT_EVALUATIONS. In the shipped libraries CountEvaluation is empty and the counter
// does not exist: no symbol, no instruction. The count is written by the library and read by the
// tests only; no result depends on it.
#pragma once

#include <cstdint>

namespace aquaprop::diagnostics {

#if defined(AQUAPROP_COUNT_EVALUATIONS)
inline thread_local std::uint64_t tls_evaluations = 0;
inline void CountEvaluation() { ++tls_evaluations; }
// The evaluations of the calling thread since it started.
inline std::uint64_t Evaluations() { return tls_evaluations; }
#else
inline void CountEvaluation() {}
#endif

}  // namespace aquaprop::diagnostics

// The invariant of every property export, shared by the sweeps, the fuzz harness and the
// regression tests: the result is a finite value above -1000 or an integer code of -1000 or
// less from the header's table. That no call hangs is held by evaluation_budget.h.
#pragma once

#include <cmath>

#include "aquaprop.h"
#include "interface/catalog.h"
#include "interface/errors.h"

namespace aquaprop::testing {

// nullptr when r meets the invariant, else what is wrong with it. The batch evaluation's own
// codes are in the header's table but are never the result of a property export.
inline const char* Violation(double r) {
  if (std::isnan(r)) return "NaN";
  if (std::isinf(r)) return "infinite";
  if (r > -1000.0) return nullptr;
  if (r == STM_ERR_BATCH_NAME || r == STM_ERR_BATCH_NULL || r == STM_ERR_BATCH_THREADS) {
    return "a batch-evaluation code from a property export";
  }
  if (interface::ErrorText(r) == nullptr) return "at or below -1000 but no code of the table";
  return nullptr;
}

inline double Invoke(const interface::CatalogEntry& e, double a, double b, int32_t code) {
  return e.inputs == 2 ? e.fn2(a, b, code) : e.fn1(a, code);
}

}  // namespace aquaprop::testing

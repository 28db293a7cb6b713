// The library's one vocabulary for failures: the in-band error codes of include/aquaprop.h
// (STM_ERR_*), used by name everywhere below the exports. Every code is -1000 or less, and no
// result of an engine is.
#pragma once

#include "aquaprop.h"

namespace aquaprop {

// Whether a result of an engine is an error code in place of a value.
constexpr bool IsCode(double r) { return r <= STM_ERR_T_HIGH; }

}  // namespace aquaprop

// The table of in-band error codes with their meanings: the STM_ERR_* lines of include/aquaprop.h,
// copied by tools/gen_error_table.py (its --check runs under CTest). StmErrorText, the
// command-line tool and the Python package read their texts from here.
#pragma once

#include "aquaprop.h"

namespace aquaprop::interface {

struct ErrorEntry {
  int code;
  const char* text;
};

inline constexpr ErrorEntry kErrorTable[] = {
    // generated from include/aquaprop.h by tools/gen_error_table.py, do not edit
    {STM_ERR_T_HIGH, "temperature above range"},
    {STM_ERR_OPTION, "option code refused"},
    {STM_ERR_T_LOW, "temperature below range"},
    {STM_ERR_P_HIGH, "pressure above range"},
    {STM_ERR_P_LOW, "pressure below range"},
    {STM_ERR_V_LOW, "specific volume below range, or no (p,v) liquid state"},
    {STM_ERR_V_HIGH, "specific volume above range"},
    {STM_ERR_START, "IFC-67 inversion: no finite temperature reached"},
    {STM_ERR_R3_VOLUME, "region-3 specific volume not found"},
    {STM_ERR_QUALITY, "quality outside 0 to 1"},
    {STM_ERR_NO_TSAT, "no saturation temperature: pressure above critical"},
    {STM_ERR_NO_PSAT, "no saturation pressure: temperature above critical"},
    {STM_ERR_NOT_AVAILABLE, "property not available for this state or option"},
    {STM_ERR_H_LOW, "enthalpy below range"},
    {STM_ERR_H_HIGH, "enthalpy above range"},
    {STM_ERR_S_LOW, "entropy below range"},
    {STM_ERR_S_HIGH, "entropy above range"},
    {STM_ERR_NO_CONVERGENCE, "solver did not converge"},
    {STM_ERR_HS_OUTSIDE, "no state of the formulation has this enthalpy and entropy"},
    {STM_ERR_P_UNDETERMINED, "pressure undetermined: enthalpy independent of pressure here (dilute steam)"},
    {STM_ERR_TRANSPORT_RANGE, "outside the validity range of the transport equation"},
    {STM_ERR_BATCH_NAME, "batch evaluation: no export of that name"},
    {STM_ERR_BATCH_NULL, "batch evaluation: null pointer"},
    {STM_ERR_BATCH_THREADS, "batch evaluation: negative thread count"},
    {STM_ERR_OUTPUT_NAME, "no output of that name"},
    {STM_ERR_INPUT_PAIR, "no input pair of that name"},
    {STM_ERR_STATE_SIZE, "state structure missing or smaller than its first version"},
    {STM_ERR_VALUE_RANGE, "value of -1000 or less in the caller's unit: not representable beside the codes"},
    // end generated
};

// The meaning of a code, or nullptr when the value is not a code of the table.
inline const char* ErrorText(double code) {
  for (const ErrorEntry& e : kErrorTable) {
    if (code == e.code) return e.text;
  }
  return nullptr;
}

}  // namespace aquaprop::interface

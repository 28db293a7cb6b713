// The table of in-band error codes with their meanings, as listed in include/aquaprop.h.
#pragma once

namespace aquaprop::interface {

struct ErrorEntry {
  int code;
  const char* text;
};

inline constexpr ErrorEntry kErrorTable[] = {
    {-1000, "temperature above range"},
    {-1099, "option code refused"},
    {-1100, "temperature below range"},
    {-1200, "pressure above range"},
    {-1300, "pressure below range"},
    {-1400, "specific volume below range, or no (p,v) liquid state"},
    {-1450, "specific volume above range"},
    {-1500, "IFC-67 inversion: starting temperature out of range"},
    {-1600, "region-3 specific volume not found"},
    {-1700, "quality outside 0 to 1"},
    {-1800, "no saturation temperature: pressure above critical"},
    {-1900, "no saturation pressure: temperature above critical"},
    {-2000, "property not available for this state or option"},
    {-2100, "enthalpy below range"},
    {-2200, "enthalpy above range"},
    {-2300, "entropy below range"},
    {-2400, "entropy above range"},
    {-2500, "solver did not converge"},
    {-5100, "outside the validity range of the transport equation"},
    {-6000, "batch evaluation: no export of that name"},
    {-6100, "batch evaluation: null pointer"},
    {-6200, "batch evaluation: negative thread count"},
};

// The meaning of a code, or nullptr when the value is not a code of the table.
inline const char* ErrorText(double code) {
  for (const ErrorEntry& e : kErrorTable) {
    if (code == e.code) return e.text;
  }
  return nullptr;
}

}  // namespace aquaprop::interface

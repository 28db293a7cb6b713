// Rows of the pressure-volume and temperature-volume family. These exports have no IFC-67 path:
// option-code bit 3 returns -2000 before any conversion.
#pragma once

#include "if97/mask.h"
#include "interface/frame.h"

namespace aquaprop::interface {

// Below the triple-point pressure (IAPWS-IF97 Eq. 30 at 273.15 K) water has no liquid phase
// within the formulation: the saturation line lies under 273.15 K there. A (p, v) state solved
// as liquid or two-phase at such a pressure, or at a temperature under 273.15 K, is refused as a
// pressure below range, as the (p, x) exports refuse theirs.
constexpr double kTriplePointPressure = 0.000611212677;  // MPa
constexpr double kLowestTemperature = 273.15;            // K

template <unsigned Mask, Getter Get>
struct SteamPV {
  static double If97(Engines& e, double p, double v, bool) {
    CSteam97& st = e.steam97;
    st.SetPV(p, v, Mask);
    if (st.Status == 0 && (st.T < kLowestTemperature || (st.P < kTriplePointPressure && st.X < 1.0))) return -1300.0;
    return (st.*Get)();
  }
};

template <unsigned Mask, Getter Get>
struct SteamTV {
  static double If97(Engines& e, double t, double v, bool) {
    e.steam97.SetTV(t, v, Mask);
    return (e.steam97.*Get)();
  }
};

template <Quantity Out>
using ShapePV = Shape2<Quantity::Pressure, Quantity::Volume, Out, Bit3::Refused>;
template <Quantity Out>
using ShapeTV = Shape2<Quantity::Temperature, Quantity::Volume, Out, Bit3::Refused>;

struct RowPVT : ShapePV<Quantity::Temperature>, SteamPV<if97::kMaskT, &CSteam97::GetT> {};
struct RowPVQ : ShapePV<Quantity::Quality>, SteamPV<if97::kMaskX, &CSteam97::GetX> {};
struct RowTVP : ShapeTV<Quantity::Pressure>, SteamTV<if97::kMaskP, &CSteam97::GetP> {};
struct RowTVQ : ShapeTV<Quantity::Quality>, SteamTV<if97::kMaskX, &CSteam97::GetX> {};

}  // namespace aquaprop::interface

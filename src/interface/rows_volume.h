// Rows of the pressure-volume and temperature-volume family. These exports have no IFC-67 path:
// option-code bit 3 returns STM_ERR_NOT_AVAILABLE before any conversion.
#pragma once

#include "codes.h"
#include "if97/constants.h"
#include "if97/mask.h"
#include "interface/frame.h"

namespace aquaprop::interface {

// Below the saturation pressure at 273.15 K (if97::kPsat27315) water has no liquid phase within
// the formulation: the saturation line lies under 273.15 K there. A (p, v) state solved as liquid
// or two-phase at such a pressure, or at a temperature under 273.15 K, is refused as a pressure
// below range, as the (p, x) exports refuse theirs.

template <unsigned Mask, Getter Get>
struct SteamPV {
  static double If97(Engines& e, double p, double v, bool) {
    CSteam97& st = e.steam97;
    st.SetPV(p, v, Mask);
    if (st.Status == 0 && (st.T < if97::kTMin || (st.P < if97::kPsat27315 && st.X < 1.0))) return STM_ERR_P_LOW;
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

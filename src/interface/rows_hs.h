// Rows of the enthalpy-entropy family. IFC-67 gives no (h,s) solution: option-code bit 3 returns
// STM_ERR_NOT_AVAILABLE before any conversion; bit 4 is handed to the setter as the
// backward-only flag.
#pragma once

#include "if97/mask.h"
#include "interface/frame.h"

namespace aquaprop::interface {

template <unsigned Mask, Getter Get>
struct SteamHS {
  static double If97(Engines& e, double h, double s, bool backward) {
    e.steam97.SetHS(h, s, Mask, backward);
    return (e.steam97.*Get)();
  }
};

template <Quantity Out>
using ShapeHS = Shape2<Quantity::Enthalpy, Quantity::Entropy, Out, Bit3::Refused>;

struct RowHSP : ShapeHS<Quantity::Pressure>, SteamHS<if97::kMaskP, &CSteam97::GetP> {};
struct RowHST : ShapeHS<Quantity::Temperature>, SteamHS<if97::kMaskT, &CSteam97::GetT> {};
struct RowHSQ : ShapeHS<Quantity::Quality>, SteamHS<if97::kMaskX, &CSteam97::GetX> {};
struct RowHSV : ShapeHS<Quantity::Volume>, SteamHS<if97::kMaskV, &CSteam97::GetV> {};
struct RowHSC : ShapeHS<Quantity::HeatCapacity>, SteamHS<if97::kMaskCp, &CSteam97::GetCp> {};
struct RowHSW : ShapeHS<Quantity::SoundSpeed>, SteamHS<if97::kMaskW, &CSteam97::GetW> {};
struct RowHSG : ShapeHS<Quantity::Dimensionless>, SteamHS<if97::kMaskV | if97::kMaskW, &CSteam97::GetKappa> {};

}  // namespace aquaprop::interface

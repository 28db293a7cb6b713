// Rows of the pressure-enthalpy and pressure-entropy families; option-code bit 4 is handed to
// the setter as the backward-only flag.
#pragma once

#include "if97/mask.h"
#include "interface/frame.h"
#include "interface/ifc67_path.h"

namespace aquaprop::interface {

// Solves the (p,h) state for one request and reads one value. Besides Call2, ComputeState calls
// If97 directly for the s, v and w of a wet state. That replaces the contents of e.steam97, which
// is why ComputeState copies the fields it needs first.
template <unsigned Mask, Getter Get>
struct SteamPH {
  static constexpr unsigned kMask = Mask;  // read by the state interface (rows_hs.h)
  static constexpr Getter kGet = Get;
  // Code 16 arrives here with backward true. Code 24 does not arrive in a row with an IFC-67 path,
  // since bit 3 takes the other branch and the flag is dropped.
  static double If97(Engines& e, double p, double h, bool backward) {
    e.steam97.SetPH(p, h, Mask, backward);
    return (e.steam97.*Get)();
  }
};

template <unsigned Mask, Getter Get>
struct SteamPS {
  static constexpr unsigned kMask = Mask;  // read by the state interface (rows_hs.h)
  static constexpr Getter kGet = Get;
  static double If97(Engines& e, double p, double s, bool backward) {
    e.steam97.SetPS(p, s, Mask, backward);
    return (e.steam97.*Get)();
  }
};

// Bit 3 is a parameter because the family is mixed: some rows have an IFC-67 operation and others
// ignore the bit.
template <Quantity Out, Bit3 B3>
using ShapePH = Shape2<Quantity::Pressure, Quantity::Enthalpy, Out, B3>;
template <Quantity Out, Bit3 B3>
using ShapePS = Shape2<Quantity::Pressure, Quantity::Entropy, Out, B3>;

// The bases supply the quantities, the IF97 evaluation and the IFC-67 operation. Bit3::Ifc67 needs
// the Ifc67Path2 base, or Call2 will not compile for the row. With bit 3 set, this row's result
// also decides the status of a whole (p,h) state, as RowPST's does for (p,s).
struct RowPHT : ShapePH<Quantity::Temperature, Bit3::Ifc67>,
                SteamPH<if97::kMaskT, &CSteam97::GetT>,
                Ifc67Path2<&CSteam67::PHT> {};
struct RowPHQ : ShapePH<Quantity::Quality, Bit3::Ifc67>,
                SteamPH<if97::kMaskX, &CSteam97::GetX>,
                Ifc67Path2<&CSteam67::PHQ> {};
struct RowPHS : ShapePH<Quantity::Entropy, Bit3::Ifc67>,
                SteamPH<if97::kMaskS, &CSteam97::GetS>,
                Ifc67Path2<&CSteam67::PHS> {};
struct RowPHV : ShapePH<Quantity::Volume, Bit3::Ifc67>,
                SteamPH<if97::kMaskV, &CSteam97::GetV>,
                Ifc67Path2<&CSteam67::PHV> {};
struct RowPHC : ShapePH<Quantity::HeatCapacity, Bit3::Ifc67>,
                SteamPH<if97::kMaskCp, &CSteam97::GetCp>,
                Ifc67Path2<&CSteam67::PHC> {};
// With bit 3 set this still returns the IF97 value, so an IFC-67 state holds an IF97 speed of
// sound beside IFC-67 properties.
struct RowPHW : ShapePH<Quantity::SoundSpeed, Bit3::Ignored>, SteamPH<if97::kMaskW, &CSteam97::GetW> {};
// A static_assert in ComputeState ties this mask to those of RowPTG and RowPSG; change all three
// together.
struct RowPHG : ShapePH<Quantity::Dimensionless, Bit3::Ignored>,
                SteamPH<if97::kMaskV | if97::kMaskW, &CSteam97::GetKappa> {};

struct RowPST : ShapePS<Quantity::Temperature, Bit3::Ifc67>,
                SteamPS<if97::kMaskT, &CSteam97::GetT>,
                Ifc67Path2<&CSteam67::PST> {};
struct RowPSQ : ShapePS<Quantity::Quality, Bit3::Ifc67>,
                SteamPS<if97::kMaskX, &CSteam97::GetX>,
                Ifc67Path2<&CSteam67::PSQ> {};
struct RowPSH : ShapePS<Quantity::Enthalpy, Bit3::Ifc67>,
                SteamPS<if97::kMaskH, &CSteam97::GetH>,
                Ifc67Path2<&CSteam67::PSH> {};
struct RowPSV : ShapePS<Quantity::Volume, Bit3::Ifc67>,
                SteamPS<if97::kMaskV, &CSteam97::GetV>,
                Ifc67Path2<&CSteam67::PSV> {};
struct RowPSC : ShapePS<Quantity::HeatCapacity, Bit3::Ifc67>,
                SteamPS<if97::kMaskCp, &CSteam97::GetCp>,
                Ifc67Path2<&CSteam67::PSC> {};
struct RowPSW : ShapePS<Quantity::SoundSpeed, Bit3::Ignored>, SteamPS<if97::kMaskW, &CSteam97::GetW> {};
struct RowPSG : ShapePS<Quantity::Dimensionless, Bit3::Ignored>,
                SteamPS<if97::kMaskV | if97::kMaskW, &CSteam97::GetKappa> {};

}  // namespace aquaprop::interface

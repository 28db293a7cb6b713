// Rows of the pressure-temperature family: a is pressure, b temperature.
#pragma once

#include "if97/mask.h"
#include "interface/frame.h"
#include "interface/ifc67_path.h"

namespace aquaprop::interface {

// SetPT with the row's request mask, then the row's getter.
template <unsigned Mask, Getter Get>
struct SteamPT {
  static constexpr unsigned kMask = Mask;  // read by the state interface (rows_hs.h)
  static constexpr Getter kGet = Get;
  // Pressure and temperature have no backward-only mode, so the flag Call2 passes is dropped and
  // bit 4 has no effect.
  static double If97(Engines& e, double p, double t, bool) {
    e.steam97.SetPT(p, t, Mask);
    return (e.steam97.*Get)();
  }
};

// With bit 3 set, Ifc67State runs this row first. An error code from it becomes the status of the
// whole (p,T) state and fills the fields that have no export.
struct RowPTH : Shape2<Quantity::Pressure, Quantity::Temperature, Quantity::Enthalpy, Bit3::Ifc67>,
                SteamPT<if97::kMaskH, &CSteam97::GetH>,
                Ifc67Path2<&CSteam67::PTH> {};
struct RowPTS : Shape2<Quantity::Pressure, Quantity::Temperature, Quantity::Entropy, Bit3::Ifc67>,
                SteamPT<if97::kMaskS, &CSteam97::GetS>,
                Ifc67Path2<&CSteam67::PTS> {};
struct RowPTV : Shape2<Quantity::Pressure, Quantity::Temperature, Quantity::Volume, Bit3::Ifc67>,
                SteamPT<if97::kMaskV, &CSteam97::GetV>,
                Ifc67Path2<&CSteam67::PTV> {};
struct RowPTC : Shape2<Quantity::Pressure, Quantity::Temperature, Quantity::HeatCapacity, Bit3::Ifc67>,
                SteamPT<if97::kMaskCp, &CSteam97::GetCp>,
                Ifc67Path2<&CSteam67::PTC> {};
// Bit3 is left at its default, Ignored, so no IFC-67 operation is named and code 8 gives the same
// value as code 0.
struct RowPTW : Shape2<Quantity::Pressure, Quantity::Temperature, Quantity::SoundSpeed>,
                SteamPT<if97::kMaskW, &CSteam97::GetW> {};
// ComputeState also uses this kMask to evaluate regions 1 and 2 directly, so that a state's
// exponent matches the export's to the last bit.
struct RowPTG : Shape2<Quantity::Pressure, Quantity::Temperature, Quantity::Dimensionless>,
                SteamPT<if97::kMaskV | if97::kMaskW, &CSteam97::GetKappa> {};

// The IF97 region number; sets no state.
struct RowPTR : Shape2<Quantity::Pressure, Quantity::Temperature, Quantity::Region, Bit3::ReturnsZero> {
  // RegionPT is called without an engine object, so the last solve in e.steam97 stays intact.
  // Having no kMask or kGet, this row cannot be used where those are read.
  static double If97(Engines&, double p, double t, bool) { return CSteam97::RegionPT(p, t); }
};

}  // namespace aquaprop::interface

// Rows of the saturation-line and quality families: StmTP, StmPT, (p, x) and (T, x).
#pragma once

#include "codes.h"
#include "if97/constants.h"
#include "if97/mask.h"
#include "interface/frame.h"
#include "interface/ifc67_path.h"

namespace aquaprop::interface {

// Below the saturation pressure at 273.15 K (611.212677 Pa) the saturation equation gives
// temperatures under 273.15 K, where the region equations do not hold: their values there (down
// to an enthalpy of -1510 kJ/kg at 1e-7 MPa, which reads as an error code) are refused as a
// pressure below range, and so is the saturation temperature of such a pressure (StmPT).

template <unsigned Mask, Getter Get>
struct SteamPX {
  static double If97(Engines& e, double p, double x, bool) {
    e.steam97.SetPX(p, x, Mask);
    if (e.steam97.Status == 0 && e.steam97.T < if97::kTMin) return STM_ERR_P_LOW;
    return (e.steam97.*Get)();
  }
};

template <unsigned Mask, Getter Get>
struct SteamTX {
  static double If97(Engines& e, double t, double x, bool) {
    e.steam97.SetTX(t, x, Mask);
    return (e.steam97.*Get)();
  }
};

// Saturation pressure from temperature and saturation temperature from pressure: the saturation
// equation alone (IAPWS-IF97 Eqs. 30 and 31), without a state. The input converter has tested
// the range; the equation's own code stands above the critical temperature or pressure.
struct RowTP : Shape1<Quantity::Temperature, Quantity::Pressure, Bit3::Ifc67>, Ifc67Path1<&CSteam67::TP> {
  static double If97(Engines&, double t) {
    double p = 0.0;
    const int r = CSteam97::SatPressure(t, &p);
    return r != 0 ? r : p;
  }
};
struct RowPT : Shape1<Quantity::Pressure, Quantity::Temperature, Bit3::Ifc67>, Ifc67Path1<&CSteam67::PT> {
  static double If97(Engines&, double p) {
    double t = 0.0;
    if (const int r = CSteam97::SatTemperature(p, &t)) return r;
    return t < if97::kTMin ? STM_ERR_P_LOW : t;
  }
};

template <Quantity Out, Bit3 B3>
using ShapePX = Shape2<Quantity::Pressure, Quantity::Quality, Out, B3>;
template <Quantity Out, Bit3 B3>
using ShapeTX = Shape2<Quantity::Temperature, Quantity::Quality, Out, B3>;

struct RowPQH : ShapePX<Quantity::Enthalpy, Bit3::Ifc67>,
                SteamPX<if97::kMaskH, &CSteam97::GetH>,
                Ifc67Path2<&CSteam67::PQH> {};
struct RowPQS : ShapePX<Quantity::Entropy, Bit3::Ifc67>,
                SteamPX<if97::kMaskS, &CSteam97::GetS>,
                Ifc67Path2<&CSteam67::PQS> {};
struct RowPQV : ShapePX<Quantity::Volume, Bit3::Ifc67>,
                SteamPX<if97::kMaskV, &CSteam97::GetV>,
                Ifc67Path2<&CSteam67::PQV> {};
struct RowPQC : ShapePX<Quantity::HeatCapacity, Bit3::Ifc67>,
                SteamPX<if97::kMaskCp, &CSteam97::GetCp>,
                Ifc67Path2<&CSteam67::PQC> {};
struct RowPQW : ShapePX<Quantity::SoundSpeed, Bit3::Ignored>, SteamPX<if97::kMaskW, &CSteam97::GetW> {};
struct RowPQG : ShapePX<Quantity::Dimensionless, Bit3::Ignored>,
                SteamPX<if97::kMaskV | if97::kMaskW, &CSteam97::GetKappa> {};

struct RowTQH : ShapeTX<Quantity::Enthalpy, Bit3::Ifc67>,
                SteamTX<if97::kMaskH, &CSteam97::GetH>,
                Ifc67Path2<&CSteam67::TQH> {};
struct RowTQS : ShapeTX<Quantity::Entropy, Bit3::Ifc67>,
                SteamTX<if97::kMaskS, &CSteam97::GetS>,
                Ifc67Path2<&CSteam67::TQS> {};
struct RowTQV : ShapeTX<Quantity::Volume, Bit3::Ifc67>,
                SteamTX<if97::kMaskV, &CSteam97::GetV>,
                Ifc67Path2<&CSteam67::TQV> {};
struct RowTQC : ShapeTX<Quantity::HeatCapacity, Bit3::Ifc67>,
                SteamTX<if97::kMaskCp, &CSteam97::GetCp>,
                Ifc67Path2<&CSteam67::TQC> {};
struct RowTQW : ShapeTX<Quantity::SoundSpeed, Bit3::Ignored>, SteamTX<if97::kMaskW, &CSteam97::GetW> {};
struct RowTQG : ShapeTX<Quantity::Dimensionless, Bit3::Ignored>,
                SteamTX<if97::kMaskV | if97::kMaskW, &CSteam97::GetKappa> {};

}  // namespace aquaprop::interface

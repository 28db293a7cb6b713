// Rows of the transport family (viscosity, thermal conductivity) and of the temperature scales.
// The transport rows set a CSteam97 state for the specific volume (and the saturation pressure
// or temperature), then hand pressure, temperature and volume to CTransport. A failed state
// step's status arrives in the slot it replaced and is refused there by CTransport's setters.
#pragma once

#include "if97/mask.h"
#include "interface/frame.h"
#include "interface/temperature_scale.h"

namespace aquaprop::interface {

using TransportCalc = void (CTransport::*)(double, double, double);
using TransportGet = double (CTransport::*)() const;

template <TransportCalc Calc, TransportGet Get>
struct TransportPT {
  static double If97(Engines& e, double p, double t, bool) {
    e.steam97.SetPT(p, t, if97::kMaskV);
    (e.transport.*Calc)(p, t, e.steam97.GetV());
    return (e.transport.*Get)();
  }
};

template <TransportCalc Calc, TransportGet Get>
struct TransportPX {
  static double If97(Engines& e, double p, double x, bool) {
    e.steam97.SetPX(p, x, if97::kMaskV | if97::kMaskT);
    (e.transport.*Calc)(p, e.steam97.GetT(), e.steam97.GetV());
    return (e.transport.*Get)();
  }
};

template <TransportCalc Calc, TransportGet Get>
struct TransportTX {
  static double If97(Engines& e, double t, double x, bool) {
    e.steam97.SetTX(t, x, if97::kMaskV | if97::kMaskP);
    (e.transport.*Calc)(e.steam97.GetP(), t, e.steam97.GetV());
    return (e.transport.*Get)();
  }
};

constexpr TransportCalc kMu = &CTransport::CalcViscosity;
constexpr TransportCalc kLambda = &CTransport::CalcConductivity;
constexpr TransportGet kGetMu = &CTransport::GetViscosity;
constexpr TransportGet kGetLambda = &CTransport::GetConductivity;

struct RowPTM : Shape2<Quantity::Pressure, Quantity::Temperature, Quantity::Viscosity>, TransportPT<kMu, kGetMu> {};
struct RowPQM : Shape2<Quantity::Pressure, Quantity::Quality, Quantity::Viscosity, Bit3::Ignored, true>,
                TransportPX<kMu, kGetMu> {};
struct RowTQM : Shape2<Quantity::Temperature, Quantity::Quality, Quantity::Viscosity, Bit3::Ignored, true>,
                TransportTX<kMu, kGetMu> {};
struct RowPTK : Shape2<Quantity::Pressure, Quantity::Temperature, Quantity::Conductivity>,
                TransportPT<kLambda, kGetLambda> {};
struct RowPQK : Shape2<Quantity::Pressure, Quantity::Quality, Quantity::Conductivity, Bit3::Ignored, true>,
                TransportPX<kLambda, kGetLambda> {};
struct RowTQK : Shape2<Quantity::Temperature, Quantity::Quality, Quantity::Conductivity, Bit3::Ignored, true>,
                TransportTX<kLambda, kGetLambda> {};

// ITS-90 to IPTS-68 and back, in the caller's temperature unit.
struct RowTempTI : Shape1<Quantity::Temperature, Quantity::Temperature> {
  static double If97(Engines&, double t) { return T90ToT68(t); }
};
struct RowTempIT : Shape1<Quantity::Temperature, Quantity::Temperature> {
  static double If97(Engines&, double t) { return T68ToT90(t); }
};

}  // namespace aquaprop::interface

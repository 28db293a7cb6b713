// Rows of the enthalpy-entropy, temperature-enthalpy, temperature-entropy families and of the
// saturation line by enthalpy or entropy and quality. IFC-67 gives no such solution: option-code
// bit 3 returns STM_ERR_NOT_AVAILABLE before any conversion. Bit 4 is handed to the (h,s) setter
// as the backward-only flag; the others have no backward equations and ignore it.
#pragma once

#include "if97/mask.h"
#include "interface/frame.h"

namespace aquaprop::interface {

// kMask and kGet: the request and the getter, which the state interface reads to form each
// field as its export does.
template <unsigned Mask, Getter Get>
struct SteamHS {
  static constexpr unsigned kMask = Mask;
  static constexpr Getter kGet = Get;
  // Call2 has already converted h and s to internal units and refused bit 3. Status is not tested
  // here: after a failed solve the getter's code becomes the result handed back to the frame.
  static double If97(Engines& e, double h, double s, bool backward) {
    // The solve overwrites the state in the shared engines, so the getter must run before another
    // row uses the same e.steam97.
    e.steam97.SetHS(h, s, Mask, backward);
    return (e.steam97.*Get)();
  }
};

// Refused is fixed for the whole family, so no row needs an IFC-67 operation. Code 8 ends in
// STM_ERR_NOT_AVAILABLE with h and s unread, while code 18 selects unit system 2 and passes
// backward as true.
template <Quantity Out>
using ShapeHS = Shape2<Quantity::Enthalpy, Quantity::Entropy, Out, Bit3::Refused>;

// ComputeState solves this row and RowHST together under the two masks combined. Widening either
// mask can change the iteration both follow, and with it the last bits of p and T.
struct RowHSP : ShapeHS<Quantity::Pressure>, SteamHS<if97::kMaskP, &CSteam97::GetP> {};
struct RowHST : ShapeHS<Quantity::Temperature>, SteamHS<if97::kMaskT, &CSteam97::GetT> {};
struct RowHSQ : ShapeHS<Quantity::Quality>, SteamHS<if97::kMaskX, &CSteam97::GetX> {};
struct RowHSV : ShapeHS<Quantity::Volume>, SteamHS<if97::kMaskV, &CSteam97::GetV> {};
struct RowHSC : ShapeHS<Quantity::HeatCapacity>, SteamHS<if97::kMaskCp, &CSteam97::GetCp> {};
struct RowHSW : ShapeHS<Quantity::SoundSpeed>, SteamHS<if97::kMaskW, &CSteam97::GetW> {};
// The exponent is formed from v and w, hence two mask bits for one getter.
struct RowHSG : ShapeHS<Quantity::Dimensionless>, SteamHS<if97::kMaskV | if97::kMaskW, &CSteam97::GetKappa> {};

// One setter of a pair without backward equations, (T,h), (T,s), (h,x) or (s,x).
using PairSetter = void (CSteam97::*)(double, double, unsigned);

// The setter is a template argument, so one body serves four input pairs. Its a and b must stand
// in the order of the Shape2 alias that the row combines with it.
template <PairSetter Set, unsigned Mask, Getter Get>
struct SteamPair {
  static constexpr unsigned kMask = Mask;
  static constexpr Getter kGet = Get;
  // The unnamed flag only keeps the signature Call2 expects; codes 0 and 16 therefore give the
  // same result here.
  static double If97(Engines& e, double a, double b, bool) {
    (e.steam97.*Set)(a, b, Mask);
    return (e.steam97.*Get)();
  }
};

template <Quantity Out>
using ShapeTH = Shape2<Quantity::Temperature, Quantity::Enthalpy, Out, Bit3::Refused>;
template <Quantity Out>
using ShapeTS = Shape2<Quantity::Temperature, Quantity::Entropy, Out, Bit3::Refused>;
// The transport-quality switch stays at its default of false, so the frame lets a wet quality such
// as 0.5 through to the setter.
template <Quantity Out>
using ShapeHQ = Shape2<Quantity::Enthalpy, Quantity::Quality, Out, Bit3::Refused>;
template <Quantity Out>
using ShapeSQ = Shape2<Quantity::Entropy, Quantity::Quality, Out, Bit3::Refused>;

template <unsigned Mask, Getter Get>
using SteamTH = SteamPair<&CSteam97::SetTH, Mask, Get>;
template <unsigned Mask, Getter Get>
using SteamTS = SteamPair<&CSteam97::SetTS, Mask, Get>;
template <unsigned Mask, Getter Get>
using SteamHQ = SteamPair<&CSteam97::SetHX, Mask, Get>;
template <unsigned Mask, Getter Get>
using SteamSQ = SteamPair<&CSteam97::SetSX, Mask, Get>;

// For a full (T,h) state, ComputeState runs one isotherm search and evaluates it once per row with
// that row's kMask and kGet, without calling If97. The rows are passed there by position, so their
// order in that argument list matters.
struct RowTHP : ShapeTH<Quantity::Pressure>, SteamTH<if97::kMaskP, &CSteam97::GetP> {};
struct RowTHQ : ShapeTH<Quantity::Quality>, SteamTH<if97::kMaskX, &CSteam97::GetX> {};
struct RowTHS : ShapeTH<Quantity::Entropy>, SteamTH<if97::kMaskS, &CSteam97::GetS> {};
struct RowTHV : ShapeTH<Quantity::Volume>, SteamTH<if97::kMaskV, &CSteam97::GetV> {};
struct RowTHC : ShapeTH<Quantity::HeatCapacity>, SteamTH<if97::kMaskCp, &CSteam97::GetCp> {};
struct RowTHW : ShapeTH<Quantity::SoundSpeed>, SteamTH<if97::kMaskW, &CSteam97::GetW> {};
// ComputeState skips this row for a wet state and forms the exponent from w and v instead; a
// direct call through Call2 still uses it.
struct RowTHG : ShapeTH<Quantity::Dimensionless>, SteamTH<if97::kMaskV | if97::kMaskW, &CSteam97::GetKappa> {};

struct RowTSP : ShapeTS<Quantity::Pressure>, SteamTS<if97::kMaskP, &CSteam97::GetP> {};
struct RowTSQ : ShapeTS<Quantity::Quality>, SteamTS<if97::kMaskX, &CSteam97::GetX> {};
struct RowTSH : ShapeTS<Quantity::Enthalpy>, SteamTS<if97::kMaskH, &CSteam97::GetH> {};
struct RowTSV : ShapeTS<Quantity::Volume>, SteamTS<if97::kMaskV, &CSteam97::GetV> {};
struct RowTSC : ShapeTS<Quantity::HeatCapacity>, SteamTS<if97::kMaskCp, &CSteam97::GetCp> {};
struct RowTSW : ShapeTS<Quantity::SoundSpeed>, SteamTS<if97::kMaskW, &CSteam97::GetW> {};
struct RowTSG : ShapeTS<Quantity::Dimensionless>, SteamTS<if97::kMaskV | if97::kMaskW, &CSteam97::GetKappa> {};

// This family and (s,x) have no rows for cp, w or the exponent. ComputeField finds no export for
// these and takes them from a full state solve.
struct RowHQP : ShapeHQ<Quantity::Pressure>, SteamHQ<if97::kMaskP, &CSteam97::GetP> {};
struct RowHQT : ShapeHQ<Quantity::Temperature>, SteamHQ<if97::kMaskT, &CSteam97::GetT> {};
struct RowHQS : ShapeHQ<Quantity::Entropy>, SteamHQ<if97::kMaskS, &CSteam97::GetS> {};
struct RowHQV : ShapeHQ<Quantity::Volume>, SteamHQ<if97::kMaskV, &CSteam97::GetV> {};

struct RowSQP : ShapeSQ<Quantity::Pressure>, SteamSQ<if97::kMaskP, &CSteam97::GetP> {};
struct RowSQT : ShapeSQ<Quantity::Temperature>, SteamSQ<if97::kMaskT, &CSteam97::GetT> {};
struct RowSQH : ShapeSQ<Quantity::Enthalpy>, SteamSQ<if97::kMaskH, &CSteam97::GetH> {};
struct RowSQV : ShapeSQ<Quantity::Volume>, SteamSQ<if97::kMaskV, &CSteam97::GetV> {};

}  // namespace aquaprop::interface

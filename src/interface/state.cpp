// StmState and StmProp: every property of a state from one solve, and one property by name.
//
// The state is solved once with every output requested (if97::kMaskExact keeps h, s, v, cp and w
// to the bits of the single-output exports). Two-phase states then take h, s, v and w from the
// export's own path, whose saturated phases are formed for that export's request, and the
// saturated phases of the state's pressure (or temperature) for the latent heat and the slope of
// the saturation line. Relations, internal units (MPa, K, kJ/kg, m3/kg):
//   muJT = (dT/dp)_h = v (T alphav - 1) / cp      (x 1000 for K/MPa)
//   (drho/dh)_p = -rho alphav / cp,   (drho/dp)_h = rho kappaT - rho alphav muJT
//   two-phase: dT/dp = T (v'' - v') / (h'' - h') (Clapeyron), v = v' + x (v'' - v'),
//   x = (h - h') / (h'' - h'), each phase moving along the saturation line with
//   dv/dp = v (alphav dT/dp - kappaT) and dh/dp = v (1 - T alphav) + cp dT/dp.
//   nu = mu v, a = k v / cp, Pr = mu cp / k (mu in Pa s, k in W/(m K), cp in J/(kg K)).
#include "interface/state.h"

#include <cstddef>
#include <cstring>

#include "aquaprop.h"
#include "codes.h"
#include "if97/constants.h"
#include "if97/mask.h"
#include "if97/regions.h"
#include "interface/errors.h"
#include "interface/export_list.h"
#include "interface/frame.h"
#include "transport/surface_tension.h"

namespace aquaprop::interface {
namespace {

struct FieldInfo {
  const char* name;
  Quantity quantity;
  const char* description;
};

constexpr FieldInfo kFields[kFieldCount] = {
    {"p", Quantity::Pressure, "pressure"},
    {"T", Quantity::Temperature, "temperature"},
    {"x", Quantity::Quality, "quality"},
    {"v", Quantity::Volume, "specific volume"},
    {"rho", Quantity::Density, "density"},
    {"h", Quantity::Enthalpy, "specific enthalpy"},
    {"s", Quantity::Entropy, "specific entropy"},
    {"u", Quantity::Enthalpy, "specific internal energy"},
    {"cp", Quantity::HeatCapacity, "isobaric heat capacity"},
    {"cv", Quantity::HeatCapacity, "isochoric heat capacity"},
    {"w", Quantity::SoundSpeed, "speed of sound"},
    {"kappa", Quantity::Dimensionless, "isentropic exponent"},
    {"alphav", Quantity::Expansion, "cubic expansion coefficient"},
    {"kappaT", Quantity::Compressibility, "isothermal compressibility"},
    {"muJT", Quantity::JouleThomson, "Joule-Thomson coefficient"},
    {"drho_dp_h", Quantity::DensityPerPressure, "density derivative (drho/dp)_h"},
    {"drho_dh_p", Quantity::DensityPerEnthalpy, "density derivative (drho/dh)_p"},
    {"mu", Quantity::Viscosity, "dynamic viscosity"},
    {"k", Quantity::Conductivity, "thermal conductivity"},
    {"nu", Quantity::Diffusivity, "kinematic viscosity"},
    {"a", Quantity::Diffusivity, "thermal diffusivity"},
    {"Pr", Quantity::Dimensionless, "Prandtl number"},
    {"sigma", Quantity::SurfaceTension, "surface tension"},
    {"hfg", Quantity::Enthalpy, "latent heat of vaporisation"},
    {"region", Quantity::Region, "IF97 region"},
};

struct PairInfo {
  const char* name;
  Quantity a;
  Quantity b;
  int fieldA;
  int fieldB;
};

constexpr PairInfo kPairs[kPairCount] = {
    {"PT", Quantity::Pressure, Quantity::Temperature, kFieldP, kFieldT},
    {"PQ", Quantity::Pressure, Quantity::Quality, kFieldP, kFieldX},
    {"TQ", Quantity::Temperature, Quantity::Quality, kFieldT, kFieldX},
    {"PH", Quantity::Pressure, Quantity::Enthalpy, kFieldP, kFieldH},
    {"PS", Quantity::Pressure, Quantity::Entropy, kFieldP, kFieldS},
    {"PV", Quantity::Pressure, Quantity::Volume, kFieldP, kFieldV},
    {"TV", Quantity::Temperature, Quantity::Volume, kFieldT, kFieldV},
    {"HS", Quantity::Enthalpy, Quantity::Entropy, kFieldH, kFieldS},
    {"TH", Quantity::Temperature, Quantity::Enthalpy, kFieldT, kFieldH},
    {"TS", Quantity::Temperature, Quantity::Entropy, kFieldT, kFieldS},
    {"HQ", Quantity::Enthalpy, Quantity::Quality, kFieldH, kFieldX},
    {"SQ", Quantity::Entropy, Quantity::Quality, kFieldS, kFieldX},
};

// ASCII lower case (names are ASCII; no locale).
constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Case-insensitive equality of a caller's name (read up to kMaxNameLength characters) and a
// table name.
bool SameName(const char* given, const char* name) {
  std::size_t i = 0;
  for (; i < kMaxNameLength && given[i] != '\0'; ++i) {
    if (Lower(given[i]) != Lower(name[i])) return false;  // also at the end of name ('\0')
  }
  return i < kMaxNameLength && name[i] == '\0';
}

// The exports of each pair, by field: the row's frame on the engines given.
using FieldExport = double (*)(Engines&, double, double, int32_t);

struct PairExports {
  FieldExport of[kFieldCount] = {};
};

template <class Row>
constexpr FieldExport Ex() {
  return &Call2<Row>;
}

constexpr PairExports MakeExports(int pair) {
  PairExports x;
  switch (pair) {
    case kPairPT:
      x.of[kFieldH] = Ex<RowPTH>(), x.of[kFieldS] = Ex<RowPTS>(), x.of[kFieldV] = Ex<RowPTV>();
      x.of[kFieldCp] = Ex<RowPTC>(), x.of[kFieldW] = Ex<RowPTW>(), x.of[kFieldKappa] = Ex<RowPTG>();
      x.of[kFieldRegion] = Ex<RowPTR>(), x.of[kFieldMu] = Ex<RowPTM>(), x.of[kFieldK] = Ex<RowPTK>();
      break;
    case kPairPQ:
      x.of[kFieldH] = Ex<RowPQH>(), x.of[kFieldS] = Ex<RowPQS>(), x.of[kFieldV] = Ex<RowPQV>();
      x.of[kFieldCp] = Ex<RowPQC>(), x.of[kFieldW] = Ex<RowPQW>(), x.of[kFieldKappa] = Ex<RowPQG>();
      x.of[kFieldMu] = Ex<RowPQM>(), x.of[kFieldK] = Ex<RowPQK>();
      break;
    case kPairTQ:
      x.of[kFieldH] = Ex<RowTQH>(), x.of[kFieldS] = Ex<RowTQS>(), x.of[kFieldV] = Ex<RowTQV>();
      x.of[kFieldCp] = Ex<RowTQC>(), x.of[kFieldW] = Ex<RowTQW>(), x.of[kFieldKappa] = Ex<RowTQG>();
      x.of[kFieldMu] = Ex<RowTQM>(), x.of[kFieldK] = Ex<RowTQK>();
      break;
    case kPairPH:
      x.of[kFieldT] = Ex<RowPHT>(), x.of[kFieldX] = Ex<RowPHQ>(), x.of[kFieldS] = Ex<RowPHS>();
      x.of[kFieldV] = Ex<RowPHV>(), x.of[kFieldCp] = Ex<RowPHC>(), x.of[kFieldW] = Ex<RowPHW>();
      x.of[kFieldKappa] = Ex<RowPHG>();
      break;
    case kPairPS:
      x.of[kFieldT] = Ex<RowPST>(), x.of[kFieldX] = Ex<RowPSQ>(), x.of[kFieldH] = Ex<RowPSH>();
      x.of[kFieldV] = Ex<RowPSV>(), x.of[kFieldCp] = Ex<RowPSC>(), x.of[kFieldW] = Ex<RowPSW>();
      x.of[kFieldKappa] = Ex<RowPSG>();
      break;
    case kPairPV: x.of[kFieldT] = Ex<RowPVT>(), x.of[kFieldX] = Ex<RowPVQ>(); break;
    case kPairTV: x.of[kFieldP] = Ex<RowTVP>(), x.of[kFieldX] = Ex<RowTVQ>(); break;
    case kPairHS:
      x.of[kFieldP] = Ex<RowHSP>(), x.of[kFieldT] = Ex<RowHST>(), x.of[kFieldX] = Ex<RowHSQ>();
      x.of[kFieldV] = Ex<RowHSV>(), x.of[kFieldCp] = Ex<RowHSC>(), x.of[kFieldW] = Ex<RowHSW>();
      x.of[kFieldKappa] = Ex<RowHSG>();
      break;
    case kPairTH:
      x.of[kFieldP] = Ex<RowTHP>(), x.of[kFieldX] = Ex<RowTHQ>(), x.of[kFieldS] = Ex<RowTHS>();
      x.of[kFieldV] = Ex<RowTHV>(), x.of[kFieldCp] = Ex<RowTHC>(), x.of[kFieldW] = Ex<RowTHW>();
      x.of[kFieldKappa] = Ex<RowTHG>();
      break;
    case kPairTS:
      x.of[kFieldP] = Ex<RowTSP>(), x.of[kFieldX] = Ex<RowTSQ>(), x.of[kFieldH] = Ex<RowTSH>();
      x.of[kFieldV] = Ex<RowTSV>(), x.of[kFieldCp] = Ex<RowTSC>(), x.of[kFieldW] = Ex<RowTSW>();
      x.of[kFieldKappa] = Ex<RowTSG>();
      break;
    case kPairHQ:
      x.of[kFieldP] = Ex<RowHQP>(), x.of[kFieldT] = Ex<RowHQT>(), x.of[kFieldS] = Ex<RowHQS>();
      x.of[kFieldV] = Ex<RowHQV>();
      break;
    default:  // SQ
      x.of[kFieldP] = Ex<RowSQP>(), x.of[kFieldT] = Ex<RowSQT>(), x.of[kFieldH] = Ex<RowSQH>();
      x.of[kFieldV] = Ex<RowSQV>();
      break;
  }
  return x;
}

constexpr PairExports kExports[kPairCount] = {MakeExports(kPairPT), MakeExports(kPairPQ), MakeExports(kPairTQ),
                                              MakeExports(kPairPH), MakeExports(kPairPS), MakeExports(kPairPV),
                                              MakeExports(kPairTV), MakeExports(kPairHS), MakeExports(kPairTH),
                                              MakeExports(kPairTS), MakeExports(kPairHQ), MakeExports(kPairSQ)};

// Each field's factor and offset in each unit system; a dimensionless field has 1 and 0, and a
// value times 1 less 0 is that value, bit for bit.
struct FieldScales {
  double factor[kUnitSystems][kFieldCount];
  double offset[kUnitSystems][kFieldCount];
};
constexpr FieldScales MakeFieldScales() {
  FieldScales r{};
  for (unsigned u = 0; u < kUnitSystems; ++u) {
    for (int f = 0; f < kFieldCount; ++f) {
      const UnitRow row = FactorOf(kFields[f].quantity);
      r.factor[u][f] = row == kUnitRows ? 1.0 : kUnitTable[row][u];
      r.offset[u][f] = row == kUnitRows ? 0.0 : OffsetOf(kFields[f].quantity, u);
    }
  }
  return r;
}
constexpr FieldScales kFieldScales = MakeFieldScales();

// A value in the caller's unit; one that would read as a code (-1000 or less: a density
// derivative of a wet state near its liquid line, say) gives STM_ERR_VALUE_RANGE instead.
// u is a unit system of 0 to 6 (CodeRefused has refused 7).
double ToCaller(int field, double value, unsigned u) {
  // A computed value of -1000 or less already (internal units) is no code of the table.
  if (IsCode(value)) {
    return value == STM_ERR_NOT_AVAILABLE || ErrorText(value) != nullptr ? value : STM_ERR_VALUE_RANGE;
  }
  const double caller = value * kFieldScales.factor[u][field] - kFieldScales.offset[u][field];
  return caller > -1000.0 ? caller : STM_ERR_VALUE_RANGE;
}

int Fill(double out[kFieldCount], int code) {
  for (int i = 0; i < kFieldCount; ++i) out[i] = code;
  return code;
}

int ConvertInput(Quantity q, double value, unsigned u, double* internal) {
  switch (q) {
    case Quantity::Pressure: return ConvertIn<Quantity::Pressure>(value, u, internal);
    case Quantity::Temperature: return ConvertIn<Quantity::Temperature>(value, u, internal);
    case Quantity::Quality: return ConvertIn<Quantity::Quality>(value, u, internal);
    case Quantity::Enthalpy: return ConvertIn<Quantity::Enthalpy>(value, u, internal);
    case Quantity::Entropy: return ConvertIn<Quantity::Entropy>(value, u, internal);
    default: return ConvertIn<Quantity::Volume>(value, u, internal);
  }
}

// IFC-67 (bit 3): each field from its export (IFC-67, or IF97 where the export ignores bit 3),
// the inputs as given, the rest not available; the state's code is that of its first IFC-67
// property (h, or T for (p,h) and (p,s)), and the fields without an export then hold it.
int Ifc67State(Engines& e, int pair, double a, double b, int32_t code, double out[kFieldCount]) {
  const PairInfo& info = kPairs[pair];
  const unsigned u = static_cast<unsigned>(code) & 7u;
  double ai = 0.0, bi = 0.0;
  if (const int r = ConvertInput(info.a, a, u, &ai)) return Fill(out, r);
  if (const int r = ConvertInput(info.b, b, u, &bi)) return Fill(out, r);
  const FieldExport first = kExports[pair].of[pair == kPairPH || pair == kPairPS ? kFieldT : kFieldH];
  const double state = first(e, a, b, code);
  const int status = IsCode(state) ? static_cast<int>(state) : 0;
  Fill(out, status != 0 ? status : STM_ERR_NOT_AVAILABLE);
  if (status == 0) {
    out[info.fieldA] = a;
    out[info.fieldB] = b;
  }
  for (int f = 0; f < kFieldCount; ++f) {
    if (const FieldExport x = kExports[pair].of[f]) out[f] = x(e, a, b, code);
  }
  // The saturation temperature or pressure of a (p,x) or (T,x) state: StmPT's or StmTP's.
  if (status == 0 && pair == kPairPQ) out[kFieldT] = Call1<RowPT>(e, a, code);
  if (status == 0 && pair == kPairTQ) out[kFieldP] = Call1<RowTP>(e, a, code);
  return status;
}

// The saturated phases of a two-phase or saturated state and what follows from them.
struct Saturation {
  double hfg = STM_ERR_NOT_AVAILABLE;
  double slope = STM_ERR_NOT_AVAILABLE;  // dT/dp of the saturation line, K/MPa
  double drhoDp = STM_ERR_NOT_AVAILABLE;
  double drhoDh = STM_ERR_NOT_AVAILABLE;
};

Saturation SaturationOf(bool byTemperature, double p, double t, double x, double rho) {
  using namespace if97;
  constexpr unsigned kMask = kMaskH | kMaskV | kMaskCp | kMaskDerivs;
  CSteam97 liq, vap;
  if (byTemperature) {
    liq.SetTX(t, 0.0, kMask);
    vap.SetTX(t, 1.0, kMask);
  } else {
    liq.SetPX(p, 0.0, kMask);
    vap.SetPX(p, 1.0, kMask);
  }
  Saturation r;
  if (liq.Status != 0 || vap.Status != 0) return r;
  const double hfg = vap.H - liq.H;
  r.hfg = hfg;
  if (!(hfg > 0.0)) return r;
  const double dv = vap.V - liq.V;
  const double slope = 1000.0 * t * dv / hfg;
  r.slope = slope;
  r.drhoDh = -rho * rho * dv / hfg;
  if (IsCode(liq.Cp) || IsCode(vap.Cp)) return r;
  const double dvl = liq.V * (liq.AlphaV * slope - liq.KappaT);
  const double dvv = vap.V * (vap.AlphaV * slope - vap.KappaT);
  const double dhl = 1000.0 * liq.V * (1.0 - t * liq.AlphaV) + liq.Cp * slope;
  const double dhv = 1000.0 * vap.V * (1.0 - t * vap.AlphaV) + vap.Cp * slope;
  const double dxdp = -(dhl + x * (dhv - dhl)) / hfg;
  r.drhoDp = -rho * rho * (dvl + x * (dvv - dvl) + dv * dxdp);
  return r;
}

// The fields of the (h,s), (T,h) and (T,s) pairs that have exports, each formed as its export
// forms it; have names them (bit 1 << field).
struct ExportFields {
  double f[kFieldCount];  // those named by have
  unsigned have = 0;
  void Set(int field, double value) {
    f[field] = value;
    have |= 1u << field;
  }
};

// (h,s): each export's Newton iteration follows the instantiation of the region equation for its
// own request and stops a step earlier when only p or T is wanted (solve_hs.cpp), so its bits
// come from a solve with its own mask. Two exports whose masks take the same path share one
// solve: p with T (no output), x with v (the outputs h, s, v, cp of the iteration itself).
template <class R1, class R2 = R1>
void SolveForExports(double h, double s, bool backward, int f1, int f2, ExportFields* x) {
  CSteam97 st;
  st.SetHS(h, s, R1::kMask | R2::kMask, backward);
  x->Set(f1, (st.*R1::kGet)());
  x->Set(f2, (st.*R2::kGet)());
}

void HsExportFields(double h, double s, bool backward, ExportFields* x) {
  SolveForExports<RowHSP, RowHST>(h, s, backward, kFieldP, kFieldT, x);
  SolveForExports<RowHSQ, RowHSV>(h, s, backward, kFieldX, kFieldV, x);
  SolveForExports<RowHSC>(h, s, backward, kFieldCp, kFieldCp, x);
  SolveForExports<RowHSW>(h, s, backward, kFieldW, kFieldW, x);
  SolveForExports<RowHSG>(h, s, backward, kFieldKappa, kFieldKappa, x);
}

// (T,h), (T,s): the search does not depend on the request, the evaluation at its solution does
// (the given h or s is evaluated with the export's output): each field from the one search as
// its export evaluates it.
template <class Row>
void AtIsotherm(const CSteam97::IsothermSolution& sol, int field, ExportFields* x) {
  CSteam97 st;
  st.SetIsotherm(sol, Row::kMask);
  x->Set(field, (st.*Row::kGet)());
}

template <class P, class Q, class Y, class V, class C, class W, class G>
void IsothermExportFields(const CSteam97::IsothermSolution& sol, int given, ExportFields* x) {
  AtIsotherm<P>(sol, kFieldP, x);
  AtIsotherm<Q>(sol, kFieldX, x);
  AtIsotherm<Y>(sol, given, x);
  AtIsotherm<V>(sol, kFieldV, x);
  AtIsotherm<C>(sol, kFieldCp, x);
  AtIsotherm<W>(sol, kFieldW, x);
  // A wet state's isentropic exponent as that of (T,x), from w and the state's v (the two-phase
  // speed of sound is dear, and StmTHG's mixture is StmTQG's).
  if (!sol.wet) AtIsotherm<G>(sol, kFieldKappa, x);
}

}  // namespace

// The fields by the first letter of their names, lower case: the first field of each letter and,
// for each field, the next one of its letter (-1: none), so that a name is compared only with the
// names of its first letter; and the field of each one-letter name (p, T, x, v, h, s, u, w, k, a).
struct FieldIndex {
  int first[128];
  int next[kFieldCount];
  int single[128];
};
constexpr FieldIndex MakeFieldIndex() {
  FieldIndex r{};
  for (int& f : r.first) f = -1;
  for (int& f : r.single) f = -1;
  for (int f = kFieldCount - 1; f >= 0; --f) {
    const int c = static_cast<unsigned char>(Lower(kFields[f].name[0]));
    r.next[f] = r.first[c];
    r.first[c] = f;
    if (kFields[f].name[1] == '\0') r.single[c] = f;
  }
  return r;
}
constexpr FieldIndex kFieldIndex = MakeFieldIndex();

int FindField(const char* name) {
  if (name == nullptr || name[0] == '\0') return -1;
  const unsigned char first = static_cast<unsigned char>(Lower(name[0]));
  if (first >= 128) return -1;
  if (name[1] == '\0') return kFieldIndex.single[first];
  for (int f = kFieldIndex.first[first]; f >= 0; f = kFieldIndex.next[f]) {
    if (SameName(name, kFields[f].name)) return f;
  }
  return -1;
}

int FindPair(const char* name) {
  if (name == nullptr || name[0] == '\0' || name[1] == '\0' || name[2] != '\0') return -1;
  const unsigned key = static_cast<unsigned>(static_cast<unsigned char>(Lower(name[0]))) << 8 |
                       static_cast<unsigned char>(Lower(name[1]));
  switch (key) {
    case 'p' << 8 | 't': return kPairPT;
    case 'p' << 8 | 'q': return kPairPQ;
    case 't' << 8 | 'q': return kPairTQ;
    case 'p' << 8 | 'h': return kPairPH;
    case 'p' << 8 | 's': return kPairPS;
    case 'p' << 8 | 'v': return kPairPV;
    case 't' << 8 | 'v': return kPairTV;
    case 'h' << 8 | 's': return kPairHS;
    case 't' << 8 | 'h': return kPairTH;
    case 't' << 8 | 's': return kPairTS;
    case 'h' << 8 | 'q': return kPairHQ;
    case 's' << 8 | 'q': return kPairSQ;
    default: return -1;
  }
}

const char* FieldName(int field) { return kFields[field].name; }
const char* FieldDescription(int field) { return kFields[field].description; }
Quantity FieldQuantity(int field) { return kFields[field].quantity; }
const char* PairName(int pair) { return kPairs[pair].name; }
Quantity PairQuantity(int pair, int which) { return which == 0 ? kPairs[pair].a : kPairs[pair].b; }

int ComputeState(Engines& e, int pair, double a, double b, int32_t code, double out[kFieldCount]) {
  using namespace if97;
  if (CodeRefused(code)) return Fill(out, STM_ERR_OPTION);
  if (code & kBitIfc67) {
    // The volume pairs and those of the isotherm, (h,s) and the saturation line: their exports
    // refuse bit 3 before any conversion.
    if (pair >= kPairPV) return Fill(out, STM_ERR_NOT_AVAILABLE);
    return Ifc67State(e, pair, a, b, code, out);
  }
  const PairInfo& info = kPairs[pair];
  const unsigned u = static_cast<unsigned>(code) & 7u;
  double ai = 0.0, bi = 0.0;
  if (const int r = ConvertInput(info.a, a, u, &ai)) return Fill(out, r);
  if (const int r = ConvertInput(info.b, b, u, &bi)) return Fill(out, r);
  const bool backward = (code & kBitBackward) != 0;
  const bool quality = pair == kPairPQ || pair == kPairTQ;
  const bool wet = quality && bi > 0.0 && bi < 1.0;
  const bool onLine = quality || pair == kPairHQ || pair == kPairSQ;

  // The one solve. The pressure is requested only where it is not an input, and the speed of
  // sound of a wet (p,x), (T,x) state is left to its export's path below. The (h,s), (T,h) and
  // (T,s) states take every field that has an export from that export's path (below): their
  // solve gives the others, with no speed of sound and no single-output bits.
  unsigned mask = kMaskT | kMaskX | kMaskH | kMaskS | kMaskV | kMaskCp | kMaskW | kMaskDerivs | kMaskExact;
  if (pair == kPairTV || pair >= kPairHS) mask |= kMaskP;
  if (wet) mask &= ~kMaskW;
  if (pair == kPairHS || pair == kPairTH || pair == kPairTS) mask &= ~(kMaskW | kMaskExact);
  CSteam97& st = e.steam97;
  ExportFields exported;
  CSteam97::IsothermSolution iso;
  switch (pair) {
    case kPairPT: st.SetPT(ai, bi, mask); break;
    case kPairPQ: st.SetPX(ai, bi, mask); break;
    case kPairTQ: st.SetTX(ai, bi, mask); break;
    case kPairPH: st.SetPH(ai, bi, mask, backward); break;
    case kPairPS: st.SetPS(ai, bi, mask, backward); break;
    case kPairPV: st.SetPV(ai, bi, mask); break;
    case kPairTV: st.SetTV(ai, bi, mask); break;
    case kPairHS:
      st.SetHS(ai, bi, mask, backward);
      HsExportFields(ai, bi, backward, &exported);
      break;
    case kPairTH:
      iso = CSteam97::SolveIsotherm(ai, bi, kMaskH);
      st.SetIsotherm(iso, mask);
      IsothermExportFields<RowTHP, RowTHQ, RowTHS, RowTHV, RowTHC, RowTHW, RowTHG>(iso, kFieldS, &exported);
      break;
    case kPairTS:
      iso = CSteam97::SolveIsotherm(ai, bi, kMaskS);
      st.SetIsotherm(iso, mask);
      IsothermExportFields<RowTSP, RowTSQ, RowTSH, RowTSV, RowTSC, RowTSW, RowTSG>(iso, kFieldH, &exported);
      break;
    case kPairHQ: st.SetHX(ai, bi, mask); break;
    default: st.SetSX(ai, bi, mask); break;
  }
  int status = st.Status;
  // The transport properties as their exports form them (from the state's volume, or its code).
  double mu = STM_ERR_NOT_AVAILABLE, k = STM_ERR_NOT_AVAILABLE;
  if (!wet && (pair == kPairPT || quality)) {
    const double tp = pair == kPairTQ ? st.GetP() : ai;
    const double tt = pair == kPairTQ ? ai : (pair == kPairPT ? bi : st.GetT());
    e.transport.CalcViscosity(tp, tt, st.GetV());
    mu = e.transport.GetViscosity();
    e.transport.CalcConductivity(tp, tt, st.GetV());
    k = e.transport.GetConductivity();
  }
  // Liquid and two-phase states below the triple-point pressure: refused as their exports do.
  if (status == 0 && pair == kPairPQ && st.T < kTMin) status = STM_ERR_P_LOW;
  if (status == 0 && pair == kPairPV && (st.T < kTMin || (st.P < kPsat27315 && st.X < 1.0))) status = STM_ERR_P_LOW;
  if (status != 0) {
    Fill(out, status);
    if (pair == kPairPT || quality) {
      out[kFieldMu] = ToCaller(kFieldMu, mu, u);
      out[kFieldK] = ToCaller(kFieldK, k, u);
    }
    // An export of its own solve may still stand (or fail with a code of its own).
    for (int i = 0; exported.have != 0 && i < kFieldCount; ++i) {
      if (exported.have & (1u << i)) out[i] = ToCaller(i, exported.f[i], u);
    }
    return status;
  }

  double f[kFieldCount];
  f[kFieldP] = st.P;
  f[kFieldT] = st.T;
  f[kFieldX] = st.X;
  f[kFieldV] = st.V;
  f[kFieldH] = st.H;
  f[kFieldS] = st.S;
  f[kFieldU] = st.U;
  f[kFieldCp] = st.Cp;
  f[kFieldCv] = st.Cv;
  f[kFieldW] = st.W;
  f[kFieldAlphaV] = st.AlphaV;
  f[kFieldKappaT] = st.KappaT;
  const double p = st.P, t = st.T, x = st.X, v = st.V;
  const bool twoPhase = x > 0.0 && x < 1.0;
  const bool saturated = twoPhase || onLine;
  // A wet state's h, s, v and w as its exports form them (their saturated phases are evaluated
  // for each export's own request).
  if (twoPhase) {
    switch (pair) {
      case kPairPQ: f[kFieldW] = RowPQW::If97(e, ai, bi, false); break;
      case kPairTQ: f[kFieldW] = RowTQW::If97(e, ai, bi, false); break;
      case kPairPH:
        f[kFieldS] = RowPHS::If97(e, ai, bi, backward);
        f[kFieldV] = RowPHV::If97(e, ai, bi, backward);
        f[kFieldW] = RowPHW::If97(e, ai, bi, backward);
        break;
      case kPairPS:
        f[kFieldH] = RowPSH::If97(e, ai, bi, backward);
        f[kFieldV] = RowPSV::If97(e, ai, bi, backward);
        f[kFieldW] = RowPSW::If97(e, ai, bi, backward);
        break;
      default: break;
    }
  }
  // The exports' fields of (h,s), (T,h), (T,s), before what follows from cp and w.
  for (int i = 0; exported.have != 0 && i < kFieldCount; ++i) {
    if (exported.have & (1u << i)) f[i] = exported.f[i];
  }
  const double rho = 1.0 / v;
  const double cp = f[kFieldCp], w = f[kFieldW];
  f[kFieldRho] = rho;
  f[kFieldKappa] = IsCode(w) ? STM_ERR_NOT_AVAILABLE : CSteam97::Kappa(p, v, w);
  const int region = saturated ? 4 : CSteam97::RegionPT(p, t);
  if ((pair == kPairPT || pair == kPairPH || pair == kPairPS) && !saturated) {
    // The isentropic exponent's exports evaluate v and w in one request, whose sums form them
    // differently from the single-output ones in regions 1 and 2; their solves end on the region
    // equation at the solved (p,T) (regions 1 and 2: the state's X says which), so the exponent
    // of such a state is evaluated there with that request.
    if ((region == 1 && x == 0.0) || (region == 2 && x == 1.0)) {
      static_assert(RowPTG::kMask == RowPHG::kMask && RowPTG::kMask == RowPSG::kMask, "one request of v and w");
      const Properties o = region == 1 ? Region1(p, t, RowPTG::kMask) : Region2(p, t, RowPTG::kMask);
      f[kFieldKappa] = CSteam97::Kappa(p, o.v, o.w);
    }
  }
  f[kFieldHfg] = STM_ERR_NOT_AVAILABLE;
  f[kFieldSigma] = STM_ERR_NOT_AVAILABLE;
  if (saturated) {
    const Saturation sat = SaturationOf(pair == kPairTQ || pair == kPairTV || pair >= kPairTH, p, t, x, rho);
    f[kFieldHfg] = sat.hfg;
    f[kFieldSigma] = transport::SurfaceTension(t);
    if (twoPhase) {
      f[kFieldMuJT] = sat.slope;
      f[kFieldDrhoDpH] = sat.drhoDp;
      f[kFieldDrhoDhP] = sat.drhoDh;
    }
  }
  if (!twoPhase) {
    const double alphav = f[kFieldAlphaV];
    const bool known = !IsCode(cp) && !IsCode(alphav);
    const double muJT = 1000.0 * v * (t * alphav - 1.0) / cp;
    f[kFieldMuJT] = known ? muJT : STM_ERR_NOT_AVAILABLE;
    f[kFieldDrhoDhP] = known ? -rho * alphav / cp : STM_ERR_NOT_AVAILABLE;
    f[kFieldDrhoDpH] = known ? rho * f[kFieldKappaT] - rho * alphav * muJT : STM_ERR_NOT_AVAILABLE;
    if (pair != kPairPT && !quality) {
      e.transport.CalcViscosity(p, t, v);
      mu = e.transport.GetViscosity();
      e.transport.CalcConductivity(p, t, v);
      k = e.transport.GetConductivity();
    }
  }
  f[kFieldMu] = mu;
  f[kFieldK] = k;
  f[kFieldNu] = IsCode(mu) ? mu : mu * v;
  f[kFieldA] = IsCode(k) ? k : (IsCode(cp) ? cp : k * v / (1000.0 * cp));
  f[kFieldPr] = IsCode(mu) ? mu : (IsCode(k) ? k : (IsCode(cp) ? cp : 1000.0 * mu * cp / k));
  f[kFieldRegion] = region;
  if (exported.have & (1u << kFieldKappa)) f[kFieldKappa] = exported.f[kFieldKappa];
  for (int i = 0; i < kFieldCount; ++i) out[i] = ToCaller(i, f[i], u);
  out[info.fieldA] = a;
  out[info.fieldB] = b;
  return 0;
}

namespace {

// A field without an export of the pair: the state's. Out of line, so that the export path of
// ComputeField keeps no frame for the state.
[[gnu::noinline]] double FieldOfState(Engines& e, int field, int pair, double a, double b, int32_t code) {
  double out[kFieldCount];
  ComputeState(e, pair, a, b, code, out);
  return out[field];
}

}  // namespace

double ComputeField(Engines& e, int field, int pair, double a, double b, int32_t code) {
  if (const FieldExport x = kExports[pair].of[field]) return x(e, a, b, code);
  return FieldOfState(e, field, pair, a, b, code);
}
int StateInto(Engines& e, const char* inputs, double a, double b, int32_t code, StmProperties* out) {
  static_assert(sizeof(StmProperties) == 8 + 8 * kFieldCount, "StmProperties: two int32 and the double fields");
  if (out == nullptr || out->size < static_cast<int32_t>(sizeof(StmProperties))) return STM_ERR_STATE_SIZE;
  out->count = 0;
  const int pair = FindPair(inputs);
  if (pair < 0) return STM_ERR_INPUT_PAIR;
  double f[kFieldCount];
  const int r = ComputeState(e, pair, a, b, code, f);
  SetFields(out, f);
  return r;
}

void SetFields(StmProperties* out, const double f[kFieldCount]) {
  // The double fields follow one another from p to region (the static_assert on the size above).
  static_assert(offsetof(StmProperties, region) - offsetof(StmProperties, p) == sizeof(double) * (kFieldCount - 1),
                "StmProperties: the double fields in one run");
  std::memcpy(reinterpret_cast<unsigned char*>(out) + offsetof(StmProperties, p), f, sizeof(double) * kFieldCount);
  out->count = kFieldCount;
}

double PropOf(Engines& e, const char* output, const char* inputs, double a, double b, int32_t code) {
  const int field = FindField(output);
  if (field < 0) return STM_ERR_OUTPUT_NAME;
  const int pair = FindPair(inputs);
  if (pair < 0) return STM_ERR_INPUT_PAIR;
  return ComputeField(e, field, pair, a, b, code);
}

}  // namespace aquaprop::interface

using namespace aquaprop::interface;

AQ_API int AQ_CALL StmState(const char* inputs, double a, double b, int32_t code, StmProperties* out) {
  return StateInto(aquaprop::GlobalEngines(), inputs, a, b, code, out);
}

AQ_API double AQ_CALL StmProp(const char* output, const char* inputs, double a, double b, int32_t code) {
  return PropOf(aquaprop::GlobalEngines(), output, inputs, a, b, code);
}

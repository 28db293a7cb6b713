// Every property of a state from one solve (StmState), one property by name (StmProp), and
// their names: the fields of StmProperties in order, the input pairs, the quantity of each field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "aquaprop.h"
#include "interface/engines.h"
#include "interface/units.h"

namespace aquaprop::interface {

// The double fields of StmProperties, in the order of the structure.
enum Field : int {
  kFieldP,
  kFieldT,
  kFieldX,
  kFieldV,
  kFieldRho,
  kFieldH,
  kFieldS,
  kFieldU,
  kFieldCp,
  kFieldCv,
  kFieldW,
  kFieldKappa,
  kFieldAlphaV,
  kFieldKappaT,
  kFieldMuJT,
  kFieldDrhoDpH,
  kFieldDrhoDhP,
  kFieldMu,
  kFieldK,
  kFieldNu,
  kFieldA,
  kFieldPr,
  kFieldSigma,
  kFieldHfg,
  kFieldRegion,
  kFieldCount
};

// The input pairs, in the order of their names "PT", "PQ", "TQ", "PH", "PS", "PV", "TV", "HS",
// "TH", "TS", "HQ", "SQ".
enum Pair : int {
  kPairPT,
  kPairPQ,
  kPairTQ,
  kPairPH,
  kPairPS,
  kPairPV,
  kPairTV,
  kPairHS,
  kPairTH,
  kPairTS,
  kPairHQ,
  kPairSQ,
  kPairCount
};

// Names are read up to the NUL or this many characters; a longer name is unknown.
inline constexpr std::size_t kMaxNameLength = 16;

// The field or pair of a name (case-insensitive), or -1 for NULL or an unknown name.
int FindField(const char* name);
int FindPair(const char* name);

const char* FieldName(int field);  // as in StmProperties: "rho", "drho_dp_h", ...
const char* FieldDescription(int field);
Quantity FieldQuantity(int field);
const char* PairName(int pair);
Quantity PairQuantity(int pair, int which);  // which 0: a, 1: b

// Every field of the state of pair at (a, b) in the units of code, from engines e; returns 0 or
// the state's code.
int ComputeState(Engines& e, int pair, double a, double b, int32_t code, double out[kFieldCount]);

// One field: the pair's export of it where there is one, else the field of ComputeState.
double ComputeField(Engines& e, int field, int pair, double a, double b, int32_t code);

// StmState and StmProp on the engines e (the exports run them on the global set, aquaprop::Steam
// on its own).
int StateInto(Engines& e, const char* inputs, double a, double b, int32_t code, StmProperties* out);
// Writes the fields f into out and sets count.
void SetFields(StmProperties* out, const double f[kFieldCount]);
double PropOf(Engines& e, const char* output, const char* inputs, double a, double b, int32_t code);

}  // namespace aquaprop::interface

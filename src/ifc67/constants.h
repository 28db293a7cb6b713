// IFC-67 engine constants in English units (psia, degF, degR, ft3/lb, Btu/lb, Btu/(lb degF)) and
// the compile-time lookup of named coefficients used by the sub-region files.
// The critical constants are those of the 1967 IFC Formulation (647.3 K, 22.12 MPa,
// 0.00317 m3/kg) expressed in English units; the scales and reference offsets are this engine's.
#pragma once

#include <cstddef>

namespace aquaprop::ifc67 {

struct NamedValue {
  const char* name;
  double value;
};

inline constexpr NamedValue kEngineConstants[] = {
    // clang-format off
    // generated from ifc67/engine_constants.tsv by tools/gen_tables.py, do not edit: columns name:s value
    {"T_C_DEGF", 705.47},
    {"T_C_DEGR", 1165.14},
    {"DEGR_OFFSET", 459.67},
    {"P_C", 3208.234758592228},
    {"V_C", 0.05077852889545364},
    {"H_SCALE", 30.14634565778159},
    {"S_SCALE", 0.02587358228005355},
    {"H_OFFSET_134", 3.14316720023699e-07},
    {"S_OFFSET", 4.12127641312121e-08},
    {"I1_VOLUME", 4.260321147626083},
    {"I1_ENTROPY", 4.26032114},
    {"Z_EXP_VHS", -0.294117647},
    {"Z_EXP_CP_A", -1.2941176470588236},
    {"Z_EXP_CP_B", 0.7058823529411765},
    {"THETA1", 0.9626911787424687},
    {"L0_LONG", 15.74373327224142},
    {"L1_LONG", -34.17061978602506},
    {"L2_LONG", 19.31380707248914},
    {"T_ZONE_LOW", 662},
    {"T_ZONE_HIGH", 1094},
    // end generated
    // clang-format on
};

// Not constexpr: a name missing from a table stops the compilation of the constant that asks.
inline double MissingName() { return 0.0; }

constexpr bool SameName(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

// The value named `name` in table t (compile time only).
template <std::size_t N>
constexpr double Find(const NamedValue (&t)[N], const char* name) {
  for (const NamedValue& e : t) {
    if (SameName(e.name, name)) return e.value;
  }
  return MissingName();
}

// True when `name` is `prefix` followed by the decimal digits of n.
constexpr bool IsNamed(const char* name, const char* prefix, int n) {
  while (*prefix != '\0') {
    if (*name != *prefix) return false;
    ++name;
    ++prefix;
  }
  char digits[12] = {};
  int len = 0;
  do {
    digits[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) {
    if (*name != digits[--len]) return false;
    ++name;
  }
  return *name == '\0';
}

// True when rows first .. first + count - 1 of t are named prefix+start, prefix+(start+1), ...
template <std::size_t N>
constexpr bool RowsNamed(const NamedValue (&t)[N], std::size_t first, const char* prefix, int start, int count) {
  if (first + static_cast<std::size_t>(count) > N) return false;
  for (int k = 0; k < count; ++k) {
    if (!IsNamed(t[first + static_cast<std::size_t>(k)].name, prefix, start + k)) return false;
  }
  return true;
}

inline constexpr double kTcF = Find(kEngineConstants, "T_C_DEGF");             // critical temperature, degF
inline constexpr double kTcR = Find(kEngineConstants, "T_C_DEGR");             // critical temperature, degR
inline constexpr double kRankine = Find(kEngineConstants, "DEGR_OFFSET");      // degR - degF
inline constexpr double kPc = Find(kEngineConstants, "P_C");                   // critical pressure, psia
inline constexpr double kVc = Find(kEngineConstants, "V_C");                   // critical volume, ft3/lb
inline constexpr double kHScale = Find(kEngineConstants, "H_SCALE");           // pc vc, Btu/lb
inline constexpr double kSScale = Find(kEngineConstants, "S_SCALE");           // pc vc / Tc, Btu/(lb degR)
inline constexpr double kHOffset134 = Find(kEngineConstants, "H_OFFSET_134");  // Btu/lb, codes 1, 3, 4
inline constexpr double kSOffset = Find(kEngineConstants, "S_OFFSET");         // Btu/(lb degF), all codes
inline constexpr double kI1Volume = Find(kEngineConstants, "I1_VOLUME");       // I1 of the sub-region 2 volume
inline constexpr double kI1Entropy = Find(kEngineConstants, "I1_ENTROPY");     // I1 of the sub-region 2 entropy
inline constexpr double kZExpVHS = Find(kEngineConstants, "Z_EXP_VHS");        // -5/17 as the engine carries it
inline constexpr double kZExpCpA = Find(kEngineConstants, "Z_EXP_CP_A");       // -22/17
inline constexpr double kZExpCpB = Find(kEngineConstants, "Z_EXP_CP_B");       // 12/17
inline constexpr double kTheta1 = Find(kEngineConstants, "THETA1");            // reduced 662 degF
inline constexpr double kL0Long = Find(kEngineConstants, "L0_LONG");           // critical-zone boundary
inline constexpr double kL1Long = Find(kEngineConstants, "L1_LONG");
inline constexpr double kL2Long = Find(kEngineConstants, "L2_LONG");
inline constexpr double kTZoneLow = Find(kEngineConstants, "T_ZONE_LOW");    // degF, 350 degC
inline constexpr double kTZoneHigh = Find(kEngineConstants, "T_ZONE_HIGH");  // degF, 590 degC

}  // namespace aquaprop::ifc67

// IFC-67 check values: the published checks of the IFC-67 engine (with their tolerances) and
// further states computed from the coefficient tables with the engine's constants.
// English units (psia, degF, Btu/lb, Btu/(lb degF), ft3/lb) unless the operation is an Stm*
// export, whose values are SI (MPa, K, kJ/kg, kJ/(kg K), m3/kg) under option code 11.
#pragma once

namespace aquaprop::testdata {

struct Ifc67Check {
  const char* source;
  const char* operation;  // engine operation, a helper (_wet, _exact_inverse, ...) or an Stm* export
  const char* inputs;     // "p=...; T=..." style
  double expected;
  int digits;             // significant digits printed in `expected`
  const char* tolerance;  // "" half a unit of the last digit, "exact", "rel x", or an absolute number
};

inline constexpr Ifc67Check kIfc67Checks[] = {
    // clang-format off
    // generated from ifc67/checks.tsv by tools/gen_tables.py, do not edit: columns source:s operation:s inputs:s expected expected:d tolerance:s
    {"saturation-line", "SatPressure", "T=705.47", 3208.234758592228, 16, "exact"},
    {"saturation-line", "SatPressure", "T=705.4700001", -1900, 4, "exact"},
    {"saturation-line", "SatPressure", "T=212", 14.695987, 8, ""},
    {"saturation-line", "SatTemperature", "p=14.696", 212.00005, 8, ""},
    {"saturation-line", "TP", "T=29.9", -1100, 4, "exact"},
    {"saturation-line", "TP", "T=1600", -1900, 4, "exact"},
    {"saturation-line", "TP", "T=1600.1", -1000, 4, "exact"},
    {"saturation-line", "PT", "p=0.0879", -1300, 4, "exact"},
    {"saturation-line", "PT", "p=0.088", 31.8347, 6, ""},
    {"saturation-line", "PT", "p=3300", -1800, 4, "exact"},
    {"saturation-line", "PT", "p=15700.1", -1200, 4, "exact"},
    {"saturation-line", "SubRegionPT", "p=14.696; T=300", 2, 1, "exact"},
    {"saturation-line", "SubRegionPT", "p=1000; T=100", 1, 1, "exact"},
    {"saturation-line", "SubRegionPT", "p=3000; T=700", 3, 1, "exact"},
    {"saturation-line", "SubRegionPT", "p=5000; T=680", 4, 1, "exact"},
    {"saturation-line", "SubRegionPT", "p=5000; T=1200", 2, 1, "exact"},
    {"saturation-line", "SubRegionPT", "p=5000; T=600", 1, 1, "exact"},
    {"saturation-line", "SubRegionPT", "p=3000; T=662", 1, 1, "exact"},
    {"saturation-line", "SubRegionPT", "p=3000; T=662.0001", 4, 1, "exact"},
    {"saturation-line", "SubRegionPT", "p=15000; T=1094", 2, 1, "exact"},
    {"saturation-line", "SubRegionPT", "p=15000; T=1093.9", 3, 1, "exact"},
    {"saturation-line", "SubRegionPT", "p=3500; T=705.47", 4, 1, "exact"},
    {"saturation-line", "SubRegionPT", "p=3500; T=705.48", 3, 1, "exact"},
    {"sub-regions", "PTH", "p=14.696; T=300", 1192.60998, 9, ""},
    {"sub-regions", "PTV", "p=14.696; T=300", 30.52353, 7, ""},
    {"sub-regions", "PTS", "p=14.696; T=300", 1.815761, 7, ""},
    {"sub-regions", "PTC", "p=14.696; T=300", 0.4748114, 7, ""},
    {"inversions", "PTH", "p=14.696; T=300", 1192.6099796851947, 17, "rel 1e-12"},
    {"inversions", "PTS", "p=14.696; T=300", 1.8157610403882092, 17, "rel 1e-12"},
    {"sub-regions", "PTH", "p=1000; T=100", 70.63195, 7, ""},
    {"sub-regions", "PTV", "p=1000; T=100", 0.01608128, 7, ""},
    {"sub-regions", "PTH", "p=3000; T=700", 1060.4639, 8, ""},
    {"sub-regions", "PTH", "p=5000; T=680", 715.2633, 7, ""},
    {"sub-regions", "PTV", "p=3208.234758592228; T=705.47", 0.0507785289, 9, ""},
    {"sub-regions", "PQH", "p=14.696; x=0", 180.16543, 8, ""},
    {"sub-regions", "PQH", "p=14.696; x=1", 1150.47670, 9, ""},
    {"sub-regions", "PQH", "p=14.696; x=0.5", 665.32106, 8, ""},
    {"sub-regions", "PQC", "p=14.696; x=0", 1.00689, 6, ""},
    {"sub-regions", "PQC", "p=14.696; x=1", 0.48440, 5, ""},
    {"sub-regions", "PQC", "p=14.696; x=0.5", 0.74565, 5, ""},
    {"sub-regions", "PQH", "p=3300; x=0.5", -1800, 4, "exact"},
    {"sub-regions", "TQH", "T=706; x=0.5", -1900, 4, "exact"},
    {"sub-regions", "TQH", "T=25; x=0.5", -1100, 4, "exact"},
    {"sub-regions", "PQS", "p=0.08865350498680143; x=0", 0, 1, "1e-11"},
    {"sub-regions", "PQH", "p=0.08865350498680143; x=0", 0.00026284, 5, ""},
    {"inversions", "PQS", "p=14.696; x=0.5", 1.0344714575462028, 17, "rel 1e-12"},
    {"inversions", "PHT_engine", "p=14.696; h=1192.6099796851947", 299.99985, 8, ""},
    {"inversions", "PHT_wet", "p=14.696; h=665.32", 212.00005, 8, ""},
    {"inversions", "PHQ_wet", "p=14.696; h=665.32", 0.4999989, 7, ""},
    {"inversions", "PHV_wet", "p=14.696; h=665.32", 13.40774, 7, ""},
    {"inversions", "PHT_exact_inverse", "p=14.696; h=180.0", 211.836, 6, ""},
    {"inversions", "PHT_wet", "p=1; h=1100", 101.73686, 8, ""},
    {"inversions", "PHQ_wet", "p=1; h=1100", 0.99439, 5, ""},
    {"inversions", "PHQ_exact_test", "p=5000; h=800", 1, 1, "exact"},
    {"inversions", "PHQ_exact_test", "p=3206; h=950", 0, 1, "exact"},
    {"inversions", "PST_exact_inverse", "p=14.696; s=1.8157610403882092", 300.0000046, 10, "0.002"},
    {"export-path", "StmPTH", "p=1; T=500", 2890.514, 7, ""},
    {"export-path", "StmPTV", "p=1; T=500", 0.2206059, 7, ""},
    {"export-path", "StmPTS", "p=1; T=500", 6.823200, 7, ""},
    {"export-path", "StmPTC", "p=1; T=500", 2.310320, 7, ""},
    {"export-path", "StmTP", "T=373.15", 0.1013253, 7, ""},
    {"export-path", "StmPT", "p=0.101325", 373.14993, 8, ""},
    {"export-path", "StmTP", "T=700", -1900, 4, "exact"},
    {"export-path", "StmPTH", "p=1; T=1200", -1000, 4, "exact"},
    {"export-path", "StmPTH", "p=0.0005; T=400", -1300, 4, "exact"},
    {"export-path", "StmPHQ_wet", "p=1; h=2000", 0.61453, 5, ""},
    // end generated
    // clang-format on
};

struct Ifc67Derived {
  const char* operation;
  const char* inputs;
  double value;      // recomputed from the coefficient tables (relative agreement about 1e-12)
  const char* code;  // equation code of the state, or "K" for the saturation line
};

inline constexpr Ifc67Derived kIfc67Derived[] = {
    // clang-format off
    // generated from ifc67/derived_values.tsv by tools/gen_tables.py, do not edit: columns operation:s inputs:s value code:s
    {"PTV", "p=15000; T=600", 0.01984232337734946, "1"},
    {"PTS", "p=15000; T=600", 0.7482425230846029, "1"},
    {"PTC", "p=15000; T=600", 1.0519496867707507, "1"},
    {"PTV", "p=3000; T=500", 0.01994968427388202, "1"},
    {"PTS", "p=3000; T=500", 0.6795782831028702, "1"},
    {"PTC", "p=3000; T=500", 1.1369489076344024, "1"},
    {"PTV", "p=8000; T=400", 0.017879171510679606, "1"},
    {"PTS", "p=8000; T=400", 0.5485845753392053, "1"},
    {"PTC", "p=8000; T=400", 1.0217931728295102, "1"},
    {"PTV", "p=2000; T=630", 0.02516069354908674, "1"},
    {"PTS", "p=2000; T=630", 0.8530137002017877, "1"},
    {"PTV", "p=1; T=200", 392.507537055786, "2"},
    {"PTS", "p=1; T=200", 2.0509126355560703, "2"},
    {"PTH", "p=1; T=200", 1150.1520543796098, "2"},
    {"PTC", "p=1; T=200", 0.4529965425508274, "2"},
    {"PTV", "p=3000; T=1200", 0.30332257504453375, "2"},
    {"PTS", "p=3000; T=1200", 1.5840823582109074, "2"},
    {"PTH", "p=3000; T=1200", 1574.815311355351, "2"},
    {"PTC", "p=3000; T=1200", 0.6438362400957992, "2"},
    {"PTV", "p=10000; T=1000", 0.04950947842947051, "2"},
    {"PTS", "p=10000; T=1000", 1.2184859011191018, "2"},
    {"PTH", "p=10000; T=1000", 1172.6169020327002, "2"},
    {"PTV", "p=5000; T=800", 0.059066625151394, "3"},
    {"PTS", "p=5000; T=800", 1.1592509509562612, "3"},
    {"PTH", "p=5000; T=800", 1042.9255295787557, "3"},
    {"PTV", "p=5000; T=680", 0.02537943778417369, "4"},
    {"PTS", "p=5000; T=680", 0.8885404521396572, "4"},
    {"PTH", "p=5000; T=680", 715.2632546256633, "4"},
    {"PTV", "p=3500; T=700", 0.03069375171407114, "4"},
    {"PTS", "p=3500; T=700", 0.9508483768826212, "4"},
    {"PTH", "p=3500; T=700", 779.4033389296281, "4"},
    {"SatPressure", "T=32.018", 0.08865350500140298, "K"},
    {"SatPressure", "T=100", 0.9492355319664406, "K"},
    {"SatPressure", "T=212", 14.69598677124719, "K"},
    {"SatPressure", "T=400", 247.2594043355715, "K"},
    {"SatPressure", "T=600", 1543.2192113814974, "K"},
    {"SatPressure", "T=700", 3094.3291298373124, "K"},
    {"SatTemperature", "p=1", 101.73686367710674, "K"},
    {"SatTemperature", "p=14.696", 212.00004538613953, "K"},
    {"SatTemperature", "p=1000", 544.5805065786062, "K"},
    {"SatTemperature", "p=3000", 695.3268521819272, "K"},
    // end generated
    // clang-format on
};

}  // namespace aquaprop::testdata

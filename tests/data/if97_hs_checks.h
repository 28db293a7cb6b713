// Verification values of the IAPWS supplementary backward equations in (h,s): SR2-01 Table 3
// (p1), the h_2ab value after Eq. 2 and Table 9 (p2a, p2b, p2c); SR4-04 Table 5 (p3a, p3b),
// Table 11 (h'1, h'3a), Table 18 (h''2ab, h''2c3b), Table 24 (hB13), Table 26 (TB23) and
// Table 29 (Tsat), with the count of significant digits printed.
// Inputs: h in kJ/kg, s in kJ/(kg K); outputs: p in MPa, h in kJ/kg, T in K.
#pragma once

namespace aquaprop::testdata {

struct If97HsCheck {
  const char* table;     // table number of the release, or "text"
  const char* equation;  // equation tested: r1_p_hs, b2ab_h_s, r2a_p_hs, ..., r4_Tsat_hs
  const char* input1_name;
  double input1;
  const char* input2_name;  // empty for one-input equations
  double input2;
  const char* output;  // p, h or T
  double value;
  int digits;  // significant digits printed
};

inline constexpr If97HsCheck kSr201Checks[] = {
    // generated from if97_hs/checks.tsv by tools/gen_tables.py, do not edit: columns table:s equation:s input1_name:s
        {"3", "r1_p_hs", "h"},
        {"3", "r1_p_hs", "h"},
        {"3", "r1_p_hs", "h"},
        {"text", "b2ab_h_s", "s"},
        {"9", "r2a_p_hs", "h"},
        {"9", "r2a_p_hs", "h"},
        {"9", "r2a_p_hs", "h"},
        {"9", "r2b_p_hs", "h"},
        {"9", "r2b_p_hs", "h"},
        {"9", "r2b_p_hs", "h"},
        {"9", "r2c_p_hs", "h"},
        {"9", "r2c_p_hs", "h"},
        {"9", "r2c_p_hs", "h"},
        {"5", "r3a_p_hs", "h"},
        {"5", "r3a_p_hs", "h"},
        {"5", "r3a_p_hs", "h"},
        {"5", "r3b_p_hs", "h"},
        {"5", "r3b_p_hs", "h"},
        {"5", "r3b_p_hs", "h"},
        {"11", "hsat_liq_1_s", "s"},
        {"11", "hsat_liq_1_s", "s"},
        {"11", "hsat_liq_1_s", "s"},
        {"11", "hsat_liq_3a_s", "s"},
        {"11", "hsat_liq_3a_s", "s"},
        {"11", "hsat_liq_3a_s", "s"},
        {"18", "hsat_vap_2ab_s", "s"},
        {"18", "hsat_vap_2ab_s", "s"},
        {"18", "hsat_vap_2ab_s", "s"},
        {"18", "hsat_vap_2c3b_s", "s"},
        {"18", "hsat_vap_2c3b_s", "s"},
        {"18", "hsat_vap_2c3b_s", "s"},
        {"24", "b13_h_s", "s"},
        {"24", "b13_h_s", "s"},
        {"24", "b13_h_s", "s"},
        {"26", "b23_T_hs", "h"},
        {"26", "b23_T_hs", "h"},
        {"26", "b23_T_hs", "h"},
        {"29", "r4_Tsat_hs", "h"},
        {"29", "r4_Tsat_hs", "h"},
        {"29", "r4_Tsat_hs", "h"},
        {"peer", "surface_tension", "T"},
        {"peer", "surface_tension", "T"},
        {"peer", "surface_tension", "T"},
    // end generated
};

inline constexpr If97HsCheck kSr404Checks[] = {
    // generated from if97_hs/checks.tsv by tools/gen_tables.py, do not edit: columns table:s equation:s input1_name:s
        {"3", "r1_p_hs", "h"},
        {"3", "r1_p_hs", "h"},
        {"3", "r1_p_hs", "h"},
        {"text", "b2ab_h_s", "s"},
        {"9", "r2a_p_hs", "h"},
        {"9", "r2a_p_hs", "h"},
        {"9", "r2a_p_hs", "h"},
        {"9", "r2b_p_hs", "h"},
        {"9", "r2b_p_hs", "h"},
        {"9", "r2b_p_hs", "h"},
        {"9", "r2c_p_hs", "h"},
        {"9", "r2c_p_hs", "h"},
        {"9", "r2c_p_hs", "h"},
        {"5", "r3a_p_hs", "h"},
        {"5", "r3a_p_hs", "h"},
        {"5", "r3a_p_hs", "h"},
        {"5", "r3b_p_hs", "h"},
        {"5", "r3b_p_hs", "h"},
        {"5", "r3b_p_hs", "h"},
        {"11", "hsat_liq_1_s", "s"},
        {"11", "hsat_liq_1_s", "s"},
        {"11", "hsat_liq_1_s", "s"},
        {"11", "hsat_liq_3a_s", "s"},
        {"11", "hsat_liq_3a_s", "s"},
        {"11", "hsat_liq_3a_s", "s"},
        {"18", "hsat_vap_2ab_s", "s"},
        {"18", "hsat_vap_2ab_s", "s"},
        {"18", "hsat_vap_2ab_s", "s"},
        {"18", "hsat_vap_2c3b_s", "s"},
        {"18", "hsat_vap_2c3b_s", "s"},
        {"18", "hsat_vap_2c3b_s", "s"},
        {"24", "b13_h_s", "s"},
        {"24", "b13_h_s", "s"},
        {"24", "b13_h_s", "s"},
        {"26", "b23_T_hs", "h"},
        {"26", "b23_T_hs", "h"},
        {"26", "b23_T_hs", "h"},
        {"29", "r4_Tsat_hs", "h"},
        {"29", "r4_Tsat_hs", "h"},
        {"29", "r4_Tsat_hs", "h"},
        {"peer", "surface_tension", "T"},
        {"peer", "surface_tension", "T"},
        {"peer", "surface_tension", "T"},
    // end generated
};

}  // namespace aquaprop::testdata

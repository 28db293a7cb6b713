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
    // clang-format off
    // generated from if97_hs/checks.tsv by tools/gen_tables.py, do not edit: columns table:s equation:s input1_name:s input1 input2_name:s input2 output_name:s value value:d where release=SR2-01
    {"3", "r1_p_hs", "h", 0.001, "s", 0, "p", 0.9800980612e-3, 10},
    {"3", "r1_p_hs", "h", 90, "s", 0, "p", 0.9192954727e2, 10},
    {"3", "r1_p_hs", "h", 1500, "s", 3.4, "p", 0.5868294423e2, 10},
    {"text", "b2ab_h_s", "s", 7, "", 0, "h", 0.3376437884e4, 10},
    {"9", "r2a_p_hs", "h", 2800, "s", 6.5, "p", 0.1371012767e1, 10},
    {"9", "r2a_p_hs", "h", 2800, "s", 9.5, "p", 0.1879743844e-2, 10},
    {"9", "r2a_p_hs", "h", 4100, "s", 9.5, "p", 0.1024788997, 10},
    {"9", "r2b_p_hs", "h", 2800, "s", 6, "p", 0.4793911442e1, 10},
    {"9", "r2b_p_hs", "h", 3600, "s", 6, "p", 0.8395519209e2, 10},
    {"9", "r2b_p_hs", "h", 3600, "s", 7, "p", 0.7527161441e1, 10},
    {"9", "r2c_p_hs", "h", 2800, "s", 5.1, "p", 0.9439202060e2, 10},
    {"9", "r2c_p_hs", "h", 2800, "s", 5.8, "p", 0.8414574124e1, 10},
    {"9", "r2c_p_hs", "h", 3400, "s", 5.8, "p", 0.8376903879e2, 10},
    // end generated
    // clang-format on
};

inline constexpr If97HsCheck kSr404Checks[] = {
    // clang-format off
    // generated from if97_hs/checks.tsv by tools/gen_tables.py, do not edit: columns table:s equation:s input1_name:s input1 input2_name:s input2 output_name:s value value:d where release=SR4-04
    {"5", "r3a_p_hs", "h", 1700, "s", 3.8, "p", 0.2555703246e2, 10},
    {"5", "r3a_p_hs", "h", 2000, "s", 4.2, "p", 0.4540873468e2, 10},
    {"5", "r3a_p_hs", "h", 2100, "s", 4.3, "p", 0.6078123340e2, 10},
    {"5", "r3b_p_hs", "h", 2600, "s", 5.1, "p", 0.3434999263e2, 10},
    {"5", "r3b_p_hs", "h", 2400, "s", 4.7, "p", 0.6363924887e2, 10},
    {"5", "r3b_p_hs", "h", 2700, "s", 5.0, "p", 0.8839043281e2, 10},
    {"11", "hsat_liq_1_s", "s", 1, "", 0, "h", 0.3085509647e3, 10},
    {"11", "hsat_liq_1_s", "s", 2, "", 0, "h", 0.7006304472e3, 10},
    {"11", "hsat_liq_1_s", "s", 3, "", 0, "h", 0.1198359754e4, 10},
    {"11", "hsat_liq_3a_s", "s", 3.8, "", 0, "h", 0.1685025565e4, 10},
    {"11", "hsat_liq_3a_s", "s", 4.0, "", 0, "h", 0.1816891476e4, 10},
    {"11", "hsat_liq_3a_s", "s", 4.2, "", 0, "h", 0.1949352563e4, 10},
    {"18", "hsat_vap_2ab_s", "s", 7, "", 0, "h", 0.2723729985e4, 10},
    {"18", "hsat_vap_2ab_s", "s", 8, "", 0, "h", 0.2599047210e4, 10},
    {"18", "hsat_vap_2ab_s", "s", 9, "", 0, "h", 0.2511861477e4, 10},
    {"18", "hsat_vap_2c3b_s", "s", 5.5, "", 0, "h", 0.2687693850e4, 10},
    {"18", "hsat_vap_2c3b_s", "s", 5.0, "", 0, "h", 0.2451623609e4, 10},
    {"18", "hsat_vap_2c3b_s", "s", 4.5, "", 0, "h", 0.2144360448e4, 10},
    {"24", "b13_h_s", "s", 3.7, "", 0, "h", 0.1632525047e4, 10},
    {"24", "b13_h_s", "s", 3.6, "", 0, "h", 0.1593027214e4, 10},
    {"24", "b13_h_s", "s", 3.5, "", 0, "h", 0.1566104611e4, 10},
    {"26", "b23_T_hs", "h", 2600, "s", 5.1, "T", 0.7135259364e3, 10},
    {"26", "b23_T_hs", "h", 2700, "s", 5.15, "T", 0.7685345532e3, 10},
    {"26", "b23_T_hs", "h", 2800, "s", 5.2, "T", 0.8176202120e3, 10},
    {"29", "r4_Tsat_hs", "h", 1800, "s", 5.3, "T", 0.3468475498e3, 10},
    {"29", "r4_Tsat_hs", "h", 2400, "s", 6.0, "T", 0.4251373305e3, 10},
    {"29", "r4_Tsat_hs", "h", 2500, "s", 5.5, "T", 0.5225579013e3, 10},
    // end generated
    // clang-format on
};

}  // namespace aquaprop::testdata

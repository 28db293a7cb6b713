// IFC-67 sub-region 1 (compressed liquid up to 662 degF): the Gibbs function zeta1(beta, theta)
// of the 1967 IFC Formulation for Industrial Use with its coefficients A0..A22 and a1..a12, the
// specific volume, enthalpy and entropy derived from it, and the isobaric heat capacity from its
// second theta-derivative. Reduced variables and English-unit scales as in steam67.h.
#include <cmath>

#include "evaluation_count.h"
#include "ifc67/constants.h"
#include "ifc67/steam67.h"

namespace aquaprop {
namespace {

using namespace ifc67;

inline constexpr NamedValue kSub1[] = {
    // clang-format off
    // generated from ifc67/coefficients.tsv by tools/gen_tables.py, do not edit: columns name:s value where subregion=1
    {"A0", 6824.687741},
    {"A1", -542.2063673},
    {"A2", -20966.66205},
    {"A3", 39412.86787},
    {"A4", -67332.77739},
    {"A5", 99023.81028},
    {"A6", -109391.1774},
    {"A7", 85908.41667},
    {"A8", -45111.68742},
    {"A9", 14181.38926},
    {"A10", -2017.271113},
    {"A11", 7.982692717},
    {"A12", -0.02616571843},
    {"A13", 0.00152241179},
    {"A14", 0.02284279054},
    {"A15", 242.1647003},
    {"A16", 1.269716088e-10},
    {"A17", 2.074838328e-07},
    {"A18", 2.17402035e-08},
    {"A19", 1.105710498e-09},
    {"A20", 12.93441934},
    {"A21", 1.308119072e-05},
    {"A22", 6.047626338e-14},
    {"a1", 0.8438375405},
    {"a2", 0.0005362162162},
    {"a3", 1.72},
    {"a4", 0.07342278489},
    {"a5", 0.0497585887},
    {"a6", 0.65371543},
    {"a7", 1.15e-06},
    {"a8", 1.5108e-05},
    {"a9", 0.14188},
    {"a10", 7.002753165},
    {"a11", 0.0002995284926},
    {"a12", 0.204},
    // end generated
    // clang-format on
};
static_assert(RowsNamed(kSub1, 0, "A", 0, 23) && RowsNamed(kSub1, 23, "a", 1, 12),
              "sub-region 1 coefficients A0..A22 then a1..a12");

constexpr double A(int nu) { return kSub1[nu].value; }
constexpr double a(int k) { return kSub1[22 + k].value; }

}  // namespace

void CSteam67::Prepare1() {
  diagnostics::CountEvaluation();
  Sub1Terms& c = Sub1;
  const double th = Theta;
  const double be = Beta;
  double* tp = c.ThetaPow + 22;  // tp[e] = theta^e
  tp[0] = 1.0;
  for (int e = 1; e <= 20; ++e) tp[e] = tp[e - 1] * th;
  const double inv = 1.0 / th;
  for (int e = 1; e <= 22; ++e) tp[-e] = tp[-e + 1] * inv;
  c.Beta2 = be * be;
  c.Beta3 = c.Beta2 * be;
  c.Beta4 = c.Beta2 * c.Beta2;
  c.Y = 1.0 - a(1) * tp[2] - a(2) * tp[-6];
  c.Yt = -2.0 * a(1) * th + 6.0 * a(2) * tp[-7];
  c.R = std::sqrt(a(3) * c.Y * c.Y - 2.0 * a(4) * th + 2.0 * a(5) * be);
  c.Z = c.Y + c.R;
  c.Zm = std::pow(c.Z, kZExpVHS);
  // a6 - theta is negative above about 302 degF: integer powers by multiplication only.
  const double u = a(6) - th;
  const double u2 = u * u;
  const double u4 = u2 * u2;
  c.U8 = u4 * u4;
  c.U9 = c.U8 * u;
  c.U10 = c.U9 * u;
  c.D7 = a(7) + tp[19];
  c.D8 = a(8) + tp[11];
  c.Pb = be * (A(17) + be * (A(18) + be * A(19)));
  const double q = 1.0 / (a(10) + be);
  const double q2 = q * q;
  c.Q4 = q2 * q2;
  c.Qb = q2 * q + a(11) * be;
}

double CSteam67::Volume1() const {
  const Sub1Terms& c = Sub1;
  const double* tp = c.ThetaPow + 22;
  const double be = Beta;
  const double chi = A(11) * a(5) * c.Zm + A(12) + A(13) * tp[1] + A(14) * tp[2] + A(15) * c.U10 + A(16) / c.D7 -
                     (A(17) + 2.0 * A(18) * be + 3.0 * A(19) * c.Beta2) / c.D8 -
                     A(20) * tp[18] * (a(9) + tp[2]) * (a(11) - 3.0 * c.Q4) + 3.0 * A(21) * (a(12) - tp[1]) * c.Beta2 +
                     4.0 * A(22) * tp[-20] * c.Beta3;
  return chi * kVc;
}

double CSteam67::Enthalpy1() const {
  const Sub1Terms& c = Sub1;
  const double* tp = c.ThetaPow + 22;
  const double th = tp[1];
  const double be = Beta;
  double poly = 0.0;
  for (int nu = 1; nu <= 10; ++nu) poly += (nu - 2) * A(nu) * tp[nu - 1];
  const double d7 = c.D7;
  const double d8 = c.D8;
  const double eps =
      A(0) * th - poly +
      A(11) * c.Zm *
          (c.Z * (17.0 * (c.Z / 29.0 - c.Y / 12.0) + 5.0 * th * c.Yt / 12.0) + a(4) * th -
           (a(3) - 1.0) * th * c.Y * c.Yt) +
      be * (A(12) - A(14) * tp[2] + A(15) * (9.0 * th + a(6)) * c.U9 + A(16) * (20.0 * tp[19] + a(7)) / (d7 * d7)) -
      (12.0 * tp[11] + a(8)) * c.Pb / (d8 * d8) + A(20) * tp[18] * (17.0 * a(9) + 19.0 * tp[2]) * c.Qb +
      A(21) * a(12) * c.Beta3 + 21.0 * A(22) * tp[-20] * c.Beta4;
  return eps * kHScale + kHOffset134;
}

double CSteam67::Entropy1() const {
  const Sub1Terms& c = Sub1;
  const double* tp = c.ThetaPow + 22;
  const double th = tp[1];
  const double be = Beta;
  double poly = 0.0;
  for (int nu = 2; nu <= 10; ++nu) poly += (nu - 1) * A(nu) * tp[nu - 2];
  const double d7 = c.D7;
  const double d8 = c.D8;
  const double sigma = A(0) * std::log(th) - poly +
                       A(11) * c.Zm * ((5.0 * c.Z / 12.0 - (a(3) - 1.0) * c.Y) * c.Yt + a(4)) -
                       be * (A(13) + 2.0 * A(14) * th - 10.0 * A(15) * c.U9 - 19.0 * A(16) * tp[18] / (d7 * d7)) -
                       11.0 * tp[10] * c.Pb / (d8 * d8) + A(20) * tp[17] * (18.0 * a(9) + 20.0 * tp[2]) * c.Qb +
                       A(21) * c.Beta3 + 20.0 * A(22) * tp[-21] * c.Beta4;
  return sigma * kSScale + kSOffset;
}

double CSteam67::Cp1() const {
  const Sub1Terms& c = Sub1;
  const double* tp = c.ThetaPow + 22;
  const double th = tp[1];
  const double be = Beta;
  double poly = 0.0;
  for (int nu = 3; nu <= 10; ++nu) poly += (nu - 1) * (nu - 2) * A(nu) * tp[nu - 3];
  // The A11 term: d/dtheta of A11 (17/29 Z - 17/12 Y) Z^(12/17) is A11 Z^(-5/17) W with
  // W = -(5/12) Z Y' + (a3 - 1) Y Y' - a4; its derivative needs Z^(-22/17) and Z^(-5/17), both
  // taken from Z^(12/17).
  const double ytt = -2.0 * a(1) - 42.0 * a(2) * tp[-8];
  const double zt = c.Yt + (a(3) * c.Y * c.Yt - a(4)) / c.R;
  const double w = -(5.0 / 12.0) * c.Z * c.Yt + (a(3) - 1.0) * c.Y * c.Yt - a(4);
  const double wt = -(5.0 / 12.0) * (zt * c.Yt + c.Z * ytt) + (a(3) - 1.0) * (c.Yt * c.Yt + c.Y * ytt);
  const double z5 = std::pow(c.Z, kZExpCpB) / c.Z;  // Z^(-5/17)
  const double z22 = std::pow(c.Z, kZExpCpA);       // Z^(-22/17)
  const double a11 = A(11) * ((kZExpCpB - 1.0) * z22 * zt * w + z5 * wt);
  const double d7 = c.D7;
  const double d8 = c.D8;
  const double d72 = d7 * d7;
  const double d82 = d8 * d8;
  const double zetaTT = -A(0) / th + poly + a11 +
                        be * (2.0 * A(14) + 90.0 * A(15) * c.U8 + 722.0 * A(16) * tp[18] * tp[18] / (d72 * d7) -
                              342.0 * A(16) * tp[17] / d72) -
                        c.Pb * (242.0 * tp[20] / (d82 * d8) - 110.0 * tp[9] / d82) -
                        A(20) * c.Qb * (306.0 * a(9) * tp[16] + 380.0 * tp[18]) + 420.0 * A(22) * tp[-22] * c.Beta4;
  return -th * zetaTT * kSScale;
}

}  // namespace aquaprop

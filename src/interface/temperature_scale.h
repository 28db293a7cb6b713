// Conversion of a temperature between ITS-90 and IPTS-68, in kelvin, by a fitted piecewise
// polynomial of t90 - t68 (temperature_scale.cpp).
#pragma once

namespace aquaprop {

// IPTS-68 temperature of an ITS-90 temperature T90 in K; -1000 above 2273.15 K. The ice point
// 273.15 K is returned unchanged.
double T90ToT68(double t90);

// ITS-90 temperature of an IPTS-68 temperature T68 in K, the inverse of T90ToT68 by fixed-point
// iteration; -1000 above 2273.15 K. The ice point 273.15 K is returned unchanged.
double T68ToT90(double t68);

}  // namespace aquaprop

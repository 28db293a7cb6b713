// The list of exports: name, row, and a short description. One list serves the exported
// functions, the command-line tool and the tests.
#pragma once

#include "interface/rows_hs.h"
#include "interface/rows_ph_ps.h"
#include "interface/rows_pt.h"
#include "interface/rows_sat.h"
#include "interface/rows_transport.h"
#include "interface/rows_volume.h"

// Two-input exports: X(name, row, description).
#define AQ_EXPORTS_2(X)                                                                   \
  X(StmPTH, RowPTH, "specific enthalpy from pressure and temperature")                    \
  X(StmPTS, RowPTS, "specific entropy from pressure and temperature")                     \
  X(StmPTV, RowPTV, "specific volume from pressure and temperature")                      \
  X(StmPTC, RowPTC, "isobaric heat capacity from pressure and temperature")               \
  X(StmPTW, RowPTW, "speed of sound from pressure and temperature")                       \
  X(StmPTG, RowPTG, "isentropic exponent from pressure and temperature")                  \
  X(StmPTR, RowPTR, "IF97 region number of a pressure-temperature state")                 \
  X(StmPQH, RowPQH, "specific enthalpy from pressure and quality")                        \
  X(StmPQS, RowPQS, "specific entropy from pressure and quality")                         \
  X(StmPQV, RowPQV, "specific volume from pressure and quality")                          \
  X(StmPQC, RowPQC, "isobaric heat capacity from pressure and quality")                   \
  X(StmPQW, RowPQW, "speed of sound from pressure and quality")                           \
  X(StmPQG, RowPQG, "isentropic exponent from pressure and quality")                      \
  X(StmTQH, RowTQH, "specific enthalpy from temperature and quality")                     \
  X(StmTQS, RowTQS, "specific entropy from temperature and quality")                      \
  X(StmTQV, RowTQV, "specific volume from temperature and quality")                       \
  X(StmTQC, RowTQC, "isobaric heat capacity from temperature and quality")                \
  X(StmTQW, RowTQW, "speed of sound from temperature and quality")                        \
  X(StmTQG, RowTQG, "isentropic exponent from temperature and quality")                   \
  X(StmPHT, RowPHT, "temperature from pressure and enthalpy")                             \
  X(StmPHQ, RowPHQ, "quality from pressure and enthalpy")                                 \
  X(StmPHS, RowPHS, "specific entropy from pressure and enthalpy")                        \
  X(StmPHV, RowPHV, "specific volume from pressure and enthalpy")                         \
  X(StmPHC, RowPHC, "isobaric heat capacity from pressure and enthalpy")                  \
  X(StmPHW, RowPHW, "speed of sound from pressure and enthalpy")                          \
  X(StmPHG, RowPHG, "isentropic exponent from pressure and enthalpy")                     \
  X(StmPST, RowPST, "temperature from pressure and entropy")                              \
  X(StmPSQ, RowPSQ, "quality from pressure and entropy")                                  \
  X(StmPSH, RowPSH, "specific enthalpy from pressure and entropy")                        \
  X(StmPSV, RowPSV, "specific volume from pressure and entropy")                          \
  X(StmPSC, RowPSC, "isobaric heat capacity from pressure and entropy")                   \
  X(StmPSW, RowPSW, "speed of sound from pressure and entropy")                           \
  X(StmPSG, RowPSG, "isentropic exponent from pressure and entropy")                      \
  X(StmHSP, RowHSP, "pressure from enthalpy and entropy")                                 \
  X(StmHST, RowHST, "temperature from enthalpy and entropy")                              \
  X(StmHSQ, RowHSQ, "quality from enthalpy and entropy")                                  \
  X(StmHSV, RowHSV, "specific volume from enthalpy and entropy")                          \
  X(StmHSC, RowHSC, "isobaric heat capacity from enthalpy and entropy")                   \
  X(StmHSW, RowHSW, "speed of sound from enthalpy and entropy")                           \
  X(StmHSG, RowHSG, "isentropic exponent from enthalpy and entropy")                      \
  X(StmTHP, RowTHP, "pressure from temperature and enthalpy")                             \
  X(StmTHQ, RowTHQ, "quality from temperature and enthalpy")                              \
  X(StmTHS, RowTHS, "specific entropy from temperature and enthalpy")                     \
  X(StmTHV, RowTHV, "specific volume from temperature and enthalpy")                      \
  X(StmTHC, RowTHC, "isobaric heat capacity from temperature and enthalpy")               \
  X(StmTHW, RowTHW, "speed of sound from temperature and enthalpy")                       \
  X(StmTHG, RowTHG, "isentropic exponent from temperature and enthalpy")                  \
  X(StmTSP, RowTSP, "pressure from temperature and entropy")                              \
  X(StmTSQ, RowTSQ, "quality from temperature and entropy")                               \
  X(StmTSH, RowTSH, "specific enthalpy from temperature and entropy")                     \
  X(StmTSV, RowTSV, "specific volume from temperature and entropy")                       \
  X(StmTSC, RowTSC, "isobaric heat capacity from temperature and entropy")                \
  X(StmTSW, RowTSW, "speed of sound from temperature and entropy")                        \
  X(StmTSG, RowTSG, "isentropic exponent from temperature and entropy")                   \
  X(StmHQP, RowHQP, "saturation pressure from enthalpy and quality")                      \
  X(StmHQT, RowHQT, "saturation temperature from enthalpy and quality")                   \
  X(StmHQS, RowHQS, "specific entropy from enthalpy and quality")                         \
  X(StmHQV, RowHQV, "specific volume from enthalpy and quality")                          \
  X(StmSQP, RowSQP, "saturation pressure from entropy and quality")                       \
  X(StmSQT, RowSQT, "saturation temperature from entropy and quality")                    \
  X(StmSQH, RowSQH, "specific enthalpy from entropy and quality")                         \
  X(StmSQV, RowSQV, "specific volume from entropy and quality")                           \
  X(StmPVT, RowPVT, "temperature from pressure and specific volume")                      \
  X(StmPVQ, RowPVQ, "quality from pressure and specific volume")                          \
  X(StmTVP, RowTVP, "pressure from temperature and specific volume")                      \
  X(StmTVQ, RowTVQ, "quality from temperature and specific volume")                       \
  X(StmPTM, RowPTM, "dynamic viscosity from pressure and temperature")                    \
  X(StmPQM, RowPQM, "dynamic viscosity of the saturated phase x = 0 or 1 at pressure")    \
  X(StmTQM, RowTQM, "dynamic viscosity of the saturated phase x = 0 or 1 at temperature") \
  X(StmPTK, RowPTK, "thermal conductivity from pressure and temperature")                 \
  X(StmPQK, RowPQK, "thermal conductivity of the saturated phase x = 0 or 1 at pressure") \
  X(StmTQK, RowTQK, "thermal conductivity of the saturated phase x = 0 or 1 at temperature")

// One-input exports: X(name, row, description).
#define AQ_EXPORTS_1(X)                                                   \
  X(StmTP, RowTP, "saturation pressure from temperature")                 \
  X(StmPT, RowPT, "saturation temperature from pressure")                 \
  X(StmTempTI, RowTempTI, "IPTS-68 temperature of an ITS-90 temperature") \
  X(StmTempIT, RowTempIT, "ITS-90 temperature of an IPTS-68 temperature")

// Formulas of the LM317 circuits. R2 lies between the output and adjust pins,
// R1 between the adjust pin and ground. Each formula is evaluated in extended
// precision and rounded once; a division by zero or an overflow throws
// ArithmeticError instead of giving an infinity.
#pragma once

namespace trinor {

inline constexpr double ReferenceVoltage = 1.25;  // volts, between output and adjust
inline constexpr double NoNominal = 919;          // the series library's "no value" answer

// (R1 / R2 + 1) * 1.25
double VoltageFromResistors(double r2, double r1);
// (Vout - 1.25) * R2 / 1.25
double LowerResistorForVoltage(double r2, double vout);
// 1.25 / I
double ResistorForCurrent(double current);
// 1.25 / R
double CurrentForResistor(double resistance);
// Power in watts from two of U, I, R; the unknown one is passed as -1.
// Rules in order, later ones win: R = -1 gives U*I, U = -1 gives I*I*R, I = -1 gives U*U/R.
double DissipatedPower(double u, double i, double r);

}  // namespace trinor

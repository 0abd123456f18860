// Numbers as the user sees and types them. The separator defaults to the system's.
#pragma once

#include "DecimalSeparator.h"

#include <QString>

namespace trinor {

// x rounded half up to `precision` significant digits (2..18), in fixed notation
// when the decimal exponent e of 0.d1d2.. x 10^e lies in -3..precision, otherwise
// as d1,d2..E[-]exp with at least `exponentDigits` exponent digits (above 4 counts as 0).
QString GeneralFormat(double x, int precision, int exponentDigits,
                      QChar separator = SystemDecimalSeparator());

// The plain number text: GeneralFormat(x, 15, 0).
QString PlainNumber(double x, QChar separator = SystemDecimalSeparator());

// [spaces][+|-][digits][sep digits][(E|e)[+|-]digits][spaces], at least one digit or the
// separator before the exponent. Throws ConversionError otherwise, and its NumberTooLargeError
// when the value is too large for a double; a value too small for one reads as 0.
double ParseNumber(const QString& text, QChar separator = SystemDecimalSeparator());

// "240 Ом", "2,2 кОм", "1,5 МОм"; exactly one megohm gives "1000000max!".
QString OhmsToText(double ohms, QChar separator = SystemDecimalSeparator());

// Removes the first " Ом"; " кОм" and " МОм" do not contain it and stay.
QString StripOhmUnit(const QString& text);

}  // namespace trinor

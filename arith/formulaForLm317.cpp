/*
 * Computes the LM317 values in long double. Divide refuses a zero denominator before dividing, and
 * Rounded, the last step of each formula, refuses NaN and overflow.
 */
#include "formulaForLm317.h"

#include "TrinorError.h"

#include <cmath>

namespace trinor {
namespace {

using Extended = long double;

constexpr Extended Reference = ReferenceVoltage;

Extended Divide(Extended numerator, Extended denominator)
{
    if (denominator == 0)
        throw ArithmeticError("Деление на ноль");
    return numerator / denominator;
}

// The single rounding of an extended result to double, refusing what a double cannot hold.
double Rounded(Extended value)
{
    if (std::isnan(value))
        throw ArithmeticError("Недопустимая операция с плавающей точкой");
    const double result = static_cast<double>(value);
    if (std::isinf(result))
        throw ArithmeticError("Переполнение при вычислении с плавающей точкой");
    return result;
}

}  // namespace

double VoltageFromResistors(double r2, double r1)
{
    // The parameters come as r2, r1, but R1 is the numerator: 240 and 2180 give about 12.604 V.
    return Rounded((Divide(r1, r2) + 1) * Reference);
}

double LowerResistorForVoltage(double r2, double vout)
{
    // For 12.6 V and 240 ohms: 11.35 * 240 / 1.25 = 2179.2 ohms.
    return Rounded((Extended(vout) - Reference) * r2 / Reference);
}

double ResistorForCurrent(double current) { return Rounded(Divide(Reference, current)); }

double CurrentForResistor(double resistance) { return Rounded(Divide(Reference, resistance)); }

double DissipatedPower(double u, double i, double r)
{
    // Stays 0 when no argument is exactly -1.
    Extended power = 0;
    if (r == -1)
        power = Extended(i) * u;
    if (u == -1)
        power = Extended(i) * i * r;
    if (i == -1)
        power = Divide(Extended(u) * u, r);
    return Rounded(power);
}

}  // namespace trinor

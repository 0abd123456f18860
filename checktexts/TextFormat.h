// Number texts of the design check window, with the decimal separator in force.
#pragma once

#include "ValueText.h"

#include <QString>

namespace trinor::check {

inline QString Number(double x, int digits) { return trinor::GeneralFormat(x, digits, 2); }
inline QString Volts(double v) { return Number(v, 5) + QStringLiteral(" В"); }
inline QString MilliAmps(double a) { return Number(a * 1000, 4) + QStringLiteral(" мА"); }
inline QString Amps(double a) { return Number(a, 4) + QStringLiteral(" А"); }
inline QString Watts(double w) { return Number(w, 4) + QStringLiteral(" Вт"); }
inline QString Celsius(double t) { return Number(t, 4) + QStringLiteral(" °C"); }
inline QString KelvinPerWatt(double k) { return Number(k, 3) + QStringLiteral(" °C/Вт"); }
// A share or deviation in percent, with its sign: "+6,47 %", "-5,92 %".
inline QString SignedPercent(double p)
{
    return (p > 0 ? QStringLiteral("+") : QString()) + Number(p, 3) + QStringLiteral(" %");
}
inline QString Percent(double p) { return Number(p, 3) + QStringLiteral(" %"); }

// "713,15 Ом", "2,1786 кОм", "1,5 МОм".
inline QString Ohms(double r)
{
    if (r < 1000)
        return Number(r, 5) + QStringLiteral(" Ом");
    if (r < 1e6)
        return Number(r / 1000, 5) + QStringLiteral(" кОм");
    return Number(r / 1e6, 5) + QStringLiteral(" МОм");
}

}  // namespace trinor::check

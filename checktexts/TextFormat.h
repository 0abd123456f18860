// Number texts of the design check, with the decimal separator in force. A number and its unit
// are joined by a no-break space, so that a line never breaks between them; negative numbers
// carry the typographic minus. One precision throughout: four significant digits for volts,
// amperes, ohms and watts, three for percent and degrees per watt, 0.1 degC for temperatures.
#pragma once

#include "ValueText.h"

#include <QString>
#include <QStringView>

#include <cmath>
#include <optional>

namespace trinor::check {

inline constexpr QChar NoBreakSpace(0x00A0);
inline constexpr QChar MinusSign(0x2212);

inline QString Number(double x, int digits)
{
    return trinor::GeneralFormat(x, digits, 2).replace(u'-', MinusSign);
}
inline QString WithUnit(QString number, QStringView unit)
{
    return number.append(NoBreakSpace).append(unit);
}

inline constexpr int Digits = 4;         // V, A, Ohm, W
inline constexpr int PercentDigits = 3;  // %, degC/W

// A limit for the user to meet, rounded to `Digits` away from the side that fails: "at least
// 8,3234 V" reads 8,324 V, "at most 118,81 Ohm" 118,8 Ohm, so that the figure shown still meets
// it. A hair's rounding residue (a billionth) does not push a round value up or down.
inline double Rounded(double x, bool up)
{
    if (x == 0 || !std::isfinite(x))
        return x;
    const double scale = std::pow(10.0, Digits - 1 - std::floor(std::log10(std::fabs(x))));
    const double scaled = x * scale;
    return (up ? std::ceil(scaled - 1e-9 * std::fabs(scaled))
               : std::floor(scaled + 1e-9 * std::fabs(scaled))) /
           scale;
}
inline double RoundedUp(double x) { return Rounded(x, true); }
inline double RoundedDown(double x) { return Rounded(x, false); }

inline QString Volts(double v) { return WithUnit(Number(v, Digits), u"В"); }
inline QString Amps(double a) { return WithUnit(Number(a, Digits), u"А"); }
inline QString MilliAmps(double a) { return WithUnit(Number(a * 1e3, Digits), u"мА"); }
inline QString MicroAmps(double a) { return WithUnit(Number(a * 1e6, Digits), u"мкА"); }
inline QString Watts(double w) { return WithUnit(Number(w, Digits), u"Вт"); }
// To 0.1 degC.
inline QString Celsius(double t) { return WithUnit(Number(std::round(t * 10) / 10, 15), u"°C"); }
inline QString KelvinPerWatt(double k) { return WithUnit(Number(k, PercentDigits), u"°C/Вт"); }
inline QString Percent(double p) { return WithUnit(Number(p, PercentDigits), u"%"); }
// A deviation in percent with its sign: "+6,47 %", "−5,92 %".
inline QString SignedPercent(double p)
{
    return (p > 0 ? QStringLiteral("+") : QString()) + Percent(p);
}

// "713,2 Ом", "2,179 кОм", "1,5 МОм".
inline QString Ohms(double r)
{
    if (r < 1e3)
        return WithUnit(Number(r, Digits), u"Ом");
    if (r < 1e6)
        return WithUnit(Number(r / 1e3, Digits), u"кОм");
    return WithUnit(Number(r / 1e6, Digits), u"МОм");
}

// Whether a typed value can stand as a figure: what is no number or beyond a double is never
// written out (the check names its field instead).
inline bool IsFigure(const std::optional<double>& typed) { return typed && std::isfinite(*typed); }

// A field's name as the texts quote it: «Допуск R1, %».
inline QString Quoted(const QString& name) { return u'«' + name + u'»'; }

}  // namespace trinor::check

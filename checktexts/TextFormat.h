// Number texts of the design check, with the decimal separator in force. A number and its unit
// are joined by a no-break space, so that a line never breaks between them; negative numbers
// carry the typographic minus.
#pragma once

#include "ValueText.h"

#include <QString>
#include <QStringView>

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

inline QString Volts(double v) { return WithUnit(Number(v, 5), u"В"); }
inline QString Amps(double a) { return WithUnit(Number(a, 4), u"А"); }
inline QString MilliAmps(double a) { return WithUnit(Number(a * 1e3, 4), u"мА"); }
inline QString MicroAmps(double a) { return WithUnit(Number(a * 1e6, 4), u"мкА"); }
inline QString Watts(double w) { return WithUnit(Number(w, 4), u"Вт"); }
inline QString Celsius(double t) { return WithUnit(Number(t, 4), u"°C"); }
inline QString KelvinPerWatt(double k) { return WithUnit(Number(k, 3), u"°C/Вт"); }
inline QString Percent(double p) { return WithUnit(Number(p, 3), u"%"); }
// A deviation in percent with its sign: "+6,47 %", "−5,92 %".
inline QString SignedPercent(double p)
{
    return (p > 0 ? QStringLiteral("+") : QString()) + Percent(p);
}

// "713,15 Ом", "2,1786 кОм", "1,5 МОм".
inline QString Ohms(double r)
{
    if (r < 1e3)
        return WithUnit(Number(r, 5), u"Ом");
    if (r < 1e6)
        return WithUnit(Number(r / 1e3, 5), u"кОм");
    return WithUnit(Number(r / 1e6, 5), u"МОм");
}

// A field's name as the texts quote it: «Допуск R1, %».
inline QString Quoted(const QString& name) { return u'«' + name + u'»'; }

}  // namespace trinor::check

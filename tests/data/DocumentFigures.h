// Figures as the help and the reference sheet write them: a decimal comma without trailing
// zeros, and pins by the datasheets' names.
#pragma once

#include "Regulators.h"

#include <QLocale>
#include <QString>

inline QString Figure(double value) { return QLocale(QLocale::Russian).toString(value, 'g', 6); }

inline QString Volts(double value) { return Figure(value) + QStringLiteral(" В"); }

inline QString PinName(trinor::design::Pin pin)
{
    using trinor::design::Pin;
    switch (pin) {
    case Pin::In: return QStringLiteral("IN");
    case Pin::Out: return QStringLiteral("OUT");
    case Pin::Adj: return QStringLiteral("ADJ");
    }
    return {};
}

// The entry's default texts, written with the decimal separator in force.
#pragma once

#include "DecimalSeparator.h"

#include <QString>

inline QString DefaultVoltageText()
{
    return QStringLiteral("12") + trinor::SystemDecimalSeparator() + QStringLiteral("6");
}

inline QString DefaultCurrentText() { return QStringLiteral("100"); }

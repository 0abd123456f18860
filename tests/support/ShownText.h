// Expected texts written with decimal commas and "~" for the no-break space that joins a number
// to its unit, turned into what the program shows under the separator in force.
#pragma once

#include "DecimalSeparator.h"

#include <QRegularExpression>
#include <QString>

inline QString Shown(const QString& text)
{
    static const QRegularExpression decimalComma(QStringLiteral("(?<=\\d),(?=\\d)"));
    return QString(text)
        .replace(decimalComma, QString(trinor::SystemDecimalSeparator()))
        .replace(u'~', QChar(0x00A0));
}

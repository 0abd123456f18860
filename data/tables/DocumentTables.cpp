/*
 * Writes numbers, units and pin names as Russian-locale HTML text for the tables, with WithUnit
 * building on Figure.
 */
#include "DocumentTables.h"

#include <QLocale>

using namespace trinor::design;

namespace tables {

QString Figure(double value) { return QLocale(QLocale::Russian).toString(value, 'g', 6); }

QString VrefFigure(double value)
{
    QString text = QLocale(QLocale::Russian).toString(value, 'f', 3);
    // Drops one zero at most: 1.25 goes from 1,250 to 1,25, while 1.225 keeps all three decimals.
    if (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

QString WithUnit(double value, const QString& unit)
{
    return Figure(value) + QStringLiteral("&nbsp;") + unit;
}

QString PinName(Pin pin)
{
    switch (pin) {
    case Pin::In: return QStringLiteral("IN");
    case Pin::Out: return QStringLiteral("OUT");
    case Pin::Adj: return QStringLiteral("ADJ");
    }
    return {};
}

}  // namespace tables

// Build tool: the tables of chips, packages and offers in the help and in the reference sheet,
// made from the check's own rows, so that the documents show the figures it computes with and
// a new chip or offer reaches them without a hand-written line.
#pragma once

#include "Regulators.h"

#include <QList>
#include <QString>

namespace tables {

// A figure as the documents write it: a decimal comma without trailing zeros.
QString Figure(double value);
// Vref: two decimals, three where the datasheet gives three.
QString VrefFigure(double value);
// A figure and its unit, joined by a no-break space.
QString WithUnit(double value, const QString& unit);
// Pins by the datasheets' names.
QString PinName(trinor::design::Pin pin);

// What stands for one marker of a document's source.
struct Fill {
    QString marker;                           // the word in "<!-- made at build time: WORD -->"
    QString (*lines)(const QString& source);  // the source, for what it names itself
};

// The help's fills: its chip tables, its package rows and its offer rows.
QList<Fill> HelpFills();
// The reference sheet's fills: the family page's chip, headroom and offer rows, and the count
// and names of chips in its notes.
QList<Fill> SheetFills();

}  // namespace tables

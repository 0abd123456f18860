// The printed check's circuit: the regulator as a box with its pins named as on the window's
// schematic, the resistors as rectangles with their names and values, drawn as vectors; with
// the supply from the mains, the stage's drawing before it (StageDrawing.h), joined to its
// input and common wire.
#pragma once

#include "DesignCheck.h"
#include "SheetPage.h"
#include "StageDrawing.h"

#include <QPointF>
#include <QString>

namespace trinor::check {
struct CheckSheet;
}

namespace trinor::check::sheet {

enum class Kind { Voltage, Current, Bench };

// What the drawing labels; an empty value is drawn without one.
struct Circuit {
    Kind kind = Kind::Voltage;
    QString chip, package;
    QString r1, r2, rf, pot, rs;  // values, "2 кОм"
    bool fixedPart = true;        // the bench supply has an Rf
    QString output;               // "12 В", "100 мА", "от 3 до 12 В"
    // The supply from the mains, drawn before the regulator; none: the input's terminals.
    std::optional<StageLabels> stage;
};

// The circuit the sheet's inputs describe, with the values the check gives them.
Circuit CircuitOf(const CheckSheet& sheet, const design::Result& result);

// The drawing's height; the sheet leaves it 95 mm across.
qreal CircuitHeightMm(Kind kind);

// The whole drawing's size in device units: the regulator's 95 mm across and its height, and
// the stage's drawing before it when there is one.
QSizeF CircuitSize(TSheetPage& s, const Circuit& c);

// Draws the circuit from `origin`, its top left, in millimetres from there.
void DrawCircuit(TSheetPage& s, QPointF origin, const Circuit& c);

}  // namespace trinor::check::sheet

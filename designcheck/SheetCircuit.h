// The printed check's circuit: the regulator as a box with its pins named as on the window's
// schematic, the resistors as rectangles with their names and values, drawn as vectors; with
// the supply from the mains, the stage's drawing before it (StageDrawing.h), joined to its
// input and common wire; the capacitors around the chip and the protection diodes the parts
// list holds, drawn for the chip's polarity.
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

// A capacitor around the chip as the drawing labels it: "Cвх", "1 мкФ", "25 В" (an empty
// rating: none is known).
struct CapacitorLabel {
    QString name, value, rating;
};

// What the drawing labels; an empty value is drawn without one.
struct Circuit {
    Kind kind = Kind::Voltage;
    QString chip, package;
    QString r1, r2, rf, pot, rs;  // values, "2 кОм"
    bool fixedPart = true;        // the bench supply has an Rf
    QString output;               // "12 В", "100 мА", "от 3 до 12 В"
    // The supply from the mains, drawn before the regulator; none: the input's terminals.
    std::optional<StageLabels> stage;
    // The parts around the chip: the capacitors from the input, the output and ADJ to the
    // common wire, and the protection diodes by their part ("1N4002"; empty: not drawn).
    // A negative chip's capacitors have their plus on the common wire, its diodes turned.
    bool negative = false;
    std::optional<CapacitorLabel> inputCapacitor, outputCapacitor, adjustCapacitor;
    QString outputDiode, adjustDiode;  // ВЫХ–ВХ and РЕГ–ВЫХ
};

// The circuit the sheet's inputs describe, with the values the check gives them.
Circuit CircuitOf(const CheckSheet& sheet, const design::Result& result);

// The drawing's height; the sheet leaves it 95 mm across. The diode across the chip takes a
// band above it, the capacitors one below.
qreal CircuitHeightMm(const Circuit& c);

// The whole drawing's size in device units: the regulator's 95 mm across and its height, and
// the stage's drawing before it when there is one.
QSizeF CircuitSize(TSheetPage& s, const Circuit& c);

// Draws the circuit from `origin`, its top left, in millimetres from there.
void DrawCircuit(TSheetPage& s, QPointF origin, const Circuit& c);

}  // namespace trinor::check::sheet

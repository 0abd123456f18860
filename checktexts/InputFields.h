// The check's inputs, one row each: the form builds its fields from these rows, the error
// messages name a field by its caption, and the copied text lists the fields in this order.
#pragma once

#include "DesignCheck.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace trinor::check {

// The main window's mode a row belongs to.
enum class Modes { Both, Voltage, Current };

// Where R1 and R2 come from, as a set: the rows each source asks for.
enum Sources : unsigned {
    FromMainWindow = 1u << 0,
    FromOwn = 1u << 1,
    FromAdjustable = 1u << 2,
    AnySource = FromMainWindow | FromOwn | FromAdjustable,
};
unsigned SourceBit(design::Source source);

enum class FieldKind {
    Choice,      // a list: source, chip, package, series
    Number,      // typed as in the main entry
    MainWindow,  // not on the form: the main window's calculation
    OwnChip,     // not on the form: a figure of the chip of one's own, typed in its form
};

struct InputField {
    design::Input id;
    FieldKind kind;
    Modes modes;
    unsigned sources = AnySource;  // the sources that ask for it
    QStringView objectName{};      // the form's widget; empty for the main window's inputs
    QStringView caption{};         // "Допуск R1, %", without the colon the form's label adds
    QStringView accessibleName{};  // what a screen reader says for the field
    QStringView placeholder{};     // shown while empty: what the model takes then
    QStringView unit{};            // as typed: "%", "мА", "В"; empty for lists
    double toSI = 1;               // typed value times this is the model's (0.01 for %)
    bool boltedOnly = false;       // asked for packages with a heatsink only
    std::optional<double> preset{};  // the field starts with this, the model's default
};

// Every row, in the form's order; the main window's inputs last.
std::span<const InputField> InputFields();

// Whether the check's form has a field for the row.
bool OnForm(const InputField& field);

// Whether a row is asked for in a mode, package and source. A bench supply is a voltage
// regulator whatever the main window's mode: `voltage` is the mode the check runs in.
bool ShownIn(const InputField& field, bool voltage, bool bolted,
             design::Source source = design::Source::MainWindow);

// The row of an input in a mode and source (the target, R1, R2 and the load have one per mode
// or source); null when none.
const InputField* FieldOf(design::Input input, bool voltage,
                          design::Source source = design::Source::MainWindow);

// The caption of an input's field, as the error messages name it ("Допуск R1, %").
QString InputName(design::Input input, bool voltage,
                  design::Source source = design::Source::MainWindow);

}  // namespace trinor::check

// The parts of the checked circuit as a bill of materials: with the supply from the mains, the
// transformer, the diodes and the reservoir capacitor; the regulator, its resistors with the
// tolerance the check counted and the power rating to buy, and the series resistor when the
// check proposes one; the capacitors, diodes and heatsink around the chip. Written as CSV with
// KiCad's BOM columns, so that a spreadsheet or a board tool reads it straight in.
#pragma once

#include "DesignCheck.h"
#include "MainCalculation.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace trinor::check {

// One row of the list. Value, Tolerance and Power do not depend on the decimal separator in
// force: a board tool reads them the same under any locale.
struct Part {
    QString reference;  // "T1", "D1,D2,D3,D4", "C1", "U1", "R1", "R2", "RF1", "RV1", "RS1"
    // "LM317", "230V/15V", "1N4001", "4700u 35V"; resistors by the letter-for-the-point code:
    // "240", "2k2"
    QString value;
    QString footprint;    // the regulator's package; empty for the others (the user's choice)
    QString tolerance;    // "5%"; empty for the regulator, the transformer and the diodes
    QString power;        // the rating to buy, "0.25W", a transformer's "30VA"; else empty
    QString description;  // Russian, with the pins it goes between
};

// A capacitor around the chip as the list and the drawing give it: the one typed, else the one
// advised; its rating the one typed, else the one to buy for the voltage it sees (empty: none
// of those sold will do, or that voltage is not known).
struct ChosenCapacitor {
    double farads = 0;
    std::optional<double> rating;  // V
    bool typed = false;
};
// Empty: none in the circuit (typed as 0, or nothing advised: one's own chip).
std::optional<ChosenCapacitor> ChosenOf(const design::CapacitorAdvice& advice);

// The parts around the chip the list holds and the drawing shows: its capacitors (Cadj only
// in voltage mode, the stage's «10 мкФ» bypass standing for it) and the protection diodes
// the check calls for, also those needed only with Cadj or with a shorted input.
struct AroundChipParts {
    std::optional<ChosenCapacitor> input, output, adjust;
    bool outputDiode = false, adjustDiode = false;
};
AroundChipParts AroundChipPartsOf(const design::AroundChipSection& section);

// The parts the check can give for a calculation and its inputs, in the order the list has
// them: with the supply from the mains T1 (its VA the one needed, rounded up to a rating sold),
// the diodes (the reverse voltage and average current to buy, the model's 80 % margin on each)
// and C1 (the voltage rating to buy); then U1, R1 (or RF1 and RV1 for a bench supply), R2, RS1;
// then the parts around the chip (AroundChipPartsOf), numbered on from the stage's: the input,
// output and adjust-pin capacitors with their voltage ratings, the protection diodes with their
// place and direction, and HS1, the heatsink by its catalogue figure when the check asks for
// one (the one left with RS1 when RS1 is listed).
// The stage's parts need sound stage inputs and a capacitor that holds the load. A part the check
// cannot give (no calculation, no nominal R1, a wrong input it depends on) has no row.
QList<Part> PartsOf(const MainCalculation& calculation, const design::CheckInputs& inputs);

// A resistance as a parts list writes it, the unit's letter standing for the decimal point:
// 240 -> "240", 2000 -> "2k", 2200 -> "2k2", 2.2 -> "2R2", 1.5e6 -> "1M5". Six significant
// digits at most, no trailing zeros.
QString ResistanceCode(double ohms);

// The header row of the CSV, as KiCad's BOM names its columns.
QStringList PartsListHeader();

// One CSV record: fields joined by commas, a field quoted when it holds a comma, a double
// quote (doubled inside), a line break or leading or trailing spaces; ended by CR LF. A field
// a spreadsheet would run as a formula (starting with "=", "+", "-", "@", a tab or a CR) is
// written quoted after an apostrophe, "'=A1", so that it is shown and not run.
QString CsvRecord(const QStringList& fields);

// The whole list as CSV text: the header row and one record per part, each ended by CR LF
// (RFC 4180, which LibreOffice, Excel, KiCad and Python's csv module all read). A resistor's
// rating is for its worst case; where the main window's report (or the check window after it)
// gives another, its description says so: "...; мощность по худшему случаю, в отчёте 0,125 Вт".
QString PartsListCsv(const MainCalculation& calculation, const design::CheckInputs& inputs);

// The list as the file is saved: UTF-8 after a byte-order mark, without which a spreadsheet
// on Windows reads the Cyrillic as its own code page (a reader for "utf-8-sig" drops it).
QByteArray PartsListFile(const MainCalculation& calculation, const design::CheckInputs& inputs);

}  // namespace trinor::check

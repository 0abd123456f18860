// The design check on paper: an A4 sheet with the circuit drawn with its values, the inputs,
// the parts, the band picture and every figure with its verdict and advice, continued on
// further pages as needed. Everything is drawn as vectors and real text, so a PDF stays sharp
// and searchable. The sheet is always black on white, whatever the window's colour scheme.
// Laid out by SheetPage.h, its blocks in SheetBlocks.h, the circuit in SheetCircuit.h.
#pragma once

#include "DesignCheck.h"
#include "MainCalculation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;
class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace trinor::check {

// What the sheet shows: the calculation and inputs as the window checks them.
struct CheckSheet {
    MainCalculation calculation;
    design::CheckInputs inputs;
    // The window's fields, "Caption: value", as its copied text lists them (TCheckInputs::Lines).
    QStringList inputLines;
    QString date;  // printed beside the title as given
};

// Draws the sheet on `device`, which `painter` is active on (a QPdfWriter or a QPrinter),
// starting a new page with device.newPage() where the content runs on. Uses the device's
// whole paint rectangle: its page layout sets the paper and the margins. Needs a
// QApplication: the band picture is the window's own widget, rendered. Returns the pages.
int PaintCheckSheet(QPainter& painter, QPagedPaintDevice& device, const CheckSheet& sheet);

// Writes the sheet as a PDF (A4, 15 mm margins, 300 dpi) into `out`, open for writing; the
// main window hands this to its safe replace of the file. False when a write failed.
bool WriteCheckPdf(QIODevice& out, const CheckSheet& sheet);

// Prints the sheet on a printer set up by the caller (a print dialog). False when the printer
// cannot be started.
bool PrintCheck(QPrinter* printer, const CheckSheet& sheet);

// The sheet's parts as the CSV parts list, in UTF-8 (PartsList.h).
QByteArray PartsListCsvOf(const CheckSheet& sheet);

}  // namespace trinor::check

/*
 * Runs the check afresh from the sheet's calculation and inputs and lays the results out block by
 * block, once to count the pages and once to draw them. The PDF and the print paths each open a
 * painter on their own device, pass it to the same painting function and return what end()
 * reports. The CSV parts list takes the same calculation and inputs but paints nothing.
 */
#include "CheckSheet.h"

#include "CheckTexts.h"
#include "InputStage.h"
#include "InputStageTexts.h"
#include "PartsList.h"
#include "SheetBlocks.h"
#include "SheetCircuit.h"
#include "SheetPage.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <optional>

namespace trinor::check {
namespace {

// Of A4's 210 by 297 mm this leaves 180 by 267 mm for the blocks.
constexpr qreal MarginMm = 15;
constexpr int PdfResolution = 300;

// With the supply from the mains, the check run from it and the stage drawn before the
// regulator; its section comes with the others.
int Lay(sheet::TSheetPage& s, const CheckSheet& sheet)
{
    CheckView view = Present(sheet.calculation, sheet.inputs);
    const design::CheckInputs& inputs = sheet.inputs;
    std::optional<design::StagedCheck> staged;
    if (inputs.fromTransformer)
        staged = design::RunCheckWithStage(sheet.calculation.last, inputs, inputs.stage);
    // Without the transformer `staged` stays empty and the plain check runs.
    const design::Result result =
        staged ? staged->check : design::RunCheck(sheet.calculation.last, inputs);
    sheet::Circuit circuit = sheet::CircuitOf(sheet, result);
    if (staged)
        circuit.stage = StageLabelsOf(inputs.stage, staged->stage.inputMax, staged->stage.inputMin);
    sheet::Title(s, sheet, view);
    sheet::CircuitAndInputs(s, sheet, circuit);
    sheet::PartsTable(s, PartsOf(sheet.calculation, sheet.inputs));
    sheet::BandBlock(s, view);
    for (const Section& section : view.sections)
        sheet::SectionBlock(s, section);
    // Page() is read after the last block, so the counting pass returns the total the drawing pass
    // needs.
    s.Footer();
    return s.Page();
}

}  // namespace

int PaintCheckSheet(QPainter& painter, QPagedPaintDevice& device, const CheckSheet& sheet)
{
    const QString footer = QStringLiteral("Тринор — проверка схемы") +
                           (sheet.date.isEmpty() ? QString() : QStringLiteral(", ") + sheet.date);
    // The total is unknown here, hence 0. Both passes must lay out the same content, or the count
    // would be wrong.
    sheet::TSheetPage measure(painter, device, true, 0, footer);
    const int pages = Lay(measure, sheet);
    sheet::TSheetPage draw(painter, device, false, pages, footer);
    return Lay(draw, sheet);
}

bool WriteCheckPdf(QIODevice& out, const CheckSheet& sheet)
{
    QPdfWriter writer(&out);
    writer.setResolution(PdfResolution);
    // Set before begin(), so that the first page already has this layout.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                     QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("Проверка схемы"));
    writer.setCreator(QStringLiteral("Тринор"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    PaintCheckSheet(painter, writer, sheet);
    return painter.end();
}

bool PrintCheck(QPrinter* printer, const CheckSheet& sheet)
{
    QPainter painter;
    if (!printer || !painter.begin(printer))
        return false;
    PaintCheckSheet(painter, *printer, sheet);
    return painter.end();
}

QByteArray PartsListCsvOf(const CheckSheet& sheet)
{
    return PartsListFile(sheet.calculation, sheet.inputs);
}

}  // namespace trinor::check

/*
 * Lays the printed check out block by block on a TSheetPage, whose cursor is the state the blocks
 * share. The usual order is to measure the texts, ask s.Need for the height, place things from
 * s.Y() and then move on with s.Down. Heights are worked out with the same texts, sizes and widths
 * as the drawing uses, so a change to one side has to be made on the other. Direct painting stands
 * behind s.Drawing(), but measuring and cursor moves do not, so the layout comes out the same
 * whether or not anything is drawn.
 */
#include "SheetBlocks.h"

#include "BandPicture.h"
#include "CheckSheet.h"
#include "DecimalSeparator.h"
#include "SheetCircuit.h"
#include "TextFormat.h"
#include "VerdictLabel.h"

#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace trinor::check::sheet {
namespace {

// Paper, whatever the window's scheme: dark on white, the picture's band in a mid blue that
// prints as a grey on a black-and-white printer.
QPalette PaperPalette()
{
    // Roles not set here still come from the application's palette, so if the picture starts using
    // another role, give it a paper colour here too.
    QPalette palette;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Ink);
    palette.setColor(QPalette::Mid, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Highlight, QColor(0x2A, 0x5D, 0xB0));
    return palette;
}

// The list's locale-free figures as the sheet writes them: "0,25 Вт", "0,5 %".
QString Localised(QString text)
{
    // With a comma as the system's separator "0.25W" becomes "0,25W", then loses its last letter
    // and gets the Russian unit. Every dot is replaced, so this suits figures and not free text. A
    // text with no known unit comes back with just its separator changed.
    text.replace(u'.', SystemDecimalSeparator());
    if (text.endsWith(QStringLiteral("VA")))
        return WithUnit(text.chopped(2), u"ВА");
    if (text.endsWith(u'W'))
        return WithUnit(text.chopped(1), u"Вт");
    if (text.endsWith(u'%'))
        return WithUnit(text.chopped(1), u"%");
    return text;
}

// A run of references the list gives one by one, "D1,D2,D3,D4", as a drawing names it: "D1–D4".
QString Compact(const QString& references)
{
    const QStringList each = references.split(u',');
    // Two references are as short written out, so "D1,D2" stays as it is; an empty string splits
    // into one empty item and also returns here.
    if (each.size() < 3)
        return references;
    // Capital Latin letters followed by digits and nothing else: a space or a suffix in a
    // reference keeps the list as given.
    static const QRegularExpression part(QStringLiteral("^([A-Z]+)(\\d+)$"));
    const QRegularExpressionMatch first = part.match(each.first());
    if (!first.hasMatch())
        return references;
    // Each reference must have the first one's letters and a number exactly i above the first's.
    // For "D1,D2,D4" the third should be 3 but is 4, so the list is returned unshortened rather
    // than naming a D3 that is not there.
    for (qsizetype i = 0; i < each.size(); ++i) {
        const QRegularExpressionMatch match = part.match(each[i]);
        if (!match.hasMatch() || match.captured(1) != first.captured(1) ||
            match.captured(2).toInt() != first.captured(2).toInt() + i)
            return references;
    }
    return each.first() + QChar(0x2013) + each.last();
}

// The verdict's icon as the window draws it, on paper: the designed colour, the mark white.
void Icon(TSheetPage& s, const QRectF& box, Verdict verdict)
{
    // Goes straight to the painter, so callers test s.Drawing() first.
    TVerdictLabel::PaintIcon(s.Painter(), box, verdict, TVerdictLabel::DesignedColour(verdict),
                             Qt::white);
}

}  // namespace

// ---- Parts ------------------------------------------------------------------------------

void PartsTable(TSheetPage& s, const QList<Part>& parts)
{
    if (parts.isEmpty())
        return;
    const QList<qreal> columnsMm{12, 18, 14, 20, 18};  // the description takes the rest
    // Left edges of the six columns, each the sum of the widths before it: 0, 12, 30, 44, 64 and
    // 82 mm. A new column needs a width here and a cell in both calls of row below, with the
    // description kept last.
    QList<qreal> left{0};
    for (const qreal column : columnsMm)
        left << left.last() + s.Mm(column);
    const qreal descriptionWidth = s.Width() - left.last();
    const qreal lineHeight = s.Measure({{QStringLiteral("0")}}, SmallPoints, s.Width());
    const auto row = [&](const QStringList& cells, bool bold) {
        const qreal pad = s.Mm(0.8);
        const qsizetype description = left.size() - 1;  // the only cell that wraps
        // The last column has no right neighbour to subtract from, so it takes the remaining page
        // width; the pad keeps neighbouring texts apart.
        const auto cellWidth = [&](qsizetype i) {
            return (i < description ? left[i + 1] - left[i] : descriptionWidth) - pad;
        };
        qreal rowHeight = lineHeight;
        if (description < cells.size())
            rowHeight = std::max(rowHeight, s.Measure({{cells[description], bold}}, SmallPoints,
                                                      cellWidth(description)));
        rowHeight += 2 * pad;
        // This comes before any use of s.Y(): it may move the cursor to a new page, and the cells
        // must be placed from where it ends up. The row is asked for whole, so a wrapped
        // description stays beside its figures.
        s.Need(rowHeight);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i == description) {
                s.Text({{cells[i], bold}}, SmallPoints, left[i], s.Y() + pad, cellWidth(i));
                continue;
            }
            // A name or a figure on one line, in smaller type when it is long: wrapped, a
            // long name of one's own chip would be broken inside itself.
            if (!s.Drawing() || cells[i].isEmpty())
                continue;
            // The font and the text are both taken from the fit, so the cell keeps to one line and
            // the row height worked out above still holds.
            const Fitted fitted =
                s.FitLine(cells[i], SmallPoints, bold, cellWidth(i), SmallPoints - 3);
            s.Painter().setPen(Ink);
            s.Painter().setFont(fitted.font);
            s.Painter().drawText(QRectF(left[i], s.Y() + pad, cellWidth(i), lineHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter, fitted.text);
        }
        s.Down(rowHeight);
        // The cursor is already past the row, so the rule lies on its lower edge.
        if (s.Drawing()) {
            s.Painter().setPen(QPen(RuleColour, s.Mm(0.2)));
            s.Painter().drawLine(QPointF(0, s.Y()), QPointF(s.Width(), s.Y()));
        }
    };
    const qreal heading = s.Measure({{QStringLiteral("Детали"), true}}, HeadingPoints, s.Width());
    // The extra 12 mm keeps the heading from standing at the foot of a page without rows under it.
    s.Need(heading + s.Mm(12));
    s.Text({{QStringLiteral("Детали"), true}}, HeadingPoints, 0, s.Y(), s.Width());
    s.Down(heading + s.Mm(1));
    // The column titles go through the same lambda as the parts, so they share the columns' edges
    // and padding. They are written once, before the first part.
    row({QStringLiteral("Поз."), QStringLiteral("Номинал"), QStringLiteral("Допуск"),
         QStringLiteral("Мощность"), QStringLiteral("Корпус"), QStringLiteral("Описание")},
        true);
    for (const Part& part : parts)
        row({Compact(part.reference), part.value, Localised(part.tolerance), Localised(part.power),
             part.footprint, part.description},
            false);
    s.Down(s.Mm(4));
}

// ---- The band picture -------------------------------------------------------------------

void BandBlock(TSheetPage& s, const CheckView& view)
{
    const QString title = view.scale && view.scale->targetHigh ? QStringLiteral("Диапазон на шкале")
                                                               : QStringLiteral("Разброс на шкале");
    const qreal heading = s.Measure({{title, true}}, HeadingPoints, s.Width());
    // Without a scale there is no picture: the note takes its place under the same heading, and
    // with no note either the block leaves no trace, not even a gap.
    if (!view.scale) {
        if (view.pictureNote.isEmpty())
            return;
        const qreal note = s.Measure({{view.pictureNote, false, Muted}}, BodyPoints, s.Width());
        s.Need(heading + note);
        s.Text({{title, true}}, HeadingPoints, 0, s.Y(), s.Width());
        s.Down(heading);
        s.Text({{view.pictureNote, false, Muted}}, BodyPoints, 0, s.Y(), s.Width());
        s.Down(note + s.Mm(4));
        return;
    }
    // The window's own picture, drawn in its coordinates and scaled to the paper, so that it
    // stays vectors and text.
    TBandPicture picture;
    picture.setPalette(PaperPalette());
    picture.setFont(s.Font(SmallPoints));
    picture.SetScale(*view.scale);
    // Page dots for one widget pixel: at 960 dots per inch on the page and 96 in the widget it is
    // 10.
    const qreal scale = s.Dpi() / picture.logicalDpiY();
    // The width is divided by the factor so that scaling brings it back to the page's width: with
    // a factor of 10, a page 7000 dots wide needs a widget of 700 pixels. The size hint is read
    // after the font and the scale are set, as it may depend on them.
    picture.resize(int(s.Width() / scale), picture.sizeHint().height());
    const qreal pictureHeight = picture.height() * scale;

    // The picture's rows as text under it: the heading and the chosen row across the page, the
    // other rows in two columns.
    const QStringList lines = BandLines(*view.scale);
    const qsizetype across = std::min<qsizetype>(lines.size(), 2);
    const qsizetype perColumn = (lines.size() - across + 1) / 2;
    const qreal half = s.Width() / 2;
    const qreal lineHeight = s.Measure({{QStringLiteral("0")}}, SmallPoints, s.Width());
    qreal acrossHeight = 0;
    for (qsizetype i = 0; i < across; ++i)
        acrossHeight += s.Measure({{lines[i], i == 1}}, SmallPoints, s.Width());
    const qreal linesHeight = acrossHeight + lineHeight * qreal(perColumn);
    // Asked for in one piece, so the picture and the rows that explain it stay on the same page.
    s.Need(heading + s.Mm(1) + pictureHeight + s.Mm(1.5) + linesHeight);
    s.Text({{title, true}}, HeadingPoints, 0, s.Y(), s.Width());
    s.Down(heading + s.Mm(1));
    if (s.Drawing()) {
        // Moving and scaling the painter lets the widget draw from its own origin in its own
        // pixels; without the restore the rows below would be scaled as well.
        s.Painter().save();
        s.Painter().translate(0, s.Y());
        s.Painter().scale(scale, scale);
        picture.render(&s.Painter(), QPoint(), QRegion(), QWidget::DrawWindowBackground);
        s.Painter().restore();
    }
    s.Down(pictureHeight + s.Mm(1.5));
    for (qsizetype i = 0; i < across; ++i)
        s.Down(s.Text({{lines[i], i == 1}}, SmallPoints, 0, s.Y(), s.Width()));
    for (qsizetype i = across; i < lines.size(); ++i) {
        const qsizetype row = (i - across) % perColumn, column = (i - across) / perColumn;
        s.Text({{lines[i]}}, SmallPoints, qreal(column) * half, s.Y() + qreal(row) * lineHeight,
               half - s.Mm(2));
    }
    s.Down(lineHeight * qreal(perColumn) + s.Mm(4));
}

// ---- Figures ----------------------------------------------------------------------------

namespace {

// Serves two uses so that the height promised to a caller cannot drift from the height drawn. With
// measureOnly it stores the height in measured, which must then not be null, and leaves the cursor
// alone; otherwise measured is not touched and may be null.
void FigureBlock(TSheetPage& s, const Figure& figure, bool measureOnly, qreal* measured)
{
    // Kept free for the icon even when the figure has no verdict, so the captions line up down the
    // section.
    const qreal gutter = s.Mm(5.5);
    const qreal textWidth = s.Width() - gutter;
    QList<Run> head{{figure.caption + QStringLiteral(": "), true}, {figure.value}};
    if (figure.verdict)
        head << Run{QStringLiteral(" — ")}
             << Run{VerdictWord(*figure.verdict), true,
                    TVerdictLabel::DesignedColour(*figure.verdict)};
    const qreal headHeight = s.Measure(head, BodyPoints, textWidth);
    const qreal adviceHeight =
        figure.advice.isEmpty()
            ? 0
            : s.Measure({{figure.advice, false, Muted}}, SmallPoints, textWidth) + s.Mm(0.3);
    const qreal total = headHeight + adviceHeight + s.Mm(1.6);
    if (measureOnly) {
        *measured = total;
        return;
    }
    s.Need(total);
    if (figure.verdict && s.Drawing()) {
        const qreal icon = s.Mm(3.2);
        // The icon is centred on the first line and not on the whole head, which may wrap to
        // several lines.
        const qreal firstLine = s.Measure({{QStringLiteral("0")}}, BodyPoints, textWidth);
        Icon(s, QRectF(s.Mm(0.5), s.Y() + (firstLine - icon) / 2, icon, icon), *figure.verdict);
    }
    s.Text(head, BodyPoints, gutter, s.Y(), textWidth);
    if (!figure.advice.isEmpty())
        s.Text({{figure.advice, false, Muted}}, SmallPoints, gutter, s.Y() + headHeight + s.Mm(0.3),
               textWidth);
    s.Down(total);
}

}  // namespace

void SectionBlock(TSheetPage& s, const Section& section)
{
    const qreal heading = s.Measure({{section.title, true}}, HeadingPoints, s.Width());
    qreal first = 0;
    // The first figure's height is needed before the heading is placed. A section without figures
    // leaves it at 0 and reserves room for its heading alone.
    if (!section.figures.isEmpty())
        FigureBlock(s, section.figures.first(), true, &first);
    s.Need(heading + s.Mm(2) + first);  // a heading never ends a page
    s.Text({{section.title, true}}, HeadingPoints, 0, s.Y(), s.Width());
    // The 0.6 mm here and the 1.4 mm after the rule make up the 2 mm asked for above; change them
    // together, or the first figure may no longer fit under its heading.
    s.Down(heading + s.Mm(0.6));
    if (s.Drawing()) {
        s.Painter().setPen(QPen(RuleColour, s.Mm(0.25)));
        s.Painter().drawLine(QPointF(0, s.Y()), QPointF(s.Width(), s.Y()));
    }
    s.Down(s.Mm(1.4));
    for (const Figure& figure : section.figures)
        FigureBlock(s, figure, false, nullptr);
    s.Down(s.Mm(2.5));
}

// ---- The head of the sheet ----------------------------------------------------------------

void Title(TSheetPage& s, const CheckSheet& sheet, const CheckView& view)
{
    const QString title = QStringLiteral("Проверка схемы");
    const qreal titleHeight = s.Measure({{title, true}}, TitlePoints, s.Width());
    s.Text({{title, true}}, TitlePoints, 0, s.Y(), s.Width());
    // The date on the title's baseline side, right-aligned.
    const qreal dateHeight = s.Measure({{sheet.date, false, Muted}}, BodyPoints, s.Width());
    // Raised by 1.15 of its own height from the title's lower edge, as its type is smaller: with a
    // title 10 mm high and a date 5 mm high it starts 4.25 mm down. The cursor has not moved yet,
    // so both share one line.
    s.Text({{sheet.date, false, Muted}}, BodyPoints, 0, s.Y() + titleHeight - dateHeight * 1.15,
           s.Width(), true, Qt::AlignRight);
    s.Down(titleHeight + s.Mm(1));
    s.Down(s.Text({{view.status}}, BodyPoints, 0, s.Y(), s.Width()) + s.Mm(2));

    // With no overall verdict the head ends here, and the summary lines are not printed either.
    if (!view.overall)
        return;
    const qreal icon = s.Mm(4.2);
    const QList<Run> overall{
        {QStringLiteral("Итог: "), true},
        {view.overallWord, true, TVerdictLabel::DesignedColour(*view.overall)}};
    const qreal overallHeight = s.Measure(overall, HeadingPoints, s.Width());
    if (s.Drawing())
        Icon(s, QRectF(0, s.Y() + (overallHeight - icon) / 2, icon, icon), *view.overall);
    s.Text(overall, HeadingPoints, icon + s.Mm(1.5), s.Y(), s.Width());
    s.Down(overallHeight + s.Mm(0.8));
    if (!view.overallNote.isEmpty())  // what would make the checks left out
        s.Down(s.Text({{view.overallNote}}, SmallPoints, icon + s.Mm(1.5), s.Y(),
                      s.Width() - icon - s.Mm(1.5)) +
               s.Mm(0.8));
    // What to change first: every problem, then every caution.
    for (const SummaryLine& line : view.summary) {
        const qreal small = s.Mm(2.8);
        const qreal height = s.Measure({{line.text}}, SmallPoints, s.Width() - s.Mm(5.5));
        // A line marked notGiven gets no icon, but its text keeps the same indent as the others.
        if (s.Drawing() && !line.notGiven)
            Icon(s, QRectF(s.Mm(0.7), s.Y() + (height - small) / 2, small, small), line.verdict);
        s.Text({{line.text}}, SmallPoints, s.Mm(5.5), s.Y(), s.Width() - s.Mm(5.5));
        s.Down(height + s.Mm(0.4));
    }
    s.Down(s.Mm(3));
}

namespace {

// The supply from the mains takes the page's width: the circuit across it, the inputs under it
// in two columns.
void WideCircuitAndInputs(TSheetPage& s, const CheckSheet& sheet, const Circuit& circuit)
{
    const QSizeF size = CircuitSize(s, circuit);
    // The circuit and the inputs ask for room separately, so the inputs may go to the next page
    // while the circuit stays on this one.
    s.Need(size.height());
    // DrawCircuit paints without a test of its own, so the test has to be made here.
    if (s.Drawing())
        DrawCircuit(s, QPointF(0, s.Y()), circuit);
    s.Down(size.height() + s.Mm(3));
    if (sheet.inputLines.isEmpty())
        return;
    const QString heading = QStringLiteral("Исходные данные");
    const qreal gap = s.Mm(6), columnWidth = (s.Width() - gap) / 2;
    // Split by count, the left column taking the odd line: 7 lines give 4 and 3. Lines may wrap to
    // different heights, so each column's height is summed on its own and the taller one decides
    // the room.
    const qsizetype half = (sheet.inputLines.size() + 1) / 2;
    qreal columns[2] = {0, 0};
    for (qsizetype i = 0; i < sheet.inputLines.size(); ++i)
        columns[i < half ? 0 : 1] +=
            s.Measure({{sheet.inputLines[i]}}, SmallPoints, columnWidth) + s.Mm(0.3);
    const qreal headingHeight = s.Measure({{heading, true}}, HeadingPoints, s.Width()) + s.Mm(1);
    s.Need(headingHeight + std::max(columns[0], columns[1]));
    s.Text({{heading, true}}, HeadingPoints, 0, s.Y(), s.Width());
    s.Down(headingHeight);
    // Each column runs down from the same start with its own position; the page's cursor waits
    // until both are written.
    qreal y[2] = {s.Y(), s.Y()};
    for (qsizetype i = 0; i < sheet.inputLines.size(); ++i) {
        const int column = i < half ? 0 : 1;
        y[column] += s.Text({{sheet.inputLines[i]}}, SmallPoints, column * (columnWidth + gap),
                            y[column], columnWidth) +
                     s.Mm(0.3);
    }
    s.Down(std::max(columns[0], columns[1]) + s.Mm(4));
}

}  // namespace

void CircuitAndInputs(TSheetPage& s, const CheckSheet& sheet, const Circuit& circuit)
{
    // A circuit with a stage is wider than the 95 mm set aside below, so the inputs cannot stand
    // beside it.
    if (circuit.stage) {
        WideCircuitAndInputs(s, sheet, circuit);
        return;
    }
    // Must match RegulatorWidthMm in SheetCircuit.cpp: the drawing has that fixed width and knows
    // nothing of the column beside it.
    const qreal circuitWidth = s.Mm(95), gap = s.Mm(6);
    const qreal columnLeft = circuitWidth + gap, columnWidth = s.Width() - columnLeft;
    const QString heading = QStringLiteral("Исходные данные");
    qreal columnHeight = s.Measure({{heading, true}}, HeadingPoints, columnWidth) + s.Mm(1);
    for (const QString& line : sheet.inputLines)
        columnHeight += s.Measure({{line}}, SmallPoints, columnWidth) + s.Mm(0.3);
    const qreal circuitHeight = s.Mm(CircuitHeightMm(circuit));
    // The two stand side by side, so the taller one sets both the room asked for and the distance
    // the cursor moves.
    const qreal block = std::max(circuitHeight, columnHeight);
    s.Need(block);
    if (s.Drawing())
        DrawCircuit(s, QPointF(0, s.Y()), circuit);
    if (!sheet.inputLines.isEmpty()) {
        qreal y = s.Y();
        y += s.Text({{heading, true}}, HeadingPoints, columnLeft, y, columnWidth) + s.Mm(1);
        for (const QString& line : sheet.inputLines)
            y += s.Text({{line}}, SmallPoints, columnLeft, y, columnWidth) + s.Mm(0.3);
    }
    s.Down(block + s.Mm(4));
}

}  // namespace trinor::check::sheet

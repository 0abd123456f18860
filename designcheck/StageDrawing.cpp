/*
 * Turns the inputs of a mains supply stage into label lists, a one-line description and a
 * schematic drawn with QPainter. StageLabelsOf and StageDescriptionOf share small formatters that
 * give an empty string for a value not known, which LabelsOf and Joined drop later. The
 * TStageDrawing constructor measures the labels and fixes the left edge and width of each column;
 * Size and Draw rely on those figures. Draw goes from the mains to the output, and from the
 * rectifier on each column carries the plus and common wires to its right edge, where the next one
 * continues them.
 */
#include "StageDrawing.h"

#include "InputStage.h"
#include "TextFormat.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace trinor::design;

namespace trinor::check {
namespace {

QString DiodeName(const StageInputs& inputs)
{
    if (inputs.diode == Diode::Own)
        return QStringLiteral("свои диоды");
    // The row may be null when the table has none for this diode; the name is then empty and its
    // label line is dropped.
    const DiodeRow* row = RowOf(inputs.diode);
    return row ? QString::fromUtf8(row->name) : QString();
}

int DiodeCount(Rectifier rectifier)
{
    switch (rectifier) {
    case Rectifier::Bridge: return 4;
    case Rectifier::CentreTap: return 2;
    case Rectifier::HalfWave: return 1;
    }
    // Reached only by a value outside the three cases above.
    return 4;
}

QString Secondary(const StageInputs& inputs)
{
    if (!inputs.secondary)
        return {};
    // The voltage is that of one half when the winding has a centre tap, so 12 V reads "2 × 12 В"
    // there and "12 В" otherwise.
    const QString volts = Volts(*inputs.secondary);
    return inputs.rectifier == Rectifier::CentreTap ? QStringLiteral("2 × ") + volts : volts;
}

// The winding's rating as typed: its current, or else its VA.
QString Rating(const StageInputs& inputs)
{
    if (inputs.secondaryCurrent)
        return Amps(*inputs.secondaryCurrent);
    if (inputs.voltAmperes)
        return WithUnit(Number(*inputs.voltAmperes, Digits), u"ВА");
    return {};
}

QString Capacitance(const StageInputs& inputs)
{
    // The value is held in farads: 0.0022 becomes 2200 мкФ.
    return inputs.capacitance ? WithUnit(Number(*inputs.capacitance * 1e6, 6), u"мкФ") : QString();
}

// "14,34…24,47 В", low to high as every range of the check; one end alone when only it is known.
QString InputRange(std::optional<double> inputMax, std::optional<double> inputMin)
{
    // The maximum comes first in the parameters but last in the text, and it alone carries the
    // unit.
    if (inputMax && inputMin)
        return QStringLiteral("%1…%2").arg(Number(*inputMin, Digits), Volts(*inputMax));
    if (inputMax)
        return QStringLiteral("до ") + Volts(*inputMax);
    // A minimum without a maximum also ends here and gives no range.
    return {};
}

QString Joined(const QStringList& parts)
{
    // Empty parts are left out before joining, so a missing voltage or rating leaves no stray
    // comma.
    QStringList given;
    for (const QString& part : parts)
        if (!part.isEmpty())
            given << part;
    return given.join(QStringLiteral(", "));
}

}  // namespace

StageLabels StageLabelsOf(const StageInputs& inputs, std::optional<double> inputMax,
                          std::optional<double> inputMin)
{
    StageLabels labels;
    // In each list below the name comes first, because the drawing sets the first line in bold;
    // the values after it may be empty.
    labels.rectifier = inputs.rectifier;
    labels.mains = {QStringLiteral("Сеть"), Volts(inputs.mains),
                    WithUnit(Number(inputs.frequency, Digits), u"Гц")};
    labels.transformer = {QStringLiteral("T1"), Secondary(inputs), Rating(inputs)};
    // The primary is worth a line only when it differs from the mains: 230 on 230 adds nothing,
    // 220 on 230 adds "перв." with its voltage.
    if (inputs.primary && *inputs.primary != inputs.mains)
        labels.transformer << QStringLiteral("перв. ") + Volts(*inputs.primary);
    const int count = DiodeCount(inputs.rectifier);
    // One diode is "D1"; the bridge's four are "D1–D4" and the centre tap's two "D1–D2".
    labels.diodes = {count == 1 ? QStringLiteral("D1") : QStringLiteral("D1–D%1").arg(count),
                     DiodeName(inputs)};
    labels.capacitor = {QStringLiteral("C1"), Capacitance(inputs),
                        inputs.capacitorVoltage ? Volts(*inputs.capacitorVoltage) : QString()};
    labels.output = {QStringLiteral("Uвх"), InputRange(inputMax, inputMin)};
    return labels;
}

QString StageDescriptionOf(const StageInputs& inputs, std::optional<double> inputMax,
                           std::optional<double> inputMin)
{
    const QString mains =
        QStringLiteral("сеть %1 %2")
            .arg(Volts(inputs.mains), WithUnit(Number(inputs.frequency, Digits), u"Гц"));
    QString transformer = QStringLiteral("трансформатор");
    if (inputs.primary && *inputs.primary != inputs.mains)
        transformer += QStringLiteral(" на ") + Volts(*inputs.primary);
    const QString winding = Joined({Secondary(inputs), Rating(inputs)});
    if (!winding.isEmpty())
        transformer += QStringLiteral(", вторичная обмотка ") + winding;
    const QString diode = DiodeName(inputs);
    QString rectifier;
    switch (inputs.rectifier) {
    case Rectifier::Bridge: rectifier = QStringLiteral("мост из четырёх диодов %1"); break;
    case Rectifier::CentreTap:
        rectifier = QStringLiteral("два диода %1 от средней точки обмотки");
        break;
    case Rectifier::HalfWave: rectifier = QStringLiteral("однополупериодный, диод %1"); break;
    }
    rectifier = rectifier.arg(diode);
    QString capacitor = QStringLiteral("конденсатор");
    const QString values =
        Joined({Capacitance(inputs),
                inputs.capacitorVoltage ? Volts(*inputs.capacitorVoltage) : QString()});
    if (!values.isEmpty())
        capacitor += u' ' + values;
    // The four parts go in with a single arg call, so a percent sign inside one of them is not
    // taken for a place marker.
    QString text = QStringLiteral("%1; %2; %3; %4").arg(mains, transformer, rectifier, capacitor);
    const QString range = InputRange(inputMax, inputMin);
    text += range.isEmpty() ? QStringLiteral("; к стабилизатору")
                            : QStringLiteral("; на входе стабилизатора ") + range;
    return text;
}

// ---- The drawing ---------------------------------------------------------------------------

struct TStageDrawing::Pen {
    // The helpers take points relative to the origin and set the pen and brush they need, so none
    // depends on what was drawn before it.
    QPainter& painter;
    QPointF origin;
    Colours colours;
    qreal stroke, unit;

    // For direct painter calls only: the other helpers add the origin themselves, and a point from
    // here passed to them would be shifted twice.
    QPointF At(qreal x, qreal y) const { return origin + QPointF(x, y); }
    void Wire(std::initializer_list<QPointF> points) const
    {
        QPolygonF line;
        for (const QPointF& point : points)
            line << origin + point;
        // Square caps reach half a stroke past the ends, which closes the corner where two
        // separate wires meet.
        painter.setPen(QPen(colours.ink, stroke, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);
    }
    // A wire across another one that it does not join: a small arch over it at `over`.
    void HopAcross(QPointF from, qreal over, qreal to) const
    {
        // The arch starts this far before the crossed wire and ends as far after it, so the path
        // must run left to right with `from` and `to` lying outside that span.
        const qreal r = unit * 0.35;
        QPainterPath path(origin + from);
        path.lineTo(origin + QPointF(over - r, from.y()));
        // Qt counts angles anticlockwise from three o'clock: starting at 180 and sweeping -180
        // goes from the left end over the top to the right end.
        path.arcTo(QRectF(origin + QPointF(over - r, from.y() - r), QSizeF(2 * r, 2 * r)), 180,
                   -180);
        path.lineTo(origin + QPointF(to, from.y()));
        painter.setPen(QPen(colours.ink, stroke, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    void Dot(QPointF at) const
    {
        // With no outline the dot's radius is exactly two strokes.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.ink);
        painter.drawEllipse(origin + at, stroke * 2, stroke * 2);
    }
    void Terminal(QPointF at) const
    {
        painter.setPen(QPen(colours.ink, stroke));
        // The page colour fills the circle and hides what lies under it, so a terminal goes on
        // after its wires.
        painter.setBrush(colours.page);
        painter.drawEllipse(origin + at, unit * 0.3, unit * 0.3);
    }
    // A diode on the wire from `from` to `to`, conducting that way: the triangle points to the
    // cathode's bar.
    void Diode(QPointF from, QPointF to) const
    {
        // The wire goes first, so that the filled triangle covers it.
        Wire({from, to});
        const QPointF d = to - from;
        const qreal length = std::hypot(d.x(), d.y());
        // A unit vector along the wire and one at right angles to it, which let the same code draw
        // a diode in any direction. The two ends must differ, or the length divided by is zero.
        const QPointF along = d / length, across(-along.y(), along.x());
        const qreal s = unit * 0.8;
        const QPointF middle = origin + (from + to) / 2;
        // With a unit of 10, s is 8: the tip lies 4 past the middle, the base 4 before it, and the
        // triangle and the bar reach 4.4 to either side.
        const QPointF tip = middle + along * (s / 2), base = middle - along * (s / 2);
        painter.setPen(QPen(colours.ink, stroke, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        painter.setBrush(colours.ink);
        painter.drawPolygon(QPolygonF{tip, base + across * (s * 0.55), base - across * (s * 0.55)});
        painter.drawLine(tip + across * (s * 0.55), tip - across * (s * 0.55));
    }
    // A winding from `top` down, its turns bulging to the right or the left.
    void Coil(qreal x, qreal top, qreal bottom, int turns, bool right) const
    {
        // Each turn is half an ellipse one step high that ends on the line at x, where the next
        // begins, so the winding is one unbroken path.
        const qreal step = (bottom - top) / turns, r = step / 2;
        QPainterPath path(origin + QPointF(x, top));
        for (int i = 0; i < turns; ++i)
            path.arcTo(QRectF(origin + QPointF(x - r, top + i * step), QSizeF(2 * r, step)), 90,
                       right ? -180 : 180);
        painter.setPen(QPen(colours.ink, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
};

TStageDrawing::TStageDrawing(StageLabels labels, qreal unit, QFont font, qreal stroke,
                             QPaintDevice* device)
    : FLabels(std::move(labels)), FUnit(unit), FFont(std::move(font)), FBold(FFont),
      FStroke(stroke), FDevice(device)
{
    FBold.setBold(true);
    // Text is measured for the device it will be drawn on, since its resolution decides the width
    // of a font given in points; without a device the default metrics serve.
    const QFontMetricsF metrics = device ? QFontMetricsF(FFont, device) : QFontMetricsF(FFont);
    const QFontMetricsF bold = device ? QFontMetricsF(FBold, device) : QFontMetricsF(FBold);
    FLine = metrics.height();
    qreal left = 0;
    for (int c = 0; c < Columns; ++c) {
        const auto column = Column(c);
        qreal widest = 0;
        const QStringList lines = LabelsOf(column);
        // The first line is measured in bold, as DrawLabels draws it; measured in the plain font,
        // a long name could run into the next column.
        for (qsizetype i = 0; i < lines.size(); ++i)
            widest = std::max(widest, (i == 0 ? bold : metrics).horizontalAdvance(lines[i]));
        // A column is as wide as its symbol or its widest label, whichever is more. DrawLabels
        // starts 0.2 of a unit in, so of the 0.8 added here 0.6 stays free before the next column.
        const qreal width =
            std::max(SymbolUnits(column, FLabels.rectifier) * FUnit, widest + FUnit * 0.8);
        FLeft << left;
        FWidth << width;
        left += width;
    }
}

QStringList TStageDrawing::LabelsOf(Column column) const
{
    QStringList lines;
    switch (column) {
    case Mains: lines = FLabels.mains; break;
    case Transformer: lines = FLabels.transformer; break;
    case Rectifier: lines = FLabels.diodes; break;
    case Capacitor: lines = FLabels.capacitor; break;
    case Output: lines = FLabels.output; break;
    case Columns: break;
    }
    // Values not known take no line, so those after them move up and Size counts only the lines
    // drawn.
    lines.removeAll(QString());
    return lines;
}

// The least width of each symbol, in units. The offsets in the drawing methods must stay within
// it: the bridge's outermost wire, for one, runs 5.8 units from the column's left edge, inside its
// 6.6.
qreal TStageDrawing::SymbolUnits(Column column, design::Rectifier rectifier)
{
    switch (column) {
    case Mains: return 1.2;
    case Transformer: return 4;
    case Rectifier:
        // Inside the class a bare Rectifier is the column, so the rectifier type has to be written
        // with design:: before it.
        return rectifier == design::Rectifier::Bridge      ? 6.6
               : rectifier == design::Rectifier::CentreTap ? 4.2
                                                           : 3.2;
    case Capacitor: return 2.6;
    case Output: return 1.8;
    case Columns: break;
    }
    return 0;
}

QSizeF TStageDrawing::Size() const
{
    qsizetype lines = 0;
    for (int c = 0; c < Columns; ++c)
        lines = std::max(lines, LabelsOf(Column(c)).size());
    // The 0.7 of a unit under the common wire is the gap at which DrawLabels starts its first
    // line; the two must change together.
    return {FLeft.last() + FWidth.last(), Y(GroundRow) + FUnit * 0.7 + FLine * qreal(lines)};
}

void TStageDrawing::Draw(QPainter& painter, QPointF origin, const Colours& colours,
                         bool terminals) const
{
    // The pens, brushes, fonts and the antialiasing set below are undone by the restore at the
    // end, so the caller's painter keeps its own.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const Pen pen{painter, origin, colours, FStroke, FUnit};
    DrawMains(pen);
    DrawTransformer(pen);
    // The chosen method also draws the leads from the secondary, because their route depends on
    // the rectifier.
    switch (FLabels.rectifier) {
    case design::Rectifier::Bridge: DrawBridge(pen); break;
    case design::Rectifier::CentreTap: DrawCentreTap(pen); break;
    case design::Rectifier::HalfWave: DrawHalfWave(pen); break;
    }
    DrawCapacitor(pen);
    DrawOutput(pen, terminals);
    for (int c = 0; c < Columns; ++c)
        DrawLabels(pen, Column(c));
    painter.restore();
}

// Two terminals for the mains, with the sign of alternating current between them.
void TStageDrawing::DrawMains(const Pen& pen) const
{
    const qreal x = X(Mains, 0.5);
    // The wires start 0.3 of a unit from the terminal's centre, which is its radius, and end on
    // the primary at 0.9, where DrawTransformer draws it.
    pen.Wire({{x + FUnit * 0.3, Y(CoilTop)}, {X(Transformer, 0.9), Y(CoilTop)}});
    pen.Wire({{x + FUnit * 0.3, Y(CoilBottom)}, {X(Transformer, 0.9), Y(CoilBottom)}});
    pen.Terminal({x, Y(CoilTop)});
    pen.Terminal({x, Y(CoilBottom)});
    pen.painter.setPen(pen.colours.ink);
    pen.painter.setFont(FBold);
    pen.painter.drawText(QRectF(pen.At(x - FUnit, Y(CoilTop)), pen.At(x + FUnit, Y(CoilBottom))),
                         Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("~"));
}

// The primary, the core and the secondary; a centre tap in the middle of the secondary.
void TStageDrawing::DrawTransformer(const Pen& pen) const
{
    // The primary bulges right and the secondary left, both towards the core between them.
    pen.Coil(X(Transformer, 0.9), Y(CoilTop), Y(CoilBottom), 4, true);
    pen.Wire(
        {{X(Transformer, 1.85), Y(CoilTop - 0.3)}, {X(Transformer, 1.85), Y(CoilBottom + 0.3)}});
    pen.Wire(
        {{X(Transformer, 2.25), Y(CoilTop - 0.3)}, {X(Transformer, 2.25), Y(CoilBottom + 0.3)}});
    // The rectifier methods take their leads from this same 3.2. With four turns the winding is
    // back on that line halfway down, where DrawCentreTap joins its tap; an odd number would put a
    // bulge there.
    pen.Coil(X(Transformer, 3.2), Y(CoilTop), Y(CoilBottom), 4, false);
}

// Four diodes in a diamond: the winding at its left and right corners, plus at the top, the
// common wire at the bottom.
void TStageDrawing::DrawBridge(const Pen& pen) const
{
    const qreal end = X(Transformer, 3.2), left = FLeft[Rectifier];
    const qreal right = left + FWidth[Rectifier];
    // The diamond is set from the column's left edge, its centre 3 units in and its corners 2.1
    // from the centre. When long labels widen the column, only the rails to the right grow.
    const qreal h = FUnit * 2.1, cx = left + FUnit * 0.9 + h, cy = Y((PlusRow + GroundRow) / 2);
    const QPointF west(cx - h, cy), east(cx + h, cy), north(cx, cy - h), south(cx, cy + h);
    // The lower lead passes halfway between the bottom corner and the common wire, then rises 0.7
    // of a unit to the right of the diamond.
    const qreal under = (south.y() + Y(GroundRow)) / 2, around = east.x() + FUnit * 0.7;
    pen.Wire({{end, Y(CoilTop)}, {west.x(), Y(CoilTop)}, west});
    // This lead turns down at 0.4 of a unit, left of the west corner at 0.9, so it stays clear of
    // the upper lead.
    pen.Wire(
        {{end, Y(CoilBottom)}, {left + FUnit * 0.4, Y(CoilBottom)}, {left + FUnit * 0.4, under}});
    // It has to cross the wire from the south corner to the common wire; a plain line there would
    // read as a short of the winding to it.
    pen.HopAcross({left + FUnit * 0.4, under}, cx, around);
    pen.Wire({{around, under}, {around, cy}, east});
    pen.Wire({north, {cx, Y(PlusRow)}, {right, Y(PlusRow)}});
    pen.Wire({south, {cx, Y(GroundRow)}, {right, Y(GroundRow)}});
    // The order of the points sets the polarity: both winding corners conduct to the north, and
    // the south conducts to both. While west is positive, current leaves by west–north and returns
    // by south–east.
    pen.Diode(west, north);
    pen.Diode(east, north);
    pen.Diode(south, west);
    pen.Diode(south, east);
}

// A diode from each end of the winding to plus; the middle of the winding is the common wire.
void TStageDrawing::DrawCentreTap(const Pen& pen) const
{
    const qreal end = X(Transformer, 3.2), left = FLeft[Rectifier];
    const qreal right = left + FWidth[Rectifier];
    // The tap runs down at 1.2 units and the second diode stands at 3.4, inside the column's least
    // width of 4.2.
    const qreal tap = left + FUnit * 1.2, second = left + FUnit * 3.4;
    const qreal middle = Y((CoilTop + CoilBottom) / 2);
    pen.Wire({{end, Y(CoilTop)},
              {left + FUnit * 0.4, Y(CoilTop)},
              {left + FUnit * 0.4, Y(PlusRow)},
              {right, Y(PlusRow)}});
    // This diode ends at 2.5 units, before the second one joins the rail at 3.4, so the junction
    // lies on the cathode side of both.
    pen.Diode({left + FUnit * 1.3, Y(PlusRow)}, {left + FUnit * 2.5, Y(PlusRow)});
    pen.Wire({{end, middle}, {tap, middle}, {tap, Y(GroundRow)}, {right, Y(GroundRow)}});
    // The lower end of the winding passes over the tap's wire on its way to the second diode,
    // without joining it.
    pen.HopAcross({end, Y(CoilBottom)}, tap, second);
    pen.Wire({{second, Y(CoilBottom)}, {second, Y(PlusRow)}});
    // The lower point comes first, so the diode conducts upwards to plus.
    pen.Diode({second, Y(CoilBottom - 1)}, {second, Y(CoilTop + 1)});
    pen.Dot({second, Y(PlusRow)});
}

// One diode to plus; the other end of the winding is the common wire.
void TStageDrawing::DrawHalfWave(const Pen& pen) const
{
    const qreal end = X(Transformer, 3.2), left = FLeft[Rectifier];
    const qreal right = left + FWidth[Rectifier], turn = left + FUnit * 0.4;
    pen.Wire({{end, Y(CoilTop)}, {turn, Y(CoilTop)}, {turn, Y(PlusRow)}, {right, Y(PlusRow)}});
    // The diode spans 1.0 to 2.2 units, past the turn at 0.4 and inside the column's least width
    // of 3.2.
    pen.Diode({left + FUnit * 1.0, Y(PlusRow)}, {left + FUnit * 2.2, Y(PlusRow)});
    pen.Wire(
        {{end, Y(CoilBottom)}, {turn, Y(CoilBottom)}, {turn, Y(GroundRow)}, {right, Y(GroundRow)}});
}

// The electrolytic capacitor across the rails: its plus plate hollow, marked "+".
void TStageDrawing::DrawCapacitor(const Pen& pen) const
{
    const qreal left = FLeft[Capacitor], right = left + FWidth[Capacitor];
    const qreal x = X(Capacitor, 1.3), middle = Y((PlusRow + GroundRow) / 2);
    // The gap is counted from the middle to each plate, so the plates stand half a unit apart.
    const qreal half = FUnit * 0.8, gap = FUnit * 0.25, plate = FUnit * 0.3;
    pen.Wire({{left, Y(PlusRow)}, {right, Y(PlusRow)}});
    pen.Wire({{left, Y(GroundRow)}, {right, Y(GroundRow)}});
    // The upper wire stops at the top of the hollow plate and the lower one starts at the top of
    // the solid plate, which covers its beginning; nothing crosses the gap.
    pen.Wire({{x, Y(PlusRow)}, {x, middle - gap - plate}});
    pen.Wire({{x, middle + gap}, {x, Y(GroundRow)}});
    pen.painter.setPen(QPen(pen.colours.ink, FStroke));
    pen.painter.setBrush(pen.colours.page);
    pen.painter.drawRect(QRectF(pen.At(x - half, middle - gap - plate), QSizeF(2 * half, plate)));
    pen.painter.setBrush(pen.colours.ink);
    pen.painter.drawRect(QRectF(pen.At(x - half, middle + gap), QSizeF(2 * half, plate * 0.6)));
    pen.painter.setFont(FBold);
    // The sign's box is one unit square, its lower right corner on the upper left corner of the
    // plus plate.
    pen.painter.drawText(
        QRectF(pen.At(x - half - FUnit, middle - gap - plate - FUnit), QSizeF(FUnit, FUnit)),
        Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("+"));
    pen.Dot({x, Y(PlusRow)});
    pen.Dot({x, Y(GroundRow)});
}

void TStageDrawing::DrawOutput(const Pen& pen, bool terminals) const
{
    const qreal left = FLeft[Output];
    // Without terminals the rails run to the column's right edge, the full width Size gives, so
    // that a drawing placed there can carry them on.
    const qreal end = terminals ? X(Output, 1.0) : left + FWidth[Output];
    // A terminal's radius is taken off, so the wire ends at its rim.
    const qreal stop = terminals ? end - FUnit * 0.3 : end;
    pen.Wire({{left, Y(PlusRow)}, {stop, Y(PlusRow)}});
    pen.Wire({{left, Y(GroundRow)}, {stop, Y(GroundRow)}});
    if (terminals) {
        pen.Terminal({end, Y(PlusRow)});
        pen.Terminal({end, Y(GroundRow)});
    }
}

// The part's name, then its values, under the common wire.
void TStageDrawing::DrawLabels(const Pen& pen, Column column) const
{
    const QStringList lines = LabelsOf(column);
    // The labels of the columns start at the same height, whatever number of lines each has.
    qreal y = Y(GroundRow) + FUnit * 0.7;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        pen.painter.setPen(i == 0 ? pen.colours.ink : pen.colours.values);
        pen.painter.setFont(i == 0 ? FBold : FFont);
        // Clipping is off, so a glyph that reaches past its line's box is still drawn whole.
        pen.painter.drawText(
            QRectF(pen.At(FLeft[column] + FUnit * 0.2, y), QSizeF(FWidth[column], FLine)),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, lines[i]);
        y += FLine;
    }
}

}  // namespace trinor::check

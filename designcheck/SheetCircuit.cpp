#include "SheetCircuit.h"

#include "CheckSheet.h"
#include "PartsList.h"
#include "Regulators.h"
#include "TextFormat.h"

#include <QPainter>

#include <cmath>

using namespace trinor::design;

namespace trinor::check::sheet {

namespace {

constexpr qreal RegulatorWidthMm = 95;
// The band above the chip for the diode across it, and the one below for the capacitors.
constexpr qreal DiodeBandMm = 9, CapacitorBandMm = 10;

qreal BaseHeightMm(Kind kind)
{
    switch (kind) {
    case Kind::Voltage: return 74;
    case Kind::Current: return 52;
    case Kind::Bench: return 82;
    }
    return 74;
}

qreal TopBandMm(const Circuit& c) { return c.outputDiode.isEmpty() ? 0 : DiodeBandMm; }

std::optional<CapacitorLabel> LabelOf(const QString& name, const std::optional<ChosenCapacitor>& c)
{
    if (!c)
        return std::nullopt;
    const QString value = c->farads >= 1e-6 ? WithUnit(Number(c->farads * 1e6, Digits), u"мкФ")
                                            : WithUnit(Number(c->farads * 1e12, Digits), u"пФ");
    return CapacitorLabel{name, value, c->rating ? Volts(*c->rating) : QString()};
}

// The stage's drawing in the sheet's small type, wires as the circuit's, on the largest grid
// that leaves the regulator its width on the page.
TStageDrawing StageDrawingOf(TSheetPage& s, const StageLabels& labels)
{
    const qreal room = s.Width() - s.Mm(RegulatorWidthMm);
    for (const qreal grid : {3.2, 2.7}) {
        TStageDrawing drawing(labels, s.Mm(grid), s.Font(SmallPoints), s.Mm(0.35),
                              s.Painter().device());
        if (drawing.Size().width() <= room)
            return drawing;
    }
    return TStageDrawing(labels, s.Mm(2.2), s.Font(SmallPoints), s.Mm(0.35), s.Painter().device());
}

// A value the drawing labels; none for one not given or no figure (the check names it wrong).
QString OhmsOrNone(const std::optional<double>& ohms)
{
    return IsFigure(ohms) ? Ohms(*ohms) : QString();
}

}  // namespace

Circuit CircuitOf(const CheckSheet& sheet, const Result& result)
{
    const CheckInputs& inputs = sheet.inputs;
    const Calculation& last = sheet.calculation.last;
    Circuit c;
    c.chip = QString::fromStdString(result.chip.name);
    const double sign = result.chip.negative ? -1 : 1;  // outputs with their sign
    if (const PackageRow* package = RowOf(inputs.package))
        c.package = QString::fromUtf8(package->name);
    if (result.heat.seriesResistor)
        c.rs = OhmsOrNone(result.heat.seriesResistor->value);
    const bool done = sheet.calculation.done;
    c.negative = result.chip.negative;
    if (done || inputs.source != Source::MainWindow) {
        const AroundChipParts around = AroundChipPartsOf(result.aroundChip);
        c.inputCapacitor = LabelOf(QStringLiteral("Cвх"), around.input);
        c.outputCapacitor = LabelOf(QStringLiteral("Cвых"), around.output);
        c.adjustCapacitor = LabelOf(QStringLiteral("Cadj"), around.adjust);
        const QString part = QString::fromStdString(result.aroundChip.diodePart);
        if (around.outputDiode)
            c.outputDiode = part;
        if (around.adjustDiode)
            c.adjustDiode = part;
    }
    switch (inputs.source) {
    case Source::Adjustable: {
        c.kind = Kind::Bench;
        const AdjustableInputs& a = inputs.adjustable;
        c.r2 = OhmsOrNone(a.r2);
        c.rf = OhmsOrNone(result.adjustable.fixedR1);
        c.pot = OhmsOrNone(result.adjustable.pot);
        c.fixedPart = result.adjustable.fixedR1.has_value() || !result.adjustable.pot;
        if (IsFigure(a.low) && IsFigure(a.high))
            c.output = QStringLiteral("от %1 до %2")
                           .arg(Number(sign * std::fabs(*a.low), Digits),
                                Volts(sign * std::fabs(*a.high)));
        return c;
    }
    case Source::Own:
        c.r1 = OhmsOrNone(inputs.own.r1);
        c.r2 = OhmsOrNone(inputs.own.r2);
        if (IsFigure(inputs.own.target))
            c.output = last.mode == Mode::Voltage ? Volts(sign * std::fabs(*inputs.own.target))
                                                  : MilliAmps(*inputs.own.target);
        break;
    case Source::MainWindow:
        if (done) {
            c.r1 = OhmsOrNone(last.nominalR1);
            c.r2 = Ohms(last.r2);
            c.output =
                last.mode == Mode::Voltage ? Volts(sign * last.target) : MilliAmps(last.target);
        }
        break;
    }
    c.kind = last.mode == Mode::Voltage ? Kind::Voltage : Kind::Current;
    return c;
}

qreal CircuitHeightMm(const Circuit& c)
{
    const bool capacitors = c.inputCapacitor || c.outputCapacitor || c.adjustCapacitor;
    return TopBandMm(c) + BaseHeightMm(c.kind) + (capacitors ? CapacitorBandMm : 0);
}

QSizeF CircuitSize(TSheetPage& s, const Circuit& c)
{
    const QSizeF regulator(s.Mm(RegulatorWidthMm), s.Mm(CircuitHeightMm(c)));
    if (!c.stage)
        return regulator;
    // The stage's common wire level with the regulator's, its labels under it.
    const TStageDrawing stage = StageDrawingOf(s, *c.stage);
    const qreal ground = s.Mm(CircuitHeightMm(c) - 8);
    return {stage.Size().width() + regulator.width(),
            std::max(regulator.height(), ground - stage.GroundY() + stage.Size().height())};
}

void DrawCircuit(TSheetPage& s, QPointF origin, const Circuit& c)
{
    QPainter& p = s.Painter();
    if (c.stage) {
        // The stage first, its rails running into the regulator's input and common wire.
        const TStageDrawing stage = StageDrawingOf(s, *c.stage);
        const qreal ground = s.Mm(CircuitHeightMm(c) - 8);
        const QPointF top(origin.x(), origin.y() + ground - stage.GroundY());
        stage.Draw(p, top, {Ink, Ink, Qt::white}, false);
        origin.rx() += stage.Size().width();
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Ink, s.Mm(0.35), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawLine(QPointF(origin.x(), top.y() + stage.PlusY()),
                   QPointF(origin.x(), origin.y() + s.Mm(TopBandMm(c) + 14)));
        p.restore();
    }
    // The regulator's drawing below the diode's band: its own coordinates start there.
    const qreal band = TopBandMm(c);
    origin.ry() += s.Mm(band);
    const bool fed = c.stage.has_value();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const auto at = [&](qreal x, qreal y) {
        return QPointF(origin.x() + s.Mm(x), origin.y() + s.Mm(y));
    };
    const QPen wire(Ink, s.Mm(0.35), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    const auto line = [&](std::initializer_list<QPointF> mm) {
        QPolygonF points;
        for (const QPointF& point : mm)
            points << at(point.x(), point.y());
        p.setPen(wire);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(points);
    };
    const auto box = [&](qreal left, qreal top, qreal right, qreal bottom) {
        p.setPen(wire);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(at(left, top), at(right, bottom)));
    };
    const auto dot = [&](qreal x, qreal y) {
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawEllipse(at(x, y), s.Mm(0.7), s.Mm(0.7));
    };
    const auto terminal = [&](qreal x, qreal y) {
        p.setPen(wire);
        p.setBrush(Qt::white);
        p.drawEllipse(at(x, y), s.Mm(1), s.Mm(1));
    };
    // Text in a box given in millimetres, aligned in it.
    const auto label = [&](QRectF mm, const QString& text, Qt::Alignment align, bool bold = false,
                           qreal points = BodyPoints) {
        if (text.isEmpty())
            return;
        p.setPen(Ink);
        p.setFont(s.Font(points, bold));
        p.drawText(QRectF(at(mm.left(), mm.top()), at(mm.right(), mm.bottom())),
                   align | Qt::TextDontClip, text);
    };
    // A resistor's name and value beside it, one above the other.
    const auto nameAndValue = [&](qreal left, qreal centre, const QString& name,
                                  const QString& value) {
        if (value.isEmpty()) {
            label({left, centre - 2.5, 30, 5}, name, Qt::AlignLeft | Qt::AlignVCenter, true);
            return;
        }
        label({left, centre - 5, 30, 5}, name, Qt::AlignLeft | Qt::AlignBottom, true);
        label({left, centre, 30, 5}, value, Qt::AlignLeft | Qt::AlignTop);
    };

    // The same, its right edge at `right`.
    const auto nameAndValueLeft = [&](qreal right, qreal centre, const QString& name,
                                      const QString& value) {
        const Qt::Alignment align = Qt::AlignRight;
        if (value.isEmpty()) {
            label({right - 30, centre - 2.5, 30, 5}, name, align | Qt::AlignVCenter, true);
            return;
        }
        label({right - 30, centre - 5, 30, 5}, name, align | Qt::AlignBottom, true);
        label({right - 30, centre, 30, 5}, value, align | Qt::AlignTop);
    };
    const qreal partPoints = SmallPoints - 1;
    // A polarised capacitor from `top` down to `bottom` at x, its plates at `plates`, the plus
    // plate hollow and marked; its name, value and rating beside it, on the side `right`.
    const auto capacitor = [&](qreal x, qreal top, qreal bottom, qreal plates, bool plusUp,
                               const CapacitorLabel& name, bool right) {
        const qreal half = 2.2, gap = 0.5, plate = 0.8;
        line({{x, top}, {x, plates - gap - plate}});
        line({{x, plates + gap + plate}, {x, bottom}});
        const QRectF upper(at(x - half, plates - gap - plate), at(x + half, plates - gap));
        const QRectF lower(at(x - half, plates + gap), at(x + half, plates + gap + plate));
        p.setPen(wire);
        p.setBrush(Qt::white);
        p.drawRect(plusUp ? upper : lower);
        p.setBrush(Ink);
        p.drawRect(plusUp ? lower : upper);
        const qreal sign = plusUp ? plates - 2.3 : plates + 2.3;
        // The plus on the side away from the label.
        const qreal signLeft = right ? x - half - 2.2 : x + half + 0.2;
        label({signLeft, sign - 1.5, 2, 3}, QStringLiteral("+"),
              Qt::AlignHCenter | Qt::AlignVCenter, true, partPoints);
        dot(x, top);
        dot(x, bottom);
        const qreal lineMm = 3;
        const QStringList lines{name.name, name.value, name.rating};
        const qreal left = right ? x + half + 0.6 : x - half - 0.6 - 30;
        const Qt::Alignment align = right ? Qt::AlignLeft : Qt::AlignRight;
        qreal y = plates - 1.5 * lineMm;
        for (qsizetype i = 0; i < lines.size(); ++i, y += lineMm)
            label({left, y, 30, lineMm}, lines[i], align | Qt::AlignVCenter, i == 0, partPoints);
    };
    // A diode symbol between two points on a line, its triangle pointing from anode to
    // cathode.
    const auto diode = [&](QPointF anode, QPointF cathode) {
        line({anode, cathode});
        const QPointF middle = (anode + cathode) / 2;
        const QPointF along =
            (cathode - anode) / std::hypot((cathode - anode).x(), (cathode - anode).y());
        const QPointF across(-along.y(), along.x());
        const qreal size = 1.6;
        const QPointF back = middle - along * size, tip = middle + along * size;
        p.setPen(wire);
        p.setBrush(Ink);
        p.drawPolygon(QPolygonF{at(back.x() + across.x() * size, back.y() + across.y() * size),
                                at(back.x() - across.x() * size, back.y() - across.y() * size),
                                at(tip.x(), tip.y())});
        line({tip + across * size, tip - across * size});
    };
    const auto partName = [&](QRectF mm, const QString& text, Qt::Alignment align) {
        label(mm, text, align, false, partPoints);
    };
    // The parts around the chip: the input capacitor at its input, the diode across it, the
    // output capacitor at `outputX` (its label right of it when `outputRight`); Cadj and its
    // diode only with the divider.
    const auto aroundChip = [&](qreal ground, qreal outputX, bool divider, bool outputRight) {
        const qreal plates = ground - 9;
        const bool plusUp = !c.negative;
        if (c.inputCapacitor)
            capacitor(27, 14, ground, plates, plusUp, *c.inputCapacitor, true);
        if (c.outputCapacitor)
            capacitor(outputX, 14, ground, plates, plusUp, *c.outputCapacitor, outputRight);
        if (divider && c.adjustCapacitor) {
            capacitor(65, 40, ground, plates, plusUp, *c.adjustCapacitor, false);
        }
        if (!c.outputDiode.isEmpty()) {
            // Across the chip, above it: anode to ВЫХ (a negative chip's to ВХ).
            const qreal y = -DiodeBandMm + 5;
            line({{27, 14}, {27, y}});
            line({{59, 14}, {59, y}});
            dot(27, 14);
            dot(59, 14);
            const QPointF in(27, y), out(59, y);
            if (c.negative)
                diode(in, out);
            else
                diode(out, in);
            partName({45.5, y - 4.3, 20, 3.8}, c.outputDiode, Qt::AlignLeft | Qt::AlignVCenter);
        }
        if (divider && !c.adjustDiode.isEmpty()) {
            // Beside R2, from its lower end: anode to РЕГ (a negative chip's to ВЫХ).
            line({{72, 40}, {78, 40}});
            dot(72, 40);
            dot(78, 14);
            const QPointF adj(78, 40), out(78, 14);
            if (c.negative)
                diode(out, adj);
            else
                diode(adj, out);
            partName({71, 41, 14, 4}, c.adjustDiode, Qt::AlignHCenter | Qt::AlignTop);
        }
    };

    // Input, with the series resistor before the regulator when one is proposed.
    if (fed) {
        line({{0, 14}, {30, 14}});
    } else {
        terminal(5, 14);
        label({0, 4, 25, 5}, QStringLiteral("Вход"), Qt::AlignLeft | Qt::AlignBottom);
        line({{6, 14}, {30, 14}});
    }
    if (!c.rs.isEmpty()) {
        box(11, 12, 25, 16);
        label({6, 17, 24, 5}, QStringLiteral("Rs ") + c.rs, Qt::AlignHCenter | Qt::AlignTop);
    }

    // The regulator.
    box(30, 6, 56, 26);
    // The chip's name stays in its box: one's own chip may have a long one.
    if (!c.chip.isEmpty()) {
        const QRectF name(at(30.8, 7), at(55.2, 12));
        const Fitted fitted = s.FitLine(c.chip, 10.5, true, name.width(), SmallPoints - 2);
        p.setPen(Ink);
        p.setFont(fitted.font);
        p.drawText(name, Qt::AlignHCenter | Qt::AlignVCenter, fitted.text);
    }
    label({31, 11.5, 10, 5}, QStringLiteral("ВХ"), Qt::AlignLeft | Qt::AlignVCenter, false,
          SmallPoints);
    label({45, 11.5, 10, 5}, QStringLiteral("ВЫХ"), Qt::AlignRight | Qt::AlignVCenter, false,
          SmallPoints);
    label({30, 16.5, 26, 4}, c.package, Qt::AlignHCenter | Qt::AlignVCenter, false, SmallPoints);
    label({30, 21, 26, 4.5}, QStringLiteral("РЕГ"), Qt::AlignHCenter | Qt::AlignVCenter, false,
          SmallPoints);

    const qreal ground = CircuitHeightMm(c) - band - 8;
    const auto groundLine = [&] {
        line({{fed ? 0.0 : 6.0, ground}, {87, ground}});
        if (!fed) {
            terminal(5, ground);
            label({0, ground + 1.5, 25, 5}, QStringLiteral("Общий"), Qt::AlignLeft | Qt::AlignTop);
        }
        terminal(88, ground);
        label({68, ground + 1.5, 25, 5}, QStringLiteral("Общий"), Qt::AlignRight | Qt::AlignTop);
    };
    const QString outputCaption =
        c.kind == Kind::Current ? QStringLiteral("К нагрузке") : QStringLiteral("Выход");
    label({50, 4, 43, 5}, c.output.isEmpty() ? outputCaption : outputCaption + u' ' + c.output,
          Qt::AlignRight | Qt::AlignBottom);

    if (c.kind == Kind::Current) {
        // R1 from ВЫХ to РЕГ; the load hangs from the joint.
        line({{56, 14}, {87, 14}});
        box(61, 12, 75, 16);
        label({56, 17, 24, 5}, QStringLiteral("R1 ") + c.r1, Qt::AlignHCenter | Qt::AlignTop);
        line({{43, 26}, {43, 34}, {82, 34}, {82, 14}});
        dot(82, 14);
        terminal(88, 14);
        // The output capacitor at the chip's ВЫХ, across the wire to РЕГ.
        aroundChip(ground, 58.5, false, true);
        groundLine();
        p.restore();
        return;
    }

    // R2 from ВЫХ to РЕГ, R1 (or Rf and the potentiometer) from РЕГ to the common rail.
    line({{56, 14}, {87, 14}});
    terminal(88, 14);
    dot(72, 14);
    line({{72, 14}, {72, 40}, {43, 40}});
    box(70, 21, 74, 33);
    // Its label on the left: the right is the output capacitor's and the ADJ diode's.
    nameAndValueLeft(69.5, 27, QStringLiteral("R2"), c.r2);
    line({{43, 26}, {43, ground}});
    dot(43, 40);
    dot(43, ground);
    if (c.kind == Kind::Voltage) {
        box(41, 47, 45, 59);
        nameAndValue(47, 53, QStringLiteral("R1"), c.r1);
    } else {
        qreal potTop = 47;
        if (c.fixedPart) {
            box(41, 44, 45, 53);
            nameAndValue(47, 48.5, QStringLiteral("Rf"), c.rf);
            potTop = 57;
        }
        const qreal potBottom = potTop + 10, wiper = potTop + 5;
        box(41, potTop, 45, potBottom);
        // Wired as a rheostat: the wiper joined to the lower end.
        const qreal tip = 45.3;
        line({{49, wiper}, {tip, wiper}});
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawPolygon(
            QPolygonF{at(tip, wiper), at(tip + 1.8, wiper - 0.8), at(tip + 1.8, wiper + 0.8)});
        line({{49, wiper}, {49, potBottom + 3}, {43, potBottom + 3}});
        dot(43, potBottom + 3);
        nameAndValue(51, wiper, QStringLiteral("RV1"), c.pot);
    }
    aroundChip(ground, 84, true, false);
    groundLine();
    p.restore();
}

}  // namespace trinor::check::sheet

/*
 * Paints a named line drawing into a box that the caller gives. One static table ties each name to
 * a canvas size and a paint function; PaintDrawing looks the name up, maps the canvas onto the
 * box, sets the common pen and an empty brush, and calls the function. The paint functions place
 * small helpers (wires, terminals, parts, labels) at fixed canvas coordinates and count on that
 * pen and brush being set. Helpers that fill shapes or change the pen or font save and restore the
 * painter, so the next helper again finds the common state.
 */
#include "SheetDrawings.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <functional>
#include <map>

namespace datasheet {

namespace {

// Every drawing is designed on its own canvas in document pixels (1/96 inch) and scaled
// into the box that the page gives it.
struct Drawing {
    // Nothing clips to this size, so all that `paint` draws has to fit within it or it lands
    // outside the box. The lowest label of the voltage regulator, for example, has its baseline at
    // 245 + 22 = 267 on a canvas 280 high.
    QSizeF canvas;
    std::function<void(QPainter&)> paint;
};

const QColor Ink(0, 0, 0);
// In canvas units, so it scales with the drawing: in a box half the canvas size the lines come out
// 0.8 wide.
constexpr qreal LineWidth = 1.6;
constexpr int TextPixels = 13;

QFont TextFont(int pixels = TextPixels, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // Pixels rather than points: a point size would be converted by the resolution of the device,
    // on top of the scale already set on the painter.
    font.setPixelSize(pixels);
    font.setBold(bold);
    // Without hinting the glyph widths stay in proportion at any scale, so the widths that Label
    // measures hold in the scaled output.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Text with subscripts written as "U_{вых}", placed by `align` (left, centre or right
// of `at`; `at` is on the baseline).
struct Run {
    QString text;
    bool subscript;
};

// Cuts the text at each "_{" and the first "}" after it, so subscripts cannot nest and each one
// must be closed. "+U_{вых}" gives "+U" as normal text and "вых" as a subscript; an empty text
// gives no runs.
QList<Run> SplitRuns(const QString& text)
{
    QList<Run> runs;
    int pos = 0;
    while (pos < text.size()) {
        const int open = text.indexOf(QStringLiteral("_{"), pos);
        if (open < 0) {
            runs.append({text.mid(pos), false});
            break;
        }
        // No empty run is made when a subscript opens the text or directly follows another.
        if (open > pos)
            runs.append({text.mid(pos, open - pos), false});
        const int close = text.indexOf(u'}', open);
        runs.append({text.mid(open + 2, close - open - 2), true});
        pos = close + 1;
    }
    return runs;
}

// Works in two passes over the runs: the first adds up their widths, each in its own font, because
// centre and right alignment need the total before anything is drawn; the second draws them one
// after another from the starting x.
void Label(QPainter& p, QPointF at, const QString& text, Qt::Alignment align = Qt::AlignLeft,
           int pixels = TextPixels, bool bold = false)
{
    const QFont normal = TextFont(pixels, bold);
    // Whole-number division: 13 gives 9 and 11 gives 8.
    const QFont small = TextFont(pixels * 3 / 4, bold);
    const QList<Run> runs = SplitRuns(text);
    qreal width = 0;
    for (const Run& run : runs)
        width += QFontMetricsF(run.subscript ? small : normal).horizontalAdvance(run.text);
    qreal x = at.x();
    if (align & Qt::AlignHCenter)
        x -= width / 2;
    else if (align & Qt::AlignRight)
        x -= width;
    p.save();
    p.setPen(Ink);
    for (const Run& run : runs) {
        const QFont& font = run.subscript ? small : normal;
        p.setFont(font);
        // y grows downwards, so adding a quarter of the size lowers the subscript: by 3.25 for
        // 13-pixel text.
        p.drawText(QPointF(x, at.y() + (run.subscript ? pixels * 0.25 : 0)), run.text);
        x += QFontMetricsF(font).horizontalAdvance(run.text);
    }
    p.restore();
}

// Draws one open path through the points, so that bends get the pen's join. The brush must be
// empty here, because drawPath would also fill the area between the bends.
void Wire(QPainter& p, std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    p.drawPath(path);
}

void Junction(QPainter& p, QPointF at)
{
    p.save();
    p.setBrush(Ink);
    p.drawEllipse(at, 3.2, 3.2);
    p.restore();
}

void Terminal(QPainter& p, QPointF at)
{
    p.save();
    p.setBrush(Qt::white);
    p.drawEllipse(at, 4.5, 4.5);
    p.restore();
}

// Resistors are drawn as rectangles 50 long and 16 wide.
void VerticalResistor(QPainter& p, qreal x, qreal top, qreal bottom)
{
    // The 50-long body sits halfway and the leads fill the rest, so `bottom - top` must be at
    // least 50. The tightest use is R2 in the protection circuit: from 100 to 165 the body takes
    // 107.5 to 157.5 and leaves leads of 7.5.
    const qreal mid = (top + bottom) / 2;
    Wire(p, {{x, top}, {x, mid - 25}});
    Wire(p, {{x, mid + 25}, {x, bottom}});
    p.drawRect(QRectF(x - 8, mid - 25, 16, 50));
}

void HorizontalResistor(QPainter& p, qreal y, qreal left, qreal right)
{
    const qreal mid = (left + right) / 2;
    Wire(p, {{left, y}, {mid - 25, y}});
    Wire(p, {{mid + 25, y}, {right, y}});
    p.drawRect(QRectF(mid - 25, y - 8, 50, 16));
}

// The plates lie 4 above and 4 below the middle. The plus goes beside the upper plate, so with
// `polarised` the positive side has to be the `top` end.
void VerticalCapacitor(QPainter& p, qreal x, qreal top, qreal bottom, bool polarised)
{
    const qreal mid = (top + bottom) / 2;
    Wire(p, {{x, top}, {x, mid - 4}});
    Wire(p, {{x, mid + 4}, {x, bottom}});
    p.save();
    // Flat caps end the plates at exactly 14 either side; the round caps of the common pen would
    // lengthen them.
    p.setPen(QPen(Ink, 2.4, Qt::SolidLine, Qt::FlatCap));
    Wire(p, {{x - 14, mid - 4}, {x + 14, mid - 4}});
    Wire(p, {{x - 14, mid + 4}, {x + 14, mid + 4}});
    p.restore();
    if (polarised)
        Label(p, {x - 20, mid - 8}, QStringLiteral("+"), Qt::AlignHCenter);
}

// `direction` must be a unit vector, since the length 9 and half-width 4 are multiples of it. With
// the tip at (308, 152) and direction (0, 1) the two back corners are (304, 143) and (312, 143).
void ArrowHead(QPainter& p, QPointF tip, QPointF direction)
{
    const QPointF back = -direction * 9;
    const QPointF side(-direction.y() * 4, direction.x() * 4);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip + back + side);
    head.lineTo(tip + back - side);
    head.closeSubpath();
    p.save();
    p.setBrush(Ink);
    p.drawPath(head);
    p.restore();
}

// A diode 16 long on a wire; `direction` points from the anode to the cathode (along x or y).
void Diode(QPainter& p, QPointF centre, QPointF direction)
{
    // `direction` turned by a right angle and scaled to half the height of the triangle; it serves
    // both the base and the cathode bar. `direction` has to be a unit vector for the diode to be
    // 16 long.
    const QPointF side(-direction.y() * 8, direction.x() * 8);
    const QPointF base = centre - direction * 8;
    const QPointF tip = centre + direction * 8;
    QPainterPath body;
    body.moveTo(base + side);
    body.lineTo(base - side);
    body.lineTo(tip);
    body.closeSubpath();
    p.save();
    p.setBrush(Ink);
    p.drawPath(body);
    p.restore();
    Wire(p, {tip + side, tip - side});
}

// The regulator body with its three pins named inside; `box` is the body.
void Regulator(QPainter& p, const QRectF& box)
{
    // Left unfilled by the empty brush. Callers bring their wires to the left side for IN, the
    // right side for OUT and the middle of the bottom for ADJ, to match the labels.
    p.drawRect(box);
    Label(p, {box.center().x(), box.top() + 28}, QStringLiteral("LM317"), Qt::AlignHCenter, 15,
          true);
    Label(p, {box.left() + 6, box.top() + 35}, QStringLiteral("IN"), Qt::AlignLeft, 11);
    Label(p, {box.right() - 6, box.top() + 35}, QStringLiteral("OUT"), Qt::AlignRight, 11);
    Label(p, {box.center().x(), box.bottom() - 6}, QStringLiteral("ADJ"), Qt::AlignHCenter, 11);
}

void PaintVoltageRegulator(QPainter& p)
{
    // `top` is the height of the line from input to output, `rail` that of the common wire below
    // it. The other names are the x positions of the parts, except `join`, the height where the
    // two divider resistors meet. `adj` must stay at the middle of `body`, 250 + 140 / 2 = 320,
    // where the ADJ label is.
    const qreal top = 70, rail = 245;
    const qreal cin = 120, r = 460, cout = 550, adj = 320, join = 165;
    const QRectF body(250, 40, 140, 70);

    Terminal(p, {30, top});
    Terminal(p, {30, rail});
    Terminal(p, {630, top});
    Terminal(p, {630, rail});
    Label(p, {30, top - 14}, QStringLiteral("+U_{вх}"), Qt::AlignHCenter);
    Label(p, {30, rail + 22}, QStringLiteral("общий"), Qt::AlignHCenter);
    Label(p, {630, top - 14}, QStringLiteral("+U_{вых}"), Qt::AlignHCenter);
    Label(p, {630, rail + 22}, QStringLiteral("общий"), Qt::AlignHCenter);

    // The wires stop at the rims of the terminals, 30 + 4.5 and 630 - 4.5. They are painted after
    // the white circles and would otherwise show inside them.
    Wire(p, {{34.5, top}, {body.left(), top}});
    Wire(p, {{body.right(), top}, {625.5, top}});
    Wire(p, {{34.5, rail}, {625.5, rail}});
    Regulator(p, body);

    // Input capacitor.
    VerticalCapacitor(p, cin, top, rail, false);
    Junction(p, {cin, top});
    Junction(p, {cin, rail});
    Label(p, {cin + 20, 152}, QStringLiteral("C1"));
    Label(p, {cin + 20, 168}, QStringLiteral("0,1 мкФ"));

    // The divider: R2 from the output to the adjust pin, R1 from the adjust pin to ground.
    VerticalResistor(p, r, top, join);
    VerticalResistor(p, r, join, rail);
    Junction(p, {r, top});
    Junction(p, {r, join});
    Junction(p, {r, rail});
    Wire(p, {{adj, body.bottom()}, {adj, join}, {r, join}});
    Label(p, {r - 16, 114}, QStringLiteral("R2"), Qt::AlignRight, TextPixels, true);
    Label(p, {r - 16, 130}, QStringLiteral("240 Ом…1 кОм"), Qt::AlignRight);
    Label(p, {r - 16, 202}, QStringLiteral("R1"), Qt::AlignRight, TextPixels, true);
    Label(p, {r - 16, 218}, QStringLiteral("расчётное"), Qt::AlignRight);
    Label(p, {r + 16, 122}, QStringLiteral("1,25 В"), Qt::AlignLeft, 11);

    // Adjust-pin current.
    Wire(p, {{adj - 12, 124}, {adj - 12, 148}});
    // The shaft stops at 148, inside the head that spans 143 to 152, so its round cap does not
    // blunt the tip.
    ArrowHead(p, {adj - 12, 152}, {0, 1});
    Label(p, {adj - 22, 144}, QStringLiteral("I_{рег}"), Qt::AlignRight);

    // Output capacitor.
    VerticalCapacitor(p, cout, top, rail, true);
    Junction(p, {cout, top});
    Junction(p, {cout, rail});
    Label(p, {cout + 20, 152}, QStringLiteral("C2"));
    Label(p, {cout + 20, 168}, QStringLiteral("1 мкФ"));
}

void PaintCurrentRegulator(QPainter& p)
{
    const qreal top = 70, rail = 215;
    const qreal cin = 120, node = 520, load = 600, adj = 320, loop = 150;
    const QRectF body(250, 40, 140, 70);

    Terminal(p, {30, top});
    Terminal(p, {30, rail});
    Label(p, {30, top - 14}, QStringLiteral("+U_{вх}"), Qt::AlignHCenter);
    Label(p, {30, rail + 22}, QStringLiteral("общий"), Qt::AlignHCenter);

    Wire(p, {{34.5, top}, {body.left(), top}});
    // The common wire ends at the load, which closes the circuit; this drawing has no output
    // terminals.
    Wire(p, {{34.5, rail}, {load, rail}});
    Regulator(p, body);

    VerticalCapacitor(p, cin, top, rail, false);
    Junction(p, {cin, top});
    Junction(p, {cin, rail});
    Label(p, {cin + 20, 140}, QStringLiteral("C1"));
    Label(p, {cin + 20, 156}, QStringLiteral("0,1 мкФ"));

    // R1 between the output and the adjust pin carries the whole load current.
    HorizontalResistor(p, top, body.right(), 490);
    Wire(p, {{490, top}, {load, top}});
    Junction(p, {node, top});
    // Leads ADJ under R1 and up to its far end, which puts R1 between OUT and ADJ. `loop` at 150
    // keeps the wire below the voltage label, whose baseline is at 98.
    Wire(p, {{adj, body.bottom()}, {adj, loop}, {node, loop}, {node, top}});
    Label(p, {440, top - 16}, QStringLiteral("R1"), Qt::AlignHCenter, TextPixels, true);
    Label(p, {440, top + 28}, QStringLiteral("1,25 В"), Qt::AlignHCenter, 11);

    // The load and the current through it.
    VerticalResistor(p, load, top, rail);
    Label(p, {load + 16, 138}, QStringLiteral("R_{н}"), Qt::AlignLeft, TextPixels, true);
    Label(p, {load + 16, 154}, QStringLiteral("нагрузка"));
    Wire(p, {{538, top - 10}, {570, top - 10}});
    ArrowHead(p, {574, top - 10}, {1, 0});
    Label(p, {556, top - 18}, QStringLiteral("I"), Qt::AlignHCenter);
}

// The voltage regulator with both protection diodes and the adjust-pin capacitor.
void PaintProtectionDiodes(QPainter& p)
{
    // `loop` is the height of the wire that carries D1 over the body; it has to stay above the
    // body's top edge at 65.
    const qreal top = 100, rail = 230, join = 165, loop = 35;
    const qreal cin = 120, bypassIn = 210, bypassOut = 415, r = 450, d2 = 510, cout = 590,
                adj = 320, out = 640;
    const QRectF body(250, 65, 140, 70);

    Terminal(p, {30, top});
    Terminal(p, {30, rail});
    Terminal(p, {out, top});
    Terminal(p, {out, rail});
    Label(p, {30, top - 14}, QStringLiteral("+U_{вх}"), Qt::AlignHCenter);
    Label(p, {30, rail + 22}, QStringLiteral("общий"), Qt::AlignHCenter);
    Label(p, {out, top - 14}, QStringLiteral("+U_{вых}"), Qt::AlignHCenter);
    Label(p, {out, rail + 22}, QStringLiteral("общий"), Qt::AlignHCenter);
    Wire(p, {{34.5, top}, {body.left(), top}});
    Wire(p, {{body.right(), top}, {out - 4.5, top}});
    Wire(p, {{34.5, rail}, {out - 4.5, rail}});
    Regulator(p, body);

    VerticalCapacitor(p, cin, top, rail, false);
    Junction(p, {cin, top});
    Junction(p, {cin, rail});
    Label(p, {cin + 20, 172}, QStringLiteral("C1"));

    // D1 around the regulator, from the output back to the input.
    Wire(p, {{bypassOut, top}, {bypassOut, loop}, {312 + 8, loop}});
    // This wire and the one before it stop at 304 and 320, the two ends of the diode centred on
    // 312. A wire running through would hide nothing but would cross the bar and the body.
    Wire(p, {{312 - 8, loop}, {bypassIn, loop}, {bypassIn, top}});
    Diode(p, {312, loop}, {-1, 0});
    Junction(p, {bypassIn, top});
    Junction(p, {bypassOut, top});
    Label(p, {312, loop - 14}, QStringLiteral("D1"), Qt::AlignHCenter, TextPixels, true);

    // The divider, D2 across R2 from the adjust pin to the output, C_adj across R1.
    VerticalResistor(p, r, top, join);
    VerticalResistor(p, r, join, rail);
    Junction(p, {r, top});
    Junction(p, {r, join});
    Junction(p, {r, rail});
    // Runs past the divider to `d2`, so that one wire ties ADJ to the divider, to D2 and to the
    // capacitor below it.
    Wire(p, {{adj, body.bottom()}, {adj, join}, {d2, join}});
    Label(p, {r - 16, 130}, QStringLiteral("R2"), Qt::AlignRight, TextPixels, true);
    Label(p, {r - 16, 206}, QStringLiteral("R1"), Qt::AlignRight, TextPixels, true);
    Wire(p, {{d2, top}, {d2, (top + join) / 2 - 8}});
    Wire(p, {{d2, (top + join) / 2 + 8}, {d2, join}});
    // Up the page is negative y, so the cathode faces the output line. The centre is at 132.5 and
    // the leads stop at 124.5 and 140.5.
    Diode(p, {d2, (top + join) / 2}, {0, -1});
    Junction(p, {d2, top});
    Junction(p, {d2, join});
    Label(p, {d2 + 16, 137}, QStringLiteral("D2"), Qt::AlignLeft, TextPixels, true);
    VerticalCapacitor(p, d2, join, rail, true);
    Junction(p, {d2, rail});
    Label(p, {d2 + 18, 196}, QStringLiteral("C_{рег}"));

    VerticalCapacitor(p, cout, top, rail, true);
    Junction(p, {cout, top});
    Junction(p, {cout, rail});
    Label(p, {cout + 18, 172}, QStringLiteral("C2"));
}

// The package fills the left part, x from 40 to 160, and the text starts at x = 200. The numbers
// under the leads have to agree with the list of pins beside them.
void PaintPinout(QPainter& p)
{
    // TO-220 seen from the marked side, leads down; the tab is the output.
    const QRectF tab(40, 10, 120, 52);
    const QRectF body(40, 62, 120, 68);
    p.save();
    p.setBrush(QColor(215, 215, 215));
    QPainterPath tabShape;
    tabShape.addRect(tab);
    // The path's default odd-even rule leaves the circle unfilled, which makes it a hole in the
    // tab.
    tabShape.addEllipse(QPointF(100, 34), 11, 11);
    p.drawPath(tabShape);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(body);
    p.setBrush(QColor(200, 200, 200));
    const qreal legs[] = {70, 100, 130};
    for (qreal x : legs)
        p.drawRect(QRectF(x - 4, body.bottom(), 8, 52));
    p.restore();
    p.save();
    // Label always writes in Ink, so the white name on the dark body is drawn directly.
    p.setPen(Qt::white);
    p.setFont(TextFont(14, true));
    p.drawText(QRectF(body.left(), body.top() + 16, body.width(), 20), Qt::AlignHCenter,
               QStringLiteral("LM317"));
    p.restore();
    for (int i = 0; i < 3; ++i)
        Label(p, {legs[i], 200}, QString::number(i + 1), Qt::AlignHCenter, 14, true);

    Label(p, {200, 40}, QStringLiteral("TO-220, вид со стороны маркировки, выводы вниз"),
          Qt::AlignLeft, 14, true);
    Label(p, {200, 80}, QStringLiteral("1 — ADJ, регулировка"), Qt::AlignLeft, 14);
    Label(p, {200, 104}, QStringLiteral("2 — OUT, выход (соединён с фланцем)"), Qt::AlignLeft, 14);
    Label(p, {200, 128}, QStringLiteral("3 — IN, вход"), Qt::AlignLeft, 14);
    Label(p, {200, 168}, QStringLiteral("Фланец находится под выходным напряжением: радиатор,"),
          Qt::AlignLeft, 12);
    Label(p, {200, 184},
          QStringLiteral("соединённый с общим проводом, ставьте через изолирующую прокладку."),
          Qt::AlignLeft, 12);
}

// Built at the first call and shared by the check and the painting, so a new drawing needs only
// its paint function and an entry here. The keys are the names that the sheet uses.
const std::map<QString, Drawing>& Drawings()
{
    static const std::map<QString, Drawing> drawings = {
        {QStringLiteral("pinout"), {{660, 210}, PaintPinout}},
        {QStringLiteral("voltage-regulator"), {{660, 280}, PaintVoltageRegulator}},
        {QStringLiteral("current-regulator"), {{660, 250}, PaintCurrentRegulator}},
        {QStringLiteral("protection-diodes"), {{660, 266}, PaintProtectionDiodes}},
    };
    return drawings;
}

}  // namespace

// The match is exact, letter case included.
bool IsKnownDrawing(const QString& name) { return Drawings().count(name) != 0; }

void PaintDrawing(QPainter& painter, const QString& name, const QRectF& box)
{
    // `at` throws std::out_of_range for an unknown name, so callers check with IsKnownDrawing
    // first.
    const Drawing& drawing = Drawings().at(name);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    // Width and height scale separately: a 330 by 140 box halves the 660 by 280 canvas evenly,
    // while a box of other proportions stretches text and circles too. The translation comes first
    // so that the box's offset is not scaled.
    painter.scale(box.width() / drawing.canvas.width(), box.height() / drawing.canvas.height());
    // Round caps close the corners where separately drawn wires meet.
    painter.setPen(QPen(Ink, LineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    drawing.paint(painter);
    painter.restore();
}

}  // namespace datasheet

// Draws the two schematic bitmaps of the main window (at 1x, 2x and 3x) and the application icon.
// Run at build time: draw_schematics <picture folder> <icon folder>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <initializer_list>

namespace {

// ---------------------------------------------------------------------------
// A two-colour sheet, drawn in the coordinates of the natural 268 x 181 picture at a whole
// scale (1, 2 or 3 device pixels a unit). Every line is one unit wide and covers whole
// units, so the picture stays crisp at its scale; text is set at the scale's own pixel size
// and round parts are drawn round rather than enlarged, so the larger pictures are as sharp
// as the screen.

constexpr int SheetWidth = 268;
constexpr int SheetHeight = 181;

constexpr int SmallText = 9;    // capacitor values, pin numbers, polarity marks
constexpr int NormalText = 10;  // part names

constexpr int CapacitorHeight = 8;

class Sheet {
public:
    explicit Sheet(int scale)
        : scale(scale), image(SheetWidth * scale, SheetHeight * scale, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
    }

    // A wire through the given corners; every stretch runs across or down the sheet.
    void Wire(std::initializer_list<QPoint> corners)
    {
        const QPoint* previous = nullptr;
        for (const QPoint& corner : corners) {
            if (previous)
                Line(*previous, corner);
            previous = &corner;
        }
    }

    // A joint of three wires.
    void Junction(QPoint at)
    {
        if (scale == 1) {
            Fill(QRect(at.x() - 1, at.y() - 2, 3, 5));
            Fill(QRect(at.x() - 2, at.y() - 1, 5, 3));
            return;
        }
        painter.drawEllipse(Centre(at), 2.5 * scale, 2.5 * scale);
    }

    // An open terminal, 7 units across, centred on `at`.
    void Terminal(QPoint at)
    {
        if (scale == 1) {
            static const char* const Rows[] = {"..###..", ".#...#.", "#.....#", "#.....#",
                                               "#.....#", ".#...#.", "..###.."};
            Pattern(at, Rows, 7);
            return;
        }
        QPainterPath ring;
        ring.addEllipse(Centre(at), 3.5 * scale, 3.5 * scale);
        ring.addEllipse(Centre(at), 2.5 * scale, 2.5 * scale);
        painter.fillRect(Device(QRect(at.x() - 3, at.y() - 3, 7, 7)), Qt::white);
        painter.drawPath(ring);  // odd-even fill: the ring alone
    }

    // Resistor body standing on the wire at x, from top to bottom (8 units wide).
    void ResistorVertical(int x, int top, int bottom)
    {
        Box(QRect(QPoint(x - 4, top), QPoint(x + 4, bottom)));
    }

    // Polarised capacitor on a vertical wire, positive plate uppermost:
    // an open narrow plate for the positive side, a line for the negative one.
    // `top` is the upper edge of the positive plate; the symbol is
    // CapacitorHeight units tall.
    void CapacitorVertical(int x, int top)
    {
        const int half = 8;
        Box(QRect(QPoint(x - half, top), QPoint(x + half, top + 3)));
        Line({x - half, top + CapacitorHeight - 1}, {x + half, top + CapacitorHeight - 1});
        Text(QPoint(x - half - 1, top - 1), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("+"),
             SmallText);
    }

    // Arrowhead on a horizontal wire, pointing right with its tip at `tip`.
    void ArrowRight(QPoint tip)
    {
        if (scale == 1) {
            for (int back = 1; back <= 8; ++back)
                Line({tip.x() - back, tip.y() - back / 2}, {tip.x() - back, tip.y() + back / 2});
            return;
        }
        const QPointF point(tip.x() * scale, Centre(tip).y());
        const QPointF back = Device(QRect(tip.x() - 8, tip.y() - 4, 1, 9)).topLeft();
        const QPointF barb(back.x(), back.y() + 9 * scale);
        painter.drawPolygon(QPolygonF({point, back, barb}));
    }

    // Earth sign hanging from `at`.
    void Ground(QPoint at)
    {
        Line(at, at + QPoint(0, 5));
        Line({at.x() - 6, at.y() + 5}, {at.x() + 6, at.y() + 5});
        Line({at.x() - 4, at.y() + 8}, {at.x() + 4, at.y() + 8});
        Line({at.x() - 2, at.y() + 11}, {at.x() + 2, at.y() + 11});
    }

    void Box(const QRect& box)
    {
        Line(box.topLeft(), box.topRight());
        Line(box.topRight(), box.bottomRight());
        Line(box.bottomRight(), box.bottomLeft());
        Line(box.bottomLeft(), box.topLeft());
    }

    // Text whose side or centre named by `alignment` lies on the unit at `anchor`.
    void Text(QPoint anchor, Qt::Alignment alignment, const QString& text, int pixelSize)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelSize * scale);
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
        painter.setFont(font);
        painter.setPen(Qt::black);

        // Centre on the cap height rather than the full line, so digits and
        // capitals sit where the eye expects them.
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(text);
        const int capHeight = metrics.capHeight();
        const QRect unit = Device(QRect(anchor, QSize(1, 1)));
        int left = unit.x() + unit.width() / 2 - width / 2;
        if (alignment & Qt::AlignLeft)
            left = unit.left();
        else if (alignment & Qt::AlignRight)
            left = unit.right() - width + 1;
        int baseline = unit.y() + unit.height() / 2 + capHeight / 2;
        if (alignment & Qt::AlignTop)
            baseline = unit.top() + capHeight - 1;
        else if (alignment & Qt::AlignBottom)
            baseline = unit.bottom();
        painter.drawText(QPoint(left, baseline), text);
        painter.setPen(Qt::NoPen);
    }

    QImage TwoColour()
    {
        painter.end();
        return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    }

private:
    // The device pixels of a rectangle of units.
    QRect Device(const QRect& units) const
    {
        return QRect(units.x() * scale, units.y() * scale, units.width() * scale,
                     units.height() * scale);
    }
    QPointF Centre(QPoint unit) const { return QRectF(Device(QRect(unit, QSize(1, 1)))).center(); }

    void Fill(const QRect& units) { painter.fillRect(Device(units), Qt::black); }

    // A straight line of units from `from` to `to`, both ends included.
    void Line(QPoint from, QPoint to)
    {
        Fill(QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                   QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y()))));
    }

    void Pattern(QPoint centre, const char* const* rows, int size)
    {
        const int origin = size / 2;
        for (int row = 0; row < size; ++row)
            for (int column = 0; column < size; ++column) {
                const QColor colour = rows[row][column] == '#' ? Qt::black : Qt::white;
                painter.fillRect(
                    Device(QRect(centre.x() - origin + column, centre.y() - origin + row, 1, 1)),
                    colour);
            }
    }

    int scale;
    QImage image;
    QPainter painter;
};

// ---------------------------------------------------------------------------
// What both circuits share: the regulator at the top, the input with its
// capacitor at the left, the ground rail at the bottom and the output
// terminals at the right.

constexpr int PinWireY = 28;  // the wires leaving pins 2 and 3
constexpr int GroundRailY = 160;
constexpr int PlusTerminalY = 90;
constexpr int MinusTerminalY = 126;
constexpr int CapacitorTop = 104;  // a capacitor between the two terminals

constexpr QRect Regulator(QPoint(72, 12), QPoint(130, 44));
constexpr int AdjustX = 101;  // pin 1 leaves the regulator's bottom edge here

constexpr int InputTerminalX = 10;
constexpr int InputBranchX = 24;  // the input capacitor's wire

constexpr int OutputTerminalX = 224;  // the window's output-voltage label starts at 230
constexpr int GroundSymbolX = 170;

void DrawRegulator(Sheet& s)
{
    s.Box(Regulator);
    s.Text(Regulator.center() + QPoint(1, -3), Qt::AlignCenter, QStringLiteral("LM317"),
           NormalText);
    s.Text(QPoint(Regulator.left() + 3, PinWireY + 7), Qt::AlignLeft | Qt::AlignVCenter,
           QStringLiteral("Вх"), SmallText);
    s.Text(QPoint(Regulator.right() - 2, PinWireY + 7), Qt::AlignRight | Qt::AlignVCenter,
           QStringLiteral("Вых"), SmallText);
    // Pin numbers sit on the wires just outside the case.
    s.Text(QPoint(Regulator.left() - 4, PinWireY - 6), Qt::AlignRight | Qt::AlignVCenter,
           QStringLiteral("2"), SmallText);
    s.Text(QPoint(Regulator.right() + 4, PinWireY - 6), Qt::AlignLeft | Qt::AlignVCenter,
           QStringLiteral("3"), SmallText);
    s.Text(QPoint(AdjustX + 4, Regulator.bottom() + 7), Qt::AlignLeft | Qt::AlignVCenter,
           QStringLiteral("1"), SmallText);
}

// A pair of terminals with their polarity marks, joined by short stubs to
// vertical wires at `wireX` (left or right of the terminals).
void DrawTerminalPair(Sheet& s, int terminalX, int wireX)
{
    const int stubEnd = terminalX + (wireX < terminalX ? -3 : 3);
    for (const int y : {PlusTerminalY, MinusTerminalY}) {
        s.Wire({{wireX, y}, {stubEnd, y}});
        s.Terminal({terminalX, y});
    }
    s.Text(QPoint(terminalX, PlusTerminalY - 5), Qt::AlignHCenter | Qt::AlignBottom,
           QStringLiteral("+"), SmallText);
    s.Text(QPoint(terminalX, MinusTerminalY + 9), Qt::AlignHCenter | Qt::AlignVCenter,
           QStringLiteral("−"), SmallText);
}

// A capacitor across a terminal pair, on the wire at x.
void DrawCapacitorAcrossTerminals(Sheet& s, int x)
{
    s.Junction({x, PlusTerminalY});
    s.Junction({x, MinusTerminalY});
    s.Wire({{x, PlusTerminalY}, {x, CapacitorTop}});
    s.CapacitorVertical(x, CapacitorTop);
    s.Wire({{x, CapacitorTop + CapacitorHeight - 1}, {x, MinusTerminalY}});
}

// A resistor on a vertical wire, named on its left; its right side stays free
// for the value that the main window writes there.
void DrawResistor(Sheet& s, int x, int top, int bottom, const QString& name)
{
    s.ResistorVertical(x, top, bottom);
    s.Text(QPoint(x - 8, (top + bottom) / 2), Qt::AlignRight | Qt::AlignVCenter, name, NormalText);
}

// The capacitor's value, two short lines beside it.
void DrawCapacitorValue(Sheet& s, QPoint anchor, Qt::Alignment side)
{
    s.Text(anchor, side | Qt::AlignTop, QStringLiteral("47мк"), SmallText);
    s.Text(anchor + QPoint(0, 10), side | Qt::AlignTop, QStringLiteral("16В"), SmallText);
}

void DrawInput(Sheet& s)
{
    s.Wire({{Regulator.left(), PinWireY}, {InputBranchX, PinWireY}, {InputBranchX, PlusTerminalY}});
    s.Wire({{InputBranchX, MinusTerminalY}, {InputBranchX, GroundRailY}});
    DrawTerminalPair(s, InputTerminalX, InputBranchX);
    DrawCapacitorAcrossTerminals(s, InputBranchX);
    DrawCapacitorValue(s, QPoint(InputBranchX + 12, CapacitorTop - 2), Qt::AlignLeft);
}

// ---------------------------------------------------------------------------
// Voltage regulator. The main window puts three labels over this picture, with
// their top-left corners at: R2's value (160,64), R1's value (109,112) and the
// output voltage (230,101). Each resistor body ends a few pixels left of its
// label, and nothing is drawn where the labels go.

namespace Voltage {

constexpr int R2X = 152;  // from the output rail down to the adjust node
constexpr int R2Top = 56;
constexpr int R2Bottom = 84;
constexpr int AdjustNodeY = 94;

constexpr int R1X = AdjustX;  // from the adjust node down to the ground rail
constexpr int R1Top = 106;
constexpr int R1Bottom = 134;

constexpr int OutputBranchX = 212;  // output capacitor's wire

QImage Draw(int scale)
{
    Sheet s(scale);
    DrawRegulator(s);
    DrawInput(s);

    // Output rail, R2 and the output capacitor.
    s.Wire(
        {{Regulator.right(), PinWireY}, {OutputBranchX, PinWireY}, {OutputBranchX, PlusTerminalY}});
    s.Junction({R2X, PinWireY});
    s.Wire({{R2X, PinWireY}, {R2X, R2Top}});
    DrawResistor(s, R2X, R2Top, R2Bottom, QStringLiteral("R2"));
    s.Wire({{R2X, R2Bottom}, {R2X, AdjustNodeY}, {AdjustX, AdjustNodeY}});

    DrawTerminalPair(s, OutputTerminalX, OutputBranchX);
    DrawCapacitorAcrossTerminals(s, OutputBranchX);
    DrawCapacitorValue(s, QPoint(OutputBranchX - 11, CapacitorTop + 7), Qt::AlignRight);
    s.Wire({{OutputBranchX, MinusTerminalY}, {OutputBranchX, GroundRailY}});

    // Adjust pin, R1 and the ground rail.
    s.Wire({{AdjustX, Regulator.bottom()}, {AdjustX, R1Top}});
    s.Junction({AdjustX, AdjustNodeY});
    DrawResistor(s, R1X, R1Top, R1Bottom, QStringLiteral("R1"));
    s.Wire({{R1X, R1Bottom}, {R1X, GroundRailY}});
    s.Junction({R1X, GroundRailY});

    s.Wire({{InputBranchX, GroundRailY}, {OutputBranchX, GroundRailY}});
    s.Junction({GroundSymbolX, GroundRailY});
    s.Ground({GroundSymbolX, GroundRailY});
    return s.TwoColour();
}

}  // namespace Voltage

// ---------------------------------------------------------------------------
// Current regulator: R1 between the output and adjust pins; the load takes its
// current from the adjust side of R1, I = 1.25 / R1. The main window puts R1's
// value at (147,56) in this picture.

namespace Current {

constexpr int R1X = 139;
constexpr int R1Top = 50;
constexpr int R1Bottom = 78;
constexpr int LoadRailY = PlusTerminalY;  // adjust pin to the load
constexpr int ReturnX = 212;              // the load's return to the ground rail
constexpr int LoadArrowTipX = 190;
constexpr QPoint FormulaCentre(157, 134);

QImage Draw(int scale)
{
    Sheet s(scale);
    DrawRegulator(s);
    DrawInput(s);

    s.Wire({{Regulator.right(), PinWireY}, {R1X, PinWireY}, {R1X, R1Top}});
    DrawResistor(s, R1X, R1Top, R1Bottom, QStringLiteral("R1"));
    s.Wire({{R1X, R1Bottom}, {R1X, LoadRailY}});
    s.Wire({{AdjustX, Regulator.bottom()}, {AdjustX, LoadRailY}, {ReturnX, LoadRailY}});
    s.Junction({R1X, LoadRailY});

    s.Wire({{ReturnX, MinusTerminalY}, {ReturnX, GroundRailY}});
    DrawTerminalPair(s, OutputTerminalX, ReturnX);

    // The load current, and what sets it.
    s.ArrowRight({LoadArrowTipX, LoadRailY});
    s.Text(QPoint(LoadArrowTipX - 2, LoadRailY - 5), Qt::AlignHCenter | Qt::AlignBottom,
           QStringLiteral("Iвых"), SmallText);
    s.Text(FormulaCentre, Qt::AlignCenter, QStringLiteral("Iвых = 1,25 В / R1"), NormalText);

    s.Wire({{InputBranchX, GroundRailY}, {ReturnX, GroundRailY}});
    s.Junction({GroundSymbolX, GroundRailY});
    s.Ground({GroundSymbolX, GroundRailY});
    return s.TwoColour();
}

}  // namespace Current

// ---------------------------------------------------------------------------
// Application icon: a TO-220 regulator with a resistor across its legs, drawn
// on a 256-unit square and scaled to the size asked for.

QImage DrawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    // Rounded tile.
    QLinearGradient tile(0, 0, 0, 256);
    tile.setColorAt(0, QColor(0x2E, 0x6B, 0x8F));
    tile.setColorAt(1, QColor(0x17, 0x3F, 0x5A));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 36, 36);

    // Metal tab with its mounting hole.
    QLinearGradient metal(60, 0, 196, 0);
    metal.setColorAt(0, QColor(0xB8, 0xBE, 0xC4));
    metal.setColorAt(0.5, QColor(0xF0, 0xF3, 0xF5));
    metal.setColorAt(1, QColor(0x9A, 0xA1, 0xA8));
    QPainterPath tab;
    tab.addRoundedRect(QRectF(66, 28, 124, 72), 10, 10);
    QPainterPath hole;
    hole.addEllipse(QPointF(128, 58), 17, 17);
    p.setBrush(metal);
    p.drawPath(tab.subtracted(hole));

    // Three legs: adjust, input, output. The outer two run on past the middle
    // one to carry the resistor.
    const QColor tin(0xD9, 0xDD, 0xE1);
    p.setBrush(tin);
    p.drawRoundedRect(QRectF(121, 160, 14, 40), 4, 4);
    for (const qreal x : {86.0, 170.0})
        p.drawRoundedRect(QRectF(x - 7, 160, 14, 70), 4, 4);

    // Plastic body.
    p.setBrush(QColor(0x22, 0x22, 0x26));
    p.drawRoundedRect(QRectF(60, 88, 136, 84), 8, 8);
    p.setBrush(QColor(0x3A, 0x3A, 0x40));
    p.drawRect(QRectF(60, 88, 136, 10));
    if (size >= 96) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(27);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0xE8, 0xE8, 0xE8));
        p.drawText(QRectF(60, 100, 136, 64), Qt::AlignCenter, QStringLiteral("LM317"));
        p.setPen(Qt::NoPen);
    }

    // The resistor from the output leg to the adjust leg: 240 ohms by its bands.
    const qreal leadY = 224;
    p.setBrush(tin);
    p.drawRect(QRectF(86, leadY - 3, 84, 6));
    const QRectF body(100, leadY - 14, 56, 28);
    p.setBrush(QColor(0xE3, 0xC5, 0x8E));
    p.drawRoundedRect(body, 12, 12);
    const QColor bands[] = {QColor(0xC0, 0x1E, 0x1E), QColor(0xF2, 0xD0, 0x1C),
                            QColor(0x6B, 0x3A, 0x1A), QColor(0xC9, 0xA2, 0x27)};
    qreal bandX = body.left() + 10;
    for (const QColor& band : bands) {
        p.setBrush(band);
        p.drawRect(QRectF(bandX, body.top(), 6, body.height()));
        bandX += 10;
    }
    p.end();
    return image;
}

bool Save(const QImage& image, const QString& path, const char* format)
{
    if (image.save(path, format))
        return true;
    QTextStream(stderr) << "draw_schematics: cannot write " << path << '\n';
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage: draw_schematics <picture folder> <icon folder>\n";
        return 2;
    }
    const QString pictures = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QString icons = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');

    bool ok = true;
    // The natural pictures, then sharper ones for screens of two and three device pixels a
    // pixel, named as Qt names them.
    for (const int scale : {1, 2, 3}) {
        const QString suffix =
            scale == 1 ? QStringLiteral(".bmp") : QStringLiteral("@%1x.bmp").arg(scale);
        ok = Save(Voltage::Draw(scale), pictures + QStringLiteral("lm317_voltage") + suffix,
                  "BMP") &&
             ok;
        ok = Save(Current::Draw(scale), pictures + QStringLiteral("lm317_current") + suffix,
                  "BMP") &&
             ok;
    }
    ok = Save(DrawIcon(256), icons + QStringLiteral("trinor-256.png"), "PNG") && ok;
    ok = Save(DrawIcon(48), icons + QStringLiteral("trinor-48.png"), "PNG") && ok;
    return ok ? 0 : 1;
}

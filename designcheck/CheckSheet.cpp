#include "CheckSheet.h"

#include "BandPicture.h"
#include "CheckTexts.h"
#include "DecimalSeparator.h"
#include "PartsList.h"
#include "Regulators.h"
#include "TextFormat.h"
#include "VerdictLabel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextLayout>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

using namespace trinor::design;

namespace trinor::check {
namespace {

const QColor Ink(0x00, 0x00, 0x00);
const QColor Muted(0x3A, 0x3A, 0x3A);  // advice and notes: lighter than the figures, still crisp
const QColor RuleColour(0x9A, 0x9A, 0x9A);

// Point sizes.
constexpr qreal TitlePoints = 18, HeadingPoints = 11.5, BodyPoints = 9.5, SmallPoints = 8.5;
constexpr qreal MarginMm = 15;
constexpr int PdfResolution = 300;

// Paper, whatever the window's scheme: dark on white, the picture's band in a mid blue that
// prints as a grey on a black-and-white printer.
QPalette PaperPalette()
{
    QPalette palette;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Ink);
    palette.setColor(QPalette::Mid, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Highlight, QColor(0x2A, 0x5D, 0xB0));
    return palette;
}

struct Run {
    QString text;
    bool bold = false;
    QColor colour = Ink;
};

// The sheet being laid out, page by page. A dry pass measures only, to count the pages for
// the footers; the real pass draws the same layout.
class Sheet {
public:
    Sheet(QPainter& painter, QPagedPaintDevice& device, bool dry, int pageCount, QString footer)
        : p(painter), device(device), dry(dry), pageCount(pageCount), footer(std::move(footer)),
          dpi(device.logicalDpiY()), width(device.width()), height(device.height()),
          bottom(height - Mm(7))
    {
    }

    qreal Mm(qreal mm) const { return mm * dpi / 25.4; }

    QFont Font(qreal points, bool bold = false) const
    {
        QFont font(QGuiApplication::font().family());
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }

    // Runs of text wrapped into `lineWidth` from x; drawn at y unless only measured. Gives the
    // height taken.
    qreal Text(const QList<Run>& runs, qreal points, qreal x, qreal top, qreal lineWidth,
               bool draw = true, Qt::Alignment align = Qt::AlignLeft)
    {
        QString text;
        QList<QTextLayout::FormatRange> formats;
        for (const Run& run : runs) {
            QTextCharFormat format;
            format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            format.setForeground(run.colour);
            formats << QTextLayout::FormatRange{int(text.size()), int(run.text.size()), format};
            text += run.text;
        }
        QTextLayout layout(text, Font(points), &device);
        QTextOption option(align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.setFormats(formats);
        layout.beginLayout();
        qreal taken = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, taken));
            taken += line.height();
        }
        layout.endLayout();
        if (draw && !dry)
            layout.draw(&p, QPointF(x, top));
        return taken;
    }
    qreal Measure(const QList<Run>& runs, qreal points, qreal lineWidth)
    {
        return Text(runs, points, 0, 0, lineWidth, false);
    }

    // A new page unless `needed` fits below the cursor; a block taller than a page starts one.
    void Need(qreal needed)
    {
        if (y + needed > bottom && y > 0)
            NewPage();
    }

    void NewPage()
    {
        Footer();
        if (!dry)
            device.newPage();
        ++page;
        y = 0;
    }

    void Footer()
    {
        const QRectF band(0, height - Mm(4.5), width, Mm(4.5));
        if (dry)
            return;
        p.save();
        p.setPen(Muted);
        p.setFont(Font(7.5));
        p.drawText(band, Qt::AlignLeft | Qt::AlignBottom, footer);
        p.drawText(band, Qt::AlignRight | Qt::AlignBottom,
                   QStringLiteral("стр. %1 из %2").arg(page).arg(pageCount));
        p.restore();
    }

    QPainter& p;
    QPagedPaintDevice& device;
    const bool dry;
    const int pageCount;
    const QString footer;
    const qreal dpi;
    const qreal width, height;
    const qreal bottom;  // the content stops here; the footer is below
    int page = 1;
    qreal y = 0;
};

// The verdict's icon as the window draws it: a disc with a tick, a triangle with "!", a disc
// with a cross, in the verdict's colour.
void DrawVerdictIcon(QPainter& p, const QRectF& box, Verdict verdict)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(TVerdictLabel::DesignedColour(verdict));
    QPen mark(Qt::white, box.width() * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const auto at = [&box](qreal x, qreal y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    switch (verdict) {
    case Verdict::Fine:
        p.drawEllipse(box);
        p.setPen(mark);
        p.drawPolyline(QPolygonF{at(0.27, 0.52), at(0.44, 0.69), at(0.74, 0.34)});
        break;
    case Verdict::Caution:
        p.drawPolygon(QPolygonF{at(0.5, 0.04), at(0.98, 0.94), at(0.02, 0.94)});
        p.setPen(mark);
        p.drawLine(at(0.5, 0.36), at(0.5, 0.62));
        p.drawPoint(at(0.5, 0.79));
        break;
    case Verdict::Problem:
        p.drawEllipse(box);
        p.setPen(mark);
        p.drawLine(at(0.32, 0.32), at(0.68, 0.68));
        p.drawLine(at(0.68, 0.32), at(0.32, 0.68));
        break;
    }
    p.restore();
}

// ---- The circuit ------------------------------------------------------------------------

enum class Kind { Voltage, Current, Bench };

// What the drawing labels; an empty value is drawn without one.
struct Circuit {
    Kind kind = Kind::Voltage;
    QString chip, package;
    QString r1, r2, rf, pot, rs;  // values, "2 кОм"
    bool fixedPart = true;        // the bench supply has an Rf
    QString output;               // "12 В", "100 мА", "от 3 до 12 В"
};

QString OhmsOrNone(const std::optional<double>& ohms) { return ohms ? Ohms(*ohms) : QString(); }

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
    switch (inputs.source) {
    case Source::Adjustable: {
        c.kind = Kind::Bench;
        const AdjustableInputs& a = inputs.adjustable;
        c.r2 = OhmsOrNone(a.r2);
        c.rf = OhmsOrNone(result.adjustable.fixedR1);
        c.pot = OhmsOrNone(result.adjustable.pot);
        c.fixedPart = result.adjustable.fixedR1.has_value() || !result.adjustable.pot;
        if (a.low && a.high)
            c.output = QStringLiteral("от %1 до %2")
                           .arg(Number(sign * std::fabs(*a.low), Digits),
                                Volts(sign * std::fabs(*a.high)));
        return c;
    }
    case Source::Own:
        c.r1 = OhmsOrNone(inputs.own.r1);
        c.r2 = OhmsOrNone(inputs.own.r2);
        if (inputs.own.target)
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

qreal CircuitHeightMm(Kind kind)
{
    switch (kind) {
    case Kind::Voltage: return 74;
    case Kind::Current: return 52;
    case Kind::Bench: return 82;
    }
    return 74;
}

// The circuit as a drawing, in millimetres from the box's top left: the regulator as a box
// with its pins named as on the window's schematic, resistors as rectangles.
void DrawCircuit(Sheet& s, QPointF origin, const Circuit& c)
{
    QPainter& p = s.p;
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

    // Input, with the series resistor before the regulator when one is proposed.
    terminal(5, 14);
    label({0, 4, 25, 5}, QStringLiteral("Вход"), Qt::AlignLeft | Qt::AlignBottom);
    line({{6, 14}, {30, 14}});
    if (!c.rs.isEmpty()) {
        box(11, 12, 25, 16);
        label({6, 17, 24, 5}, QStringLiteral("Rs ") + c.rs, Qt::AlignHCenter | Qt::AlignTop);
    }

    // The regulator.
    box(30, 6, 56, 26);
    label({30, 7, 26, 5}, c.chip, Qt::AlignHCenter | Qt::AlignVCenter, true, 10.5);
    label({31, 11.5, 10, 5}, QStringLiteral("ВХ"), Qt::AlignLeft | Qt::AlignVCenter, false,
          SmallPoints);
    label({45, 11.5, 10, 5}, QStringLiteral("ВЫХ"), Qt::AlignRight | Qt::AlignVCenter, false,
          SmallPoints);
    label({30, 16.5, 26, 4}, c.package, Qt::AlignHCenter | Qt::AlignVCenter, false, SmallPoints);
    label({30, 21, 26, 4.5}, QStringLiteral("РЕГ"), Qt::AlignHCenter | Qt::AlignVCenter, false,
          SmallPoints);

    const qreal ground = CircuitHeightMm(c.kind) - 8;
    const auto groundLine = [&] {
        line({{6, ground}, {87, ground}});
        terminal(5, ground);
        terminal(88, ground);
        label({0, ground + 1.5, 25, 5}, QStringLiteral("Общий"), Qt::AlignLeft | Qt::AlignTop);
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
    nameAndValue(76, 27, QStringLiteral("R2"), c.r2);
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
    groundLine();
    p.restore();
}

// ---- Parts ------------------------------------------------------------------------------

// The list's locale-free figures as the sheet writes them: "0,25 Вт", "0,5 %".
QString Localised(QString text)
{
    text.replace(u'.', SystemDecimalSeparator());
    if (text.endsWith(u'W'))
        return WithUnit(text.chopped(1), u"Вт");
    if (text.endsWith(u'%'))
        return WithUnit(text.chopped(1), u"%");
    return text;
}

void PartsTable(Sheet& s, const QList<Part>& parts)
{
    if (parts.isEmpty())
        return;
    const QList<qreal> columnsMm{12, 18, 14, 20, 18};  // the description takes the rest
    QList<qreal> left{0};
    for (const qreal column : columnsMm)
        left << left.last() + s.Mm(column);
    const qreal descriptionWidth = s.width - left.last();
    const auto row = [&](const QStringList& cells, bool bold) {
        const qreal pad = s.Mm(0.8);
        qreal rowHeight = 0;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const qreal cellWidth =
                (i + 1 < left.size() ? left[i + 1] - left[i] : descriptionWidth) - pad;
            rowHeight = std::max(rowHeight, s.Measure({{cells[i], bold}}, SmallPoints, cellWidth));
        }
        rowHeight += 2 * pad;
        s.Need(rowHeight);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const qreal cellWidth =
                (i + 1 < left.size() ? left[i + 1] - left[i] : descriptionWidth) - pad;
            s.Text({{cells[i], bold}}, SmallPoints, left[i], s.y + pad, cellWidth);
        }
        s.y += rowHeight;
        if (!s.dry) {
            s.p.setPen(QPen(RuleColour, s.Mm(0.2)));
            s.p.drawLine(QPointF(0, s.y), QPointF(s.width, s.y));
        }
    };
    const qreal heading = s.Measure({{QStringLiteral("Детали"), true}}, HeadingPoints, s.width);
    s.Need(heading + s.Mm(12));
    s.Text({{QStringLiteral("Детали"), true}}, HeadingPoints, 0, s.y, s.width);
    s.y += heading + s.Mm(1);
    row({QStringLiteral("Поз."), QStringLiteral("Номинал"), QStringLiteral("Допуск"),
         QStringLiteral("Мощность"), QStringLiteral("Корпус"), QStringLiteral("Описание")},
        true);
    for (const Part& part : parts)
        row({part.reference, part.value, Localised(part.tolerance), Localised(part.power),
             part.footprint, part.description},
            false);
    s.y += s.Mm(4);
}

// ---- The band picture -------------------------------------------------------------------

void BandBlock(Sheet& s, const CheckView& view)
{
    const QString title = view.scale && view.scale->targetHigh ? QStringLiteral("Диапазон на шкале")
                                                               : QStringLiteral("Разброс на шкале");
    const qreal heading = s.Measure({{title, true}}, HeadingPoints, s.width);
    if (!view.scale) {
        if (view.pictureNote.isEmpty())
            return;
        const qreal note = s.Measure({{view.pictureNote, false, Muted}}, BodyPoints, s.width);
        s.Need(heading + note);
        s.Text({{title, true}}, HeadingPoints, 0, s.y, s.width);
        s.y += heading;
        s.Text({{view.pictureNote, false, Muted}}, BodyPoints, 0, s.y, s.width);
        s.y += note + s.Mm(4);
        return;
    }
    // The window's own picture, drawn in its coordinates and scaled to the paper, so that it
    // stays vectors and text.
    TBandPicture picture;
    picture.setPalette(PaperPalette());
    picture.setFont(s.Font(SmallPoints));
    picture.SetScale(*view.scale);
    const qreal scale = s.dpi / picture.logicalDpiY();
    picture.resize(int(s.width / scale), picture.sizeHint().height());
    const qreal pictureHeight = picture.height() * scale;

    // The picture's rows as text under it: the heading and the chosen row across the page, the
    // other rows in two columns.
    const QStringList lines = BandLines(*view.scale);
    const qsizetype across = std::min<qsizetype>(lines.size(), 2);
    const qsizetype perColumn = (lines.size() - across + 1) / 2;
    const qreal half = s.width / 2;
    const qreal lineHeight = s.Measure({{QStringLiteral("0")}}, SmallPoints, s.width);
    qreal acrossHeight = 0;
    for (qsizetype i = 0; i < across; ++i)
        acrossHeight += s.Measure({{lines[i], i == 1}}, SmallPoints, s.width);
    const qreal linesHeight = acrossHeight + lineHeight * qreal(perColumn);
    s.Need(heading + s.Mm(1) + pictureHeight + s.Mm(1.5) + linesHeight);
    s.Text({{title, true}}, HeadingPoints, 0, s.y, s.width);
    s.y += heading + s.Mm(1);
    if (!s.dry) {
        s.p.save();
        s.p.translate(0, s.y);
        s.p.scale(scale, scale);
        picture.render(&s.p, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        s.p.restore();
    }
    s.y += pictureHeight + s.Mm(1.5);
    for (qsizetype i = 0; i < across; ++i)
        s.y += s.Text({{lines[i], i == 1}}, SmallPoints, 0, s.y, s.width);
    for (qsizetype i = across; i < lines.size(); ++i) {
        const qsizetype row = (i - across) % perColumn, column = (i - across) / perColumn;
        s.Text({{lines[i]}}, SmallPoints, qreal(column) * half, s.y + qreal(row) * lineHeight,
               half - s.Mm(2));
    }
    s.y += lineHeight * qreal(perColumn) + s.Mm(4);
}

// ---- Figures ----------------------------------------------------------------------------

void FigureBlock(Sheet& s, const Figure& figure, bool measureOnly, qreal* measured)
{
    const qreal gutter = s.Mm(5.5);
    const qreal textWidth = s.width - gutter;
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
    if (figure.verdict && !s.dry) {
        const qreal icon = s.Mm(3.2);
        const qreal firstLine = s.Measure({{QStringLiteral("0")}}, BodyPoints, textWidth);
        DrawVerdictIcon(s.p, QRectF(s.Mm(0.5), s.y + (firstLine - icon) / 2, icon, icon),
                        *figure.verdict);
    }
    s.Text(head, BodyPoints, gutter, s.y, textWidth);
    if (!figure.advice.isEmpty())
        s.Text({{figure.advice, false, Muted}}, SmallPoints, gutter, s.y + headHeight + s.Mm(0.3),
               textWidth);
    s.y += total;
}

void SectionBlock(Sheet& s, const Section& section)
{
    const qreal heading = s.Measure({{section.title, true}}, HeadingPoints, s.width);
    qreal first = 0;
    if (!section.figures.isEmpty())
        FigureBlock(s, section.figures.first(), true, &first);
    s.Need(heading + s.Mm(2) + first);  // a heading never ends a page
    s.Text({{section.title, true}}, HeadingPoints, 0, s.y, s.width);
    s.y += heading + s.Mm(0.6);
    if (!s.dry) {
        s.p.setPen(QPen(RuleColour, s.Mm(0.25)));
        s.p.drawLine(QPointF(0, s.y), QPointF(s.width, s.y));
    }
    s.y += s.Mm(1.4);
    for (const Figure& figure : section.figures)
        FigureBlock(s, figure, false, nullptr);
    s.y += s.Mm(2.5);
}

// ---- The sheet --------------------------------------------------------------------------

void Title(Sheet& s, const CheckSheet& sheet, const CheckView& view)
{
    const QString title = QStringLiteral("Проверка схемы");
    const qreal titleHeight = s.Measure({{title, true}}, TitlePoints, s.width);
    s.Text({{title, true}}, TitlePoints, 0, s.y, s.width);
    // The date on the title's baseline side, right-aligned.
    const qreal dateHeight = s.Measure({{sheet.date, false, Muted}}, BodyPoints, s.width);
    s.Text({{sheet.date, false, Muted}}, BodyPoints, 0, s.y + titleHeight - dateHeight * 1.15,
           s.width, true, Qt::AlignRight);
    s.y += titleHeight + s.Mm(1);
    s.y += s.Text({{view.status}}, BodyPoints, 0, s.y, s.width) + s.Mm(2);

    if (!view.overall)
        return;
    const qreal icon = s.Mm(4.2);
    const QList<Run> overall{
        {QStringLiteral("Итог: "), true},
        {VerdictWord(*view.overall), true, TVerdictLabel::DesignedColour(*view.overall)}};
    const qreal overallHeight = s.Measure(overall, HeadingPoints, s.width);
    if (!s.dry)
        DrawVerdictIcon(s.p, QRectF(0, s.y + (overallHeight - icon) / 2, icon, icon),
                        *view.overall);
    s.Text(overall, HeadingPoints, icon + s.Mm(1.5), s.y, s.width);
    s.y += overallHeight + s.Mm(0.8);
    // What to change first: every problem, then every caution.
    for (const SummaryLine& line : view.summary) {
        const qreal small = s.Mm(2.8);
        const qreal height = s.Measure({{line.text}}, SmallPoints, s.width - s.Mm(5.5));
        if (!s.dry)
            DrawVerdictIcon(s.p, QRectF(s.Mm(0.7), s.y + (height - small) / 2, small, small),
                            line.verdict);
        s.Text({{line.text}}, SmallPoints, s.Mm(5.5), s.y, s.width - s.Mm(5.5));
        s.y += height + s.Mm(0.4);
    }
    s.y += s.Mm(3);
}

// The circuit on the left, the inputs beside it.
void CircuitAndInputs(Sheet& s, const CheckSheet& sheet, const Circuit& circuit)
{
    const qreal circuitWidth = s.Mm(95), gap = s.Mm(6);
    const qreal columnLeft = circuitWidth + gap, columnWidth = s.width - columnLeft;
    const QString heading = QStringLiteral("Исходные данные");
    qreal columnHeight = s.Measure({{heading, true}}, HeadingPoints, columnWidth) + s.Mm(1);
    for (const QString& line : sheet.inputLines)
        columnHeight += s.Measure({{line}}, SmallPoints, columnWidth) + s.Mm(0.3);
    const qreal circuitHeight = s.Mm(CircuitHeightMm(circuit.kind));
    const qreal block = std::max(circuitHeight, columnHeight);
    s.Need(block);
    if (!s.dry)
        DrawCircuit(s, QPointF(0, s.y), circuit);
    if (!sheet.inputLines.isEmpty()) {
        qreal y = s.y;
        y += s.Text({{heading, true}}, HeadingPoints, columnLeft, y, columnWidth) + s.Mm(1);
        for (const QString& line : sheet.inputLines)
            y += s.Text({{line}}, SmallPoints, columnLeft, y, columnWidth) + s.Mm(0.3);
    }
    s.y += block + s.Mm(4);
}

int Lay(Sheet& s, const CheckSheet& sheet)
{
    const CheckView view = Present(sheet.calculation, sheet.inputs);
    const Result result = RunCheck(sheet.calculation.last, sheet.inputs);
    Title(s, sheet, view);
    CircuitAndInputs(s, sheet, CircuitOf(sheet, result));
    PartsTable(s, PartsOf(sheet.calculation, sheet.inputs));
    BandBlock(s, view);
    for (const Section& section : view.sections)
        SectionBlock(s, section);
    s.Footer();
    return s.page;
}

QString SaveFailed(const QString& path, const QString& why)
{
    return QStringLiteral("Не удалось сохранить файл «%1»: %2")
        .arg(QDir::toNativeSeparators(path), why);
}

// Qt reports a short write without a reason; the system's own is in errno.
QString WriteReason(const QFileDevice& file)
{
    if (errno != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QStringLiteral("файл записан не полностью");
}

// The sheet as PDF into an open device.
bool WritePdf(QIODevice& out, const CheckSheet& sheet)
{
    QPdfWriter writer(&out);
    writer.setResolution(PdfResolution);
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

}  // namespace

int PaintCheckSheet(QPainter& painter, QPagedPaintDevice& device, const CheckSheet& sheet)
{
    const QString footer = QStringLiteral("Тринор — проверка схемы") +
                           (sheet.date.isEmpty() ? QString() : QStringLiteral(", ") + sheet.date);
    Sheet measure(painter, device, true, 0, footer);
    const int pages = Lay(measure, sheet);
    Sheet draw(painter, device, false, pages, footer);
    return Lay(draw, sheet);
}

bool SaveCheckPdf(const QString& path, const CheckSheet& sheet, QString* reason)
{
    const auto fail = [&](const QString& why) {
        if (reason)
            *reason = SaveFailed(path, why);
        return false;
    };
    const QFileInfo target(path);
    // A device or other special file cannot be replaced; it is written in place.
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(file.errorString());
        errno = 0;
        if (!WritePdf(file, sheet) || !file.flush())
            return fail(WriteReason(file));
        return true;
    }
    // Written beside the target and renamed over it only once everything is on disk.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    errno = 0;
    if (!WritePdf(file, sheet) || !file.flush()) {
        const QString why = WriteReason(file);
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool PrintCheck(QPrinter* printer, const CheckSheet& sheet)
{
    QPainter painter;
    if (!printer || !painter.begin(printer))
        return false;
    PaintCheckSheet(painter, *printer, sheet);
    return painter.end();
}

}  // namespace trinor::check

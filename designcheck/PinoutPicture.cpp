#include "PinoutPicture.h"

#include "ChipTexts.h"
#include "DesignColours.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

using trinor::design::Mounting;
using trinor::design::Package;
using trinor::design::PackageRow;
using trinor::design::Pin;
using trinor::design::Pinout;

namespace {

// How a package is drawn; a package the picture does not know is drawn by its mounting.
enum class Shape {
    BoltedTab,  // TO-220: the tab with its hole above the body
    BoardTab,   // D²PAK, DPAK: the tab's edge shows above the body, the middle lead is cut short
    TabLead,    // SOT-223: a wide fourth lead above the body
    Can,        // TO-3 from below: the flange, two pins, the case the third terminal
    Flat,       // TO-92: the flat face
    Eight,      // SO-8
};

Shape ShapeOf(const PackageRow& package)
{
    switch (package.id) {
    case Package::TO220: return Shape::BoltedTab;
    case Package::TO3: return Shape::Can;
    case Package::D2PAK:
    case Package::TO263:
    case Package::TO252: return Shape::BoardTab;
    case Package::SOT223: return Shape::TabLead;
    case Package::TO92: return Shape::Flat;
    case Package::SO8: return Shape::Eight;
    }
    switch (package.mounting) {
    case Mounting::Bolted: return Shape::BoltedTab;
    case Mounting::Board: return Shape::BoardTab;
    case Mounting::Leads: return Shape::Flat;
    }
    return Shape::Flat;
}

constexpr qreal WidestHalfBody = 1.7;

// The body's half-width in lead pitches; DPAK is the narrower of the two board tabs.
qreal HalfBody(const PackageRow& package, Shape shape)
{
    switch (shape) {
    case Shape::BoltedTab:
    case Shape::Can: return WidestHalfBody;
    case Shape::BoardTab: return package.id == Package::TO252 ? 1.45 : WidestHalfBody;
    case Shape::TabLead:
    case Shape::Flat: return 1.5;
    case Shape::Eight: return 1.55;
    }
    return WidestHalfBody;
}

using trinor::check::PinName;

// Words too long for their box run over it rather than being cut off unseen.
constexpr int Unclipped = Qt::TextDontClip;

const QString Unknown = QStringLiteral("выводы — по документации производителя");
const QString PadOnBolted = QStringLiteral("радиатор через изолирующую прокладку");
const QString PadOnBoard = QStringLiteral("медь под фланцем — не общий провод");
const QString FlatFace = QStringLiteral("плоской стороной с надписью к себе");

// A tab at the input carries the unregulated supply: the heatsink or copper on it must keep
// off the common wire.
QString InputTabCaption(const PackageRow& package)
{
    return package.mounting == Mounting::Bolted ? PadOnBolted : PadOnBoard;
}

QColor Mix(const QColor& a, const QColor& b, qreal share)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share));
}

// The mark of a live input tab: the palette's highlight where it stands out from the page
// (3 : 1, enough for a line), else its link colour, else its text.
QColor WarningColour(const QPalette& palette)
{
    const QColor page = palette.color(QPalette::Base);
    for (const auto role : {QPalette::Highlight, QPalette::Link})
        if (trinor::ContrastRatio(palette.color(role), page) >= 3)
            return palette.color(role);
    return palette.color(QPalette::Text);
}

// The hull of three circles on one horizontal line, the middle one the largest: the TO-3
// flange.
QPainterPath Flange(QPointF centre, qreal middleRadius, qreal endRadius, qreal endOffset)
{
    const auto circle = [](QPointF at, qreal radius) {
        QPainterPath path;
        path.addEllipse(at, radius, radius);
        return path;
    };
    QPainterPath hull = circle(centre, middleRadius);
    for (const qreal side : {-1.0, 1.0}) {
        const QPointF end = centre + QPointF(side * endOffset, 0);
        // The outer tangents of the two circles: their normal leans towards the end.
        const qreal nx = side * (middleRadius - endRadius) / endOffset;
        const qreal ny = std::sqrt(std::max(0.0, 1 - nx * nx));
        const QPointF up(nx, -ny), down(nx, ny);
        QPainterPath web;
        web.addPolygon(QPolygonF{centre + up * middleRadius, end + up * endRadius,
                                 end + down * endRadius, centre + down * middleRadius});
        web.closeSubpath();
        hull = hull.united(web).united(circle(end, endRadius));
    }
    return hull;
}

}  // namespace

struct TPinoutPicture::Texts {
    QString title;         // chip and package
    QString view;          // where it is seen from; empty without a pin-out
    QString tab;           // "фланец — ВЫХ"; empty without a tab
    QString caption;       // below the names
    bool warning = false;  // the tab is the input
};

struct TPinoutPicture::Geometry {
    qreal line, pitch, pad, stroke;
    qreal centre;  // the package's centre line
    qreal titleTop, tabTop, bodyTop, leadTop, leadBottom, namesTop, captionTop;
    qreal sideLeft;
    qreal width, height;  // what the picture needs
    qreal WarningIndent() const { return line * 1.5; }
};

TPinoutPicture::TPinoutPicture(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Выводы микросхемы"));
    SetPart(QString(), nullptr, std::nullopt);
}

void TPinoutPicture::SetPart(const QString& chipName, const PackageRow* package,
                             std::optional<Pinout> pinout)
{
    FChip = chipName;
    FPackage = package ? std::optional<PackageRow>(*package) : std::nullopt;
    FPinout = pinout;
    if (FPinout)
        FPinout->leadCount = std::clamp<std::size_t>(FPinout->leadCount, 1, FPinout->leads.size());
    setAccessibleDescription(Description());
    update();
}

TPinoutPicture::Texts TPinoutPicture::Words() const
{
    Texts t;
    if (!FPackage)
        return t;
    const QString package = QString::fromUtf8(FPackage->name);
    t.title = FChip.isEmpty() ? package : FChip + QStringLiteral(" · ") + package;
    if (!FPinout) {
        t.caption = Unknown;
        return t;
    }
    const Shape shape = ShapeOf(*FPackage);
    t.view = shape == Shape::Can ? QStringLiteral("вид снизу") : QStringLiteral("вид спереди");
    if (FPinout->tab) {
        t.tab = (shape == Shape::Can ? QStringLiteral("корпус") : QStringLiteral("фланец")) +
                QStringLiteral(" — ") + PinName(*FPinout->tab);
        t.warning = *FPinout->tab == Pin::In;
        if (t.warning)
            t.caption = InputTabCaption(*FPackage);
    } else if (shape == Shape::Flat) {
        t.caption = FlatFace;
    }
    return t;
}

QString TPinoutPicture::Description() const
{
    if (!FPackage)
        return FChip.isEmpty() ? QStringLiteral("Корпус не выбран")
                               : FChip + QStringLiteral(": корпус не выбран");
    const Texts t = Words();
    QString head = QString::fromUtf8(FPackage->name);
    if (!FChip.isEmpty())
        head = FChip + QStringLiteral(", ") + head;
    if (!FPinout)
        return head + QStringLiteral(": ") + t.caption;
    QString text = head + QStringLiteral(", ") + t.view + QStringLiteral(": ") +
                   trinor::check::LeadsText(*FPinout);
    if (!t.tab.isEmpty())
        text += QStringLiteral("; ") + t.tab;
    if (!t.caption.isEmpty())
        text += (t.tab.isEmpty() ? QStringLiteral("; ") : QStringLiteral(": ")) + t.caption;
    return text;
}

TPinoutPicture::Geometry TPinoutPicture::Measure() const
{
    QFont boldFont = font();
    boldFont.setBold(true);
    const QFontMetricsF metrics(font());
    const QFontMetricsF bold(boldFont);

    Geometry g{};
    g.line = metrics.height();
    const qreal line = g.line;
    qreal names = 0;
    for (const Pin pin : {Pin::In, Pin::Out, Pin::Adj})
        names = std::max(names, metrics.horizontalAdvance(PinName(pin)));
    // Neighbouring names apart by more than a space.
    g.pitch = std::max(names + line * 0.6, line * 1.8);
    g.pad = line * 0.5;
    g.stroke = std::max(1.0, line / 15);

    g.centre = g.pad + g.pitch * WidestHalfBody;
    g.sideLeft = g.centre + g.pitch * WidestHalfBody + line * 0.8;
    // The tab's words are bold when it is the input.
    qreal side = std::max(metrics.horizontalAdvance(QStringLiteral("вид спереди")),
                          metrics.horizontalAdvance(QStringLiteral("вид снизу")));
    for (const QString& part : {QStringLiteral("фланец"), QStringLiteral("корпус")})
        for (const Pin pin : {Pin::In, Pin::Out, Pin::Adj})
            side =
                std::max(side, (pin == Pin::In ? bold : metrics)
                                   .horizontalAdvance(part + QStringLiteral(" — ") + PinName(pin)));
    g.width = std::ceil(g.sideLeft + side + g.pad);

    g.titleTop = g.pad;
    g.tabTop = g.titleTop + line * 1.4;
    g.bodyTop = g.tabTop + line * 1.1;
    g.leadTop = g.bodyTop + line * 1.8;
    g.leadBottom = g.leadTop + line * 1.1;
    g.namesTop = g.leadBottom + line * 0.15;
    g.captionTop = g.namesTop + line * 1.35;

    // Room for the longest caption wrapped at the least width, whichever the part: the
    // picture keeps its height as the chip changes.
    qreal caption = 0;
    const qreal wrapWidth = g.width - 2 * g.pad - g.WarningIndent();
    for (const QString& text : {PadOnBolted, PadOnBoard, FlatFace, Unknown}) {
        caption = std::max(
            caption,
            metrics.boundingRect(QRectF(0, 0, wrapWidth, 1e4), Qt::TextWordWrap, text).height());
    }
    g.height = std::ceil(g.captionTop + caption + g.pad);
    return g;
}

QSize TPinoutPicture::sizeHint() const { return minimumSizeHint(); }

QSize TPinoutPicture::minimumSizeHint() const
{
    const Geometry g = Measure();
    return {int(g.width), int(g.height)};
}

void TPinoutPicture::changeEvent(QEvent* event)
{
    // Colours come from the palette at paint time, sizes from the font.
    if (event->type() == QEvent::PaletteChange)
        update();
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

void TPinoutPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QColor text = pal.color(QPalette::Text);
    const QColor page = pal.color(QPalette::Base);
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (!FPackage) {
        painter.setPen(text);
        painter.drawText(rect().adjusted(4, 4, -4, -4),
                         Qt::AlignCenter | Qt::TextWordWrap | Unclipped, Description());
        return;
    }

    const Geometry g = Measure();
    const Texts words = Words();
    const Shape shape = ShapeOf(*FPackage);
    const qreal line = g.line, pitch = g.pitch;
    QFont boldFont = font();
    boldFont.setBold(true);
    // Plastic dark on a light page and light on a dark one, metal a shade off the page: the
    // numbers on the body are written in the page's colour.
    const QColor plastic = Mix(page, text, 0.78);
    const QColor metal = Mix(page, text, 0.22);
    const QColor warning = WarningColour(pal);
    const QPen ink(text, g.stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen mark(warning, g.stroke * 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    painter.setPen(text);
    painter.setFont(boldFont);
    const QRectF titleBox(g.pad, g.titleTop, width() - 2 * g.pad, line);
    painter.drawText(
        titleBox, Qt::AlignLeft | Qt::AlignVCenter | Unclipped,
        QFontMetricsF(boldFont).elidedText(words.title, Qt::ElideRight, titleBox.width()));
    painter.setFont(font());

    const qreal half = pitch * HalfBody(*FPackage, shape);
    const qreal c = g.centre;
    const std::size_t leadCount = FPinout ? FPinout->leadCount : shape == Shape::Can ? 2 : 3;
    const auto leadX = [&](std::size_t i) {
        return c + (qreal(i) - qreal(leadCount - 1) / 2) * pitch;
    };
    const auto fill = [&](const QPainterPath& path, const QColor& colour) {
        painter.setPen(ink);
        painter.setBrush(colour);
        painter.drawPath(path);
    };
    const auto rectPath = [](const QRectF& r, qreal radius = 0) {
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        return path;
    };
    const auto hole = [&](QPointF at, qreal radius) {
        QPainterPath path;
        path.addEllipse(at, radius, radius);
        fill(path, page);
    };
    const bool warn = words.warning;
    // The tab or case, outlined in the warning colour when it is the input.
    const auto drawTab = [&](const QPainterPath& path) {
        fill(path, metal);
        if (warn) {
            painter.setPen(mark);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
    };
    const qreal leadWidth = std::max(line * 0.3, 2 * g.stroke);
    const auto drawLeads = [&](bool middleCut) {
        for (std::size_t i = 0; i < leadCount; ++i) {
            const bool cut = middleCut && leadCount == 3 && i == 1;
            const qreal bottom = cut ? g.leadTop + line * 0.35 : g.leadBottom;
            fill(rectPath(QRectF(QPointF(leadX(i) - leadWidth / 2, g.leadTop - line * 0.2),
                                 QPointF(leadX(i) + leadWidth / 2, bottom))),
                 metal);
        }
    };
    // Numbers on the body, just above their leads.
    const auto bodyNumbers = [&] {
        if (!FPinout)
            return;
        painter.setPen(page);
        for (std::size_t i = 0; i < leadCount; ++i)
            painter.drawText(QRectF(leadX(i) - pitch / 2, g.leadTop - line * 1.1, pitch, line),
                             Qt::AlignCenter | Unclipped, QString::number(i + 1));
    };

    switch (shape) {
    case Shape::BoltedTab: {
        drawLeads(false);
        const qreal chamfer = line * 0.3;
        const QRectF tab(QPointF(c - half, g.tabTop), QPointF(c + half, g.bodyTop + line * 0.3));
        QPainterPath tabPath;
        tabPath.addPolygon(
            QPolygonF{tab.bottomLeft(), tab.topLeft() + QPointF(0, chamfer),
                      tab.topLeft() + QPointF(chamfer, 0), tab.topRight() - QPointF(chamfer, 0),
                      tab.topRight() + QPointF(0, chamfer), tab.bottomRight(), tab.bottomLeft()});
        drawTab(tabPath);
        hole(QPointF(c, (g.tabTop + g.bodyTop) / 2), line * 0.28);
        fill(rectPath(QRectF(QPointF(c - half, g.bodyTop), QPointF(c + half, g.leadTop))), plastic);
        bodyNumbers();
        break;
    }
    case Shape::BoardTab: {
        drawLeads(true);
        drawTab(rectPath(QRectF(QPointF(c - half + pitch * 0.25, g.tabTop + line * 0.2),
                                QPointF(c + half - pitch * 0.25, g.bodyTop))));
        fill(
            rectPath(QRectF(QPointF(c - half, g.tabTop + line * 0.7), QPointF(c + half, g.leadTop)),
                     line * 0.1),
            plastic);
        bodyNumbers();
        break;
    }
    case Shape::TabLead: {
        drawLeads(false);
        drawTab(rectPath(QRectF(QPointF(c - pitch * 0.7, g.tabTop + line * 0.3),
                                QPointF(c + pitch * 0.7, g.bodyTop + line * 0.3))));
        fill(rectPath(
                 QRectF(QPointF(c - half, g.bodyTop - line * 0.2), QPointF(c + half, g.leadTop)),
                 line * 0.1),
             plastic);
        bodyNumbers();
        break;
    }
    case Shape::Flat: {
        drawLeads(false);
        fill(
            rectPath(QRectF(QPointF(c - half, g.tabTop + line * 0.4), QPointF(c + half, g.leadTop)),
                     line * 0.2),
            plastic);
        bodyNumbers();
        break;
    }
    case Shape::Eight: {
        const qreal eightPitch = pitch * 0.8;
        for (int k = 0; k < 4; ++k) {
            const qreal x = c + (k - 1.5) * eightPitch;
            for (const auto& [from, to] : {std::pair(g.bodyTop - line * 0.6, g.bodyTop + 1),
                                           std::pair(g.leadTop - 1, g.leadTop + line * 0.6)})
                fill(rectPath(
                         QRectF(QPointF(x - leadWidth / 2, from), QPointF(x + leadWidth / 2, to))),
                     metal);
        }
        fill(rectPath(QRectF(QPointF(c - half, g.bodyTop), QPointF(c + half, g.leadTop)),
                      line * 0.1),
             plastic);
        // Pin 1's dot, in its corner.
        QPainterPath dot;
        dot.addEllipse(QPointF(c - half + line * 0.4, g.leadTop - line * 0.4), line * 0.15,
                       line * 0.15);
        painter.setPen(Qt::NoPen);
        painter.setBrush(page);
        painter.drawPath(dot);
        break;
    }
    case Shape::Can: {
        const qreal height = g.leadBottom - g.tabTop;
        const QPointF middle(c, g.tabTop + height / 2);
        const qreal endRadius = height * 0.32;
        const qreal endOffset = half - endRadius;
        drawTab(Flange(middle, height / 2, endRadius, endOffset));
        for (const qreal side : {-1.0, 1.0})
            hole(middle + QPointF(side * endOffset, 0), endRadius * 0.45);
        // Each pin in its glass seal, its number above it.
        for (std::size_t i = 0; i < leadCount; ++i) {
            const QPointF pin(leadX(i), middle.y() + height * 0.2);
            QPainterPath seal, wire;
            seal.addEllipse(pin, line * 0.3, line * 0.3);
            wire.addEllipse(pin, line * 0.14, line * 0.14);
            fill(seal, plastic);
            fill(wire, metal);
            if (FPinout) {
                painter.setPen(text);
                painter.drawText(QRectF(pin.x() - pitch / 2, pin.y() - line * 1.5, pitch, line),
                                 Qt::AlignCenter | Unclipped, QString::number(i + 1));
            }
        }
        break;
    }
    }

    // The names under their leads.
    painter.setPen(text);
    if (FPinout)
        for (std::size_t i = 0; i < leadCount; ++i)
            painter.drawText(QRectF(leadX(i) - pitch / 2, g.namesTop, pitch, line),
                             Qt::AlignCenter | Unclipped, PinName(FPinout->leads[i]));

    // Beside the drawing: what the tab is joined to, level with it, and the view.
    const QRectF tabRow(g.sideLeft, g.tabTop, width() - g.sideLeft - g.pad, g.bodyTop - g.tabTop);
    const QRectF viewRow(g.sideLeft, g.bodyTop, tabRow.width(), g.leadTop - g.bodyTop);
    if (!words.tab.isEmpty()) {
        painter.setFont(warn ? boldFont : font());
        painter.drawText(tabRow, Qt::AlignLeft | Qt::AlignVCenter | Unclipped, words.tab);
        painter.setFont(font());
    }
    painter.drawText(viewRow, Qt::AlignLeft | Qt::AlignVCenter | Unclipped, words.view);

    if (words.caption.isEmpty())
        return;
    const qreal captionTop = FPinout ? g.captionTop : g.namesTop;
    QRectF captionBox(g.pad, captionTop, width() - 2 * g.pad, height() - captionTop - g.pad);
    if (warn) {
        // A warning sign before the words: a triangle with an exclamation mark, drawn.
        const qreal size = line * 0.95;
        const QPointF top(g.pad + size / 2, captionTop + line * 0.05);
        const QPolygonF triangle{top, top + QPointF(size / 2, size * 0.87),
                                 top + QPointF(-size / 2, size * 0.87)};
        painter.setPen(QPen(warning, g.stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(warning);
        painter.drawPolygon(triangle);
        const QColor onWarning =
            trinor::ContrastRatio(page, warning) >= trinor::ContrastRatio(text, warning) ? page
                                                                                         : text;
        painter.setPen(QPen(onWarning, g.stroke * 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(top + QPointF(0, size * 0.3), top + QPointF(0, size * 0.58));
        painter.drawPoint(top + QPointF(0, size * 0.74));
        captionBox.setLeft(g.pad + g.WarningIndent());
    }
    painter.setPen(text);
    painter.drawText(captionBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Unclipped,
                     words.caption);
}

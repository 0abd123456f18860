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

using trinor::design::Outline;

constexpr qreal WidestHalfBody = 1.7;

// The body's half-width in lead pitches; DPAK is the narrower of the two board tabs.
qreal HalfBody(const PackageRow& package)
{
    switch (package.outline) {
    case Outline::BoltedTab:
    case Outline::Can: return WidestHalfBody;
    case Outline::BoardTab: return package.id == Package::TO252 ? 1.45 : WidestHalfBody;
    case Outline::TabLead:
    case Outline::Flat: return 1.5;
    case Outline::Eight: return 1.55;
    }
    return WidestHalfBody;
}

using trinor::check::PinName;

// Words too long for their box run over it rather than being cut off unseen.
constexpr int Unclipped = Qt::TextDontClip;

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

// What each outline is drawn with: the painter, the sizes, the colours and the part's leads.
struct Drawing {
    QPainter& painter;
    qreal line, pitch, stroke;
    qreal centre, half;  // the package's centre line and its body's half-width
    qreal tabTop, bodyTop, leadTop, leadBottom;
    std::size_t leadCount;
    bool numbered;  // the pin-out is known: the leads are numbered
    bool warn;      // the tab is the input
    QColor text, page, plastic, metal;
    QPen ink, mark;

    qreal LeadX(std::size_t i) const
    {
        return centre + (qreal(i) - qreal(leadCount - 1) / 2) * pitch;
    }
    qreal LeadWidth() const { return std::max(line * 0.3, 2 * stroke); }

    void Fill(const QPainterPath& path, const QColor& colour) const
    {
        painter.setPen(ink);
        painter.setBrush(colour);
        painter.drawPath(path);
    }
    void Hole(QPointF at, qreal radius) const
    {
        QPainterPath path;
        path.addEllipse(at, radius, radius);
        Fill(path, page);
    }
    // The tab or case, outlined in the warning colour when it is the input.
    void Tab(const QPainterPath& path) const
    {
        Fill(path, metal);
        if (warn) {
            painter.setPen(mark);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
    }
    void Leads(bool middleCut) const;
    void BodyNumbers() const;
};

QPainterPath RectPath(const QRectF& r, qreal radius = 0)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

void Drawing::Leads(bool middleCut) const
{
    const qreal width = LeadWidth();
    for (std::size_t i = 0; i < leadCount; ++i) {
        const bool cut = middleCut && leadCount == 3 && i == 1;
        const qreal bottom = cut ? leadTop + line * 0.35 : leadBottom;
        Fill(RectPath(QRectF(QPointF(LeadX(i) - width / 2, leadTop - line * 0.2),
                             QPointF(LeadX(i) + width / 2, bottom))),
             metal);
    }
}

// Numbers on the body, just above their leads.
void Drawing::BodyNumbers() const
{
    if (!numbered)
        return;
    painter.setPen(page);
    for (std::size_t i = 0; i < leadCount; ++i)
        painter.drawText(QRectF(LeadX(i) - pitch / 2, leadTop - line * 1.1, pitch, line),
                         Qt::AlignCenter | Unclipped, QString::number(i + 1));
}

// TO-220: the tab with its hole above the body.
void DrawBoltedTab(const Drawing& d)
{
    const qreal c = d.centre, half = d.half, line = d.line;
    d.Leads(false);
    const qreal chamfer = line * 0.3;
    const QRectF tab(QPointF(c - half, d.tabTop), QPointF(c + half, d.bodyTop + line * 0.3));
    QPainterPath tabPath;
    tabPath.addPolygon(
        QPolygonF{tab.bottomLeft(), tab.topLeft() + QPointF(0, chamfer),
                  tab.topLeft() + QPointF(chamfer, 0), tab.topRight() - QPointF(chamfer, 0),
                  tab.topRight() + QPointF(0, chamfer), tab.bottomRight(), tab.bottomLeft()});
    d.Tab(tabPath);
    d.Hole(QPointF(c, (d.tabTop + d.bodyTop) / 2), line * 0.28);
    d.Fill(RectPath(QRectF(QPointF(c - half, d.bodyTop), QPointF(c + half, d.leadTop))), d.plastic);
    d.BodyNumbers();
}

// D²PAK, DPAK: the tab's edge above the body, the middle lead cut short.
void DrawBoardTab(const Drawing& d)
{
    const qreal c = d.centre, half = d.half, line = d.line, pitch = d.pitch;
    d.Leads(true);
    d.Tab(RectPath(QRectF(QPointF(c - half + pitch * 0.25, d.tabTop + line * 0.2),
                          QPointF(c + half - pitch * 0.25, d.bodyTop))));
    d.Fill(RectPath(QRectF(QPointF(c - half, d.tabTop + line * 0.7), QPointF(c + half, d.leadTop)),
                    line * 0.1),
           d.plastic);
    d.BodyNumbers();
}

// SOT-223: the tab a wide fourth lead above the body.
void DrawTabLead(const Drawing& d)
{
    const qreal c = d.centre, half = d.half, line = d.line, pitch = d.pitch;
    d.Leads(false);
    d.Tab(RectPath(QRectF(QPointF(c - pitch * 0.7, d.tabTop + line * 0.3),
                          QPointF(c + pitch * 0.7, d.bodyTop + line * 0.3))));
    d.Fill(RectPath(QRectF(QPointF(c - half, d.bodyTop - line * 0.2), QPointF(c + half, d.leadTop)),
                    line * 0.1),
           d.plastic);
    d.BodyNumbers();
}

// TO-92: the flat face, no tab.
void DrawFlat(const Drawing& d)
{
    const qreal c = d.centre, half = d.half, line = d.line;
    d.Leads(false);
    d.Fill(RectPath(QRectF(QPointF(c - half, d.tabTop + line * 0.4), QPointF(c + half, d.leadTop)),
                    line * 0.2),
           d.plastic);
    d.BodyNumbers();
}

// SO-8: four leads on either side, pin 1's dot in its corner.
void DrawEight(const Drawing& d)
{
    const qreal c = d.centre, half = d.half, line = d.line, width = d.LeadWidth();
    const qreal eightPitch = d.pitch * 0.8;
    for (int k = 0; k < 4; ++k) {
        const qreal x = c + (k - 1.5) * eightPitch;
        for (const auto& [from, to] : {std::pair(d.bodyTop - line * 0.6, d.bodyTop + 1),
                                       std::pair(d.leadTop - 1, d.leadTop + line * 0.6)})
            d.Fill(RectPath(QRectF(QPointF(x - width / 2, from), QPointF(x + width / 2, to))),
                   d.metal);
    }
    d.Fill(RectPath(QRectF(QPointF(c - half, d.bodyTop), QPointF(c + half, d.leadTop)), line * 0.1),
           d.plastic);
    QPainterPath dot;
    dot.addEllipse(QPointF(c - half + line * 0.4, d.leadTop - line * 0.4), line * 0.15,
                   line * 0.15);
    d.painter.setPen(Qt::NoPen);
    d.painter.setBrush(d.page);
    d.painter.drawPath(dot);
}

// TO-3 from below: the flange with its two holes, each pin in its glass seal, numbered above.
void DrawCan(const Drawing& d)
{
    const qreal line = d.line;
    const qreal height = d.leadBottom - d.tabTop;
    const QPointF middle(d.centre, d.tabTop + height / 2);
    const qreal endRadius = height * 0.32;
    const qreal endOffset = d.half - endRadius;
    d.Tab(Flange(middle, height / 2, endRadius, endOffset));
    for (const qreal side : {-1.0, 1.0})
        d.Hole(middle + QPointF(side * endOffset, 0), endRadius * 0.45);
    for (std::size_t i = 0; i < d.leadCount; ++i) {
        const QPointF pin(d.LeadX(i), middle.y() + height * 0.2);
        QPainterPath seal, wire;
        seal.addEllipse(pin, line * 0.3, line * 0.3);
        wire.addEllipse(pin, line * 0.14, line * 0.14);
        d.Fill(seal, d.plastic);
        d.Fill(wire, d.metal);
        if (d.numbered) {
            d.painter.setPen(d.text);
            d.painter.drawText(QRectF(pin.x() - d.pitch / 2, pin.y() - line * 1.5, d.pitch, line),
                               Qt::AlignCenter | Unclipped, QString::number(i + 1));
        }
    }
}

void DrawOutline(const Drawing& d, Outline outline)
{
    switch (outline) {
    case Outline::BoltedTab: DrawBoltedTab(d); return;
    case Outline::BoardTab: DrawBoardTab(d); return;
    case Outline::TabLead: DrawTabLead(d); return;
    case Outline::Flat: DrawFlat(d); return;
    case Outline::Eight: DrawEight(d); return;
    case Outline::Can: DrawCan(d); return;
    }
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
        t.caption = trinor::check::UnknownPinoutText();
        return t;
    }
    t.view = trinor::check::ViewText(*FPackage);
    if (FPinout->tab) {
        t.tab = trinor::check::TabText(*FPackage, *FPinout->tab);
        t.warning = *FPinout->tab == Pin::In;
        if (t.warning)
            t.caption = InputTabCaption(*FPackage);
    } else if (FPackage->outline == Outline::Flat) {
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
    // Room for the words of any package, so that the width stays as the part changes; the
    // tab's words are bold when it is the input.
    qreal side = 0;
    for (const PackageRow& package : trinor::design::PackageRows()) {
        side = std::max(side, metrics.horizontalAdvance(trinor::check::ViewText(package)));
        for (const Pin pin : {Pin::In, Pin::Out, Pin::Adj})
            side = std::max(side, (pin == Pin::In ? bold : metrics)
                                      .horizontalAdvance(trinor::check::TabText(package, pin)));
    }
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
    for (const QString& text :
         {PadOnBolted, PadOnBoard, FlatFace, trinor::check::UnknownPinoutText()}) {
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

    const std::size_t leadCount = FPinout                             ? FPinout->leadCount
                                  : FPackage->outline == Outline::Can ? 2
                                                                      : 3;
    const Drawing drawing{.painter = painter,
                          .line = line,
                          .pitch = pitch,
                          .stroke = g.stroke,
                          .centre = g.centre,
                          .half = pitch * HalfBody(*FPackage),
                          .tabTop = g.tabTop,
                          .bodyTop = g.bodyTop,
                          .leadTop = g.leadTop,
                          .leadBottom = g.leadBottom,
                          .leadCount = leadCount,
                          .numbered = FPinout.has_value(),
                          .warn = words.warning,
                          .text = text,
                          .page = page,
                          .plastic = plastic,
                          .metal = metal,
                          .ink = ink,
                          .mark = mark};
    DrawOutline(drawing, FPackage->outline);
    const auto leadX = [&](std::size_t i) { return drawing.LeadX(i); };
    const bool warn = words.warning;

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

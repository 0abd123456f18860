/*
 * Draws the worst-case spread of a design as horizontal bars on a common axis, with the chosen
 * design on top, the series rows beneath and the target as a dashed line across them. SetScale and
 * Clear switch between a picture and a centred message, and both schedule a repaint. Painting and
 * Ticks derive the layout afresh from the font, the widget's width and the scale through Measure,
 * so no layout is stored that could go stale. A scale with a second target end is drawn as a
 * range, without typical values.
 */
#include "BandPicture.h"

#include "CheckTexts.h"
#include "DesignColours.h"
#include "ValueText.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using trinor::check::BandScale;
using trinor::check::ScaleRow;

namespace {

constexpr int AxisDigits = 4;  // significant digits of an axis label

// The values the axis spans: every band and the target, with a little air on both sides.
std::pair<double, double> Span(const BandScale& scale)
{
    // Starting from the target keeps it in view even when no band reaches it.
    double low = scale.target;
    double high = scale.targetHigh.value_or(scale.target);
    for (const ScaleRow& row : QList<ScaleRow>{scale.chosen} + scale.series) {
        low = std::min({low, row.low, row.typical});
        high = std::max({high, row.high, row.typical});
    }
    // The air is 6 % of the spread: 4.8 to 5.2 becomes 4.776 to 5.224. If all values coincide, a
    // thousandth of the target takes the place of the spread, so a nonzero target still gives an
    // axis of nonzero width, by which X divides.
    const double air = std::max(high - low, std::abs(scale.target) * 1e-3) * 0.06;
    return {low - air, high + air};
}

// A step of 1, 2 or 5 times a power of ten that gives about `count` ticks over `width`.
double NiceStep(double width, int count)
{
    // A plot too narrow for one label gives a count of 0, which is raised to 1 before the
    // division. For a width of 0.448 and 6 ticks, rough is about 0.075 and the decade 0.01; 0.01,
    // 0.02 and 0.05 are too small, so the step is 0.1.
    const double rough = width / std::max(count, 1);
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * decade >= rough)
            return factor * decade;
    return 10 * decade;
}

// A negative regulator's axis: a true minus sign, as every figure of the check has.
QString AxisText(double value)
{
    return trinor::GeneralFormat(value, AxisDigits, 2).replace(u'-', QChar(0x2212));
}

}  // namespace

struct TBandPicture::Geometry {
    QRectF plot;       // where the scale runs, across all rows
    qreal labelRight;  // the row labels end here
    qreal legendTop;
    qreal chosenTop, chosenHeight;
    qreal rowTop, rowHeight;  // the first series row and the height of each
    qreal axisY;              // the axis line
    double low, high;         // the values at the plot's left and right edges
    qreal X(double value) const
    {
        // Linear from low at the left edge to high at the right: on an axis from 4.776 to 5.224,
        // the value 5 lands in the middle.
        return plot.left() + (value - low) / (high - low) * plot.width();
    }
};

TBandPicture::TBandPicture(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // The fixed vertical policy holds the height to sizeHint, while the width follows the window.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Разброс на шкале"));
    Clear(QString());
}

void TBandPicture::SetScale(const BandScale& scale)
{
    FScale = scale;
    FHasScale = true;
    FReason.clear();
    // Has to follow the assignment above, as the description is made from FScale.
    DescribeForAccessibility();
    update();
}

void TBandPicture::Clear(const QString& reason)
{
    // FScale keeps the previous scale, so FHasScale must be tested before it is used.
    FHasScale = false;
    FReason = reason;
    setAccessibleDescription(reason);
    update();
}

void TBandPicture::DescribeForAccessibility()
{
    // The same lines as the copied text, with its units and precision.
    setAccessibleDescription(trinor::check::BandLines(FScale).join(QStringLiteral("; ")));
}

TBandPicture::Geometry TBandPicture::Measure() const
{
    const QFontMetricsF metrics(font());
    const qreal line = metrics.height();
    // A sample label sets the least width of the label column, so the plot's left edge does not
    // move when the labels are shorter.
    qreal labelWidth = metrics.horizontalAdvance(QStringLiteral("E192, 0,5 %"));
    for (const ScaleRow& row : QList<ScaleRow>{FScale.chosen} + FScale.series)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(row.label));

    Geometry g{};
    const qreal pad = line * 0.5;
    g.labelRight = pad + labelWidth;
    g.legendTop = pad;
    g.chosenTop = g.legendTop + line * 1.6;
    g.chosenHeight = line * 1.6;
    g.rowTop = g.chosenTop + g.chosenHeight + line * 0.6;
    g.rowHeight = line * 1.25;
    // Room for five series rows is kept even when there are fewer, so the axis stays at one
    // height. With five rows it lies 10.85 text lines from the top, which leaves space for its
    // labels within the 14.2 lines of sizeHint.
    g.axisY = g.rowTop + g.rowHeight * std::max<qsizetype>(FScale.series.size(), 5) + line * 0.3;
    // Axis labels are centred on their ticks, so half a label's width is left free at the right
    // edge.
    const qreal right = width() - pad - metrics.horizontalAdvance(QStringLiteral("00,00")) / 2;
    // In a very narrow widget the plot still gets a width of three text lines, so it never turns
    // inside out.
    g.plot = QRectF(QPointF(g.labelRight + line, g.chosenTop - line * 0.3),
                    QPointF(std::max(right, g.labelRight + line * 4), g.axisY));
    std::tie(g.low, g.high) = Span(FScale);
    return g;
}

QList<double> TBandPicture::Ticks() const
{
    if (!FHasScale)
        return {};
    const Geometry g = Measure();
    const QFontMetricsF metrics(font());
    // The wider of the two end labels plus three digits of spacing decides how many ticks fit
    // without their labels touching.
    const qreal labelWidth = std::max(metrics.horizontalAdvance(AxisText(g.high)),
                                      metrics.horizontalAdvance(AxisText(g.low))) +
                             metrics.horizontalAdvance(u'0') * 3;
    const double step = NiceStep(g.high - g.low, int(g.plot.width() / labelWidth));
    QList<double> ticks;
    // Begins at the first multiple of the step inside the axis: from 4.776 with a step of 0.1 that
    // is 4.8.
    for (double tick = std::ceil(g.low / step) * step; tick <= g.high; tick += step)
        ticks << (std::abs(tick) < step * 1e-9 ? 0.0 : tick);
    return ticks;
}

QSize TBandPicture::sizeHint() const
{
    const qreal line = QFontMetricsF(font()).height();
    return {int(line * 24), int(line * 14.2)};
}

QSize TBandPicture::minimumSizeHint() const
{
    // The legend's marks and words in one line.
    const QFontMetricsF metrics(font());
    const qreal line = metrics.height();
    const qreal legend = line * 5.5 + metrics.horizontalAdvance(QStringLiteral("худший случай")) +
                         metrics.horizontalAdvance(QStringLiteral("типичное")) +
                         metrics.horizontalAdvance(QStringLiteral("заданное"));
    return {int(std::max(line * 18, legend)), int(line * 14.2)};
}

void TBandPicture::changeEvent(QEvent* event)
{
    // The colours come from the palette at paint time: a new palette is a new picture.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        update();
    // QWidget does its own work on these events, so they are passed on in every case.
    QWidget::changeEvent(event);
}

void TBandPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QColor text = pal.color(QPalette::Text);
    const QColor base = pal.color(QPalette::Base);
    const QColor mid = pal.color(QPalette::Mid);
    painter.setPen(mid);
    // Moved in by half a pixel so that the one-pixel frame falls on whole pixels and is not
    // blurred by antialiasing.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    // Leaves before Measure, because the scale may be unset or left over from before Clear.
    if (!FHasScale) {
        painter.setPen(text);
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         FReason);
        return;
    }

    const Geometry g = Measure();
    const QFontMetricsF metrics(font());
    const qreal line = metrics.height();
    const QColor bandColour = pal.color(QPalette::Highlight);
    const QColor targetColour = trinor::Readable(trinor::colours::Maroon, pal, base);

    // Grid lines and axis labels under everything else.
    QPen gridPen(mid, 1, Qt::DotLine);
    gridPen.setCosmetic(true);
    for (const double tick : Ticks()) {
        const qreal x = g.X(tick);
        painter.setPen(gridPen);
        painter.drawLine(QPointF(x, g.plot.top()), QPointF(x, g.axisY));
        painter.setPen(text);
        painter.drawLine(QPointF(x, g.axisY), QPointF(x, g.axisY + line * 0.3));
        const QString label = AxisText(tick);
        const qreal w = metrics.horizontalAdvance(label);
        painter.drawText(QPointF(x - w / 2, g.axisY + line * 0.3 + metrics.ascent()), label);
    }
    painter.setPen(text);
    painter.drawLine(QPointF(g.plot.left(), g.axisY), QPointF(g.plot.right(), g.axisY));
    painter.drawText(QPointF(g.labelRight - metrics.horizontalAdvance(FScale.unit),
                             g.axisY + line * 0.3 + metrics.ascent()),
                     FScale.unit);

    // A bench supply: the range every build reaches against the wanted one.
    const bool range = FScale.targetHigh.has_value();
    // One band: the worst-case range as a bar, the typical value as a diamond.
    const auto drawBand = [&](const ScaleRow& band, qreal top, qreal height, bool chosen) {
        painter.setPen(text);
        QFont labelFont = font();
        labelFont.setBold(chosen);
        painter.setFont(labelFont);
        const QRectF labelBox(0, top, g.labelRight, height);
        painter.drawText(labelBox, Qt::AlignRight | Qt::AlignVCenter, band.label);
        // The bold font of the chosen row is undone here, since the painter is shared with the
        // later rows and the legend.
        painter.setFont(font());

        // The bar is centred in its row: with a height of 10, the chosen bar is 6.2 high and
        // starts 1.9 below the top.
        const qreal barHeight = height * (chosen ? 0.62 : 0.5);
        const QRectF bar(QPointF(g.X(band.low), top + (height - barHeight) / 2),
                         QPointF(g.X(band.high), top + (height + barHeight) / 2));
        QColor fill = bandColour;
        fill.setAlphaF(chosen ? 0.55 : 0.3);
        painter.setBrush(fill);
        painter.setPen(QPen(bandColour, chosen ? 1.5 : 1));
        painter.drawRect(bar);

        if (range)
            return;  // a range has no typical value
        // Slightly more than half the bar's height, so the diamond's tips stand out above and
        // below the bar; the outline in the background colour sets it off from the fill.
        const qreal r = barHeight * 0.55;
        const QPointF c(g.X(band.typical), bar.center().y());
        painter.setBrush(text);
        painter.setPen(QPen(base, 1));
        painter.drawPolygon(QPolygonF{c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r),
                                      c + QPointF(-r, 0)});
    };
    drawBand(FScale.chosen, g.chosenTop, g.chosenHeight, true);
    for (qsizetype i = 0; i < FScale.series.size(); ++i)
        drawBand(FScale.series[i], g.rowTop + g.rowHeight * qreal(i), g.rowHeight, false);

    // The target, across every row; a wanted range has two ends.
    painter.setPen(QPen(targetColour, 2, Qt::DashLine));
    for (const double target : {FScale.target, FScale.targetHigh.value_or(FScale.target)}) {
        const qreal tx = g.X(target);
        painter.drawLine(QPointF(tx, g.plot.top()), QPointF(tx, g.axisY));
    }

    // The legend, above the rows: what the marks mean, in words.
    qreal x = line * 0.5;
    const qreal y = g.legendTop + line * 0.5;
    // The position x runs along the legend: each text moves it past its words and a gap, and each
    // mark moves it past itself, so the order of the calls is the order on screen.
    const auto legendText = [&](const QString& words) {
        painter.setPen(text);
        painter.drawText(QPointF(x, g.legendTop + metrics.ascent()), words);
        x += metrics.horizontalAdvance(words) + line;
    };
    QColor fill = bandColour;
    // Fill and outline repeat those of the chosen bar, so the sample matches what it explains.
    fill.setAlphaF(0.55);
    painter.setBrush(fill);
    painter.setPen(QPen(bandColour, 1.5));
    painter.drawRect(QRectF(x, y - line * 0.3, line * 1.2, line * 0.6));
    x += line * 1.6;
    legendText(range ? QStringLiteral("гарантировано") : QStringLiteral("худший случай"));
    // A range has no diamonds in its rows, so its legend ends after the dashed line.
    if (range) {
        painter.setPen(QPen(targetColour, 2, Qt::DashLine));
        painter.drawLine(QPointF(x + line * 0.3, y - line * 0.45),
                         QPointF(x + line * 0.3, y + line * 0.45));
        x += line;
        legendText(QStringLiteral("заданный диапазон"));
        return;
    }
    const qreal r = line * 0.35;
    const QPointF c(x + r, y);
    painter.setBrush(text);
    painter.setPen(QPen(base, 1));
    painter.drawPolygon(
        QPolygonF{c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r), c + QPointF(-r, 0)});
    x += 2 * r + line * 0.4;
    legendText(QStringLiteral("типичное"));
    painter.setPen(QPen(targetColour, 2, Qt::DashLine));
    painter.drawLine(QPointF(x + line * 0.3, y - line * 0.45),
                     QPointF(x + line * 0.3, y + line * 0.45));
    x += line;
    legendText(QStringLiteral("заданное"));
}

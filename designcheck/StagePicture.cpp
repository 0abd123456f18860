/*
 * Keeps one mains stage with its optional input voltages and paints it as a framed circuit.
 * Nothing laid out is cached: size queries and painting each build a fresh drawing from the stored
 * values and the current font, so they agree as long as every change to either asks for a new
 * layout and a repaint.
 */
#include "StagePicture.h"

#include "DesignColours.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

using trinor::check::StageLabelsOf;
using trinor::check::TStageDrawing;

TStagePicture::TStagePicture(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Схема питания от сети"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    SetStage({});
}

void TStagePicture::SetStage(const trinor::design::StageInputs& inputs,
                             std::optional<double> inputMax, std::optional<double> inputMin)
{
    FInputs = inputs;
    FInputMax = inputMax;
    FInputMin = inputMin;
    setAccessibleDescription(Description());
    // The size policy is fixed, so the layout gives exactly the size hint; longer labels would be
    // cut off if it were not told to ask again.
    updateGeometry();
    update();
}

QString TStagePicture::Description() const
{
    return trinor::check::StageDescriptionOf(FInputs, FInputMax, FInputMin);
}

qreal TStagePicture::Pad() const { return QFontMetricsF(font()).height() * 0.4; }

// One grid unit is a little over half a line of text, so the symbols grow with the font.
TStageDrawing TStagePicture::Drawing() const
{
    const qreal line = QFontMetricsF(font()).height();
    return TStageDrawing(StageLabelsOf(FInputs, FInputMax, FInputMin), line * 0.7, font(),
                         std::max(1.0, line / 15));
}

QSize TStagePicture::sizeHint() const { return minimumSizeHint(); }

QSize TStagePicture::minimumSizeHint() const
{
    const QSizeF size = Drawing().Size();
    const qreal pad = Pad();
    // Rounded up so that a fraction of a pixel is not clipped: 200.2 wide with a pad of 8 gives
    // 217.
    return {int(std::ceil(size.width() + 2 * pad)), int(std::ceil(size.height() + 2 * pad))};
}

void TStagePicture::changeEvent(QEvent* event)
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

void TStagePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    const QColor page = pal.color(QPalette::Base);
    painter.fillRect(rect(), page);
    painter.setPen(pal.color(QPalette::Mid));
    // The half-pixel inset centres the one-pixel frame on whole pixels and keeps its right and
    // bottom edges inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const TStageDrawing::Colours colours{
        pal.color(QPalette::Text), trinor::Readable(trinor::colours::Maroon, pal, page), page};
    const qreal pad = Pad();
    Drawing().Draw(painter, QPointF(pad, pad), colours);
}

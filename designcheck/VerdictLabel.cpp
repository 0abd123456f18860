/*
 * Shows a verdict as coloured text with a painted icon to its left. The setters all end in the
 * two-argument SetVerdict, which derives the text, the accessible name and the colour from the
 * stored verdict, word, caption and icon-only flag, so the setters can be called in any order.
 * Painting then reads the colours back from the palette, and the icon painter itself uses no label
 * state.
 */
#include "VerdictLabel.h"

#include "DesignColours.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

using trinor::check::Verdict;

TVerdictLabel::TVerdictLabel(QWidget* parent) : QLabel(parent)
{
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Leaves room for the icon before the text: a font 18 high gives 18 + 6 = 24.
    setIndent(IconSize() + IconSize() / 3);
    SetVerdict(Verdict::Fine);
}

QColor TVerdictLabel::DesignedColour(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Fine: return {0x00, 0x6B, 0x1E};     // green
    case Verdict::Caution: return {0x94, 0x52, 0x00};  // amber, dark enough for text
    case Verdict::Problem: return {0xB0, 0x00, 0x1C};  // red
    }
    return Qt::black;
}

// The empty word also drops a word set earlier, so the verdict's own returns.
void TVerdictLabel::SetVerdict(Verdict verdict) { SetVerdict(verdict, QString()); }

void TVerdictLabel::SetVerdict(Verdict verdict, const QString& word)
{
    FVerdict = verdict;
    // The other setters pass FWord itself as the word; assigning it to itself changes nothing.
    FWord = word;
    const QString shown = word.isEmpty() ? trinor::check::VerdictWord(verdict) : word;
    setText(FIconOnly ? QString() : shown);
    // The accessible name carries the word even when the visible text is empty; without it an icon
    // alone would tell a screen reader nothing.
    if (!FSpokenCaption.isEmpty())
        setAccessibleName(FSpokenCaption + QStringLiteral(": ") + shown);
    else if (FIconOnly)
        setAccessibleName(shown);
    trinor::PaintText(this, DesignedColour(verdict));
    update();
}

void TVerdictLabel::SetIconOnly(bool iconOnly)
{
    FIconOnly = iconOnly;
    // Without text the label has no width of its own to hold the icon; the 2 extra pixels leave a
    // margin beside it.
    setMinimumSize(iconOnly ? QSize(IconSize() + 2, IconSize()) : QSize());
    SetVerdict(FVerdict, FWord);
}

void TVerdictLabel::SetSpokenCaption(const QString& caption)
{
    FSpokenCaption = caption;
    SetVerdict(FVerdict, FWord);
}

int TVerdictLabel::IconSize() const { return fontMetrics().height(); }

void TVerdictLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setIndent(IconSize() + IconSize() / 3);
}

void TVerdictLabel::paintEvent(QPaintEvent* event)
{
    // The base class draws the text first, and the icon goes into the indent left free for it. In
    // a label 24 high with an icon of 16, the icon starts 4 from the top.
    QLabel::paintEvent(event);
    // In the text's colour, the mark in the background's.
    const qreal size = IconSize() - 2;
    QPainter painter(this);
    PaintIcon(painter, QRectF(contentsRect().left() + 1, (height() - size) / 2, size, size),
              FVerdict, palette().color(QPalette::WindowText), palette().color(QPalette::Window));
}

void TVerdictLabel::PaintIcon(QPainter& painter, const QRectF& box, Verdict verdict,
                              const QColor& ink, const QColor& mark)
{
    // The painter belongs to the caller, so its pen, brush and hints are restored at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    const QPen markPen(mark, box.width() * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Marks are placed in fractions of the box, so one shape serves every size: x = 0.5 in a box
    // 20 wide starting at 10 lands on 20.
    const auto at = [&box](qreal x, qreal y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    switch (verdict) {
    case Verdict::Fine:
        painter.drawEllipse(box);
        painter.setPen(markPen);
        painter.drawPolyline(QPolygonF{at(0.27, 0.52), at(0.44, 0.69), at(0.74, 0.34)});
        break;
    case Verdict::Caution: {
        QPainterPath triangle;
        triangle.moveTo(at(0.5, 0.04));
        triangle.lineTo(at(0.98, 0.94));
        triangle.lineTo(at(0.02, 0.94));
        triangle.closeSubpath();
        painter.drawPath(triangle);
        painter.setPen(markPen);
        painter.drawLine(at(0.5, 0.36), at(0.5, 0.62));
        // The round cap turns a single point into a dot as wide as the pen, 2.8 in a box of 20.
        painter.drawPoint(at(0.5, 0.79));
        break;
    }
    case Verdict::Problem:
        painter.drawEllipse(box);
        painter.setPen(markPen);
        painter.drawLine(at(0.32, 0.32), at(0.68, 0.68));
        painter.drawLine(at(0.68, 0.32), at(0.32, 0.68));
        break;
    }
    painter.restore();
}

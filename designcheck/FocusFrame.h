// The style's focus frame over a label that the keyboard reaches without it being an input:
// the figures' values and the summary's links.
#pragma once

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

inline void DrawFocusFrame(QWidget* widget)
{
    if (!widget->hasFocus())
        return;
    QPainter painter(widget);
    QStyleOptionFocusRect frame;
    frame.initFrom(widget);
    frame.backgroundColor = widget->palette().color(QPalette::Window);
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, widget);
}

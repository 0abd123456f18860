// Line drawings of the reference sheet: the TO-220 pin-out, the two regulator circuits and
// the protection diodes, painted as vectors so that they stay sharp in the PDF.
#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace datasheet {

// True when `name` is one of the drawings below.
bool IsKnownDrawing(const QString& name);

// Paints drawing `name` ("pinout", "voltage-regulator", "current-regulator",
// "protection-diodes") scaled into `box`.
void PaintDrawing(QPainter& painter, const QString& name, const QRectF& box);

}  // namespace datasheet

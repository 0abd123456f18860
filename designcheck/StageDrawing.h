// The supply from the mains drawn as a circuit: the mains, the transformer, the rectifier
// chosen, the reservoir capacitor and the output to the regulator, each part with its name and
// values under it. One painter for the window's picture and the printed sheet, so that both
// show the same drawing. Each part is drawn by its own function in a column of its own on a
// grid of one unit, the two rails (plus at the top, the common wire at the bottom) running
// through them all: further parts take further columns.
#pragma once

#include "StageInputs.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;
class QPaintDevice;

namespace trinor::check {

// What the drawing writes under each part, a name and then its values; an empty value is left
// out.
struct StageLabels {
    design::Rectifier rectifier = design::Rectifier::Bridge;
    QStringList mains;        // "Сеть", "230 В", "50 Гц"
    QStringList transformer;  // "T1", "15 В, 2 А"
    QStringList diodes;       // "D1–D4", "1N4001"
    QStringList capacitor;    // "C1", "4700 мкФ", "35 В"
    QStringList output;       // "Uвх", "14,34…24,47 В"
};

// The labels of a stage, with the regulator's input voltages when they are known.
StageLabels StageLabelsOf(const design::StageInputs& inputs, std::optional<double> inputMax,
                          std::optional<double> inputMin);

// The same in one line, for a reader that cannot see the drawing.
QString StageDescriptionOf(const design::StageInputs& inputs, std::optional<double> inputMax,
                           std::optional<double> inputMin);

// The drawing laid out for a grid unit and a font, measured on `device` (the screen when
// null). Lengths in the device's units.
class TStageDrawing {
public:
    struct Colours {
        QColor ink;     // wires, symbols and names
        QColor values;  // the values under the names
        QColor page;    // inside open terminals and the capacitor's hollow plate
    };

    TStageDrawing(StageLabels labels, qreal unit, QFont font, qreal stroke,
                  QPaintDevice* device = nullptr);

    QSizeF Size() const;
    // Where the rails run, from the drawing's top; where the output's column starts, from its
    // left (a drawing joined to the regulator is cut there).
    qreal PlusY() const { return Y(PlusRow); }
    qreal GroundY() const { return Y(GroundRow); }
    qreal OutputLeft() const { return FLeft[Output]; }

    // The whole drawing from `origin`, its top left. `terminals`: the output ends in two
    // terminals with their label; without, the rails run on to the right edge of the drawing
    // for the caller to join on.
    void Draw(QPainter& painter, QPointF origin, const Colours& colours,
              bool terminals = true) const;

private:
    enum Column { Mains, Transformer, Rectifier, Capacitor, Output, Columns };
    // Rows of the grid, in units from the top.
    static constexpr qreal PlusRow = 1, CoilTop = 2.5, CoilBottom = 7.5, GroundRow = 10;

    struct Pen;
    qreal Y(qreal row) const { return row * FUnit; }
    qreal X(Column column, qreal units) const { return FLeft[column] + units * FUnit; }
    QStringList LabelsOf(Column column) const;
    static qreal SymbolUnits(Column column, design::Rectifier rectifier);

    void DrawMains(const Pen& pen) const;
    void DrawTransformer(const Pen& pen) const;
    void DrawBridge(const Pen& pen) const;
    void DrawCentreTap(const Pen& pen) const;
    void DrawHalfWave(const Pen& pen) const;
    void DrawCapacitor(const Pen& pen) const;
    void DrawOutput(const Pen& pen, bool terminals) const;
    void DrawLabels(const Pen& pen, Column column) const;

    StageLabels FLabels;
    qreal FUnit;
    QFont FFont, FBold;
    qreal FStroke;
    QPaintDevice* FDevice;
    qreal FLine = 0;  // a line of text
    QList<qreal> FLeft, FWidth;
};

}  // namespace trinor::check

// The supply from the mains as a small circuit beside its section: the transformer, the
// rectifier chosen with its diodes, the reservoir capacitor and the output to the regulator,
// each with its values. Drawn with QPainter (StageDrawing.h, the printed sheet's drawing too)
// in the palette's colours, the values in the schematic's maroon made readable on a dark
// scheme, and sized by the font: crisp at any scale.
#pragma once

#include "StageDrawing.h"

#include <QWidget>

#include <optional>

class TStagePicture : public QWidget {
    Q_OBJECT

public:
    explicit TStagePicture(QWidget* parent = nullptr);

    // The stage to draw, with the regulator's input voltages it gives when they are known.
    void SetStage(const trinor::design::StageInputs& inputs,
                  std::optional<double> inputMax = std::nullopt,
                  std::optional<double> inputMin = std::nullopt);

    // Everything the picture says, in one line: its accessible description too.
    QString Description() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    trinor::check::TStageDrawing Drawing() const;
    qreal Pad() const;

    trinor::design::StageInputs FInputs;
    std::optional<double> FInputMax, FInputMin;
};

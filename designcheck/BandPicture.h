// The picture of the band: a horizontal scale with the target, the worst-case band and the
// typical value for the chosen series, and beneath it the band each standard series would
// give. Drawn with QPainter in the palette's colours, so it is crisp at any scale and stays
// readable under a dark colour scheme.
#pragma once

#include "BandScale.h"

#include <QString>
#include <QWidget>

class TBandPicture : public QWidget {
    Q_OBJECT

public:
    explicit TBandPicture(QWidget* parent = nullptr);

    void SetScale(const trinor::check::BandScale& scale);
    // Nothing to draw: the picture says why.
    void Clear(const QString& reason);

    const trinor::check::BandScale& Scale() const { return FScale; }
    bool HasScale() const { return FHasScale; }
    // The axis values the picture labels, in the scale's unit.
    QList<double> Ticks() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Geometry;
    Geometry Measure() const;
    void DescribeForAccessibility();

    trinor::check::BandScale FScale;
    bool FHasScale = false;
    QString FReason;
};

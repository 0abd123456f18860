// The chosen chip's package as seen from the front (TO-3 from below, pins towards the viewer):
// its body, its tab or case, each lead numbered left to right and named, and what the tab is
// joined to. Drawn with QPainter in the palette's colours and sized by the font, so it is crisp
// at any scale and stays readable under a dark colour scheme.
#pragma once

#include "Regulators.h"

#include <QString>
#include <QWidget>

#include <optional>

class TPinoutPicture : public QWidget {
    Q_OBJECT

public:
    explicit TPinoutPicture(QWidget* parent = nullptr);

    // The part to draw. No package: the picture only says none is chosen. No pin-out (the
    // datasheets disagree): the outline, and a word to follow the maker's documentation.
    void SetPart(const QString& chipName, const trinor::design::PackageRow* package,
                 std::optional<trinor::design::Pinout> pinout);

    // Everything the picture says, in one line: its accessible description too.
    QString Description() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Texts;
    struct Geometry;
    Texts Words() const;
    Geometry Measure() const;

    QString FChip;
    std::optional<trinor::design::PackageRow> FPackage;
    std::optional<trinor::design::Pinout> FPinout;
};

// The band picture's figures, as plain data: the window draws them, the copied text lists them.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace trinor::check {

// One row of the picture, in the unit of the scale.
struct ScaleRow {
    QString label;  // "E96, 1 %"
    double low = 0;
    double typical = 0;
    double high = 0;
};

struct BandScale {
    double target = 0;
    // A wanted range (the bench supply): the target is its bottom, this its top; the chosen
    // row is the range every build reaches, and no row has a typical value.
    std::optional<double> targetHigh;
    QString unit;            // "В" or "мА"
    ScaleRow chosen;         // the chosen series with the tolerances typed
    QList<ScaleRow> series;  // every series with its default tolerance
};

}  // namespace trinor::check

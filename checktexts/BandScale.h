// The band picture's figures, as plain data: the window draws them, the copied text lists them.
#pragma once

#include <QList>
#include <QString>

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
    QString unit;            // "В" or "мА"
    ScaleRow chosen;         // the chosen series with the tolerances typed
    QList<ScaleRow> series;  // every series with its default tolerance
};

}  // namespace trinor::check

// The fonts the windows were designed with. Where the named face is missing, the
// metric-compatible Liberation face keeps the texts in their boxes.
#pragma once

#include <QFont>
#include <QStringList>

namespace trinor {

// "MS Sans Serif", the windows' base font.
QFont SansFont(int points);
// "Times New Roman CYR", for titles.
QFont SerifFont(int points);

}  // namespace trinor

// The fonts the windows were designed with. Where the named face is missing, the
// metric-compatible Liberation face keeps the texts in their boxes.
#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace trinor {

// "MS Sans Serif", the windows' base font.
QFont SansFont(int points);
// "Times New Roman CYR", for titles.
QFont SerifFont(int points);
// The colour of a control's text.
void SetTextColor(QWidget* control, const QColor& color);

}  // namespace trinor

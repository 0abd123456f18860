// The main window calculates in single precision, where 12,6 is 12.600000381469727; the design
// check and a project take the entry as it was typed.
#pragma once

#include <QChar>
#include <QString>

namespace trinor {

// The shortest decimal that single precision reads as `taken`.
double ShortestDecimal(float taken);

// The entry as the user typed it, in its unit (V or mA), for a calculation that took `taken`:
// the entry's text while it still gives that number; once edited since, or refused and reset,
// the shortest decimal that gives it, which is what was typed up to the digits single
// precision keeps.
double TypedEntry(float taken, const QString& text, QChar separator);

}  // namespace trinor

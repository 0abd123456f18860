// The section "Детали вокруг микросхемы" in words: the capacitors with their ratings, the
// protection diodes with their place, the output ripple and the soft start.
#pragma once

#include "FigureTexts.h"

namespace trinor::check {

// "0,1 мкФ", "22 мкФ", "500 пФ"
QString Capacitance(double farads);

// Empty figures when the section could not be worked out.
Section AroundChipTexts(const Texts& texts);

}  // namespace trinor::check

// What the main window tells the design check after every calculation request, series or R2
// change and mode switch: its last calculation, and whether one stands.
#pragma once

#include "DesignCheck.h"

namespace trinor::check {

struct MainCalculation {
    // False before any calculation and after a mode switch: the window asks for one. The
    // mode and the series in `last` hold all the same.
    bool done = false;
    // Its target is the entry as typed, in double precision: the main window's own figures
    // are single precision, and 4,6 there is 4.5999999, a hair off every limit the check
    // compares 4,6 with. R2, the series and the nominal R1 are the main window's.
    trinor::design::Calculation last;
};

}  // namespace trinor::check

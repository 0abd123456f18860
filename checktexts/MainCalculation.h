// What the main window tells the design check after every calculation request, series or R2
// change and mode switch: its last calculation, and whether one stands.
#pragma once

#include "DesignCheck.h"

namespace trinor::check {

struct MainCalculation {
    // False before any calculation and after a mode switch: the window asks for one. The
    // mode and the series in `last` hold all the same.
    bool done = false;
    trinor::design::Calculation last;
};

}  // namespace trinor::check

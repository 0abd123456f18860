// "Взять": each suggestion of the check as own resistors (or a bench supply), so that the user
// can follow the advice inside the program and see the caution clear. Each keeps the target.
#pragma once

#include "DesignCheck.h"

#include <optional>

namespace trinor::design {

// What to put into the check's inputs: the source, its values and the tolerances to set.
struct Taken {
    Source source = Source::Own;
    OwnResistors own;                                // Source::Own
    AdjustableInputs adjustable;                     // Source::Adjustable
    std::optional<double> toleranceR1, toleranceR2;  // fractions; empty: leave as they are
    // The supply from the mains' suggestions, V and F: with either, that field alone is set.
    std::optional<double> secondary, capacitance;
};

// What the check ran on, as the suggestions need it.
struct Design {
    Mode mode = Mode::Voltage;
    double target = 0;  // V or A
    double r2 = 0;      // ohms (voltage mode)
    Series series = Series::E24;
    ChipFigures chip;  // as the check took them
};

// Each is empty when a value it would take lies outside what own resistors hold (1 ohm to
// 10 MOhm): such advice stands, but cannot be typed in.

// An R2/R1 pair of the series: both values, with the tolerances t1 and t2 it was chosen with
// (the pairs' R2 ceiling counts t2: taken with another, the divider may fall short again).
std::optional<Taken> TakePair(const Design& design, const DividerPair& pair, double t1, double t2);

// The largest member of the series up to `r2Limit` (the R2 that meets the minimum load) with
// the member nearest the R1 that counts Iadj for the target; empty when no member of 1 ohm or
// more fits.
std::optional<Taken> TakeR2ForLoad(const Design& design, double r2Limit);

// One R1 for another: a single value or two combined, as its equivalent value.
std::optional<Taken> TakeR1(const Design& design, const R1Choice& choice);

// The trimmer: a bench supply with Rf and Rp as proposed (a cermet trimmer: no end
// resistance) and, as its range, the one every build of it reaches around the target.
std::optional<Taken> TakeTrimmer(const Design& design, const Trimmer& trimmer, double t1,
                                 double t2);

}  // namespace trinor::design

// The input stage's worked examples as the tests set them up: example 1's transformer and the
// regulator of example 5 it feeds.
#pragma once

#include "DesignCheck.h"
#include "StageInputs.h"

namespace stageexamples {

using namespace trinor::design;

// 230 V 50 Hz +-10 %, 15 V / 2 A, r = 10 % (measured as 16.5 V at 230 V), bridge of 1N4001,
// 4700 uF +-20 %, ageing 20 %.
inline StageInputs Example1()
{
    StageInputs in;
    in.secondary = 15;
    in.secondaryCurrent = 2;
    in.regulation = Regulation::Measured;
    in.noLoad = 16.5;
    in.capacitance = 4700e-6;
    return in;
}

// Example 5's regulator: LM317 TO-220, R2 240 Ohm, R1 of E96 at 1 % (2.05 kOhm: 12 V).
inline Calculation Example5(double r1 = 2050)
{
    return {Mode::Voltage, r1 > 1000 ? 12.0 : 5.0, 240, Series::E96, r1};
}

// Its check's inputs: the load in amperes, the rest at their defaults.
inline CheckInputs Example5Inputs(double load = 1)
{
    CheckInputs check;
    check.load = load;
    return check;
}

}  // namespace stageexamples

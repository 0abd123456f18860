// Power rating library: the standard rating of a resistor for the power it dissipates.
// C interface, so the program binds it like any other shared library.
#pragma once

#if defined(_WIN32)
#if defined(WattLadder_EXPORTS)
#define WATTLADDER_API __declspec(dllexport)
#else
#define WATTLADDER_API __declspec(dllimport)
#endif
#else
#define WATTLADDER_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The rating in watts to buy for a resistor that dissipates `power` watts: the smallest of
// 0.125, 0.25, 0.5, 1, 2, 3, 5 and 10 W that is at least twice the power. A resistor run at
// no more than half its rating stays cool and lasts.
//
// Above 5 W the list ends: the result is twice the power rounded up to a whole watt, a power
// resistor the user has to look for himself (5.2 W gives 11).
//
// Zero power gives the smallest rating, 0.125. A negative power, NaN, infinity, or a power
// so large that twice it overflows gives 0: there is no rating to recommend.
WATTLADDER_API double PickWattage(double power);

#ifdef __cplusplus
}
#endif

// Nominal resistor library: the member of a standard series nearest to a resistance.
// C interface, so the program binds it like any other shared library.
#pragma once

#if defined(_WIN32)
#if defined(OhmLadder_EXPORTS)
#define OHMLADDER_API __declspec(dllexport)
#else
#define OHMLADDER_API __declspec(dllimport)
#endif
#else
#define OHMLADDER_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Writes into *nominal the member of the series named by `series` ("E12", "E24", "E48",
// "E96" or "E192", case-sensitive) nearest to `value` ohms.
//
// Covered: the eight decades from 0.1 ohm up to 10 megohms, that is
// 0.1 <= value <= 1e7; the members run from 0.1 ohm to 10 megohms itself, each the
// double nearest to its decimal value (2200, 8.2, 0.82, ...).
//
// Nearest means by ratio, not by difference: between its neighbours `lower` and `upper`
// the value goes up when value / lower >= upper / value (both quotients in double
// precision), so a tie goes to the larger member.
//
// Writes exactly 919 (never a member of any series) when there is no answer: `value` is
// not a positive finite number or lies outside the covered decades, or the series name is
// unknown or a null pointer. At most five bytes of `series` are read, stopping at the first
// zero, so a name without a terminator within its five characters is merely unknown.
// A null `nominal` writes nothing.
OHMLADDER_API void PickNominal(double value, const char* series, double* nominal);

#ifdef __cplusplus
}
#endif

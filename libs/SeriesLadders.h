// Every member of each standard series over the decades the nominal library covers, from
// 0.1 ohm up to 10 megohms, ascending, computed at compile time from StandardSeries.h.
// Shared by PickNominal and by the design check, so both see the same values.
#pragma once

#include "StandardSeries.h"

#include <array>
#include <cstddef>

namespace ladders {

inline constexpr int LowestDecade = -1;  // first decade starts at 0.1 ohm
inline constexpr int Decades = 8;        // the last one ends at 10 megohms, a member too

constexpr double PowerOfTen(int n)
{
    double power = 1;  // exact: every power up to 10^22 is a double
    for (int i = 0; i < n; ++i)
        power *= 10;
    return power;
}

// mantissa * 10^exponent as the double nearest to that decimal: one exact integer times
// or divided by one exact power of ten, so a single rounding at most.
constexpr double Scaled(int mantissa, int exponent)
{
    return exponent >= 0 ? mantissa * PowerOfTen(exponent) : mantissa / PowerOfTen(-exponent);
}

// digits: significant digits of the mantissas, so that mantissa * 10^(decade - digits + 1)
// lies in [10^decade, 10^(decade + 1)).
template <std::size_t N>
constexpr std::array<double, N * Decades + 1> Ladder(const std::array<int, N>& mantissas,
                                                     int digits)
{
    std::array<double, N * Decades + 1> members{};
    std::size_t next = 0;
    for (int decade = LowestDecade; decade < LowestDecade + Decades; ++decade)
        for (const int mantissa : mantissas)
            members[next++] = Scaled(mantissa, decade - digits + 1);
    members[next] = Scaled(mantissas.front(), LowestDecade + Decades - digits + 1);
    return members;
}

inline constexpr auto E12 = Ladder(iec60063::E12, 2);
inline constexpr auto E24 = Ladder(iec60063::E24, 2);
inline constexpr auto E48 = Ladder(iec60063::E48, 3);
inline constexpr auto E96 = Ladder(iec60063::E96, 3);
inline constexpr auto E192 = Ladder(iec60063::E192, 3);

}  // namespace ladders

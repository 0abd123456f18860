// Members of each series over all covered decades, computed at compile time, and a binary
// search among them.
#include "OhmLadder.h"

#include "StandardSeries.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace {

constexpr double NoNominal = 919;
constexpr int LowestDecade = -1;  // first decade starts at 0.1 ohm
constexpr int Decades = 8;        // the last one ends at 10 megohms, which is a member too
constexpr std::size_t LongestName = 5;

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
constexpr std::array<double, N * Decades + 1> Ladder(const std::array<int, N>& mantissas, int digits)
{
    std::array<double, N * Decades + 1> members{};
    std::size_t next = 0;
    for (int decade = LowestDecade; decade < LowestDecade + Decades; ++decade)
        for (const int mantissa : mantissas)
            members[next++] = Scaled(mantissa, decade - digits + 1);
    members[next] = Scaled(mantissas.front(), LowestDecade + Decades - digits + 1);
    return members;
}

constexpr auto LadderE12 = Ladder(iec60063::E12, 2);
constexpr auto LadderE24 = Ladder(iec60063::E24, 2);
constexpr auto LadderE48 = Ladder(iec60063::E48, 3);
constexpr auto LadderE96 = Ladder(iec60063::E96, 3);
constexpr auto LadderE192 = Ladder(iec60063::E192, 3);

struct Series {
    std::string_view name;
    std::span<const double> members;
};

constexpr std::array<Series, 5> AllSeries{{{"E12", LadderE12},
                                           {"E24", LadderE24},
                                           {"E48", LadderE48},
                                           {"E96", LadderE96},
                                           {"E192", LadderE192}}};

// Empty when the name is unknown. Reads no further than the longest name allows.
std::span<const double> FindSeries(const char* name)
{
    if (name == nullptr)
        return {};
    std::size_t length = 0;
    while (length < LongestName && name[length] != '\0')
        ++length;
    const std::string_view text(name, length);
    for (const Series& series : AllSeries)
        if (series.name == text)
            return series.members;
    return {};
}

double Nearest(double value, std::span<const double> members)
{
    // Written so that NaN fails too.
    if (members.empty() || !(value >= members.front() && value <= members.back()))
        return NoNominal;
    const auto upper = std::upper_bound(members.begin(), members.end(), value);
    if (upper == members.end())
        return members.back();
    const double above = *upper;
    const double below = *(upper - 1);
    return value / below >= above / value ? above : below;
}

}  // namespace

void PickNominal(double value, const char* series, double* nominal)
{
    if (nominal == nullptr)
        return;
    *nominal = Nearest(value, FindSeries(series));
}

// A binary search among the members of each series over all covered decades.
#include "OhmLadder.h"

#include "SeriesLadders.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace {

constexpr double NoNominal = 919;
constexpr std::size_t LongestName = 5;

struct Series {
    std::string_view name;
    std::span<const double> members;
};

constexpr std::array<Series, 5> AllSeries{{{"E12", ladders::E12},
                                           {"E24", ladders::E24},
                                           {"E48", ladders::E48},
                                           {"E96", ladders::E96},
                                           {"E192", ladders::E192}}};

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

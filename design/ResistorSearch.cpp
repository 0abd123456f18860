// For each Ra the best Rb is one of the two members around the ideal partner, found by binary
// search; once Ra alone is past the target's half (series) or double (parallel), every later Ra
// only gets worse, so the loop stops there.
#include "ResistorSearch.h"

#include "AtLimit.h"

#include "SeriesLadders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace trinor::design {
namespace {

bool Sound(std::span<const double> members, double target)
{
    return !members.empty() && std::isfinite(target) && target > 0;
}

double Sum(double ra, double rb) { return ra + rb; }
double Parallel(double ra, double rb) { return ra * rb / (ra + rb); }

// For each Ra (ascending), the members of members[i..] just below and from partner(Ra) on,
// the smaller first; a later pair wins only when closer by the rule of the limits, so that
// pairs equally close but for a rounding residue (7.8 and 8.0 ohms for 7.9) go to the smaller
// Ra, then Rb. The loop ends after the first Ra at or past `last`, beyond which every pair
// only moves away from the target.
template <class Partner, class Combine>
std::optional<Combination> Search(std::span<const double> members, double target, double last,
                                  Partner partner, Combine combine)
{
    if (!Sound(members, target))
        return std::nullopt;
    std::optional<Combination> best;
    double bestError = 0;
    auto offer = [&](double ra, double rb) {
        const double value = combine(ra, rb);
        const double error = std::fabs(value - target);
        if (!best || Below(error, bestError, Magnitudes(value, best->value, target, target))) {
            best = Combination{ra, rb, value};
            bestError = error;
        }
    };
    for (auto a = members.begin(); a != members.end(); ++a) {
        const auto b = std::lower_bound(a, members.end(), partner(*a));
        if (b != a)
            offer(*a, *(b - 1));
        if (b != members.end())
            offer(*a, *b);
        if (*a >= last)
            break;
    }
    return best;
}

}  // namespace

std::span<const double> MembersOf(Series series) noexcept
{
    switch (series) {
    case Series::E12: return ladders::E12;
    case Series::E24: return ladders::E24;
    case Series::E48: return ladders::E48;
    case Series::E96: return ladders::E96;
    case Series::E192: return ladders::E192;
    }
    return {};
}

std::span<const double> MembersFrom(std::span<const double> members, double lowest) noexcept
{
    return {std::lower_bound(members.begin(), members.end(), lowest), members.end()};
}

std::optional<Combination> BestSeriesPair(std::span<const double> members, double target) noexcept
{
    // Past half the target, Ra + Rb >= 2 Ra only grows.
    return Search(
        members, target, target / 2, [&](double ra) { return target - ra; }, Sum);
}

std::optional<Combination> BestParallelPair(std::span<const double> members, double target) noexcept
{
    // Ra || Rb = target needs Rb = Ra target / (Ra - target); with Ra <= target no Rb reaches it
    // and the largest comes closest. Past twice the target, Ra || Rb >= Ra / 2 only grows.
    const auto partner = [&](double ra) {
        return ra > target ? ra * target / (ra - target) : std::numeric_limits<double>::infinity();
    };
    return Search(members, target, 2 * target, partner, Parallel);
}

std::optional<double> LargestMemberUpTo(std::span<const double> members, double limit) noexcept
{
    const auto above = std::upper_bound(members.begin(), members.end(), limit);
    if (above == members.begin())
        return std::nullopt;
    return *(above - 1);
}

std::optional<double> SmallestPot(double needed, double spread, double scale) noexcept
{
    for (double decade = 10; decade <= 1e6; decade *= 10)
        for (const double step : {1, 2, 5}) {
            const double least = (1 - spread) * step * decade;
            if (step * decade <= 1e6 && AtLeast(least, needed, scale + least))
                return step * decade;
        }
    return std::nullopt;
}

}  // namespace trinor::design

// For each Ra the best Rb is one of the two members around the ideal partner, found by binary
// search; once Ra alone is past the target's half (series) or double (parallel), every later Ra
// only gets worse, so the loop stops there.
#include "ResistorSearch.h"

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

class Best {
public:
    explicit Best(double target) : target_(target) {}

    void Offer(double ra, double rb, double value)
    {
        const double error = std::fabs(value - target_);
        if (!best_ || error < error_) {
            best_ = Combination{ra, rb, value};
            error_ = error;
        }
    }
    std::optional<Combination> Result() const { return best_; }

private:
    double target_;
    double error_ = 0;
    std::optional<Combination> best_;
};

double Parallel(double ra, double rb) { return ra * rb / (ra + rb); }

// Offers Ra with the members of members[from..] just below and from `ideal` on, smaller first.
template <class Combine>
void OfferAround(Best& best, std::span<const double> members, std::size_t from, double ideal,
                 Combine combine)
{
    const double ra = members[from];
    const auto first = members.begin() + static_cast<std::ptrdiff_t>(from);
    const auto at = std::lower_bound(first, members.end(), ideal);
    if (at != first)
        best.Offer(ra, *(at - 1), combine(ra, *(at - 1)));
    if (at != members.end())
        best.Offer(ra, *at, combine(ra, *at));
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
    if (!Sound(members, target))
        return std::nullopt;
    Best best(target);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const double ra = members[i];
        OfferAround(best, members, i, target - ra, [](double a, double b) { return a + b; });
        if (2 * ra >= target)
            break;  // Ra + Rb >= 2 Ra only grows from here
    }
    return best.Result();
}

std::optional<Combination> BestParallelPair(std::span<const double> members, double target) noexcept
{
    if (!Sound(members, target))
        return std::nullopt;
    Best best(target);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const double ra = members[i];
        // Ra || Rb = target needs Rb = Ra target / (Ra - target); with Ra <= target no Rb
        // reaches it and the largest comes closest.
        const double ideal =
            ra > target ? ra * target / (ra - target) : std::numeric_limits<double>::infinity();
        OfferAround(best, members, i, ideal, Parallel);
        if (ra >= 2 * target)
            break;  // Ra || Rb >= Ra / 2 only grows from here
    }
    return best.Result();
}

std::optional<double> LargestMemberUpTo(std::span<const double> members, double limit) noexcept
{
    const auto above = std::upper_bound(members.begin(), members.end(), limit);
    if (above == members.begin())
        return std::nullopt;
    return *(above - 1);
}

}  // namespace trinor::design

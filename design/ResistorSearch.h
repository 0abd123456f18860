// Searches among the members of a series: two resistors for one, and the fixed part of a
// trimmed R1. Public so that the benchmark and the tests can reach the search alone.
#pragma once

#include "DesignCheck.h"

#include <optional>
#include <span>

namespace trinor::design {

// Every member of the series from 0.1 ohm to 10 megohms, ascending: the values PickNominal
// chooses from.
std::span<const double> MembersOf(Series series) noexcept;

// The members from `lowest` ohms up, as the two-resistor search uses them (1 ohm ... 10 MOhm).
std::span<const double> MembersFrom(std::span<const double> members, double lowest) noexcept;
inline constexpr double LowestPairMember = 1;  // ohms

struct Combination {
    double ra = 0, rb = 0;  // ohms, ra <= rb, both members
    double value = 0;       // ohms, ra + rb or ra || rb
};

// The pair closest to `target` ohms (smallest |value - target|; among equals by the rule of the
// limits, AtLimit.h, the smallest ra, then the smallest rb). O(n log n). Empty for an empty
// `members` or a target that is not a positive finite number.
std::optional<Combination> BestSeriesPair(std::span<const double> members, double target) noexcept;
std::optional<Combination> BestParallelPair(std::span<const double> members,
                                            double target) noexcept;

// The largest member not above `limit`; empty when none is.
std::optional<double> LargestMemberUpTo(std::span<const double> members, double limit) noexcept;

// 10, 20, 50 ohms ... 200 k, 500 k, 1 MOhm (trimmers and potentiometers): the smallest whose
// least value, (1 - spread) times it, covers `needed` ohms, compared at the limit with the
// magnitudes `scale` that `needed` came from; empty when even 1 MOhm falls short.
std::optional<double> SmallestPot(double needed, double spread, double scale) noexcept;

}  // namespace trinor::design

// The documented list of power ratings and the half-load rule.
#include "WattLadder.h"

#include <array>
#include <cmath>

namespace {

constexpr std::array<double, 8> Ratings{0.125, 0.25, 0.5, 1, 2, 3, 5, 10};

}  // namespace

double PickWattage(double power)
{
    if (power == 0)
        return Ratings.front();
    const double needed = 2 * power;  // exact: doubling changes only the exponent
    if (!(power > 0) || !std::isfinite(needed))
        return 0;
    for (const double rating : Ratings)
        if (rating >= needed)
            return rating;
    return std::ceil(needed);
}

// Comparing a figure with a limit as the user typed both. Figures reach the model from decimal
// entries through binary arithmetic, so a value exactly on a limit may land a hair either side
// of it. Two values count as equal when they differ by no more than a billionth of the sum of
// the magnitudes of the numbers combined to reach them: relative to the operands, not to the
// limit, so that a limit of 0 works too. A value that no arithmetic touched (an entry compared
// with a constant) has nothing to round, and compares exactly with a scale of 0.
#pragma once

#include <cmath>

namespace trinor::design {

inline constexpr double LimitSlack = 1e-9;

// The scale of a comparison: the sum of the magnitudes of its operands.
template <class... Numbers> double Magnitudes(Numbers... numbers)
{
    return (0.0 + ... + std::fabs(numbers));
}

inline bool AtLimit(double a, double b, double scale)
{
    return std::fabs(a - b) <= LimitSlack * scale;
}
inline bool Below(double a, double b, double scale) { return a < b && !AtLimit(a, b, scale); }
inline bool Above(double a, double b, double scale) { return a > b && !AtLimit(a, b, scale); }
inline bool AtMost(double a, double b, double scale) { return !Above(a, b, scale); }
inline bool AtLeast(double a, double b, double scale) { return !Below(a, b, scale); }

// A value that lies on `limit` by the rule above is the limit itself: a power of 1e-17 W is
// none at all, and is shown as 0.
inline double SnappedTo(double value, double limit, double scale)
{
    return AtLimit(value, limit, scale) ? limit : value;
}

}  // namespace trinor::design

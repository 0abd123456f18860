// The regulator's datasheet figures (the more conservative where makers differ) and the
// circuit formulas of the design check, worst case and typical.
#pragma once

#include "DesignCheck.h"

#include <cmath>

namespace trinor::design {

inline constexpr double VrefMin = 1.20, VrefTyp = 1.25, VrefMax = 1.30;  // V, from 10 mA out
inline constexpr double IadjTyp = 50e-6, IadjMax = 100e-6;               // A; no minimum: 0
inline constexpr double SpecifiedHeadroom = 3.0;  // V, Vin - Vout at which Vref is specified
inline constexpr double DropoutHeadroom = 2.5;    // V, below it the chip is near dropout
inline constexpr double LargestDifference = 40;   // V, input to output
inline constexpr double JunctionMargin = 20;      // degC kept below Tj,max
inline constexpr double DefaultAmbient = 50;      // degC, inside a case
inline constexpr double AbsoluteZero = -273.15;   // degC

struct ChipData {
    double minimumLoadTypical;  // A
    double minimumLoadMaximum;  // A, at Vin - Vout = 40 V
    double tjMax;               // degC
};

struct PackageData {
    double thetaJC;    // degC/W
    double thetaJA;    // degC/W, board packages with minimum copper
    bool bolted;       // a heatsink is bolted on; otherwise board copper
    double limitAt15;  // A, guaranteed current limit up to 15 V difference
    double limitAt40;  // A, guaranteed at 40 V difference
};

// The model's limits are compared as the decimal figures a user types: within a millionth of a
// millionth of the limit counts as on it, so that 8.275 V - 5.275 V is a headroom of 3 V, not
// of 2.9999999999999996 V.
inline constexpr double Slack = 1e-12;
inline bool Below(double value, double limit) { return value < limit - std::fabs(limit) * Slack; }
inline bool Above(double value, double limit) { return value > limit + std::fabs(limit) * Slack; }

ChipData DataOf(Chip chip) noexcept;
PackageData DataOf(Package package) noexcept;

// Output voltage of the divider: R2 between OUT and ADJ, R1 from ADJ to ground.
constexpr double DividerOutput(double r1, double r2, double vref, double iadj)
{
    return vref * (1 + r1 / r2) + iadj * r1;
}

// Current through the load of the current regulator (R1 between OUT and ADJ).
constexpr double RegulatedCurrent(double r1, double vref, double iadj) { return vref / r1 + iadj; }

// The current limit guaranteed at an input-output difference: flat up to 15 V, the straight
// line between the two guaranteed points up to 40 V, flat beyond.
CurrentLimit CurrentLimitAt(const PackageData& package, double difference) noexcept;

}  // namespace trinor::design

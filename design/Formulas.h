// The circuit formulas of the design check and the design rules that are no chip's figure.
#pragma once

#include "DesignCheck.h"

namespace trinor::design {

inline constexpr double JunctionMargin = 20;        // degC kept below Tj,max
inline constexpr double DefaultAmbient = 50;        // degC, inside a case
inline constexpr double AbsoluteZero = -273.15;     // degC
inline constexpr double DefaultPotTolerance = 0.2;  // carbon potentiometers are +-20 %
inline constexpr double DefaultEndResistance = 20;  // ohms, a carbon track at its end stop

// Output voltage of the divider: R2 between OUT and ADJ, R1 from ADJ to ground.
constexpr double DividerOutput(double r1, double r2, double vref, double iadj)
{
    return vref * (1 + r1 / r2) + iadj * r1;
}

// Current through the load of the current regulator (R1 between OUT and ADJ).
constexpr double RegulatedCurrent(double r1, double vref, double iadj) { return vref / r1 + iadj; }

// R1 that gives `voltage` typically with this R2, counting the adjust-pin current.
constexpr double R1CountingIadj(double voltage, double r2, double vref, double iadj)
{
    return (voltage - vref) / (vref / r2 + iadj);
}

}  // namespace trinor::design

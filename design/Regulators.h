// The regulators and packages the check knows: every figure it computes with, one row each,
// with the datasheets it comes from. The model, the validation, the texts, the fuzz target and
// the reference sheet's test all read these rows; a new chip or package is one more row here.
#pragma once

#include "DesignCheck.h"

#include <array>
#include <optional>
#include <span>

namespace trinor::design {

enum class Mounting {
    Bolted,  // a heatsink is bolted to the tab or case
    Board,   // soldered to board copper, which is its heatsink
};

struct PackageRow {
    Package id;
    const char* name;  // as the datasheets write it
    Mounting mounting;
    double thetaCS;  // degC/W, case to heatsink by default (bolted); 0 for board packages
    // degC/W, the lowest junction-to-ambient a board reaches, with `floorCopperArea` cm^2 of
    // 1-oz copper around the tab; board packages only.
    std::optional<double> copperFloor;
    std::optional<double> floorCopperArea;  // cm^2
};

// A guaranteed point of the current limit: `current` up to an input-output `difference`.
struct LimitPoint {
    double difference;  // V
    double current;     // A
};

// What a chip's datasheet gives for it in one package.
struct ChipPackage {
    Package package;
    double thetaJC;  // degC/W
    double thetaJA;  // degC/W, free air; board packages with minimum copper
    // Flat up to the first point, the straight line between them, flat beyond the last.
    std::array<LimitPoint, 2> limit;
};

struct ChipRow {
    Chip id;
    const char* name;
    double vrefMin, vrefTyp, vrefMax;       // V, specified from `vrefFromCurrent` out
    double vrefFromCurrent;                 // A, the output current Vref is specified from
    double iadjTyp, iadjMax;                // A; no minimum is specified: 0
    double minimumLoadTypical;              // A
    double minimumLoadMaximum;              // A, at the largest input-output difference
    double largestDifference;               // V, input to output
    double specifiedHeadroom;               // V, input-output difference at which Vref is specified
    double dropoutHeadroom;                 // V, below it the chip is near dropout
    double tjMax;                           // degC
    double shortCircuitTypical;             // A, typical current into a short (up to 15 V)
    std::span<const ChipPackage> packages;  // the packages it is offered in here
};

// Every row, in the order the window lists them.
std::span<const ChipRow> ChipRows() noexcept;
std::span<const PackageRow> PackageRows() noexcept;

// The row of a chip or package; empty for a value no row has.
const ChipRow* RowOf(Chip chip) noexcept;
const PackageRow* RowOf(Package package) noexcept;
// The chip's figures in a package; empty when it is not offered in it.
const ChipPackage* OfferOf(const ChipRow& chip, Package package) noexcept;

// The guaranteed current limit at an input-output difference.
CurrentLimit CurrentLimitAt(const ChipPackage& offer, double difference) noexcept;

}  // namespace trinor::design

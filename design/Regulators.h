// The regulators and packages the check knows: every figure it computes with, one row each,
// with the datasheets it comes from, what it wants at its output and the group the window lists
// it in. The model, the validation, the texts, the window's list and picture, the fuzz target
// and the documents' tables (made from these rows at build time) all read them; a new chip or
// package is its enum value and one more row here.
#pragma once

#include "DesignCheck.h"

#include <array>
#include <optional>
#include <span>

namespace trinor::design {

enum class Mounting {
    Bolted,  // a heatsink is bolted to the tab or case
    Board,   // soldered to board copper, which is its heatsink
    Leads,   // no tab: nothing to cool it but its leads (TO-92)
};

// The groups the window lists the chips in.
enum class ChipGroup { Positive, HigherCurrent, Small, LowDropout, Negative, Own };

struct GroupRow {
    ChipGroup id;
    const char* heading;  // UTF-8, the group's heading in the window's list
    int helpTopic;        // the help's topic on the group ("topic-N"), opened from its chips
};

// How a package looks, for its picture and for the words that say where it is seen from.
enum class Outline {
    BoltedTab,  // TO-220: the tab with its hole above the body
    BoardTab,   // D²PAK, DPAK: the tab's edge shows above the body, the middle lead cut short
    TabLead,    // SOT-223: a wide fourth lead above the body
    Can,        // TO-3, seen from below: two pins, the case the third terminal
    Flat,       // TO-92: the flat face, no tab
    Eight,      // SO-8
};

// A pin of the regulator, and what a tab or case is joined to.
enum class Pin { In, Out, Adj };

// The part seen from the front (leads down, tab or flat face towards the viewer), leads left
// to right. Two leads for TO-3, whose case is the third terminal.
struct Pinout {
    std::array<Pin, 3> leads{};
    std::size_t leadCount = 3;
    std::optional<Pin> tab;  // the tab or case; empty: none (TO-92)
};

struct PackageRow {
    Package id;
    const char* name;  // as the datasheets write it
    Mounting mounting;
    Outline outline;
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

// Flat up to the first point, the straight line to the second, flat beyond it. Without a
// second point the datasheet guarantees nothing beyond the first.
struct LimitCurve {
    LimitPoint first;
    std::optional<LimitPoint> second;
    bool secondTypical = false;  // the second point is only a typical figure
};

// What a chip's datasheet gives for it in one package.
struct ChipPackage {
    Package package;
    std::optional<double> thetaJC{};  // degC/W; empty: not published
    std::optional<double> thetaJA{};  // degC/W, free air; board packages with minimum copper
    bool thetaJAOnBoard = false;      // thetaJA is a board-mounted figure, not free air
    LimitCurve limit{};
    std::optional<Pinout> pinout{};  // empty: the datasheets read do not agree on it
};

// Low-dropout chips: the largest dropout at an output current.
struct DropoutPoint {
    double current;  // A
    double dropout;  // V
};

// When the input-output difference is too small: a problem below the dropout, a caution below
// `specified` or below the dropout plus `margin`, whichever is larger. The dropout is flat for
// one point; between points the straight line, beyond them the highest figure.
struct HeadroomRule {
    double specified;                     // V, difference Vref is specified from
    std::array<DropoutPoint, 3> dropout;  // in rising current
    std::size_t dropoutPoints = 1;
    double margin = 0;  // V
    bool followsCurrent() const noexcept { return dropoutPoints > 1 || margin > 0; }
};

// What the datasheet asks at the output. Figures in farads and ohms.
struct OutputCapacitor {
    bool required;                             // for stability; else it only helps with load steps
    double tantalum;                           // F; the least one where an ESR window is published
    std::optional<double> aluminium{};         // F, the aluminium one instead of the tantalum
    bool solidTantalum = false;                // the datasheets ask for solid tantalum
    std::optional<double> esrMin{}, esrMax{};  // Ohm, the window the tantalum's ESR must be in
    std::optional<double> bypassedAdjust{};    // F, the tantalum when ADJ is bypassed
    bool esrUnpublished = false;  // it needs some ESR (not ceramic), no window is published
    bool operator==(const OutputCapacitor&) const = default;
};

// The parts the datasheets ask for around the chip besides its output capacitor (above): the
// input capacitor, the adjust-pin capacitor Cadj, the ripple rejection and the diodes that
// keep the capacitors from discharging through the chip. Farads, metres, volts, decibels.
struct AroundChipRow {
    // The input capacitor: `input` F (a tantalum one when `inputTantalum`), or `inputCeramic`
    // F of disc ceramic instead; needed when the chip is farther than `inputNeededBeyond` m
    // from the reservoir capacitor, always when that is empty.
    double input = 0;
    bool inputTantalum = false;
    std::optional<double> inputCeramic{};
    std::optional<double> inputNeededBeyond{};
    // F, an output capacitor alone in this band makes the output ring.
    std::optional<double> ringingLow{}, ringingHigh{};
    // F, the output capacitors when ADJ is bypassed, where OutputCapacitor has no such figure
    // (the tantalum) and the aluminium one instead of it.
    std::optional<double> bypassedTantalum{}, bypassedAluminium{};
    // F, Cadj as the datasheet draws it; empty: only the rule 1/(2 pi p f R2) sizes it.
    std::optional<double> adjust{};
    double rejectionBypassed = 0;  // dB, the least rejection with Cadj
    double rejectionAt10V = 0;     // dB without Cadj at 10 V out, falling 20 dB a decade
    // The diode from OUT to IN: when the output capacitor is above `outputDiodeAbove` F (at
    // or above it when `outputDiodeFromValue`), and for the low-dropout chips only when the
    // input can be shorted.
    std::optional<double> outputDiodeAbove{};
    bool outputDiodeFromValue = false;
    bool outputDiodeOnShortedInput = false;
    // The diode from ADJ to OUT, with Cadj fitted: when the output is above `adjustDiodeOutput`
    // V or Cadj above `adjustDiodeCapacitor` F. Empty: not needed.
    std::optional<double> adjustDiodeOutput{}, adjustDiodeCapacitor{};
    DiodeSource diodeSource = DiodeSource::Datasheet;
    const char* diodePart = "1N4002";
    const char* sources = "";  // the datasheets' references
};

// The makers disagree on the difference Vref is specified from: the check takes the headroom
// rule's figure, as `takenFrom` gives it; `others` give `othersFrom`.
struct SpecifiedDisagreement {
    const char* takenFrom;  // UTF-8, the maker or makers
    const char* others;     // UTF-8
    double othersFrom;      // V
};

struct ChipRow {
    Chip id;
    const char* name;
    ChipGroup group;
    bool negative;                     // figures are magnitudes; outputs and inputs are negative
    double vrefMin, vrefTyp, vrefMax;  // V, specified from `vrefFromCurrent` out
    std::optional<double> vrefFromCurrent{};    // A, the output current Vref is specified from
    double iadjTyp, iadjMax;                    // A; no minimum is specified: 0
    double minimumLoadTypical;                  // A
    double minimumLoadMaximum;                  // A, at the largest input-output difference
    std::optional<double> largestDifference{};  // V, input to output; empty: see inputAbsolute
    std::optional<double> vrefSpecifiedTo{};    // V, the largest difference Vref is specified at
    // V, input to ground: above the first a caution, above the second a problem.
    std::optional<double> inputRecommended{}, inputAbsolute{};
    HeadroomRule headroom;
    std::optional<SpecifiedDisagreement> specifiedDisagreement{};
    double tjMax;                                 // degC
    std::optional<double> shortCircuitTypical{};  // A, typical current into a short (up to 15 V)
    std::span<const ChipPackage> packages;        // the packages it is offered in here
    OutputCapacitor outputCapacitor;
    AroundChipRow around{};
};

// Every row, in the order the window lists them.
std::span<const ChipRow> ChipRows() noexcept;
std::span<const PackageRow> PackageRows() noexcept;
std::span<const GroupRow> GroupRows() noexcept;

// The row of a chip, package or group; empty for a value no row has.
const ChipRow* RowOf(Chip chip) noexcept;
const PackageRow* RowOf(Package package) noexcept;
const GroupRow* RowOf(ChipGroup group) noexcept;
// The chip's figures in a package; empty when it is not offered in it.
const ChipPackage* OfferOf(const ChipRow& chip, Package package) noexcept;

// The guaranteed current limit at an input-output difference; `scale`: the magnitudes the
// difference was worked from, so that one landing on a point is taken as on it.
CurrentLimit CurrentLimitAt(const LimitCurve& curve, double difference, double scale) noexcept;

// The headroom rule's two figures at the chip's current (empty: the largest, to be safe).
struct HeadroomLimits {
    double caution;  // V
    double problem;  // V
};
HeadroomLimits HeadroomAt(const HeadroomRule& rule, std::optional<double> current) noexcept;

}  // namespace trinor::design

#include "Regulators.h"

#include "AtLimit.h"

#include <algorithm>

namespace trinor::design {
namespace {

// LM117/LM217/LM317 datasheets (sources below the chips); where the makers differ, the more
// conservative figure. Copper floors: the lowest junction-to-ambient the makers publish for each
// package on 1-oz board copper.
constexpr PackageRow Packages[] = {
    {.id = Package::TO220,
     .name = "TO-220",
     .mounting = Mounting::Bolted,
     .outline = Outline::BoltedTab,
     .thetaCS = 1.5,
     .copperFloor = std::nullopt,
     .floorCopperArea = std::nullopt},  // insulating pad: the tab is live
    {.id = Package::TO3,
     .name = "TO-3",
     .mounting = Mounting::Bolted,
     .outline = Outline::Can,
     .thetaCS = 0.5,
     .copperFloor = std::nullopt,
     .floorCopperArea = std::nullopt},  // mica and grease
    {.id = Package::D2PAK,
     .name = "D²PAK",
     .mounting = Mounting::Board,
     .outline = Outline::BoardTab,
     .thetaCS = 0,
     .copperFloor = 35,
     .floorCopperArea = 6},
    {.id = Package::TO263,  // the same outline under the other name some makers use
     .name = "TO-263",
     .mounting = Mounting::Board,
     .outline = Outline::BoardTab,
     .thetaCS = 0,
     .copperFloor = 35,
     .floorCopperArea = 6},
    {.id = Package::TO252,
     .name = "TO-252 (DPAK)",
     .mounting = Mounting::Board,
     .outline = Outline::BoardTab,
     .thetaCS = 0,
     .copperFloor = 47,
     .floorCopperArea = 6},
    {.id = Package::SOT223,
     .name = "SOT-223",
     .mounting = Mounting::Board,
     .outline = Outline::TabLead,
     .thetaCS = 0,
     .copperFloor = 74,
     .floorCopperArea = 6},
    {.id = Package::SO8,  // no floor published
     .name = "SO-8",
     .mounting = Mounting::Board,
     .outline = Outline::Eight,
     .thetaCS = 0,
     .copperFloor = std::nullopt,
     .floorCopperArea = std::nullopt},
    {.id = Package::TO92,
     .name = "TO-92",
     .mounting = Mounting::Leads,
     .outline = Outline::Flat,
     .thetaCS = 0,
     .copperFloor = std::nullopt,
     .floorCopperArea = std::nullopt},
};

// Pin-outs seen from the front. TO-3: the two pins seen from below, the case the third.
constexpr Pinout TabOut{{Pin::Adj, Pin::Out, Pin::In}, 3, Pin::Out};
constexpr Pinout TabIn{{Pin::Adj, Pin::In, Pin::Out}, 3, Pin::In};  // the LM337
constexpr Pinout CaseOut{{Pin::Adj, Pin::In, Pin::In}, 2, Pin::Out};
constexpr Pinout NoTab{{Pin::Adj, Pin::Out, Pin::In}, 3, std::nullopt};  // TO-92, flat face

constexpr LimitCurve Limit15A{{15, 1.5}, LimitPoint{40, 0.15}};

constexpr ChipPackage Lm317Packages[] = {
    {.package = Package::TO220, .thetaJC = 5, .thetaJA = 65, .limit = Limit15A, .pinout = TabOut},
    {.package = Package::TO3, .thetaJC = 2.3, .thetaJA = 39, .limit = Limit15A, .pinout = CaseOut},
    {.package = Package::D2PAK, .thetaJC = 5, .thetaJA = 70, .limit = Limit15A, .pinout = TabOut},
    {.package = Package::SOT223,
     .thetaJC = 23.5,
     .thetaJA = 140,
     .limit = {{15, 1.0}, LimitPoint{40, 0.112}},
     .pinout = TabOut},
};
constexpr ChipPackage Lm117Packages[] = {
    {.package = Package::TO3, .thetaJC = 2.3, .thetaJA = 39, .limit = Limit15A, .pinout = CaseOut},
};
// National DS009064, TI SLCS144E, Motorola/onsemi LM317L: the 40 V point is only typical.
constexpr LimitCurve Lm317LLimit{{6.25, 0.10}, LimitPoint{40, 0.020}, true};
constexpr ChipPackage Lm317LPackages[] = {
    {.package = Package::TO92,
     .thetaJC = 83,
     .thetaJA = 180,
     .limit = Lm317LLimit,
     .pinout = NoTab},
    {.package = Package::SO8, .thetaJC = std::nullopt, .thetaJA = 165, .limit = Lm317LLimit},
};
// Fairchild LM350 Rev 1.0.2, National/TI SNVS772, ST LM150/LM350.
constexpr LimitCurve Lm350Limit{{10, 3.0}, LimitPoint{30, 0.25}};
constexpr ChipPackage Lm350Packages[] = {
    {.package = Package::TO220, .limit = Lm350Limit, .pinout = TabOut},
    {.package = Package::TO3,
     .thetaJC = 1.5,
     .thetaJA = 35,
     .limit = Lm350Limit,
     .pinout = CaseOut},
};
// TI SNVS771C, Semelab LM138: nothing is guaranteed above 10 V.
constexpr LimitCurve Lm338Limit{{10, 5.0}, std::nullopt};
constexpr ChipPackage Lm338Packages[] = {
    {.package = Package::TO220, .thetaJC = 4, .thetaJA = 50, .limit = Lm338Limit, .pinout = TabOut},
    {.package = Package::TO3, .thetaJC = 1, .thetaJA = 35, .limit = Lm338Limit, .pinout = CaseOut},
};
// TI SNOS412Q, National LM1117I, onsemi LM1117: nothing is guaranteed above 5 V.
constexpr LimitCurve Lm1117Limit{{5, 0.8}, std::nullopt};
constexpr ChipPackage Lm1117Packages[] = {
    {.package = Package::SOT223,
     .thetaJC = 15,
     .thetaJA = 160,
     .limit = Lm1117Limit,
     .pinout = TabOut},
    {.package = Package::TO252,
     .thetaJC = 10,
     .thetaJA = 92,
     .limit = Lm1117Limit,
     .pinout = TabOut},
};
// TI SNVS039J: the TO-220's only junction-to-ambient figure is on a JEDEC test board.
constexpr LimitCurve Lm1086Limit{{5, 1.5}, LimitPoint{25, 0.05}};
constexpr ChipPackage Lm1086Packages[] = {
    {.package = Package::TO220, .thetaJC = 4.0, .limit = Lm1086Limit, .pinout = TabOut},
    {.package = Package::TO263,
     .thetaJC = 4.0,
     .thetaJA = 40.8,
     .thetaJAOnBoard = true,
     .limit = Lm1086Limit,
     .pinout = TabOut},
};
// TI SLVS047, TI/National SNVS778, onsemi LM337, Fairchild KA337, ST 2167. The SOT-223's
// published 75 degC/W is for copper around the tab, not minimum copper: not taken.
constexpr ChipPackage Lm337Packages[] = {
    {.package = Package::TO220, .thetaJC = 5, .thetaJA = 70, .limit = Limit15A, .pinout = TabIn},
    {.package = Package::D2PAK, .thetaJC = 5, .thetaJA = 70, .limit = Limit15A, .pinout = TabIn},
    {.package = Package::SOT223, .limit = Limit15A, .pinout = TabIn},
};

constexpr HeadroomRule Headroom3V{3, {{{0, 2.5}}}, 1, 0};

// None is needed for stability; a tantalum or aluminium one improves the response to load steps.
constexpr OutputCapacitor NotRequired{.required = false, .tantalum = 1e-6, .aluminium = 25e-6};

// The parts around the chip. LM117/LM317, LM150/LM350, LM138/LM338 (TI SNVS774, SNVS772):
// the input capacitor only far from the reservoir, a lone output capacitor of 500 to 5000 pF
// rings, the diodes when the capacitors hold enough to hurt the chip.
constexpr AroundChipRow Lm317Around{.input = 1e-6,
                                    .inputTantalum = true,
                                    .inputCeramic = 0.1e-6,
                                    .inputNeededBeyond = 0.15,  // 6 in
                                    .ringingLow = 500e-12,
                                    .ringingHigh = 5000e-12,
                                    .adjust = 10e-6,
                                    .rejectionBypassed = 66,
                                    .rejectionAt10V = 65,
                                    .outputDiodeAbove = 25e-6,
                                    .adjustDiodeOutput = 25,
                                    .adjustDiodeCapacitor = 10e-6,
                                    .sources = "TI SNVS774, SNVS772"};
// SNVS778 gives no thresholds for the diodes: a TI engineer's answer on TI's forum gives
// 20 uF at the output, 10 uF at ADJ and 25 V.
constexpr AroundChipRow Lm337Around{.input = 1e-6,
                                    .inputTantalum = true,
                                    .inputNeededBeyond = 0.10,  // 4 in
                                    .adjust = 10e-6,
                                    .rejectionBypassed = 66,
                                    .rejectionAt10V = 65,
                                    .outputDiodeAbove = 20e-6,
                                    .adjustDiodeOutput = 25,
                                    .adjustDiodeCapacitor = 10e-6,
                                    .diodeSource = DiodeSource::Forum,
                                    .sources = "TI SNVS778"};
// SNOS412: no diode normally, OUT to IN with 1000 uF or more at the output and an input that
// can be shorted; Cadj by its reactance against R2.
constexpr AroundChipRow Lm1117Around{.input = 10e-6,
                                     .inputTantalum = true,
                                     .rejectionBypassed = 66,
                                     .rejectionAt10V = 65,
                                     .outputDiodeAbove = 1000e-6,
                                     .outputDiodeFromValue = true,
                                     .outputDiodeOnShortedInput = true,
                                     .sources = "TI SNOS412"};
// SNVS039 and the LT1086 sheet; the diode as for the LM1117, the datasheet gives none.
constexpr AroundChipRow Lm1086Around{.input = 10e-6,
                                     .bypassedTantalum = 22e-6,
                                     .bypassedAluminium = 150e-6,
                                     .rejectionBypassed = 66,
                                     .rejectionAt10V = 65,
                                     .outputDiodeAbove = 1000e-6,
                                     .outputDiodeFromValue = true,
                                     .outputDiodeOnShortedInput = true,
                                     .diodeSource = DiodeSource::Analogy,
                                     .sources = "TI SNVS039; LT1086"};

// LM117/LM217/LM317 datasheets: TI SLVS044, onsemi LM317/D, ST LM217/LM317.
constexpr ChipRow Chips[] = {
    {.id = Chip::LM317,
     .name = "LM317",
     .group = ChipGroup::Positive,
     .negative = false,
     .vrefMin = 1.20,
     .vrefTyp = 1.25,
     .vrefMax = 1.30,
     .vrefFromCurrent = 10e-3,
     .iadjTyp = 50e-6,
     .iadjMax = 100e-6,
     .minimumLoadTypical = 3.5e-3,
     .minimumLoadMaximum = 10e-3,
     .largestDifference = 40,
     .headroom = Headroom3V,
     .tjMax = 125,
     .shortCircuitTypical = 2.2,
     .packages = Lm317Packages,
     .outputCapacitor = NotRequired,
     .around = Lm317Around},
    {.id = Chip::LM217,
     .name = "LM217",
     .group = ChipGroup::Positive,
     .negative = false,
     .vrefMin = 1.20,
     .vrefTyp = 1.25,
     .vrefMax = 1.30,
     .vrefFromCurrent = 10e-3,
     .iadjTyp = 50e-6,
     .iadjMax = 100e-6,
     .minimumLoadTypical = 3.5e-3,
     .minimumLoadMaximum = 5e-3,
     .largestDifference = 40,
     .headroom = Headroom3V,
     .tjMax = 150,
     .shortCircuitTypical = 2.2,
     .packages = Lm317Packages,
     .outputCapacitor = NotRequired,
     .around = Lm317Around},
    {.id = Chip::LM117,
     .name = "LM117",
     .group = ChipGroup::Positive,
     .negative = false,
     .vrefMin = 1.20,
     .vrefTyp = 1.25,
     .vrefMax = 1.30,
     .vrefFromCurrent = 10e-3,
     .iadjTyp = 50e-6,
     .iadjMax = 100e-6,
     .minimumLoadTypical = 3.5e-3,
     .minimumLoadMaximum = 5e-3,
     .largestDifference = 40,
     .headroom = Headroom3V,
     .tjMax = 150,
     .shortCircuitTypical = 2.2,
     .packages = Lm117Packages,
     .outputCapacitor = NotRequired,
     .around = Lm317Around},
    {.id = Chip::LM350,
     .name = "LM350",
     .group = ChipGroup::HigherCurrent,
     .negative = false,
     .vrefMin = 1.19,
     .vrefTyp = 1.25,
     .vrefMax = 1.30,
     .iadjTyp = 50e-6,
     .iadjMax = 100e-6,
     .minimumLoadTypical = 3.5e-3,
     .minimumLoadMaximum = 10e-3,
     .largestDifference = 35,
     .headroom = Headroom3V,
     .tjMax = 125,
     .packages = Lm350Packages,
     .outputCapacitor = NotRequired,
     .around = Lm317Around},
    {.id = Chip::LM338,
     .name = "LM338",
     .group = ChipGroup::HigherCurrent,
     .negative = false,
     .vrefMin = 1.19,
     .vrefTyp = 1.24,
     .vrefMax = 1.29,
     .iadjTyp = 45e-6,
     .iadjMax = 100e-6,
     .minimumLoadTypical = 3.5e-3,
     .minimumLoadMaximum = 10e-3,
     .largestDifference = 40,
     .vrefSpecifiedTo = 35,
     .headroom = Headroom3V,
     .tjMax = 125,
     .packages = Lm338Packages,
     .outputCapacitor = NotRequired,
     .around = Lm317Around},
    // TI specifies Vref from 5 V, National and onsemi from 3 V: the caution follows TI.
    {.id = Chip::LM317L,
     .name = "LM317L",
     .group = ChipGroup::Small,
     .negative = false,
     .vrefMin = 1.20,
     .vrefTyp = 1.25,
     .vrefMax = 1.30,
     .iadjTyp = 50e-6,
     .iadjMax = 100e-6,
     .minimumLoadTypical = 3.5e-3,
     .minimumLoadMaximum = 10e-3,
     .largestDifference = 35,
     .headroom = {5, {{{0, 2.5}}}, 1, 0},
     .specifiedDisagreement = SpecifiedDisagreement{"TI", "National и onsemi", 3},
     .tjMax = 125,
     .packages = Lm317LPackages,
     .outputCapacitor = NotRequired,
     .around = Lm317Around},
    // The I grade's wider Vref band: the grade of a part in hand is unknown. Vref is specified
    // for differences of 1.4 to 10 V; the input to ground is rated 15 V, 20 V absolute.
    {.id = Chip::LM1117,
     .name = "LM1117-ADJ",
     .group = ChipGroup::LowDropout,
     .negative = false,
     .vrefMin = 1.200,
     .vrefTyp = 1.25,
     .vrefMax = 1.290,
     .iadjTyp = 60e-6,
     .iadjMax = 120e-6,
     .minimumLoadTypical = 1.7e-3,
     .minimumLoadMaximum = 5e-3,
     .largestDifference = std::nullopt,
     .vrefSpecifiedTo = 10,
     .inputRecommended = 15,
     .inputAbsolute = 20,
     .headroom = {1.4, {{{0.1, 1.3}, {0.5, 1.35}, {0.8, 1.4}}}, 3, 0.5},
     .tjMax = 125,
     .packages = Lm1117Packages,
     .outputCapacitor = {.required = true,
                         .tantalum = 10e-6,
                         .esrMin = 0.3,
                         .esrMax = 22,
                         .bypassedAdjust = 22e-6},
     .around = Lm1117Around},
    // Tj,max 125 of the control section, with the output section's thetaJC.
    {.id = Chip::LM1086,
     .name = "LM1086-ADJ",
     .group = ChipGroup::LowDropout,
     .negative = false,
     .vrefMin = 1.225,
     .vrefTyp = 1.25,
     .vrefMax = 1.270,
     .iadjTyp = 55e-6,
     .iadjMax = 120e-6,
     .minimumLoadTypical = 5e-3,
     .minimumLoadMaximum = 10e-3,
     .largestDifference = 29,
     .vrefSpecifiedTo = 15,
     .headroom = {1.5, {{{1.5, 1.5}}}, 1, 0.5},
     .tjMax = 125,
     .packages = Lm1086Packages,
     .outputCapacitor =
         {.required = true, .tantalum = 10e-6, .aluminium = 50e-6, .esrUnpublished = true},
     .around = Lm1086Around},
    {.id = Chip::LM337,
     .name = "LM337",
     .group = ChipGroup::Negative,
     .negative = true,
     .vrefMin = 1.20,
     .vrefTyp = 1.25,
     .vrefMax = 1.30,
     .iadjTyp = 65e-6,
     .iadjMax = 100e-6,
     .minimumLoadTypical = 2.5e-3,
     .minimumLoadMaximum = 10e-3,
     .largestDifference = 40,
     .headroom = Headroom3V,
     .tjMax = 125,
     .packages = Lm337Packages,
     .outputCapacitor =
         {.required = true, .tantalum = 1e-6, .aluminium = 10e-6, .solidTantalum = true},
     .around = Lm337Around},
};

constexpr GroupRow Groups[] = {
    {ChipGroup::Positive, "Положительные, 1,5 А", 5},
    {ChipGroup::HigherCurrent, "На больший ток", 6},
    {ChipGroup::Small, "Маломощные", 7},
    {ChipGroup::LowDropout, "С малым падением напряжения", 8},
    {ChipGroup::Negative, "Отрицательные", 9},
    {ChipGroup::Own, "Своя", 10},
};

template <class Row, class Id> const Row* Find(std::span<const Row> rows, Id id)
{
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.id == id; });
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace

std::span<const ChipRow> ChipRows() noexcept { return Chips; }
std::span<const PackageRow> PackageRows() noexcept { return Packages; }
std::span<const GroupRow> GroupRows() noexcept { return Groups; }

const ChipRow* RowOf(Chip chip) noexcept { return Find(ChipRows(), chip); }
const PackageRow* RowOf(Package package) noexcept { return Find(PackageRows(), package); }
const GroupRow* RowOf(ChipGroup group) noexcept { return Find(GroupRows(), group); }

const ChipPackage* OfferOf(const ChipRow& chip, Package package) noexcept
{
    const auto found = std::find_if(chip.packages.begin(), chip.packages.end(),
                                    [&](const ChipPackage& p) { return p.package == package; });
    return found == chip.packages.end() ? nullptr : &*found;
}

CurrentLimit CurrentLimitAt(const LimitCurve& curve, double difference, double scale) noexcept
{
    const LimitPoint low = curve.first;
    CurrentLimit limit{difference, low.current, false};
    if (AtMost(difference, low.difference, scale + low.difference))
        return limit;
    if (!curve.second) {
        limit.limit = 0;
        limit.guaranteed = false;
        return limit;
    }
    const LimitPoint high = *curve.second;
    limit.typical = curve.secondTypical;
    if (AtLeast(difference, high.difference, scale + high.difference))
        limit.limit = high.current;
    else {
        limit.limit = low.current + (high.current - low.current) * (difference - low.difference) /
                                        (high.difference - low.difference);
        limit.interpolated = true;
    }
    return limit;
}

HeadroomLimits HeadroomAt(const HeadroomRule& rule, std::optional<double> current) noexcept
{
    const std::size_t count = std::clamp<std::size_t>(rule.dropoutPoints, 1, rule.dropout.size());
    double dropout = rule.dropout[count - 1].dropout;
    for (const DropoutPoint& p : std::span(rule.dropout.data(), count))
        dropout = std::max(dropout, p.dropout);  // the largest, for an unknown current
    if (current) {
        const auto points = std::span(rule.dropout.data(), count);
        if (*current <= points.front().current)
            dropout = points.front().dropout;
        for (std::size_t i = 1; i < count; ++i) {
            const DropoutPoint a = points[i - 1], b = points[i];
            if (*current > a.current && *current <= b.current)
                dropout = a.dropout + (b.dropout - a.dropout) * (*current - a.current) /
                                          (b.current - a.current);
        }
    }
    return {std::max(rule.specified, dropout + rule.margin), dropout};
}

}  // namespace trinor::design

#include "Regulators.h"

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
     .thetaCS = 1.5,
     .copperFloor = std::nullopt,
     .floorCopperArea = std::nullopt},  // insulating pad: the tab carries the output
    {.id = Package::TO3,
     .name = "TO-3",
     .mounting = Mounting::Bolted,
     .thetaCS = 0.5,
     .copperFloor = std::nullopt,
     .floorCopperArea = std::nullopt},  // mica and grease
    {.id = Package::D2PAK,
     .name = "D²PAK",
     .mounting = Mounting::Board,
     .thetaCS = 0,
     .copperFloor = 35,
     .floorCopperArea = 6},
    {.id = Package::SOT223,
     .name = "SOT-223",
     .mounting = Mounting::Board,
     .thetaCS = 0,
     .copperFloor = 74,
     .floorCopperArea = 6},
};

constexpr std::array<LimitPoint, 2> Limit15A{{{15, 1.5}, {40, 0.15}}};

constexpr ChipPackage Lm317Packages[] = {
    {.package = Package::TO220, .thetaJC = 5, .thetaJA = 65, .limit = Limit15A},
    {.package = Package::TO3, .thetaJC = 2.3, .thetaJA = 39, .limit = Limit15A},
    {.package = Package::D2PAK, .thetaJC = 5, .thetaJA = 70, .limit = Limit15A},
    {.package = Package::SOT223,
     .thetaJC = 23.5,
     .thetaJA = 140,
     .limit = {{{15, 1.0}, {40, 0.112}}}},
};
constexpr ChipPackage Lm117Packages[] = {
    {.package = Package::TO3, .thetaJC = 2.3, .thetaJA = 39, .limit = Limit15A},
};

// LM117/LM217/LM317 datasheets: TI SLVS044, onsemi LM317/D, ST LM217/LM317.
constexpr ChipRow Chips[] = {
    {.id = Chip::LM317,
     .name = "LM317",
     .vrefMin = 1.20,
     .vrefTyp = 1.25,
     .vrefMax = 1.30,
     .vrefFromCurrent = 10e-3,
     .iadjTyp = 50e-6,
     .iadjMax = 100e-6,
     .minimumLoadTypical = 3.5e-3,
     .minimumLoadMaximum = 10e-3,
     .largestDifference = 40,
     .specifiedHeadroom = 3,
     .dropoutHeadroom = 2.5,
     .tjMax = 125,
     .shortCircuitTypical = 2.2,
     .packages = Lm317Packages},
    {.id = Chip::LM217,
     .name = "LM217",
     .vrefMin = 1.20,
     .vrefTyp = 1.25,
     .vrefMax = 1.30,
     .vrefFromCurrent = 10e-3,
     .iadjTyp = 50e-6,
     .iadjMax = 100e-6,
     .minimumLoadTypical = 3.5e-3,
     .minimumLoadMaximum = 5e-3,
     .largestDifference = 40,
     .specifiedHeadroom = 3,
     .dropoutHeadroom = 2.5,
     .tjMax = 150,
     .shortCircuitTypical = 2.2,
     .packages = Lm317Packages},
    {.id = Chip::LM117,
     .name = "LM117",
     .vrefMin = 1.20,
     .vrefTyp = 1.25,
     .vrefMax = 1.30,
     .vrefFromCurrent = 10e-3,
     .iadjTyp = 50e-6,
     .iadjMax = 100e-6,
     .minimumLoadTypical = 3.5e-3,
     .minimumLoadMaximum = 5e-3,
     .largestDifference = 40,
     .specifiedHeadroom = 3,
     .dropoutHeadroom = 2.5,
     .tjMax = 150,
     .shortCircuitTypical = 2.2,
     .packages = Lm117Packages},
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

const ChipRow* RowOf(Chip chip) noexcept { return Find(ChipRows(), chip); }
const PackageRow* RowOf(Package package) noexcept { return Find(PackageRows(), package); }

const ChipPackage* OfferOf(const ChipRow& chip, Package package) noexcept
{
    const auto found = std::find_if(chip.packages.begin(), chip.packages.end(),
                                    [&](const ChipPackage& p) { return p.package == package; });
    return found == chip.packages.end() ? nullptr : &*found;
}

CurrentLimit CurrentLimitAt(const ChipPackage& offer, double difference) noexcept
{
    const LimitPoint low = offer.limit[0], high = offer.limit[1];
    CurrentLimit limit{difference, low.current, false};
    if (difference >= high.difference)
        limit.limit = high.current;
    else if (difference > low.difference) {
        limit.limit = low.current + (high.current - low.current) * (difference - low.difference) /
                                        (high.difference - low.difference);
        limit.interpolated = true;
    }
    return limit;
}

}  // namespace trinor::design

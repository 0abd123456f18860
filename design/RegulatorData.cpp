/*
 * Serves a design check's figures by switch, then turns a package's two guaranteed current points
 * into a limit at a given voltage difference.
 */
#include "RegulatorData.h"

namespace trinor::design {

ChipData DataOf(Chip chip) noexcept
{
    switch (chip) {
    case Chip::LM217:
    case Chip::LM117: return {3.5e-3, 5e-3, 150};
    case Chip::LM317: break;
    }
    // LM317 and any chip without a case get these figures, the highest minimum load and lowest
    // junction limit here.
    return {3.5e-3, 10e-3, 125};
}

PackageData DataOf(Package package) noexcept
{
    switch (package) {
    case Package::TO3: return {2.3, 39, true, 1.5, 0.15};
    case Package::D2PAK: return {5, 70, false, 1.5, 0.15};
    case Package::SOT223: return {23.5, 140, false, 1.0, 0.112};
    case Package::TO220: break;
    }
    return {5, 65, true, 1.5, 0.15};
}

CurrentLimit CurrentLimitAt(const PackageData& package, double difference) noexcept
{
    constexpr double Low = 15, High = 40;  // V, the guaranteed points
    CurrentLimit limit{difference, package.limitAt15, false};
    if (difference >= High)
        limit.limit = package.limitAt40;
    else if (difference > Low) {
        // For TO220 at 27.5 V: 1.5 + (0.15 - 1.5) * 12.5 / 25 = 0.825 A; exactly 15 or 40 V stays
        // unmarked as interpolated.
        limit.limit = package.limitAt15 +
                      (package.limitAt40 - package.limitAt15) * (difference - Low) / (High - Low);
        limit.interpolated = true;
    }
    return limit;
}

}  // namespace trinor::design

// Регулируемый выход: a bench supply whose R1 is a fixed resistor Rf and a potentiometer Rp
// wired as a rheostat. The range every build can be set to, how far past it the knob goes, and
// what the potentiometer carries.
#include "CheckContext.h"
#include "ResistorSearch.h"
#include "WattLadder.h"

#include <algorithm>

namespace trinor::design {
namespace {

// Rf: the largest member whose highest value, with the track's end resistance, stays at or
// below what the lowest setting allows; empty when none does.
std::optional<double> FixedPartFor(std::span<const double> members, double t1, double rEnd,
                                   double r1Low, double scale)
{
    const auto fits = std::partition_point(members.begin(), members.end(), [&](double m) {
        return AtMost(m * (1 + t1) + rEnd, r1Low, m * (1 + t1) + rEnd + scale);
    });
    if (fits == members.begin())
        return std::nullopt;
    return *(fits - 1);
}

}  // namespace

AdjustableSection AdjustableOf(const CheckContext& context, const Supply& supply)
{
    AdjustableSection section;
    if (context.source != Source::Adjustable || !context.range)
        return section;  // NotApplicable
    const AdjustableRange& range = *context.range;
    section.low = range.low;
    section.high = range.high;
    section.potTolerance = range.potTolerance;
    section.endResistance = range.endResistance;
    const Input fault =
        FirstFault({context.calculationFault, context.toleranceFault, context.chipFault});
    if (fault != Input::None) {
        section.check = WrongInput(fault);
        return section;
    }
    const ChipRow& chip = context.chip;
    const double r2 = context.r2, t1 = context.t1, t2 = context.t2;
    const double tp = range.potTolerance, rEnd = range.endResistance;
    const double lowDivider = chip.vrefMax / (r2 * (1 - t2)) + chip.iadjMax;
    const double highDivider = chip.vrefMin / (r2 * (1 + t2));
    section.r1Low = (range.low - chip.vrefMax) / lowDivider;
    section.r1High = (range.high - chip.vrefMin) / highDivider;
    const double lowScale = (range.low + chip.vrefMax) / lowDivider;
    const double highScale = (range.high + chip.vrefMin) / highDivider;

    section.proposed = !range.fixedR1 && !range.pot;
    section.fixedR1 = section.proposed ? FixedPartFor(MembersOf(context.series), t1, rEnd,
                                                      *section.r1Low, lowScale + rEnd)
                                       : range.fixedR1;
    const double fixed = section.fixedR1.value_or(0);
    section.pot = range.pot
                      ? range.pot
                      : SmallestPot(*section.r1High - fixed * (1 - t1), tp, highScale + fixed);
    if (!section.pot) {
        section.check = Ran(Verdict::Problem, Reason::PotTooLarge);
        return section;
    }
    const double pot = *section.pot;

    const double lowestSetting =
        DividerOutput(fixed * (1 + t1) + rEnd, r2 * (1 - t2), chip.vrefMax, chip.iadjMax);
    const double highestSetting =
        DividerOutput(fixed * (1 - t1) + pot * (1 - tp), r2 * (1 + t2), chip.vrefMin, 0);
    section.guaranteedLow = lowestSetting;
    section.guaranteedHigh = section.highestSetting = highestSetting;
    // A low-dropout chip's headroom follows its current: with the load typed, the load's and
    // the divider's (as the supply's headroom is judged); without it, the largest its rule lists.
    std::optional<double> current;
    if (chip.headroom.followsCurrent())
        if (const auto chipCurrent = ChipCurrent(context, Band{}))  // voltage mode: no band needed
            current = chipCurrent->value;
    const HeadroomLimits limits = HeadroomAt(chip.headroom, current);
    const double headroom = section.headroom = limits.caution;
    section.dropout = limits.problem;
    // How far below the input the top may go is the chip's figure: one's own may leave it out.
    const bool headroomKnown = context.gaps.headroom == Input::None;
    if (supply.smallest && headroomKnown) {
        const double cap = *supply.smallest - headroom;
        if (cap < highestSetting) {
            section.guaranteedHigh = cap;
            section.topFromInput = true;
        }
    }
    section.knobHighest =
        DividerOutput(fixed * (1 + t1) + pot * (1 + tp), r2 * (1 - t2), chip.vrefMax, chip.iadjMax);
    section.lowestOutput = DividerOutput(fixed * (1 - t1), r2 * (1 + t2), chip.vrefMin, 0);

    // The whole divider current runs through the track at the lowest setting: a track is
    // rated for its whole length, so the current is judged against all of it.
    section.wiperCurrent = chip.vrefMax / (r2 * (1 - t2)) + chip.iadjMax;
    section.potPower = *section.wiperCurrent * *section.wiperCurrent * pot * (1 + tp);
    section.potRating = PickWattage(*section.potPower);

    // Judged in ohms by the rule the parts were chosen with, so that proposed parts always
    // cover the range they were proposed for (volts would judge a hair the other way).
    const double lowestR1 = fixed * (1 + t1) + rEnd;
    const double highestR1 = fixed * (1 - t1) + pot * (1 - tp);
    const bool partsCover =
        AtMost(lowestR1, *section.r1Low, lowestR1 + lowScale + rEnd) &&
        AtLeast(highestR1, *section.r1High, highestR1 + highScale + fixed + pot);
    if (!partsCover)
        section.check = Ran(Verdict::Problem, Reason::RangeNotCovered);
    else if (section.topFromInput && Below(*section.guaranteedHigh, range.high,
                                           Magnitudes(*supply.smallest, headroom, range.high)))
        section.check = Ran(Verdict::Caution, Reason::RangeTopAboveHeadroom);
    else if (supply.smallest && !headroomKnown)
        section.check = NotGiven(context.gaps.headroom);
    else
        section.check = Ran(Verdict::Fine, Reason::RangeGuaranteed);
    return section;
}

}  // namespace trinor::design

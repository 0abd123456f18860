/*
 * Turns a suggestion into the input values that carry it out. Three of the functions fill own
 * resistors through OwnOf, while TakeTrimmer fills the adjustable supply; they share no state and
 * need no order of calls. An empty result means a resistor out of range or, in TakeR2ForLoad, no
 * member that fits. Tolerances are set only for pairs and trimmers, and otherwise stay empty.
 */
#include "TakeAdvice.h"

#include "Formulas.h"
#include "Regulators.h"
#include "ResistorSearch.h"

#include <algorithm>
#include <cmath>

namespace trinor::design {
namespace {

// Keep equal to the constant in Tuning.cpp that sizes the trimmer, or the range worked out here no
// longer matches it.
constexpr double TrimmerSpread = 0.2;  // trimmers are +-20 %

OwnResistors OwnOf(const Design& design, double r1, double r2)
{
    OwnResistors own;
    own.r1 = r1;
    if (design.mode == Mode::Voltage)
        own.r2 = r2;
    own.target = design.target;
    own.series = design.series;
    return own;
}

// Both bounds are included; NaN fails the comparisons and is refused.
bool Typeable(double ohms) { return ohms >= SmallestOwnResistor && ohms <= LargestOwnResistor; }

}  // namespace

std::optional<Taken> TakePair(const Design& design, const DividerPair& pair, double t1, double t2)
{
    if (!Typeable(pair.r1) || !Typeable(pair.r2))
        return std::nullopt;
    Taken taken;
    taken.own = OwnOf(design, pair.r1, pair.r2);
    taken.toleranceR1 = t1;
    taken.toleranceR2 = t2;
    return taken;
}

std::optional<Taken> TakeR2ForLoad(const Design& design, double r2Limit)
{
    const auto members = MembersFrom(MembersOf(design.series), LowestPairMember);
    // Rounded down, since a larger R2 would draw less than the minimum load needs. R1 must then be
    // chosen anew to hold the target.
    const auto r2 = LargestMemberUpTo(members, r2Limit);
    if (!r2)
        return std::nullopt;
    const ChipFigures& chip = design.chip;
    const double ideal = R1CountingIadj(design.target, *r2, chip.vrefTyp, chip.iadjTyp);
    // The member nearest the ideal; equally near ones go to the smaller.
    const auto above = std::lower_bound(members.begin(), members.end(), ideal);
    // A found R2 proves the list is not empty, so back() is valid. For an ideal of 700 between 680
    // and 750, 20 <= 50 picks 680.
    double r1 = above == members.end() ? members.back() : *above;
    if (above != members.begin() && (above == members.end() || ideal - *(above - 1) <= r1 - ideal))
        r1 = *(above - 1);
    Taken taken;
    taken.own = OwnOf(design, r1, *r2);
    return taken;
}

std::optional<Taken> TakeR1(const Design& design, const R1Choice& choice)
{
    // R2 counts only in voltage mode, the one mode where OwnOf passes it on.
    if (!Typeable(choice.value) || (design.mode == Mode::Voltage && !Typeable(design.r2)))
        return std::nullopt;
    Taken taken;
    taken.own = OwnOf(design, choice.value, design.r2);
    return taken;
}

std::optional<Taken> TakeTrimmer(const Design& design, const Trimmer& trimmer, double t1, double t2)
{
    if ((trimmer.fixedR1 && !Typeable(*trimmer.fixedR1)) || !Typeable(trimmer.trimmer) ||
        !Typeable(design.r2))
        return std::nullopt;
    const ChipFigures& chip = design.chip;
    const double fixed = trimmer.fixedR1.value_or(0);
    const double r2 = design.r2;
    // What every build reaches: from the highest its lowest setting can be to the lowest its
    // highest setting can be, rounded inwards to millivolts; the target lies inside.
    const double low = DividerOutput(fixed * (1 + t1), r2 * (1 - t2), chip.vrefMax, chip.iadjMax);
    const double high = DividerOutput(fixed * (1 - t1) + (1 - TrimmerSpread) * trimmer.trimmer,
                                      r2 * (1 + t2), chip.vrefMin, 0);
    Taken taken;
    taken.source = Source::Adjustable;
    AdjustableInputs& adjustable = taken.adjustable;
    // Rounding up may overshoot the target, hence the min: 4.9996 becomes 5.000, but never more
    // than the target.
    double bottom = std::min(std::ceil(low * 1000) / 1000, design.target);
    // The range has to start above the largest Vref; without a fixed resistor the low end can fall
    // right on it, and the target then serves as the bottom.
    if (!(bottom > chip.vrefMax))
        bottom = design.target;
    adjustable.low = bottom;
    adjustable.high = std::max(std::floor(high * 1000) / 1000, design.target);
    adjustable.r2 = r2;
    adjustable.series = design.series;
    adjustable.potTolerance = TrimmerSpread;
    adjustable.endResistance = 0;
    adjustable.fixedR1 = trimmer.fixedR1;
    adjustable.pot = trimmer.trimmer;
    // A trimmer alone is typed as a potentiometer with no fixed part.
    taken.toleranceR1 = t1;
    taken.toleranceR2 = t2;
    return taken;
}

}  // namespace trinor::design

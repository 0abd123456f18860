// Validation of the check's inputs: every wrong one is named, and the figures built from sound
// ones stay finite (the ranges below keep every product and quotient of the model far from
// overflow).
#include "CheckContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trinor::design {
namespace {

// The ceiling is inclusive: Magnitude refuses only what is greater, so a value of exactly 1e6
// still passes. The ambient is held to the same number.
constexpr double Largest = 1e6;                                       // V, A, degC/W
constexpr double SmallestResistance = 1e-3, LargestResistance = 1e9;  // ohms
constexpr double SmallestTarget = 1e-9;                               // V or A

// Holds a reference to the context's error list, so it must not outlive that context. The list
// gets each noted fault in the order of the checks, while a group keeps a single Input, the first
// to go wrong.
class Faults {
public:
    explicit Faults(std::vector<InputError>& errors) : errors_(errors) {}

    // Records the fault, if any, and keeps the group's first. True when there was one.
    bool Note(Input& group, Input input, std::optional<InputFault> fault)
    {
        if (!fault)
            return false;
        // The list grows even when the group already has its fault, which is how several wrong
        // entries of one group all get named. Callers copy a value into the context only when Note
        // returns false.
        errors_.push_back({input, *fault});
        if (group == Input::None)
            group = input;
        return true;
    }

private:
    std::vector<InputError>& errors_;
};

// Names the first fault of a number, both bounds being allowed. With lowest at 1e-3, -1 is
// Negative, 0 is NotPositive, 5e-4 is OutOfRange and 1e-3 passes; with lowest at 0, zero passes
// too.
std::optional<InputFault> Magnitude(double value, double lowest, double highest)
{
    // NaN has to be caught first: each comparison below is false for it, so it would fall through
    // and count as sound.
    if (std::isnan(value))
        return InputFault::NotFinite;
    if (value > highest)  // a number typed beyond even a double arrives as infinity
        return InputFault::TooLarge;
    if (value < 0)
        return InputFault::Negative;
    if (value == 0 && lowest > 0)
        return InputFault::NotPositive;
    if (value < lowest)
        return InputFault::OutOfRange;
    return std::nullopt;
}

// Zero is an acceptable tolerance. Magnitude goes first so that NaN, infinity and negative numbers
// never reach the comparison with LargestTolerance.
std::optional<InputFault> Tolerance(double value)
{
    if (auto fault = Magnitude(value, 0, Largest))
        return fault;
    if (!Below(value, LargestTolerance, Magnitudes(value, LargestTolerance)))
        return InputFault::ToleranceTooLarge;
    return std::nullopt;
}

std::optional<InputFault> Unknown(bool known)
{
    return known ? std::nullopt : std::optional(InputFault::UnknownValue);
}

// Path for the main window's figures. It reads context.chip and context.gaps.reference, so
// ValidateChip must have run before it.
void ValidateCalculation(const Calculation& calculation, CheckContext& context, Faults& faults)
{
    Input& group = context.calculationFault;
    const bool voltage = calculation.mode == Mode::Voltage;
    // An unknown mode is recorded but does not stop the checks. It then follows the current
    // branch: the target has no floor and R2 is not looked at.
    faults.Note(group, Input::Mode, Unknown(voltage || calculation.mode == Mode::Current));
    context.mode = calculation.mode;

    // The target is the entry itself, compared exactly: 1.25 V plus the least step is above
    // the reference, as the main window takes it.
    auto target = Magnitude(calculation.target, SmallestTarget, Largest);
    // The floor is tested only for a target that is otherwise sound, so one entry gets one fault.
    // It is skipped when the chip's reference was not typed, because the row then holds a figure
    // of another chip. Equality is refused: 1.25 V against a typical reference of 1.25 V is
    // TargetTooLow.
    if (!target && voltage && context.gaps.reference == Input::None &&
        !(calculation.target > context.chip.vrefTyp))
        target = InputFault::TargetTooLow;
    // A wrong value is kept out of the context: no figure may carry it.
    if (!faults.Note(group, Input::Target, target))
        context.target = calculation.target;

    // In current mode the short circuit leaves R2 unread, so a leftover wrong value there raises
    // no fault and context.r2 keeps its initial value.
    if (voltage && !faults.Note(group, Input::R2,
                                Magnitude(calculation.r2, SmallestResistance, LargestResistance)))
        context.r2 = calculation.r2;

    const bool seriesKnown =
        std::find(AllSeries.begin(), AllSeries.end(), calculation.series) != AllSeries.end();
    faults.Note(group, Input::Series, Unknown(seriesKnown));
    // A usable series is stored even after a fault, because ValidateParts later derives the
    // default tolerance from it.
    context.series = seriesKnown ? calculation.series : Series::E24;

    // An absent nominal R1 is no fault. A wrong one is named and leaves context.nominalR1 as it
    // was.
    if (calculation.nominalR1 &&
        !faults.Note(group, Input::NominalR1,
                     Magnitude(*calculation.nominalR1, SmallestResistance, LargestResistance)))
        context.nominalR1 = calculation.nominalR1;
}

// A typed resistor: needed, and from 1 ohm to 10 MOhm.
std::optional<InputFault> OwnResistor(const std::optional<double>& value)
{
    // Emptiness is a fault here; callers for which the part is optional go through TypedPart
    // instead.
    if (!value)
        return InputFault::Empty;
    if (auto fault = Magnitude(*value, SmallestOwnResistor, LargestOwnResistor))
        return fault;
    return std::nullopt;
}

// For parts that may be left out: empty passes, while a typed value must meet the same bounds as a
// required resistor.
std::optional<InputFault> TypedPart(const std::optional<double>& value)
{
    return value ? OwnResistor(value) : std::nullopt;
}

// Path for resistors the user already has. The target is either typed, and then judged like the
// main window's, or worked out from the resistors, which is why both resistors are checked before
// it.
void ValidateOwn(const Calculation& calculation, const OwnResistors& own, CheckContext& context,
                 Faults& faults)
{
    Input& group = context.calculationFault;
    const bool voltage = calculation.mode == Mode::Voltage;
    faults.Note(group, Input::Mode, Unknown(voltage || calculation.mode == Mode::Current));
    context.mode = calculation.mode;
    const bool seriesKnown =
        std::find(AllSeries.begin(), AllSeries.end(), own.series) != AllSeries.end();
    faults.Note(group, Input::Series, Unknown(seriesKnown));
    context.series = seriesKnown ? own.series : Series::E24;

    const bool r1Sound = !faults.Note(group, Input::R1, OwnResistor(own.r1));
    // In current mode this is true without reading own.r2, so a missing R2 cannot block the
    // derived target below.
    const bool r2Sound = !voltage || !faults.Note(group, Input::R2, OwnResistor(own.r2));
    if (r1Sound)
        context.nominalR1 = own.r1;
    // The mode test is needed besides r2Sound, which is also true in current mode, where own.r2
    // may be empty and must not be dereferenced. The assignment comes before the derivation
    // because DividerOutput is given context.r2.
    if (voltage && r2Sound)
        context.r2 = *own.r2;
    // The sign is dropped only for a voltage: on a negative chip -5 V becomes 5 V. A current of -1
    // A keeps its sign and is named Negative.
    const std::optional<double> typed = voltage ? Unsigned(context, own.target) : own.target;
    if (typed) {
        auto target = Magnitude(*typed, SmallestTarget, Largest);
        if (!target && voltage && context.gaps.reference == Input::None &&
            !(*typed > context.chip.vrefTyp))
            target = InputFault::TargetTooLow;
        if (!faults.Note(group, Input::Target, target))
            context.target = *typed;
    } else if (r1Sound && r2Sound) {
        // Reached only with no typed target and sound resistors. If a resistor is wrong, its own
        // fault is already recorded, so no target is derived and no second fault is added.
        const ChipRow& chip = context.chip;
        const double typical = voltage
                                   ? DividerOutput(*own.r1, context.r2, chip.vrefTyp, chip.iadjTyp)
                                   : RegulatedCurrent(*own.r1, chip.vrefTyp, chip.iadjTyp);
        // 10 MOhm over 1 ohm is 12.5 MV: beyond what any figure of the check may carry.
        if (!faults.Note(group, Input::Target, Magnitude(typical, SmallestTarget, Largest)))
            context.target = typical;
    }
}

// Path for an output that varies between two ends. The range is collected in a local and stored at
// the end even after faults; a wrong tolerance or end resistance is replaced by its default, and
// other wrong entries are left out.
void ValidateAdjustable(const AdjustableInputs& typed, CheckContext& context, Faults& faults)
{
    Input& group = context.calculationFault;
    context.mode = Mode::Voltage;  // a bench supply sets a voltage
    const bool seriesKnown =
        std::find(AllSeries.begin(), AllSeries.end(), typed.series) != AllSeries.end();
    faults.Note(group, Input::Series, Unknown(seriesKnown));
    context.series = seriesKnown ? typed.series : Series::E24;

    AdjustableRange range;
    // The range's ends are entries compared with the chip's figure exactly, as the target is.
    auto end = [&](const std::optional<double>& value) -> std::optional<InputFault> {
        // Both ends are required, so an empty one is a fault, unlike an empty target in
        // ValidateOwn.
        if (!value)
            return InputFault::Empty;
        if (auto fault = Magnitude(*value, SmallestTarget, Largest))
            return fault;
        // An end is measured against the maximum reference, where a single target is measured
        // against the typical one. It must be strictly above: with a maximum of 1.30 V, an end of
        // 1.30 V is RangeTooLow. With the reference missing there is nothing to compare with, and
        // the end passes.
        return *value > context.chip.vrefMax || context.gaps.reference != Input::None
                   ? std::nullopt
                   : std::optional(InputFault::RangeTooLow);
    };
    const std::optional<double> low = Unsigned(context, typed.low);
    const std::optional<double> high = Unsigned(context, typed.high);
    const bool lowSound = !faults.Note(group, Input::RangeLow, end(low));
    bool highSound = !faults.Note(group, Input::RangeHigh, end(high));
    // Order is judged only when both ends are sound, which also guarantees that the dereferences
    // are valid. Equal ends pass, and the fault is put on the high end alone. On a negative chip
    // the signs are already gone, so -1.5 and -12 are compared as 1.5 and 12.
    if (lowSound && highSound && *low > *high)
        highSound = !faults.Note(group, Input::RangeHigh, InputFault::LowAboveHigh);
    if (!faults.Note(group, Input::R2, OwnResistor(typed.r2)))
        context.r2 = *typed.r2;
    range.potTolerance = typed.potTolerance.value_or(DefaultPotTolerance);
    if (faults.Note(group, Input::PotTolerance, Tolerance(range.potTolerance)))
        range.potTolerance = DefaultPotTolerance;
    // Zero is allowed here, unlike for the resistors, hence Magnitude with a lowest of 0 rather
    // than OwnResistor.
    range.endResistance = typed.endResistance.value_or(DefaultEndResistance);
    if (faults.Note(group, Input::EndResistance,
                    Magnitude(range.endResistance, 0, LargestOwnResistor)))
        range.endResistance = DefaultEndResistance;
    if (!faults.Note(group, Input::FixedR1, TypedPart(typed.fixedR1)))
        range.fixedR1 = typed.fixedR1;
    if (!faults.Note(group, Input::Pot, TypedPart(typed.pot)))
        range.pot = typed.pot;
    // The ends are taken as a pair: if either is wrong, neither reaches the range and
    // context.target is left alone.
    if (lowSound && highSound) {
        range.low = *low;
        range.high = *high;
        context.target = range.low;  // the input must stay above the lowest output
    }
    context.range = range;
}

// A chip of one's own: every typed figure checked; an empty one leaves a gap, filled with the
// LM317's figure that no section will show.
constexpr double SmallestVref = 0.5, LargestVref = 5;  // V

// Builds the row by overwriting a copy of a complete one, so later code finds a number in every
// figure it needs. The two outcomes stay apart: an empty figure is marked in context.gaps, a wrong
// one in context.chipFault, and a wrong figure never enters the row.
ChipRow OwnChipRow(const OwnChip& own, CheckContext& context, Faults& faults)
{
    ChipRow row = ChipRows().front();
    row.id = Chip::Own;
    row.name = "";
    row.group = ChipGroup::Own;
    row.negative = own.negative;
    // These optional figures belong to the copied chip and have no typed counterpart here, so they
    // are emptied rather than carried over to another chip.
    row.vrefFromCurrent.reset();
    row.shortCircuitTypical.reset();
    row.packages = {};
    Input& group = context.chipFault;
    ChipGaps& gaps = context.gaps;
    // Each figure: empty, or between its bounds; the group's figures in order.
    auto figure = [&](Input input, const std::optional<double>& value, double lowest,
                      double highest) {
        // Empty counts as sound here, which lets the && chains below go on to the next figure;
        // whether something is missing is decided separately by given.
        if (!value)
            return true;
        // Two stages: Magnitude catches NaN, negatives and anything above 1e6, then the figure's
        // own bounds apply. A reference of 7 V passes the first and becomes OutsideVrefRange; a
        // junction limit of 20 passes it too and becomes OutOfRange, being under 25.
        std::optional<InputFault> fault = Magnitude(*value, 0, Largest);
        if (!fault && (*value < lowest || *value > highest))
            fault = input == Input::ChipVref ? InputFault::OutsideVrefRange
                    : *value > highest       ? InputFault::TooLarge
                                             : InputFault::OutOfRange;
        return !faults.Note(group, input, fault);
    };
    auto ordered = [&](Input input, std::initializer_list<std::optional<double>> values) {
        // Starts below any value that figure lets through, so the first typed value always passes.
        double last = -1;
        for (const auto& value : values) {
            // Empty places are skipped, so the typed neighbours are compared with each other: 1.2,
            // empty, 1.3 passes, while 1.3, empty, 1.2 is MinAboveMax. Equal values pass.
            if (!value)
                continue;
            if (*value < last)
                return !faults.Note(group, input, InputFault::MinAboveMax);
            last = *value;
        }
        return true;
    };
    auto given = [](std::initializer_list<std::optional<double>> values) {
        return std::all_of(values.begin(), values.end(),
                           [](const auto& v) { return v.has_value(); });
    };

    // The chain stops at the first fault, so the reference adds at most one error, and the order
    // is judged only on sound values. Vref and Iadj are evaluated in separate statements so that a
    // fault in one does not hide a fault in the other.
    const bool vref = figure(Input::ChipVref, own.vrefMin, SmallestVref, LargestVref) &&
                      figure(Input::ChipVref, own.vrefTyp, SmallestVref, LargestVref) &&
                      figure(Input::ChipVref, own.vrefMax, SmallestVref, LargestVref) &&
                      ordered(Input::ChipVref, {own.vrefMin, own.vrefTyp, own.vrefMax});
    const bool iadj = figure(Input::ChipIadj, own.iadjTyp, 0, 1e-3) &&
                      figure(Input::ChipIadj, own.iadjMax, 0, 1e-3) &&
                      ordered(Input::ChipIadj, {own.iadjTyp, own.iadjMax});
    // The five figures enter the row together or not at all, so typed and copied ones are never
    // mixed. Only one gap is named, a missing Vref before a missing Iadj. When all are typed but
    // one is wrong, no gap is set and chipFault alone tells of it.
    if (!given({own.vrefMin, own.vrefTyp, own.vrefMax}))
        gaps.reference = Input::ChipVref;
    else if (!given({own.iadjTyp, own.iadjMax}))
        gaps.reference = Input::ChipIadj;
    else if (vref && iadj) {
        row.vrefMin = *own.vrefMin;
        row.vrefTyp = *own.vrefTyp;
        row.vrefMax = *own.vrefMax;
        row.iadjTyp = *own.iadjTyp;
        row.iadjMax = *own.iadjMax;
    }

    if (figure(Input::ChipMinimumLoad, own.minimumLoadTypical, 0, 10) &&
        figure(Input::ChipMinimumLoad, own.minimumLoadMaximum, 0, 10) &&
        ordered(Input::ChipMinimumLoad, {own.minimumLoadTypical, own.minimumLoadMaximum})) {
        if (given({own.minimumLoadTypical, own.minimumLoadMaximum})) {
            row.minimumLoadTypical = *own.minimumLoadTypical;
            row.minimumLoadMaximum = *own.minimumLoadMaximum;
        } else {
            // The check needs both; the pairs' ceiling only the maximum, when it is typed.
            gaps.minimumLoad = Input::ChipMinimumLoad;
            // The placeholders are zero here rather than the copied row's figures. A typed typical
            // value without a maximum is not used either.
            row.minimumLoadTypical = 0;
            row.minimumLoadMaximum = own.minimumLoadMaximum.value_or(0);
        }
    }

    // Emptied before the check, so that a wrong entry leaves no limit at all instead of the copied
    // chip's.
    row.largestDifference.reset();
    if (figure(Input::ChipDifference, own.largestDifference, 1e-3, Largest)) {
        row.largestDifference = own.largestDifference;
        if (!own.largestDifference)
            gaps.difference = Input::ChipDifference;
    }

    // The dropout figure is listed first because it may not exceed the specified one: 2 V dropout
    // with 3 V specified passes, the reverse is MinAboveMax.
    if (figure(Input::ChipHeadroom, own.specifiedHeadroom, 0, 1000) &&
        figure(Input::ChipHeadroom, own.dropoutHeadroom, 0, 1000) &&
        ordered(Input::ChipHeadroom, {own.dropoutHeadroom, own.specifiedHeadroom})) {
        if (given({own.specifiedHeadroom, own.dropoutHeadroom}))
            row.headroom = {*own.specifiedHeadroom, {{{0, *own.dropoutHeadroom}}}, 1, 0};
        else
            gaps.headroom = Input::ChipHeadroom;
    }

    if (figure(Input::ChipTjMax, own.tjMax, 25, 1000)) {
        if (own.tjMax)
            row.tjMax = *own.tjMax;
        else
            gaps.tjMax = Input::ChipTjMax;
    }
    return row;
}

// The chip of one's own in any package: its typed current limit and thermal figures.
std::optional<ChipPackage> OwnOffer(const OwnChip& own, Package package, CheckContext& context,
                                    Faults& faults)
{
    // An offer is returned on every path, if need be without its thetas or its limit, so a chip of
    // one's own is never refused for its package.
    ChipPackage offer{.package = package};
    // A wrong theta is named once and carried by no figure; the limit's figures are checked
    // all the same, so that every wrong one is named.
    bool thetaSound = true;
    // After the first wrong theta the other is not examined, and both are dropped: a good JC typed
    // beside a negative JA is not carried either.
    for (const auto& theta : {own.thetaJC, own.thetaJA})
        if (theta && thetaSound)
            thetaSound =
                !faults.Note(context.chipFault, Input::ChipTheta, Magnitude(*theta, 0, Largest));
    if (thetaSound) {
        offer.thetaJC = own.thetaJC;
        offer.thetaJA = own.thetaJA;
    }
    // A point exists only when both of its coordinates are typed.
    auto point = [](const std::optional<double>& difference,
                    const std::optional<double>& current) -> std::optional<LimitPoint> {
        if (!difference || !current)
            return std::nullopt;
        return LimitPoint{*difference, *current};
    };
    const std::optional<LimitPoint> first = point(own.limitDifference, own.limitCurrent);
    const std::optional<LimitPoint> second = point(own.limitDifference2, own.limitCurrent2);
    // Goes over the single values rather than the points, so that a wrong number is named even
    // when its partner is empty. The return then leaves the limit unset without marking a gap,
    // since the fault already explains it.
    for (const auto& value :
         {own.limitDifference, own.limitCurrent, own.limitDifference2, own.limitCurrent2})
        if (value &&
            faults.Note(context.chipFault, Input::ChipLimit, Magnitude(*value, 0, Largest)))
            return offer;
    // The first point is required and the second optional, but half of a second point counts as an
    // unfinished entry. With both of its fields empty, the limit rests on the first point alone.
    if (!first || (own.limitDifference2.has_value() != own.limitCurrent2.has_value())) {
        context.gaps.limit = Input::ChipLimit;
        return offer;
    }
    // The limit must not rise with the difference: 15 V at 1.5 A followed by 40 V at 0.3 A passes,
    // while 40 V at 1.6 A is refused. Two points at the same difference are refused as well.
    if (second && (second->difference <= first->difference || second->current > first->current)) {
        faults.Note(context.chipFault, Input::ChipLimit, InputFault::MinAboveMax);
        return offer;
    }
    offer.limit = {*first, second, false};
    return offer;
}

void ValidateChip(const CheckInputs& inputs, CheckContext& context, Faults& faults)
{
    if (inputs.chip == Chip::Own) {
        context.chip = OwnChipRow(inputs.ownChip, context, faults);
        return;
    }
    const ChipRow* chip = RowOf(inputs.chip);
    // For an unknown chip the first row stands in so that the later checks have figures to work
    // with; the recorded chipFault tells them that the row is not the chosen chip.
    faults.Note(context.chipFault, Input::Chip, Unknown(chip != nullptr));
    context.chip = chip ? *chip : ChipRows().front();
}

void ValidateParts(const CheckInputs& inputs, CheckContext& context, Faults& faults)
{
    // Relies on context.series being settled already. R1 is finished before R2, because an empty
    // or wrong R2 tolerance takes over R1's value after any correction: a sound entry for R1 alone
    // therefore serves both.
    context.t1 = inputs.toleranceR1.value_or(DefaultTolerance(context.series));
    if (faults.Note(context.toleranceFault, Input::ToleranceR1, Tolerance(context.t1)))
        context.t1 = DefaultTolerance(context.series);
    context.t2 = inputs.toleranceR2.value_or(context.t1);
    if (faults.Note(context.toleranceFault, Input::ToleranceR2, Tolerance(context.t2)))
        context.t2 = context.t1;

    context.minimumLoad = inputs.minimumLoad.value_or(0);
    if (faults.Note(context.minimumLoadFault, Input::MinimumLoad,
                    Magnitude(context.minimumLoad, 0, Largest)))
        context.minimumLoad = 0;

    context.package = RowOf(inputs.package);
    std::optional<InputFault> package = Unknown(context.package != nullptr);
    if (context.package && inputs.chip == Chip::Own) {
        context.offer = OwnOffer(inputs.ownChip, inputs.package, context, faults);
    } else if (context.package && context.chipFault == Input::None) {
        if (const ChipPackage* offer = OfferOf(context.chip, inputs.package))
            context.offer = *offer;
        else
            package = InputFault::PackageNotMade;
    }
    faults.Note(context.heatFault, Input::Package, package);
    // Must come before the typed figures below, which overwrite these one by one.
    if (context.offer) {
        context.thetaJC = context.offer->thetaJC;
        context.thetaJA = context.offer->thetaJA;
    }
    // Typed figures replace the datasheet's, or stand where it has none.
    if (inputs.thetaJC &&
        !faults.Note(context.heatFault, Input::ThetaJC, Magnitude(*inputs.thetaJC, 0, Largest)))
        context.thetaJC = inputs.thetaJC;
    if (inputs.thetaJA &&
        !faults.Note(context.heatFault, Input::ThetaJA, Magnitude(*inputs.thetaJA, 0, Largest))) {
        context.thetaJA = inputs.thetaJA;
        // Set only for a typed value that proved sound, so it marks where context.thetaJA came
        // from.
        context.thetaJATyped = true;
    }
    const bool bolted = context.package && context.package->mounting == Mounting::Bolted;
    context.thetaCS = context.package ? context.package->thetaCS : 0;
    // The mounting is tested last on purpose: a wrong entry is named for any package, but a sound
    // one is used only with a bolted package. The heatsink below follows the same order.
    if (inputs.thetaCS &&
        !faults.Note(context.heatFault, Input::ThetaCS, Magnitude(*inputs.thetaCS, 0, Largest)) &&
        bolted)
        context.thetaCS = *inputs.thetaCS;
    // The lower bound is the smallest positive normal double, which turns zero into NotPositive
    // while practically any positive resistance passes.
    if (inputs.heatsink &&
        !faults.Note(context.heatFault, Input::Heatsink,
                     Magnitude(*inputs.heatsink, std::numeric_limits<double>::min(), Largest)) &&
        bolted)
        context.heatsink = inputs.heatsink;
}

// The load, the input voltages and the ambient. The sound input voltages make the supply
// (TypedSupply): this only names the wrong ones.
void ValidateCircuit(const CheckInputs& inputs, CheckContext& context, Faults& faults)
{
    Input& group = context.heatFault;
    const bool voltage = context.mode == Mode::Voltage;
    // For a voltage design the load keeps its sign, so a negative one is named. For a current
    // design on a negative chip the sign is dropped, as with the input voltages.
    const std::optional<double> load = voltage ? inputs.load : Unsigned(context, inputs.load);
    if (load && !faults.Note(group, Input::Load, Magnitude(*load, 0, Largest)))
        context.load = load;
    // One design's inputs are both typed with the sign or both without.
    const bool mixed = context.chip.negative && inputs.inputMax && inputs.inputMin &&
                       (std::signbit(*inputs.inputMax) != std::signbit(*inputs.inputMin)) &&
                       *inputs.inputMax != 0 && *inputs.inputMin != 0;
    // The signs have to be compared before Unsigned removes them: on a negative chip -15 and 10
    // would otherwise pass as 15 and 10. Both entries are named, and their other checks are
    // skipped so that each gets one fault. A zero goes with either sign.
    if (mixed) {
        faults.Note(group, Input::InputMax, InputFault::MixedSigns);
        faults.Note(group, Input::InputMin, InputFault::MixedSigns);
    }
    const std::optional<double> inputMax = Unsigned(context, inputs.inputMax);
    const std::optional<double> inputMin = Unsigned(context, inputs.inputMin);
    // An input below the output is a circuit that cannot work, which the supply judges; only
    // an order that cannot be is a typing error.
    auto validate = [&](Input input, double value, std::optional<InputFault> extra) {
        // A fault of the number itself takes precedence over the order fault, so an entry is named
        // once.
        auto fault = Magnitude(value, 0, Largest);
        faults.Note(group, input, fault ? fault : extra);
    };
    if (inputMax && !mixed)
        validate(Input::InputMax, *inputMax, std::nullopt);
    if (inputMin && !mixed) {
        const bool aboveMax =
            inputMax && Above(*inputMin, *inputMax, Magnitudes(*inputMin, *inputMax));
        validate(Input::InputMin, *inputMin,
                 aboveMax ? std::optional(InputFault::AboveInputMax) : std::nullopt);
    }

    context.ambient = inputs.ambient.value_or(DefaultAmbient);
    // Magnitude does not fit here, because a temperature below zero is sound. NaN is again tested
    // first, since the comparisons would let it through.
    std::optional<InputFault> ambient;
    if (std::isnan(context.ambient))
        ambient = InputFault::NotFinite;
    else if (std::isinf(context.ambient))
        ambient = context.ambient > 0 ? InputFault::TooLarge : InputFault::OutOfRange;
    else if (context.ambient < AbsoluteZero)
        ambient = InputFault::OutOfRange;
    else if (context.ambient > Largest)  // judged up to here, the heat's figures stay finite
        ambient = InputFault::TooLarge;
    if (faults.Note(group, Input::Ambient, ambient))
        context.ambient = DefaultAmbient;
}

}  // namespace

// The order of the calls matters: the chip gives the target its floor, the source's own check
// settles the mode and series, ValidateParts needs the series, and ValidateCircuit needs the mode.
// No step stops at a fault, so one pass gathers the errors of all of them.
CheckContext Validate(const Calculation& calculation, const CheckInputs& inputs)
{
    CheckContext context;
    Faults faults(context.errors);
    ValidateChip(inputs, context, faults);  // the target's floor is the chip's reference
    context.source = inputs.source;
    switch (inputs.source) {
    case Source::Own: ValidateOwn(calculation, inputs.own, context, faults); break;
    case Source::Adjustable: ValidateAdjustable(inputs.adjustable, context, faults); break;
    case Source::MainWindow: ValidateCalculation(calculation, context, faults); break;
    // With an unknown source none of the three paths runs, and the mode, series and target stay as
    // the context was created.
    default: faults.Note(context.calculationFault, Input::Source, InputFault::UnknownValue);
    }
    ValidateParts(inputs, context, faults);
    ValidateCircuit(inputs, context, faults);
    return context;
}

std::optional<double> Unsigned(const CheckContext& context, const std::optional<double>& value)
{
    // For a positive chip the value comes back as typed, so a negative entry is still there for
    // Magnitude to name.
    if (value && context.chip.negative)
        return std::fabs(*value);
    return value;
}

// The order of the list is the priority: the earliest group with a fault wins, whatever was
// recorded first.
Input FirstFault(std::initializer_list<Input> faults)
{
    for (const Input fault : faults)
        if (fault != Input::None)
            return fault;
    return Input::None;
}

Check Ran(Verdict verdict, Reason reason) { return {Absence::None, verdict, reason, Input::None}; }

// Carries the verdict Problem, whereas Missing below is Fine: a wrong entry counts against the
// design, an absent one does not.
Check WrongInput(Input input)
{
    return {Absence::InvalidInput, Verdict::Problem, Reason::InvalidInput, input};
}

Check Missing(Absence absence) { return {absence, Verdict::Fine, Reason::None, Input::None}; }

Check NotGiven(Input first, Input second)
{
    Check check = Missing(Absence::NotGiven);
    check.missing = {first, second};
    return check;
}

// Copies the row's figures into a result of their own. The headroom is the exception: it is
// evaluated, not copied.
ChipFigures FiguresOf(const ChipRow& chip)
{
    ChipFigures figures;
    figures.id = chip.id;
    figures.name = chip.name;
    figures.negative = chip.negative;
    figures.vrefMin = chip.vrefMin;
    figures.vrefTyp = chip.vrefTyp;
    figures.vrefMax = chip.vrefMax;
    figures.vrefFromCurrent = chip.vrefFromCurrent;
    figures.iadjTyp = chip.iadjTyp;
    figures.iadjMax = chip.iadjMax;
    figures.minimumLoadTypical = chip.minimumLoadTypical;
    figures.minimumLoadMaximum = chip.minimumLoadMaximum;
    figures.largestDifference = chip.largestDifference;
    figures.vrefSpecifiedTo = chip.vrefSpecifiedTo;
    figures.inputRecommended = chip.inputRecommended;
    figures.inputAbsolute = chip.inputAbsolute;
    // Asked without a current, because a chip's headroom may depend on it and none is known here;
    // dropoutRule records whether it does.
    const HeadroomLimits headroom = HeadroomAt(chip.headroom, std::nullopt);
    figures.specifiedHeadroom = headroom.caution;
    figures.dropoutHeadroom = headroom.problem;
    figures.dropoutRule = chip.headroom.followsCurrent();
    figures.specifiedFrom = chip.headroom.specified;
    figures.dropoutMargin = chip.headroom.margin;
    figures.tjMax = chip.tjMax;
    return figures;
}

}  // namespace trinor::design

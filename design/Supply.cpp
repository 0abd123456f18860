// Входное напряжение: the supply the regulator runs from, and whether it leaves headroom, stays
// within the chip's largest difference and within the current limit.
#include "CheckContext.h"

#include <algorithm>
#include <cmath>

namespace trinor::design {
namespace {

bool Wrong(const CheckContext& context, Input input)
{
    return std::any_of(context.errors.begin(), context.errors.end(),
                       [input](const InputError& error) { return error.input == input; });
}

// V across the chip: the headroom at the smallest input, and the largest difference in use.
struct Across {
    std::optional<ScaledFigure> headroom;    // needs an input voltage (and the load: current mode)
    std::optional<ScaledFigure> difference;  // needs Vin,max (and the load: current mode)
    std::optional<ScaledFigure> inUse;       // the same at the loaded peak, where it is known
};

// V across the chip at its lowest output from `input`; current mode needs the load.
std::optional<ScaledFigure> DifferenceFrom(const CheckContext& context, const Band& band,
                                           const std::optional<double>& input)
{
    if (!input)
        return std::nullopt;
    if (context.mode == Mode::Voltage)
        return ScaledFigure{*input - band.low, Magnitudes(*input, band.low)};
    if (!context.load)
        return std::nullopt;
    // The chip's output sits at the load's voltage plus Vref.
    const double load = *context.load, vrefMin = context.chip.vrefMin;
    return ScaledFigure{*input - load - vrefMin, Magnitudes(*input, load, vrefMin)};
}

Across AcrossOf(const CheckContext& context, const Supply& supply, const Band& band)
{
    const ChipRow& chip = context.chip;
    const auto& vinMin = supply.smallest;
    Across across;
    if (context.mode == Mode::Voltage) {
        if (vinMin)
            across.headroom = ScaledFigure{*vinMin - band.high, Magnitudes(*vinMin, band.high)};
    } else if (context.load) {
        // The chip's output sits at the load's voltage plus Vref.
        const double load = *context.load;
        if (vinMin)
            across.headroom = ScaledFigure{*vinMin - load - chip.vrefMax,
                                           Magnitudes(*vinMin, load, chip.vrefMax)};
    }
    across.difference = DifferenceFrom(context, band, supply.largest);
    across.inUse = supply.top ? DifferenceFrom(context, band, supply.top) : across.difference;
    return across;
}

Check HeadroomCheck(const SupplySection& section, const ScaledFigure& headroom, bool fromLargest)
{
    const double problem = section.headroomProblem, caution = section.headroomCaution;
    if (Below(headroom.value, 0, headroom.scale))  // the input below the output
        return Ran(Verdict::Problem, Reason::InputBelowOutput);
    if (Below(headroom.value, problem, headroom.scale + problem))
        return Ran(Verdict::Problem, Reason::HeadroomNearDropout);
    if (Below(headroom.value, caution, headroom.scale + caution))
        return Ran(Verdict::Caution, Reason::HeadroomBelowSpecified);
    if (fromLargest)  // at full load on low mains the headroom is smaller
        return Ran(Verdict::Caution, Reason::HeadroomFromLargestInput);
    return Ran(Verdict::Fine, Reason::WithinLimits);
}

// The largest difference across the chip, or for chips rated input to ground, the input;
// then the difference Vref is specified to. Without the difference (current mode, the load's
// voltage empty) the largest input is judged alone, and sound, it says what is missing.
Check DifferenceCheck(const ChipRow& chip, const std::optional<ScaledFigure>& difference,
                      double inputMax)
{
    auto above = [](double value, double scale, const std::optional<double>& limit) {
        return limit && Above(value, *limit, scale + *limit);
    };
    const double inputScale = std::fabs(inputMax);
    if (difference && above(difference->value, difference->scale, chip.largestDifference))
        return Ran(Verdict::Problem, Reason::DifferenceAboveLargest);
    if (above(inputMax, inputScale, chip.inputAbsolute))
        return Ran(Verdict::Problem, Reason::InputAboveAbsolute);
    if (above(inputMax, inputScale, chip.largestDifference))
        return Ran(Verdict::Caution, Reason::InputAboveLargestAtSwitchOn);
    if (above(inputMax, inputScale, chip.inputRecommended))
        return Ran(Verdict::Caution, Reason::InputAboveRecommended);
    if (!difference)
        return NotGiven(Input::Load);
    if (above(difference->value, difference->scale, chip.vrefSpecifiedTo))
        return Ran(Verdict::Caution, Reason::DifferenceAboveSpecified);
    return Ran(Verdict::Fine, Reason::WithinLimits);
}

Check AgainstLimit(const ScaledFigure& current, const CurrentLimit& limit, Reason above)
{
    if (!limit.guaranteed)
        return Ran(Verdict::Caution, Reason::NoGuaranteedLimit);
    if (Above(current.value, limit.limit, current.scale + limit.limit))
        return Ran(Verdict::Problem, above);
    return limit.typical ? Ran(Verdict::Caution, Reason::WithinTypicalLimit)
                         : Ran(Verdict::Fine, Reason::WithinLimits);
}

// In use at the loaded input's peak (Vin,max when typed), at switch-on at Vin,max.
void CurrentLimitChecks(const CheckContext& context, const Supply& supply, const Band& band,
                        std::optional<ScaledFigure> current,
                        const std::optional<ScaledFigure>& difference, SupplySection& section)
{
    if (context.gaps.limit != Input::None) {
        section.limitInUseCheck = section.limitAtSwitchOnCheck = NotGiven(context.gaps.limit);
        return;
    }
    // The current regulator's chip carries Imax whatever the load's voltage, and at switch-on
    // the whole input stands across it: only the difference in use needs the load.
    if (!current && context.mode == Mode::Current)
        current = ScaledFigure{band.high, band.high};
    if (!current || !supply.largest) {
        section.limitInUseCheck = section.limitAtSwitchOnCheck =
            NotGivenOf(context, supply, true, true);
        return;
    }
    section.regulatorCurrent = current->value;
    section.limitAtSwitchOn =
        CurrentLimitAt(context.offer->limit, *supply.largest, *supply.largest);
    section.limitAtSwitchOnCheck =
        AgainstLimit(*current, *section.limitAtSwitchOn, Reason::AboveCurrentLimitAtSwitchOn);
    if (!difference) {
        section.limitInUseCheck = NotGivenOf(context, supply, true, true);
        return;
    }
    section.limitInUse = CurrentLimitAt(context.offer->limit, difference->value, difference->scale);
    section.limitInUseCheck =
        AgainstLimit(*current, *section.limitInUse, Reason::AboveCurrentLimitInUse);
}

}  // namespace

Supply TypedSupply(const CheckInputs& inputs, const CheckContext& context)
{
    const auto sound = [&context](Input input, const std::optional<double>& typed) {
        return Wrong(context, input) ? std::nullopt : Unsigned(context, typed);
    };
    Supply supply;
    supply.largestGiven = inputs.inputMax.has_value();
    supply.smallestGiven = inputs.inputMin.has_value();
    supply.largest = sound(Input::InputMax, inputs.inputMax);
    supply.smallest =
        supply.smallestGiven ? sound(Input::InputMin, inputs.inputMin) : supply.largest;
    return supply;
}

std::optional<ScaledFigure> ChipCurrent(const CheckContext& context, const Band& band)
{
    if (!context.load)
        return std::nullopt;
    if (context.mode == Mode::Current)
        return ScaledFigure{band.high, band.high};
    const double divider = context.chip.vrefMax / (context.r2 * (1 - context.t2));
    return ScaledFigure{*context.load + divider, Magnitudes(*context.load, divider)};
}

Check NotGivenOf(const CheckContext& context, const Supply& supply, bool needsLargest,
                 bool needsLoad)
{
    std::array<Input, 2> missing{Input::None, Input::None};
    std::size_t count = 0;
    if (needsLargest && !supply.largest)
        missing[count++] = Input::InputMax;
    if (needsLoad && !context.load)
        missing[count++] = Input::Load;
    return NotGiven(missing[0], missing[1]);
}

SupplySection SupplyOf(const CheckContext& context, const Supply& supply, const Band* given)
{
    SupplySection section;
    const Input fault = FirstFault(
        {context.calculationFault, context.toleranceFault, context.chipFault, context.heatFault});
    if (fault != Input::None) {
        for (const auto& entry : SupplyChecks)
            section.*entry.check = WrongInput(fault);
        return section;
    }
    if (!given)
        return section;  // NotApplicable: no band without a nominal

    const bool voltage = context.mode == Mode::Voltage;
    const Band& band = *given;
    const std::optional<ScaledFigure> current = ChipCurrent(context, band);
    const Across across = AcrossOf(context, supply, band);
    // A low-dropout chip's rule follows its current; without the load, its largest figure.
    if (current && context.chip.headroom.followsCurrent())
        section.headroomCurrent = current->value;
    const HeadroomLimits limits = HeadroomAt(context.chip.headroom, section.headroomCurrent);
    section.headroomCaution = limits.caution;
    section.headroomProblem = limits.problem;
    if (context.gaps.headroom != Input::None) {
        section.headroomCheck = NotGiven(context.gaps.headroom);
    } else if (across.headroom) {
        const ScaledFigure& headroom = *across.headroom;
        section.headroom = SnappedTo(headroom.value, 0, headroom.scale);
        section.headroomFromLargest = !supply.smallestGiven;
        section.inputForHeadroom = *supply.smallest - headroom.value + section.headroomCaution;
        section.headroomCheck = HeadroomCheck(section, headroom, !supply.smallestGiven);
    } else {
        section.headroomCheck = NotGivenOf(context, supply, !supply.smallest, !voltage);
    }
    section.largestInput = supply.largest;
    if (across.difference) {
        section.difference = SnappedTo(across.difference->value, 0, across.difference->scale);
        section.differenceCheck =
            context.gaps.difference != Input::None
                ? NotGiven(context.gaps.difference)
                : DifferenceCheck(context.chip, across.difference, *supply.largest);
    } else if (supply.largest && context.gaps.difference == Input::None) {
        section.differenceCheck = DifferenceCheck(context.chip, std::nullopt, *supply.largest);
    } else {
        section.differenceCheck = NotGivenOf(context, supply, true, !voltage);
    }
    CurrentLimitChecks(context, supply, band, current, across.inUse, section);
    return section;
}

}  // namespace trinor::design

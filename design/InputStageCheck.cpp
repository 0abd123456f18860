// The input stage as the producer of the check's supply: the chip's currents from the check's
// inputs; Vin,max, Vin,min, Vin,top and Vin,heat over the current grid handed to the check; and
// the rows that need both (the aged headroom, the output ripple and the suggestions).
#include "CheckContext.h"
#include "InputStage.h"

#include <algorithm>
#include <cmath>

namespace trinor::design {
namespace {

constexpr int CurrentSteps = 10;
constexpr double SeriesResistorTolerance = 0.05;  // E24, as the check sizes Rs
// The regulator's ripple rejection [N774][LT1086]: with 10 uF from ADJ, else falling with Vout.
constexpr double BypassedRejection = 66, RejectionAt10V = 65;  // dB
constexpr double LargestSuggestedCapacitor = SuggestedCapacitors.back();

StageCheck Ran(Verdict verdict, StageReason reason) { return {Absence::None, verdict, reason}; }

// The headroom's verdict by the check's rule: 0 fine, 1 caution, 2 problem.
int HeadroomLevel(double headroom, double scale, const SupplySection& supply)
{
    if (Below(headroom, supply.headroomProblem, scale + supply.headroomProblem))
        return 2;
    if (Below(headroom, supply.headroomCaution, scale + supply.headroomCaution))
        return 1;
    return 0;
}

StageCheck AgainstLimit(double current, const CurrentLimit& limit, StageReason above)
{
    if (!limit.guaranteed)
        return Ran(Verdict::Caution, StageReason::NoGuaranteedLimit);
    if (Above(current, limit.limit, current + limit.limit))
        return Ran(Verdict::Problem, above);
    return limit.typical ? Ran(Verdict::Caution, StageReason::WithinTypicalLimit)
                         : Ran(Verdict::Fine, StageReason::WithinLimits);
}

bool Sound(const CheckContext& context)
{
    return FirstFault({context.calculationFault, context.toleranceFault, context.chipFault,
                       context.gaps.reference}) == Input::None &&
           std::none_of(context.errors.begin(), context.errors.end(),
                        [](const InputError& e) { return e.input == Input::Load; });
}

// The outputs the check judges the supply at: its band, or the bench supply's lowest setting
// and wanted top.
std::optional<Band> JudgedBandOf(const CheckContext& context, const Result& result)
{
    if (context.source == Source::Adjustable) {
        if (!result.adjustable.lowestOutput)
            return std::nullopt;
        Band band;
        band.low = *result.adjustable.lowestOutput;
        band.high = band.typical = result.adjustable.high;
        return band;
    }
    return result.spread.band;
}

// Vin,heat at each of eleven currents from Imin to Imax; empty when any collapses. From Imax
// down, each current's search starts from where the two above put each r's start angle.
std::vector<HeatingPoint> HeatingOf(const StageInputs& inputs, const StageResult& stage)
{
    const double least = stage.currents.least, most = stage.currents.most;
    std::vector<HeatingPoint> heating;
    std::vector<double> starts, above;
    for (int j = CurrentSteps; j >= 0; --j) {
        const double current = least + (most - least) * j / CurrentSteps;
        if (!above.empty()) {
            const std::vector<double> last = starts;
            for (std::size_t k = 0; k < starts.size(); ++k)
                starts[k] = 2 * last[k] - above[k];
            above = last;
        } else if (!starts.empty()) {
            above = starts;
        }
        // Imax's mean is in the stage's table already.
        const std::optional<double> heat =
            j == CurrentSteps ? stage.inputHeat : HeatInput(inputs, stage, current, &starts);
        if (!heat)
            return {};
        heating.push_back({current, *heat});
    }
    return heating;
}

}  // namespace

std::optional<StageCurrents> ChipCurrentsOf(const Calculation& calculation,
                                            const CheckInputs& inputs) noexcept
{
    CheckInputs unloaded = inputs;
    unloaded.inputMax.reset();
    unloaded.inputMin.reset();
    const CheckContext context = Validate(calculation, unloaded);
    if (!Sound(context) || !context.load)
        return std::nullopt;
    const ChipRow& chip = context.chip;
    if (context.mode == Mode::Voltage) {
        const double most =
            *context.load + chip.vrefMax / (context.r2 * (1 - context.t2)) + chip.iadjMax;
        const double least = context.minimumLoad + chip.vrefMin / (context.r2 * (1 + context.t2));
        return StageCurrents{std::min(least, most), most};
    }
    const Result result = RunCheck(calculation, unloaded);
    if (!result.spread.band)
        return std::nullopt;
    return StageCurrents{result.spread.band->low, result.spread.band->high};
}

StagedCheck RunCheckWithStage(const Calculation& calculation, const CheckInputs& inputs,
                              const StageInputs& stageInputs) noexcept
{
    StagedCheck staged;
    CheckInputs fed = inputs;
    fed.inputMax.reset();
    fed.inputMin.reset();
    const std::optional<StageCurrents> currents = ChipCurrentsOf(calculation, fed);
    if (!currents) {
        staged.stage.errors.push_back({StageInput::ChipCurrent, InputFault::Empty});
        staged.check = RunCheck(calculation, fed);
        return staged;
    }
    StageResult& stage = staged.stage = InputStageOf(stageInputs, *currents);
    // Nothing is passed on from a stage that collapses or is refused.
    if (!stage.inputMax || !stage.inputMin) {
        staged.check = RunCheck(calculation, fed);
        return staged;
    }
    fed.inputMax = *stage.inputMax;
    fed.inputMin = *stage.inputMin;
    const CheckContext context = Validate(calculation, fed);
    const std::vector<HeatingPoint> heating = HeatingOf(stageInputs, stage);
    Supply supply = TypedSupply(fed, context);
    supply.top = stage.inputTop;
    supply.heating = heating;
    staged.check = RunCheckWithSupply(calculation, fed, supply);

    const std::optional<Band> band = JudgedBandOf(context, staged.check);
    if (!band)
        return staged;
    const bool voltage = context.mode == Mode::Voltage;
    const ChipRow& chip = context.chip;
    const double load = context.load.value_or(0);
    const double outputMax = voltage ? band->high : load + chip.vrefMax;
    // The chip's power at its lowest output; the difference in use at its smallest drop.
    const double powerOutput = voltage ? band->low : load + chip.vrefMax;
    const double limitOutput = voltage ? band->low : load + chip.vrefMin;
    staged.outputMin = powerOutput;
    staged.outputMax = outputMax;
    const SupplySection& checkSupply = staged.check.supply;

    if (checkSupply.headroom && stage.inputMinAged) {
        const double aged = *stage.inputMinAged - outputMax;
        staged.agedHeadroom = aged;
        const double scale = Magnitudes(*stage.inputMinAged, outputMax);
        const int fresh = HeadroomLevel(*stage.inputMin - outputMax, scale, checkSupply);
        staged.agedHeadroomCheck = HeadroomLevel(aged, scale, checkSupply) > fresh
                                       ? Ran(Verdict::Caution, StageReason::HeadroomAgedWorse)
                                       : Ran(Verdict::Fine, StageReason::WithinLimits);
    }

    // The power over the grid the check's heat section took it over, and with the series
    // resistor that section proposes.
    const double most = currents->most;
    if (!heating.empty()) {
        const auto& proposed = staged.check.heat.seriesResistor;
        const bool rs = proposed && proposed->value;
        const double rsValue = rs ? *proposed->value : 0;
        double power = 0, withRs = 0;
        for (const HeatingPoint& point : heating) {
            const double across = point.input - powerOutput;
            power = std::max(power, across * point.current);
            if (rs)
                withRs = std::max(
                    withRs, (across - point.current * rsValue * (1 - SeriesResistorTolerance)) *
                                point.current);
        }
        staged.power = power;
        if (rs)
            staged.powerWithSeriesResistor = withRs;
    }

    // The current limit in use at the loaded peak, at switch-on at the unloaded input.
    staged.regulatorCurrent = most;
    if (context.offer && context.gaps.limit == Input::None && stage.inputTop) {
        const double difference = *stage.inputTop - limitOutput;
        staged.differenceInUse = difference;
        staged.limitInUse = CurrentLimitAt(context.offer->limit, difference,
                                           Magnitudes(*stage.inputTop, limitOutput));
        staged.limitAtSwitchOn =
            CurrentLimitAt(context.offer->limit, *stage.inputMax, *stage.inputMax);
        staged.limitInUseCheck =
            AgainstLimit(most, *staged.limitInUse, StageReason::AboveCurrentLimitInUse);
        staged.limitAtSwitchOnCheck =
            AgainstLimit(most, *staged.limitAtSwitchOn, StageReason::AboveCurrentLimitAtSwitchOn);
    }

    if (stage.troughRipple) {
        const double output = voltage ? band->typical : outputMax;
        const double rejection = stageInputs.adjustBypassed
                                     ? BypassedRejection
                                     : RejectionAt10V - 20 * std::log10(output / 10);
        staged.rejection = rejection;
        staged.outputRipple = *stage.troughRipple * std::pow(10.0, -rejection / 20);
    }

    // When the headroom falls short, what would mend it.
    const Check& headroom = checkSupply.headroomCheck;
    const bool belowOutput = headroom.reason == Reason::InputBelowOutput;
    staged.suggestionsWanted = belowOutput || (headroom.absence == Absence::None &&
                                               (headroom.reason == Reason::HeadroomBelowSpecified ||
                                                headroom.reason == Reason::HeadroomNearDropout));
    if (!staged.suggestionsWanted || context.gaps.headroom != Input::None)
        return staged;
    const std::optional<double> at =
        chip.headroom.followsCurrent() ? std::optional(most) : std::nullopt;
    const double caution =
        belowOutput ? HeadroomAt(chip.headroom, at).caution : checkSupply.headroomCaution;
    const double needed = outputMax + caution;
    const auto meets = [&](double secondary, double capacitance) {
        return SmallestInputMeets(stageInputs, stage, secondary, capacitance, needed);
    };
    const double capacitance = *stageInputs.capacitance;
    // A smaller secondary or capacitor than the one that falls short cannot meet it.
    for (const double secondary : SuggestedSecondaries)
        if (secondary > stage.secondary && meets(secondary, capacitance)) {
            staged.suggestedSecondary = secondary;
            break;
        }
    for (const double candidate : SuggestedCapacitors)
        if (candidate > capacitance && meets(stage.secondary, candidate)) {
            staged.suggestedCapacitor = candidate;
            break;
        }
    if (!staged.suggestedCapacitor)
        staged.inputAtLargestCapacitor =
            SmallestInputWith(stageInputs, stage, stage.secondary, LargestSuggestedCapacitor);
    return staged;
}

}  // namespace trinor::design

// Нагрев: the regulator's worst-case power and temperature, the cooling it needs, and whether
// its input voltage leaves headroom, stays within the chip's largest difference and within the
// current limit.
#include "CheckContext.h"
#include "ResistorSearch.h"
#include "WattLadder.h"
#include "formulaForLm317.h"

#include <algorithm>
#include <cmath>

namespace trinor::design {
namespace {

// A figure with the magnitudes it was computed from, for comparing it at a limit.
struct Figure {
    double value = 0;
    double scale = 0;
};

// What the chip sees: the worst-case power and the figures the checks compare.
struct Stress {
    std::optional<Figure> power;       // W; needs Vin,max and the load
    std::optional<Figure> current;     // A, the largest through the chip; needs the load
    std::optional<Figure> headroom;    // V; needs an input voltage (and the load: current mode)
    std::optional<Figure> difference;  // V, largest across the chip in use; needs Vin,max
};

Stress StressOf(const CheckContext& context, const Band& band)
{
    const ChipRow& chip = context.chip;
    const auto& vinMax = context.inputMax;
    const auto& vinMin = context.inputMin;
    Stress stress;
    if (context.mode == Mode::Voltage) {
        if (vinMin)
            stress.headroom = Figure{*vinMin - band.high, Magnitudes(*vinMin, band.high)};
        if (vinMax)
            stress.difference = Figure{*vinMax - band.low, Magnitudes(*vinMax, band.low)};
        if (context.load) {
            const double divider = chip.vrefMax / (context.r2 * (1 - context.t2));
            stress.current = Figure{*context.load + divider, Magnitudes(*context.load, divider)};
            if (vinMax)
                stress.power = Figure{stress.difference->value * stress.current->value,
                                      stress.difference->scale * stress.current->scale};
        }
    } else if (context.load) {
        // The chip's output sits at the load's voltage plus Vref.
        const double load = *context.load;
        if (vinMin)
            stress.headroom =
                Figure{*vinMin - load - chip.vrefMax, Magnitudes(*vinMin, load, chip.vrefMax)};
        stress.current = Figure{band.high, band.high};
        if (vinMax) {
            stress.difference =
                Figure{*vinMax - load - chip.vrefMin, Magnitudes(*vinMax, load, chip.vrefMin)};
            stress.power = Figure{(*vinMax - load - chip.vrefMax) * band.high,
                                  Magnitudes(*vinMax, load, chip.vrefMax) * band.high};
        }
    }
    return stress;
}

// The inputs a check needs that were left empty, in the form's order.
Check NotGivenOf(const CheckContext& context, bool needsMax, bool needsLoad)
{
    std::array<Input, 2> missing{Input::None, Input::None};
    std::size_t count = 0;
    if (needsMax && !context.inputMax)
        missing[count++] = Input::InputMax;
    if (needsLoad && !context.load)
        missing[count++] = Input::Load;
    return NotGiven(missing[0], missing[1]);
}

Check HeadroomCheck(const HeatSection& heat, const Figure& headroom, bool fromLargest)
{
    const double problem = heat.headroomProblem, caution = heat.headroomCaution;
    if (Below(headroom.value, problem, headroom.scale + problem))
        return Ran(Verdict::Problem, Reason::HeadroomNearDropout);
    if (Below(headroom.value, caution, headroom.scale + caution))
        return Ran(Verdict::Caution, Reason::HeadroomBelowSpecified);
    if (fromLargest)  // at full load on low mains the headroom is smaller
        return Ran(Verdict::Caution, Reason::HeadroomFromLargestInput);
    return Ran(Verdict::Fine, Reason::WithinLimits);
}

// The largest difference across the chip, or for chips rated input to ground, the input;
// then the difference Vref is specified to.
Check DifferenceCheck(const ChipRow& chip, const Figure& difference, double inputMax)
{
    auto above = [](double value, double scale, const std::optional<double>& limit) {
        return limit && Above(value, *limit, scale + *limit);
    };
    const double inputScale = std::fabs(inputMax);
    if (above(difference.value, difference.scale, chip.largestDifference))
        return Ran(Verdict::Problem, Reason::DifferenceAboveLargest);
    if (above(inputMax, inputScale, chip.inputAbsolute))
        return Ran(Verdict::Problem, Reason::InputAboveAbsolute);
    if (above(inputMax, inputScale, chip.largestDifference))
        return Ran(Verdict::Caution, Reason::InputAboveLargestAtSwitchOn);
    if (above(inputMax, inputScale, chip.inputRecommended))
        return Ran(Verdict::Caution, Reason::InputAboveRecommended);
    if (above(difference.value, difference.scale, chip.vrefSpecifiedTo))
        return Ran(Verdict::Caution, Reason::DifferenceAboveSpecified);
    return Ran(Verdict::Fine, Reason::WithinLimits);
}

Check AgainstLimit(const Figure& current, const CurrentLimit& limit, Reason above)
{
    if (!limit.guaranteed)
        return Ran(Verdict::Caution, Reason::NoGuaranteedLimit);
    if (Above(current.value, limit.limit, current.scale + limit.limit))
        return Ran(Verdict::Problem, above);
    return limit.typical ? Ran(Verdict::Caution, Reason::WithinTypicalLimit)
                         : Ran(Verdict::Fine, Reason::WithinLimits);
}

// Catalogues rate heatsinks for natural convection at a 75 degC rise; at the smaller rise
// P thetaSA one works worse, so the figure to look for is lower than the one needed.
constexpr double CatalogueRise = 75;  // degC

struct HeatsinkKind {
    double from;  // degC/W, catalogue figure, this kind's lower edge (included)
    Verdict verdict;
    Reason reason;
};
constexpr HeatsinkKind HeatsinkKinds[] = {
    {20, Verdict::Fine, Reason::HeatsinkClipOn},
    {8, Verdict::Fine, Reason::HeatsinkSmallFinned},
    {3, Verdict::Fine, Reason::HeatsinkExtrusion},
    {1, Verdict::Caution, Reason::HeatsinkLarge},
};

Check HeatsinkCheck(const Figure& needed, double power, HeatSection& heat)
{
    if (AtMost(needed.value, 0, needed.scale))
        return Ran(Verdict::Problem, Reason::NoHeatsinkCanDoIt);
    const double catalogue = needed.value * std::pow(power * needed.value / CatalogueRise, 0.25);
    heat.catalogue = catalogue;
    for (const HeatsinkKind& kind : HeatsinkKinds)
        if (AtLeast(catalogue, kind.from, catalogue + kind.from + needed.scale))
            return Ran(kind.verdict, kind.reason);
    return Ran(Verdict::Problem, Reason::HeatsinkForcedAir);
}

Check BoardCheck(const Figure& needed, const HeatSection& heat)
{
    const double thetaJC = *heat.thetaJC;
    if (AtMost(needed.value, thetaJC, needed.scale + thetaJC))
        return Ran(Verdict::Problem, Reason::NoBoardCanDoIt);
    if (heat.copperFloor &&
        Below(needed.value, *heat.copperFloor, needed.scale + *heat.copperFloor))
        return Ran(Verdict::Problem, Reason::BelowCopperFloor);
    return Ran(Verdict::Caution, Reason::BoardCopperNeeded);
}

// `tjGap`: the chip's Tj,max is not given (a chip of one's own).
void TemperatureChecks(const Figure& power, HeatSection& heat, Input tjGap)
{
    heat.power = SnappedTo(power.value, 0, power.scale);
    if (AtMost(power.value, 0, power.scale)) {
        heat.powerCheck = Ran(Verdict::Caution, Reason::NothingToDissipate);
        heat.junctionCheck = heat.coolingCheck = Missing(Absence::NotApplicable);
        return;
    }
    heat.powerCheck = Ran(Verdict::Fine, Reason::WithinLimits);
    if (tjGap != Input::None) {
        heat.junctionCheck = heat.coolingCheck = NotGiven(tjGap);
        return;
    }
    const double p = power.value;
    const double allowed = heat.tjMax - heat.junctionMargin;
    // Without a junction-to-ambient figure the cooling is worked out as if it were needed.
    bool needsCooling = true;
    if (heat.thetaJA) {
        const double junction = heat.ambient + p * *heat.thetaJA;
        const double junctionScale = std::fabs(heat.ambient) + p * *heat.thetaJA;
        heat.junction = junction;
        if (Above(junction, heat.tjMax, junctionScale + heat.tjMax))
            heat.junctionCheck = Ran(Verdict::Problem, Reason::JunctionAboveMaximum);
        else if (Above(junction, allowed, junctionScale + heat.tjMax + heat.junctionMargin))
            heat.junctionCheck = Ran(Verdict::Caution, Reason::JunctionWithinMargin);
        else
            heat.junctionCheck = Ran(Verdict::Fine, Reason::WithinLimits);
        needsCooling = heat.junctionCheck.reason != Reason::WithinLimits;
    } else {
        heat.junctionCheck = NotGiven(Input::ThetaJA);
    }
    if (heat.leadsOnly) {
        heat.coolingCheck = Missing(Absence::NotApplicable);  // nothing to cool it with
        return;
    }
    // degC/W, junction to ambient, with the magnitudes it comes from.
    const Figure budget{(allowed - heat.ambient) / p,
                        (heat.tjMax + heat.junctionMargin + std::fabs(heat.ambient)) / p};
    const Check fine = Ran(Verdict::Fine, Reason::WithinLimits);
    if (!heat.bolted)
        heat.boardNeeded = budget.value;
    if (!heat.thetaJC) {  // not published and not typed: only wanted when cooling is
        heat.coolingCheck = needsCooling ? NotGiven(Input::ThetaJC) : fine;
        return;
    }
    const double thetaJC = *heat.thetaJC;
    if (heat.bolted) {
        const Figure sink{budget.value - thetaJC - heat.thetaCS,
                          budget.scale + thetaJC + heat.thetaCS};
        heat.heatsinkNeeded = SnappedTo(sink.value, 0, sink.scale);
        heat.coolingCheck = needsCooling ? HeatsinkCheck(sink, p, heat) : fine;
    } else {
        heat.coolingCheck = needsCooling ? BoardCheck(budget, heat) : fine;
    }
}

// Current mode: R1 carries Vref / R1 only. The report rates it for the ideal R1's power.
void R1PowerCheck(const CheckContext& context, HeatSection& heat)
{
    if (context.mode != Mode::Current)
        return;
    const Input fault =
        FirstFault({context.calculationFault, context.toleranceFault, context.chipFault});
    if (fault != Input::None) {
        heat.r1PowerCheck = WrongInput(fault);
        return;
    }
    if (!context.nominalR1)
        return;  // NotApplicable
    const double vrefMax = context.chip.vrefMax;
    heat.r1PowerWorst = vrefMax * vrefMax / (*context.nominalR1 * (1 - context.t1));
    try {
        const double exact = trinor::ResistorForCurrent(context.target);
        heat.r1PowerRating =
            PickWattage(trinor::DissipatedPower(trinor::ReferenceVoltage, -1, exact));
    } catch (...) {
        heat.r1PowerCheck = Missing(Absence::NotApplicable);  // the report has no rating either
        return;
    }
    heat.r1PowerCheck = Above(*heat.r1PowerWorst, *heat.r1PowerRating,
                              Magnitudes(*heat.r1PowerWorst, *heat.r1PowerRating))
                            ? Ran(Verdict::Caution, Reason::R1PowerAboveRating)
                            : Ran(Verdict::Fine, Reason::WithinLimits);
}

void InputChecks(Check check, HeatSection& heat)
{
    for (Check* each :
         {&heat.powerCheck, &heat.junctionCheck, &heat.coolingCheck, &heat.headroomCheck,
          &heat.differenceCheck, &heat.limitInUseCheck, &heat.limitAtSwitchOnCheck})
        *each = check;
}

void CurrentLimitChecks(const CheckContext& context, const Stress& stress, HeatSection& heat)
{
    if (context.gaps.limit != Input::None) {
        heat.limitInUseCheck = heat.limitAtSwitchOnCheck = NotGiven(context.gaps.limit);
        return;
    }
    if (!stress.current || !stress.difference) {
        heat.limitInUseCheck = heat.limitAtSwitchOnCheck = NotGivenOf(context, true, true);
        return;
    }
    heat.regulatorCurrent = stress.current->value;
    heat.limitInUse =
        CurrentLimitAt(context.offer->limit, stress.difference->value, stress.difference->scale);
    heat.limitAtSwitchOn =
        CurrentLimitAt(context.offer->limit, *context.inputMax, *context.inputMax);
    heat.limitInUseCheck =
        AgainstLimit(*stress.current, *heat.limitInUse, Reason::AboveCurrentLimitInUse);
    heat.limitAtSwitchOnCheck =
        AgainstLimit(*stress.current, *heat.limitAtSwitchOn, Reason::AboveCurrentLimitAtSwitchOn);
}

constexpr double SeriesResistorTolerance = 0.05;  // E24

// The chip's power with Rs before it, at a current I: (Vin,max - I Rs (1 - 5 %) - Vout,min) I,
// a parabola whose top lies at I*; its worst case over [least, most] is there or at an end.
double ChipPowerWithRs(double inputMax, double outputMin, double rs, double least, double most)
{
    const double drop = rs * (1 - SeriesResistorTolerance);
    const double top = (inputMax - outputMin) / (2 * drop);
    const double current = std::clamp(top, least, most);
    return (inputMax - current * drop - outputMin) * current;
}

void SeriesResistorCheck(const CheckContext& context, const Band& band, const Stress& stress,
                         HeatSection& heat)
{
    const auto hot = [](const Check& check) {
        return check.absence == Absence::None && check.verdict != Verdict::Fine;
    };
    if (!hot(heat.junctionCheck) && !hot(heat.coolingCheck))
        return;  // NotApplicable: no heat to share
    // Sized on the no-load, high-mains input, Rs would make the chip drop out at full load on
    // low mains.
    if (!context.inputMinGiven || context.gaps.headroom != Input::None) {
        heat.seriesResistorCheck =
            NotGiven(context.inputMinGiven ? context.gaps.headroom : Input::InputMin);
        return;
    }
    const ChipRow& chip = context.chip;
    const bool voltage = context.mode == Mode::Voltage;
    const double load = context.load.value_or(0);
    const double outputMax = voltage ? band.high : load + chip.vrefMax;
    const double outputMin = voltage ? band.low : load + chip.vrefMin;
    const double most = stress.current->value;
    const double least =
        voltage ? context.minimumLoad + chip.vrefMin / (context.r2 * (1 + context.t2)) : band.low;
    const double inputMin = *context.inputMin, inputMax = *context.inputMax;

    SeriesResistor rs;
    rs.current = most;
    const double spare = inputMin - outputMax - heat.headroomCaution;
    const double spareScale = Magnitudes(inputMin, outputMax, heat.headroomCaution);
    rs.room = spare / most;
    const auto members = MembersOf(Series::E24);
    const auto fits = std::partition_point(members.begin(), members.end(), [&](double m) {
        return AtMost(m * (1 + SeriesResistorTolerance) * most, spare,
                      m * (1 + SeriesResistorTolerance) * most + spareScale);
    });
    if (fits == members.begin()) {
        heat.seriesResistor = rs;
        heat.seriesResistorCheck = Ran(Verdict::Caution, Reason::NoRoomForSeriesResistor);
        return;
    }
    const double value = *(fits - 1);
    rs.value = value;
    rs.headroom = inputMin - most * value * (1 + SeriesResistorTolerance) - outputMax;
    const double power = ChipPowerWithRs(inputMax, outputMin, value, std::min(least, most), most);
    rs.chipPower = power;
    HeatSection with = heat;  // the same chip, package and ambient at the lower power
    TemperatureChecks({power, Magnitudes(inputMax, outputMin) * most}, with, context.gaps.tjMax);
    rs.junction = with.junction;
    rs.junctionCheck = with.junctionCheck;
    rs.heatsinkNeeded = with.heatsinkNeeded;
    rs.catalogue = with.catalogue;
    rs.boardNeeded = with.boardNeeded;
    rs.coolingCheck = with.coolingCheck;
    rs.power = most * most * value * (1 + SeriesResistorTolerance);
    rs.rating = PickWattage(*rs.power);
    // Without a typical short-circuit figure, the most the resistor alone lets through.
    rs.shortCurrent =
        std::min(inputMax / value, chip.shortCircuitTypical.value_or(inputMax / value));
    rs.shortPower = *rs.shortCurrent * *rs.shortCurrent * value;
    heat.seriesResistor = rs;
    heat.seriesResistorCheck = Ran(Verdict::Fine, Reason::SeriesResistorProposed);
}

}  // namespace

HeatSection HeatOf(const CheckContext& context, const Band* given)
{
    HeatSection heat;
    heat.tjMax = context.chip.tjMax;
    heat.junctionMargin = JunctionMargin;
    heat.ambient = context.ambient;
    heat.thetaJC = context.thetaJC;
    heat.thetaJA = context.thetaJA;
    heat.thetaJATyped = context.thetaJATyped;
    heat.thetaJAOnBoard = !context.thetaJATyped && context.offer && context.offer->thetaJAOnBoard;
    if (context.package) {
        heat.bolted = context.package->mounting == Mounting::Bolted;
        heat.leadsOnly = context.package->mounting == Mounting::Leads;
        heat.copperFloor = context.package->copperFloor;
        heat.floorCopperArea = context.package->floorCopperArea;
    }
    heat.thetaCS = context.thetaCS;
    R1PowerCheck(context, heat);

    const Input fault = FirstFault(
        {context.calculationFault, context.toleranceFault, context.chipFault, context.heatFault});
    if (fault != Input::None) {
        InputChecks(WrongInput(fault), heat);
        return heat;
    }
    if (!given)
        return heat;  // NotApplicable: no band without a nominal

    const bool voltage = context.mode == Mode::Voltage;
    const Band& band = *given;
    const Stress stress = StressOf(context, band);
    heat.powerCheck = heat.junctionCheck = heat.coolingCheck = NotGivenOf(context, true, true);
    // A low-dropout chip's rule follows its current; without the load, its largest figure.
    if (stress.current && context.chip.headroom.followsCurrent())
        heat.headroomCurrent = stress.current->value;
    const HeadroomLimits limits = HeadroomAt(context.chip.headroom, heat.headroomCurrent);
    heat.headroomCaution = limits.caution;
    heat.headroomProblem = limits.problem;
    if (context.gaps.headroom != Input::None) {
        heat.headroomCheck = NotGiven(context.gaps.headroom);
    } else if (stress.headroom) {
        heat.headroom = SnappedTo(stress.headroom->value, 0, stress.headroom->scale);
        heat.headroomFromLargest = !context.inputMinGiven;
        heat.inputForHeadroom = *context.inputMin - stress.headroom->value + heat.headroomCaution;
        heat.headroomCheck = HeadroomCheck(heat, *stress.headroom, !context.inputMinGiven);
    } else {
        heat.headroomCheck = NotGivenOf(context, !context.inputMin, !voltage);
    }
    if (stress.difference) {
        heat.difference = SnappedTo(stress.difference->value, 0, stress.difference->scale);
        heat.differenceCheck =
            context.gaps.difference != Input::None
                ? NotGiven(context.gaps.difference)
                : DifferenceCheck(context.chip, *stress.difference, *context.inputMax);
    } else {
        heat.differenceCheck = NotGivenOf(context, true, !voltage);
    }
    if (stress.power) {
        TemperatureChecks(*stress.power, heat, context.gaps.tjMax);
        SeriesResistorCheck(context, band, stress, heat);
    }
    CurrentLimitChecks(context, stress, heat);
    return heat;
}

}  // namespace trinor::design

// Нагрев: the regulator's worst-case power and temperature, the cooling it needs, and whether
// its input voltage leaves headroom, stays within 40 V and within the current limit.
#include "CheckContext.h"
#include "WattLadder.h"
#include "formulaForLm317.h"

namespace trinor::design {
namespace {

// What the chip sees: the worst-case power and the figures the checks compare.
struct Stress {
    std::optional<double> power;       // W; needs the load
    std::optional<double> current;     // A, the largest through the chip; needs the load
    std::optional<double> headroom;    // V
    std::optional<double> difference;  // V, largest across the chip in use
};

Stress StressOf(const CheckContext& context, const Band& band)
{
    const double vinMax = *context.inputMax, vinMin = *context.inputMin;
    Stress stress;
    if (context.mode == Mode::Voltage) {
        stress.headroom = vinMin - band.high;
        stress.difference = vinMax - band.low;
        if (context.load) {
            stress.current = *context.load + VrefMax / (context.r2 * (1 - context.t2));
            stress.power = (vinMax - band.low) * *stress.current;
        }
    } else if (context.load) {
        // The chip's output sits at the load's voltage plus Vref.
        stress.headroom = vinMin - *context.load - VrefMax;
        stress.difference = vinMax - *context.load - VrefMin;
        stress.current = band.high;
        stress.power = (vinMax - *context.load - VrefMax) * band.high;
    }
    return stress;
}

Check HeadroomCheck(double headroom)
{
    if (Below(headroom, DropoutHeadroom))
        return Ran(Verdict::Problem, Reason::HeadroomNearDropout);
    if (Below(headroom, SpecifiedHeadroom))
        return Ran(Verdict::Caution, Reason::HeadroomBelowSpecified);
    return Ran(Verdict::Fine, Reason::WithinLimits);
}

Check DifferenceCheck(double difference, double inputMax)
{
    if (Above(difference, LargestDifference))
        return Ran(Verdict::Problem, Reason::DifferenceAbove40V);
    if (Above(inputMax, LargestDifference))
        return Ran(Verdict::Caution, Reason::InputAbove40VAtSwitchOn);
    return Ran(Verdict::Fine, Reason::WithinLimits);
}

void CurrentLimitChecks(const CheckContext& context, const Stress& stress, HeatSection& heat)
{
    if (!stress.current || !stress.difference) {
        heat.currentLimitCheck = Missing(Absence::NotGiven);
        return;
    }
    heat.regulatorCurrent = stress.current;
    heat.limitInUse = CurrentLimitAt(context.package, *stress.difference);
    heat.limitAtSwitchOn = CurrentLimitAt(context.package, *context.inputMax);
    if (Above(*stress.current, heat.limitInUse->limit))
        heat.currentLimitCheck = Ran(Verdict::Problem, Reason::AboveCurrentLimitInUse);
    else if (Above(*stress.current, heat.limitAtSwitchOn->limit))
        heat.currentLimitCheck = Ran(Verdict::Problem, Reason::AboveCurrentLimitAtSwitchOn);
    else
        heat.currentLimitCheck = Ran(Verdict::Fine, Reason::WithinLimits);
}

void TemperatureChecks(double power, HeatSection& heat)
{
    heat.power = power;
    if (!Above(power, 0)) {
        heat.junctionCheck = Ran(Verdict::Caution, Reason::NothingToDissipate);
        heat.coolingCheck = Missing(Absence::NotApplicable);
        return;
    }
    const double junction = heat.ambient + power * heat.thetaJA;
    const double allowed = heat.tjMax - JunctionMargin;
    heat.junction = junction;
    if (Above(junction, heat.tjMax))
        heat.junctionCheck = Ran(Verdict::Problem, Reason::JunctionAboveMaximum);
    else if (Above(junction, allowed))
        heat.junctionCheck = Ran(Verdict::Caution, Reason::JunctionWithinMargin);
    else
        heat.junctionCheck = Ran(Verdict::Fine, Reason::WithinLimits);

    const double budget = (allowed - heat.ambient) / power;  // degC/W, junction to ambient
    bool possible = true;
    if (heat.bolted) {
        heat.heatsinkNeeded = budget - heat.thetaJC - heat.thetaCS;
        possible = Above(*heat.heatsinkNeeded, 0);
    } else {
        heat.boardNeeded = budget;
        possible = Above(budget, heat.thetaJC);  // no copper gets below junction to case
    }
    if (!Above(junction, allowed))
        heat.coolingCheck = Ran(Verdict::Fine, Reason::WithinLimits);
    else if (!possible)
        heat.coolingCheck = Ran(Verdict::Problem, Reason::NoHeatsinkCanDoIt);
    else
        heat.coolingCheck =
            Ran(Verdict::Fine, heat.bolted ? Reason::HeatsinkNeeded : Reason::BoardCopperNeeded);
}

// Current mode: R1 carries Vref / R1 only. The report rates it for the ideal R1's power.
void R1PowerCheck(const CheckContext& context, HeatSection& heat)
{
    if (context.mode != Mode::Current)
        return;
    const Input fault = FirstFault({context.calculationFault, context.toleranceFault});
    if (fault != Input::None) {
        heat.r1PowerCheck = WrongInput(fault);
        return;
    }
    if (!context.nominalR1)
        return;  // NotApplicable
    heat.r1PowerWorst = VrefMax * VrefMax / (*context.nominalR1 * (1 - context.t1));
    try {
        const double exact = trinor::ResistorForCurrent(context.target);
        heat.r1PowerRating =
            PickWattage(trinor::DissipatedPower(trinor::ReferenceVoltage, -1, exact));
    } catch (...) {
        heat.r1PowerCheck = Missing(Absence::NotApplicable);  // the report has no rating either
        return;
    }
    heat.r1PowerCheck = Above(*heat.r1PowerWorst, *heat.r1PowerRating)
                            ? Ran(Verdict::Caution, Reason::R1PowerAboveRating)
                            : Ran(Verdict::Fine, Reason::WithinLimits);
}

void AllChecks(Check check, HeatSection& heat)
{
    heat.junctionCheck = heat.coolingCheck = heat.headroomCheck = heat.differenceCheck =
        heat.currentLimitCheck = check;
}

}  // namespace

HeatSection HeatOf(const CheckContext& context)
{
    HeatSection heat;
    heat.tjMax = context.chip.tjMax;
    heat.thetaJC = context.package.thetaJC;
    heat.thetaJA = context.package.thetaJA;
    heat.thetaCS = context.thetaCS;
    heat.ambient = context.ambient;
    heat.bolted = context.package.bolted;
    R1PowerCheck(context, heat);

    const Input fault = FirstFault(
        {context.calculationFault, context.toleranceFault, context.loadFault, context.heatFault});
    if (fault != Input::None) {
        AllChecks(WrongInput(fault), heat);
        return heat;
    }
    if (!context.nominalR1)
        return heat;  // NotApplicable: no band without a nominal
    AllChecks(Missing(Absence::NotGiven), heat);
    if (!context.inputMax)
        return heat;

    const Band band = BandOf(context.mode, context.target, *context.nominalR1, context.r2,
                             context.t1, context.t2);
    const Stress stress = StressOf(context, band);
    if (stress.headroom) {
        heat.headroom = stress.headroom;
        heat.headroomCheck = HeadroomCheck(*stress.headroom);
        heat.difference = stress.difference;
        heat.differenceCheck = DifferenceCheck(*stress.difference, *context.inputMax);
    }
    if (stress.power)
        TemperatureChecks(*stress.power, heat);
    CurrentLimitChecks(context, stress, heat);
    return heat;
}

}  // namespace trinor::design

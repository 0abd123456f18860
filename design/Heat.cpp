// Нагрев: the regulator's worst-case power and temperature, the cooling it needs, and a series
// resistor before it to share the heat.
#include "CheckContext.h"
#include "ResistorSearch.h"
#include "WattLadder.h"
#include "formulaForLm317.h"

#include <algorithm>
#include <cmath>

namespace trinor::design {
namespace {

constexpr double SeriesResistorTolerance = 0.05;  // E24

// An input stage's chip power: the largest over its grid of currents of
// (Vin,heat(I) - I Rs (1 - 5 %) - Vout,min) I, each current with its own mean input.
ScaledFigure HeatedPower(const std::vector<HeatingPoint>& heating, double output, double rs)
{
    std::optional<ScaledFigure> most;
    for (const HeatingPoint& point : heating) {
        const double across = point.input - point.current * rs * (1 - SeriesResistorTolerance);
        const double power = (across - output) * point.current;
        if (!most || power > most->value)
            most = ScaledFigure{power, Magnitudes(point.input, output) * point.current};
    }
    return *most;
}

// V, the lowest output, where the chip drops the most.
double PowerOutput(const CheckContext& context, const Band& band)
{
    return context.mode == Mode::Voltage ? band.low : *context.load + context.chip.vrefMax;
}

// W, worst case in the regulator; needs Vin,max (or what an input stage heats it with) and
// the load.
std::optional<ScaledFigure> PowerOf(const CheckContext& context, const Supply& supply,
                                    const Band& band, const std::optional<ScaledFigure>& current)
{
    if (!supply.largest || !current)
        return std::nullopt;
    if (!supply.heating.empty())
        return HeatedPower(supply.heating, PowerOutput(context, band), 0);
    const double vinMax = *supply.largest;
    if (context.mode == Mode::Voltage)  // the largest difference across the chip in use
        return ScaledFigure{(vinMax - band.low) * current->value,
                            Magnitudes(vinMax, band.low) * current->scale};
    // The chip's output sits at the load's voltage plus Vref.
    const double load = *context.load, vrefMax = context.chip.vrefMax;
    return ScaledFigure{(vinMax - load - vrefMax) * band.high,
                        Magnitudes(vinMax, load, vrefMax) * band.high};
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

Check HeatsinkCheck(const ScaledFigure& needed, double power, HeatSection& heat)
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

// The heatsink one has, typed by its catalogue figure: at the smaller rise it sees it works at
// thetaSA = (thetaCat (75 / P)^0.25)^0.8, the catalogue rule above solved for thetaSA.
double HeatsinkAtRise(double catalogue, double power)
{
    return std::pow(catalogue * std::pow(CatalogueRise / power, 0.25), 0.8);
}

// A junction temperature against Tj,max and the margin kept below it; `scale`: the magnitudes
// it was added up from.
Check JunctionVerdict(double junction, double scale, const HeatSection& heat)
{
    if (Above(junction, heat.tjMax, scale + heat.tjMax))
        return Ran(Verdict::Problem, Reason::JunctionAboveMaximum);
    if (Above(junction, heat.tjMax - heat.junctionMargin, scale + heat.tjMax + heat.junctionMargin))
        return Ran(Verdict::Caution, Reason::JunctionWithinMargin);
    return Ran(Verdict::Fine, Reason::WithinLimits);
}

Check BoardCheck(const ScaledFigure& needed, const HeatSection& heat)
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
void JudgeTemperatures(const ScaledFigure& power, HeatSection& heat, Input tjGap)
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
        heat.junction = junction;
        heat.junctionCheck =
            JunctionVerdict(junction, std::fabs(heat.ambient) + p * *heat.thetaJA, heat);
        needsCooling = heat.junctionCheck.reason != Reason::WithinLimits;
    } else {
        heat.junctionCheck = NotGiven(Input::ThetaJA);
    }
    // The heatsink one has decides the junction; the one without it is information then.
    if (heat.heatsinkTyped && heat.thetaJC) {
        const double sink = HeatsinkAtRise(*heat.heatsinkTyped, p);
        const double path = *heat.thetaJC + heat.thetaCS + sink;
        heat.heatsinkAtRise = sink;
        heat.junctionWithHeatsink = heat.ambient + p * path;
        heat.junctionCheck =
            JunctionVerdict(*heat.junctionWithHeatsink, std::fabs(heat.ambient) + p * path, heat);
    } else if (heat.heatsinkTyped) {
        heat.junctionCheck = NotGiven(Input::ThetaJC);
    }
    if (heat.leadsOnly) {
        heat.coolingCheck = Missing(Absence::NotApplicable);  // nothing to cool it with
        return;
    }
    // degC/W, junction to ambient, with the magnitudes it comes from.
    const ScaledFigure budget{(allowed - heat.ambient) / p,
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
        const ScaledFigure sink{budget.value - thetaJC - heat.thetaCS,
                                budget.scale + thetaJC + heat.thetaCS};
        heat.heatsinkNeeded = SnappedTo(sink.value, 0, sink.scale);
        heat.coolingCheck = needsCooling ? HeatsinkCheck(sink, p, heat) : fine;
    } else {
        heat.coolingCheck = needsCooling ? BoardCheck(budget, heat) : fine;
    }
}

// Current mode: R1 carries Vref / R1 only. The report rates it for the ideal R1's power.
void TemperatureChecks(const ScaledFigure& power, HeatSection& heat, Input tjGap)
{
    JudgeTemperatures(power, heat, tjGap);
    // With a heatsink typed the one needed is advice beside it, not a verdict of its own.
    if (heat.heatsinkTyped) {
        heat.coolingAdvice = heat.coolingCheck;
        heat.coolingCheck = Missing(Absence::NotApplicable);
    }
}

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

// The chip's power with Rs before it, at a current I: (Vin,max - I Rs (1 - 5 %) - Vout,min) I,
// a parabola whose top lies at I*; its worst case over [least, most] is there or at an end.
double ChipPowerWithRs(double inputMax, double outputMin, double rs, double least, double most)
{
    const double drop = rs * (1 - SeriesResistorTolerance);
    const double top = (inputMax - outputMin) / (2 * drop);
    const double current = std::clamp(top, least, most);
    return (inputMax - current * drop - outputMin) * current;
}

void SeriesResistorCheck(const CheckContext& context, const Supply& supply, const Band& band,
                         const ScaledFigure& current, const SupplySection& supplySection,
                         HeatSection& heat)
{
    const auto hot = [](const Check& check) {
        return check.absence == Absence::None && check.verdict != Verdict::Fine;
    };
    if (!hot(heat.junctionCheck) && !hot(heat.coolingCheck))
        return;  // NotApplicable: no heat to share
    // Sized on the no-load, high-mains input, Rs would make the chip drop out at full load on
    // low mains.
    if (!supply.smallestGiven || context.gaps.headroom != Input::None) {
        heat.seriesResistorCheck =
            NotGiven(supply.smallestGiven ? context.gaps.headroom : Input::InputMin);
        return;
    }
    const ChipRow& chip = context.chip;
    const bool voltage = context.mode == Mode::Voltage;
    const double load = context.load.value_or(0);
    const double outputMax = voltage ? band.high : load + chip.vrefMax;
    const double outputMin = voltage ? band.low : load + chip.vrefMin;
    const double most = current.value;
    const double least =
        voltage ? context.minimumLoad + chip.vrefMin / (context.r2 * (1 + context.t2)) : band.low;
    const double inputMin = *supply.smallest, inputMax = *supply.largest;

    SeriesResistor rs;
    rs.current = most;
    const double caution = supplySection.headroomCaution;
    const double spare = inputMin - outputMax - caution;
    const double spareScale = Magnitudes(inputMin, outputMax, caution);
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
    const double power =
        supply.heating.empty()
            ? ChipPowerWithRs(inputMax, outputMin, value, std::min(least, most), most)
            : HeatedPower(supply.heating, PowerOutput(context, band), value).value;
    rs.chipPower = power;
    HeatSection with = heat;  // the same chip, package and ambient at the lower power
    with.junction = with.junctionWithHeatsink = std::nullopt;
    TemperatureChecks({power, Magnitudes(inputMax, outputMin) * most}, with, context.gaps.tjMax);
    // Offered only as a way out: it must ease a verdict it is offered for.
    const auto eased = [&hot](const Check& before, const Check& after) {
        return hot(before) && after.absence == Absence::None && after.verdict < before.verdict;
    };
    if (!eased(heat.junctionCheck, with.junctionCheck) &&
        !eased(heat.coolingCheck, with.coolingCheck)) {
        rs.unhelpful = value;
        rs.value.reset();
        rs.headroom.reset();
        heat.seriesResistor = rs;
        heat.seriesResistorCheck = Ran(Verdict::Caution, Reason::SeriesResistorTooLittle);
        return;
    }
    rs.junction = with.junction;
    rs.junctionWithHeatsink = with.junctionWithHeatsink;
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

HeatSection HeatOf(const CheckContext& context, const Supply& supply, const Band* given,
                   const SupplySection& supplySection)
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
    heat.heatsinkTyped = context.heatsink;
    R1PowerCheck(context, heat);
    // Hotter around than the junction may ever be: no power is small enough. A wrong ambient
    // was put back to its default, which never is.
    if (context.chipFault == Input::None && context.gaps.tjMax == Input::None &&
        Above(context.ambient, heat.tjMax, Magnitudes(context.ambient, heat.tjMax)))
        heat.ambientCheck = Ran(Verdict::Problem, Reason::AmbientAboveJunctionMax);

    const Input fault = FirstFault(
        {context.calculationFault, context.toleranceFault, context.chipFault, context.heatFault});
    if (fault != Input::None) {
        for (Check* each : {&heat.powerCheck, &heat.junctionCheck, &heat.coolingCheck})
            *each = WrongInput(fault);
        return heat;
    }
    if (!given)
        return heat;  // NotApplicable: no band without a nominal

    const Band& band = *given;
    const std::optional<ScaledFigure> current = ChipCurrent(context, band);
    const std::optional<ScaledFigure> power = PowerOf(context, supply, band, current);
    heat.powerCheck = heat.junctionCheck = heat.coolingCheck =
        NotGivenOf(context, supply, true, true);
    if (power) {
        TemperatureChecks(*power, heat, context.gaps.tjMax);
        SeriesResistorCheck(context, supply, band, *current, supplySection, heat);
    }
    return heat;
}

}  // namespace trinor::design

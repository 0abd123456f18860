// The input stage over random transformers, rectifiers, diodes and capacitors, sound and wrong
// alike: it never crashes, hangs or trips a sanitizer; a refusal names an input and gives no
// figure; every figure it gives is finite; the supply it hands on obeys
// Vin,min <= Vin,heat <= Vin,top <= Vin,max (and the aged trough lies under the fresh one);
// a collapse hands on nothing; and run with a check, the check takes exactly that supply:
// its power from the means (each between Vin,min and Vin,max), its limit in use from Vin,top,
// its difference and switch-on from Vin,max.
//
// Input: read by FuzzedDataProvider; each number is a plausible value, anywhere in the
// doubles, or an awkward one (0, -0, NaN, infinities, the model's limits).
#include "AtLimit.h"
#include "FuzzCheck.h"
#include "FuzzNumbers.h"
#include "InputStage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using namespace trinor::design;

namespace {

constexpr double Awkward[] = {0,
                              -0.0,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              0.01,
                              0.5,
                              1,
                              1e-6,
                              10,
                              63,
                              1e6,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::max()};

double Number(FuzzedDataProvider& data, double low, double high)
{
    return fuzznumbers::Number(data, Awkward, low, high);
}

std::optional<double> Maybe(FuzzedDataProvider& data, double low, double high)
{
    return fuzznumbers::Maybe(data, Awkward, low, high);
}

using fuzznumbers::AnyOf;

StageInputs InputsOf(FuzzedDataProvider& data)
{
    StageInputs in;
    if (data.ConsumeBool()) {
        in.mains = Number(data, 100, 250);
        in.frequency = Number(data, 40, 70);
        in.mainsUp = Number(data, 0, 0.2);
        in.mainsDown = Number(data, 0, 0.2);
        in.primary = Maybe(data, 100, 250);
    }
    in.rectifier = AnyOf<Rectifier>(data, 3);
    in.secondary = Maybe(data, 3, 60);
    in.secondaryCurrent = Maybe(data, 0.05, 10);
    in.voltAmperes = Maybe(data, 1, 500);
    in.regulation = AnyOf<Regulation>(data, 3);
    in.noLoad = Maybe(data, 3, 70);
    in.measuredAt = Maybe(data, 100, 250);
    in.datasheetRegulation = Maybe(data, 0, 0.6);
    in.diode = AnyOf<Diode>(data, int(Diode::Own) + 1);
    if (in.diode == Diode::Own) {
        OwnDiode& own = in.ownDiode;
        own.lightDrop = Maybe(data, 0.1, 1);
        own.drop1 = Maybe(data, 0.2, 1.5);
        own.current1 = Maybe(data, 0.1, 5);
        own.drop2 = Maybe(data, 0.2, 2);
        own.current2 = Maybe(data, 0.1, 20);
        own.vrrm = Maybe(data, 10, 1000);
        own.ifav = Maybe(data, 0.1, 10);
        own.ifsm = Maybe(data, 1, 200);
    }
    in.capacitance = Maybe(data, 1e-5, 0.1);
    in.capacitorTolerance = Number(data, 0, 0.5);
    in.ageing = Number(data, 0, 0.5);
    in.capacitorVoltage = Maybe(data, 10, 100);
    in.rippleRating = Maybe(data, 0.1, 10);
    in.adjustBypassed = data.ConsumeBool();
    return in;
}

void RequireFinite(const char* name, const std::optional<double>& value)
{
    FUZZ_REQUIRE(!value || std::isfinite(*value), name);
}

void RequireSound(const StageResult& stage)
{
    for (const StageError& error : stage.errors)
        FUZZ_REQUIRE(error.input != StageInput::None, "a refusal names its input");
    const std::optional<double> figures[] = {
        stage.inputMax,          stage.inputMin,        stage.inputMinAged,
        stage.inputTop,          stage.inputHeat,       stage.troughRipple,
        stage.secondaryRms,      stage.capacitorRms,    stage.diodePeak,
        stage.neededVoltAmperes, stage.capacitorRating, stage.rippleRatingInUse,
        stage.diodeAverage,      stage.reverseVoltage,  stage.surgeCurrent,
        stage.surgeTime,         stage.surgeIntegral,   stage.surgeRating};
    for (const auto& figure : figures) {
        RequireFinite("every figure is finite", figure);
        FUZZ_REQUIRE(stage.errors.empty() || !figure, "a refused stage gives no figure");
    }
    if (!stage.errors.empty())
        return;
    FUZZ_REQUIRE(stage.inputMax, "a sound stage has its unloaded input");
    const bool collapse = stage.collapseCheck.absence == Absence::None;
    FUZZ_REQUIRE(collapse != stage.inputMin.has_value(), "a collapse hands on nothing");
    if (collapse)
        return;
    const auto ordered = [](double low, double high) {
        return AtMost(low, high, std::fabs(low) + std::fabs(high));
    };
    FUZZ_REQUIRE(*stage.inputMin > 0, "the trough stays above zero");
    FUZZ_REQUIRE(ordered(*stage.inputMinAged, *stage.inputMin), "aged <= Vin,min");
    FUZZ_REQUIRE(ordered(*stage.inputMin, *stage.inputHeat),
                 "Vin,min <= Vin,heat: " + std::to_string(*stage.inputMin) + " " +
                     std::to_string(*stage.inputHeat));
    FUZZ_REQUIRE(ordered(*stage.inputHeat, *stage.inputTop),
                 "Vin,heat <= Vin,top: " + std::to_string(*stage.inputHeat) + " " +
                     std::to_string(*stage.inputTop));
    FUZZ_REQUIRE(ordered(*stage.inputTop, *stage.inputMax),
                 "Vin,top <= Vin,max: " + std::to_string(*stage.inputTop) + " " +
                     std::to_string(*stage.inputMax));
}

// The check a stage feeds takes each voltage where the model puts it: the difference and the
// switch-on limit from Vin,max, the limit in use from Vin,top, the chip's power from the means
// over the current grid, which lie between Vin,min and Vin,max.
void RequireFedInOrder(const StagedCheck& staged)
{
    const StageResult& stage = staged.stage;
    const double top = *stage.inputTop, largest = *stage.inputMax, smallest = *stage.inputMin;
    const SupplySection& supply = staged.check.supply;
    const HeatSection& heat = staged.check.heat;
    for (const std::optional<double>& figure :
         {supply.headroom, supply.difference, supply.largestInput, heat.power, heat.junction,
          heat.junctionWithHeatsink, heat.heatsinkNeeded, heat.catalogue, heat.boardNeeded})
        RequireFinite("every figure of the fed check is finite", figure);
    if (supply.largestInput)
        FUZZ_REQUIRE(AtLimit(*supply.largestInput, largest, largest),
                     "the check's Vin,max is the stage's");
    if (supply.limitAtSwitchOn)
        FUZZ_REQUIRE(AtLimit(supply.limitAtSwitchOn->difference, largest, largest),
                     "switch-on at Vin,max");
    if (supply.limitInUse && staged.outputMin) {
        const double output = *staged.outputMin;
        FUZZ_REQUIRE(
            AtLimit(supply.limitInUse->difference, top - output, Magnitudes(top, output)),
            "the limit in use at Vin,top: " + std::to_string(supply.limitInUse->difference) + " " +
                std::to_string(top - output));
    }
    if (!heat.power || !staged.outputMin || !staged.power)
        return;
    // Every mean lies in [Vin,min, Vin,max]: the power over the grid lies between the trough's
    // at Imax and Vin,max's at the end of the grid where it is largest.
    const double output = *staged.outputMin, least = stage.currents.least,
                 most = stage.currents.most, power = *heat.power;
    const double scale = Magnitudes(largest, output) * (most + least);
    const double ceiling = std::max((largest - output) * most, (largest - output) * least);
    const double floor = (smallest - output) * most;
    FUZZ_REQUIRE(AtMost(power, ceiling, scale) && AtLeast(power, floor, scale),
                 "Vin,min <= Vin,heat <= Vin,max in the check's power: " + std::to_string(floor) +
                     " " + std::to_string(power) + " " + std::to_string(ceiling));
    FUZZ_REQUIRE(AtLimit(std::max(power, 0.0), *staged.power, scale),
                 "the check's power is the stage's: " + std::to_string(power) + " " +
                     std::to_string(*staged.power));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const StageInputs in = InputsOf(data);
    const double least = Number(data, 0, 0.05), most = Number(data, 0.01, 3);
    RequireSound(InputStageOf(in, {least, most}));
    if (!data.ConsumeBool())
        return 0;
    // With the check: a calculation of the main window and a load.
    const Calculation calculation{Mode::Voltage, Number(data, 1.5, 30), 240, Series::E24,
                                  Number(data, 10, 5000)};
    CheckInputs check;
    check.load = Maybe(data, 0.01, 3);
    check.inputMax = Maybe(data, 5, 40);  // typed voltages are replaced by the stage's
    const StagedCheck staged = RunCheckWithStage(calculation, check, in);
    RequireSound(staged.stage);
    const std::optional<double> figures[] = {staged.outputMin,
                                             staged.outputMax,
                                             staged.agedHeadroom,
                                             staged.power,
                                             staged.powerWithSeriesResistor,
                                             staged.regulatorCurrent,
                                             staged.differenceInUse,
                                             staged.outputRipple,
                                             staged.rejection,
                                             staged.suggestedSecondary,
                                             staged.suggestedCapacitor,
                                             staged.inputAtLargestCapacitor};
    for (const auto& figure : figures)
        RequireFinite("every figure with the check is finite", figure);
    const SupplySection& supply = staged.check.supply;
    if (staged.stage.inputMin && supply.headroom && staged.outputMax)
        FUZZ_REQUIRE(AtLimit(*supply.headroom, *staged.stage.inputMin - *staged.outputMax,
                             *staged.stage.inputMin + *staged.outputMax),
                     "the check's headroom is taken from the stage's Vin,min");
    if (!staged.stage.inputMin) {
        FUZZ_REQUIRE(!supply.headroom, "nothing handed on, no headroom");
        return 0;
    }
    RequireFedInOrder(staged);
    return 0;
}

// The inputs of one check once validated, and the sections built from them.
#pragma once

#include "AtLimit.h"
#include "DesignCheck.h"
#include "Formulas.h"
#include "Regulators.h"

#include <initializer_list>
#include <optional>
#include <vector>

namespace trinor::design {

// The bench supply's typed figures once validated (Source::Adjustable).
struct AdjustableRange {
    double low = 0, high = 0;  // V; 0 when either end is wrong
    double potTolerance = DefaultPotTolerance;
    double endResistance = DefaultEndResistance;
    std::optional<double> fixedR1, pot;  // ohms, typed
};

// A chip of one's own may leave figures empty: each names the figure to type (None: given).
struct ChipGaps {
    Input reference = Input::None;  // Vref or Iadj: every section needs them
    Input minimumLoad = Input::None;
    Input difference = Input::None;
    Input headroom = Input::None;
    Input limit = Input::None;
    Input tjMax = Input::None;
};

// The inputs with their defaults filled in. Each group names its first wrong input (None when
// all are sound), so that a section that needs the group reports that input.
struct CheckContext {
    Source source = Source::MainWindow;
    Mode mode = Mode::Voltage;
    double target = 0;  // V or A; the range's bottom for the bench supply
    double r2 = 0;      // ohms (voltage mode)
    Series series = Series::E24;
    std::optional<double> nominalR1;  // ohms; empty: the window has none
    double t1 = 0, t2 = 0;            // fractions
    double minimumLoad = 0;           // A
    // The chip's figures: the LM317's when the chip is unknown; a chip of one's own with its
    // empty figures filled by the LM317's, which `gaps` keeps every section from using.
    ChipRow chip{};
    const PackageRow* package = nullptr;     // null when unknown
    std::optional<ChipPackage> offer;        // the chip in the package; empty when not offered
    std::optional<double> thetaJC, thetaJA;  // degC/W, typed or the offer's; empty: none
    bool thetaJATyped = false;
    ChipGaps gaps;
    std::optional<double> load;       // A (voltage mode) or V (current mode)
    double ambient = DefaultAmbient;  // degC
    double thetaCS = 0;               // degC/W
    std::optional<double> heatsink;   // degC/W, catalogue figure; bolted packages only

    std::optional<AdjustableRange> range;  // Source::Adjustable

    Input calculationFault = Input::None;  // mode, target, R2, series, R1; the bench supply's
    Input toleranceFault = Input::None;    // tolerances of R1 and R2
    Input chipFault = Input::None;         // the chip
    Input minimumLoadFault = Input::None;  // the stated minimum load
    // Package, input voltages, load, ambient, thetaCS: the heat's and the supply's.
    Input heatFault = Input::None;
    std::vector<InputError> errors;
};

CheckContext Validate(const Calculation& calculation, const CheckInputs& inputs);

// A negative regulator's voltages are taken by magnitude, typed with the sign or without.
std::optional<double> Unsigned(const CheckContext& context, const std::optional<double>& value);

// V, the mean input while the chip draws `current` A.
struct HeatingPoint {
    double current = 0, input = 0;
};

// The regulator's input voltages, as magnitudes: every check that needs one reads it here.
// Made once the inputs are validated; typed today, an input stage may produce it instead.
struct Supply {
    std::optional<double> largest;   // V, Vin,max; empty: not given, or wrong
    std::optional<double> smallest;  // V, Vin,min; the largest when it is not given
    bool largestGiven = false;
    bool smallestGiven = false;  // else `smallest` is the largest, from no load on high mains
    // From an input stage, empty when typed (Vin,max then stands for both): the loaded peak
    // the current limit in use is judged at, and the mean input at each current of the grid
    // the chip's power is the largest over.
    std::optional<double> top;
    std::vector<HeatingPoint> heating;
};

// The supply as typed (CheckInputs::inputMax, inputMin), each voltage only when it is sound.
Supply TypedSupply(const CheckInputs& inputs, const CheckContext& context);

// The check with the supply an input stage produced in place of the typed one.
Result RunCheckWithSupply(const Calculation& calculation, const CheckInputs& inputs,
                          const Supply& produced) noexcept;

// A figure with the magnitudes it was computed from, for comparing it at a limit.
struct ScaledFigure {
    double value = 0;
    double scale = 0;
};

// A, the largest current through the chip at the outputs of `band`; empty without the load.
std::optional<ScaledFigure> ChipCurrent(const CheckContext& context, const Band& band);

// A check that needs the largest input voltage, the load or both, which were left empty: the
// inputs to fill, in the form's order.
Check NotGivenOf(const CheckContext& context, const Supply& supply, bool needsLargest,
                 bool needsLoad);

// The first wrong input among the groups, or None.
Input FirstFault(std::initializer_list<Input> faults);

Check Ran(Verdict verdict, Reason reason);
Check WrongInput(Input input);
Check Missing(Absence absence);
Check NotGiven(Input first, Input second = Input::None);

ChipFigures FiguresOf(const ChipRow& chip);

// The band of a nominal R1 (and R2 in voltage mode) with tolerances t1 and t2.
Band BandOf(const ChipRow& chip, Mode mode, double target, double r1, double r2, double t1,
            double t2);

SpreadSection SpreadOf(const CheckContext& context);
MinimumLoadSection MinimumLoadOf(const CheckContext& context);
TuningSection TuningOf(const CheckContext& context);
AdjustableSection AdjustableOf(const CheckContext& context, const Supply& supply);
// `band`: the outputs the supply and the heat are judged at (the nominal band, or the bench
// supply's lowest output and the wanted top); null when there is none.
SupplySection SupplyOf(const CheckContext& context, const Supply& supply, const Band* band);
// A series resistor before the regulator leaves the headroom `supplySection` asks for.
HeatSection HeatOf(const CheckContext& context, const Supply& supply, const Band* band,
                   const SupplySection& supplySection);

}  // namespace trinor::design

// Validation of the check's inputs: every wrong one is named, and the figures built from sound
// ones stay finite (the ranges below keep every product and quotient of the model far from
// overflow).
#include "CheckContext.h"

#include <cmath>

namespace trinor::design {
namespace {

// Both ends of these ranges are accepted; only the tolerance limit is itself refused.
constexpr double Largest = 1e6;                                       // V, A, degC/W
constexpr double SmallestResistance = 1e-3, LargestResistance = 1e9;  // ohms
constexpr double SmallestTarget = 1e-9;                               // V or A
constexpr double LargestTolerance = 0.5;                              // fraction, excluded

// Holds a reference to the context's error list, so it must not outlive that context. Errors are
// listed in the order of the Note calls.
class Faults {
public:
    explicit Faults(std::vector<InputError>& errors) : errors_(errors) {}

    // Records the fault, if any, and keeps the group's first. True when there was one.
    bool Note(Input& group, Input input, std::optional<InputFault> fault)
    {
        if (!fault)
            return false;
        errors_.push_back({input, *fault});
        // Later faults of the same group still reach the error list; the group keeps naming the
        // first.
        if (group == Input::None)
            group = input;
        return true;
    }

private:
    std::vector<InputError>& errors_;
};

std::optional<InputFault> Magnitude(double value, double lowest, double highest)
{
    if (!std::isfinite(value))
        return InputFault::NotFinite;
    if (value < 0)
        return InputFault::Negative;
    if (value == 0 && lowest > 0)
        return InputFault::NotPositive;
    if (value < lowest || value > highest)
        return InputFault::OutOfRange;
    return std::nullopt;
}

// Takes a fraction, not a percentage: 0.05 passes, while 5 is within Magnitude's range and so is
// reported as ToleranceTooLarge.
std::optional<InputFault> Tolerance(double value)
{
    if (auto fault = Magnitude(value, 0, Largest))
        return fault;
    if (!Below(value, LargestTolerance))
        return InputFault::ToleranceTooLarge;
    return std::nullopt;
}

// Relies on the enumerators running from 0 to `last` without gaps; one added after `last` is
// refused until the caller names it instead.
template <class Enum> bool Known(Enum value, Enum last)
{
    const auto raw = static_cast<int>(value);
    return raw >= 0 && raw <= static_cast<int>(last);
}

std::optional<InputFault> Unknown(bool known)
{
    return known ? std::nullopt : std::optional(InputFault::UnknownValue);
}

void ValidateCalculation(const Calculation& calculation, CheckContext& context, Faults& faults)
{
    Input& group = context.calculationFault;
    faults.Note(group, Input::Mode, Unknown(Known(calculation.mode, Mode::Current)));
    context.mode = calculation.mode;
    const bool voltage = calculation.mode == Mode::Voltage;

    auto target = Magnitude(calculation.target, SmallestTarget, Largest);
    // Tested only when the magnitude is sound, so a negative target keeps its own fault. A target
    // equal to the reference is refused too; a current target is not compared.
    if (!target && voltage && !Above(calculation.target, VrefTyp))
        target = InputFault::TargetTooLow;
    // A wrong value is kept out of the context: no figure may carry it.
    if (!faults.Note(group, Input::Target, target))
        context.target = calculation.target;

    // In current mode R2 is not looked at, and the context keeps its 0.
    if (voltage && !faults.Note(group, Input::R2,
                                Magnitude(calculation.r2, SmallestResistance, LargestResistance)))
        context.r2 = calculation.r2;

    // An unrecognised name is recorded, yet E24 stands in so that the default tolerances still
    // have a series to come from.
    const auto series = SeriesNamed(calculation.series);
    faults.Note(group, Input::Series, Unknown(series.has_value()));
    context.series = series.value_or(Series::E24);

    if (calculation.nominalR1 != NoNominalR1 &&
        !faults.Note(group, Input::NominalR1,
                     Magnitude(calculation.nominalR1, SmallestResistance, LargestResistance)))
        context.nominalR1 = calculation.nominalR1;
}

void ValidateParts(const CheckInputs& inputs, CheckContext& context, Faults& faults)
{
    context.t1 = inputs.toleranceR1.value_or(DefaultTolerance(context.series));
    if (faults.Note(context.toleranceFault, Input::ToleranceR1, Tolerance(context.t1)))
        context.t1 = DefaultTolerance(context.series);
    // R2 follows R1 after R1's tolerance has been repaired, so one wrong entry is not reported
    // twice. With E24, a typed R1 tolerance of 0.7 is refused, and both become 0.05 if R2's is
    // empty.
    context.t2 = inputs.toleranceR2.value_or(context.t1);
    if (faults.Note(context.toleranceFault, Input::ToleranceR2, Tolerance(context.t2)))
        context.t2 = context.t1;

    const bool chipKnown = Known(inputs.chip, Chip::LM117);
    faults.Note(context.loadFault, Input::Chip, Unknown(chipKnown));
    context.chip = DataOf(inputs.chip);
    context.minimumLoad = inputs.minimumLoad.value_or(0);
    if (faults.Note(context.loadFault, Input::MinimumLoad,
                    Magnitude(context.minimumLoad, 0, Largest)))
        context.minimumLoad = 0;
    // Set directly, not through Note, which would list the same chip error a second time.
    if (!chipKnown)
        context.heatFault = Input::Chip;

    // The pairing is judged only when chip and package are both known; otherwise one unknown value
    // would bring a second error.
    std::optional<InputFault> package = Unknown(Known(inputs.package, Package::SOT223));
    if (!package && chipKnown && !IsMadeIn(inputs.chip, inputs.package))
        package = InputFault::PackageNotMade;
    faults.Note(context.heatFault, Input::Package, package);
    context.package = DataOf(inputs.package);
    context.thetaCS = DefaultThetaCS(inputs.package);
    // A typed figure is checked for every package, but replaces the default only for a bolted one.
    if (inputs.thetaCS &&
        !faults.Note(context.heatFault, Input::ThetaCS, Magnitude(*inputs.thetaCS, 0, Largest)) &&
        context.package.bolted)
        context.thetaCS = *inputs.thetaCS;
}

void ValidateSupply(const CheckInputs& inputs, CheckContext& context, Faults& faults)
{
    Input& group = context.heatFault;
    const bool voltage = context.mode == Mode::Voltage;
    if (inputs.load && !faults.Note(group, Input::Load, Magnitude(*inputs.load, 0, Largest)))
        context.load = inputs.load;
    // The output the input must stay above: the target voltage, or the load's voltage.
    std::optional<double> output = voltage ? std::optional(context.target) : context.load;
    // Returns true when the voltage is sound. Each voltage gets one fault at most: its magnitude
    // first, then the output, then `extra`. A refused target left 0 in the context, so it cannot
    // cause a BelowOutput here.
    auto supply = [&](Input input, double value, std::optional<InputFault> extra) {
        auto fault = Magnitude(value, 0, Largest);
        if (!fault && output && Below(value, *output))
            fault = InputFault::BelowOutput;
        return !faults.Note(group, input, fault ? fault : extra);
    };
    if (inputs.inputMax && supply(Input::InputMax, *inputs.inputMax, std::nullopt))
        context.inputMax = inputs.inputMax;
    if (inputs.inputMin) {
        const bool aboveMax = inputs.inputMax && Above(*inputs.inputMin, *inputs.inputMax);
        if (supply(Input::InputMin, *inputs.inputMin,
                   aboveMax ? std::optional(InputFault::AboveInputMax) : std::nullopt))
            context.inputMin = inputs.inputMin;
    }
    // Only an empty entry takes the largest voltage; a wrong one stays empty.
    if (!inputs.inputMin)
        context.inputMin = context.inputMax;

    context.ambient = inputs.ambient.value_or(DefaultAmbient);
    // Magnitude is not used because an ambient below 0 degC is valid. The upper limit is the
    // chosen chip's, so the chip must be in the context by now.
    std::optional<InputFault> ambient;
    if (!std::isfinite(context.ambient))
        ambient = InputFault::NotFinite;
    else if (context.ambient < AbsoluteZero)
        ambient = InputFault::OutOfRange;
    else if (Above(context.ambient, context.chip.tjMax))
        ambient = InputFault::AboveJunctionMax;
    if (faults.Note(group, Input::Ambient, ambient))
        context.ambient = DefaultAmbient;
}

}  // namespace

// The order matters: the parts take default tolerances from the series, and the supply is compared
// with the mode, target and chip set before it.
CheckContext Validate(const Calculation& calculation, const CheckInputs& inputs)
{
    CheckContext context;
    Faults faults(context.errors);
    ValidateCalculation(calculation, context, faults);
    ValidateParts(inputs, context, faults);
    ValidateSupply(inputs, context, faults);
    return context;
}

// The caller's order decides which input is named when several groups have a fault.
Input FirstFault(std::initializer_list<Input> faults)
{
    for (const Input fault : faults)
        if (fault != Input::None)
            return fault;
    return Input::None;
}

Check Ran(Verdict verdict, Reason reason) { return {Absence::None, verdict, reason, Input::None}; }

// Carries Problem, so a check refused for a wrong input counts in the overall verdict.
Check WrongInput(Input input)
{
    return {Absence::InvalidInput, Verdict::Problem, Reason::InvalidInput, input};
}

// The Fine here is only a filler: the overall verdict skips checks with such an absence.
Check Missing(Absence absence) { return {absence, Verdict::Fine, Reason::None, Input::None}; }

}  // namespace trinor::design

// The whole check, the band of every series, and the small lookups of the interface.
#include "DesignCheck.h"

#include "CheckContext.h"
#include "OhmLadder.h"
#include "formulaForLm317.h"

#include <algorithm>

namespace trinor::design {
namespace {

// The worst verdict of every check that ran or was refused for a wrong input.
Verdict Overall(const Result& result)
{
    Verdict overall = result.inputErrors.empty() ? Verdict::Fine : Verdict::Problem;
    for (const NamedCheck& each : ChecksOf(result))
        if (each.check->absence == Absence::None || each.check->absence == Absence::InvalidInput)
            overall = std::max(overall, each.check->verdict);
    return overall;
}

// R1 as the main window computes it (the ideal formula), to pick each series' nominal.
std::optional<double> IdealR1(const Calculation& calculation)
{
    try {
        return calculation.mode == Mode::Voltage
                   ? trinor::LowerResistorForVoltage(calculation.r2, calculation.target)
                   : trinor::ResistorForCurrent(calculation.target);
    } catch (...) {
        return std::nullopt;
    }
}

// The outputs the heat is judged at: the nominal circuit's band, or the bench supply's lowest
// output (the most the chip drops) with the wanted top (the least headroom).
std::optional<Band> HeatBand(const CheckContext& context, const Result& result)
{
    if (context.source == Source::Adjustable) {
        const AdjustableSection& adjustable = result.adjustable;
        if (!adjustable.lowestOutput)
            return std::nullopt;
        Band band;
        band.low = *adjustable.lowestOutput;
        band.high = adjustable.high;
        band.typical = adjustable.high;
        return band;
    }
    return result.spread.band;
}

}  // namespace

Result RunCheck(const Calculation& calculation, const CheckInputs& inputs) noexcept
{
    const CheckContext context = Validate(calculation, inputs);
    Result result;
    result.inputErrors = context.errors;
    result.chip = FiguresOf(context.chip);
    result.package = inputs.package;
    result.chip.headroomGiven = context.gaps.headroom == Input::None;
    if (inputs.chip == Chip::Own)
        result.chip.name = inputs.ownChip.name;
    if (context.gaps.reference != Input::None && context.chipFault == Input::None) {
        // Without the chip's reference nothing can be worked out: every check names it.
        const Check missing = NotGiven(context.gaps.reference);
        result.spread.absence = Absence::NotGiven;
        result.spread.input = context.gaps.reference;
        for (Check* check :
             {&result.minimumLoad.check, &result.tuning.check, &result.adjustable.check,
              &result.heat.r1PowerCheck, &result.heat.powerCheck, &result.heat.junctionCheck,
              &result.heat.coolingCheck, &result.heat.headroomCheck, &result.heat.differenceCheck,
              &result.heat.limitInUseCheck, &result.heat.limitAtSwitchOnCheck})
            *check = missing;
        if (context.source != Source::Adjustable)
            result.adjustable.check = Missing(Absence::NotApplicable);
        if (context.mode != Mode::Current)
            result.heat.r1PowerCheck = Missing(Absence::NotApplicable);
        result.overall = Overall(result);
        return result;
    }
    result.spread = SpreadOf(context);
    result.minimumLoad = MinimumLoadOf(context);
    result.tuning = TuningOf(context);
    result.adjustable = AdjustableOf(context);
    const std::optional<Band> heatBand = HeatBand(context, result);
    result.heat = HeatOf(context, heatBand ? &*heatBand : nullptr);
    result.overall = Overall(result);
    return result;
}

std::array<NamedCheck, 12> ChecksOf(const Result& result) noexcept
{
    const HeatSection& heat = result.heat;
    return {{
        {"range", &result.adjustable.check},
        {"minimumLoad", &result.minimumLoad.check},
        {"tuning", &result.tuning.check},
        {"r1Power", &heat.r1PowerCheck},
        {"power", &heat.powerCheck},
        {"junction", &heat.junctionCheck},
        {"cooling", &heat.coolingCheck},
        {"headroom", &heat.headroomCheck},
        {"difference", &heat.differenceCheck},
        {"limitInUse", &heat.limitInUseCheck},
        {"limitAtSwitchOn", &heat.limitAtSwitchOnCheck},
        {"seriesResistor", &heat.seriesResistorCheck},
    }};
}

std::array<SeriesBand, 5> BandsOfAllSeries(const Calculation& calculation, Chip chip,
                                           const OwnChip& own) noexcept
{
    std::array<SeriesBand, 5> bands{};
    // Any series will do for validation: each band below uses its own.
    Calculation sound = calculation;
    sound.series = Series::E24;
    sound.nominalR1.reset();
    CheckInputs inputs;
    inputs.chip = chip;
    inputs.ownChip = own;
    const CheckContext context = Validate(sound, inputs);
    const std::optional<double> ideal = FirstFault({context.calculationFault, context.chipFault,
                                                    context.gaps.reference}) == Input::None
                                            ? IdealR1(calculation)
                                            : std::nullopt;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SeriesBand& band = bands[i];
        band.series = AllSeries[i];
        band.tolerance = DefaultTolerance(band.series);
        if (!ideal)
            continue;
        band.nominalR1 = PickNominalIn(band.series, *ideal);
        if (band.nominalR1)
            band.band = BandOf(context.chip, context.mode, context.target, *band.nominalR1,
                               context.r2, band.tolerance, band.tolerance);
    }
    return bands;
}

const char* SeriesName(Series series) noexcept
{
    switch (series) {
    case Series::E12: return "E12";
    case Series::E24: return "E24";
    case Series::E48: return "E48";
    case Series::E96: return "E96";
    case Series::E192: return "E192";
    }
    return "";
}

std::optional<Series> SeriesNamed(const std::string& name) noexcept
{
    for (const Series series : AllSeries)
        if (name == SeriesName(series))
            return series;
    return std::nullopt;
}

double DefaultTolerance(Series series) noexcept
{
    switch (series) {
    case Series::E12: return 0.10;
    case Series::E24: return 0.05;
    case Series::E48: return 0.02;
    case Series::E96: return 0.01;
    case Series::E192: return 0.005;
    }
    return 0;
}

std::optional<double> PickNominalIn(Series series, double r) noexcept
{
    double nominal = trinor::NoNominal;
    PickNominal(r, SeriesName(series), &nominal);
    if (nominal == trinor::NoNominal)
        return std::nullopt;
    return nominal;
}

double TypicalOf(Mode mode, double r1, double r2, const ChipFigures& chip) noexcept
{
    return mode == Mode::Voltage ? DividerOutput(r1, r2, chip.vrefTyp, chip.iadjTyp)
                                 : RegulatedCurrent(r1, chip.vrefTyp, chip.iadjTyp);
}

ChipFigures ChosenChipFigures(const CheckInputs& inputs) noexcept
{
    CheckInputs chip;
    chip.chip = inputs.chip;
    chip.ownChip = inputs.ownChip;
    const CheckContext context = Validate(Calculation{}, chip);
    ChipFigures figures = FiguresOf(context.chip);
    if (inputs.chip == Chip::Own)
        figures.name = inputs.ownChip.name;
    return figures;
}

bool NegativeChip(const CheckInputs& inputs) noexcept { return ChosenChipFigures(inputs).negative; }

}  // namespace trinor::design

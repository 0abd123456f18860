// The whole check, the band of every series, and the small lookups of the interface.
#include "DesignCheck.h"

#include "CheckContext.h"
#include "OhmLadder.h"
#include "formulaForLm317.h"

#include <algorithm>

namespace trinor::design {
namespace {

Verdict Worst(Verdict a, Verdict b) { return std::max(a, b); }

Verdict Overall(const Result& result)
{
    Verdict overall = result.inputErrors.empty() ? Verdict::Fine : Verdict::Problem;
    const HeatSection& heat = result.heat;
    for (const Check* check :
         {&result.minimumLoad.check, &result.tuning.check, &heat.junctionCheck, &heat.coolingCheck,
          &heat.headroomCheck, &heat.differenceCheck, &heat.currentLimitCheck, &heat.r1PowerCheck})
        if (check->absence == Absence::None || check->absence == Absence::InvalidInput)
            overall = Worst(overall, check->verdict);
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

}  // namespace

Result RunCheck(const Calculation& calculation, const CheckInputs& inputs) noexcept
{
    const CheckContext context = Validate(calculation, inputs);
    Result result;
    result.inputErrors = context.errors;
    result.spread = SpreadOf(context);
    result.minimumLoad = MinimumLoadOf(context);
    result.tuning = TuningOf(context);
    result.heat = HeatOf(context);
    result.overall = Overall(result);
    return result;
}

std::array<SeriesBand, 5> BandsOfAllSeries(const Calculation& calculation) noexcept
{
    std::array<SeriesBand, 5> bands{};
    // Any series will do for validation: each band below uses its own.
    Calculation sound = calculation;
    sound.series = SeriesName(Series::E24);
    sound.nominalR1 = NoNominalR1;
    const CheckContext context = Validate(sound, CheckInputs{});
    const std::optional<double> ideal =
        context.calculationFault == Input::None ? IdealR1(calculation) : std::nullopt;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SeriesBand& band = bands[i];
        band.series = AllSeries[i];
        band.tolerance = DefaultTolerance(band.series);
        if (!ideal)
            continue;
        band.nominalR1 = PickNominalIn(band.series, *ideal);
        if (band.nominalR1)
            band.band = BandOf(context.mode, context.target, *band.nominalR1, context.r2,
                               band.tolerance, band.tolerance);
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
    double nominal = NoNominalR1;
    PickNominal(r, SeriesName(series), &nominal);
    if (nominal == NoNominalR1)
        return std::nullopt;
    return nominal;
}

double DefaultThetaCS(Package package) noexcept
{
    switch (package) {
    case Package::TO220: return 1.5;
    case Package::TO3: return 0.5;
    case Package::D2PAK:
    case Package::SOT223: return 0;
    }
    return 0;
}

bool IsMadeIn(Chip chip, Package package) noexcept
{
    return chip != Chip::LM117 || package == Package::TO3;
}

}  // namespace trinor::design

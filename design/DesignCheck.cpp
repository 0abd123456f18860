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
    ForEachCheck(result, [&overall](const char*, const Check& check, Offered) {
        if (check.absence == Absence::None || check.absence == Absence::InvalidInput)
            overall = std::max(overall, check.verdict);
    });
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

// Whether a check is offered for this circuit at all.
bool OfferedFor(Offered offered, const CheckContext& context)
{
    switch (offered) {
    case Offered::Always: return true;
    case Offered::BenchSupply: return context.source == Source::Adjustable;
    case Offered::CurrentMode: return context.mode == Mode::Current;
    case Offered::OnDemand: break;
    }
    return false;
}

// The outputs the supply and the heat are judged at: the nominal circuit's band, or the bench
// supply's lowest output (the most the chip drops) with the wanted top (the least headroom).
std::optional<Band> JudgedBand(const CheckContext& context, const Result& result)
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

// Every input a left-out check asks for, first met first.
std::vector<Input> NotGivenOf(const Result& result)
{
    std::vector<Input> inputs;
    ForEachCheck(result, [&inputs](const char*, const Check& check, Offered) {
        if (check.absence != Absence::NotGiven)
            return;
        for (const Input input : check.missing)
            if (input != Input::None &&
                std::find(inputs.begin(), inputs.end(), input) == inputs.end())
                inputs.push_back(input);
    });
    return inputs;
}

Result Judge(const Calculation& calculation, const CheckInputs& inputs,
             const Supply* produced = nullptr) noexcept;

// The headroom of the same design with one input changed; empty when that one is refused.
std::optional<SupplySection> SupplyWith(const Calculation& calculation, const CheckInputs& inputs)
{
    Result result = Judge(calculation, inputs);
    if (!result.inputErrors.empty() || result.supply.headroomCheck.absence != Absence::None)
        return std::nullopt;
    return result.supply;
}

// A headroom caution or problem: what a tighter series, a lower output or another chip would
// make of it, each worked with every other input kept.
HeadroomRemedies RemediesOf(const Calculation& calculation, const CheckInputs& inputs,
                            const Result& result)
{
    HeadroomRemedies remedies;
    const SupplySection& supply = result.supply;
    const Verdict now = supply.headroomCheck.verdict;
    if (supply.headroom && supply.inputForHeadroom) {
        // The smallest input less the headroom wanted is the most the output may reach.
        const double input = *supply.inputForHeadroom - supply.headroomCaution + *supply.headroom;
        const double top = input - supply.headroomCaution -
                           (calculation.mode == Mode::Voltage ? 0 : result.chip.vrefMax);
        if (top > 0)
            remedies.output = top;
    }
    if (inputs.source == Source::MainWindow && calculation.nominalR1) {
        const auto chosen = std::find(AllSeries.begin(), AllSeries.end(), calculation.series);
        const std::optional<double> ideal = IdealR1(calculation);
        for (auto series = chosen; ideal && series != AllSeries.end(); ++series) {
            if (series == chosen)
                continue;
            Calculation tighter = calculation;
            tighter.series = *series;
            tighter.nominalR1 = PickNominalIn(*series, *ideal);
            if (!tighter.nominalR1)
                continue;
            // A series changed in the main window brings its usual tolerance for both.
            CheckInputs parts = inputs;
            parts.toleranceR1 = parts.toleranceR2 = DefaultTolerance(*series);
            const std::optional<SupplySection> with = SupplyWith(tighter, parts);
            if (with && with->headroom && with->headroomCheck.verdict < now) {
                remedies.series = *series;
                remedies.seriesTolerance = *parts.toleranceR1;
                remedies.seriesHeadroom = *with->headroom;
                remedies.seriesCheck = with->headroomCheck;
                break;
            }
        }
    }
    for (const ChipRow& row : ChipRows()) {
        if (row.id == result.chip.id || row.negative != result.chip.negative ||
            !OfferOf(row, inputs.package))
            continue;
        CheckInputs other = inputs;
        other.chip = row.id;
        const std::optional<SupplySection> with = SupplyWith(calculation, other);
        if (with && with->headroom && with->headroomCheck.verdict < now)
            remedies.chips.push_back({row.id, *with->headroom, with->headroomCheck});
    }
    std::stable_sort(
        remedies.chips.begin(), remedies.chips.end(), [](const ChipRemedy& a, const ChipRemedy& b) {
            return a.check.verdict != b.check.verdict ? a.check.verdict < b.check.verdict
                                                      : a.headroom > b.headroom;
        });
    return remedies;
}

Result Judge(const Calculation& calculation, const CheckInputs& inputs,
             const Supply* produced) noexcept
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
        // Without the chip's reference nothing can be worked out: every check offered here
        // names it.
        const Check missing = NotGiven(context.gaps.reference);
        result.spread.absence = Absence::NotGiven;
        result.spread.input = context.gaps.reference;
        ForEachCheck(result, [&](const char*, Check& check, Offered offered) {
            if (OfferedFor(offered, context))
                check = missing;
        });
        result.overall = Overall(result);
        result.notGiven = NotGivenOf(result);
        return result;
    }
    // The regulator's input voltages as typed, or as an input stage produced them.
    const Supply supply = produced ? *produced : TypedSupply(inputs, context);
    result.spread = SpreadOf(context);
    result.minimumLoad = MinimumLoadOf(context);
    result.tuning = TuningOf(context);
    result.adjustable = AdjustableOf(context, supply);
    const std::optional<Band> band = JudgedBand(context, result);
    const Band* judged = band ? &*band : nullptr;
    result.supply = SupplyOf(context, supply, judged);
    result.heat = HeatOf(context, supply, judged, result.supply);
    result.overall = Overall(result);
    result.notGiven = NotGivenOf(result);
    return result;
}

// The remedies are worked with each input changed and the supply typed: the headroom they
// compare is the same from either.
Result RunCheckOn(const Calculation& calculation, const CheckInputs& inputs,
                  const Supply* produced) noexcept
{
    Result result = Judge(calculation, inputs, produced);
    const Check& headroom = result.supply.headroomCheck;
    if (headroom.absence == Absence::None && headroom.verdict != Verdict::Fine &&
        headroom.reason != Reason::HeadroomFromLargestInput)
        result.supply.remedies = RemediesOf(calculation, inputs, result);
    return result;
}

}  // namespace

Result RunCheck(const Calculation& calculation, const CheckInputs& inputs) noexcept
{
    return RunCheckOn(calculation, inputs, nullptr);
}

Result RunCheckWithSupply(const Calculation& calculation, const CheckInputs& inputs,
                          const Supply& produced) noexcept
{
    return RunCheckOn(calculation, inputs, &produced);
}

std::vector<NamedCheck> ChecksOf(const Result& result)
{
    std::vector<NamedCheck> checks;
    ForEachCheck(result, [&checks](const char* name, const Check& check, Offered) {
        checks.push_back({name, &check});
    });
    return checks;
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

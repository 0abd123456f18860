// The design check: the whole check for one calculation as the window asks for it, the band of
// every series beside it, and the two-resistor search alone, for every series; the whole check
// on own resistors and on a bench supply, each hot enough for the series resistor's row; and
// with every part around the chip typed.
// Targets (reported, never enforced): the whole check < 1 ms, the E192 search < 0.5 ms.
#include "DesignCheck.h"
#include "Regulators.h"
#include "ResistorSearch.h"

#include <benchmark/benchmark.h>

namespace {

using namespace trinor::design;

// The main window's default request, 12.6 V with R2 = 240 ohms, and its nominal in each series;
// everything the check can be given is given, so that every section runs.
Calculation Request(Series series)
{
    const double nominals[] = {2200, 2200, 2150, 2150, 2180};
    return {Mode::Voltage, 12.6, 240, series, nominals[static_cast<int>(series)]};
}

CheckInputs Everything()
{
    CheckInputs in;
    in.inputMax = 20;
    in.inputMin = 17;
    in.load = 0.5;
    in.minimumLoad = 0.002;
    return in;
}

void BM_WholeCheck(benchmark::State& state)
{
    const auto series = static_cast<Series>(state.range(0));
    const Calculation calculation = Request(series);
    const CheckInputs inputs = Everything();
    for (auto _ : state) {
        Result result = RunCheck(calculation, inputs);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(std::string(SeriesName(series)) + ", target < 1 ms");
}
BENCHMARK(BM_WholeCheck)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// Every chip of the family in its first package, and a chip of one's own with the LM317's
// figures typed, each with E192 (the longest search) and everything given.
void BM_WholeCheckChip(benchmark::State& state)
{
    const auto rows = ChipRows();
    const auto index = static_cast<std::size_t>(state.range(0));
    const bool own = index == rows.size();
    CheckInputs inputs = Everything();
    inputs.chip = own ? Chip::Own : rows[index].id;
    inputs.package = own ? Package::TO220 : rows[index].packages.front().package;
    if (own) {
        OwnChip& chip = inputs.ownChip;
        chip.name = "own";
        chip.vrefMin = 1.20, chip.vrefTyp = 1.25, chip.vrefMax = 1.30;
        chip.iadjTyp = 50e-6, chip.iadjMax = 100e-6;
        chip.minimumLoadTypical = 3.5e-3, chip.minimumLoadMaximum = 10e-3;
        chip.largestDifference = 40, chip.specifiedHeadroom = 3, chip.dropoutHeadroom = 2.5;
        chip.limitDifference = 15, chip.limitCurrent = 1.5;
        chip.limitDifference2 = 40, chip.limitCurrent2 = 0.15;
        chip.tjMax = 125, chip.thetaJC = 5, chip.thetaJA = 65;
    }
    const Calculation calculation = Request(Series::E192);
    if (!RunCheck(calculation, inputs).inputErrors.empty())
        state.SkipWithError("the chip's check has wrong inputs");
    for (auto _ : state) {
        Result result = RunCheck(calculation, inputs);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(std::string(own ? "own chip" : rows[index].name) + ", E192, target < 1 ms");
}
BENCHMARK(BM_WholeCheckChip)->DenseRange(0, int(ChipRows().size()))->Unit(benchmark::kMicrosecond);

// Everything given, and the heat high enough that the series resistor before the regulator is
// sized: 19 V at both ends of the input, 1 A, TO-220 at 50 degC.
CheckInputs Hot()
{
    CheckInputs in;
    in.package = Package::TO220;
    in.inputMax = 19;
    in.inputMin = 19;
    in.load = 1;
    in.ambient = 50;
    return in;
}

bool SeriesResistorSized(const Result& result)
{
    return result.heat.seriesResistor && result.heat.seriesResistor->value;
}

// Own resistors: 12 V from R2 = 240 ohms and R1 = 2 kOhm as built; the suggestions (pairs,
// trimmer, two resistors for one) are searched in the series chosen for them.
void BM_WholeCheckOwn(benchmark::State& state)
{
    const auto series = static_cast<Series>(state.range(0));
    const Calculation calculation{Mode::Voltage, 12, 240, Series::E24, std::nullopt};
    CheckInputs inputs = Hot();
    inputs.source = Source::Own;
    inputs.own = {.r1 = 2000, .r2 = 240, .target = 12, .series = series};
    if (!SeriesResistorSized(RunCheck(calculation, inputs)))
        state.SkipWithError("the series resistor's row did not run");
    for (auto _ : state) {
        Result result = RunCheck(calculation, inputs);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(std::string(SeriesName(series)) + ", series resistor sized, target < 1 ms");
}
BENCHMARK(BM_WholeCheckOwn)
    ->Arg(int(Series::E24))
    ->Arg(int(Series::E192))
    ->Unit(benchmark::kMicrosecond);

// A bench supply, 3 ... 12 V with R2 = 240 ohms, Rf and the potentiometer proposed from the
// series.
void BM_WholeCheckAdjustable(benchmark::State& state)
{
    const auto series = static_cast<Series>(state.range(0));
    const Calculation calculation{Mode::Voltage, 12, 240, Series::E24, std::nullopt};
    CheckInputs inputs = Hot();
    inputs.source = Source::Adjustable;
    inputs.adjustable.low = 3;
    inputs.adjustable.high = 12;
    inputs.adjustable.r2 = 240;
    inputs.adjustable.series = series;
    const Result once = RunCheck(calculation, inputs);
    if (!once.adjustable.pot || !SeriesResistorSized(once))
        state.SkipWithError("the bench supply or the series resistor's row did not run");
    for (auto _ : state) {
        Result result = RunCheck(calculation, inputs);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(std::string(SeriesName(series)) + ", series resistor sized, target < 1 ms");
}
BENCHMARK(BM_WholeCheckAdjustable)
    ->Arg(int(Series::E24))
    ->Arg(int(Series::E192))
    ->Unit(benchmark::kMicrosecond);

// Every part around the chip typed as well, so that each capacitor, its rating and the ripple
// accepted are judged: the main window's default request in E192 with everything given.
void BM_WholeCheckParts(benchmark::State& state)
{
    const Calculation calculation = Request(Series::E192);
    CheckInputs inputs = Everything();
    inputs.parts = {.input = 0.1e-6,
                    .inputRating = 25,
                    .output = 47e-6,
                    .outputRating = 16,
                    .adjust = 10e-6,
                    .adjustRating = 16,
                    .acceptedRipple = 1e-3};
    const Result once = RunCheck(calculation, inputs);
    if (!once.inputErrors.empty() || once.aroundChip.outputCheck.absence != Absence::None)
        state.SkipWithError("the parts around the chip were not judged");
    for (auto _ : state) {
        Result result = RunCheck(calculation, inputs);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel("E192, every part typed, target < 1 ms");
}
BENCHMARK(BM_WholeCheckParts)->Unit(benchmark::kMicrosecond);

void BM_BandsOfAllSeries(benchmark::State& state)
{
    const Calculation calculation = Request(Series::E24);
    for (auto _ : state) {
        auto bands = BandsOfAllSeries(calculation);
        benchmark::DoNotOptimize(bands);
    }
}
BENCHMARK(BM_BandsOfAllSeries)->Unit(benchmark::kMicrosecond);

// The best pair in series and the best pair in parallel for the R1 that counts Iadj,
// (12.6 - 1.25) / (1.25/240 + 50 uA) = 2157.5 ohms, over 1 ohm ... 10 MOhm.
void BM_TwoResistorSearch(benchmark::State& state)
{
    const auto series = static_cast<Series>(state.range(0));
    const auto members = MembersFrom(MembersOf(series), LowestPairMember);
    double target = 2157.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(target);
        auto inSeries = BestSeriesPair(members, target);
        auto inParallel = BestParallelPair(members, target);
        benchmark::DoNotOptimize(inSeries);
        benchmark::DoNotOptimize(inParallel);
    }
    state.SetLabel(std::string(SeriesName(series)) + ", " + std::to_string(members.size()) +
                   " members" + (series == Series::E192 ? ", target < 0.5 ms" : ""));
}
BENCHMARK(BM_TwoResistorSearch)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

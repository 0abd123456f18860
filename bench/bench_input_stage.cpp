// The design check with the input stage in front of it: one corner of the rectifier and
// capacitor (`Periodic`), the stage's table alone, and the whole check from the transformer,
// for a measured regulation (one r) and a band (eleven), with the headroom fine (no
// suggestions) and short of it (the suggestions scan). Target (reported, never enforced): the
// whole check with the stage < 1 ms.
#include "DesignCheck.h"
#include "InputStage.h"

#include <benchmark/benchmark.h>

namespace {

using namespace trinor::design;

// The worked example's transformer: 15 V / 2 A, bridge of 1N4001, 4700 uF.
StageInputs Transformer(double secondary, bool band)
{
    StageInputs in;
    in.secondary = secondary;
    in.secondaryCurrent = 2;
    in.regulation = band ? Regulation::Unknown : Regulation::Measured;
    in.noLoad = secondary * 1.1;
    in.capacitance = 4700e-6;
    return in;
}

void BM_Periodic(benchmark::State& state)
{
    for (auto _ : state) {
        Waveform w = Periodic(21.00107, 0.95, 2.0, 3760e-6, 1, 50, true);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_Periodic)->Unit(benchmark::kMicrosecond);

void BM_StageTable(benchmark::State& state)
{
    const StageInputs in = Transformer(15, state.range(0) != 0);
    for (auto _ : state) {
        StageResult stage = InputStageOf(in, {0.00495, 1.005571});
        benchmark::DoNotOptimize(stage);
    }
    state.SetLabel(state.range(0) ? "regulation unknown, 11 r" : "measured, 1 r");
}
BENCHMARK(BM_StageTable)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// LM317 12 V from 240 / 2.05 kOhm E96 at 1 A: 15 V leaves too little headroom (the
// suggestions run), 18 V is enough.
void BM_WholeCheckWithStage(benchmark::State& state)
{
    const bool band = state.range(0) != 0;
    const double secondary = state.range(1) ? 15 : 18;
    const StageInputs stage = Transformer(secondary, band);
    const Calculation calculation{Mode::Voltage, 12, 240, Series::E96, 2050};
    CheckInputs inputs;
    inputs.load = 1;
    for (auto _ : state) {
        StagedCheck staged = RunCheckWithStage(calculation, inputs, stage);
        benchmark::DoNotOptimize(staged);
    }
    state.SetLabel(std::string(band ? "11 r" : "1 r") + (secondary == 15 ? ", suggestions" : "") +
                   ", target < 1 ms");
}
BENCHMARK(BM_WholeCheckWithStage)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

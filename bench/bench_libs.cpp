// Per-call cost of the two libraries, through their C interface as the program calls them.
#include "OhmLadder.h"
#include "WattLadder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>

namespace {

// Resistances spread evenly on a log scale over the covered decades, visited in a scrambled
// order so that neither the branch predictor nor the cache learns the sequence.
constexpr std::size_t Count = 4096;

std::array<double, Count> Resistances()
{
    std::array<double, Count> values{};
    for (std::size_t i = 0; i < Count; ++i) {
        const std::size_t k = (i * 2654435761u) % Count;
        values[i] = 0.1 * std::pow(1e8, (k + 0.5) / Count);
    }
    return values;
}

const std::array<double, Count> Values = Resistances();

constexpr const char* SeriesNames[] = {"E12", "E24", "E48", "E96", "E192"};

void BM_PickNominal(benchmark::State& state)
{
    const char* series = SeriesNames[state.range(0)];
    std::size_t i = 0;
    double nominal = 0;
    for (auto _ : state) {
        PickNominal(Values[i++ % Count], series, &nominal);
        benchmark::DoNotOptimize(nominal);
    }
    state.SetLabel(series);
}
BENCHMARK(BM_PickNominal)->DenseRange(0, 4);

// The main window's default request: 12.6 V with R2 = 240 ohms gives R1 = 2179.2 ohms.
void BM_PickNominal_Default(benchmark::State& state)
{
    double value = 2179.2, nominal = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        PickNominal(value, "E24", &nominal);
        benchmark::DoNotOptimize(nominal);
    }
}
BENCHMARK(BM_PickNominal_Default);

// Outside the covered decades and an unknown series: the early answers.
void BM_PickNominal_NoAnswer(benchmark::State& state)
{
    double value = 5e7, nominal = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        PickNominal(value, state.range(0) == 0 ? "E24" : "E7", &nominal);
        benchmark::DoNotOptimize(nominal);
    }
    state.SetLabel(state.range(0) == 0 ? "out of range" : "unknown series");
}
BENCHMARK(BM_PickNominal_NoAnswer)->Arg(0)->Arg(1);

void BM_PickWattage(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(PickWattage(Values[i++ % Count] * 1e-6));  // 0.1 uW .. 10 W
}
BENCHMARK(BM_PickWattage);

}  // namespace

BENCHMARK_MAIN();

// Per-call cost of the number texts and the formulas, with the arguments the main window uses.
#include "ValueText.h"
#include "formulaForLm317.h"

#include <benchmark/benchmark.h>

namespace {

// A fixed separator keeps the texts independent of the machine's regional settings.
constexpr QChar Comma = u',';

struct FormatCase {
    double x;
    int precision;
    int exponentDigits;
};

// Exact R1, a power, a small power in scientific notation, a large value, the plain text.
constexpr FormatCase FormatCases[] = {{2179.2000732421875, 6, 2},
                                      {0.0065104166666666661, 4, 2},
                                      {0.0000520833333333, 4, 2},
                                      {1234567, 6, 2},
                                      {1500, 15, 0},
                                      {12.600000381469727, 15, 0}};

// range(0) picks the case. The third one is 0.5208 x 10^-4, whose exponent lies below -3, so it
// takes the scientific branch and gives "5,208E-05".
void BM_GeneralFormat(benchmark::State& state)
{
    const FormatCase& c = FormatCases[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(trinor::GeneralFormat(c.x, c.precision, c.exponentDigits, Comma));
    state.SetLabel(trinor::GeneralFormat(c.x, c.precision, c.exponentDigits, Comma).toStdString());
}
// DenseRange includes its upper end, hence the -1.
BENCHMARK(BM_GeneralFormat)->DenseRange(0, std::size(FormatCases) - 1);

void BM_ParseNumber(benchmark::State& state)
{
    // Static, so the texts are built once even though the library may call this function several
    // times. The 39 nines still fit a double, so no entry throws.
    static const QString Texts[] = {QStringLiteral("12,6"), QStringLiteral("  12,6  "),
                                    QStringLiteral("240"), QStringLiteral("1,5E-3"),
                                    QString(39, u'9')};
    const QString& text = Texts[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(trinor::ParseNumber(text, Comma));
    state.SetLabel(text.toStdString());
}
BENCHMARK(BM_ParseNumber)->DenseRange(0, 4);

// A text that is not a number: the conversion throws.
void BM_ParseNumber_Refused(benchmark::State& state)
{
    const QString text = QStringLiteral("abc");
    for (auto _ : state) {
        try {
            // The first letter is neither digit nor separator, so ParseNumber throws at once; the
            // time covers building the message, throwing and catching.
            benchmark::DoNotOptimize(trinor::ParseNumber(text, Comma));
        } catch (const std::exception&) {
        }
    }
}
BENCHMARK(BM_ParseNumber_Refused);

void BM_OhmsToText(benchmark::State& state)
{
    // One value for each unit: ohms, kilohms and megohms.
    constexpr double Ohms[] = {240, 2150, 1.5e6};
    const double ohms = Ohms[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(trinor::OhmsToText(ohms, Comma));
    state.SetLabel(trinor::OhmsToText(ohms, Comma).toStdString());
}
BENCHMARK(BM_OhmsToText)->DenseRange(0, 2);

void BM_Formulas(benchmark::State& state)
{
    double r2 = 240, vout = 12.6;
    for (auto _ : state) {
        // Makes the compiler treat both inputs as changed in each pass, so the formulas cannot be
        // computed once ahead of the loop.
        benchmark::DoNotOptimize(r2);
        benchmark::DoNotOptimize(vout);
        const double r1 = trinor::LowerResistorForVoltage(r2, vout);
        benchmark::DoNotOptimize(trinor::VoltageFromResistors(r2, r1));
        // Current is the unknown, so this takes the U*U/R rule: 11.35 * 11.35 / 2179.2, about
        // 0.059 W.
        benchmark::DoNotOptimize(trinor::DissipatedPower(vout - 1.25, -1, r1));
    }
}
BENCHMARK(BM_Formulas);

}  // namespace

// Supplies main; the BENCHMARK lines above have registered their functions during static
// initialisation, before it runs.
BENCHMARK_MAIN();

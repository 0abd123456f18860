// The design check over random calculations and inputs, sound and wrong alike: it must never
// crash or trip a sanitizer, every figure is finite, every band runs min <= typ <= max, every
// verdict is one of the three, a check that ran has a reason, a check refused for a wrong input
// names one that the result lists, the overall verdict is at least every check's, the trimmer
// really covers the target, the pairs keep to their R2 ceiling, two resistors are offered only
// when they beat one, and no power at or below zero is judged for heat.
//
// Input: read by FuzzedDataProvider; each number is either a plausible value, a value from
// anywhere in the doubles, or one of the awkward ones (0, -0, NaN, infinities, 919, limits).
#include "DesignCheck.h"
#include "FuzzCheck.h"
#include "Regulators.h"
#include "ResultFigures.h"

#include <fuzzer/FuzzedDataProvider.h>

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
                              919,
                              1.25,
                              1.3,
                              50e-6,
                              0.5,
                              40,
                              15,
                              125,
                              150,
                              1e-3,
                              1e9,
                              1e6,
                              1e-9,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::max()};

double Number(FuzzedDataProvider& data, double low, double high)
{
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0: return data.PickValueInArray(Awkward);
    case 1: return data.ConsumeFloatingPoint<double>();
    default: return data.ConsumeFloatingPointInRange(low, high);
    }
}

std::optional<double> Maybe(FuzzedDataProvider& data, double low, double high)
{
    if (!data.ConsumeBool())
        return std::nullopt;
    return Number(data, low, high);
}

// Any value of the table's ids, and one beyond each end of them.
template <class Enum> Enum AnyOf(FuzzedDataProvider& data, std::size_t count)
{
    return static_cast<Enum>(data.ConsumeIntegralInRange(-1, int(count)));
}

std::string Describe(const Calculation& c, const CheckInputs& in)
{
    auto o = [](const std::optional<double>& v) { return v ? std::to_string(*v) : "-"; };
    char text[512];
    std::snprintf(text, sizeof text,
                  "mode %d target %.17g r2 %.17g series %d nominal %s chip %d package %d "
                  "t1 %s t2 %s minload %s vin %s..%s load %s ambient %s thetaCS %s",
                  int(c.mode), c.target, c.r2, int(c.series), o(c.nominalR1).c_str(), int(in.chip),
                  int(in.package), o(in.toleranceR1).c_str(), o(in.toleranceR2).c_str(),
                  o(in.minimumLoad).c_str(), o(in.inputMin).c_str(), o(in.inputMax).c_str(),
                  o(in.load).c_str(), o(in.ambient).c_str(), o(in.thetaCS).c_str());
    return text;
}

bool Listed(const Result& r, Input input)
{
    return std::any_of(r.inputErrors.begin(), r.inputErrors.end(),
                       [&](const InputError& e) { return e.input == input; });
}

void RequireBand(const Band& band, const std::string& where)
{
    for (const double v : {band.typical, band.low, band.high, band.lowPercent, band.highPercent})
        FUZZ_REQUIRE(std::isfinite(v), where);
    FUZZ_REQUIRE(band.low <= band.typical && band.typical <= band.high, where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    Calculation c;
    c.mode = AnyOf<Mode>(data, 2);
    c.target = Number(data, 0, c.mode == Mode::Current ? 2 : 60);
    c.r2 = Number(data, 0, 2e4);
    c.series = AnyOf<Series>(data, AllSeries.size());
    c.nominalR1 = Maybe(data, 0, 1e7);
    CheckInputs in;
    in.chip = AnyOf<Chip>(data, ChipRows().size());
    in.package = AnyOf<Package>(data, PackageRows().size());
    in.toleranceR1 = Maybe(data, 0, 0.6);
    in.toleranceR2 = Maybe(data, 0, 0.6);
    in.minimumLoad = Maybe(data, 0, 0.05);
    in.inputMax = Maybe(data, 0, 60);
    in.inputMin = Maybe(data, 0, 60);
    in.load = Maybe(data, 0, 40);
    in.ambient = Maybe(data, -60, 160);
    in.thetaCS = Maybe(data, 0, 5);
    const std::string where = Describe(c, in);

    const Result r = RunCheck(c, in);
    ForEachPart(
        r,
        [&](const char* name, double value) {
            FUZZ_REQUIRE(std::isfinite(value), where + ": " + name);
        },
        [&](const char* name, const Check& check) {
            if (check.absence == Absence::None || check.absence == Absence::InvalidInput)
                FUZZ_REQUIRE(check.verdict <= r.overall, where + ": overall " + name);
            FUZZ_REQUIRE(check.verdict == Verdict::Fine || check.verdict == Verdict::Caution ||
                             check.verdict == Verdict::Problem,
                         where + ": " + name);
            if (check.absence == Absence::None)
                FUZZ_REQUIRE(check.reason != Reason::None && check.reason != Reason::InvalidInput,
                             where + ": " + name);
            if (check.absence == Absence::InvalidInput)
                FUZZ_REQUIRE(check.verdict == Verdict::Problem && Listed(r, check.input),
                             where + ": " + name);
        },
        [&](const char* name, const Band& band) { RequireBand(band, where + ": " + name); });
    FUZZ_REQUIRE(r.inputErrors.empty() || r.overall == Verdict::Problem, where);

    if (r.tuning.trimmer) {
        const Trimmer& t = *r.tuning.trimmer;
        const double t1 = r.spread.toleranceR1, fixed = t.fixedR1.value_or(0);
        // The model counts values within a billionth of the magnitudes combined as on a limit;
        // those magnitudes can be a few times the figure itself.
        const double slack = 1e-8;
        FUZZ_REQUIRE(fixed * (1 + t1) <= t.r1Low * (1 + slack), where + ": trimmer low end");
        FUZZ_REQUIRE(fixed * (1 - t1) + 0.8 * t.trimmer >= t.r1High * (1 - slack),
                     where + ": trimmer high end");
        FUZZ_REQUIRE(t.rangeLow <= c.target * (1 + slack) && c.target <= t.rangeHigh * (1 + slack),
                     where + ": trimmer range");
    }
    for (const auto* pair : {&r.tuning.seriesPair, &r.tuning.parallelPair})
        if (*pair) {
            FUZZ_REQUIRE((*pair)->ra <= (*pair)->rb && (*pair)->ra >= 1 && (*pair)->rb <= 1e7,
                         where + ": pair");
            // Two resistors are offered only when they beat the single value.
            FUZZ_REQUIRE(r.tuning.single && std::fabs((*pair)->errorPercent) <
                                                std::fabs(r.tuning.single->errorPercent),
                         where + ": pair not better than one resistor");
        }
    for (const DividerPair& p : r.tuning.bestPairs)
        FUZZ_REQUIRE(p.r2 >= 100 && p.r2 <= 1000 && p.r2 <= *r.tuning.pairsCeiling * (1 + 1e-6),
                     where + ": pair's R2 outside its ceiling");
    if (r.heat.power && *r.heat.power <= 0)
        FUZZ_REQUIRE(r.heat.powerCheck.reason == Reason::NothingToDissipate && !r.heat.junction,
                     where + ": nothing to dissipate");

    for (const SeriesBand& band : BandsOfAllSeries(c, in.chip)) {
        FUZZ_REQUIRE(std::isfinite(band.tolerance), where);
        if (band.nominalR1)
            FUZZ_REQUIRE(std::isfinite(*band.nominalR1) && *band.nominalR1 > 0, where);
        if (band.band)
            RequireBand(*band.band, where + ": series band");
    }
    return 0;
}

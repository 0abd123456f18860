// The design check over random calculations and inputs, sound and wrong alike: it must never
// crash or trip a sanitizer, every figure is finite, every band runs min <= typ <= max, every
// verdict is one of the three, a check that ran has a reason, a check refused for a wrong input
// names one that the result lists, the overall verdict is at least every check's, the trimmer
// really covers the target, the pairs keep to their R2 ceiling, two resistors are offered only
// when they beat one, and no power at or below zero is judged for heat.
//
// The circuit comes from the main window, from own resistors or from a bench supply (and from
// a source one beyond each end of the list). The bench supply's range, parts and potentiometer
// keep to the formulas they are computed by; a series resistor leaves the headroom and never
// makes the chip's worst case worse (in current mode, by no more than the corners of the two
// formulas differ); and every suggestion, taken as own resistors or as a bench supply, gives a
// check that is as sound as the first, shows what the suggestion promised, and can be taken
// without a wrong input wherever the circuit is one the own resistors can hold.
//
// Input: read by FuzzedDataProvider; each number is either a plausible value, a value from
// anywhere in the doubles, or one of the awkward ones (0, -0, NaN, infinities, 919, limits).
// The calculation and the check's first inputs come first, the source and its inputs after
// them, so that an input that ends early checks the main window's calculation.
#include "AtLimit.h"
#include "DesignCheck.h"
#include "FuzzCheck.h"
#include "FuzzNumbers.h"
#include "Regulators.h"
#include "ResistorSearch.h"
#include "ResultFigures.h"
#include "TakeAdvice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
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

// Resistances on and beside the limits of typed parts, and the defaults of the potentiometer.
const double AwkwardOhms[] = {0,
                              -0.0,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -1,
                              SmallestOwnResistor,
                              std::nextafter(SmallestOwnResistor, 0.0),
                              LargestOwnResistor,
                              std::nextafter(LargestOwnResistor, 2 * LargestOwnResistor),
                              0.1,
                              0.5,
                              20,
                              240,
                              1e6,
                              1e9,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::max()};

// Trimmers and potentiometers, 10 ohms to 1 MOhm in 1-2-5 steps.
constexpr std::array<double, 16> Pots{10,  20,   50,   100,  200,   500,   1e3,   2e3,
                                      5e3, 10e3, 20e3, 50e3, 100e3, 200e3, 500e3, 1e6};

double Number(FuzzedDataProvider& data, double low, double high)
{
    return fuzznumbers::Number(data, Awkward, low, high);
}

std::optional<double> Maybe(FuzzedDataProvider& data, double low, double high)
{
    return fuzznumbers::Maybe(data, Awkward, low, high);
}

// A resistance: awkward, anywhere, spread evenly over the decades, or a member of E192 (so
// that series values, which the searches treat apart, come up often).
double Ohms(FuzzedDataProvider& data)
{
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0: return data.PickValueInArray(AwkwardOhms);
    case 1: return data.ConsumeFloatingPoint<double>();
    case 2: return std::pow(10.0, data.ConsumeFloatingPointInRange(-1.5, 7.5));
    default: {
        const auto members = MembersOf(Series::E192);
        return members[data.ConsumeIntegralInRange<std::size_t>(0, members.size() - 1)];
    }
    }
}

std::optional<double> MaybeOhms(FuzzedDataProvider& data)
{
    return fuzznumbers::Maybe(data, [&] { return Ohms(data); });
}

// A potentiometer: as a resistance, or one of the steps they are sold in.
std::optional<double> MaybePot(FuzzedDataProvider& data)
{
    return fuzznumbers::Maybe(
        data, [&] { return data.ConsumeBool() ? data.PickValueInArray(Pots) : Ohms(data); });
}

// Any value of the table's ids, and one beyond each end of them.
template <class Enum> Enum AnyOf(FuzzedDataProvider& data, std::size_t count)
{
    return fuzznumbers::AnyOf<Enum>(data, int(count));
}

// The three sources and one beyond each end; an input that has ended reads the main window.
Source AnySource(FuzzedDataProvider& data)
{
    constexpr Source sources[] = {Source::MainWindow, Source::Own, Source::Adjustable,
                                  static_cast<Source>(-1), static_cast<Source>(3)};
    return data.PickValueInArray(sources);
}

struct Case {
    Calculation c;
    CheckInputs in;
};

Case Decode(FuzzedDataProvider& data)
{
    Case k;
    Calculation& c = k.c;
    c.mode = AnyOf<Mode>(data, 2);
    c.target = Number(data, 0, c.mode == Mode::Current ? 2 : 60);
    c.r2 = Number(data, 0, 2e4);
    c.series = AnyOf<Series>(data, AllSeries.size());
    c.nominalR1 = Maybe(data, 0, 1e7);
    CheckInputs& in = k.in;
    in.chip = AnyOf<Chip>(data, ChipRows().size() + 1);  // and a chip of one's own
    in.package = AnyOf<Package>(data, PackageRows().size());
    in.toleranceR1 = Maybe(data, 0, 0.6);
    in.toleranceR2 = Maybe(data, 0, 0.6);
    in.minimumLoad = Maybe(data, 0, 0.05);
    // Either sign: a negative regulator takes its inputs typed with the minus sign.
    in.inputMax = Maybe(data, -60, 60);
    in.inputMin = Maybe(data, -60, 60);
    in.load = Maybe(data, 0, 40);
    in.ambient = Maybe(data, -60, 160);
    in.thetaCS = Maybe(data, 0, 5);
    in.thetaJC = Maybe(data, 0, 30);
    in.thetaJA = Maybe(data, 0, 200);
    OwnChip& own = in.ownChip;  // filled whatever the chip: only Chip::Own may read it
    own.negative = data.ConsumeBool();
    own.vrefMin = Maybe(data, 0.3, 2);
    own.vrefTyp = Maybe(data, 0.3, 2);
    own.vrefMax = Maybe(data, 0.3, 6);
    own.iadjTyp = Maybe(data, 0, 2e-4);
    own.iadjMax = Maybe(data, 0, 2e-4);
    own.minimumLoadTypical = Maybe(data, 0, 0.01);
    own.minimumLoadMaximum = Maybe(data, 0, 0.02);
    own.largestDifference = Maybe(data, 0, 60);
    own.specifiedHeadroom = Maybe(data, 0, 5);
    own.dropoutHeadroom = Maybe(data, 0, 5);
    own.limitDifference = Maybe(data, 0, 30);
    own.limitCurrent = Maybe(data, 0, 5);
    own.limitDifference2 = Maybe(data, 0, 60);
    own.limitCurrent2 = Maybe(data, 0, 5);
    own.tjMax = Maybe(data, 0, 200);
    own.thetaJC = Maybe(data, 0, 30);
    own.thetaJA = Maybe(data, 0, 200);

    // Both groups are filled whatever the source: the check must ignore the one not in use.
    in.source = AnySource(data);
    in.own.r1 = MaybeOhms(data);
    in.own.r2 = MaybeOhms(data);
    in.own.target = Maybe(data, 0, c.mode == Mode::Current ? 2 : 60);
    in.own.series = AnyOf<Series>(data, AllSeries.size());
    AdjustableInputs& a = in.adjustable;
    a.low = Maybe(data, 0, 40);
    a.high = Maybe(data, 0, 40);
    a.r2 = MaybeOhms(data);
    a.series = AnyOf<Series>(data, AllSeries.size());
    a.potTolerance = Maybe(data, 0, 0.6);
    a.endResistance = Maybe(data, 0, 100);
    a.fixedR1 = MaybeOhms(data);
    a.pot = MaybePot(data);
    in.heatsink = Maybe(data, 0, 40);  // last: the stored cases keep what they were
    return k;
}

std::string Shown(const std::optional<double>& v)
{
    if (!v)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", *v);
    return text;
}

// The source and its own inputs.
std::string DescribeSource(const CheckInputs& in)
{
    char text[512];
    std::snprintf(text, sizeof text, " source %d", int(in.source));
    std::string out = text;
    if (in.source == Source::Own) {
        std::snprintf(text, sizeof text, " own r1 %s r2 %s target %s series %d",
                      Shown(in.own.r1).c_str(), Shown(in.own.r2).c_str(),
                      Shown(in.own.target).c_str(), int(in.own.series));
        out += text;
    } else if (in.source == Source::Adjustable) {
        const AdjustableInputs& a = in.adjustable;
        std::snprintf(text, sizeof text,
                      " range %s..%s r2 %s series %d tp %s end %s fixed %s pot %s",
                      Shown(a.low).c_str(), Shown(a.high).c_str(), Shown(a.r2).c_str(),
                      int(a.series), Shown(a.potTolerance).c_str(), Shown(a.endResistance).c_str(),
                      Shown(a.fixedR1).c_str(), Shown(a.pot).c_str());
        out += text;
    }
    return out;
}

std::string Describe(const Calculation& c, const CheckInputs& in)
{
    char text[512];
    std::snprintf(text, sizeof text,
                  "mode %d target %.17g r2 %.17g series %d nominal %s chip %d package %d "
                  "t1 %s t2 %s minload %s vin %s..%s load %s ambient %s thetaCS %s",
                  int(c.mode), c.target, c.r2, int(c.series), Shown(c.nominalR1).c_str(),
                  int(in.chip), int(in.package), Shown(in.toleranceR1).c_str(),
                  Shown(in.toleranceR2).c_str(), Shown(in.minimumLoad).c_str(),
                  Shown(in.inputMin).c_str(), Shown(in.inputMax).c_str(), Shown(in.load).c_str(),
                  Shown(in.ambient).c_str(), Shown(in.thetaCS).c_str());
    std::string out = text + DescribeSource(in);
    std::snprintf(text, sizeof text, " thetaJC %s thetaJA %s heatsink %s",
                  Shown(in.thetaJC).c_str(), Shown(in.thetaJA).c_str(), Shown(in.heatsink).c_str());
    out += text;
    if (in.chip == Chip::Own) {
        const OwnChip& o = in.ownChip;
        std::snprintf(text, sizeof text,
                      " own chip %s vref %s/%s/%s iadj %s/%s minload %s/%s diff %s headroom %s/%s"
                      " limit %s@%s %s@%s tj %s theta %s/%s",
                      o.negative ? "negative" : "positive", Shown(o.vrefMin).c_str(),
                      Shown(o.vrefTyp).c_str(), Shown(o.vrefMax).c_str(), Shown(o.iadjTyp).c_str(),
                      Shown(o.iadjMax).c_str(), Shown(o.minimumLoadTypical).c_str(),
                      Shown(o.minimumLoadMaximum).c_str(), Shown(o.largestDifference).c_str(),
                      Shown(o.specifiedHeadroom).c_str(), Shown(o.dropoutHeadroom).c_str(),
                      Shown(o.limitCurrent).c_str(), Shown(o.limitDifference).c_str(),
                      Shown(o.limitCurrent2).c_str(), Shown(o.limitDifference2).c_str(),
                      Shown(o.tjMax).c_str(), Shown(o.thetaJC).c_str(), Shown(o.thetaJA).c_str());
        out += text;
    }
    return out;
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

// Two results of the same formula, computed the same way or nearly so.
bool Same(double a, double b) { return AtLimit(a, b, 1e-3 * Magnitudes(a, b)); }

// What the check ran on, as the window gives it to the suggestions: the main window's
// calculation, or the own resistors with the target typed or the output they give typically.
// Only for a calculation the check found sound.
Design DesignOf(const Calculation& c, const CheckInputs& in, const ChipFigures& chip)
{
    if (in.source != Source::Own)
        return {c.mode, c.target, c.r2, c.series, chip};
    const bool voltage = c.mode == Mode::Voltage;
    const double r2 = voltage ? *in.own.r2 : 0;
    // A negative regulator's target may be typed with its sign.
    const double target = !in.own.target             ? TypicalOf(c.mode, *in.own.r1, r2, chip)
                          : chip.negative && voltage ? std::fabs(*in.own.target)
                                                     : *in.own.target;
    return {c.mode, target, r2, in.own.series, chip};
}

// A circuit the own resistors can hold as it stands: R2 typed from their range, a target within
// the main window's (a voltage below 60 V, a current up to 1.5 A).
bool OwnCanHold(const Design& design)
{
    if (design.mode == Mode::Current)
        return design.target <= 1.5;
    return design.target < 60 && design.r2 >= SmallestOwnResistor &&
           design.r2 <= LargestOwnResistor;
}

CheckInputs Apply(CheckInputs in, const Taken& taken)
{
    in.source = taken.source;
    in.own = taken.own;
    in.adjustable = taken.adjustable;
    if (taken.toleranceR1)
        in.toleranceR1 = taken.toleranceR1;
    if (taken.toleranceR2)
        in.toleranceR2 = taken.toleranceR2;
    return in;
}

const char* NameOf(Input input)
{
    switch (input) {
    case Input::None: return "none";
    case Input::Source: return "source";
    case Input::Mode: return "mode";
    case Input::Target: return "target";
    case Input::R2: return "R2";
    case Input::Series: return "series";
    case Input::NominalR1: return "nominal R1";
    case Input::Chip: return "chip";
    case Input::Package: return "package";
    case Input::ToleranceR1: return "t1";
    case Input::ToleranceR2: return "t2";
    case Input::MinimumLoad: return "minimum load";
    case Input::InputMax: return "Vin,max";
    case Input::InputMin: return "Vin,min";
    case Input::Load: return "load";
    case Input::Ambient: return "ambient";
    case Input::ThetaCS: return "thetaCS";
    case Input::R1: return "R1";
    case Input::RangeLow: return "range low";
    case Input::RangeHigh: return "range high";
    case Input::PotTolerance: return "pot tolerance";
    case Input::EndResistance: return "end resistance";
    case Input::FixedR1: return "Rf";
    case Input::Pot: return "Rp";
    case Input::ThetaJC: return "thetaJC";
    case Input::ThetaJA: return "thetaJA";
    case Input::Heatsink: return "heatsink";
    case Input::ChipVref: return "own Vref";
    case Input::ChipIadj: return "own Iadj";
    case Input::ChipMinimumLoad: return "own minimum load";
    case Input::ChipDifference: return "own largest difference";
    case Input::ChipHeadroom: return "own headroom";
    case Input::ChipLimit: return "own current limit";
    case Input::ChipTjMax: return "own Tj,max";
    case Input::ChipTheta: return "own theta";
    }
    return "?";
}

// The wrong inputs of a result and the values taken, for the report of a failed property.
std::string Errors(const Result& r, const CheckInputs& in)
{
    std::string out;
    for (const InputError& e : r.inputErrors)
        out += std::string(" ") + NameOf(e.input) + " (fault " + std::to_string(int(e.fault)) + ")";
    return out + " with t1 " + Shown(in.toleranceR1) + " t2 " + Shown(in.toleranceR2) +
           DescribeSource(in);
}

// Регулируемый выход: the figures by their formulas, the verdict by the figures.
void RequireAdjustable(const CheckInputs& in, const Result& r, const std::string& where)
{
    const AdjustableSection& a = r.adjustable;
    if (in.source != Source::Adjustable) {
        FUZZ_REQUIRE(a.check.absence == Absence::NotApplicable && !a.pot && !a.guaranteedLow,
                     where + ": bench supply figures without a bench supply");
        return;
    }
    if (!a.pot) {
        FUZZ_REQUIRE(a.check.absence != Absence::None || a.check.reason == Reason::PotTooLarge,
                     where + ": no potentiometer, yet judged");
        return;
    }
    const ChipFigures& chip = r.chip;
    const double r2 = *in.adjustable.r2, t1 = r.spread.toleranceR1, t2 = r.spread.toleranceR2;
    const double tp = a.potTolerance, rEnd = a.endResistance, pot = *a.pot;
    const double fixed = a.fixedR1.value_or(0);
    auto out = [&](double r1, double r2, double vref, double iadj) {
        return vref * (1 + r1 / r2) + iadj * r1;
    };
    // The highest the lowest setting can be, the lowest the highest can be.
    const double lowestSetting =
        out(fixed * (1 + t1) + rEnd, r2 * (1 - t2), chip.vrefMax, chip.iadjMax);
    const double highestSetting =
        out(fixed * (1 - t1) + pot * (1 - tp), r2 * (1 + t2), chip.vrefMin, 0);
    FUZZ_REQUIRE(a.guaranteedLow && a.guaranteedHigh && a.highestSetting && a.knobHighest &&
                     a.lowestOutput && a.wiperCurrent && a.potPower && a.potRating,
                 where + ": bench supply figure missing");
    FUZZ_REQUIRE(Same(*a.highestSetting, highestSetting), where + ": highest setting");
    FUZZ_REQUIRE(Same(*a.guaranteedLow, lowestSetting), where + ": guaranteed low");
    FUZZ_REQUIRE(a.topFromInput ? *a.guaranteedHigh <= highestSetting
                                : Same(*a.guaranteedHigh, highestSetting),
                 where + ": guaranteed high");
    FUZZ_REQUIRE(*a.lowestOutput <= *a.guaranteedLow, where + ": lowest output above the low end");
    FUZZ_REQUIRE(*a.knobHighest >= highestSetting && *a.knobHighest >= *a.guaranteedHigh,
                 where + ": knob below the highest setting");
    FUZZ_REQUIRE(a.low <= a.high, where + ": range upside down");

    // The track carries the whole divider current, rated by the half-load rule.
    FUZZ_REQUIRE(*a.wiperCurrent > 0 && *a.potPower >= 0, where + ": potentiometer power");
    FUZZ_REQUIRE(Same(*a.potPower, *a.wiperCurrent * *a.wiperCurrent * pot * (1 + tp)),
                 where + ": potentiometer power formula");
    FUZZ_REQUIRE(*a.potRating == 0 || *a.potRating >= 2 * *a.potPower,
                 where + ": potentiometer rating below twice its power");

    // Whether the parts reach both ends of the range, in volts. The model judges them in ohms,
    // where the parts' own magnitudes count as well; in volts those come to at most three times
    // the settings' own (tolerances below 50 %). So a cover is looked for within four times the
    // magnitudes in volts, and a miss beyond once them.
    const double lowScale = Magnitudes(lowestSetting, a.low);
    const double highScale = Magnitudes(highestSetting, a.high);
    auto cover = [&](double times) {
        return AtMost(lowestSetting, a.low, times * lowScale) &&
               AtLeast(highestSetting, a.high, times * highScale);
    };
    if (a.check.reason == Reason::RangeNotCovered)
        FUZZ_REQUIRE(!cover(1), where + ": range not covered, yet the parts cover it");
    if (a.check.reason == Reason::RangeGuaranteed ||
        a.check.reason == Reason::RangeTopAboveHeadroom)
        FUZZ_REQUIRE(cover(4), where + ": the parts miss the range");
    if (a.check.reason == Reason::RangeGuaranteed) {
        // Vin,min less the headroom, when it is the top, came from the input and the chip.
        const double top = 4 * Magnitudes(*a.guaranteedHigh, a.high) + 2 * chip.specifiedHeadroom;
        FUZZ_REQUIRE(AtMost(*a.guaranteedLow, a.low, 4 * lowScale) &&
                         AtLeast(*a.guaranteedHigh, a.high, top),
                     where + ": range guaranteed, yet outside the guaranteed one");
    }

    if (!a.proposed)
        return;
    FUZZ_REQUIRE(a.r1Low && a.r1High, where + ": proposed without the R1 span");
    // The parts are compared in ohms with the magnitudes each R1 came from, as the model does;
    // ten times its slack keeps these from judging a hair it judged the other way.
    const double lowDivider = chip.vrefMax / (r2 * (1 - t2)) + chip.iadjMax;
    const double highDivider = chip.vrefMin / (r2 * (1 + t2));
    const double lowOhms = (a.low + chip.vrefMax) / lowDivider + 2 * rEnd;
    const double highOhms = (a.high + chip.vrefMin) / highDivider;
    const double slack = 10 * LimitSlack;
    // Rf: the largest member of the series that, at its highest and with the end stop's
    // remainder, stays under the lowest setting's R1.
    const auto members = MembersOf(in.adjustable.series);
    auto highest = [&](double rf) { return rf * (1 + t1) + rEnd; };
    if (a.fixedR1)
        FUZZ_REQUIRE(highest(fixed) <= *a.r1Low + slack * (highest(fixed) + lowOhms),
                     where + ": Rf too large");
    const auto next = std::upper_bound(members.begin(), members.end(), fixed);
    if (next != members.end())
        FUZZ_REQUIRE(highest(*next) > *a.r1Low - slack * (highest(*next) + lowOhms),
                     where + ": a larger Rf would fit");
    // Rp: the smallest 1-2-5 value whose least value reaches the highest setting's R1.
    const double needed = *a.r1High - fixed * (1 - t1);
    const double potSlack = slack * (highOhms + fixed + pot);
    FUZZ_REQUIRE(pot * (1 - tp) >= needed - potSlack, where + ": Rp too small");
    const auto step = std::find(Pots.begin(), Pots.end(), pot);
    FUZZ_REQUIRE(step != Pots.end(), where + ": Rp proposed outside the 1-2-5 steps");
    if (step != Pots.begin())
        FUZZ_REQUIRE(*(step - 1) * (1 - tp) < needed + potSlack, where + ": a smaller Rp would do");
    // Proposed parts cover the range whenever the end stop's remainder alone does not lift the
    // lowest setting above its end.
    if (a.fixedR1 || rEnd <= *a.r1Low)
        FUZZ_REQUIRE(a.check.reason != Reason::RangeNotCovered,
                     where + ": the proposed parts miss the range");
}

// Резистор перед стабилизатором: proposed only when the heat needs it; it leaves the headroom
// and is the largest E24 value that does; it never makes the chip's worst case worse.
void RequireSeriesResistor(const Calculation& c, const CheckInputs& in, const Result& r,
                           const std::string& where)
{
    const HeatSection& h = r.heat;
    const auto hot = [](const Check& check) {
        return check.absence == Absence::None && check.verdict != Verdict::Fine;
    };
    if (!h.seriesResistor) {
        FUZZ_REQUIRE(h.seriesResistorCheck.absence != Absence::None,
                     where + ": series resistor judged without its figures");
        return;
    }
    const SeriesResistor& rs = *h.seriesResistor;
    FUZZ_REQUIRE(hot(h.junctionCheck) || hot(h.coolingCheck),
                 where + ": series resistor without heat to share");
    FUZZ_REQUIRE(in.inputMin && in.inputMax && in.load && h.power,
                 where + ": series resistor without the inputs it is sized on");
    FUZZ_REQUIRE(rs.current > 0, where + ": series resistor's current");
    FUZZ_REQUIRE((h.seriesResistorCheck.reason == Reason::SeriesResistorProposed) ==
                     rs.value.has_value(),
                 where + ": series resistor's verdict against its value");
    FUZZ_REQUIRE((h.seriesResistorCheck.reason == Reason::SeriesResistorTooLittle) ==
                     rs.unhelpful.has_value(),
                 where + ": series resistor that eases nothing");
    if (!rs.value)
        return;
    const double value = *rs.value, current = rs.current;
    const double drop = value * 1.05 * current;
    FUZZ_REQUIRE(rs.headroom && rs.chipPower && rs.power && rs.rating && rs.shortCurrent &&
                     rs.shortPower,
                 where + ": series resistor figure missing");
    // Vin,min - Rs (1 + 5 %) Imax - Vout,max at or above the headroom Vref is specified at.
    const double headroomScale =
        2 * std::fabs(*in.inputMin) + std::fabs(*rs.headroom) + r.supply.headroomCaution + drop;
    FUZZ_REQUIRE(AtLeast(*rs.headroom, r.supply.headroomCaution, headroomScale),
                 where + ": series resistor eats the headroom");
    FUZZ_REQUIRE(AtMost(drop, rs.room * current, headroomScale),
                 where + ": series resistor above its room");
    const auto members = MembersOf(Series::E24);
    const auto next = std::upper_bound(members.begin(), members.end(), value);
    if (next != members.end())
        FUZZ_REQUIRE(Above(*next * 1.05 * current, rs.room * current, 0.1 * headroomScale),
                     where + ": a larger E24 value would fit");
    // Shared, the chip drops less at every current up to the largest, so its worst case is
    // no worse. Current mode judges the chip without Rs at Vref,max but with it from the
    // output's lowest, Vload + Vref,min: the two differ by at most (Vref,max - Vref,min) Imax.
    const double inputMax = std::fabs(*in.inputMax);  // a negative regulator's, in magnitude
    const double allowance = c.mode == Mode::Voltage || in.source == Source::Adjustable
                                 ? 0
                                 : (r.chip.vrefMax - r.chip.vrefMin) * current;
    const double outputs = c.mode == Mode::Voltage || in.source == Source::Adjustable
                               ? 0
                               : std::fabs(*in.load) + 2 * r.chip.vrefMax;
    const double powerScale =
        (2 * std::fabs(inputMax) + std::fabs(r.supply.difference.value_or(0)) + outputs) * current;
    FUZZ_REQUIRE(AtMost(*rs.chipPower, *h.power + allowance, powerScale + allowance),
                 where + ": series resistor makes the chip's worst case worse");
    FUZZ_REQUIRE(*rs.power >= 0 && (*rs.rating == 0 || *rs.rating >= 2 * *rs.power),
                 where + ": series resistor's power and rating");
    FUZZ_REQUIRE(*rs.shortCurrent >= 0 && *rs.shortPower >= 0,
                 where + ": series resistor into a short");
}

// Every property of one result.
void RequireSound(const Calculation& c, const CheckInputs& in, const Result& r,
                  const std::string& where)
{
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
    // A check left out names what would make it, and the result lists that.
    ForEachCheck(r, [&](const char* name, const Check& check, Offered) {
        if (check.absence != Absence::NotGiven)
            return;
        for (const Input input : check.missing)
            FUZZ_REQUIRE(input == Input::None || std::find(r.notGiven.begin(), r.notGiven.end(),
                                                           input) != r.notGiven.end(),
                         where + ": left out and not listed: " + name);
    });
    // What would clear the headroom is offered only when it is judged better.
    const SupplySection& s = r.supply;
    for (const ChipRemedy& other : s.remedies.chips)
        FUZZ_REQUIRE(other.chip != r.chip.id && other.check.verdict < s.headroomCheck.verdict,
                     where + ": another chip no better");
    FUZZ_REQUIRE(!s.remedies.series || s.remedies.seriesCheck.verdict < s.headroomCheck.verdict,
                 where + ": a tighter series no better");
    FUZZ_REQUIRE(s.headroomCheck.reason != Reason::InputBelowOutput ||
                     (s.headroom && *s.headroom <= 0),
                 where + ": input below the output with headroom");

    if (r.tuning.trimmer) {
        FUZZ_REQUIRE(in.source == Source::MainWindow || in.source == Source::Own,
                     where + ": trimmer for a bench supply");
        const Trimmer& t = *r.tuning.trimmer;
        const double target = DesignOf(c, in, r.chip).target;
        const double t1 = r.spread.toleranceR1, fixed = t.fixedR1.value_or(0);
        // The model counts values within a billionth of the magnitudes combined as on a limit;
        // those magnitudes can be a few times the figure itself.
        const double slack = 1e-8;
        // R1's low end is (V - Vref,max) over the divider: a target a hair above Vref,max
        // leaves it tiny beside the magnitudes it was worked from, which the limit counts.
        const Design d = DesignOf(c, in, r.chip);
        const double lowScale =
            (d.target + r.chip.vrefMax) /
            (r.chip.vrefMax / (d.r2 * (1 - r.spread.toleranceR2)) + r.chip.iadjMax);
        FUZZ_REQUIRE(fixed * (1 + t1) <= t.r1Low * (1 + slack) + 4e-9 * lowScale,
                     where + ": trimmer low end");
        FUZZ_REQUIRE(fixed * (1 - t1) + 0.8 * t.trimmer >= t.r1High * (1 - slack),
                     where + ": trimmer high end");
        FUZZ_REQUIRE(t.rangeLow <= target * (1 + slack) && target <= t.rangeHigh * (1 + slack),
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

    // A source the check does not know is a wrong input of its own.
    const bool known = in.source == Source::MainWindow || in.source == Source::Own ||
                       in.source == Source::Adjustable;
    if (!known)
        FUZZ_REQUIRE(Listed(r, Input::Source), where + ": unknown source not named");
    // Own resistors are the circuit: the band is built on R1 and R2 as typed.
    if (in.source == Source::Own && r.spread.band)
        FUZZ_REQUIRE(Same(r.spread.band->typical,
                          TypicalOf(c.mode, *in.own.r1, in.own.r2.value_or(0), r.chip)),
                     where + ": own resistors' typical");

    RequireAdjustable(in, r, where);
    RequireSeriesResistor(c, in, r, where);
}

// What own resistors can hold, as typed.
bool Typeable(double ohms) { return ohms >= SmallestOwnResistor && ohms <= LargestOwnResistor; }

// Takes one suggestion, checks the result as soundly as the first, and gives it for the
// suggestion's own properties.
Result TakeAndCheck(const Calculation& c, const CheckInputs& in, const Result& before,
                    const Design& design, const Taken& taken, const std::string& where)
{
    const CheckInputs after = Apply(in, taken);
    const Result r = RunCheck(c, after);
    RequireSound(c, after, r, where);
    if (before.inputErrors.empty() && OwnCanHold(design))
        FUZZ_REQUIRE(r.inputErrors.empty(),
                     where + ": the suggestion cannot be taken:" + Errors(r, after));
    return r;
}

// Each suggestion taken: what it promised, and what it was for.
void TakeEach(const Calculation& c, const CheckInputs& in, const Result& r,
              const std::string& where)
{
    if (in.source != Source::MainWindow && in.source != Source::Own)
        return;
    const TuningSection& tuning = r.tuning;
    const bool any =
        !tuning.bestPairs.empty() || tuning.trimmer || tuning.single || r.minimumLoad.r2ForMaximum;
    if (!any)
        return;
    const Design design = DesignOf(c, in, r.chip);

    for (const DividerPair& pair : tuning.bestPairs) {
        const auto offered = TakePair(design, pair, r.spread.toleranceR1, r.spread.toleranceR2);
        if (!offered) {
            FUZZ_REQUIRE(!Typeable(pair.r1) || !Typeable(pair.r2),
                         where + ": a pair own resistors hold was not offered");
            continue;
        }
        const Result taken = TakeAndCheck(c, in, r, design, *offered, where + ": taken pair");
        if (!taken.inputErrors.empty())
            continue;
        FUZZ_REQUIRE(taken.spread.band && Same(taken.spread.band->typical, pair.typical),
                     where + ": taken pair's typical");
        // Every pair's R2 meets the chip's largest minimum load with the stated load, at the
        // R2 tolerance the pairs were found with, and the pair is taken with it.
        FUZZ_REQUIRE(taken.minimumLoad.check.verdict == Verdict::Fine,
                     where + ": taken pair short of the minimum load");
    }
    if (r.minimumLoad.r2ForMaximum) {
        const auto taken = TakeR2ForLoad(design, *r.minimumLoad.r2ForMaximum);
        if (taken) {
            FUZZ_REQUIRE(taken->own.r2 && *taken->own.r2 <= *r.minimumLoad.r2ForMaximum,
                         where + ": taken R2 above the one that meets the minimum load");
            const Result after = TakeAndCheck(c, in, r, design, *taken, where + ": taken R2");
            // The tolerances stay as they were, so the divider meets the chip's largest
            // minimum load.
            if (after.inputErrors.empty())
                FUZZ_REQUIRE(after.minimumLoad.check.verdict == Verdict::Fine,
                             where + ": taken R2 short of the minimum load");
        }
    }
    for (const auto* choice : {&tuning.single, &tuning.seriesPair, &tuning.parallelPair})
        if (*choice) {
            const auto offered = TakeR1(design, **choice);
            if (!offered) {
                FUZZ_REQUIRE(!Typeable((*choice)->value) ||
                                 (design.mode == Mode::Voltage && !Typeable(design.r2)),
                             where + ": an R1 own resistors hold was not offered");
                continue;
            }
            const Result taken = TakeAndCheck(c, in, r, design, *offered, where + ": taken R1");
            if (taken.inputErrors.empty())
                FUZZ_REQUIRE(taken.spread.band &&
                                 Same(taken.spread.band->typical, (*choice)->typical),
                             where + ": taken R1's typical");
        }
    if (tuning.trimmer) {
        const auto offered =
            TakeTrimmer(design, *tuning.trimmer, r.spread.toleranceR1, r.spread.toleranceR2);
        if (!offered) {
            FUZZ_REQUIRE((tuning.trimmer->fixedR1 && !Typeable(*tuning.trimmer->fixedR1)) ||
                             !Typeable(tuning.trimmer->trimmer) || !Typeable(design.r2),
                         where + ": a trimmer own resistors hold was not offered");
            return;
        }
        const Taken& taken = *offered;
        FUZZ_REQUIRE(taken.source == Source::Adjustable && taken.adjustable.low &&
                         taken.adjustable.high && *taken.adjustable.low <= design.target &&
                         design.target <= *taken.adjustable.high,
                     where + ": taken trimmer's range leaves out the target");
        const Result after = TakeAndCheck(c, in, r, design, taken, where + ": taken trimmer");
        // The range is the one every build of the trimmer reaches (one's own chip without its
        // headroom rule cannot say how far below the input its top may go).
        const Check& range = after.adjustable.check;
        const bool headroomUnknown =
            range.absence == Absence::NotGiven && range.missing[0] == Input::ChipHeadroom;
        if (after.inputErrors.empty() && !headroomUnknown)
            FUZZ_REQUIRE(range.reason == Reason::RangeGuaranteed ||
                             range.reason == Reason::RangeTopAboveHeadroom,
                         where + ": taken trimmer misses its range");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const Case k = Decode(data);
    const Calculation& c = k.c;
    const CheckInputs& in = k.in;
    const std::string where = Describe(c, in);

    const Result r = RunCheck(c, in);
    RequireSound(c, in, r, where);
    TakeEach(c, in, r, where);

    for (const SeriesBand& band : BandsOfAllSeries(c, in.chip, in.ownChip)) {
        FUZZ_REQUIRE(std::isfinite(band.tolerance), where);
        if (band.nominalR1)
            FUZZ_REQUIRE(std::isfinite(*band.nominalR1) && *band.nominalR1 > 0, where);
        if (band.band)
            RequireBand(*band.band, where + ": series band");
    }
    return 0;
}

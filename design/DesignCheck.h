// The design check: what the circuit of the main window's last calculation will really do once
// the regulator's spread, the adjust-pin current and the resistors' tolerances are counted, and
// whether the regulator survives its input voltage. Pure computation, no Qt: the window turns the
// verdicts and reasons below into its Russian texts.
//
// Units are SI throughout: ohms, volts, amperes, watts, degrees Celsius, degrees Celsius per watt.
// Tolerances are fractions (0.05 for 5 %); fields whose name ends in "Percent" are percent.
// Every figure that is present is finite; a figure that cannot be given is an empty optional.
#pragma once

#include "StageInputs.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace trinor::design {

enum class Mode { Voltage, Current };
// Own: the figures the user typed (CheckInputs::ownChip), offered in every package.
enum class Chip { LM317, LM217, LM117, LM317L, LM350, LM338, LM1117, LM1086, LM337, Own };
enum class Package { TO220, TO3, D2PAK, SOT223, TO92, SO8, TO252, TO263 };
enum class Series { E12, E24, E48, E96, E192 };

inline constexpr std::array<Series, 5> AllSeries{Series::E12, Series::E24, Series::E48, Series::E96,
                                                 Series::E192};

// Tolerances from this fraction up are refused.
inline constexpr double LargestTolerance = 0.5;

// Where R1 and R2 come from: the main window's calculation, values the user typed (a board
// already built, or advice taken), or a fixed resistor and a potentiometer (a bench supply).
enum class Source { MainWindow, Own, Adjustable };

// Typed resistors take any value in this range, ohms.
inline constexpr double SmallestOwnResistor = 1, LargestOwnResistor = 10e6;

// ---- Inputs -------------------------------------------------------------------------------

// The main window's last calculation, as it holds it.
struct Calculation {
    Mode mode = Mode::Voltage;
    double target = 0;  // V in voltage mode, A in current mode (not mA)
    double r2 = 0;      // ohms, R2 between OUT and ADJ; voltage mode only, else ignored
    Series series = Series::E24;
    std::optional<double> nominalR1;  // ohms, the nominal R1 shown; empty: the series has none
};

// Resistors the user typed (Source::Own), in the main window's mode.
struct OwnResistors {
    std::optional<double> r1;      // ohms, ADJ to ground (voltage) or OUT to ADJ (current)
    std::optional<double> r2;      // ohms, OUT to ADJ; voltage mode only
    std::optional<double> target;  // V or A; not given: what R1 and R2 give typically
    Series series = Series::E24;   // for the suggestions and the tolerances' default
};

// A bench supply (Source::Adjustable, voltage only): R1 is a fixed resistor Rf of a series in
// series with a potentiometer Rp wired as a rheostat. Rf's tolerance is CheckInputs::toleranceR1.
struct AdjustableInputs {
    std::optional<double> low, high;      // V, the wanted range
    std::optional<double> r2;             // ohms
    Series series = Series::E24;          // for Rf
    std::optional<double> potTolerance;   // fraction; not given: 0.20
    std::optional<double> endResistance;  // ohms left at the end stop; not given: 20
    // Typed parts, ohms; not given: proposed. A typed Rp without Rf means no fixed part.
    std::optional<double> fixedR1, pot;
};

// A chip of the user's own: every figure of a chip's row, each optional. A figure left empty
// leaves out the checks that need it (Check::missing names it); Vref and Iadj are needed by all.
struct OwnChip {
    std::string name;
    bool negative = false;                            // a negative regulator, like the LM337
    std::optional<double> vrefMin, vrefTyp, vrefMax;  // V, magnitudes
    std::optional<double> iadjTyp, iadjMax;           // A
    std::optional<double> minimumLoadTypical, minimumLoadMaximum;  // A
    std::optional<double> largestDifference;                       // V, input to output
    // V, input-output difference: a caution below the first, a problem below the second.
    std::optional<double> specifiedHeadroom, dropoutHeadroom;
    // The guaranteed current limit: `limitCurrent` A up to `limitDifference` V, then on a
    // straight line to the second point; without a second point nothing is guaranteed beyond.
    std::optional<double> limitDifference, limitCurrent;
    std::optional<double> limitDifference2, limitCurrent2;
    std::optional<double> tjMax;             // degC
    std::optional<double> thetaJC, thetaJA;  // degC/W, in whichever package is chosen

    bool operator==(const OwnChip&) const = default;
};

// The parts around the chip one has, typed to be judged: farads and volts (the ratings), the
// ripple in volts peak to peak. Empty: not typed, the check only advises. A capacitance of 0
// is none fitted.
struct AroundChipInputs {
    std::optional<double> input, inputRating;
    std::optional<double> output, outputRating;
    std::optional<double> adjust, adjustRating;  // Cadj, ADJ to ground
    std::optional<double> acceptedRipple;        // the largest at the output
};

// The check's own inputs. An empty optional is "not given" and takes the default named.
struct CheckInputs {
    Chip chip = Chip::LM317;
    Package package = Package::TO220;
    std::optional<double> toleranceR1;  // fraction; not given: the series' default (E24 0.05 ...)
    std::optional<double> toleranceR2;  // fraction; not given: R1's tolerance
    std::optional<double> minimumLoad;  // A, smallest load current the user states; not given: 0
    std::optional<double> inputMax;     // V, largest input voltage; not given: no input/heat checks
    std::optional<double> inputMin;     // V, smallest input voltage; not given: same as inputMax
    // Voltage mode: largest load current, A. Current mode: voltage across the load, V.
    // Not given: the checks that need it (power, heat, current limit; headroom in current
    // mode) are absent with Absence::NotGiven.
    std::optional<double> load;
    std::optional<double> ambient;  // degC; not given: 50 (inside a case)
    std::optional<double> thetaCS;  // degC/W, case to heatsink; not given: the package's default
    // degC/W; not given: the chip's figure in the package, when its datasheet has one.
    std::optional<double> thetaJC, thetaJA;
    // degC/W, the catalogue figure (natural convection at a 75 degC rise) of the heatsink one
    // has, bolted packages only; not given: none.
    std::optional<double> heatsink;
    OwnChip ownChip;  // with Chip::Own

    // With Source::Own or Source::Adjustable the calculation gives only the mode, and R1, R2
    // and the series come from below.
    Source source = Source::MainWindow;
    OwnResistors own;
    AdjustableInputs adjustable;

    // The input voltages from the mains transformer (InputStage.h) instead of inputMax and
    // inputMin; off by default.
    bool fromTransformer = false;
    StageInputs stage;

    AroundChipInputs parts;
};

// ---- Verdicts -----------------------------------------------------------------------------

enum class Verdict { Fine, Caution, Problem };

// Why a check or figure is missing.
enum class Absence {
    None,           // present
    NotApplicable,  // not for this mode or package, or the calculation has no nominal R1
    NotGiven,       // needs an input that was left empty: see Check::missing
    InvalidInput,   // an input it needs is wrong: see Check::input / Result::inputErrors
};

// Each input, to name the one that is wrong.
enum class Input {
    None,
    Source,  // where R1 and R2 come from
    Mode,
    Target,
    R2,
    Series,
    NominalR1,  // the main window's calculation
    Chip,
    Package,
    ToleranceR1,
    ToleranceR2,
    MinimumLoad,
    InputMax,
    InputMin,
    Load,
    Ambient,
    ThetaCS,
    R1,  // typed R1 (own resistors)
    RangeLow,
    RangeHigh,
    PotTolerance,
    EndResistance,
    FixedR1,
    Pot,
    ThetaJC,
    ThetaJA,
    Heatsink,
    // The figures of a chip of one's own (OwnChip).
    ChipVref,
    ChipIadj,
    ChipMinimumLoad,
    ChipDifference,
    ChipHeadroom,
    ChipLimit,
    ChipTjMax,
    ChipTheta,  // its thetaJC or thetaJA
    // The parts around the chip (AroundChipInputs).
    InputCapacitor,
    InputCapacitorRating,
    OutputCapacitor,
    OutputCapacitorRating,
    AdjustCapacitor,
    AdjustCapacitorRating,
    AcceptedRipple,
};

// What is wrong with it.
enum class InputFault {
    NotFinite,          // not a number (NaN)
    TooLarge,           // above what the model takes (1e6 or 1 GOhm), infinity included
    Negative,           // below zero
    NotPositive,        // zero where a value above zero is needed (target, R2, nominal R1)
    UnknownValue,       // not a chip, package, mode or series the model knows
    TargetTooLow,       // voltage mode: target not above the chip's typical reference
    ToleranceTooLarge,  // 50 % or more
    AboveInputMax,      // inputMin above inputMax
    // Below what is physical or what the model keeps finite: an ambient below -273.15 degC,
    // a resistance below 1 mOhm, a target below 1e-9.
    OutOfRange,
    PackageNotMade,    // the chip is not offered in that package
    Empty,             // a typed resistor or range that the check needs was left empty
    RangeTooLow,       // the range's bottom at or below the chip's Vref,max
    LowAboveHigh,      // the range's bottom above its top
    MixedSigns,        // negative regulator: one input voltage typed with a sign, one without
    OutsideVrefRange,  // a chip's own Vref outside 0.5 ... 5 V
    MinAboveMax,       // a chip's own figures out of order (Vref min > typ > max, typ > max)
};

struct InputError {
    Input input = Input::None;
    InputFault fault = InputFault::NotFinite;
};

// Machine-readable cause of a verdict; the texts write the advice for it.
enum class Reason {
    None,          // the check did not run (see Check::absence)
    WithinLimits,  // Fine
    InvalidInput,  // Problem: Check::input names the wrong input
    // Минимальная нагрузка
    BelowTypicalMinimumLoad,  // Problem: without load the output rises above the computed value
    BelowMaximumMinimumLoad,  // Caution: at large input-output differences the chip may need more
    // Точная настройка
    TargetAtOrBelowVrefMax,  // Problem: V <= Vref,max, no trimmer can guarantee it
    TrimmerTooLarge,         // Problem: even 1 MOhm does not cover the range needed
    CurrentAtOrBelowIadj,    // Problem: I <= Iadj,typ, no R1 can give it
    // Нагрев: the power
    NothingToDissipate,  // Caution: power <= 0, check the inputs
    // The ambient
    AmbientAboveJunctionMax,  // Problem: hotter around than the chip's Tj,max, at any power
    // The junction without a heatsink
    JunctionAboveMaximum,  // Problem: Tj > Tj,max without heatsink
    JunctionWithinMargin,  // Caution: Tj within 20 degC of Tj,max
    // Bolted packages: the heatsink by the catalogue figure to look for (HeatSection::catalogue)
    HeatsinkClipOn,       // Fine: 20 degC/W or more
    HeatsinkSmallFinned,  // Fine: 8 to under 20
    HeatsinkExtrusion,    // Fine: 3 to under 8
    HeatsinkLarge,        // Caution: 1 to under 3, check its natural-convection figure
    HeatsinkForcedAir,    // Problem: under 1, only forced air will do
    NoHeatsinkCanDoIt,    // Problem: thetaSA needed <= 0
    // Board packages: the junction-to-ambient the board must reach
    BoardCopperNeeded,  // Caution: between the copper floor and the table's thetaJA
    BelowCopperFloor,   // Problem: below what any board reaches
    NoBoardCanDoIt,     // Problem: at or below thetaJC
    // Input voltage
    InputBelowOutput,             // Problem: the smallest input below the highest output
    HeadroomBelowSpecified,       // Caution: below the headroom at which Vref is specified
    HeadroomNearDropout,          // Problem: below the dropout headroom, worse when cold
    HeadroomFromLargestInput,     // Caution: sound, but from Vin,max: the smallest is not given
    DifferenceAboveLargest,       // Problem: Vin,max - Vout,min above the chip's largest
    InputAboveLargestAtSwitchOn,  // Caution: Vin,max itself above it (switch-on, short)
    DifferenceAboveSpecified,     // Caution: above the difference Vref is specified to
    InputAboveAbsolute,           // Problem: input to ground above the absolute rating
    InputAboveRecommended,        // Caution: input to ground above the recommended one
    AboveCurrentLimitInUse,       // Problem: above the guaranteed limit at the difference in use
    AboveCurrentLimitAtSwitchOn,  // Problem: above the limit at Vin,max (switch-on, short)
    NoGuaranteedLimit,            // Caution: the datasheet guarantees no limit at that difference
    WithinTypicalLimit,           // Caution: below a limit the datasheet gives only as typical
    R1PowerAboveRating,  // Caution: current mode, R1's worst-case power above the report's rating
    // Регулируемый выход
    RangeGuaranteed,        // Fine: every voltage of the wanted range can be set on every build
    RangeNotCovered,        // Problem: the typed Rf and Rp miss part of the wanted range
    RangeTopAboveHeadroom,  // Caution: Vin,min less the headroom is below the wanted top
    PotTooLarge,            // Problem: even 1 MOhm does not cover the wanted range
    // Резистор перед стабилизатором
    SeriesResistorProposed,   // Fine: an E24 Rs that leaves the headroom
    NoRoomForSeriesResistor,  // Caution: the headroom leaves no room for one
    SeriesResistorTooLittle,  // Caution: the one that fits would change no verdict
    // Детали вокруг микросхемы: the capacitors typed, their ratings, the ripple accepted
    InputCapacitorSmall,          // Caution: below what the datasheet asks for at the input
    OutputCapacitorMissing,       // Problem: the chip needs one for stability, too small or none
    OutputCapacitorForAdjust,     // Problem: enough alone, too small once ADJ is bypassed
    OutputCapacitorTantalumOnly,  // Caution: enough as (solid) tantalum only, not aluminium
    OutputCapacitorRings,         // Caution: alone in the band where the output rings
    AdjustCapacitorSmall,         // Caution: Cadj below 1/(2 pi p f R2), rejection not reached
    RatingWithinMargin,           // Caution: the voltage above 0.9 of the rating
    RatingExceeded,               // Problem: the voltage above the rating
    RippleAboveAccepted,          // Caution: the output ripple above the one accepted
};

struct Check {
    Absence absence = Absence::NotApplicable;  // None: verdict and reason hold
    Verdict verdict = Verdict::Fine;
    Reason reason = Reason::None;
    Input input = Input::None;  // with Absence::InvalidInput: the (first) wrong input
    // With Absence::NotGiven: the inputs to fill, in the form's order (None where unused).
    std::array<Input, 2> missing{Input::None, Input::None};
};

// When a check is offered at all. One that is not stays NotApplicable, even when a missing
// reference figure of the chip leaves out every other check.
enum class Offered {
    Always,
    BenchSupply,  // Source::Adjustable only
    CurrentMode,  // the current regulator only
    OnDemand,     // only when other checks call for it
};

// One check of a section: its name (for the tests and the fuzz target) and where it is. Each
// section lists its checks below it; ForEachCheck goes through the lists.
template <class Section> struct SectionCheck {
    const char* name;
    Check Section::*check;
    Offered offered = Offered::Always;
};

// ---- Figures ------------------------------------------------------------------------------

// The chip's figures the check used, for the texts (from its row of the regulator table).
struct ChipFigures {
    Chip id = Chip::LM317;
    std::string name;
    bool negative = false;  // every voltage here is a magnitude: outputs and inputs are negative
    double vrefMin = 0, vrefTyp = 0, vrefMax = 0;  // V
    std::optional<double> vrefFromCurrent;         // A, output current Vref is specified from
    double iadjTyp = 0, iadjMax = 0;               // A
    double minimumLoadTypical = 0;                 // A
    double minimumLoadMaximum = 0;                 // A
    std::optional<double> largestDifference;       // V; empty: see inputAbsolute
    std::optional<double> vrefSpecifiedTo;         // V, difference Vref is specified up to
    std::optional<double> inputRecommended, inputAbsolute;  // V, input to ground
    // V, the headroom rule at the largest current it lists: a caution below the first, a
    // problem below the second (SupplySection has them at the circuit's current).
    double specifiedHeadroom = 0;
    double dropoutHeadroom = 0;
    bool dropoutRule = false;   // low dropout: the figures follow the current
    bool headroomGiven = true;  // a chip of one's own may leave its headroom rule empty
    double specifiedFrom = 0;   // V, the difference Vref is specified from
    double dropoutMargin = 0;   // V, kept above the dropout
    double tjMax = 0;           // degC
};

// Output voltage (V, voltage mode) or output current (A, current mode): typical and worst case.
struct Band {
    double typical = 0;      // V or A, typical Vref and Iadj, nominal resistors
    double low = 0;          // V or A, worst case low
    double high = 0;         // V or A, worst case high
    double lowPercent = 0;   // percent of the target: (low - target) / target * 100
    double highPercent = 0;  // percent of the target: (high - target) / target * 100
};

// Width each cause alone gives the band (the others typical), in V or A, and its share of the
// three widths' sum, as a fraction (the three shares add up to 1).
struct SpreadShares {
    double vrefWidth = 0, resistorWidth = 0, iadjWidth = 0;  // V or A
    double vrefShare = 0, resistorShare = 0, iadjShare = 0;  // fractions
};

// Разброс
struct SpreadSection {
    Absence absence = Absence::NotApplicable;  // NotApplicable: no nominal R1
    Input input = Input::None;  // with InvalidInput: the wrong input; NotGiven: the one to fill
    double toleranceR1 = 0;     // fraction used
    double toleranceR2 = 0;     // fraction used (voltage mode)
    std::optional<Band> band;
    std::optional<SpreadShares> shares;
};

// Минимальная нагрузка
struct MinimumLoadSection {
    Check check;
    double chipTypical = 0;                // A, the chip's typical minimum load current
    double chipMaximum = 0;                // A, the chip's maximum
    std::optional<double> dividerCurrent;  // A, voltage mode: Vref,min / (R2 (1 + t2)), worst case
    // A, the least current drawn: the divider plus the stated load (voltage), Imin (current).
    std::optional<double> drawn;
    // A, what is missing to the chip's maximum: 0 when it is met.
    std::optional<double> shortfall;
    // Ohms, voltage mode: the largest R2 whose divider (with the stated load) meets chipMaximum;
    // empty when the stated load alone meets it or in current mode.
    std::optional<double> r2ForMaximum;
};
inline constexpr SectionCheck<MinimumLoadSection> MinimumLoadChecks[] = {
    {"minimumLoad", &MinimumLoadSection::check},
};

// A fixed resistor of the series plus a 1-2-5 trimmer wired as a rheostat (voltage mode).
struct Trimmer {
    double r1Low = 0;               // ohms, R1 needed in the worst case that wants it lowest
    double r1High = 0;              // ohms, R1 needed in the worst case that wants it highest
    std::optional<double> fixedR1;  // ohms, series value Rf; empty: the trimmer alone
    double trimmer = 0;             // ohms, Rp from 10, 20, 50 ... 1 MOhm
    double rangeLow = 0;            // V, lowest output it can be set to, worst case
    double rangeHigh = 0;           // V, highest output it can be set to, worst case
};

// One R2/R1 pair from the chosen series (voltage mode).
struct DividerPair {
    double r2 = 0;            // ohms
    double r1 = 0;            // ohms
    double typical = 0;       // V, Vtyp with this pair
    double error = 0;         // V, typical - target
    double errorPercent = 0;  // percent of the target
};

// One R1 against the Iadj-counted R1: a single series value, or two of them combined.
struct R1Choice {
    double ra = 0, rb = 0;    // ohms, ra <= rb; a single value has ra == rb == value
    double value = 0;         // ohms: the value, ra + rb or ra || rb
    double errorPercent = 0;  // percent of the Iadj-counted R1: (value - r1) / r1 * 100
    double typical = 0;       // V or A with this R1 (Vtyp or Ityp)
};

// Точная настройка
struct TuningSection {
    Check check;  // the trimmer (voltage) or the R1 (current) verdict
    // Ohms, R1 that gives the target typically, counting Iadj; empty when I <= Iadj,typ.
    std::optional<double> r1CountingIadj;
    std::optional<Trimmer> trimmer;  // voltage mode, target above Vref,max
    // Voltage mode: up to three, best first, with R2 from 100 ohms up to `pairsCeiling`.
    std::vector<DividerPair> bestPairs;
    std::optional<double> pairsCeiling;  // ohms, the largest R2 the pairs may use
    // A, when no R2 of 100 ohms or more meets the minimum load: the smallest load to state
    // that lets 100 ohms do it.
    std::optional<double> pairsNeedLoad;
    // The series value nearest the Iadj-counted R1: what two resistors must beat.
    std::optional<R1Choice> single;
    // From the chosen series, 1 Ohm ... 10 MOhm; each only when closer than `single`.
    std::optional<R1Choice> seriesPair;
    std::optional<R1Choice> parallelPair;
};
inline constexpr SectionCheck<TuningSection> TuningChecks[] = {
    {"tuning", &TuningSection::check},
};

// The regulator's guaranteed current limit at one input-output difference.
struct CurrentLimit {
    double difference = 0;      // V across the chip
    double limit = 0;           // A, guaranteed at that difference
    bool interpolated = false;  // between the two guaranteed points
    bool guaranteed = true;     // false: the datasheet gives nothing at that difference
    bool typical = false;       // the figure leans on a point given only as typical
};

// A resistor between the reservoir capacitor and the regulator's input (E24, 5 %): it takes
// part of the difference, so the chip dissipates less.
struct SeriesResistor {
    double room = 0;              // ohms, the largest Rs (1 + 5 %) that leaves the headroom
    double current = 0;           // A, the largest current through it
    std::optional<double> value;  // ohms, the largest E24 value that fits; empty: none
    // Ohms, that value when it would leave every verdict it is offered for as it is: then it
    // is not proposed (`value` is empty) and only `chipPower` is given with it.
    std::optional<double> unhelpful;
    std::optional<double> headroom;              // V, Vin,min - current Rs (1 + 5 %) - Vout,max
    std::optional<double> chipPower;             // W, the chip's worst case with it
    std::optional<double> junction;              // degC, without heatsink
    std::optional<double> junctionWithHeatsink;  // degC, with the heatsink typed
    Check junctionCheck;                         // as in HeatSection
    std::optional<double> heatsinkNeeded, catalogue, boardNeeded;  // degC/W, as in HeatSection
    Check coolingCheck;
    std::optional<double> power, rating;             // W, its own worst case and rating
    std::optional<double> shortCurrent, shortPower;  // A and W with the output shorted
};

// Нагрев: the regulator's power and temperature, the cooling it needs, and a series resistor
// to share the heat.
struct HeatSection {
    // Data used.
    double tjMax = 0;                       // degC
    double junctionMargin = 0;              // degC kept below Tj,max
    std::optional<double> thetaJC;          // degC/W; empty: not published, not typed
    std::optional<double> thetaJA;          // degC/W (board packages: with minimum copper)
    bool thetaJAOnBoard = false;            // thetaJA was measured on a board, not in free air
    bool thetaJATyped = false;              // thetaJA is the user's, not the datasheet's
    bool leadsOnly = false;                 // no tab: no heatsink, no copper (TO-92)
    double thetaCS = 0;                     // degC/W, bolted packages; 0 for board packages
    std::optional<double> copperFloor;      // degC/W, board packages: the least a board reaches
    std::optional<double> floorCopperArea;  // cm^2 of 1-oz copper that reaches it
    double ambient = 0;                     // degC
    bool bolted = false;                    // a heatsink; otherwise board copper

    // W, worst case in the regulator; 0 or below (check the inputs): nothing to dissipate.
    std::optional<double> power;
    Check powerCheck;
    // Only when it is hotter around than the junction may ever be: a problem at any power.
    Check ambientCheck;
    std::optional<double> junction;  // degC, without heatsink: Ta + P thetaJA
    // The heatsink one has (bolted packages): its catalogue figure, the thetaSA it works at at
    // the rise P thetaSA, and the junction with it, Ta + P (thetaJC + thetaCS + thetaSA).
    std::optional<double> heatsinkTyped, heatsinkAtRise;  // degC/W
    std::optional<double> junctionWithHeatsink;           // degC
    // Without a heatsink typed, the junction without one; with one, the junction with it (the
    // one without is then information only).
    Check junctionCheck;
    std::optional<double> heatsinkNeeded;  // degC/W, bolted: largest thetaSA (<= 0: none can)
    // degC/W, bolted: the catalogue figure (rated at a 75 degC rise) to look for.
    std::optional<double> catalogue;
    std::optional<double> boardNeeded;  // degC/W, board: largest thetaJA the board must reach
    // Heatsink or board copper. With a heatsink typed it is not judged (NotApplicable): what
    // it would say stands in `coolingAdvice`, the heatsink needed beside the one typed.
    Check coolingCheck;
    Check coolingAdvice;

    // Current mode: R1's worst-case power, Vref,max^2 / (R1n (1 - t1)), against the rating the
    // report recommends for it. Needs no input voltage.
    std::optional<double> r1PowerWorst;   // W
    std::optional<double> r1PowerRating;  // W
    Check r1PowerCheck;

    // Only when the junction or the cooling is a caution or a problem: a resistor before the
    // regulator to take part of the difference (needs Vin,min typed and the load), leaving the
    // headroom SupplySection asks for.
    Check seriesResistorCheck;
    std::optional<SeriesResistor> seriesResistor;
};
inline constexpr SectionCheck<HeatSection> HeatChecks[] = {
    {"r1Power", &HeatSection::r1PowerCheck, Offered::CurrentMode},
    {"power", &HeatSection::powerCheck},
    {"ambient", &HeatSection::ambientCheck, Offered::OnDemand},
    {"junction", &HeatSection::junctionCheck},
    {"cooling", &HeatSection::coolingCheck},
    {"seriesResistor", &HeatSection::seriesResistorCheck, Offered::OnDemand},
};

// Another chip of the table, in the chosen package, judged with every other input kept.
struct ChipRemedy {
    Chip chip = Chip::LM317;
    double headroom = 0;  // V
    Check check;          // its headroom verdict
};

// What would clear a headroom caution or problem, each worked out with the other inputs kept.
struct HeadroomRemedies {
    // The first series tighter than the chosen one that makes the verdict better, with its
    // usual tolerance for R1 and R2 and the nominal the main window would pick, as choosing it
    // there gives: the main window's calculation only.
    std::optional<Series> series;
    double seriesTolerance = 0;  // fraction
    double seriesHeadroom = 0;   // V
    Check seriesCheck;
    // V, the highest output the smallest input leaves the specified headroom for: the worst
    // case's top (voltage mode) or the load's voltage (current mode); empty when none is.
    std::optional<double> output;
    // Chips of the table in the chosen package whose headroom is judged better, best first.
    std::vector<ChipRemedy> chips;
};

// Входное напряжение: whether the regulator's input voltage leaves headroom, stays within the
// chip's largest difference and within its current limit.
struct SupplySection {
    // V, the headroom rule at the chip's largest current (empty: at the largest listed).
    double headroomCaution = 0, headroomProblem = 0;
    std::optional<double> headroomCurrent;  // A
    std::optional<double> headroom;  // V, Vin,min - Vout,max (current: Vin,min - Vload - Vref,max)
    bool headroomFromLargest = false;  // Vin,min not given: the headroom is from Vin,max
    // V, the smallest input that gives the specified headroom.
    std::optional<double> inputForHeadroom;
    Check headroomCheck;
    HeadroomRemedies remedies;  // with a caution or a problem worked from the smallest input
    std::optional<double>
        difference;         // V, Vin,max - Vout,min (current: Vin,max - Vload - Vref,min)
    Check differenceCheck;  // in use, and Vin,max at switch-on
    // V, Vin,max as judged: current mode without the load's voltage judges it alone.
    std::optional<double> largestInput;
    std::optional<double> regulatorCurrent;       // A, largest current through the chip
    std::optional<CurrentLimit> limitInUse;       // at `difference`
    std::optional<CurrentLimit> limitAtSwitchOn;  // at Vin,max (output at 0 V)
    Check limitInUseCheck;
    Check limitAtSwitchOnCheck;
};
inline constexpr SectionCheck<SupplySection> SupplyChecks[] = {
    {"headroom", &SupplySection::headroomCheck},
    {"difference", &SupplySection::differenceCheck},
    {"limitInUse", &SupplySection::limitInUseCheck},
    {"limitAtSwitchOn", &SupplySection::limitAtSwitchOnCheck},
};

// Регулируемый выход: a fixed Rf and a potentiometer Rp in series as R1 (voltage mode).
struct AdjustableSection {
    Check check;  // whether every build can be set to every voltage of the wanted range
    double low = 0, high = 0;                    // V, the wanted range
    double potTolerance = 0, endResistance = 0;  // fraction, ohms
    std::optional<double> r1Low;    // ohms, R1 the lowest setting must stay under (at `low`)
    std::optional<double> r1High;   // ohms, R1 the highest setting must reach (at `high`)
    std::optional<double> fixedR1;  // ohms, Rf; empty: the potentiometer alone
    std::optional<double> pot;      // ohms, Rp; empty: no 1-2-5 value up to 1 MOhm will do
    bool proposed = false;          // Rf and Rp chosen here rather than typed
    // V: every build can be set to every voltage from guaranteedLow to guaranteedHigh.
    std::optional<double> guaranteedLow, guaranteedHigh;
    // V, the lowest the highest setting can be, before the input caps it.
    std::optional<double> highestSetting;
    bool topFromInput = false;           // guaranteedHigh is Vin,min less the headroom
    std::optional<double> knobHighest;   // V, the highest the knob can reach on paper
    std::optional<double> lowestOutput;  // V, the lowest setting's worst low: the heat's case
    std::optional<double> wiperCurrent;  // A, the divider's worst current through Rp
    std::optional<double> potPower;      // W, wiperCurrent^2 Rp (1 + tp)
    std::optional<double> potRating;     // W, by the report's rule
    // V, the headroom kept below the smallest input and the dropout below it, at the circuit's
    // current when the load is known (a low-dropout chip's rule follows it), else at the
    // largest current the chip's rule lists.
    double headroom = 0, dropout = 0;
};
inline constexpr SectionCheck<AdjustableSection> AdjustableChecks[] = {
    {"range", &AdjustableSection::check, Offered::BenchSupply},
};

// Where a chip's thresholds for its protection diodes come from.
enum class DiodeSource {
    Datasheet,  // its own datasheet gives them
    Forum,      // its datasheet gives none: a maker's engineer's answer on the maker's forum
    Analogy,    // its datasheet gives none: taken from a chip of the same kind
};

// The output's start with the usual soft-start circuit (a transistor from ADJ to ground, a
// capacitor at its base): about Vref plus one base-emitter drop. No ramp time is published.
inline constexpr double SoftStartVoltage = 1.9;  // V

// One capacitor around the chip: the one advised, the voltage it sees and the rating to buy it
// with, and the one typed. Farads and volts, voltages as magnitudes.
struct CapacitorAdvice {
    bool known = true;    // false: the chip's datasheet figures are not known (one's own chip)
    bool needed = false;  // the datasheet asks for one here (the output: for stability)
    // F advised, as (solid) tantalum, and the aluminium one that does instead; empty: none.
    std::optional<double> value, aluminium;
    std::optional<double> least;    // F, the least that does: a typed one below is judged
    std::optional<double> voltage;  // V it sees; empty: not known
    // V, the first of 16, 25, 35, 50, 63 that the voltage stays within at 0.9; empty: none
    // of them (`voltage` known) or the voltage is not known.
    std::optional<double> rating;
    std::optional<double> typed, typedRating;  // F and V as typed, when sound
};

// Whether a protection diode belongs in the circuit.
enum class DiodeNeed {
    No,
    Yes,
    IfFitted,        // the ADJ diode, should the advised Cadj be fitted
    IfInputShorted,  // the low-dropout chips' OUT diode: only when the input can be shorted
};

// Детали вокруг микросхемы: the input, output and adjust-pin capacitors with their ratings,
// the protection diodes, the output ripple and the soft start. The typed parts are judged.
struct AroundChipSection {
    bool worked = false;   // false: nothing could be worked out (a wrong or missing reference)
    bool ownChip = false;  // the datasheet figures are not known; the diodes as the LM317's
    bool negative = false;
    bool lowDropout = false;
    // Pulses per mains cycle and the mains frequency the Cadj rule takes: from the input
    // stage, or full-wave at 50 Hz when the input voltages are typed (`assumed`).
    int pulses = 2;
    double frequency = 50;  // Hz
    bool assumed = true;
    CapacitorAdvice input, output, adjust;
    std::optional<double> inputNeededBeyond;        // m from the reservoir; empty: always needed
    std::optional<double> ringingLow, ringingHigh;  // F, a lone output capacitor rings
    std::optional<double> esrMin, esrMax;           // Ohm, the output tantalum's window
    bool esrUnpublished = false;
    std::optional<double> outputPlain, aluminiumPlain;  // F, required without Cadj (LDOs)
    // F, 1/(2 pi p f R2): Cadj must be above it; empty in current mode.
    std::optional<double> adjustRule;
    double r2 = 0;                 // ohms, the R2 it is taken with
    bool adjustFitted = false;     // Cadj is in the circuit: typed above 0, or the stage's
    bool adjustEffective = false;  // fitted and at least the rule
    // The protection diodes: what calls for them and whether they are needed.
    DiodeSource diodeSource = DiodeSource::Datasheet;
    std::string diodePart;
    std::optional<double> outputDiodeAbove;     // F
    bool outputDiodeFromValue = false;          // at or above it
    std::optional<double> outputCapacitorSeen;  // F, typed, or the advised one the diode judges
    DiodeNeed outputDiode = DiodeNeed::No;
    std::optional<double> adjustDiodeOutput, adjustDiodeCapacitor;  // V, F
    std::optional<double> adjustCapacitorSeen;                      // F
    DiodeNeed adjustDiode = DiodeNeed::No;
    std::optional<double> outputTop;  // V, the highest output, magnitude
    // The ripple: the chip's rejection without and with Cadj at the output voltage, dB; the
    // ripple at its input (the stage's, at the corner of Vin,min) and at its output, V p-p.
    std::optional<double> rippleOutput;  // V, the output the rejection is taken at
    std::optional<double> rejection, rejectionBypassed, rejectionUsed;
    std::optional<double> inputRipple, outputRipple;
    std::optional<double> acceptedRipple;  // V, typed

    Check inputCheck, inputRatingCheck;
    Check outputCheck, outputRatingCheck;
    Check adjustCheck, adjustRatingCheck;
    Check rippleCheck;  // needs the stage's ripple (WithStage, AroundChip.h)
};
inline constexpr SectionCheck<AroundChipSection> AroundChipChecks[] = {
    {"inputCapacitor", &AroundChipSection::inputCheck, Offered::OnDemand},
    {"inputCapacitorRating", &AroundChipSection::inputRatingCheck, Offered::OnDemand},
    {"outputCapacitor", &AroundChipSection::outputCheck, Offered::OnDemand},
    {"outputCapacitorRating", &AroundChipSection::outputRatingCheck, Offered::OnDemand},
    {"adjustCapacitor", &AroundChipSection::adjustCheck, Offered::OnDemand},
    {"adjustCapacitorRating", &AroundChipSection::adjustRatingCheck, Offered::OnDemand},
    {"outputRipple", &AroundChipSection::rippleCheck, Offered::OnDemand},
};

struct Result {
    std::vector<InputError> inputErrors;  // every wrong input; empty when all are sound
    ChipFigures chip;                     // the chosen chip's figures (LM317's if unknown)
    Package package = Package::TO220;     // as chosen
    Verdict overall = Verdict::Fine;      // the worst verdict of every check that ran
    // Every input whose absence leaves a check out, as the checks name them: with any, the
    // check is not complete, whatever `overall` says.
    std::vector<Input> notGiven;
    SpreadSection spread;            // Разброс
    MinimumLoadSection minimumLoad;  // Минимальная нагрузка
    TuningSection tuning;            // Точная настройка
    HeatSection heat;                // Нагрев
    SupplySection supply;            // Входное напряжение
    AdjustableSection adjustable;    // Регулируемый выход (Source::Adjustable)
    AroundChipSection aroundChip;    // Детали вокруг микросхемы
};

// The whole check. Never throws, never gives NaN or infinity.
Result RunCheck(const Calculation& calculation, const CheckInputs& inputs) noexcept;

// Every check of a result, in the order the window shows them: the one list that the overall
// verdict, the checks a missing reference leaves out, the tests and the fuzz target go
// through. Calls visit(name, check, offered); `R` is Result or const Result.
template <class R, class Visit> void ForEachCheck(R& result, Visit visit)
{
    const auto each = [&visit](auto& section, const auto& checks) {
        for (const auto& entry : checks)
            visit(entry.name, section.*entry.check, entry.offered);
    };
    each(result.adjustable, AdjustableChecks);
    each(result.minimumLoad, MinimumLoadChecks);
    each(result.tuning, TuningChecks);
    each(result.heat, HeatChecks);
    each(result.supply, SupplyChecks);
    each(result.aroundChip, AroundChipChecks);
}

// The same list, each check with its name.
struct NamedCheck {
    const char* name;
    const Check* check;
};
std::vector<NamedCheck> ChecksOf(const Result& result);

// ---- The band of every series (the window shows all five) ---------------------------------

struct SeriesBand {
    Series series = Series::E24;
    double tolerance = 0;             // fraction, the series' default
    std::optional<double> nominalR1;  // ohms, as the main window would pick it; empty: none
    std::optional<Band> band;         // empty without a nominal or with a wrong input
};

// For each series: the nominal the main window would pick for the calculation's target and R2
// (PickNominal of the ideal R1), with the series' default tolerance for R1 and R2, and the
// chosen chip's figures.
std::array<SeriesBand, 5> BandsOfAllSeries(const Calculation& calculation, Chip chip = Chip::LM317,
                                           const OwnChip& own = {}) noexcept;

// ---- Helpers ------------------------------------------------------------------------------

const char* SeriesName(Series series) noexcept;                       // "E12" ...
std::optional<Series> SeriesNamed(const std::string& name) noexcept;  // empty if unknown
double DefaultTolerance(Series series) noexcept;  // fraction: E12 0.10, E24 0.05 ... E192 0.005
// Ohms: the series member nearest to `r` as the main window picks it; empty when it has none.
std::optional<double> PickNominalIn(Series series, double r) noexcept;
// What R1 (and R2, voltage mode) give typically with the chip's typical figures: V or A.
double TypicalOf(Mode mode, double r1, double r2, const ChipFigures& chip) noexcept;
// The figures of the chosen chip (one's own included) as the check takes them.
ChipFigures ChosenChipFigures(const CheckInputs& inputs) noexcept;
// Whether the chosen chip is a negative regulator, whose voltages are typed either way.
bool NegativeChip(const CheckInputs& inputs) noexcept;

}  // namespace trinor::design

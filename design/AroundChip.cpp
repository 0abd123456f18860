// Детали вокруг микросхемы: what the datasheets ask for around the chip, sized for this
// circuit's voltages, and the parts the user has judged against it.
#include "AroundChip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trinor::design {
namespace {

// Sizes and judges the capacitors and protection diodes around a regulator, and estimates how much
// input ripple reaches its output. AroundChipErrors reports unsound typed values, while
// AroundChipOf takes the same inputs, keeps only the sound ones and fills one AroundChipSection.
// Within it the adjust capacitor is settled before the output capacitor, diodes and rejection,
// which depend on it. WithStage runs afterwards, once the stage's trough ripple is known, and
// finishes the ripple figures from the rejection stored in the section.
constexpr double LargestCapacitance = 1;  // F: what the fields take
constexpr double Largest = 1e6;           // V
constexpr double RatingMargin = 0.9;      // in use up to 0.9 of the rating (design rule)
// Cadj as advised: the first of these whose value less 20 % still beats the rule.
constexpr double AdjustTolerance = 0.20;
// Must stay in ascending order: the search takes the first value that passes, and the last one is
// the advice when none does.
constexpr std::array<double, 8> AdjustValues{1e-6,  2.2e-6, 4.7e-6, 10e-6,
                                             22e-6, 47e-6,  100e-6, 220e-6};

// An empty result means either a blank field or a sound value, so a caller that needs the value
// must also check that it is there.
std::optional<InputFault> Fault(const std::optional<double>& value, bool zeroAllowed,
                                double highest)
{
    if (!value)
        return std::nullopt;
    const double x = *value;
    // NaN has to be caught first, because it compares false with everything and would pass the
    // tests below. Infinities need no test of their own: the positive one is too large, the
    // negative one is negative.
    if (std::isnan(x))
        return InputFault::NotFinite;
    if (x > highest)
        return InputFault::TooLarge;
    if (x < 0)
        return InputFault::Negative;
    if (x == 0 && !zeroAllowed)
        return InputFault::NotPositive;
    return std::nullopt;
}

struct Typed {
    // A reference into the caller's AroundChipInputs, which must outlive the Typed entries made
    // from it.
    const std::optional<double>& value;
    Input input;
    bool zeroAllowed;
    double highest;
};

// Sets the limits of each field in one place for error reporting; AroundChipOf states the same
// limits again when it keeps sound values, so change both together. Zero is accepted for a
// capacitance, where it stands for no capacitor, but not for a rating or the accepted ripple.
std::array<Typed, 7> TypedOf(const AroundChipInputs& p)
{
    return {{{p.input, Input::InputCapacitor, true, LargestCapacitance},
             {p.inputRating, Input::InputCapacitorRating, false, Largest},
             {p.output, Input::OutputCapacitor, true, LargestCapacitance},
             {p.outputRating, Input::OutputCapacitorRating, false, Largest},
             {p.adjust, Input::AdjustCapacitor, true, LargestCapacitance},
             {p.adjustRating, Input::AdjustCapacitorRating, false, Largest},
             {p.acceptedRipple, Input::AcceptedRipple, false, Largest}}};
}

// The typed value when it is sound.
std::optional<double> Sound(const std::optional<double>& value, bool zeroAllowed, double highest)
{
    // Blank and faulty input both come back empty. AroundChipOf tells them apart by looking at the
    // raw field as well: raw present but sound value absent means wrong input.
    return value && !Fault(value, zeroAllowed, highest) ? value : std::nullopt;
}

// A typed rating against the voltage the capacitor sees: fine within 0.9 of it, a caution up
// to the rating, a problem beyond (as the reservoir's row).
Check RatingCheck(const std::optional<double>& typed, const std::optional<double>& rating,
                  const std::optional<double>& voltage, Input input)
{
    // `typed` is the raw field and `rating` its sound value. The order matters: nothing typed is
    // not applicable, typed but unsound is wrong input, and only then is a missing voltage
    // considered.
    if (!typed)
        return Missing(Absence::NotApplicable);
    if (!rating)
        return WrongInput(input);
    if (!voltage)
        return Missing(Absence::NotApplicable);
    // For a 25 V part the margin ends at 22.5 V: 20 V across it is fine, 24 V a caution and 26 V a
    // problem. The rating itself is tested first because a voltage above it is above the margin
    // too.
    const double scale = Magnitudes(*voltage, *rating);
    if (Above(*voltage, *rating, scale))
        return Ran(Verdict::Problem, Reason::RatingExceeded);
    if (Above(*voltage, RatingMargin * *rating, scale))
        return Ran(Verdict::Caution, Reason::RatingWithinMargin);
    return Ran(Verdict::Fine, Reason::WithinLimits);
}

// A typed capacitance below the least that does: `reason` at `verdict`.
Check NotBelow(const std::optional<double>& typed, const std::optional<double>& least,
               Verdict verdict, Reason reason)
{
    // `typed` is dereferenced, so callers check that it is present. With no known least value the
    // result is fine.
    if (least && Below(*typed, *least, Magnitudes(*typed, *least)))
        return Ran(verdict, reason);
    return Ran(Verdict::Fine, Reason::WithinLimits);
}

// Whether a capacitance calls for a diode: above the threshold, or at it when `fromValue`.
bool Calls(double capacitance, double threshold, bool fromValue)
{
    const double scale = Magnitudes(capacitance, threshold);
    return fromValue ? AtLeast(capacitance, threshold, scale)
                     : Above(capacitance, threshold, scale);
}

double RejectionAt(const AroundChipRow& row, double output)
{
    // The rejection falls by about 6 dB for each doubling of the output: 65 dB at 10 V becomes
    // about 59 dB at 20 V and 71 dB at 5 V. The logarithm needs an output above zero, which the
    // caller checks.
    return row.rejectionAt10V - 20 * std::log10(output / 10);
}

}  // namespace

// Supplies the figures AroundChipOf works from. A listed chip gives its own row; the user's own
// chip gets a default row with only the diode thresholds borrowed, marked as an analogy so that
// their origin can be shown.
AroundChipRow AroundRowOf(const ChipRow& chip)
{
    if (chip.id != Chip::Own)
        return chip.around;
    // Its datasheet is not known here: no capacitor figures, no rejection; the diodes cost
    // little and the LM317's (the LM337's) thresholds are the cautious ones.
    const ChipRow* like = RowOf(chip.negative ? Chip::LM337 : Chip::LM317);
    AroundChipRow row;
    if (like) {
        row.outputDiodeAbove = like->around.outputDiodeAbove;
        row.adjustDiodeOutput = like->around.adjustDiodeOutput;
        row.adjustDiodeCapacitor = like->around.adjustDiodeCapacitor;
        row.diodeSource = DiodeSource::Analogy;
    }
    return row;
}

// Gives the first entry of CapacitorRatings whose 0.9 share covers the voltage. For 30 V, a 25 V
// rating allows 22.5 V and fails, while 35 V allows 31.5 V and passes. Empty when no listed rating
// is enough.
std::optional<double> RatingFor(double voltage) noexcept
{
    for (const double rating : CapacitorRatings)
        if (AtMost(voltage, RatingMargin * rating, Magnitudes(voltage, rating)))
            return rating;
    return std::nullopt;
}

// The capacitance whose reactance equals R2 at the ripple frequency, which is pulses times mains
// frequency. With 2 pulses, 50 Hz and 240 Ω it is about 6.6 µF. All three arguments must be above
// zero, as they are divided by.
double AdjustCapacitorRule(int pulses, double frequency, double r2) noexcept
{
    return 1 / (2 * std::numbers::pi * pulses * frequency * r2);
}

std::vector<InputError> AroundChipErrors(const AroundChipInputs& parts)
{
    // At most one error is reported per field, in the order of TypedOf.
    std::vector<InputError> errors;
    for (const Typed& typed : TypedOf(parts))
        if (const auto fault = Fault(typed.value, typed.zeroAllowed, typed.highest))
            errors.push_back({typed.input, *fault});
    return errors;
}

// Fills the section step by step, and later steps read what earlier ones stored, so the blocks
// cannot be freely reordered. `band` may be null and `largestInput` empty; the voltages that
// depend on them then stay empty, and so do the ratings and checks built on those voltages.
AroundChipSection AroundChipOf(const CheckContext& context, const CheckInputs& inputs,
                               const Result& result, const Band* band,
                               std::optional<double> largestInput)
{
    AroundChipSection s;
    const ChipRow& chip = context.chip;
    const AroundChipRow row = AroundRowOf(chip);
    const OutputCapacitor& oc = chip.outputCapacitor;
    const AroundChipInputs& parts = inputs.parts;
    const bool voltage = context.mode == Mode::Voltage;
    s.worked = true;
    s.ownChip = chip.id == Chip::Own;
    s.negative = chip.negative;
    s.lowDropout = chip.headroom.followsCurrent();
    // Without a transformer the section keeps its default pulses and frequency. A half-wave
    // rectifier gives one ripple pulse per mains period, the others two: 50 or 100 Hz from 50 Hz
    // mains.
    if (inputs.fromTransformer) {
        s.pulses = inputs.stage.rectifier == Rectifier::HalfWave ? 1 : 2;
        s.frequency = inputs.stage.frequency;
        s.assumed = false;
    }

    // The voltages each capacitor sees: Vin,max; the highest output (the knob's top for a
    // bench supply; the load's voltage with Vref in current mode).
    std::optional<double> top;
    if (voltage && band) {
        top = band->high;
        // The knob can turn past the range that was asked for, and the capacitors must stand that
        // voltage too.
        if (context.source == Source::Adjustable && result.adjustable.knobHighest)
            top = std::max(band->high, *result.adjustable.knobHighest);
    } else if (!voltage && context.load) {
        // For a 12 V load and a largest Vref of 1.3 V this is 13.3 V. The absolute value makes the
        // sum a magnitude whatever the load's sign.
        top = std::fabs(*context.load) + chip.vrefMax;
    }
    s.outputTop = top;

    // Takes the highest value before the zero flag, the reverse of Sound. Both convert silently
    // between bool and double, so swapped arguments would still compile.
    const auto typed = [](const std::optional<double>& value, double highest, bool zero) {
        return Sound(value, zero, highest);
    };
    // Does the part common to all three capacitors: the voltage seen, the rating advised for it
    // and the sound typed values. The advised rating stays empty when the voltage is unknown or
    // beyond the listed ratings.
    const auto fill = [&](CapacitorAdvice& c, const std::optional<double>& seen,
                          const std::optional<double>& value, const std::optional<double>& rating) {
        c.voltage = seen;
        if (seen)
            c.rating = RatingFor(*seen);
        c.typed = typed(value, LargestCapacitance, true);
        c.typedRating = typed(rating, Largest, false);
    };

    // The input capacitor.
    fill(s.input, largestInput, parts.input, parts.inputRating);
    s.input.known = !s.ownChip;
    if (s.input.known) {
        // A row with inputNeededBeyond makes the capacitor conditional: it is not marked as
        // needed, and the condition is passed on in the section instead.
        s.input.needed = !row.inputNeededBeyond;
        s.input.value = row.input;
        // A typed value is judged against the ceramic figure where the row has one, and otherwise
        // against the advised value.
        s.input.least = row.inputCeramic ? row.inputCeramic : std::optional(row.input);
        s.inputNeededBeyond = row.inputNeededBeyond;
    }

    // Cadj: the rule from R2 and the ripple's frequency; fitted when typed above 0 or when
    // the stage's inputs say the adjust pin is bypassed.
    fill(s.adjust, top, parts.adjust, parts.adjustRating);
    // The test on R2 also keeps AdjustCapacitorRule from dividing by zero.
    if (voltage && context.r2 > 0) {
        s.adjustRule = AdjustCapacitorRule(s.pulses, s.frequency, context.r2);
        s.r2 = context.r2;
        double advised = AdjustValues.back();
        // For a rule of 6.6 µF, 4.7 µF less 20 % is 3.76 µF and fails, while 10 µF less 20 % is 8
        // µF and is advised.
        for (const double value : AdjustValues)
            if (value * (1 - AdjustTolerance) > *s.adjustRule) {
                advised = value;
                break;
            }
        // The row's own figure can only raise the advice, not lower it.
        if (row.adjust)
            advised = std::max(advised, *row.adjust);
        s.adjust.value = advised;
        // The typed value is held to the bare rule, not to the advice with its tolerance: 8 µF
        // passes a rule of 6.6 µF though 10 µF is advised.
        s.adjust.least = s.adjustRule;
        s.adjust.known = true;
        if (s.adjust.typed)
            s.adjustFitted = *s.adjust.typed > 0;
        const double fitted = s.adjust.typed ? *s.adjust.typed : 10e-6;
        // Being fitted is not enough to count on the better rejection: 4.7 µF against a rule of
        // 6.6 µF is fitted but not effective.
        s.adjustEffective =
            s.adjustFitted && AtLeast(fitted, *s.adjustRule, Magnitudes(fitted, *s.adjustRule));
    } else {
        s.adjust.known = false;
    }

    // The output capacitor: required or only helping, more of it once ADJ is bypassed.
    fill(s.output, top, parts.output, parts.outputRating);
    s.output.known = !s.ownChip;
    if (s.output.known) {
        s.output.needed = oc.required;
        // The plain figures are kept separately because value and aluminium may be replaced just
        // below by those for a bypassed adjust pin.
        s.outputPlain = oc.tantalum;
        s.aluminiumPlain = oc.aluminium;
        s.output.value = oc.tantalum;
        s.output.aluminium = oc.aluminium;
        // The figure in the chip's output capacitor entry takes precedence over the one in its
        // surroundings row.
        const std::optional<double> bypassed =
            oc.bypassedAdjust ? oc.bypassedAdjust : row.bypassedTantalum;
        if (s.adjustFitted && bypassed) {
            s.output.value = bypassed;
            // Replaced even when the row has no aluminium figure, since the plain one does not
            // apply with the pin bypassed; it then becomes empty and its check is skipped.
            s.output.aluminium = row.bypassedAluminium;
        }
        if (oc.required)
            s.output.least = s.output.value;
        s.esrMin = oc.esrMin;
        s.esrMax = oc.esrMax;
        s.esrUnpublished = oc.esrUnpublished;
        s.ringingLow = row.ringingLow;
        s.ringingHigh = row.ringingHigh;
    }

    // The typed capacitors judged.
    if (parts.input && !s.input.typed)
        s.inputCheck = WrongInput(Input::InputCapacitor);
    else if (s.input.typed && s.input.known)
        s.inputCheck =
            NotBelow(s.input.typed, s.input.least, Verdict::Caution, Reason::InputCapacitorSmall);
    // A raw value without a sound one means the field was refused, which is reported before any
    // judgement of size.
    if (parts.output && !s.output.typed) {
        s.outputCheck = WrongInput(Input::OutputCapacitor);
    } else if (s.output.typed && s.output.known) {
        const double c = *s.output.typed;
        const auto below = [c](const std::optional<double>& limit) {
            return limit && Below(c, *limit, Magnitudes(c, *limit));
        };
        // Tested from the gravest shortfall to the mildest. With a plain tantalum of 10 µF, 22 µF
        // when bypassed and an aluminium of 50 µF, a typed 5 µF is missing the basic need, 15 µF
        // fails only because of the adjust capacitor, and 30 µF will do only as tantalum. A typed
        // 0 falls in the first case. The ringing range concerns only chips that can do without the
        // capacitor, where 0 is a valid choice.
        if (oc.required && below(oc.tantalum))
            s.outputCheck = Ran(Verdict::Problem, Reason::OutputCapacitorMissing);
        else if (oc.required && below(s.output.value))
            s.outputCheck = Ran(Verdict::Problem, Reason::OutputCapacitorForAdjust);
        else if (oc.required && below(s.output.aluminium))
            s.outputCheck = Ran(Verdict::Caution, Reason::OutputCapacitorTantalumOnly);
        else if (!oc.required && c > 0 && s.ringingLow && s.ringingHigh &&
                 AtLeast(c, *s.ringingLow, Magnitudes(c, *s.ringingLow)) &&
                 AtMost(c, *s.ringingHigh, Magnitudes(c, *s.ringingHigh)))
            s.outputCheck = Ran(Verdict::Caution, Reason::OutputCapacitorRings);
        else
            s.outputCheck = Ran(Verdict::Fine, Reason::WithinLimits);
    }
    if (parts.adjust && !s.adjust.typed)
        s.adjustCheck = WrongInput(Input::AdjustCapacitor);
    else if (s.adjust.typed && *s.adjust.typed > 0 && s.adjustRule)
        s.adjustCheck =
            NotBelow(s.adjust.typed, s.adjustRule, Verdict::Caution, Reason::AdjustCapacitorSmall);
    s.inputRatingCheck = RatingCheck(parts.inputRating, s.input.typedRating, s.input.voltage,
                                     Input::InputCapacitorRating);
    s.outputRatingCheck = RatingCheck(parts.outputRating, s.output.typedRating, s.output.voltage,
                                      Input::OutputCapacitorRating);
    // Only voltage mode has an adjust capacitor to judge, so a rating typed in current mode is not
    // applicable.
    s.adjustRatingCheck = voltage ? RatingCheck(parts.adjustRating, s.adjust.typedRating,
                                                s.adjust.voltage, Input::AdjustCapacitorRating)
                                  : Missing(Absence::NotApplicable);

    // The protection diodes, for the capacitors as typed or else as advised.
    s.diodeSource = row.diodeSource;
    s.diodePart = row.diodePart;
    s.outputDiodeAbove = row.outputDiodeAbove;
    s.outputDiodeFromValue = row.outputDiodeFromValue;
    // The typed value wins, even when it is 0, which then calls for no diode. Otherwise the
    // aluminium advice is preferred to the tantalum one.
    s.outputCapacitorSeen = s.output.typed       ? s.output.typed
                            : s.output.aluminium ? s.output.aluminium
                                                 : s.output.value;
    if (row.outputDiodeAbove && s.outputCapacitorSeen &&
        Calls(*s.outputCapacitorSeen, *row.outputDiodeAbove, row.outputDiodeFromValue))
        s.outputDiode = row.outputDiodeOnShortedInput ? DiodeNeed::IfInputShorted : DiodeNeed::Yes;
    s.adjustDiodeOutput = row.adjustDiodeOutput;
    s.adjustDiodeCapacitor = row.adjustDiodeCapacitor;
    if (s.adjust.known && (row.adjustDiodeOutput || row.adjustDiodeCapacitor)) {
        // A typed 0 falls through to the advised value here, so that there is a figure to show;
        // typedNone below keeps it from calling for a diode.
        s.adjustCapacitorSeen =
            s.adjust.typed && *s.adjust.typed > 0 ? s.adjust.typed : s.adjust.value;
        const double cadj = s.adjustCapacitorSeen.value_or(0);
        // Either a high output or a large capacitor is enough. With thresholds of 25 V and 10 µF,
        // a 30 V output calls for the diode even with 1 µF.
        const bool high =
            row.adjustDiodeOutput && top && Above(*top, *row.adjustDiodeOutput, Magnitudes(*top));
        const bool large =
            row.adjustDiodeCapacitor && Above(cadj, *row.adjustDiodeCapacitor, Magnitudes(cadj));
        const bool typedNone = s.adjust.typed && *s.adjust.typed == 0;
        // With nothing fitted yet the need is conditional, because the diode matters only once the
        // advised capacitor is there.
        if ((high || large) && !typedNone)
            s.adjustDiode = s.adjustFitted ? DiodeNeed::Yes : DiodeNeed::IfFitted;
    }

    // The ripple rejection at the output voltage; the stage's ripple comes with WithStage.
    const std::optional<double> rippleAt = voltage && band ? std::optional(band->typical) : top;
    // The output must be above zero for the logarithm in RejectionAt. Voltage mode uses the
    // typical output here, not the highest one that the ratings are judged by.
    if (!s.ownChip && rippleAt && *rippleAt > 0) {
        s.rippleOutput = rippleAt;
        s.rejection = RejectionAt(row, *rippleAt);
        // The bypass never makes it worse: at low outputs the falling figure is the larger.
        s.rejectionBypassed = std::max(row.rejectionBypassed, *s.rejection);
        // The bypassed figure is used only when the adjust capacitor meets the rule, not merely
        // when one is present.
        s.rejectionUsed = s.adjustEffective ? s.rejectionBypassed : s.rejection;
    }
    s.acceptedRipple = typed(parts.acceptedRipple, Largest, false);
    if (parts.acceptedRipple && !s.acceptedRipple)
        s.rippleCheck = WrongInput(Input::AcceptedRipple);
    return s;
}

// Must run after AroundChipOf, whose worked flag and rejectionUsed it relies on. Without a trough
// ripple the section is left as it was; without a rejection figure only the input ripple is
// recorded.
void WithStage(StagedCheck& staged) noexcept
{
    AroundChipSection& s = staged.check.aroundChip;
    if (!s.worked || !staged.stage.troughRipple)
        return;
    s.inputRipple = staged.stage.troughRipple;
    if (!s.rejectionUsed)
        return;
    // Converts decibels to a voltage ratio: 60 dB is a factor of 0.001, so 2 V of input ripple
    // leaves 2 mV at the output.
    s.outputRipple = *s.inputRipple * std::pow(10.0, -*s.rejectionUsed / 20);
    if (s.acceptedRipple && s.rippleCheck.absence != Absence::InvalidInput) {
        s.rippleCheck = Above(*s.outputRipple, *s.acceptedRipple,
                              Magnitudes(*s.outputRipple, *s.acceptedRipple))
                            ? Ran(Verdict::Caution, Reason::RippleAboveAccepted)
                            : Ran(Verdict::Fine, Reason::WithinLimits);
        // The overall verdict can only be raised here, so a graver one found earlier stands. This
        // relies on the Verdict values being ordered by severity.
        staged.check.overall = std::max(staged.check.overall, s.rippleCheck.verdict);
    }
}

}  // namespace trinor::design

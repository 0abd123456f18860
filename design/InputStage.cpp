// The input stage's inputs, its worst-case corners over the regulation set, and the rows that
// judge the transformer, the capacitor and the diodes.
#include "InputStage.h"

#include "AtLimit.h"

#include <algorithm>
#include <cmath>

namespace trinor::design {
namespace {

// The largest drop at 25 degC through two published points, V0 + rd i; Vf,light at a few mA.
constexpr DiodeFigures Rectifier1A(double vrrm) { return {0.6, 1.00, 0.10, vrrm, 1, 30}; }
constexpr DiodeRow Diodes[] = {
    // 1.1 V at 1 A, 1.3 V at 3 A [1N4001]
    {Diode::N4001, "1N4001", Rectifier1A(50)},
    {Diode::N4002, "1N4002", Rectifier1A(100)},
    {Diode::N4003, "1N4003", Rectifier1A(200)},
    {Diode::N4004, "1N4004", Rectifier1A(400)},
    {Diode::N4005, "1N4005", Rectifier1A(600)},
    {Diode::N4006, "1N4006", Rectifier1A(800)},
    {Diode::N4007, "1N4007", Rectifier1A(1000)},
    // 0.60 V at 1 A, 0.90 V at 3 A [1N5819]
    {Diode::N5819, "1N5819", {0.3, 0.45, 0.15, 40, 1, 25}},
    // 0.525 V at 3 A, 0.95 V at 9.4 A [1N5822]
    {Diode::N5822, "1N5822", {0.3, 0.3325, 0.0664, 40, 3, 80}},
};

constexpr double Largest = 1e6;
constexpr double SmallestRegulation = 0.01, LargestRegulation = 1, LargestDatasheet = 0.5;
// Unknown regulation, by the winding's size [Bremer]: up to 63 VA 5 ... 30 %, above 5 ... 15 %.
constexpr double UnknownLow = 0.05, UnknownHighSmall = 0.30, UnknownHighLarge = 0.15;
constexpr double UnknownSmallUpTo = 63, UnknownCautionBelow = 10;  // VA
constexpr int RegulationSteps = 10;
// The diode's surge rating is for one 8.33 ms half sine: I^2 t = IFSM^2 * 8.33 ms / 2.
constexpr double SurgeSeconds = 8.33e-3 / 2;
constexpr double CapacitorInUse = 0.9;   // of UR, design rule
constexpr double OverloadShare = 1.1;    // of Is, caution up to it
constexpr double HalfWaveRipple = 0.85;  // IR,eff of a half-wave rectifier [Vishay]
constexpr double CoolerRipple = 1.4;     // an 85 degC series at 75 degC [GE]
constexpr double DiodeDerating = 0.8;    // of IF(AV) for a capacitor load [1N4001]
constexpr double ReverseInUse = 0.8;     // of VRRM, design rule
constexpr double SmallestCapacitance = 1e-6, LargestCapacitance = 10;  // F

class Faults {
public:
    explicit Faults(std::vector<StageError>& errors) : errors_(errors) {}
    // A value in (0, Largest] (or [0, ...] when zero is allowed); true when sound.
    bool Positive(StageInput input, const std::optional<double>& value, bool zero = false)
    {
        if (!value)
            return Note(input, InputFault::Empty);
        return Magnitude(input, *value, zero);
    }
    bool Magnitude(StageInput input, double value, bool zero = false)
    {
        if (std::isnan(value))
            return Note(input, InputFault::NotFinite);
        if (value > Largest)
            return Note(input, InputFault::TooLarge);
        if (value < 0)
            return Note(input, InputFault::Negative);
        if (value == 0 && !zero)
            return Note(input, InputFault::NotPositive);
        return true;
    }
    bool Tolerance(StageInput input, double value)
    {
        if (!Magnitude(input, value, true))
            return false;
        if (!Below(value, LargestTolerance, Magnitudes(value, LargestTolerance)))
            return Note(input, InputFault::ToleranceTooLarge);
        return true;
    }
    bool Note(StageInput input, InputFault fault)
    {
        errors_.push_back({input, fault});
        return false;
    }

private:
    std::vector<StageError>& errors_;
};

bool InRegulationRange(double r, double highest)
{
    return AtLeast(r, SmallestRegulation, r + SmallestRegulation) &&
           AtMost(r, highest, r + highest);
}

std::optional<DiodeFigures> DiodeOf(const StageInputs& inputs, Faults& faults, bool& onePoint)
{
    if (inputs.diode != Diode::Own) {
        if (const DiodeRow* row = RowOf(inputs.diode))
            return row->figures;
        faults.Note(StageInput::Diode, InputFault::UnknownValue);
        return std::nullopt;
    }
    const OwnDiode& own = inputs.ownDiode;
    bool sound = faults.Positive(StageInput::DiodeLightDrop, own.lightDrop);
    const bool point = faults.Positive(StageInput::DiodePoint, own.drop1) &&
                       faults.Positive(StageInput::DiodePoint, own.current1);
    sound = point && sound;
    for (const auto& rating : {own.vrrm, own.ifav, own.ifsm})
        sound = faults.Positive(StageInput::DiodeRatings, rating) && sound;
    onePoint = !own.drop2 && !own.current2;
    double rd = 0;
    if (!onePoint && point) {
        if (!faults.Positive(StageInput::DiodePoint, own.drop2) ||
            !faults.Positive(StageInput::DiodePoint, own.current2))
            return std::nullopt;
        // The second point at a larger current and no smaller drop.
        if (!(*own.current2 > *own.current1) || *own.drop2 < *own.drop1)
            return faults.Note(StageInput::DiodePoint, InputFault::MinAboveMax), std::nullopt;
        rd = (*own.drop2 - *own.drop1) / (*own.current2 - *own.current1);
    }
    if (!sound)
        return std::nullopt;
    // The drop at a few mA is the smallest: a diode's drop grows with its current.
    if (*own.lightDrop > *own.drop1)
        return faults.Note(StageInput::DiodeLightDrop, InputFault::MinAboveMax), std::nullopt;
    const double v0 = *own.drop1 - rd * *own.current1;
    if (v0 < 0)
        return faults.Note(StageInput::DiodePoint, InputFault::OutOfRange), std::nullopt;
    return DiodeFigures{*own.lightDrop, v0, rd, *own.vrrm, *own.ifav, *own.ifsm};
}

// The regulation set: one measured r, or a band at eleven points.
std::vector<double> RegulationOf(const StageInputs& inputs, double secondary, double va,
                                 double ratio, Faults& faults)
{
    double low = 0, high = 0;
    switch (inputs.regulation) {
    case Regulation::Measured: {
        const bool noLoad = faults.Positive(StageInput::NoLoad, inputs.noLoad);
        const double at = inputs.measuredAt.value_or(inputs.mains);
        if (!faults.Magnitude(StageInput::MeasuredAt, at) || !noLoad || secondary <= 0)
            return {};
        // The no-load voltage at the mains of the moment, brought to the primary's rating.
        const double r = *inputs.noLoad * (inputs.mains / ratio / at) / secondary - 1;
        if (!InRegulationRange(r, LargestRegulation))
            return faults.Note(StageInput::NoLoad, InputFault::OutOfRange), std::vector<double>{};
        return {r};
    }
    case Regulation::Datasheet: {
        if (!faults.Positive(StageInput::DatasheetRegulation, inputs.datasheetRegulation))
            return {};
        const double p = *inputs.datasheetRegulation;
        if (!InRegulationRange(p, LargestDatasheet))
            return faults.Note(StageInput::DatasheetRegulation, InputFault::OutOfRange),
                   std::vector<double>{};
        // Makers divide by the full-load voltage or by the no-load one.
        low = p;
        high = p / (1 - p);
        break;
    }
    case Regulation::Unknown:
        low = UnknownLow;
        high = AtMost(va, UnknownSmallUpTo, va + UnknownSmallUpTo) ? UnknownHighSmall
                                                                   : UnknownHighLarge;
        break;
    default: faults.Note(StageInput::Regulation, InputFault::UnknownValue); return {};
    }
    std::vector<double> set;
    for (int j = 0; j <= RegulationSteps; ++j)
        set.push_back(low + (high - low) * j / RegulationSteps);
    return set;
}

StageCheck Ran(Verdict verdict, StageReason reason) { return {Absence::None, verdict, reason}; }
StageCheck Fine() { return Ran(Verdict::Fine, StageReason::WithinLimits); }
StageCheck Absent(Absence absence) { return {absence, Verdict::Fine, StageReason::None}; }

// At or under `fine`: fine; at or under `caution`: a caution; above: a problem.
StageCheck Graded(double value, double fine, double caution, StageReason cautionReason,
                  StageReason problemReason)
{
    if (AtMost(value, fine, value + fine))
        return Fine();
    if (AtMost(value, caution, value + caution))
        return Ran(Verdict::Caution, cautionReason);
    return Ran(Verdict::Problem, problemReason);
}

// One corner of the worst-case table.
struct Corner {
    double k;       // mains factor
    double c;       // F
    bool fullDrop;  // the diodes' full drop and the winding's full resistance
};

}  // namespace

std::span<const DiodeRow> DiodeRows() noexcept { return Diodes; }

const DiodeRow* RowOf(Diode diode) noexcept
{
    for (const DiodeRow& row : Diodes)
        if (row.id == diode)
            return &row;
    return nullptr;
}

namespace {

bool FullWave(const StageInputs& inputs) { return inputs.rectifier != Rectifier::HalfWave; }

// The source's peak and resistance and the diodes' drop at one corner and one r.
struct Feed {
    double vp, r, d;
};

Feed FeedOf(const StageInputs& inputs, const StageResult& stage, double secondary, double r,
            double k, bool fullDrop)
{
    const double vp = std::sqrt(2.0) * secondary * (1 + r) * k * stage.ratio;
    const double winding = r * secondary / stage.secondaryCurrent;
    const int nd = stage.diodesInPath;
    if (fullDrop)
        return {vp, winding + nd * stage.diode.rd, nd * stage.diode.v0};
    // One half of a centre tap conducts at a time: its share lies between 0.5 and 1 of the
    // winding's; light rows take the lower end.
    const double rho = inputs.rectifier == Rectifier::CentreTap ? 0.5 : 1;
    return {vp, rho * winding, nd * stage.diode.lightDrop};
}

// Where the next r's start angle is likely: on the line through the last two.
class NextStart {
public:
    std::optional<double> Guess() const
    {
        if (count_ == 0)
            return std::nullopt;
        return count_ == 1 ? last_ : 2 * last_ - before_;
    }
    void Take(double start)
    {
        before_ = last_;
        last_ = start;
        ++count_;
    }

private:
    double last_ = 0, before_ = 0;
    int count_ = 0;
};

// Every r of the set at one corner, the extreme of `figure` kept; empty on any collapse. Each r
// starts its search from the start angle of the r before it, or of the same r in `starts` (one
// per r, from a neighbouring corner), which then takes this corner's.
template <class Pick>
std::optional<Waveform> Worst(const StageInputs& inputs, const StageResult& stage, double secondary,
                              const Corner& corner, double current, unsigned needs, Pick better,
                              std::vector<double>* starts = nullptr)
{
    const bool given = starts && starts->size() == stage.regulation.size();
    if (starts && !given)
        starts->assign(stage.regulation.size(), 0);
    std::optional<Waveform> worst;
    NextStart next;
    for (std::size_t j = 0; j < stage.regulation.size(); ++j) {
        const Feed s =
            FeedOf(inputs, stage, secondary, stage.regulation[j], corner.k, corner.fullDrop);
        const Waveform w =
            Periodic(s.vp, s.r, s.d, corner.c, current, inputs.frequency, FullWave(inputs), needs,
                     given ? std::optional((*starts)[j]) : next.Guess());
        if (w.collapse)
            return std::nullopt;
        next.Take(w.start);
        if (starts)
            (*starts)[j] = w.start;
        if (!worst || better(w, *worst))
            worst = w;
    }
    return worst;
}

double Up(const StageInputs& inputs) { return 1 + inputs.mainsUp; }
double Down(const StageInputs& inputs) { return 1 - inputs.mainsDown; }

}  // namespace

std::optional<double> SmallestInputWith(const StageInputs& inputs, const StageResult& stage,
                                        double secondary, double capacitance) noexcept
{
    if (!stage.errors.empty() || stage.regulation.empty())
        return std::nullopt;
    const Corner corner{Down(inputs), capacitance * (1 - inputs.capacitorTolerance), true};
    const auto w = Worst(inputs, stage, secondary, corner, stage.currents.most, 0,
                         [](const Waveform& a, const Waveform& b) { return a.vmin < b.vmin; });
    if (!w)
        return std::nullopt;
    return w->vmin;
}

bool SmallestInputMeets(const StageInputs& inputs, const StageResult& stage, double secondary,
                        double capacitance, double needed) noexcept
{
    if (!stage.errors.empty() || stage.regulation.empty())
        return false;
    const double c = capacitance * (1 - inputs.capacitorTolerance);
    // The largest r sags most as a rule, so the scan meets a failing one soonest from the top.
    NextStart next;
    for (auto r = stage.regulation.rbegin(); r != stage.regulation.rend(); ++r) {
        const Feed s = FeedOf(inputs, stage, secondary, *r, Down(inputs), true);
        const Waveform w = Periodic(s.vp, s.r, s.d, c, stage.currents.most, inputs.frequency,
                                    FullWave(inputs), 0, next.Guess());
        if (w.collapse || !AtLeast(w.vmin, needed, w.vmin + needed))
            return false;
        next.Take(w.start);
    }
    return true;
}

std::optional<double> HeatInput(const StageInputs& inputs, const StageResult& stage, double current,
                                std::vector<double>* starts) noexcept
{
    if (!stage.errors.empty() || stage.regulation.empty())
        return std::nullopt;
    const Corner corner{Up(inputs), *inputs.capacitance * (1 + inputs.capacitorTolerance), false};
    const auto w = Worst(
        inputs, stage, stage.secondary, corner, current, NeedsMean,
        [](const Waveform& a, const Waveform& b) { return a.vmean > b.vmean; }, starts);
    if (!w)
        return std::nullopt;
    return w->vmean;
}

StageResult InputStageOf(const StageInputs& inputs, const StageCurrents& currents) noexcept
{
    StageResult stage;
    Faults faults(stage.errors);
    faults.Magnitude(StageInput::Mains, inputs.mains);
    faults.Magnitude(StageInput::Frequency, inputs.frequency);
    faults.Tolerance(StageInput::MainsUp, inputs.mainsUp);
    faults.Tolerance(StageInput::MainsDown, inputs.mainsDown);
    const double primary = inputs.primary.value_or(inputs.mains);
    if (faults.Magnitude(StageInput::Primary, primary) && std::isfinite(inputs.mains) &&
        inputs.mains > 0)
        stage.ratio = inputs.mains / primary;
    const bool centreTap = inputs.rectifier == Rectifier::CentreTap;
    switch (inputs.rectifier) {
    case Rectifier::Bridge: stage.diodesInPath = 2; break;
    case Rectifier::CentreTap:
    case Rectifier::HalfWave: stage.diodesInPath = 1; break;
    default: faults.Note(StageInput::Rectifier, InputFault::UnknownValue);
    }
    const bool secondary = faults.Positive(StageInput::Secondary, inputs.secondary);
    if (secondary)
        stage.secondary = *inputs.secondary;
    if (inputs.secondaryCurrent) {
        if (faults.Positive(StageInput::SecondaryCurrent, inputs.secondaryCurrent))
            stage.secondaryCurrent = *inputs.secondaryCurrent;
    } else if (faults.Positive(StageInput::SecondaryCurrent, inputs.voltAmperes) && secondary) {
        // A centre-tapped winding's VA is shared by its two halves.
        stage.secondaryCurrent = *inputs.voltAmperes / ((centreTap ? 2 : 1) * stage.secondary);
    }
    stage.voltAmperes = (centreTap ? 2 : 1) * stage.secondary * stage.secondaryCurrent;
    bool onePoint = false;
    if (const auto diode = DiodeOf(inputs, faults, onePoint))
        stage.diode = *diode;
    // 1 uF ... 10 F: what a reservoir capacitor can be.
    if (faults.Positive(StageInput::Capacitance, inputs.capacitance)) {
        if (*inputs.capacitance > LargestCapacitance)
            faults.Note(StageInput::Capacitance, InputFault::TooLarge);
        else if (*inputs.capacitance < SmallestCapacitance)
            faults.Note(StageInput::Capacitance, InputFault::OutOfRange);
    }
    faults.Tolerance(StageInput::CapacitorTolerance, inputs.capacitorTolerance);
    faults.Tolerance(StageInput::Ageing, inputs.ageing);
    if (inputs.capacitorVoltage)
        faults.Positive(StageInput::CapacitorVoltage, inputs.capacitorVoltage);
    if (inputs.rippleRating)
        faults.Positive(StageInput::RippleRating, inputs.rippleRating);
    if (faults.Magnitude(StageInput::ChipCurrent, currents.least, true) &&
        faults.Magnitude(StageInput::ChipCurrent, currents.most, true) &&
        currents.least > currents.most)
        faults.Note(StageInput::ChipCurrent, InputFault::MinAboveMax);
    stage.currents = currents;
    stage.regulation =
        RegulationOf(inputs, stage.secondary, stage.voltAmperes, stage.ratio, faults);
    if (!stage.errors.empty())
        return stage;
    // The model keeps its circuit within what the corners can hold finite.
    const double ohms = stage.regulation.front() * stage.secondary / stage.secondaryCurrent;
    if (!(ohms >= 1e-6 && ohms <= 1e6)) {
        faults.Note(StageInput::SecondaryCurrent, InputFault::OutOfRange);
        return stage;
    }
    if (inputs.frequency < 1 || inputs.frequency > 1000) {
        faults.Note(StageInput::Frequency, InputFault::OutOfRange);
        return stage;
    }

    const double c = *inputs.capacitance;
    const double rLow = stage.regulation.front(), rHigh = stage.regulation.back();
    const int nd = stage.diodesInPath;
    const bool halfWave = inputs.rectifier == Rectifier::HalfWave;

    if (inputs.regulation == Regulation::Unknown)
        stage.regulationCheck =
            Below(stage.voltAmperes, UnknownCautionBelow, stage.voltAmperes + UnknownCautionBelow)
                ? Ran(Verdict::Caution, StageReason::SmallTransformer)
                : Ran(Verdict::Fine, StageReason::RegulationAssumed);
    if (inputs.diode == Diode::Own && onePoint)
        stage.diodeCheck = Ran(Verdict::Caution, StageReason::OptimisticTrough);
    stage.halfWaveCheck =
        halfWave ? Ran(Verdict::Caution, StageReason::HalfWave) : Absent(Absence::NotApplicable);

    // Without load: the peak at high mains, the largest r, the light drop.
    const Feed top = FeedOf(inputs, stage, stage.secondary, rHigh, Up(inputs), false);
    stage.inputMax = top.vp - nd * stage.diode.lightDrop;
    stage.reverseVoltage = (halfWave || inputs.rectifier == Rectifier::CentreTap ? 2 : 1) * top.vp;
    stage.diodeReverseCheck =
        Graded(*stage.reverseVoltage, ReverseInUse * stage.diode.vrrm, stage.diode.vrrm,
               StageReason::DiodeReverseNear, StageReason::DiodeReverseAbove);
    if (inputs.capacitorVoltage)
        stage.capacitorVoltageCheck = Graded(
            *stage.inputMax, CapacitorInUse * *inputs.capacitorVoltage, *inputs.capacitorVoltage,
            StageReason::CapacitorNearRating, StageReason::CapacitorAboveRating);
    else
        stage.capacitorVoltageCheck = Absent(Absence::NotGiven);
    for (const double rating : CapacitorRatings)
        if (AtMost(*stage.inputMax, CapacitorInUse * rating, *stage.inputMax + rating)) {
            stage.capacitorRating = rating;
            break;
        }
    // Switch-on: the empty capacitor behind the winding's least resistance at high mains.
    const Feed surge = FeedOf(inputs, stage, stage.secondary, rLow, Up(inputs), false);
    stage.surgeCurrent = (surge.vp - nd * stage.diode.lightDrop) / surge.r;
    stage.surgeTime = surge.r * c * (1 + inputs.capacitorTolerance);
    stage.surgeIntegral = *stage.surgeCurrent * *stage.surgeCurrent * *stage.surgeTime / 2;
    stage.surgeRating = stage.diode.ifsm * stage.diode.ifsm * SurgeSeconds;
    stage.surgeCheck =
        AtMost(*stage.surgeIntegral, *stage.surgeRating, *stage.surgeIntegral + *stage.surgeRating)
            ? Fine()
            : Ran(Verdict::Caution, StageReason::SurgeAboveRating);
    const double most = currents.most;
    stage.diodeAverage = halfWave ? most : most / 2;
    stage.diodeAverageCheck = AtMost(*stage.diodeAverage, DiodeDerating * stage.diode.ifav,
                                     *stage.diodeAverage + stage.diode.ifav)
                                  ? Fine()
                                  : Ran(Verdict::Problem, StageReason::DiodeAverageAbove);

    // The loaded corners.
    const auto lowest = [](const Waveform& a, const Waveform& b) { return a.vmin < b.vmin; };
    const double small = c * (1 - inputs.capacitorTolerance);
    const auto trough =
        Worst(inputs, stage, stage.secondary, {Down(inputs), small, true}, most, NeedsPeak, lowest);
    const auto aged = Worst(inputs, stage, stage.secondary,
                            {Down(inputs), small * (1 - inputs.ageing), true}, most, 0, lowest);
    const auto peak =
        Worst(inputs, stage, stage.secondary, {Up(inputs), small, false}, most, NeedsPeak,
              [](const Waveform& a, const Waveform& b) { return a.vmax > b.vmax; });
    // The heat's corner also gives the winding's, the capacitor's and the diodes' currents:
    // each the largest over the set.
    std::optional<Waveform> heat;
    bool collapse = !trough || !aged || !peak;
    double isec = 0, icap = 0, ipk = 0;
    NextStart next;
    for (const double r : stage.regulation) {
        if (collapse)
            break;
        const Feed s = FeedOf(inputs, stage, stage.secondary, r, Up(inputs), false);
        const Waveform w = Periodic(s.vp, s.r, s.d, c * (1 + inputs.capacitorTolerance), most,
                                    inputs.frequency, !halfWave, NeedsAll, next.Guess());
        if (w.collapse) {
            collapse = true;
            break;
        }
        next.Take(w.start);
        if (!heat || w.vmean > heat->vmean)
            heat = w;
        isec = std::max(isec, w.irms);
        icap = std::max(icap, w.icap);
        ipk = std::max(ipk, w.ipk);
    }
    if (collapse) {
        stage.collapseCheck = Ran(Verdict::Problem, StageReason::Collapse);
        return stage;
    }
    stage.collapseCheck = Absent(Absence::NotApplicable);
    stage.inputMin = trough->vmin;
    stage.troughRipple = trough->vmax - trough->vmin;
    // Less capacitance never lifts the trough; at a very flat closing the roots' rounding can.
    stage.inputMinAged = std::min(aged->vmin, trough->vmin);
    stage.inputTop = peak->vmax;
    // A mean never stands above the crest under the same load; where the closing is very flat
    // the roots' rounding can put it there by parts in a billion.
    stage.inputHeat = std::min(heat->vmean, *stage.inputTop);
    // A centre tap's halves each carry every other pulse.
    stage.secondaryRms = inputs.rectifier == Rectifier::CentreTap ? isec / std::sqrt(2.0) : isec;
    stage.capacitorRms = icap;
    stage.diodePeak = ipk;
    stage.neededVoltAmperes = (centreTap ? 2 : 1) * stage.secondary * *stage.secondaryRms;
    stage.transformerCheck =
        Graded(*stage.secondaryRms, stage.secondaryCurrent, OverloadShare * stage.secondaryCurrent,
               StageReason::TransformerLoaded, StageReason::TransformerOverloaded);
    if (inputs.rippleRating) {
        stage.rippleRatingInUse = (halfWave ? HalfWaveRipple : 1) * *inputs.rippleRating;
        stage.rippleCheck =
            Graded(icap, *stage.rippleRatingInUse, CoolerRipple * *stage.rippleRatingInUse,
                   StageReason::RippleWarm, StageReason::RippleAboveRating);
    } else {
        stage.rippleCheck = Absent(Absence::NotGiven);
    }
    return stage;
}

}  // namespace trinor::design

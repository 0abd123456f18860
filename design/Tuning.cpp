// Точная настройка: the R1 that counts the adjust-pin current, a trimmer that is sure to reach
// the target, better R2/R1 pairs and two resistors for one.
#include "CheckContext.h"
#include "ResistorSearch.h"

#include <algorithm>
#include <cmath>

namespace trinor::design {
namespace {

constexpr double TrimmerSpread = 0.2;   // trimmers are +-20 %
constexpr double LowestPairR2 = 100;    // ohms, the best pairs start here
constexpr double HighestPairR2 = 1000;  // ohms, and never go above
constexpr std::size_t BestPairCount = 3;

double TypicalWith(const CheckContext& context, double r1)
{
    const ChipRow& chip = context.chip;
    return context.mode == Mode::Voltage ? DividerOutput(r1, context.r2, chip.vrefTyp, chip.iadjTyp)
                                         : RegulatedCurrent(r1, chip.vrefTyp, chip.iadjTyp);
}

std::optional<Trimmer> TrimmerFor(const CheckContext& context, std::span<const double> members)
{
    const ChipRow& chip = context.chip;
    const double v = context.target, r2 = context.r2, t1 = context.t1, t2 = context.t2;
    Trimmer trimmer;
    const double lowDivider = chip.vrefMax / (r2 * (1 - t2)) + chip.iadjMax;
    const double highDivider = chip.vrefMin / (r2 * (1 + t2));
    trimmer.r1Low = (v - chip.vrefMax) / lowDivider;
    trimmer.r1High = (v - chip.vrefMin) / highDivider;
    // The magnitudes each was computed from, in ohms.
    const double lowScale = (v + chip.vrefMax) / lowDivider;
    const double highScale = (v + chip.vrefMin) / highDivider;
    // The largest member whose highest value stays at or below r1Low.
    const auto fits = std::partition_point(members.begin(), members.end(), [&](double m) {
        return AtMost(m * (1 + t1), trimmer.r1Low, m * (1 + t1) + lowScale);
    });
    double fixed = 0;
    if (fits != members.begin())
        trimmer.fixedR1 = fixed = *(fits - 1);
    const auto rp =
        SmallestPot(trimmer.r1High - fixed * (1 - t1), TrimmerSpread, highScale + fixed);
    if (!rp)
        return std::nullopt;
    trimmer.trimmer = *rp;
    trimmer.rangeLow = DividerOutput(fixed * (1 - t1), r2 * (1 + t2), chip.vrefMin, 0);
    trimmer.rangeHigh = DividerOutput(fixed * (1 + t1) + (1 + TrimmerSpread) * *rp, r2 * (1 - t2),
                                      chip.vrefMax, chip.iadjMax);
    return trimmer;
}

// The largest R2 whose worst-case divider current, with the stated load, meets the chip's
// maximum minimum load, and never above 1 kOhm; with the magnitudes it was computed from.
struct Ceiling {
    double r2;
    double scale;
};
Ceiling PairsCeiling(const CheckContext& context)
{
    const ChipRow& chip = context.chip;
    const double needed = chip.minimumLoadMaximum - context.minimumLoad;
    if (AtMost(needed, 0, Magnitudes(chip.minimumLoadMaximum, context.minimumLoad)))
        return {HighestPairR2, HighestPairR2};
    const double r2 = chip.vrefMin / (needed * (1 + context.t2));
    if (r2 >= HighestPairR2)
        return {HighestPairR2, HighestPairR2};  // 1 kOhm, a figure of its own
    return {r2, r2 * (chip.minimumLoadMaximum + context.minimumLoad) / needed};
}

// Ranks by |error|; equal errors by the rule of the limits go to the smaller R2, then R1.
bool Better(const DividerPair& a, const DividerPair& b, double target)
{
    const double scale = Magnitudes(a.typical, b.typical, target, target);
    if (!AtLimit(std::fabs(a.error), std::fabs(b.error), scale))
        return std::fabs(a.error) < std::fabs(b.error);
    return a.r2 != b.r2 ? a.r2 < b.r2 : a.r1 < b.r1;
}

std::vector<DividerPair> BestPairs(const CheckContext& context, std::span<const double> members,
                                   const Ceiling& ceiling)
{
    const ChipRow& chip = context.chip;
    std::vector<DividerPair> pairs;
    for (const double r2 : MembersFrom(members, LowestPairR2)) {
        if (Above(r2, ceiling.r2, r2 + ceiling.scale))
            break;
        const double ideal = R1CountingIadj(context.target, r2, chip.vrefTyp, chip.iadjTyp);
        const double idealScale =
            (context.target + chip.vrefTyp) / (chip.vrefTyp / r2 + chip.iadjTyp);
        // The member nearest below and the one nearest above; when the ideal is a member
        // itself, that member and both its neighbours.
        auto from = std::upper_bound(members.begin(), members.end(), ideal);
        auto to = from;
        if (from != members.begin()) {
            --from;
            if (AtLimit(*from, ideal, *from + idealScale) && from != members.begin())
                --from;
        }
        if (to != members.end()) {
            if (AtLimit(*to, ideal, *to + idealScale))
                ++to;
            if (to != members.end())
                ++to;
        }
        for (auto it = from; it != to; ++it) {
            const double typical = DividerOutput(*it, r2, chip.vrefTyp, chip.iadjTyp);
            const double error = typical - context.target;
            pairs.push_back({r2, *it, typical, error, error / context.target * 100});
        }
    }
    std::vector<DividerPair> best;
    while (best.size() < BestPairCount && !pairs.empty()) {
        const auto winner = std::min_element(pairs.begin(), pairs.end(),
                                             [&](const DividerPair& a, const DividerPair& b) {
                                                 return Better(a, b, context.target);
                                             });
        best.push_back(*winner);
        pairs.erase(winner);
    }
    return best;
}

R1Choice ChoiceOf(const CheckContext& context, double ra, double rb, double value, double r1)
{
    // A value that is R1 as typed is off by nothing, not by a rounding residue.
    const double error = AtLimit(value, r1, Magnitudes(value, r1)) ? 0 : (value - r1) / r1 * 100;
    return {ra, rb, value, error, TypicalWith(context, value)};
}

// The member nearest to r1; equally near ones go to the smaller.
std::optional<double> NearestMember(std::span<const double> members, double r1)
{
    const auto above = std::lower_bound(members.begin(), members.end(), r1);
    if (above == members.begin())
        return above == members.end() ? std::nullopt : std::optional(*above);
    const double below = *(above - 1);
    if (above == members.end())
        return below;
    return AtMost(r1 - below, *above - r1, *above + below + r1) ? below : *above;
}

void TwoForOne(const CheckContext& context, std::span<const double> members, double r1,
               TuningSection& tuning)
{
    const auto pairMembers = MembersFrom(members, LowestPairMember);
    const auto single = NearestMember(pairMembers, r1);
    if (!single)
        return;
    tuning.single = ChoiceOf(context, *single, *single, *single, r1);
    const double singleError = std::fabs(*single - r1);
    // A pair is worth two resistors only when it comes closer than the single value.
    const auto offer = [&](const std::optional<Combination>& found) -> std::optional<R1Choice> {
        if (!found || !Below(std::fabs(found->value - r1), singleError,
                             Magnitudes(found->ra, found->rb, *single, r1, r1)))
            return std::nullopt;
        return ChoiceOf(context, found->ra, found->rb, found->value, r1);
    };
    tuning.seriesPair = offer(BestSeriesPair(pairMembers, r1));
    tuning.parallelPair = offer(BestParallelPair(pairMembers, r1));
}

}  // namespace

TuningSection TuningOf(const CheckContext& context)
{
    TuningSection tuning;
    const Input fault = FirstFault({context.calculationFault, context.chipFault});
    if (fault != Input::None) {
        tuning.check = WrongInput(fault);
        return tuning;
    }
    const ChipRow& chip = context.chip;
    if (context.source == Source::Adjustable)
        return tuning;  // NotApplicable: the bench supply is set by its knob
    const std::span<const double> members = MembersOf(context.series);
    if (context.mode == Mode::Voltage) {
        tuning.r1CountingIadj =
            R1CountingIadj(context.target, context.r2, chip.vrefTyp, chip.iadjTyp);
        // The target is the entry itself: compared exactly with the chip's figure.
        if (context.toleranceFault != Input::None)
            tuning.check = WrongInput(context.toleranceFault);
        else if (!(context.target > chip.vrefMax))
            tuning.check = Ran(Verdict::Problem, Reason::TargetAtOrBelowVrefMax);
        else if ((tuning.trimmer = TrimmerFor(context, members)))
            tuning.check = Ran(Verdict::Fine, Reason::WithinLimits);
        else
            tuning.check = Ran(Verdict::Problem, Reason::TrimmerTooLarge);
        if (FirstFault({context.toleranceFault, context.minimumLoadFault}) == Input::None) {
            const Ceiling ceiling = PairsCeiling(context);
            tuning.pairsCeiling = ceiling.r2;
            tuning.bestPairs = BestPairs(context, members, ceiling);
            if (tuning.bestPairs.empty())
                tuning.pairsNeedLoad =
                    chip.minimumLoadMaximum - chip.vrefMin / (LowestPairR2 * (1 + context.t2));
        }
    } else if (!(context.target > chip.iadjTyp)) {
        tuning.check = Ran(Verdict::Problem, Reason::CurrentAtOrBelowIadj);
    } else {
        tuning.r1CountingIadj = chip.vrefTyp / (context.target - chip.iadjTyp);
        tuning.check = Ran(Verdict::Fine, Reason::WithinLimits);
    }
    if (tuning.r1CountingIadj)
        TwoForOne(context, members, *tuning.r1CountingIadj, tuning);
    return tuning;
}

}  // namespace trinor::design

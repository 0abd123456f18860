// Точная настройка: the R1 that counts the adjust-pin current, a trimmer that is sure to reach
// the target, better R2/R1 pairs and two resistors for one.
#include "CheckContext.h"
#include "ResistorSearch.h"

#include <algorithm>
#include <cmath>

namespace trinor::design {
namespace {

constexpr double TrimmerSpread = 0.2;           // trimmers are +-20 %
constexpr double LowestPairR2 = 100;            // ohms, the best pairs start here
constexpr double LargestPairR2WithLoad = 1000;  // ohms, when the stated load alone suffices
constexpr std::size_t BestPairCount = 3;

// 10, 20, 50 ohms ... 200 k, 500 k, 1 MOhm.
std::optional<double> SmallestTrimmer(double needed)
{
    for (double decade = 10; decade <= 1e5; decade *= 10)
        for (const double step : {1, 2, 5})
            if ((1 - TrimmerSpread) * step * decade >= needed)
                return step * decade;
    if ((1 - TrimmerSpread) * 1e6 >= needed)
        return 1e6;
    return std::nullopt;
}

double TypicalWith(const CheckContext& context, double r1)
{
    return context.mode == Mode::Voltage ? DividerOutput(r1, context.r2, VrefTyp, IadjTyp)
                                         : RegulatedCurrent(r1, VrefTyp, IadjTyp);
}

// R1 of the typical chip for a voltage with this R2.
double R1CountingIadj(double voltage, double r2)
{
    return (voltage - VrefTyp) / (VrefTyp / r2 + IadjTyp);
}

std::optional<Trimmer> TrimmerFor(const CheckContext& context, std::span<const double> members)
{
    const double v = context.target, r2 = context.r2, t1 = context.t1, t2 = context.t2;
    Trimmer trimmer;
    trimmer.r1Low = (v - VrefMax) / (VrefMax / (r2 * (1 - t2)) + IadjMax);
    trimmer.r1High = (v - VrefMin) / (VrefMin / (r2 * (1 + t2)));
    // The largest member whose highest value stays at or below r1Low.
    const auto fits = std::partition_point(members.begin(), members.end(),
                                           [&](double m) { return m * (1 + t1) <= trimmer.r1Low; });
    double fixed = 0;
    if (fits != members.begin())
        trimmer.fixedR1 = fixed = *(fits - 1);
    const auto rp = SmallestTrimmer(trimmer.r1High - fixed * (1 - t1));
    if (!rp)
        return std::nullopt;
    trimmer.trimmer = *rp;
    trimmer.rangeLow = DividerOutput(fixed * (1 - t1), r2 * (1 + t2), VrefMin, 0);
    trimmer.rangeHigh = DividerOutput(fixed * (1 + t1) + (1 + TrimmerSpread) * *rp, r2 * (1 - t2),
                                      VrefMax, IadjMax);
    return trimmer;
}

std::vector<DividerPair> BestPairs(const CheckContext& context, std::span<const double> members)
{
    const double needed = context.chip.minimumLoadMaximum - context.minimumLoad;
    const double highestR2 =
        needed > 0 ? VrefMin / (needed * (1 + context.t2)) : LargestPairR2WithLoad;
    std::vector<DividerPair> pairs;
    for (const double r2 : MembersFrom(members, LowestPairR2)) {
        if (r2 > highestR2)
            break;
        const double ideal = R1CountingIadj(context.target, r2);
        const auto above = std::upper_bound(members.begin(), members.end(), ideal);
        for (auto it = above == members.begin() ? above : above - 1;
             it != members.end() && it <= above; ++it) {
            const double typical = DividerOutput(*it, r2, VrefTyp, IadjTyp);
            const double error = typical - context.target;
            pairs.push_back({r2, *it, typical, error, error / context.target * 100});
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const DividerPair& a, const DividerPair& b) {
        return std::fabs(a.error) < std::fabs(b.error);
    });
    if (pairs.size() > BestPairCount)
        pairs.resize(BestPairCount);
    return pairs;
}

std::optional<ResistorPair> PairOf(const CheckContext& context, std::optional<Combination> found,
                                   double r1)
{
    if (!found)
        return std::nullopt;
    return ResistorPair{found->ra, found->rb, found->value, (found->value - r1) / r1 * 100,
                        TypicalWith(context, found->value)};
}

}  // namespace

TuningSection TuningOf(const CheckContext& context)
{
    TuningSection tuning;
    if (context.calculationFault != Input::None) {
        tuning.check = WrongInput(context.calculationFault);
        return tuning;
    }
    const std::span<const double> members = MembersOf(context.series);
    if (context.mode == Mode::Voltage) {
        tuning.r1CountingIadj = R1CountingIadj(context.target, context.r2);
        if (context.toleranceFault != Input::None)
            tuning.check = WrongInput(context.toleranceFault);
        else if (!Above(context.target, VrefMax))
            tuning.check = Ran(Verdict::Problem, Reason::TargetAtOrBelowVrefMax);
        else if ((tuning.trimmer = TrimmerFor(context, members)))
            tuning.check = Ran(Verdict::Fine, Reason::WithinLimits);
        else
            tuning.check = Ran(Verdict::Problem, Reason::TrimmerTooLarge);
        if (FirstFault({context.toleranceFault, context.loadFault}) == Input::None)
            tuning.bestPairs = BestPairs(context, members);
    } else if (!Above(context.target, IadjTyp)) {
        tuning.check = Ran(Verdict::Problem, Reason::CurrentAtOrBelowIadj);
    } else {
        tuning.r1CountingIadj = VrefTyp / (context.target - IadjTyp);
        tuning.check = Ran(Verdict::Fine, Reason::WithinLimits);
    }
    if (tuning.r1CountingIadj) {
        const double r1 = *tuning.r1CountingIadj;
        const auto pairMembers = MembersFrom(members, LowestPairMember);
        tuning.seriesPair = PairOf(context, BestSeriesPair(pairMembers, r1), r1);
        tuning.parallelPair = PairOf(context, BestParallelPair(pairMembers, r1), r1);
    }
    return tuning;
}

}  // namespace trinor::design

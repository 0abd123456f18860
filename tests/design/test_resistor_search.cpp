// The two-resistor search against a brute-force search over every pair, and the members it
// searches against the nominal library's own answers.
#include "DesignCheck.h"
#include "OhmLadder.h"
#include "ResistorSearch.h"

#include <QtTest>

#include <cmath>
#include <optional>
#include <span>
#include <vector>

using namespace trinor::design;

namespace {

// Every pair ra <= rb, in ascending order of ra then rb; a later pair replaces the best only
// when closer by the rule of the limits (a billionth of the values and targets compared): so
// among equals, rounding residues aside (1.8 + 12 and 5.6 + 8.2), the smallest ra, then rb.
template <class Combine>
std::optional<Combination> BruteForce(std::span<const double> members, double target,
                                      Combine combine)
{
    // Stays empty when there are no members; otherwise the first pair is taken whatever its error,
    // and later ones have to beat it.
    std::optional<Combination> best;
    double bestError = 0;
    for (std::size_t i = 0; i < members.size(); ++i)
        for (std::size_t j = i; j < members.size(); ++j) {
            const double value = combine(members[i], members[j]);
            const double error = std::fabs(value - target);
            // With a target of 13.8 the scale is about 4 * 13.8 = 55, so a later pair must be
            // closer by more than 5.5e-8. The rounding residue between 1.8 + 12 and 5.6 + 8.2 is
            // far smaller, and the earlier pair stays.
            const double scale =
                std::fabs(value) + (best ? std::fabs(best->value) : 0) + 2 * std::fabs(target);
            if (!best || (error < bestError && bestError - error > 1e-9 * scale)) {
                best = Combination{members[i], members[j], value};
                bestError = error;
            }
        }
    return best;
}

// Targets spread on a log scale from 0.5 ohm to 30 MOhm, beyond the members at both ends,
// and the members themselves and their midpoints.
std::vector<double> Targets(std::span<const double> members)
{
    std::vector<double> targets;
    // 401 points from 0.5 to 0.5 * 6e7 = 3e7, each about 4.6 % above the last, which is finer than
    // the steps of E24.
    for (int i = 0; i <= 400; ++i)
        targets.push_back(0.5 * std::pow(6e7, i / 400.0));
    // Seven has no factor in common with 12 or 24, so the stride visits every position of the
    // decade over the range. From 1 ohm to 10 MOhm there are 85 or 169 members, and the stride
    // lands on the last one, index 84 or 168, which has no neighbour for a midpoint.
    for (std::size_t i = 0; i < members.size(); i += 7) {
        targets.push_back(members[i]);
        if (i + 1 < members.size())
            targets.push_back((members[i] + members[i + 1]) / 2);
    }
    return targets;
}

QString Describe(double target, const std::optional<Combination>& c)
{
    // Seventeen digits identify a double exactly, so near ties can be told apart in the message. A
    // missing pair prints as -1, and the plus sign stands between the two members for parallel
    // pairs too.
    return QStringLiteral("target %1: %2 + %3 = %4")
        .arg(target, 0, 'g', 17)
        .arg(c ? c->ra : -1, 0, 'g', 17)
        .arg(c ? c->rb : -1, 0, 'g', 17)
        .arg(c ? c->value : -1, 0, 'g', 17);
}

}  // namespace

// Lets the series be a column of the data table.
Q_DECLARE_METATYPE(Series)

class TestResistorSearch : public QObject {
    Q_OBJECT

private slots:
    void the_search_agrees_with_every_pair_tried_data()
    {
        QTest::addColumn<Series>("series");
        QTest::newRow("E12") << Series::E12;
        QTest::newRow("E24") << Series::E24;
    }
    void the_search_agrees_with_every_pair_tried()
    {
        QFETCH(Series, series);
        // The pair search leaves out the members below 1 ohm that MembersOf still lists from 0.1
        // ohm on; the two comparisons below pin both ends of what remains.
        const auto members = MembersFrom(MembersOf(series), LowestPairMember);
        QCOMPARE(members.front(), 1.0);
        QCOMPARE(members.back(), 1e7);
        const auto sum = [](double a, double b) { return a + b; };
        const auto parallel = [](double a, double b) { return a * b / (a + b); };
        for (const double target : Targets(members)) {
            const auto fast = BestSeriesPair(members, target);
            const auto slow = BruteForce(members, target, sum);
            // The members are compared exactly, not the values: both searches pick from the same
            // list, so the same choice gives identical doubles, and a tie broken differently shows
            // up.
            QVERIFY2(fast && fast->ra == slow->ra && fast->rb == slow->rb,
                     qPrintable(Describe(target, fast) + " / " + Describe(target, slow)));
            const auto fastParallel = BestParallelPair(members, target);
            const auto slowParallel = BruteForce(members, target, parallel);
            QVERIFY2(fastParallel && fastParallel->ra == slowParallel->ra &&
                         fastParallel->rb == slowParallel->rb,
                     qPrintable(Describe(target, fastParallel) + " / " +
                                Describe(target, slowParallel)));
        }
    }

    // Worked by hand over E12: 150 = 68 + 82 exactly; 150 || 10 MOhm = 149.99775 beats
    // 220 || 470 = 149.855; 713.15: 33 + 680 = 713 and 820 || 5600 = 715.2648.
    void hand_worked_pairs_data()
    {
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("seriesA");
        QTest::addColumn<double>("seriesB");
        QTest::addColumn<double>("parallelA");
        QTest::addColumn<double>("parallelB");
        QTest::newRow("150 ohms") << 150.0 << 68.0 << 82.0 << 150.0 << 1e7;
        QTest::newRow("713.15 ohms") << 713.15 << 33.0 << 680.0 << 820.0 << 5600.0;
        // Two members of 1 ohm already make 2, the smallest sum there is. In parallel, 1.5 ohms
        // with the largest member changes the value least.
        QTest::newRow("1.5 ohms: 1 + ? has nothing below 1 ohm") << 1.5 << 1.0 << 1.0 << 1.5 << 1e7;
        // Both targets lie out of reach: the largest sum is 20 MOhm and the largest parallel value
        // 5 MOhm, and both come from the largest member taken twice.
        QTest::newRow("30 MOhm: the largest pair") << 3e7 << 1e7 << 1e7 << 1e7 << 1e7;
    }
    void hand_worked_pairs()
    {
        QFETCH(double, target);
        QFETCH(double, seriesA);
        QFETCH(double, seriesB);
        QFETCH(double, parallelA);
        QFETCH(double, parallelB);
        const auto members = MembersFrom(MembersOf(Series::E12), LowestPairMember);
        const auto s = BestSeriesPair(members, target);
        QCOMPARE(s->ra, seriesA);
        QCOMPARE(s->rb, seriesB);
        const auto p = BestParallelPair(members, target);
        QCOMPARE(p->ra, parallelA);
        QCOMPARE(p->rb, parallelB);
    }

    void no_pair_for_an_unsound_target()
    {
        // Zero, a negative number and NaN give no pair even with a full list of members, and an
        // empty list gives none for a good target.
        const auto members = MembersOf(Series::E24);
        QVERIFY(!BestSeriesPair(members, 0));
        QVERIFY(!BestSeriesPair(members, -1));
        QVERIFY(!BestParallelPair(members, std::nan("")));
        QVERIFY(!BestParallelPair({}, 100));
    }

    // The design check searches the very values PickNominal answers with.
    void members_are_the_nominal_librarys_values()
    {
        // Goes through the whole span of each series, from 0.1 ohm, since the lower bound used for
        // pairs does not apply here. A member must be its own nearest nominal value; a missing
        // answer counts as -1 and fails.
        for (const Series series : AllSeries) {
            const auto members = MembersOf(series);
            QVERIFY(!members.empty());
            QCOMPARE(members.front(), 0.1);
            QCOMPARE(members.back(), 1e7);
            for (const double m : members)
                QCOMPARE(PickNominalIn(series, m).value_or(-1), m);
        }
    }

    void largest_member_up_to_a_limit()
    {
        const auto members = MembersOf(Series::E12);
        // 657.5 lies between 560 and 680, and the lower one is taken even though 680 is nearer.
        // The limit itself is included, and below the smallest member, 0.1, there is no answer.
        QCOMPARE(LargestMemberUpTo(members, 657.5).value_or(-1), 560.0);
        QCOMPARE(LargestMemberUpTo(members, 680).value_or(-1), 680.0);
        QVERIFY(!LargestMemberUpTo(members, 0.09));
    }
};

// The search needs no window, so the guiless main is enough here too.
QTEST_GUILESS_MAIN(TestResistorSearch)
#include "test_resistor_search.moc"

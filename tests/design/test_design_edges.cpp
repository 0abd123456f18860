// Designs at the edges of the check's rules: a low-dropout bench supply whose headroom follows
// its current, a current regulator whose load voltage is empty, two-resistor ties, a chip of
// one's own with figures missing or wrong, and a pair taken with the tolerance it was chosen
// with. Every expected figure is worked by hand from the model's formulas.
//
//   Bench supply, LM1117-ADJ in SOT-223, 2 ... 4,65 V, R2 240, E24 (5 %), 100 mA, inputs 7 and
//     6,5 V: the chip carries 0.1 + 1.29 / 228 = 105.658 mA; its dropout there 1.3 + 0.05 *
//     5.658/400 = 1.300707 V, so the headroom is 1.800707 V (not the 1.9 V of 0.8 A): the top
//     is 6.5 - 1.800707 = 4.699 V, above 4.65: guaranteed. Without the load: 6.5 - 1.9 = 4.6 V.
//     (Rf 91, Rp 1 kOhm; the lowest the highest setting can be 1.20 (1 + 886.45/252) = 5.42 V.)
//   Current regulator, 100 mA, R1 12 (E24, 5 %), the load's voltage empty:
//     LM1117-ADJ, SOT-223, 24 V in: above 20 V to ground, a problem. Imax = 1.29 / 11.4 + 120u
//       = 113.28 mA; at switch-on 24 V across, beyond the 5 V the datasheet guarantees: caution.
//     LM317, TO-220, 45 V in: above 40 V, a caution at switch-on; Imax = 1.30 / 11.4 + 100u
//       = 114.14 mA against 0.15 A above 40 V: fine.
//     LM317, TO-220, 30 V in: nothing of the input alone is wrong, the difference wants the
//       load's voltage; at switch-on the limit is 1.5 - 1.35 * 15/25 = 0.69 A: fine.
//   Own R1 7,9 Ohm, current mode, E12: 1,0 + 6,8 = 7,8 and 1,2 + 6,8 = 8,0 are both 0,1 Ohm off;
//     the tie goes to the smaller Ra: 1,0 + 6,8.
//   A chip of one's own with the LM317's figures but the typical minimum load: the pairs' R2
//     stays at most 1.20 / (10 mA * 1.05) = 114.29 Ohm (not 1 kOhm).
//   5 V, R2 240, E12, R2 tolerance 0 (R1 10 %): the pairs' R2 at most 1.20 / 10 mA = 120 Ohm;
//     the best is 120/330: 1.25 (1 + 330/120) + 50u 330 = 4.704 V. Taken with R2 at 0 %, the
//     divider draws 1.20 / 120 = 10 mA: fine (at 10 %, 1.20 / 132 = 9.09 mA: a caution).
#include "../support/OwnChips.h"
#include "DesignCases.h"
#include "ResistorSearch.h"
#include "TakeAdvice.h"

#include <QtTest>

// Declared before the tables use them: a later declaration is ill-formed, and -O2 says so.
Q_DECLARE_METATYPE(std::optional<double>)

using namespace designcases;

namespace {

CheckInputs Bench(Chip chip, Package package, double low, double high, double r2)
{
    CheckInputs in;
    in.chip = chip;
    in.package = package;
    in.source = Source::Adjustable;
    in.adjustable.low = low;
    in.adjustable.high = high;
    in.adjustable.r2 = r2;
    return in;
}

QList<Input> Named(const Result& r)
{
    QList<Input> inputs;
    for (const InputError& e : r.inputErrors)
        inputs << e.input;
    return inputs;
}

}  // namespace

class TestDesignEdges : public QObject {
    Q_OBJECT

private slots:
    void a_low_dropout_bench_supply_keeps_the_headroom_of_its_load_data()
    {
        QTest::addColumn<std::optional<double>>("load");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("headroom");
        QTest::addColumn<Reason>("reason");
        QTest::newRow("100 mA typed: the dropout at 105.7 mA")
            << std::optional<double>(0.1) << QStringLiteral("4.699") << QStringLiteral("1.8007")
            << Reason::RangeGuaranteed;
        QTest::newRow("no load typed: the dropout at 0.8 A")
            << std::optional<double>() << QStringLiteral("4.600") << QStringLiteral("1.9000")
            << Reason::RangeTopAboveHeadroom;
    }
    void a_low_dropout_bench_supply_keeps_the_headroom_of_its_load()
    {
        QFETCH(std::optional<double>, load);
        QFETCH(QString, top);
        QFETCH(QString, headroom);
        QFETCH(Reason, reason);
        CheckInputs in = Bench(Chip::LM1117, Package::SOT223, 2, 4.65, 240);
        in.inputMax = 7;
        in.inputMin = 6.5;
        in.load = load;
        const Result r = RunCheck(Voltage(5, 240, Series::E24, 750), in);
        RequireSound(r);
        QVERIFY(r.inputErrors.empty());
        QVERIFY(r.adjustable.topFromInput);
        QCOMPARE(Printed(*r.adjustable.guaranteedHigh, 3), top);
        QCOMPARE(Printed(r.adjustable.headroom, 4), headroom);
        QCOMPARE(r.adjustable.check.reason, reason);
    }

    void the_largest_input_is_judged_without_the_load_voltage_data()
    {
        QTest::addColumn<Chip>("chip");
        QTest::addColumn<Package>("package");
        QTest::addColumn<double>("inputMax");
        QTest::addColumn<Reason>("difference");
        QTest::addColumn<Reason>("switchOn");
        QTest::addColumn<QString>("current");
        QTest::newRow("LM1117, 24 V: above 20 V to ground")
            << Chip::LM1117 << Package::SOT223 << 24.0 << Reason::InputAboveAbsolute
            << Reason::NoGuaranteedLimit << QStringLiteral("113.28");
        QTest::newRow("LM317, 45 V: above 40 V at switch-on")
            << Chip::LM317 << Package::TO220 << 45.0 << Reason::InputAboveLargestAtSwitchOn
            << Reason::WithinLimits << QStringLiteral("114.14");
        QTest::newRow("LM317, 30 V: the difference needs the load")
            << Chip::LM317 << Package::TO220 << 30.0 << Reason::None << Reason::WithinLimits
            << QStringLiteral("114.14");
    }
    void the_largest_input_is_judged_without_the_load_voltage()
    {
        QFETCH(Chip, chip);
        QFETCH(Package, package);
        QFETCH(double, inputMax);
        QFETCH(Reason, difference);
        QFETCH(Reason, switchOn);
        QFETCH(QString, current);
        CheckInputs in;
        in.chip = chip;
        in.package = package;
        in.inputMax = inputMax;
        const Result r = RunCheck(Current(0.1, Series::E24, 12), in);
        RequireSound(r);
        QVERIFY(r.inputErrors.empty());
        const SupplySection& s = r.supply;
        QCOMPARE(s.differenceCheck.reason, difference);
        if (difference == Reason::None) {
            QCOMPARE(s.differenceCheck.absence, Absence::NotGiven);
            QCOMPARE(s.differenceCheck.missing[0], Input::Load);
        }
        QVERIFY(!s.difference);
        QCOMPARE(s.largestInput.value_or(0), inputMax);
        QCOMPARE(s.limitAtSwitchOnCheck.reason, switchOn);
        QCOMPARE(Printed(s.regulatorCurrent.value_or(0) * 1e3, 2), current);
        // What needs the load's voltage still asks for it.
        QCOMPARE(s.limitInUseCheck.absence, Absence::NotGiven);
        QCOMPARE(s.limitInUseCheck.missing[0], Input::Load);
        QCOMPARE(s.headroomCheck.absence, Absence::NotGiven);
    }

    // Equally close but for a rounding residue: the smaller Ra wins, in the search and in the
    // check that offers it.
    void two_resistors_equally_close_go_to_the_smaller()
    {
        const auto members = MembersFrom(MembersOf(Series::E12), LowestPairMember);
        const auto found = BestSeriesPair(members, 7.9);
        QVERIFY(found);
        QCOMPARE(found->ra, 1.0);
        QCOMPARE(found->rb, 6.8);

        CheckInputs in;
        in.source = Source::Own;
        in.own.r1 = 7.9;
        in.own.series = Series::E12;
        const Result r = RunCheck(Current(0.1, Series::E24, 12), in);
        RequireSound(r);
        QVERIFY(r.tuning.seriesPair);
        QCOMPARE(r.tuning.seriesPair->ra, 1.0);
        QCOMPARE(r.tuning.seriesPair->rb, 6.8);
        QCOMPARE(Printed(r.tuning.seriesPair->errorPercent, 3), QStringLiteral("-1.266"));
    }

    // Without its typical minimum load the check of the load is not made, but the pairs still
    // keep to the maximum that was typed.
    void the_pairs_keep_to_a_typed_maximum_load_alone()
    {
        OwnChip chip = Lm317AsOwnChip("Без типового");
        chip.minimumLoadTypical.reset();
        CheckInputs in;
        in.chip = Chip::Own;
        in.ownChip = chip;
        const Result r = RunCheck(Voltage(5, 240, Series::E24, 750), in);
        RequireSound(r);
        QVERIFY(r.inputErrors.empty());
        QCOMPARE(r.minimumLoad.check.absence, Absence::NotGiven);
        QCOMPARE(r.minimumLoad.check.missing[0], Input::ChipMinimumLoad);
        QCOMPARE(Printed(r.tuning.pairsCeiling.value_or(0), 2), QStringLiteral("114.29"));
        QVERIFY(!r.tuning.bestPairs.empty());
        for (const DividerPair& pair : r.tuning.bestPairs)
            QVERIFY2(pair.r2 <= 114.29, qPrintable(QString::number(pair.r2)));
    }

    void every_wrong_figure_of_ones_own_chip_is_named_data()
    {
        QTest::addColumn<double>("thetaJC");
        QTest::addColumn<double>("thetaJA");
        QTest::addColumn<double>("limitCurrent");
        QTest::addColumn<QList<Input>>("named");
        QTest::newRow("a wrong thetaJC, then a wrong limit")
            << -1.0 << 65.0 << -1.0 << QList<Input>{Input::ChipTheta, Input::ChipLimit};
        QTest::newRow("both thetas wrong, the limit too")
            << -1.0 << -2.0 << -1.0 << QList<Input>{Input::ChipTheta, Input::ChipLimit};
        QTest::newRow("a wrong thetaJA alone")
            << 5.0 << -2.0 << 1.5 << QList<Input>{Input::ChipTheta};
    }
    void every_wrong_figure_of_ones_own_chip_is_named()
    {
        QFETCH(double, thetaJC);
        QFETCH(double, thetaJA);
        QFETCH(double, limitCurrent);
        QFETCH(QList<Input>, named);
        OwnChip chip = Lm317AsOwnChip("Ошибки");
        chip.thetaJC = thetaJC;
        chip.thetaJA = thetaJA;
        chip.limitCurrent = limitCurrent;
        CheckInputs in;
        in.chip = Chip::Own;
        in.ownChip = chip;
        in.inputMax = 20;
        in.load = 0.5;
        const Result r = RunCheck(Voltage(12, 240, Series::E24, 2000), in);
        RequireSound(r);
        QCOMPARE(Named(r), named);
        // No figure carries a wrong theta.
        QCOMPARE(r.heat.junctionCheck.absence, Absence::InvalidInput);
    }

    // The pair chosen under the check's R2 tolerance is taken with it, and meets the load.
    void a_pair_is_taken_with_the_tolerance_it_was_chosen_with()
    {
        const Calculation main = Voltage(5, 240, Series::E12, PickNominalIn(Series::E12, 720));
        CheckInputs in;
        in.toleranceR2 = 0;
        const Result before = RunCheck(main, in);
        RequireSound(before);
        QCOMPARE(Printed(before.tuning.pairsCeiling.value_or(0), 3), QStringLiteral("120.000"));
        QVERIFY(!before.tuning.bestPairs.empty());
        const DividerPair& pair = before.tuning.bestPairs.front();
        QCOMPARE(pair.r2, 120.0);
        QCOMPARE(pair.r1, 330.0);
        QCOMPARE(Printed(pair.typical, 3), QStringLiteral("4.704"));

        const Design design{Mode::Voltage, 5, 240, Series::E12, before.chip};
        const auto taken =
            TakePair(design, pair, before.spread.toleranceR1, before.spread.toleranceR2);
        QVERIFY(taken);
        QCOMPARE(taken->toleranceR1.value_or(-1), 0.10);
        QCOMPARE(taken->toleranceR2.value_or(-1), 0.0);
        in.source = taken->source;
        in.own = taken->own;
        in.toleranceR1 = taken->toleranceR1;
        in.toleranceR2 = taken->toleranceR2;
        const Result after = RunCheck(main, in);
        RequireSound(after);
        QVERIFY(after.inputErrors.empty());
        QCOMPARE(Printed(after.minimumLoad.drawn.value_or(0) * 1e3, 2), QStringLiteral("10.00"));
        QCOMPARE(after.minimumLoad.check.verdict, Verdict::Fine);
    }
};

QTEST_APPLESS_MAIN(TestDesignEdges)
#include "test_design_edges.moc"

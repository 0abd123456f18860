// Figures exactly on a limit, as a user types them, and the model's rules around the limits:
// the pairs' R2 ceiling, the single value two resistors must beat, the heatsink kinds, board
// copper and the headroom without a smallest input. Every expected figure is worked by hand
// from the model's formulas.
#include "DesignCases.h"

#include <QtTest>

#include <cmath>

using namespace designcases;

namespace {

CheckInputs ExactParts()
{
    CheckInputs in;
    in.toleranceR1 = 0;
    in.toleranceR2 = 0;
    return in;
}

// 5 V from R2 = 250 ohms and R1 = 750 ohms with exact parts: Vmin = 4.8 V, Vmax = 5.275 V;
// with 14.8 V in and a 94.8 mA load the chip carries 0.1 A across 10 V: P = 1 W.
Calculation RoundVoltage() { return Voltage(5, 250, Series::E24, 750); }

CheckInputs OneWatt(Package package, double ambient)
{
    CheckInputs in = ExactParts();
    in.package = package;
    in.inputMax = in.inputMin = 14.8;
    in.load = 0.0948;
    in.ambient = ambient;
    return in;
}

QList<double> PairsOf(const Result& r)
{
    QList<double> found;
    for (const DividerPair& p : r.tuning.bestPairs)
        found << p.r2 << p.r1;
    return found;
}

}  // namespace

class TestDesignLimits : public QObject {
    Q_OBJECT

private slots:
    // R1lo = 3.3 / (1.30/750 + 100 uA) = 1800 ohms exactly, so 1.8 kOhm with t1 = 0 fits;
    // R1hi = 3.4 / (1.20/750) = 2125, 0.8 Rp >= 325: 500 ohms. The range runs from
    // 1.20 (1 + 1800/750) = 4.08 V to 1.30 (1 + 2400/750) + 100 uA * 2400 = 5.70 V.
    // 2.7 V with 240 ohms: Rf = 220 (R1lo = 253.78), R1hi = 1.5 / (1.20/240) = 300, and
    // 0.8 Rp >= 80 exactly: 100 ohms; 1.20 (1 + 220/240) = 2.3 V to
    // 1.30 (1 + 340/240) + 100 uA * 340 = 3.17567 V.
    void the_trimmer_takes_a_value_exactly_on_its_limit_data()
    {
        QTest::addColumn<double>("volts");
        QTest::addColumn<double>("r2");
        QTest::addColumn<double>("fixed");
        QTest::addColumn<double>("trimmer");
        QTest::addColumn<QString>("range");
        QTest::newRow("4.6 V, 750 ohms: 1.8 kOhm + 500 ohms")
            << 4.6 << 750.0 << 1800.0 << 500.0 << "4.08000 5.70000";
        QTest::newRow("2.7 V, 240 ohms: 220 ohms + 100 ohms")
            << 2.7 << 240.0 << 220.0 << 100.0 << "2.30000 3.17567";
    }
    void the_trimmer_takes_a_value_exactly_on_its_limit()
    {
        QFETCH(double, volts);
        QFETCH(double, r2);
        QFETCH(double, fixed);
        QFETCH(double, trimmer);
        QFETCH(QString, range);
        const Result r = RunCheck(Voltage(volts, r2, Series::E12, std::nullopt), ExactParts());
        RequireSound(r);
        QVERIFY(r.tuning.trimmer);
        const Trimmer& t = *r.tuning.trimmer;
        QCOMPARE(t.fixedR1.value_or(-1), fixed);
        QCOMPARE(t.trimmer, trimmer);
        QCOMPARE(Printed(t.rangeLow, 5) + u' ' + Printed(t.rangeHigh, 5), range);
    }

    // E12 10 %, R2 25 %, 9.04 mA stated: R2 may go up to 1.20 / ((10 - 9.04) mA * 1.25) =
    // 1000 ohms exactly. 1 kOhm with 15 kOhm gives 1.25 * 16 + 0.75 = 20.75 V, the closest
    // pair of all; without 1 kOhm the best would be 220/3300 (20.165 V).
    void the_pairs_take_an_r2_exactly_on_their_ceiling()
    {
        CheckInputs in;
        in.toleranceR2 = 0.25;
        in.minimumLoad = 0.00904;
        const Result r = RunCheck(Voltage(20.52, 1000, Series::E12, 15000), in);
        RequireSound(r);
        QCOMPARE(Printed(r.tuning.pairsCeiling.value_or(-1), 6), "1000.000000");
        QVERIFY(!r.tuning.bestPairs.empty());
        QCOMPARE(r.tuning.bestPairs[0].r2, 1000.0);
        QCOMPARE(r.tuning.bestPairs[0].r1, 15000.0);
        QCOMPARE(Printed(r.tuning.bestPairs[0].typical, 3), "20.750");
    }

    // 10 mA from 120 ohms (E12), 1.4 V on the load, 2.7 V in: 2.7 - 1.4 - 1.30 is 0 as
    // typed, so the chip has nothing to dissipate and no figure shows a rounding residue.
    void power_exactly_zero_is_nothing_to_dissipate()
    {
        CheckInputs in;
        in.inputMax = 2.7;
        in.load = 1.4;
        const Result r = RunCheck(Current(0.01, Series::E12, 120), in);
        RequireSound(r);
        QVERIFY(r.inputErrors.empty());
        QVERIFY(r.heat.power);
        QVERIFY(*r.heat.power == 0.0 && !std::signbit(*r.heat.power));  // exactly 0, not 1e-18
        QCOMPARE(r.heat.powerCheck.verdict, Verdict::Caution);
        QCOMPARE(r.heat.powerCheck.reason, Reason::NothingToDissipate);
        QCOMPARE(r.heat.junctionCheck.absence, Absence::NotApplicable);
        QVERIFY(r.supply.headroom && *r.supply.headroom == 0.0);
        QCOMPARE(r.supply.headroomCheck.reason, Reason::HeadroomNearDropout);
    }

    // TO-3, thetaCS 0, 1 W ... here 0.5 W: 9.8 V in, 94.8 mA load, so (9.8 - 4.8) * 0.1 A.
    // At 103.85 degC around it, (105 - 103.85) / 0.5 = 2.3 degC/W is exactly thetaJC: the
    // heatsink would need 0 degC/W, which none has.
    void a_heatsink_of_exactly_zero_is_a_problem()
    {
        CheckInputs in = ExactParts();
        in.package = Package::TO3;
        in.thetaCS = 0;
        in.inputMax = 9.8;
        in.load = 0.0948;
        in.ambient = 103.85;
        const Result r = RunCheck(RoundVoltage(), in);
        RequireSound(r);
        QCOMPARE(Printed(*r.heat.power, 9), "0.500000000");
        QCOMPARE(r.heat.junctionCheck.reason, Reason::JunctionWithinMargin);  // 123.35 degC
        QCOMPARE(r.heat.heatsinkNeeded.value_or(-1), 0.0);
        QCOMPARE(r.heat.coolingCheck.verdict, Verdict::Problem);
        QCOMPARE(r.heat.coolingCheck.reason, Reason::NoHeatsinkCanDoIt);
        QVERIFY(!r.heat.catalogue);
    }

    // The target is the entry itself: the least step above 1.25 V is above the reference.
    void a_target_just_above_the_reference_is_not_too_low()
    {
        const double target = std::nextafter(1.25, 2.0);
        const Result r = RunCheck(Voltage(target, 240, Series::E24, std::nullopt), {});
        RequireSound(r);
        QVERIFY(r.inputErrors.empty());
        QCOMPARE(r.tuning.check.reason, Reason::TargetAtOrBelowVrefMax);
    }

    // Tens of kilovolts: R2 1300 ohms and R1 27 MOhm exact give Vmax = 1.30 (1 + 27e6/1300) +
    // 100 uA * 27e6 = 29701.3 V.
    void headroom_exactly_on_its_limits_at_tens_of_kilovolts_data()
    {
        QTest::addColumn<double>("inputMin");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<Reason>("reason");
        QTest::newRow("exactly 3 V is fine") << 29704.3 << Verdict::Fine << Reason::WithinLimits;
        QTest::newRow("exactly 2.5 V is a caution")
            << 29703.8 << Verdict::Caution << Reason::HeadroomBelowSpecified;
    }
    void headroom_exactly_on_its_limits_at_tens_of_kilovolts()
    {
        QFETCH(double, inputMin);
        QFETCH(Verdict, verdict);
        QFETCH(Reason, reason);
        CheckInputs in = ExactParts();
        in.inputMax = in.inputMin = inputMin;
        const Result r = RunCheck(Voltage(20000, 1300, Series::E24, 27e6), in);
        RequireSound(r);
        QVERIFY(r.inputErrors.empty());
        QCOMPARE(r.supply.headroomCheck.verdict, verdict);
        QCOMPARE(r.supply.headroomCheck.reason, reason);
    }

    // The pairs' R2 runs from 100 ohms to the smaller of 1 kOhm and what the minimum load
    // allows. E24 5 %: with 9.9 mA stated, 1.20 / (0.1 mA * 1.05) = 11.4 kOhm, so 1 kOhm.
    // E12 with R2 at 25 %: 1.20 / (10 mA * 1.25) = 96 ohms, so none; 100 ohms draws at
    // least 1.20 / 125 = 9.6 mA, and a stated 0.4 mA makes up the 10 mA.
    void the_pairs_ceiling_never_passes_1_kilohm_and_an_empty_list_says_what_load()
    {
        CheckInputs nearly;
        nearly.minimumLoad = 0.0099;
        const Result r = RunCheck(Voltage(12.6, 240, Series::E24, 2200), nearly);
        QCOMPARE(r.tuning.pairsCeiling.value_or(-1), 1000.0);
        QVERIFY(!r.tuning.bestPairs.empty());
        for (const DividerPair& p : r.tuning.bestPairs)
            QVERIFY(p.r2 <= 1000);
        QVERIFY(!r.tuning.pairsNeedLoad);

        CheckInputs loose;
        loose.toleranceR2 = 0.25;
        const Result none = RunCheck(Voltage(12.6, 240, Series::E12, 2200), loose);
        QVERIFY(none.tuning.bestPairs.empty());
        QCOMPARE(Printed(none.tuning.pairsCeiling.value_or(-1), 3), "96.000");
        QCOMPARE(Printed(none.tuning.pairsNeedLoad.value_or(-1) * 1000, 3), "0.400");
    }

    // 13.8 V with 100 ohms (E12, 10 %: only R2 = 100 meets the 10 mA) needs R1 =
    // 12.55 / (0.0125 + 50 uA) = 1000 ohms, a member: it and both its neighbours are
    // offered, 820 ohms (1.25 * 9.2 + 0.041 = 11.541 V) before 1.2 kOhm (16.31 V).
    void a_member_that_is_the_ideal_r1_comes_with_both_neighbours()
    {
        const Result r = RunCheck(Voltage(13.8, 100, Series::E12, 1000), {});
        QCOMPARE(PairsOf(r), (QList<double>{100, 1000, 100, 820, 100, 1200}));
        QCOMPARE(Printed(r.tuning.bestPairs[0].error, 9), "0.000000000");
        QCOMPARE(Printed(r.tuning.bestPairs[1].typical, 3), "11.541");
        QCOMPARE(Printed(r.tuning.bestPairs[2].typical, 3), "16.310");
    }

    // The single value to beat is the member nearest the Iadj-counted R1. 5 V, 240 ohms:
    // 713.15 ohms, so 680 (-4.65 % of R1; 1.25 * 3.8333 + 0.034 = 4.8257 V), not the main
    // window's 750. 13.8 V, 100 ohms: 1 kOhm is exact, and no pair can beat it.
    void two_resistors_are_offered_only_when_closer_than_one_data()
    {
        QTest::addColumn<Calculation>("calculation");
        QTest::addColumn<double>("single");
        QTest::addColumn<QString>("singleError");
        QTest::addColumn<QString>("singleTypical");
        QTest::addColumn<bool>("pairs");
        QTest::newRow("5 V, 240 ohms, E24: 680 ohms, and pairs that beat it")
            << Voltage(5, 240, Series::E24, 750) << 680.0 << "-4.649"
            << "4.8257" << true;
        QTest::newRow("13.8 V, 100 ohms, E12: 1 kOhm exactly, no pair")
            << Voltage(13.8, 100, Series::E12, 1000) << 1000.0 << "0.000"
            << "13.8000" << false;
    }
    void two_resistors_are_offered_only_when_closer_than_one()
    {
        QFETCH(Calculation, calculation);
        QFETCH(double, single);
        QFETCH(QString, singleError);
        QFETCH(QString, singleTypical);
        QFETCH(bool, pairs);
        const Result r = RunCheck(calculation, {});
        RequireSound(r);
        QVERIFY(r.tuning.single);
        QCOMPARE(r.tuning.single->value, single);
        QCOMPARE(Printed(r.tuning.single->errorPercent, 3), singleError);
        QCOMPARE(Printed(r.tuning.single->typical, 4), singleTypical);
        QCOMPARE(r.tuning.seriesPair.has_value(), pairs);
        QCOMPARE(r.tuning.parallelPair.has_value(), pairs);
    }

    // 1 W in TO-220 (thetaJC 5, thetaCS 1.5): thetaSA = 105 - Ta - 6.5, and the catalogue
    // figure thetaSA (thetaSA / 75)^0.25.
    void the_heatsink_is_named_by_its_catalogue_figure_data()
    {
        QTest::addColumn<double>("ambient");
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<Reason>("reason");
        QTest::newRow("38.5 degC/W: 32.59 in a catalogue, a clip-on")
            << 60.0 << "32.59" << Verdict::Fine << Reason::HeatsinkClipOn;
        QTest::newRow("15 degC/W: 10.03, a small finned heatsink")
            << 83.5 << "10.03" << Verdict::Fine << Reason::HeatsinkSmallFinned;
        QTest::newRow("13 degC/W: 8.39, still a small finned heatsink")
            << 85.5 << "8.39" << Verdict::Fine << Reason::HeatsinkSmallFinned;
        QTest::newRow("6 degC/W: 3.19, an extrusion")
            << 92.5 << "3.19" << Verdict::Fine << Reason::HeatsinkExtrusion;
        QTest::newRow("3 degC/W: 1.34, a large heatsink is a caution")
            << 95.5 << "1.34" << Verdict::Caution << Reason::HeatsinkLarge;
        QTest::newRow("1 degC/W: 0.34, forced air only is a problem")
            << 97.5 << "0.34" << Verdict::Problem << Reason::HeatsinkForcedAir;
    }
    void the_heatsink_is_named_by_its_catalogue_figure()
    {
        QFETCH(double, ambient);
        QFETCH(QString, catalogue);
        QFETCH(Verdict, verdict);
        QFETCH(Reason, reason);
        const Result r = RunCheck(RoundVoltage(), OneWatt(Package::TO220, ambient));
        RequireSound(r);
        QVERIFY(r.heat.catalogue);
        QCOMPARE(Printed(*r.heat.catalogue, 2), catalogue);
        QCOMPARE(r.heat.coolingCheck.verdict, verdict);
        QCOMPARE(r.heat.coolingCheck.reason, reason);
    }

    // 1 W on D2PAK (thetaJC 5, table thetaJA 70, copper floor 35): the board must reach
    // 105 - Ta degC/W.
    void board_copper_has_a_floor_data()
    {
        QTest::addColumn<double>("ambient");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<Reason>("reason");
        QTest::newRow("70 degC/W, the table's figure: minimum copper will do")
            << 35.0 << Verdict::Fine << Reason::WithinLimits;
        QTest::newRow("55 degC/W: copper is needed")
            << 50.0 << Verdict::Caution << Reason::BoardCopperNeeded;
        QTest::newRow("35 degC/W, the floor itself: still copper")
            << 70.0 << Verdict::Caution << Reason::BoardCopperNeeded;
        QTest::newRow("25 degC/W is below the floor")
            << 80.0 << Verdict::Problem << Reason::BelowCopperFloor;
        QTest::newRow("5 degC/W is the junction to case: no board")
            << 100.0 << Verdict::Problem << Reason::NoBoardCanDoIt;
    }
    void board_copper_has_a_floor()
    {
        QFETCH(double, ambient);
        QFETCH(Verdict, verdict);
        QFETCH(Reason, reason);
        const Result r = RunCheck(RoundVoltage(), OneWatt(Package::D2PAK, ambient));
        RequireSound(r);
        QCOMPARE(Printed(*r.heat.boardNeeded, 6), Printed(105 - ambient, 6));
        QCOMPARE(r.heat.copperFloor.value_or(-1), 35.0);
        QCOMPARE(r.heat.coolingCheck.verdict, verdict);
        QCOMPARE(r.heat.coolingCheck.reason, reason);
    }

    // Without the smallest input the headroom comes from the largest, the no-load figure:
    // 12 - 5.275 = 6.725 V is a caution that asks for it. With only the smallest input the
    // headroom stands, and what needs the largest says that it is missing.
    void the_input_voltages_each_count_for_what_needs_them()
    {
        CheckInputs largest = ExactParts();
        largest.inputMax = 12;
        largest.load = 0.5;
        const Result fromLargest = RunCheck(RoundVoltage(), largest);
        QCOMPARE(Printed(*fromLargest.supply.headroom, 3), "6.725");
        QVERIFY(fromLargest.supply.headroomFromLargest);
        QCOMPARE(fromLargest.supply.headroomCheck.verdict, Verdict::Caution);
        QCOMPARE(fromLargest.supply.headroomCheck.reason, Reason::HeadroomFromLargestInput);
        QCOMPARE(Printed(*fromLargest.supply.inputForHeadroom, 3), "8.275");

        CheckInputs smallest = ExactParts();
        smallest.inputMin = 10;
        smallest.load = 0.5;
        const Result fromSmallest = RunCheck(RoundVoltage(), smallest);
        QVERIFY(fromSmallest.inputErrors.empty());
        QCOMPARE(Printed(*fromSmallest.supply.headroom, 3), "4.725");
        QCOMPARE(fromSmallest.supply.headroomCheck.verdict, Verdict::Fine);
        const std::array<Input, 2> largestMissing{Input::InputMax, Input::None};
        for (const Check* check :
             {&fromSmallest.heat.powerCheck, &fromSmallest.supply.differenceCheck,
              &fromSmallest.supply.limitInUseCheck, &fromSmallest.supply.limitAtSwitchOnCheck}) {
            QCOMPARE(check->absence, Absence::NotGiven);
            QCOMPARE(check->missing, largestMissing);
        }
    }

    // LM217 (R2 up to 228.6 ohms in E24): 100/300 gives 5.015 V and 110/330 5.0165 V, so a
    // target of 5.01575 V lies 0.75 mV from each. The tie goes to the smaller R2.
    void pairs_equally_close_go_to_the_smaller_r2()
    {
        CheckInputs in;
        in.chip = Chip::LM217;
        const Result r = RunCheck(Voltage(5.01575, 240, Series::E24, 720), in);
        QCOMPARE(PairsOf(r), (QList<double>{100, 300, 110, 330, 120, 360}));
    }

    // 100.05 mA: R1 = 1.25 / 0.1 A = 12.5 ohms lies halfway between 12 and 13; the smaller
    // is taken, as the pairs' ranking takes the smaller on a tie.
    void a_value_halfway_between_two_members_takes_the_smaller()
    {
        const Result r = RunCheck(Current(0.10005, Series::E24, 12), {});
        QVERIFY(r.tuning.single);
        QCOMPARE(r.tuning.single->value, 12.0);
        QCOMPARE(Printed(r.tuning.single->errorPercent, 2), "-4.00");
    }

    // The overall verdict is the worst of every check that ran, the list the tests and the
    // fuzz target go through too.
    void the_overall_verdict_is_the_worst_of_every_check()
    {
        CheckInputs in;
        in.inputMax = 12;
        in.inputMin = 10;
        in.load = 0.5;
        const Result r = RunCheck(Voltage(5, 240, Series::E96, 715), in);
        Verdict worst = Verdict::Fine;
        int ran = 0;
        for (const NamedCheck& each : ChecksOf(r))
            if (each.check->absence == Absence::None) {
                worst = std::max(worst, each.check->verdict);
                ++ran;
            }
        QCOMPARE(r.overall, worst);
        // All but R1's power (the current regulator's) and the bench supply's range; 3.6 W
        // without a heatsink brings the series resistor's row.
        QCOMPARE(ran, 10);
        QCOMPARE(r.heat.seriesResistorCheck.absence, Absence::None);
    }
};

QTEST_GUILESS_MAIN(TestDesignLimits)
#include "test_design_limits.moc"

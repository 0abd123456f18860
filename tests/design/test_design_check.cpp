// The design check's figures and verdicts against values worked by hand from the formulas of
// the model (the expected numbers below were not produced by the library).
#include "DesignCases.h"

#include <QtTest>

using namespace designcases;

namespace {

// 5 V from R2 = 250 ohms and R1 = 750 ohms with exact parts: Vmin = 1.20 * 4 = 4.8 V,
// Vmax = 1.30 * 4 + 100 uA * 750 = 5.275 V, the divider draws 4.8 to 5.2 mA. Round figures for
// the boundaries of the heat and input checks.
Calculation RoundVoltage() { return Voltage(5, 250, Series::E24, 750); }

// Zero tolerances leave only the spread of Vref and Iadj, so a hand-worked limit stays a round
// number. The input voltages, load, package and ambient keep their defaults, so a test that needs
// a heat or input check has to set them itself.
CheckInputs ExactParts()
{
    CheckInputs in;
    in.toleranceR1 = 0;
    in.toleranceR2 = 0;
    return in;
}

// Names the check a data row is about, so that one table and one test function can cover the
// junction, cooling, headroom, difference and current limit verdicts.
enum class HeatCheck { Junction, Cooling, Headroom, Difference, LimitInUse, LimitAtSwitchOn };

// Returns a reference into the result it is given, so that result has to outlive the use of the
// check. The last enumerator leaves the switch and shares the final return, which gives the
// function a return on each path without a default label. A new enumerator needs its own case
// here, or it would silently read the check at switch-on.
const Check& Pick(const Result& r, HeatCheck which)
{
    switch (which) {
    case HeatCheck::Junction: return r.heat.junctionCheck;
    case HeatCheck::Cooling: return r.heat.coolingCheck;
    case HeatCheck::Headroom: return r.supply.headroomCheck;
    case HeatCheck::Difference: return r.supply.differenceCheck;
    case HeatCheck::LimitInUse: return r.supply.limitInUseCheck;
    case HeatCheck::LimitAtSwitchOn: break;
    }
    return r.supply.limitAtSwitchOnCheck;
}

}  // namespace

// Makes the enumeration usable as a column type for addColumn and QFETCH. The macro specialises a
// Qt template, so it has to stand at global scope, outside the unnamed namespace that holds
// HeatCheck.
Q_DECLARE_METATYPE(HeatCheck)

class TestDesignCheck : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row. The divider is the same in the three rows, so the output figures must not change with
    // the chip; only the shortfall does, because it is measured against the chip's own maximum.
    void worked_example_gives_its_figures_to_the_digits_printed_data()
    {
        QTest::addColumn<Chip>("chip");
        QTest::addColumn<Package>("package");
        QTest::newRow("LM317") << Chip::LM317 << Package::TO220;
        QTest::newRow("LM217") << Chip::LM217 << Package::TO220;
        QTest::newRow("LM117 in TO-3") << Chip::LM117 << Package::TO3;
    }
    // Runs 5 V from 240 and 715 ohms with the tolerances left to the series, then follows the
    // figures through the spread, the tuning and the minimum load.
    void worked_example_gives_its_figures_to_the_digits_printed()
    {
        QFETCH(Chip, chip);
        QFETCH(Package, package);
        CheckInputs in;
        in.chip = chip;
        in.package = package;
        const Result r = RunCheck(Voltage(5, 240, Series::E96, 715), in);
        RequireSound(r);
        QVERIFY(r.inputErrors.empty());
        QCOMPARE(r.spread.toleranceR1, 0.01);  // E96's default, and R2 follows it
        QCOMPARE(r.spread.toleranceR2, 0.01);
        QVERIFY(r.spread.band);
        // Typical means nominal resistors with Vref = 1.25 V and Iadj = 50 uA: 1.25 * (1 +
        // 715/240) + 50 uA * 715 = 4.97396 + 0.03575 = 5.00971 V.
        QCOMPARE(Printed(r.spread.band->typical, 4), "5.0097");
        // The lowest corner takes the lowest Vref, R1 low, R2 high and no adjust pin current: 1.20
        // * (1 + 707.85/242.4) = 4.7042 V. The highest takes the opposite of each: 1.30 * (1 +
        // 722.15/237.6) + 100 uA * 722.15 = 5.3234 V.
        QCOMPARE(Printed(r.spread.band->low, 4), "4.7042");
        QCOMPARE(Printed(r.spread.band->high, 4), "5.3234");
        // The percentages are taken from the 5 V target and not from the typical 5.0097 V: (4.7042
        // - 5) / 5 = -5.92 %. From the typical value it would be -6.10 %.
        QCOMPARE(Printed(r.spread.band->lowPercent, 2), "-5.92");
        QCOMPARE(Printed(r.spread.band->highPercent, 2), "6.47");
        // The adjust pin current adds to the divider's current through R1, so the ideal R1 is (5 -
        // 1.25) / (1.25/240 + 50 uA) = 3.75 / 5.25833 mA = 713.15 ohms. Without it the answer
        // would be 720 ohms.
        QCOMPARE(Printed(*r.tuning.r1CountingIadj, 2), "713.15");
        QCOMPARE(Printed(*r.minimumLoad.dividerCurrent * 1000, 2), "4.95");
        // The 4.95 mA lies above the typical minimum load of 3.5 mA but below the chip's maximum
        // one, 10 or 5 mA, and that middle range is a caution. Even the LM217, short by only 0.05
        // mA, does not get a pass.
        QCOMPARE(r.minimumLoad.check.verdict, Verdict::Caution);
        QCOMPARE(r.minimumLoad.check.reason, Reason::BelowMaximumMinimumLoad);
        // What is missing to the chip's maximum: 10 (LM317) or 5 mA less 4.9505 mA.
        const double missing = chip == Chip::LM317 ? 5.0495 : 0.0495;
        // Both sides go through Printed, so they are compared at four decimals of a milliampere
        // and rounding noise in the doubles cannot fail the test.
        QCOMPARE(Printed(*r.minimumLoad.shortfall * 1000, 4), Printed(missing, 4));
    }

    // R2's tolerance follows R1's unless typed; the divider's current and the R2 that meets
    // the 10 mA count R2's: 1.20 / (240 * 1.02) = 4.902 mA, 1.20 / (0.010 * 1.02) = 117.65
    // ohms; with R2 at 1 %, 4.9505 mA and 118.81 ohms.
    void r2s_tolerance_follows_r1s_until_typed()
    {
        CheckInputs in;
        in.toleranceR1 = 0.02;
        const Result follows = RunCheck(Voltage(5, 240, Series::E24, 750), in);
        QCOMPARE(follows.spread.toleranceR2, 0.02);
        QCOMPARE(Printed(*follows.minimumLoad.dividerCurrent * 1000, 3), "4.902");
        QCOMPARE(Printed(*follows.minimumLoad.r2ForMaximum, 2), "117.65");
        // R1's 2 % stays set while R2 gets its own 1 %. This shows that typing one tolerance
        // leaves the other as it was, and that the divider's current depends on R2's alone.
        in.toleranceR2 = 0.01;
        const Result typed = RunCheck(Voltage(5, 240, Series::E24, 750), in);
        QCOMPARE(typed.spread.toleranceR1, 0.02);
        QCOMPARE(Printed(*typed.minimumLoad.dividerCurrent * 1000, 4), "4.9505");
        QCOMPARE(Printed(*typed.minimumLoad.r2ForMaximum, 2), "118.81");
    }

    // Each cause alone, the others typical: Vref 0.10 * (1 + 715/240) = 0.397917 V, the
    // resistors 5.085298 - 4.935609 = 0.149688 V, Iadj 100 uA * 715 = 0.0715 V.
    void worked_example_shows_where_its_spread_comes_from()
    {
        const Result r = RunCheck(Voltage(5, 240, Series::E96, 715), {});
        QVERIFY(r.spread.shares);
        const SpreadShares& s = *r.spread.shares;
        QCOMPARE(Printed(s.vrefWidth, 6), "0.397917");
        QCOMPARE(Printed(s.resistorWidth, 6), "0.149688");
        QCOMPARE(Printed(s.iadjWidth, 6), "0.071500");
        // The three widths add up to 0.619105 V, and 0.397917 / 0.619105 = 0.6427. The shares
        // printed here add up to 1.
        QCOMPARE(Printed(s.vrefShare, 4), "0.6427");
        QCOMPARE(Printed(s.resistorShare, 4), "0.2418");
        QCOMPARE(Printed(s.iadjShare, 4), "0.1155");
    }

    // 12.6 V, R2 = 240 ohms: the main window's ideal R1 is 2179.2 ohms.
    void every_series_shows_its_own_nominal_and_band()
    {
        // Each series picks its own member nearest to the ideal R1, whatever R1 the calculation
        // carries. The ideal leaves out the adjust pin current: (12.6 - 1.25) * 240 / 1.25 =
        // 2179.2 ohms.
        const auto bands = BandsOfAllSeries(Voltage(12.6, 240, Series::E24, 2200));
        // Both tables stand in the order of AllSeries, and the loop runs over the bands returned,
        // so a series added or moved there needs the same change here. The fourth value is a close
        // choice: 2150 ohms is 29.2 ohms from the ideal, the next member of E96, 2210 ohms, is
        // 30.8 away.
        const double nominals[] = {2200, 2200, 2150, 2150, 2180};
        const double tolerances[] = {0.10, 0.05, 0.02, 0.01, 0.005};
        for (std::size_t i = 0; i < bands.size(); ++i) {
            QCOMPARE(bands[i].series, AllSeries[i]);
            QCOMPARE(bands[i].tolerance, tolerances[i]);
            // A missing nominal turns into -1, which matches no entry of the table. The test then
            // fails with both values shown instead of reading an empty optional.
            QCOMPARE(bands[i].nominalR1.value_or(-1), nominals[i]);
            QVERIFY(bands[i].band);
        }
        // E24, 5 %: typically 1.25 (1 + 2200/240) + 50 uA * 2200 = 12.7083 + 0.11 V, from
        // 1.20 (1 + 2090/252) = 11.152 V to 1.30 (1 + 2310/228) + 0.231 = 14.702 V.
        QCOMPARE(Printed(bands[1].band->typical, 4), "12.8183");
        QCOMPARE(Printed(bands[1].band->low, 3), "11.152");
        QCOMPARE(Printed(bands[1].band->high, 3), "14.702");
    }

    // I = 0.1 A with R1 = 12 ohms, 5 %: Ityp = 1.25/12 + 50 uA, Imin = 1.20/12.6,
    // Imax = 1.30/11.4 + 100 uA, R1 counting Iadj = 1.25/0.09995.
    void current_regulator_band_and_resistor()
    {
        // There is no divider here: the output current is Vref / R1 plus the adjust pin current.
        // The low corner counts that current as 0 and the high one as 100 uA, while the typical
        // figure takes 50 uA.
        const Result r = RunCheck(Current(0.1, Series::E24, 12), {});
        RequireSound(r);
        QVERIFY(r.spread.band);
        QCOMPARE(Printed(r.spread.band->typical, 7), "0.1042167");
        QCOMPARE(Printed(r.spread.band->low, 7), "0.0952381");
        QCOMPARE(Printed(r.spread.band->high, 7), "0.1141351");
        // As with the voltage, the percentages refer to the target, here 0.1 A: (0.0952381 - 0.1)
        // / 0.1 = -4.762 %.
        QCOMPARE(Printed(r.spread.band->lowPercent, 3), "-4.762");
        QCOMPARE(Printed(r.spread.band->highPercent, 3), "14.135");
        // Each width moves one cause and keeps the others typical: Vref gives 0.10 / 12 = 8.3333
        // mA, the resistor 1.25/11.4 - 1.25/12.6 = 10.4428 mA. With a 5 % part the resistor
        // therefore outweighs Vref, unlike in the voltage example at 1 %.
        QCOMPARE(Printed(r.spread.shares->vrefWidth, 7), "0.0083333");
        QCOMPARE(Printed(r.spread.shares->resistorWidth, 7), "0.0104428");
        QCOMPARE(Printed(r.spread.shares->iadjWidth, 7), "0.0001000");
        QCOMPARE(Printed(*r.tuning.r1CountingIadj, 5), "12.50625");
        // The tuning is fine although it offers neither a trimmer nor pairs of R2 and R1. Both
        // belong to the divider, so their absence in a current regulator must not lower the
        // verdict.
        QCOMPARE(r.tuning.check.verdict, Verdict::Fine);
        QVERIFY(!r.tuning.trimmer);
        QVERIFY(r.tuning.bestPairs.empty());
        QCOMPARE(r.minimumLoad.check.verdict, Verdict::Fine);  // 95 mA
    }

    // The rows cover the three verdicts for both kinds of circuit. The limits are the typical
    // minimum load of 3.5 mA and the chip's maximum one, 10 mA for the LM317 and 5 mA for the
    // LM217. The drawn current is the guaranteed one, with Vref at 1.20 V and the resistor at its
    // highest.
    void minimum_load_verdicts_data()
    {
        QTest::addColumn<Calculation>("calculation");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<double>("statedLoad");
        QTest::addColumn<Chip>("chip");
        QTest::addColumn<double>("drawn");         // mA, worked by hand
        QTest::addColumn<double>("r2ForMaximum");  // ohms, -1: none
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<Reason>("reason");
        // 1.20 / (1000 * 1.05) = 1.1429 mA; 1.20 / (0.010 * 1.05) = 114.29 ohms
        QTest::newRow("1 kOhm divider is below the typical 3.5 mA: a problem")
            << Voltage(12.6, 1000, Series::E24, 9100) << 0.05 << 0.0 << Chip::LM317 << 1.1429
            << 114.29 << Verdict::Problem << Reason::BelowTypicalMinimumLoad;
        // The stated load adds to the divider's current: 10 + 1.1429 = 11.1429 mA. As it reaches
        // the chip's 10 mA without help, nothing is left for the divider to supply, so there is no
        // largest R2 to name.
        QTest::newRow("a stated 10 mA load meets the maximum without the divider")
            << Voltage(12.6, 1000, Series::E24, 9100) << 0.05 << 0.010 << Chip::LM317 << 11.1429
            << -1.0 << Verdict::Fine << Reason::WithinLimits;
        // 1.20 / (100 * 1.01) = 11.881 mA; 1.20 / (0.010 * 1.01) = 118.81 ohms
        QTest::newRow("100 ohm divider meets the LM317's 10 mA")
            << Voltage(5, 100, Series::E96, 301) << 0.01 << 0.0 << Chip::LM317 << 11.8812 << 118.81
            << Verdict::Fine << Reason::WithinLimits;
        // 1.20 / (240 * 1.01) = 4.9505 mA; LM217: 1.20 / (0.005 * 1.01) = 237.62 ohms
        QTest::newRow("240 ohms is below the LM217's 5 mA maximum: a caution")
            << Voltage(5, 240, Series::E96, 715) << 0.01 << 0.0 << Chip::LM217 << 4.9505 << 237.62
            << Verdict::Caution << Reason::BelowMaximumMinimumLoad;
        // The divider only has to supply what the stated load leaves open: 1.20 / ((0.005 - 0.001)
        // * 1.01) = 297.03 ohms, up from 237.62 without the stated milliampere. The 240 ohms now
        // lie below that figure, and 4.9505 + 1 mA passes.
        QTest::newRow("with 1 mA stated, 240 ohms meets the LM217's 5 mA")
            << Voltage(5, 240, Series::E96, 715) << 0.01 << 0.001 << Chip::LM217 << 5.9505 << 297.03
            << Verdict::Fine << Reason::WithinLimits;
        // Imin = 1.20 / (430 * 1.05) = 2.6578 mA
        QTest::newRow("a 3 mA current regulator is below the typical minimum load")
            << Current(0.003, Series::E24, 430) << 0.05 << 0.0 << Chip::LM317 << 2.6578 << -1.0
            << Verdict::Problem << Reason::BelowTypicalMinimumLoad;
        // Imin = 1.20 / (240 * 1.01) = 4.9505 mA
        QTest::newRow("a 5 mA current regulator is a caution")
            << Current(0.0052, Series::E96, 240) << 0.01 << 0.0 << Chip::LM317 << 4.9505 << -1.0
            << Verdict::Caution << Reason::BelowMaximumMinimumLoad;
    }
    // Only R1's tolerance is set. In the divider rows the figures rest on R2's, which follows it.
    void minimum_load_verdicts()
    {
        QFETCH(Calculation, calculation);
        QFETCH(double, tolerance);
        QFETCH(double, statedLoad);
        QFETCH(Chip, chip);
        QFETCH(double, drawn);
        QFETCH(double, r2ForMaximum);
        QFETCH(Verdict, verdict);
        QFETCH(Reason, reason);
        CheckInputs in;
        in.chip = chip;
        in.package = Package::TO3;
        in.toleranceR1 = tolerance;
        in.minimumLoad = statedLoad;
        const Result r = RunCheck(calculation, in);
        RequireSound(r);
        const MinimumLoadSection& m = r.minimumLoad;
        // Asserted first because a verdict only means something for a check that was carried out.
        QCOMPARE(m.check.absence, Absence::None);
        QCOMPARE(Printed(*m.drawn * 1000, 4), Printed(drawn, 4));
        // The negative entry stands for no R2 at all. That holds where the stated load is enough
        // alone and for a current regulator, which has no R2.
        if (r2ForMaximum < 0)
            QVERIFY(!m.r2ForMaximum);
        else
            QCOMPARE(Printed(m.r2ForMaximum.value_or(-1), 2), Printed(r2ForMaximum, 2));
        QCOMPARE(m.check.verdict, verdict);
        QCOMPARE(m.check.reason, reason);
    }

    // R1lo is the R1 needed with the highest Vref, the full 100 uA and R2 low; R1hi is the one
    // needed with the lowest Vref, no adjust pin current and R2 high. The fixed resistor at its
    // highest must not pass R1lo, and at its lowest, with the trimmer 20 % below its nominal, it
    // must still reach R1hi.
    void trimmer_guarantees_the_target_data()
    {
        QTest::addColumn<Calculation>("calculation");
        QTest::addColumn<double>("r1Low");
        QTest::addColumn<double>("r1High");
        QTest::addColumn<double>("fixed");  // -1: the trimmer alone
        QTest::addColumn<double>("trimmer");
        QTest::addColumn<double>("rangeLow");
        QTest::addColumn<double>("rangeHigh");
        // R1lo = 3.7 / (1.30/237.6 + 100 uA) = 664.108; R1hi = 3.8 / (1.20/242.4) = 767.600;
        // Rf: 649 * 1.01 = 655.49 <= 664.108 < 665 * 1.01; 0.8 Rp >= 767.6 - 642.51: 200 ohms;
        // range 1.20 (1 + 642.51/242.4) = 4.38074 to 1.30 (1 + 895.49/237.6) + 0.089549.
        QTest::newRow("5 V, R2 240, E96: 649 ohms and a 200 ohm trimmer")
            << Voltage(5, 240, Series::E96, 715) << 664.108 << 767.600 << 649.0 << 200.0 << 4.38074
            << 6.28912;
        // R1lo = 0.0001 / (1.30/228 + 100 uA) = 0.017 ohm, below every member;
        // R1hi = 0.1001 / (1.20/252) = 21.021, 0.8 Rp >= 21.021: 50 ohms;
        // range 1.20 V to 1.30 (1 + 60/228) + 0.006 = 1.64811 V.
        QTest::newRow("just above 1.30 V: the trimmer alone")
            << Voltage(1.3001, 240, Series::E24, 0.1) << 0.017 << 21.021 << -1.0 << 50.0 << 1.2
            << 1.64811;
    }
    void trimmer_guarantees_the_target()
    {
        QFETCH(Calculation, calculation);
        QFETCH(double, r1Low);
        QFETCH(double, r1High);
        QFETCH(double, fixed);
        QFETCH(double, trimmer);
        QFETCH(double, rangeLow);
        QFETCH(double, rangeHigh);
        // The inputs are left at their defaults, so the tolerances come from the series: 1 % for
        // E96 and 5 % for E24.
        const Result r = RunCheck(calculation, {});
        RequireSound(r);
        QCOMPARE(r.tuning.check.verdict, Verdict::Fine);
        QVERIFY(r.tuning.trimmer);
        const Trimmer& t = *r.tuning.trimmer;
        QCOMPARE(Printed(t.r1Low, 3), Printed(r1Low, 3));
        QCOMPARE(Printed(t.r1High, 3), Printed(r1High, 3));
        QCOMPARE(t.fixedR1.value_or(-1), fixed);
        QCOMPARE(t.trimmer, trimmer);
        QCOMPARE(Printed(t.rangeLow, 5), Printed(rangeLow, 5));
        QCOMPARE(Printed(t.rangeHigh, 5), Printed(rangeHigh, 5));
        // The range runs from the lowest corner with the trimmer at zero to the highest corner
        // with it at full. Those are the extremes over different parts; that each part can reach
        // the target rests on r1Low and r1High, compared above.
        QVERIFY(t.rangeLow <= calculation.target && calculation.target <= t.rangeHigh);
    }

    // These rows pair with the 1.3001 V case of the trimmer test, which lies just on the other
    // side of the limit.
    void no_trimmer_where_none_can_do_it_data()
    {
        QTest::addColumn<Calculation>("calculation");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<Reason>("reason");
        // At 1.30 V the lowest R1 needed is (1.30 - 1.30) / (...) = 0 ohms, so the limit itself
        // counts as out of reach and the comparison has to include equality.
        QTest::newRow("1.30 V exactly: the highest Vref alone gives it")
            << Voltage(1.30, 240, Series::E24, 0.1) << 0.05 << Reason::TargetAtOrBelowVrefMax;
        // A part with Vref at 1.30 V already gives more than 1.27 V with R1 at zero, and adding
        // resistance only raises the output.
        QTest::newRow("1.27 V") << Voltage(1.27, 240, Series::E24, 3.9) << 0.05
                                << Reason::TargetAtOrBelowVrefMax;
        // R2 = 100 kOhm exact: R1hi = 58.8 * 1e5 / 1.20 = 4.9 MOhm, Rf = 510 kOhm,
        // 0.8 Rp >= 4.39 MOhm needs more than 1 MOhm.
        QTest::newRow("60 V from a 100 kOhm R2 needs more than a 1 MOhm trimmer")
            << Voltage(60, 1e5, Series::E24, 4.7e6) << 0.0 << Reason::TrimmerTooLarge;
    }
    void no_trimmer_where_none_can_do_it()
    {
        QFETCH(Calculation, calculation);
        QFETCH(double, tolerance);
        QFETCH(Reason, reason);
        CheckInputs in;
        in.toleranceR1 = tolerance;
        const Result r = RunCheck(calculation, in);
        RequireSound(r);
        QVERIFY(!r.tuning.trimmer);
        QCOMPARE(r.tuning.check.verdict, Verdict::Problem);
        QCOMPARE(r.tuning.check.reason, reason);
        QVERIFY(r.tuning.r1CountingIadj);  // the rest of the tuning still stands
    }

    // The resistor is 1.25 / (I - 50 uA). At exactly 50 uA that divides by zero and at 20 uA it
    // turns negative, so both rows must be stopped before the division is used.
    void currents_of_50_microamperes_or_less_have_no_resistor_data()
    {
        QTest::addColumn<double>("amperes");
        QTest::newRow("50 uA exactly") << 50e-6;
        QTest::newRow("20 uA") << 20e-6;
    }
    void currents_of_50_microamperes_or_less_have_no_resistor()
    {
        QFETCH(double, amperes);
        const Result r = RunCheck(Current(amperes, Series::E24, 1e6), {});
        RequireSound(r);
        QCOMPARE(r.tuning.check.verdict, Verdict::Problem);
        QCOMPARE(r.tuning.check.reason, Reason::CurrentAtOrBelowIadj);
        QVERIFY(!r.tuning.r1CountingIadj);
        // The pairs are combined to come close to the R1 that counts Iadj. Without that value they
        // have nothing to aim at and must be absent too.
        QVERIFY(!r.tuning.seriesPair && !r.tuning.parallelPair);
    }

    // At 1 mA the adjust pin's 50 uA is a twentieth of the target. Leaving it out would give 1250
    // ohms instead of 1315.789.
    void one_milliampere_counts_the_adjust_pin_current()
    {
        const Result r = RunCheck(Current(0.001, Series::E24, 1300), {});
        QCOMPARE(Printed(*r.tuning.r1CountingIadj, 3), "1315.789");  // 1.25 / 0.00095
    }

    // LM317, E12 10 %: R2 may go up to 1.20 / (0.010 * 1.1) = 109.1 ohms, so only 100 ohms;
    // R1 counting Iadj 3.75 / (0.0125 + 50 uA) = 298.8 lies between 270 and 330:
    // 1.25 * 3.7 + 0.0135 = 4.6385 V, 1.25 * 4.3 + 0.0165 = 5.3915 V.
    void best_pairs_stay_within_the_minimum_load()
    {
        const Result r = RunCheck(Voltage(5, 100, Series::E12, 300), {});
        const auto& pairs = r.tuning.bestPairs;
        // Two pairs instead of three: the single R2 allowed offers only the two members of E12 on
        // either side of the ideal R1.
        QCOMPARE(pairs.size(), std::size_t(2));
        QCOMPARE(pairs[0].r2, 100.0);
        QCOMPARE(pairs[0].r1, 270.0);
        QCOMPARE(Printed(pairs[0].typical, 4), "4.6385");
        // The order goes by the size of the error whatever its sign: -0.3615 V comes before
        // +0.3915 V.
        QCOMPARE(Printed(pairs[0].error, 4), "-0.3615");
        QCOMPARE(Printed(pairs[0].errorPercent, 2), "-7.23");
        QCOMPARE(pairs[1].r1, 330.0);
        QCOMPARE(Printed(pairs[1].typical, 4), "5.3915");
    }

    // LM217 (5 mA), E24 5 %, stated load 0: R2 up to 1.20 / (0.005 * 1.05) = 228.6 ohms, that
    // is 100 ... 220. R2/R1 = 3 exactly gives 5 V plus 50 uA * R1, so 100/300 (5.015 V),
    // 110/330 (5.0165 V) and 120/360 (5.018 V) beat 130/390 (5.0195 V) and every other pair.
    void best_pairs_are_ranked_by_their_typical_error()
    {
        // The LM217 is chosen for its 5 mA maximum, which allows R2 values up to 220 ohms. With
        // the LM317's 10 mA the list would end near 114 ohms and 120/360 could not appear.
        CheckInputs in;
        in.chip = Chip::LM217;
        const Result r = RunCheck(Voltage(5, 240, Series::E24, 720), in);
        const auto& pairs = r.tuning.bestPairs;
        // More pairs qualify than are returned: the list is cut after the best three.
        QCOMPARE(pairs.size(), std::size_t(3));
        const double r2s[] = {100, 110, 120};
        const char* typicals[] = {"5.0150", "5.0165", "5.0180"};
        for (std::size_t i = 0; i < 3; ++i) {
            QCOMPARE(pairs[i].r2, r2s[i]);
            // R2 and R1 are whole ohms taken from the series, so this can be an exact comparison.
            QCOMPARE(pairs[i].r1, 3 * r2s[i]);
            QCOMPARE(Printed(pairs[i].typical, 4), typicals[i]);
            // Multiplying by 20 is the percentage of the 5 V target, 100 / 5. For the first pair
            // that is 0.0150 * 20 = 0.30 %.
            QCOMPARE(Printed(pairs[i].errorPercent, 2), Printed((pairs[i].typical - 5) * 20, 2));
        }
    }

    // 12.6 V, LM317, E24 5 %. Without a stated load R2 stops at 1.20 / (0.010 * 1.05) =
    // 114.3 ohms; a stated 10 mA meets the minimum alone and R2 may go up to 1 kOhm, where
    // 200/1800 gives 1.25 * 10 + 0.09 = 12.59 V and 300/2700 gives 12.5 + 0.135 = 12.635 V.
    void a_stated_load_that_meets_the_minimum_lets_r2_go_up_to_1_kilohm_data()
    {
        QTest::addColumn<double>("statedLoad");
        QTest::addColumn<QList<double>>("pairs");  // r2, r1 of the best three
        // 110/1000 gives 12.6136 + 0.05 = 12.6636 V and 100/910 gives 12.625 + 0.0455 = 12.6705 V.
        // The third is already far off, 110/910 with 11.636 V, but 100/1000 would miss by more,
        // with 13.8 V.
        QTest::newRow("no stated load: 110/1000, 100/910, 110/910")
            << 0.0 << QList<double>{110, 1000, 100, 910, 110, 910};
        // The errors are -0.01, +0.035 and +0.0636 V. The winner of the other row drops to third
        // place once larger R2 values are allowed.
        QTest::newRow("10 mA stated: 200/1800, 300/2700, 110/1000")
            << 0.010 << QList<double>{200, 1800, 300, 2700, 110, 1000};
    }
    void a_stated_load_that_meets_the_minimum_lets_r2_go_up_to_1_kilohm()
    {
        QFETCH(double, statedLoad);
        QFETCH(QList<double>, pairs);
        CheckInputs in;
        in.minimumLoad = statedLoad;
        // The calculation's own R2 of 1 kOhm does not steer the search: without a stated load it
        // lies far above the 114.3 ohm limit, and the pairs still come from below that limit.
        const Result r = RunCheck(Voltage(12.6, 1000, Series::E24, 9100), in);
        // Flattening the pairs into one list lets a single comparison check their number, their
        // order and both values of each.
        QList<double> found;
        for (const DividerPair& p : r.tuning.bestPairs)
            found << p.r2 << p.r1;
        QCOMPARE(found, pairs);
    }

    // R1 counting Iadj for 5 V with 240 ohms is 713.1537 ohms. From E12: 33 + 680 = 713
    // (-0.1537 / 713.1537 = -0.0216 %), and 820 || 5600 = 715.2648 (+0.2960 %).
    void two_resistors_for_one()
    {
        const Result r = RunCheck(Voltage(5, 240, Series::E12, 680), {});
        QVERIFY(r.tuning.seriesPair && r.tuning.parallelPair);
        // One resistor of the series, 680 ohms, is 4.65 % off: both pairs come closer.
        QVERIFY(r.tuning.single);
        // The error of a choice is measured in ohms against the R1 that counts Iadj: (680 -
        // 713.1537) / 713.1537 = -4.65 %.
        QCOMPARE(r.tuning.single->value, 680.0);
        QCOMPARE(Printed(r.tuning.single->errorPercent, 2), "-4.65");
        const R1Choice& s = *r.tuning.seriesPair;
        // The smaller resistor comes first, in the series pair as in the parallel one below.
        QCOMPARE(s.ra, 33.0);
        QCOMPARE(s.rb, 680.0);
        QCOMPARE(s.value, 713.0);
        QCOMPARE(Printed(s.errorPercent, 4), "-0.0216");
        // 1.25 (1 + 713/240) + 50 uA * 713 = 4.96354 + 0.03565
        QCOMPARE(Printed(s.typical, 5), "4.99919");
        const R1Choice& p = *r.tuning.parallelPair;
        QCOMPARE(p.ra, 820.0);
        QCOMPARE(p.rb, 5600.0);
        // 820 * 5600 / (820 + 5600) = 4592000 / 6420 = 715.2648 ohms.
        QCOMPARE(Printed(p.value, 4), "715.2648");
        QCOMPARE(Printed(p.errorPercent, 4), "0.2960");
    }

    // The worked example at 12 V in, 10 V at the ripple trough, 0.5 A, 50 degC, TO-220:
    // I = 0.5 + 1.30/237.6 = 0.505471 A; P = (12 - 4.704208) * I = 3.68781 W;
    // Tj = 50 + 65 P = 289.71 degC; thetaSA = 55 / P - 5 - 1.5 = 8.414 degC/W;
    // headroom 10 - 5.323372 = 4.6766 V; difference 7.2958 V. The catalogue figure to look for,
    // 8.414 (3.68781 * 8.414 / 75)^0.25 = 6.748 degC/W, is an extrusion.
    void heat_figures_of_the_worked_example()
    {
        // The largest input voltage drives the heat, the voltage difference and the current
        // limits; the smallest drives the headroom. Setting the two apart shows a mix-up, which
        // equal values would hide.
        CheckInputs in;
        in.inputMax = 12;
        in.inputMin = 10;
        in.load = 0.5;
        const Result r = RunCheck(Voltage(5, 240, Series::E96, 715), in);
        RequireSound(r);
        const HeatSection& h = r.heat;
        const SupplySection& s = r.supply;
        QCOMPARE(Printed(*h.power, 5), "3.68781");
        QCOMPARE(Printed(*h.junction, 2), "289.71");
        // This check assumes the bare package at 65 degC/W and no heatsink. It can therefore be a
        // problem while the cooling check is fine, since that one asks whether a heatsink could
        // cure it.
        QCOMPARE(h.junctionCheck.verdict, Verdict::Problem);
        QCOMPARE(h.junctionCheck.reason, Reason::JunctionAboveMaximum);
        // The 55 degC is what remains of the 125 degC maximum after the 20 degC margin and the 50
        // degC ambient. Divided by 3.68781 W it allows 14.914 degC/W in all, from which the 5
        // inside the package and the 1.5 of the pad are taken off.
        QCOMPARE(Printed(*h.heatsinkNeeded, 3), "8.414");
        QVERIFY(!h.boardNeeded);
        QCOMPARE(Printed(*h.catalogue, 3), "6.748");
        QCOMPARE(h.coolingCheck.verdict, Verdict::Fine);
        QCOMPARE(h.coolingCheck.reason, Reason::HeatsinkExtrusion);
        QCOMPARE(Printed(*s.headroom, 4), "4.6766");
        QCOMPARE(s.headroomCheck.verdict, Verdict::Fine);
        QCOMPARE(Printed(*s.difference, 4), "7.2958");
        QCOMPARE(s.differenceCheck.verdict, Verdict::Fine);
        QCOMPARE(Printed(*s.regulatorCurrent, 6), "0.505471");
        // The difference of 7.3 V lies on the flat part of the limit curve, which begins to fall
        // at 15 V.
        QCOMPARE(s.limitInUse->limit, 1.5);
        QCOMPARE(s.limitInUseCheck.verdict, Verdict::Fine);
        QCOMPARE(s.limitAtSwitchOnCheck.verdict, Verdict::Fine);
        QCOMPARE(h.thetaCS, 1.5);
        QCOMPARE(h.ambient, 50.0);
        // One problem is enough to decide the overall verdict, however many of the other checks
        // are fine.
        QCOMPARE(r.overall, Verdict::Problem);

        in.thetaCS = 0.5;  // a better pad: the heatsink may be 1 degC/W worse
        const Result typed = RunCheck(Voltage(5, 240, Series::E96, 715), in);
        QCOMPARE(typed.heat.thetaCS, 0.5);
        QCOMPARE(Printed(*typed.heat.heatsinkNeeded, 3), "9.414");
    }

    // The rows sit on a limit or just beside it, because the side on which equality falls is what
    // a change of a comparison would alter. They share one circuit with Vmax = 5.275 V and Vmin =
    // 4.8 V, and each names the one check it is about, since other checks may well fail in the
    // same row.
    void heat_and_input_verdicts_data()
    {
        QTest::addColumn<Package>("package");
        QTest::addColumn<double>("inputMax");
        QTest::addColumn<double>("inputMin");
        QTest::addColumn<double>("load");  // A
        QTest::addColumn<double>("ambient");
        QTest::addColumn<HeatCheck>("which");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<Reason>("reason");
        const auto J = HeatCheck::Junction, C = HeatCheck::Cooling, H = HeatCheck::Headroom,
                   D = HeatCheck::Difference, L = HeatCheck::LimitInUse,
                   S = HeatCheck::LimitAtSwitchOn;
        const auto TO220 = Package::TO220;
        // Vmax = 5.275 V: headroom = Vin,min - 5.275.
        QTest::newRow("headroom exactly 3 V is fine")
            << TO220 << 20.0 << 8.275 << 0.0 << 50.0 << H << Verdict::Fine << Reason::WithinLimits;
        QTest::newRow("headroom 2.925 V is a caution")
            << TO220 << 20.0 << 8.2 << 0.0 << 50.0 << H << Verdict::Caution
            << Reason::HeadroomBelowSpecified;
        // The 2.5 V limit itself still belongs to the caution: 7.775 - 5.275 = 2.5 V. Only a
        // smaller headroom, as in the next row, counts as a problem.
        QTest::newRow("headroom exactly 2.5 V is a caution")
            << TO220 << 20.0 << 7.775 << 0.0 << 50.0 << H << Verdict::Caution
            << Reason::HeadroomBelowSpecified;
        QTest::newRow("headroom 2.425 V is a problem")
            << TO220 << 20.0 << 7.7 << 0.0 << 50.0 << H << Verdict::Problem
            << Reason::HeadroomNearDropout;
        // Vmin = 4.8 V: difference = Vin,max - 4.8.
        QTest::newRow("40 V in is fine")
            << TO220 << 40.0 << 40.0 << 0.0 << 50.0 << D << Verdict::Fine << Reason::WithinLimits;
        // In use the difference is only 40.5 - 4.8 = 35.7 V. At switch-on the output is still at 0
        // V, so the regulator sees the whole 40.5 V, above its 40 V.
        QTest::newRow("40.5 V in: a caution for switch-on")
            << TO220 << 40.5 << 40.5 << 0.0 << 50.0 << D << Verdict::Caution
            << Reason::InputAboveLargestAtSwitchOn;
        QTest::newRow("difference exactly 40 V, but 44.8 V at switch-on: a caution")
            << TO220 << 44.8 << 44.8 << 0.0 << 50.0 << D << Verdict::Caution
            << Reason::InputAboveLargestAtSwitchOn;
        // 44.9 - 4.8 = 40.1 V exceeds the 40 V in steady use as well. That outranks the caution
        // for switch-on, which would also apply here.
        QTest::newRow("difference 40.1 V is a problem")
            << TO220 << 44.9 << 44.9 << 0.0 << 50.0 << D << Verdict::Problem
            << Reason::DifferenceAboveLargest;
        // 14.8 V in, 94.8 mA load: P = 10 V * 0.1 A = 1 W; TO-220 Tj = Ta + 65.
        QTest::newRow("Tj exactly at the 20 degC margin is fine")
            << TO220 << 14.8 << 14.8 << 0.0948 << 40.0 << J << Verdict::Fine
            << Reason::WithinLimits;
        // Tj = 40.65 + 65 = 105.65 degC, just above 125 - 20 = 105 degC. The 0.1 A behind the 1 W
        // is the 94.8 mA load plus the divider's largest draw, 1.30 / 250 = 5.2 mA.
        QTest::newRow("Tj 0.65 degC into the margin is a caution")
            << TO220 << 14.8 << 14.8 << 0.0948 << 40.65 << J << Verdict::Caution
            << Reason::JunctionWithinMargin;
        // 60 + 65 = 125 degC, the maximum itself, is still a caution; the next row passes it by
        // 0.65 degC and becomes a problem.
        QTest::newRow("Tj exactly at Tj,max is a caution")
            << TO220 << 14.8 << 14.8 << 0.0948 << 60.0 << J << Verdict::Caution
            << Reason::JunctionWithinMargin;
        QTest::newRow("Tj above Tj,max is a problem")
            << TO220 << 14.8 << 14.8 << 0.0948 << 60.65 << J << Verdict::Problem
            << Reason::JunctionAboveMaximum;
        // Without a heatsink the junction just keeps the margin at 40 degC ambient, so the cooling
        // check asks for nothing.
        QTest::newRow("at the margin no heatsink is needed")
            << TO220 << 14.8 << 14.8 << 0.0948 << 40.0 << C << Verdict::Fine
            << Reason::WithinLimits;
        // thetaSA 38.5 degC/W; in a catalogue 38.5 (38.5 / 75)^0.25 = 32.59: a clip-on.
        QTest::newRow("at Tj,max a clip-on heatsink will do")
            << TO220 << 14.8 << 14.8 << 0.0948 << 60.0 << C << Verdict::Fine
            << Reason::HeatsinkClipOn;
        // 24.8 V in, 1 A: P = 20 V * 1.0052 A = 20.104 W; 55/P = 2.74 < 5 + 1.5.
        QTest::newRow("20 W in TO-220: no heatsink can do it")
            << TO220 << 24.8 << 24.8 << 1.0 << 50.0 << C << Verdict::Problem
            << Reason::NoHeatsinkCanDoIt;
        // A surface-mount package is cooled by the board, so the result is a figure for the board
        // instead of a heatsink: (105 - 50) / 1 W = 55 degC/W. The bare package has 70 degC/W, as
        // its Tj of 120 degC in the next row shows.
        QTest::newRow("1 W on D2PAK: a board of 55 degC/W needs copper")
            << Package::D2PAK << 14.8 << 14.8 << 0.0948 << 50.0 << C << Verdict::Caution
            << Reason::BoardCopperNeeded;
        QTest::newRow("1 W on D2PAK at 50 degC: Tj 120 degC is a caution")
            << Package::D2PAK << 14.8 << 14.8 << 0.0948 << 50.0 << J << Verdict::Caution
            << Reason::JunctionWithinMargin;
        // 50 + 140 = 190 degC: at the same 1 W the smaller package has twice the thermal
        // resistance of the D2PAK.
        QTest::newRow("1 W on SOT-223 without copper: Tj 190 degC is a problem")
            << Package::SOT223 << 14.8 << 14.8 << 0.0948 << 50.0 << J << Verdict::Problem
            << Reason::JunctionAboveMaximum;
        // 55 / 20.104 = 2.74 degC/W, below SOT-223's own 23.5 junction to case.
        QTest::newRow("20 W on SOT-223: no board can do it")
            << Package::SOT223 << 24.8 << 24.8 << 1.0 << 50.0 << C << Verdict::Problem
            << Reason::NoBoardCanDoIt;
        // Limits: in use at 20 V 1.5 - 1.35 * 5/25 = 1.23 A; at 24.8 V 0.9708 A < 1.0052 A.
        QTest::newRow("1 A from 24.8 V is within the limit in use")
            << TO220 << 24.8 << 24.8 << 1.0 << 50.0 << L << Verdict::Fine << Reason::WithinLimits;
        // The same inputs as in the row before, but with the output still at 0 V the full 24.8 V
        // lowers the limit: 1.5 - 1.35 * 9.8 / 25 = 0.9708 A. The regulator must carry 1 A plus
        // the divider's 5.2 mA.
        QTest::newRow("1 A from 24.8 V is above the limit at switch-on")
            << TO220 << 24.8 << 24.8 << 1.0 << 50.0 << S << Verdict::Problem
            << Reason::AboveCurrentLimitAtSwitchOn;
        QTest::newRow("2 A is above the limit in use")
            << TO220 << 12.0 << 12.0 << 2.0 << 50.0 << L << Verdict::Problem
            << Reason::AboveCurrentLimitInUse;
        // The difference is only 7.2 V, on the flat part of the curve. The 1.4952 A would still
        // pass under the 1.5 A of the TO-220, so this row shows that the package decides.
        QTest::newRow("1.49 A in SOT-223 is above its 1 A")
            << Package::SOT223 << 12.0 << 12.0 << 1.49 << 50.0 << L << Verdict::Problem
            << Reason::AboveCurrentLimitInUse;
        QTest::newRow("0.5 A from 12 V is within the limit")
            << TO220 << 12.0 << 12.0 << 0.5 << 50.0 << L << Verdict::Fine << Reason::WithinLimits;
        QTest::newRow("0.5 A from 12 V is within the limit at switch-on")
            << TO220 << 12.0 << 12.0 << 0.5 << 50.0 << S << Verdict::Fine << Reason::WithinLimits;
    }
    void heat_and_input_verdicts()
    {
        QFETCH(Package, package);
        QFETCH(double, inputMax);
        QFETCH(double, inputMin);
        QFETCH(double, load);
        QFETCH(double, ambient);
        QFETCH(HeatCheck, which);
        QFETCH(Verdict, verdict);
        QFETCH(Reason, reason);
        // Exact parts are needed for the round limits: a tolerance would shift Vmin and Vmax, and
        // the rows placed exactly on a limit would move off it.
        CheckInputs in = ExactParts();
        in.package = package;
        in.inputMax = inputMax;
        in.inputMin = inputMin;
        in.load = load;
        in.ambient = ambient;
        const Result r = RunCheck(RoundVoltage(), in);
        RequireSound(r);
        QVERIFY(r.inputErrors.empty());
        const Check& check = Pick(r, which);
        // The check must have been carried out before its verdict and reason are compared.
        // Together with the empty list of input errors above, this keeps a row from passing on the
        // defaults of a skipped check.
        QCOMPARE(check.absence, Absence::None);
        QCOMPARE(check.verdict, verdict);
        QCOMPARE(check.reason, reason);
    }

    // The limit is flat up to 15 V and falls in a straight line to its value at 40 V. Halfway it
    // is the mean of both ends: (1.5 + 0.15) / 2 = 0.825 A for the TO-220 and (1.0 + 0.112) / 2 =
    // 0.556 A for the SOT-223. The two ends themselves do not count as interpolated.
    void guaranteed_current_limit_by_package_and_difference_data()
    {
        QTest::addColumn<Package>("package");
        QTest::addColumn<double>("inputMax");
        QTest::addColumn<double>("limit");
        QTest::addColumn<bool>("interpolated");
        QTest::newRow("TO-220 at 15 V") << Package::TO220 << 15.0 << 1.5 << false;
        QTest::newRow("TO-220 at 27.5 V, halfway") << Package::TO220 << 27.5 << 0.825 << true;
        QTest::newRow("TO-220 at 40 V") << Package::TO220 << 40.0 << 0.15 << false;
        QTest::newRow("SOT-223 at 15 V") << Package::SOT223 << 15.0 << 1.0 << false;
        QTest::newRow("SOT-223 at 27.5 V, halfway") << Package::SOT223 << 27.5 << 0.556 << true;
        QTest::newRow("SOT-223 at 40 V") << Package::SOT223 << 40.0 << 0.112 << false;
        QTest::newRow("TO-3 at 10 V") << Package::TO3 << 10.0 << 1.5 << false;
    }
    void guaranteed_current_limit_by_package_and_difference()
    {
        QFETCH(Package, package);
        QFETCH(double, inputMax);
        QFETCH(double, limit);
        QFETCH(bool, interpolated);
        CheckInputs in = ExactParts();
        in.package = package;
        in.inputMax = inputMax;
        // The limit checks count as not given without a load, so a small one is set; its size does
        // not affect the limit.
        in.load = 0.01;
        const Result r = RunCheck(RoundVoltage(), in);
        QVERIFY(r.supply.limitAtSwitchOn);
        // At switch-on the output is at 0 V, so the difference is the input voltage itself. That
        // is why the rows can state the voltage of the curve directly as the input.
        QCOMPARE(r.supply.limitAtSwitchOn->difference, inputMax);
        QCOMPARE(Printed(r.supply.limitAtSwitchOn->limit, 6), Printed(limit, 6));
        QCOMPARE(r.supply.limitAtSwitchOn->interpolated, interpolated);
    }

    // I = 0.1 A from 12.5 ohms exact, 10 V across the load, 20 V in at most and 15 V at least:
    // Imax = 0.1041 A, P = (20 - 10 - 1.30) * 0.1041 = 0.90567 W, Tj = 50 + 65 P = 108.87 degC:
    // a caution. The headroom is the smallest input's, 15 - 10 - 1.30 = 3.70 V; the difference
    // the largest's, 20 - 10 - 1.20 = 8.80 V.
    void current_regulator_heat()
    {
        CheckInputs in = ExactParts();
        in.inputMax = 20;
        in.inputMin = 15;
        // For a current regulator the load is the voltage across it in volts, whereas a voltage
        // regulator takes the load in amperes.
        in.load = 10;
        const Result r = RunCheck(Current(0.1, Series::E24, 12.5), in);
        RequireSound(r);
        // The highest Vref appears in both factors: it lowers the voltage left across the
        // regulator by 1.30 V and sets the largest current, 1.30 / 12.5 + 100 uA = 0.1041 A.
        QCOMPARE(Printed(*r.heat.power, 5), "0.90567");
        QCOMPARE(Printed(*r.heat.junction, 2), "108.87");
        QCOMPARE(r.heat.junctionCheck.verdict, Verdict::Caution);
        QCOMPARE(Printed(*r.supply.headroom, 2), "3.70");
        QCOMPARE(r.supply.headroomCheck.verdict, Verdict::Fine);
        QCOMPARE(Printed(*r.supply.difference, 2), "8.80");
        QCOMPARE(Printed(*r.supply.regulatorCurrent, 4), "0.1041");
    }

    // 11 V in for 10 V across the load: (11 - 10 - 1.30) * Imax < 0.
    void nothing_to_dissipate_is_said()
    {
        CheckInputs in;
        // No smallest input is given, so the headroom falls back on this value: 11 - 10 - 1.30 =
        // -0.3 V.
        in.inputMax = 11;
        in.load = 10;
        const Result r = RunCheck(Current(0.1, Series::E24, 12), in);
        RequireSound(r);
        QCOMPARE(r.heat.powerCheck.verdict, Verdict::Caution);
        QCOMPARE(r.heat.powerCheck.reason, Reason::NothingToDissipate);
        // The inputs are there, so the checks that build on the power are not applicable rather
        // than not given; a negative power has no junction temperature to judge.
        QCOMPARE(r.heat.junctionCheck.absence, Absence::NotApplicable);
        QCOMPARE(r.heat.coolingCheck.absence, Absence::NotApplicable);
        QVERIFY(!r.heat.junction);
        QCOMPARE(r.supply.headroomCheck.verdict, Verdict::Problem);  // -0.3 V
    }

    // The worst power takes the highest Vref and the lowest resistor: 1.30^2 / (12 * 0.95) =
    // 0.1482 W. The rating belongs to the ideal 12.5 ohms and does not move with the tolerance, so
    // an exaggerated 45 % is used to pass it.
    void resistor_power_of_the_current_regulator_data()
    {
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<double>("worst");
        QTest::addColumn<Verdict>("verdict");
        // The report rates 1.25^2 / 12.5 = 0.125 W at 0.25 W.
        QTest::newRow("5 %: 1.69 / 11.4 = 0.1482 W is within 0.25 W")
            << 0.05 << 0.1482 << Verdict::Fine;
        QTest::newRow("45 %: 1.69 / 6.6 = 0.2561 W is above 0.25 W")
            << 0.45 << 0.2561 << Verdict::Caution;
    }
    void resistor_power_of_the_current_regulator()
    {
        QFETCH(double, tolerance);
        QFETCH(double, worst);
        QFETCH(Verdict, verdict);
        // No input voltage and no load are set: the power in R1 follows from Vref and R1 alone.
        CheckInputs in;
        in.toleranceR1 = tolerance;
        const Result r = RunCheck(Current(0.1, Series::E24, 12), in);
        QCOMPARE(Printed(*r.heat.r1PowerWorst, 4), Printed(worst, 4));
        QCOMPARE(*r.heat.r1PowerRating, 0.25);
        QCOMPARE(r.heat.r1PowerCheck.verdict, verdict);
        QCOMPARE(r.overall, verdict);  // every other check is fine or not given
    }

    // The calculation has a target but no R1 from the series, so whatever needs the real resistor
    // drops out while the figures derived from the target stay.
    void without_a_nominal_the_band_and_heat_are_not_applicable_data()
    {
        QTest::addColumn<Calculation>("calculation");
        QTest::newRow("voltage") << Voltage(5, 240, Series::E24, std::nullopt);
        QTest::newRow("current") << Current(0.1, Series::E24, std::nullopt);
    }
    void without_a_nominal_the_band_and_heat_are_not_applicable()
    {
        QFETCH(Calculation, calculation);
        CheckInputs in;
        in.inputMax = 20;
        in.load = 0.1;
        const Result r = RunCheck(calculation, in);
        RequireSound(r);
        QVERIFY(r.inputErrors.empty());
        // The input voltage and the load are given here, so the reason has to be not applicable;
        // asking the user for another input would not help.
        QCOMPARE(r.spread.absence, Absence::NotApplicable);
        QVERIFY(!r.spread.band);
        QCOMPARE(r.heat.junctionCheck.absence, Absence::NotApplicable);
        QVERIFY(r.tuning.r1CountingIadj);  // computed from the target, not the nominal
        QVERIFY(r.tuning.seriesPair);
        const bool voltage = calculation.mode == Mode::Voltage;
        // The divider's current needs only Vref and R2, which the voltage case still has. In the
        // current regulator the guaranteed current depends on the missing R1.
        QCOMPARE(r.minimumLoad.check.absence, voltage ? Absence::None : Absence::NotApplicable);
    }

    void checks_that_need_an_input_say_it_was_not_given()
    {
        const Result none = RunCheck(RoundVoltage(), {});
        QCOMPARE(none.supply.headroomCheck.absence, Absence::NotGiven);
        QCOMPARE(none.heat.junctionCheck.absence, Absence::NotGiven);
        CheckInputs in;
        in.inputMax = 12;
        const Result noLoad = RunCheck(RoundVoltage(), in);
        // The headroom needs the input voltage and the highest output only, so it is already
        // available without a load. The junction and the current limits need the load as well.
        QCOMPARE(noLoad.supply.headroomCheck.absence, Absence::None);
        QCOMPARE(noLoad.heat.junctionCheck.absence, Absence::NotGiven);
        QCOMPARE(noLoad.supply.limitInUseCheck.absence, Absence::NotGiven);
        QCOMPARE(noLoad.supply.limitAtSwitchOnCheck.absence, Absence::NotGiven);
        // The list of missing inputs has a fixed size of two and is filled up with Input::None.
        // When both are missing, the input voltage comes before the load.
        const std::array<Input, 2> load{Input::Load, Input::None};
        QCOMPARE(noLoad.heat.junctionCheck.missing, load);
        const std::array<Input, 2> both{Input::InputMax, Input::Load};
        QCOMPARE(none.heat.powerCheck.missing, both);
        QVERIFY(!noLoad.heat.power);
        // Checks without their inputs do not raise the overall verdict. The caution comes from the
        // minimum load alone: with E24's default 5 %, R2 may be 250 * 1.05 = 262.5 ohms, and 4.57
        // mA lies between 3.5 and 10 mA.
        QCOMPARE(noLoad.overall, Verdict::Caution);  // the divider: 1.20 / 262.5 = 4.57 mA
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file has to be
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestDesignCheck)
#include "test_design_check.moc"

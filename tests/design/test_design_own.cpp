// The check on the user's own resistors, on a bench supply (a fixed resistor and a
// potentiometer), with a series resistor before the regulator, and each suggestion taken into
// the own resistors. Every expected figure is worked by hand from the model's formulas.
#include "DesignCases.h"
#include "TakeAdvice.h"

#include <QtTest>

// Declared before the tables use them: a later declaration is ill-formed, and -O2 says so.
Q_DECLARE_METATYPE(trinor::design::CheckInputs)
Q_DECLARE_METATYPE(trinor::design::Mode)

using namespace designcases;

namespace {

CheckInputs Own(std::optional<double> r1, std::optional<double> r2,
                std::optional<double> target = std::nullopt, Series series = Series::E24)
{
    CheckInputs in;
    in.source = Source::Own;
    in.own.r1 = r1;
    in.own.r2 = r2;
    in.own.target = target;
    in.own.series = series;
    return in;
}

CheckInputs Bench(double low, double high, double r2 = 240)
{
    CheckInputs in;
    in.source = Source::Adjustable;
    in.adjustable.low = low;
    in.adjustable.high = high;
    in.adjustable.r2 = r2;
    return in;
}

// The main window's calculation only gives the mode when the resistors are the user's.
const Calculation VoltageMode = Voltage(12, 240, Series::E24, 2000);

bool HasError(const Result& r, Input input, InputFault fault)
{
    for (const InputError& e : r.inputErrors)
        if (e.input == input && e.fault == fault)
            return true;
    return false;
}

// 12 V from R2 240 ohms and R1 2 kOhm (E24, 5 %), 19 V in at both ends, 1 A, TO-220, 50 degC.
CheckInputs NineteenVolts(CheckInputs in)
{
    in.inputMax = in.inputMin = 19;
    in.load = 1;
    in.package = Package::TO220;
    in.ambient = 50;
    return in;
}

}  // namespace

class TestDesignOwn : public QObject {
    Q_OBJECT

private slots:
    // The same resistors give the same band whether the main window or the user names them:
    // 12 V / 240 / E24 picks 2 kOhm; 1.20 (1 + 1900/252) = 10.25 V to
    // 1.30 (1 + 2100/228) + 100 uA * 2100 = 13.48 V.
    void own_resistors_give_the_main_windows_band()
    {
        const Result main = RunCheck(VoltageMode, CheckInputs{});
        const Result own = RunCheck(VoltageMode, Own(2000, 240, 12));
        RequireSound(own);
        QVERIFY(own.inputErrors.empty());
        QVERIFY(main.spread.band && own.spread.band);
        QCOMPARE(own.spread.band->low, main.spread.band->low);
        QCOMPARE(own.spread.band->high, main.spread.band->high);
        QCOMPARE(own.spread.band->typical, main.spread.band->typical);
        QCOMPARE(own.spread.band->lowPercent, main.spread.band->lowPercent);
        QCOMPARE(Printed(own.spread.band->low, 2), QString("10.25"));
        QCOMPARE(Printed(own.spread.band->high, 2), QString("13.48"));

        // Current mode: 0.5 A picks 2.4 ohms from E24.
        const Calculation current = Current(0.5, Series::E24, 2.4);
        const Result mainI = RunCheck(current, CheckInputs{});
        const Result ownI = RunCheck(current, Own(2.4, std::nullopt, 0.5));
        QVERIFY(ownI.inputErrors.empty());
        QCOMPARE(ownI.spread.band->low, mainI.spread.band->low);
        QCOMPARE(ownI.spread.band->high, mainI.spread.band->high);
    }

    // Without a target the target is what the resistors give typically:
    // 1.25 (1 + 2000/240) + 50 uA * 2000 = 11.7667 V, so the band's percentages are of it.
    void an_empty_target_is_the_typical_output()
    {
        const Result r = RunCheck(VoltageMode, Own(2000, 240));
        QVERIFY(r.inputErrors.empty());
        QCOMPARE(Printed(r.spread.band->typical, 4), QString("11.7667"));
        QVERIFY(
            std::fabs((r.spread.band->low - r.spread.band->typical) / r.spread.band->typical * 100 -
                      r.spread.band->lowPercent) < 1e-9);
    }

    void typed_resistors_are_checked_data()
    {
        QTest::addColumn<CheckInputs>("inputs");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<Input>("input");
        QTest::addColumn<InputFault>("fault");
        QTest::newRow("R1 empty") << Own(std::nullopt, 240) << Mode::Voltage << Input::R1
                                  << InputFault::Empty;
        QTest::newRow("R2 empty") << Own(2000, std::nullopt) << Mode::Voltage << Input::R2
                                  << InputFault::Empty;
        QTest::newRow("R1 under 1 ohm")
            << Own(0.99, 240) << Mode::Voltage << Input::R1 << InputFault::OutOfRange;
        QTest::newRow("R2 above 10 MOhm")
            << Own(2000, 10.1e6) << Mode::Voltage << Input::R2 << InputFault::TooLarge;
        QTest::newRow("R1 zero") << Own(0, 240) << Mode::Voltage << Input::R1
                                 << InputFault::NotPositive;
        QTest::newRow("target at Vref")
            << Own(2000, 240, 1.25) << Mode::Voltage << Input::Target << InputFault::TargetTooLow;
        QTest::newRow("current R1 empty")
            << Own(std::nullopt, std::nullopt) << Mode::Current << Input::R1 << InputFault::Empty;
        QTest::newRow("bench bottom at 1.30 V")
            << Bench(1.30, 12) << Mode::Voltage << Input::RangeLow << InputFault::RangeTooLow;
        QTest::newRow("bench bottom above top")
            << Bench(12, 5) << Mode::Voltage << Input::RangeHigh << InputFault::LowAboveHigh;
        QTest::newRow("bench R2 empty") <<
            [] {
                CheckInputs in = Bench(3, 12);
                in.adjustable.r2.reset();
                return in;
            }() << Mode::Voltage << Input::R2
                                        << InputFault::Empty;
        QTest::newRow("bench top empty") <<
            [] {
                CheckInputs in = Bench(3, 12);
                in.adjustable.high.reset();
                return in;
            }() << Mode::Voltage << Input::RangeHigh
                                         << InputFault::Empty;
        QTest::newRow("bench pot tolerance 50 %") <<
            [] {
                CheckInputs in = Bench(3, 12);
                in.adjustable.potTolerance = 0.5;
                return in;
            }() << Mode::Voltage << Input::PotTolerance
                                                  << InputFault::ToleranceTooLarge;
        QTest::newRow("bench typed Rp 0.5 ohm") << [] {
            CheckInputs in = Bench(3, 12);
            in.adjustable.pot = 0.5;
            return in;
        }() << Mode::Voltage << Input::Pot << InputFault::OutOfRange;
    }
    void typed_resistors_are_checked()
    {
        QFETCH(CheckInputs, inputs);
        QFETCH(Mode, mode);
        QFETCH(Input, input);
        QFETCH(InputFault, fault);
        const Calculation calc =
            mode == Mode::Voltage ? VoltageMode : Current(0.5, Series::E24, 2.4);
        const Result r = RunCheck(calc, inputs);
        RequireSound(r);
        QVERIFY(HasError(r, input, fault));
        QCOMPARE(r.overall, Verdict::Problem);
    }

    // The just-above limits are taken: 1 ohm and 10 MOhm exactly, a bottom a hair over 1.30 V.
    void typed_values_on_their_limits_are_taken()
    {
        QVERIFY(RunCheck(VoltageMode, Own(1, 10e6)).inputErrors.empty());
        QVERIFY(RunCheck(VoltageMode, Own(10e6, 1, 12)).inputErrors.empty());
        QVERIFY(RunCheck(VoltageMode, Bench(1.3000001, 12)).inputErrors.empty());
        QVERIFY(RunCheck(VoltageMode, Bench(5, 5)).inputErrors.empty());
    }

    // Without Rs: P = (19 - 10.2476) (1 + 1.30/228) = 8.80 W. Room: (19 - 13.4837 - 3) /
    // 1.00570 = 2.502 ohms; Rs (1.05) <= 2.502: 2.2 ohms. I* = 8.7524 / (2 * 2.2 * 0.95) =
    // 2.09 A is above Imax, so the worst is at Imax: (19 - 1.0057 * 2.09 - 10.2476) * 1.0057
    // = 6.69 W; Rs itself 1.0057^2 * 2.31 = 2.34 W (rating 5 W); with the output shorted
    // min(19/2.2, 2.2) = 2.2 A, 10.65 W; headroom 19 - 1.0057 * 2.31 - 13.4837 = 3.193 V.
    void a_series_resistor_shares_the_heat()
    {
        const Result r = RunCheck(VoltageMode, NineteenVolts(CheckInputs{}));
        RequireSound(r);
        QCOMPARE(Printed(*r.heat.power, 2), QString("8.80"));
        QCOMPARE(r.heat.seriesResistorCheck.reason, Reason::SeriesResistorProposed);
        QVERIFY(r.heat.seriesResistor);
        const SeriesResistor& rs = *r.heat.seriesResistor;
        QCOMPARE(Printed(rs.room, 2), QString("2.50"));
        QCOMPARE(*rs.value, 2.2);
        QCOMPARE(Printed(*rs.chipPower, 2), QString("6.69"));
        QCOMPARE(Printed(*rs.power, 2), QString("2.34"));
        QCOMPARE(*rs.rating, 5.0);
        QCOMPARE(Printed(*rs.shortCurrent, 1), QString("2.2"));
        QCOMPARE(Printed(*rs.shortPower, 2), QString("10.65"));
        QCOMPARE(Printed(*rs.headroom, 3), QString("3.193"));
        QVERIFY(rs.junctionCheck.absence == Absence::None);

        // The same board typed as own resistors gives the same row.
        const Result own = RunCheck(VoltageMode, NineteenVolts(Own(2000, 240, 12)));
        QCOMPARE(*own.heat.seriesResistor->chipPower, *rs.chipPower);
    }

    // Current mode, 2.4 ohms (5 %), 5 V on the load, 15 V in: Imax = 1.30/2.28 + 100 uA =
    // 0.570275 A, P = 8.7 * 0.570275 = 4.96 W. Room (15 - 6.30 - 3) / 0.570275 = 9.995 ohms:
    // Rs = 9.1. I* = 8.8 / (2 * 9.1 * 0.95) = 0.50896 A lies between Imin = 1.20/2.52 =
    // 0.47619 A and Imax: P = (15 - 0.50896 * 8.645 - 6.2) * 0.50896 = 2.239 W.
    // Rs: 0.570275^2 * 9.555 = 3.107 W (rating 10 W, at least twice); headroom 15 - 5.449 - 6.30
    // = 3.251 V. Rs is offered for a verdict it eases: a TO-220 on a heatsink of 6 degC/W by its
    // catalogue works at (6 (75 / 4.96)^0.25)^0.8 = 7.22 degC/W, the junction at 50 + 4.96 *
    // (5 + 1.5 + 7.22) = 118 degC, a problem; with Rs at (6 (75 / 2.239)^0.25)^0.8 = 8.46, the
    // junction at 50 + 2.239 * 14.96 = 83.5 degC, fine.
    void the_worst_power_with_rs_can_lie_inside_the_current_range()
    {
        CheckInputs in = Own(2.4, std::nullopt, 0.5);
        in.inputMax = in.inputMin = 15;
        in.load = 5;
        in.heatsink = 6;
        const Result r = RunCheck(Current(0.5, Series::E24, 2.4), in);
        RequireSound(r);
        QCOMPARE(Printed(*r.heat.power, 2), QString("4.96"));
        const SeriesResistor& rs = *r.heat.seriesResistor;
        QCOMPARE(*rs.value, 9.1);
        QCOMPARE(Printed(*rs.chipPower, 3), QString("2.239"));
        QCOMPARE(Printed(*rs.power, 3), QString("3.107"));
        QCOMPARE(*rs.rating, 10.0);
        QCOMPARE(Printed(*rs.headroom, 3), QString("3.251"));
    }

    // 15 V in leaves 15 - 13.48 = 1.52 V over the output: no room for Rs. Without the smallest
    // input the row asks for it; when the heat is fine there is no row.
    void no_room_or_no_smallest_input()
    {
        CheckInputs in = NineteenVolts(CheckInputs{});
        in.inputMax = in.inputMin = 15;
        Result r = RunCheck(VoltageMode, in);
        QCOMPARE(r.heat.seriesResistorCheck.reason, Reason::NoRoomForSeriesResistor);
        QCOMPARE(r.heat.seriesResistorCheck.verdict, Verdict::Caution);
        QVERIFY(!r.heat.seriesResistor->value);

        in = NineteenVolts(CheckInputs{});
        in.inputMin.reset();
        r = RunCheck(VoltageMode, in);
        QCOMPARE(r.heat.seriesResistorCheck.absence, Absence::NotGiven);
        QCOMPARE(r.heat.seriesResistorCheck.missing[0], Input::InputMin);

        in = NineteenVolts(CheckInputs{});
        in.load = 0.001;  // 14 mW: no heatsink needed
        r = RunCheck(VoltageMode, in);
        QCOMPARE(r.heat.seriesResistorCheck.absence, Absence::NotApplicable);
    }

    // 3 ... 12 V, R2 240, E24 5 %, potentiometer 20 %, 20 ohms at its end. R1lo = 1.70 /
    // (1.30/228 + 100 uA) = 293.0 ohms, Rf 1.05 + 20 <= 293.0: 240 ohms. R1hi = 10.8 /
    // (1.20/252) = 2268; 0.8 Rp >= 2268 - 228: 5 kOhm. Guaranteed from
    // 1.30 (1 + 272/228) + 100 uA * 272 = 2.878 V to 1.20 (1 + 4228/252) = 21.33 V, capped at
    // 19 - 3 = 16 V. The knob reaches 1.30 (1 + 6252/228) + 0.6252 = 37.57 V on paper. Heat at
    // the lowest setting 1.20 (1 + 228/252) = 2.286 V: (19 - 2.286) * 1.005702 = 16.81 W.
    // The track carries 5.80175 mA: 5.80175e-3^2 * 6000 = 0.2020 W, a 0.5 W part.
    void a_bench_supply_gives_its_guaranteed_range()
    {
        const Result r = RunCheck(VoltageMode, NineteenVolts(Bench(3, 12)));
        RequireSound(r);
        QVERIFY(r.inputErrors.empty());
        const AdjustableSection& a = r.adjustable;
        QCOMPARE(a.check.reason, Reason::RangeGuaranteed);
        QVERIFY(a.proposed);
        QCOMPARE(*a.fixedR1, 240.0);
        QCOMPARE(*a.pot, 5000.0);
        QCOMPARE(Printed(*a.guaranteedLow, 3), QString("2.878"));
        QCOMPARE(Printed(*a.guaranteedHigh, 2), QString("16.00"));
        QVERIFY(a.topFromInput);
        QCOMPARE(Printed(*a.knobHighest, 2), QString("37.57"));
        QCOMPARE(Printed(*a.lowestOutput, 3), QString("2.286"));
        QCOMPARE(Printed(*r.heat.power, 2), QString("16.81"));
        QCOMPARE(Printed(*r.supply.headroom, 2), QString("7.00"));
        QCOMPARE(Printed(*a.potPower, 4), QString("0.2020"));
        QCOMPARE(*a.potRating, 0.5);
        QCOMPARE(r.spread.absence, Absence::NotApplicable);
        QCOMPARE(r.tuning.check.absence, Absence::NotApplicable);
        QVERIFY(r.heat.seriesResistor);  // 16.8 W: the heat asks for one

        // A top above 16 V is not guaranteed by the input: a caution.
        QCOMPARE(RunCheck(VoltageMode, NineteenVolts(Bench(3, 18))).adjustable.check.reason,
                 Reason::RangeTopAboveHeadroom);
    }

    // A bottom just above 1.30 V: no fixed part fits, and the track's 20 ohms at its end stop
    // hold the lowest setting at 1.30 (1 + 20/228) + 100 uA * 20 = 1.416 V: the range is not
    // covered. Without end resistance R1lo = 0.01 / 5.80175 mA = 1.724 ohms takes Rf = 1.6
    // (1.68 <= 1.724): 1.30 (1 + 1.68/228) + 100 uA * 1.68 = 1.3097 V, just under 1.31.
    void a_bottom_just_above_the_reference()
    {
        Result r = RunCheck(VoltageMode, Bench(1.31, 12));
        QCOMPARE(r.adjustable.check.reason, Reason::RangeNotCovered);
        QVERIFY(!r.adjustable.fixedR1);
        QCOMPARE(Printed(*r.adjustable.guaranteedLow, 3), QString("1.416"));

        CheckInputs in = Bench(1.31, 12);
        in.adjustable.endResistance = 0;
        r = RunCheck(VoltageMode, in);
        QCOMPARE(r.adjustable.check.reason, Reason::RangeGuaranteed);
        QCOMPARE(*r.adjustable.fixedR1, 1.6);
        QCOMPARE(Printed(*r.adjustable.guaranteedLow, 4), QString("1.3097"));
    }

    // Typed parts are judged, not replaced: 1 kOhm alone cannot reach 12 V.
    void typed_parts_are_judged()
    {
        CheckInputs in = Bench(3, 12);
        in.adjustable.pot = 1000;
        const Result r = RunCheck(VoltageMode, in);
        QVERIFY(!r.adjustable.proposed);
        QVERIFY(!r.adjustable.fixedR1);
        QCOMPARE(r.adjustable.check.reason, Reason::RangeNotCovered);
    }

    // 12 V / 240 / E24: the divider draws 4.76 mA, a caution. R2 for 10 mA: 1.20 / (10 mA *
    // 1.05) = 114.3 ohms: E24 110 with R1 nearest (12 - 1.25) / (1.25/110 + 50 uA) = 941.9:
    // 910 ohms. Taken, the divider draws 1.20 / 115.5 = 10.39 mA: the caution clears.
    void taking_the_r2_for_the_minimum_load_clears_its_caution()
    {
        const Result before = RunCheck(VoltageMode, CheckInputs{});
        QCOMPARE(before.minimumLoad.check.verdict, Verdict::Caution);
        const Design design{Mode::Voltage, 12, 240, Series::E24, ChosenChipFigures({})};
        const auto taken = TakeR2ForLoad(design, *before.minimumLoad.r2ForMaximum);
        QVERIFY(taken);
        QCOMPARE(*taken->own.r2, 110.0);
        QCOMPARE(*taken->own.r1, 910.0);
        QCOMPARE(*taken->own.target, 12.0);
        CheckInputs in;
        in.source = taken->source;
        in.own = taken->own;
        const Result after = RunCheck(VoltageMode, in);
        QCOMPARE(after.minimumLoad.check.verdict, Verdict::Fine);
    }

    // Each kind of suggestion, taken, runs sound and keeps the target: a pair gives its own
    // typical value; the trimmer becomes a bench supply whose guaranteed range holds 12 V.
    void every_suggestion_can_be_taken()
    {
        const Result before = RunCheck(VoltageMode, CheckInputs{});
        const Design design{Mode::Voltage, 12, 240, Series::E24, ChosenChipFigures({})};
        auto run = [](const Taken& taken) {
            CheckInputs in;
            in.source = taken.source;
            in.own = taken.own;
            in.adjustable = taken.adjustable;
            in.toleranceR1 = taken.toleranceR1;
            in.toleranceR2 = taken.toleranceR2;
            return RunCheck(VoltageMode, in);
        };
        QVERIFY(!before.tuning.bestPairs.empty());
        for (const DividerPair& pair : before.tuning.bestPairs) {
            const Result r = run(*TakePair(design, pair, 0.05, 0.05));
            RequireSound(r);
            QVERIFY(r.inputErrors.empty());
            QCOMPARE(r.spread.band->typical, pair.typical);
        }
        for (const auto* choice :
             {&before.tuning.single, &before.tuning.seriesPair, &before.tuning.parallelPair})
            if (*choice) {
                const Result r = run(*TakeR1(design, **choice));
                QVERIFY(r.inputErrors.empty());
                QCOMPARE(r.spread.band->typical, (*choice)->typical);
            }
        QVERIFY(before.tuning.trimmer);
        const Taken trimmer = *TakeTrimmer(design, *before.tuning.trimmer, 0.05, 0.05);
        QCOMPARE(trimmer.source, Source::Adjustable);
        const Result r = run(trimmer);
        RequireSound(r);
        QVERIFY(r.inputErrors.empty());
        QCOMPARE(r.adjustable.check.reason, Reason::RangeGuaranteed);
        QVERIFY(*trimmer.adjustable.low <= 12 && 12 <= *trimmer.adjustable.high);
        QCOMPARE(*r.adjustable.pot, before.tuning.trimmer->trimmer);
    }

    // Advice below 1 ohm stands but cannot be typed as own resistors: nothing to take. 1.26 V
    // over 240 ohms wants R1 = 0.01 / (1.25/240 + 50 uA) = 1.90 ohms at E24; 1.3 A wants
    // R1 = 1.25 / 1.29995 = 0.9616 ohm.
    void advice_outside_the_own_range_is_not_taken()
    {
        const Design volts{Mode::Voltage, 12, 240, Series::E24, ChosenChipFigures({})};
        QVERIFY(!TakePair(volts, DividerPair{100, 0.82, 1.26, 0, 0}, 0.05, 0.05));
        QVERIFY(TakePair(volts, DividerPair{100, 1, 1.26, 0, 0}, 0.05, 0.05));
        QVERIFY(!TakeR1(volts, R1Choice{0.47, 0.47, 0.47, 0, 1.26}));
        const Design amps{Mode::Current, 1.3, 0, Series::E24, ChosenChipFigures({})};
        QVERIFY(!TakeR1(amps, R1Choice{1, 27, 0.9643, 0, 1.3}));
        QVERIFY(!TakeTrimmer(volts, Trimmer{0, 0, 0.47, 50, 0, 0}, 0.05, 0.05));
        QVERIFY(TakeTrimmer(volts, Trimmer{0, 0, std::nullopt, 50, 0, 0}, 0.05, 0.05));
        // Own resistors whose typical output no figure may carry: named, not computed.
        const Result huge = RunCheck(VoltageMode, Own(10e6, 1));
        QVERIFY(HasError(huge, Input::Target, InputFault::TooLarge));
    }
};

QTEST_APPLESS_MAIN(TestDesignOwn)
#include "test_design_own.moc"

// The regulator family: each chip's worked band, the low-dropout headroom rule, current limits
// with and without a guaranteed figure, figures a datasheet does not publish, the negative
// regulator's signs, and a chip of one's own. Every expected figure is worked by hand from the
// chip's row and the model's formulas.
#include "../support/OwnChips.h"
#include "DesignCases.h"

#include <QtTest>

// Declared before the tables use them: a later declaration is ill-formed, and -O2 says so.
Q_DECLARE_METATYPE(trinor::design::Calculation)

using namespace designcases;

namespace {

// 12.6 V from R2 = 240 ohms: R1 = 2.2 kOhm of E24, 5 % each.
Calculation TwelveSix() { return Voltage(12.6, 240, Series::E24, 2200); }

CheckInputs On(Chip chip, Package package)
{
    CheckInputs in;
    in.chip = chip;
    in.package = package;
    return in;
}

CheckInputs ExactOn(Chip chip, Package package)
{
    CheckInputs in = On(chip, package);
    in.toleranceR1 = in.toleranceR2 = 0;
    return in;
}

// The LM317's figures typed as a chip of one's own.
OwnChip Lm317AsOwn() { return Lm317AsOwnChip("Мой 317"); }

CheckInputs Loaded(CheckInputs in, double inputMax, double inputMin, double load)
{
    in.inputMax = inputMax;
    in.inputMin = inputMin;
    in.load = load;
    return in;
}

bool HasError(const Result& r, Input input, InputFault fault)
{
    for (const InputError& e : r.inputErrors)
        if (e.input == input && e.fault == fault)
            return true;
    return false;
}

}  // namespace

class TestDesignFamily : public QObject {
    Q_OBJECT

private slots:
    // Vmin = Vref,min (1 + 2090/252), Vmax = Vref,max (1 + 2310/228) + Iadj,max 2310.
    // The divider's least current 1.20 / (240 * 1.05) = 4.76 mA (1.19: 4.72 mA) against the
    // chip's typical and largest minimum load.
    void each_chip_gives_its_worked_band_data()
    {
        QTest::addColumn<Chip>("chip");
        QTest::addColumn<Package>("package");
        QTest::addColumn<QString>("band");
        QTest::addColumn<Reason>("minimumLoad");
        QTest::newRow("LM350: 1.19 V and 1.30 V, 100 uA")
            << Chip::LM350 << Package::TO3 << "11.06 14.70" << Reason::BelowMaximumMinimumLoad;
        QTest::newRow("LM338: 1.19 V and 1.29 V, 100 uA")
            << Chip::LM338 << Package::TO3 << "11.06 14.59" << Reason::BelowMaximumMinimumLoad;
        QTest::newRow("LM1117-ADJ: 1.200 V and 1.290 V, 120 uA")
            << Chip::LM1117 << Package::SOT223 << "11.15 14.64" << Reason::BelowMaximumMinimumLoad;
        QTest::newRow("LM1086-ADJ: 1.225 V and 1.270 V, 120 uA; 4.86 mA below 5 mA typical")
            << Chip::LM1086 << Package::TO263 << "11.38 14.41" << Reason::BelowTypicalMinimumLoad;
        QTest::newRow("LM317L as the LM317")
            << Chip::LM317L << Package::TO92 << "11.15 14.70" << Reason::BelowMaximumMinimumLoad;
        QTest::newRow("LM337 in magnitudes, 4.76 mA below its 10 mA")
            << Chip::LM337 << Package::TO220 << "11.15 14.70" << Reason::BelowMaximumMinimumLoad;
    }
    void each_chip_gives_its_worked_band()
    {
        QFETCH(Chip, chip);
        QFETCH(Package, package);
        QFETCH(QString, band);
        QFETCH(Reason, minimumLoad);
        const Result r = RunCheck(TwelveSix(), On(chip, package));
        RequireSound(r);
        QVERIFY(r.inputErrors.empty());
        QVERIFY(r.spread.band);
        QCOMPARE(Printed(r.spread.band->low, 2) + u' ' + Printed(r.spread.band->high, 2), band);
        QCOMPARE(r.minimumLoad.check.reason, minimumLoad);
        QCOMPARE(r.chip.negative, chip == Chip::LM337);
    }

    // LM1117-ADJ, exact parts: Vmax = 1.29 (1 + 390/240) + 120 uA * 390 = 3.43305 V; the
    // divider draws 1.29 / 240 = 5.375 mA, so with a 494.625 mA load the chip carries 0.5 A:
    // its dropout there is 1.35 V (a problem below), and the caution starts at
    // max(1.4, 1.35 + 0.5) = 1.85 V. Without the load: the largest dropout, 1.4 V and 1.9 V.
    void a_low_dropout_chip_needs_its_dropout_not_3_volts_data()
    {
        QTest::addColumn<double>("inputMin");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<Reason>("reason");
        QTest::addColumn<double>("problem");
        QTest::addColumn<double>("caution");
        QTest::newRow("1.35 V exactly: at the dropout, a caution")
            << 4.78305 << true << Reason::HeadroomBelowSpecified << 1.35 << 1.85;
        QTest::newRow("a hair below the dropout: a problem")
            << 4.78 << true << Reason::HeadroomNearDropout << 1.35 << 1.85;
        QTest::newRow("1.85 V exactly: fine")
            << 5.28305 << true << Reason::WithinLimits << 1.35 << 1.85;
        QTest::newRow("without the load, the largest dropout 1.4 V")
            << 4.78305 << false << Reason::HeadroomNearDropout << 1.4 << 1.9;
        QTest::newRow("without the load, 1.9 V exactly: fine")
            << 5.33305 << false << Reason::WithinLimits << 1.4 << 1.9;
    }
    void a_low_dropout_chip_needs_its_dropout_not_3_volts()
    {
        QFETCH(double, inputMin);
        QFETCH(bool, loaded);
        QFETCH(Reason, reason);
        QFETCH(double, problem);
        QFETCH(double, caution);
        CheckInputs in = ExactOn(Chip::LM1117, Package::SOT223);
        in.inputMax = in.inputMin = inputMin;
        if (loaded)
            in.load = 0.494625;
        const Result r = RunCheck(Voltage(3.3, 240, Series::E24, 390), in);
        RequireSound(r);
        QCOMPARE(r.supply.headroomCheck.reason, reason);
        QVERIFY(qFuzzyCompare(r.supply.headroomProblem, problem));
        QVERIFY(qFuzzyCompare(r.supply.headroomCaution, caution));
        QCOMPARE(r.supply.headroomCurrent.has_value(), loaded);
    }

    // The LM317L's reference is specified from 5 V across it (TI): 4 V is a caution there and
    // fine for the LM317; below 2.5 V both are near dropout. Exact parts, 5 V from 240/720:
    // Vmax = 1.30 * 4 + 100 uA * 720 = 5.272 V.
    void the_lm317l_wants_5_volts_of_headroom_data()
    {
        QTest::addColumn<Chip>("chip");
        QTest::addColumn<Package>("package");
        QTest::addColumn<double>("inputMin");
        QTest::addColumn<Reason>("reason");
        QTest::newRow("LM317L, 4 V")
            << Chip::LM317L << Package::TO92 << 9.272 << Reason::HeadroomBelowSpecified;
        QTest::newRow("LM317, 4 V")
            << Chip::LM317 << Package::TO220 << 9.272 << Reason::WithinLimits;
        QTest::newRow("LM317L, 5 V exactly")
            << Chip::LM317L << Package::TO92 << 10.272 << Reason::WithinLimits;
        QTest::newRow("LM317L, 2.4 V")
            << Chip::LM317L << Package::TO92 << 7.672 << Reason::HeadroomNearDropout;
    }
    void the_lm317l_wants_5_volts_of_headroom()
    {
        QFETCH(Chip, chip);
        QFETCH(Package, package);
        QFETCH(double, inputMin);
        QFETCH(Reason, reason);
        CheckInputs in = ExactOn(chip, package);
        in.inputMax = in.inputMin = inputMin;
        const Result r = RunCheck(Voltage(5, 240, Series::E24, 720), in);
        QCOMPARE(r.supply.headroomCheck.reason, reason);
    }

    // Current limits: the LM317L's 40 V point is only typical (at 23.125 V across it, halfway:
    // 0.06 A); the LM338 and the LM1117 guarantee nothing beyond their first point; the
    // LM1086 falls from 1.5 A at 5 V to 0.05 A at 25 V (0.775 A at 15 V).
    void current_limits_follow_each_chip_data()
    {
        QTest::addColumn<Chip>("chip");
        QTest::addColumn<Package>("package");
        QTest::addColumn<Calculation>("calculation");
        QTest::addColumn<double>("inputMax");
        QTest::addColumn<double>("load");
        QTest::addColumn<Reason>("inUse");
        QTest::addColumn<double>("limit");
        // 5 V from 240/720, exact: the LM317L's Vmin 4.8 V; the divider draws 1.30/240 =
        // 5.4167 mA.
        const Calculation five = Voltage(5, 240, Series::E24, 720);
        QTest::newRow("LM317L below its typical 0.06 A: a caution")
            << Chip::LM317L << Package::TO92 << five << 27.925 << 0.05 << Reason::WithinTypicalLimit
            << 0.06;
        QTest::newRow("LM317L above it: a problem")
            << Chip::LM317L << Package::TO92 << five << 27.925 << 0.06
            << Reason::AboveCurrentLimitInUse << 0.06;
        QTest::newRow("LM317L at 6.25 V: 0.1 A guaranteed")
            << Chip::LM317L << Package::TO92 << five << 11.05 << 0.09 << Reason::WithinLimits
            << 0.1;
        // The LM338's Vmin is 1.19 * 4 = 4.76 V, the LM1086's 1.225 * 4 = 4.9 V.
        QTest::newRow("LM338 at 10 V exactly: 5 A")
            << Chip::LM338 << Package::TO220 << five << 14.76 << 1.0 << Reason::WithinLimits << 5.0;
        QTest::newRow("LM338 above 10 V: nothing guaranteed")
            << Chip::LM338 << Package::TO220 << five << 15.0 << 1.0 << Reason::NoGuaranteedLimit
            << 0.0;
        QTest::newRow("LM1117-ADJ above 5 V: nothing guaranteed")
            << Chip::LM1117 << Package::TO252 << five << 10.0 << 0.1 << Reason::NoGuaranteedLimit
            << 0.0;
        QTest::newRow("LM1086-ADJ at 15 V: 0.775 A on the line")
            << Chip::LM1086 << Package::TO263 << five << 19.9 << 0.8
            << Reason::AboveCurrentLimitInUse << 0.775;
    }
    void current_limits_follow_each_chip()
    {
        QFETCH(Chip, chip);
        QFETCH(Package, package);
        QFETCH(Calculation, calculation);
        QFETCH(double, inputMax);
        QFETCH(double, load);
        QFETCH(Reason, inUse);
        QFETCH(double, limit);
        const Result r =
            RunCheck(calculation, Loaded(ExactOn(chip, package), inputMax, inputMax, load));
        RequireSound(r);
        QCOMPARE(r.supply.limitInUseCheck.reason, inUse);
        QVERIFY(r.supply.limitInUse);
        QCOMPARE(r.supply.limitInUse->guaranteed, inUse != Reason::NoGuaranteedLimit);
        QVERIFY2(std::fabs(r.supply.limitInUse->limit - limit) < 1e-9,
                 qPrintable(QString::number(r.supply.limitInUse->limit)));
    }

    // The LM1117-ADJ is rated input to ground: 15 V recommended, 20 V absolute; its reference
    // is specified up to 10 V across it (Vmin 3.15 V with exact 240/390).
    void the_lm1117_input_is_judged_to_ground_data()
    {
        QTest::addColumn<double>("inputMax");
        QTest::addColumn<Reason>("reason");
        QTest::newRow("10 V across exactly") << 13.15 << Reason::WithinLimits;
        QTest::newRow("above 10 V across") << 14.0 << Reason::DifferenceAboveSpecified;
        QTest::newRow("15 V exactly") << 15.0 << Reason::DifferenceAboveSpecified;
        QTest::newRow("above 15 V") << 16.0 << Reason::InputAboveRecommended;
        QTest::newRow("above 20 V") << 21.0 << Reason::InputAboveAbsolute;
    }
    void the_lm1117_input_is_judged_to_ground()
    {
        QFETCH(double, inputMax);
        QFETCH(Reason, reason);
        CheckInputs in = ExactOn(Chip::LM1117, Package::SOT223);
        in.inputMax = inputMax;
        const Result r = RunCheck(Voltage(3.3, 240, Series::E24, 390), in);
        QCOMPARE(r.supply.differenceCheck.reason, reason);
    }

    // Figures no datasheet gives: the checks that need them name the field to type, and a
    // typed figure stands in. TO-92 has no tab: the junction alone is judged.
    void unpublished_thermal_figures_are_asked_for()
    {
        CheckInputs in = Loaded(On(Chip::LM337, Package::SOT223), 20, 18, 0.5);
        Result r = RunCheck(TwelveSix(), in);
        RequireSound(r);
        QVERIFY(r.heat.power);
        QCOMPARE(r.heat.junctionCheck.absence, Absence::NotGiven);
        QCOMPARE(r.heat.junctionCheck.missing[0], Input::ThetaJA);
        QCOMPARE(r.heat.coolingCheck.absence, Absence::NotGiven);
        QCOMPARE(r.heat.coolingCheck.missing[0], Input::ThetaJC);
        QVERIFY(!r.heat.thetaJC && !r.heat.thetaJA);
        QCOMPARE(r.supply.headroomCheck.absence, Absence::None);  // the rest still runs

        in.thetaJC = 15;
        in.thetaJA = 75;
        r = RunCheck(TwelveSix(), in);
        QCOMPARE(r.heat.junctionCheck.absence, Absence::None);
        QCOMPARE(r.heat.coolingCheck.absence, Absence::None);
        QCOMPARE(r.heat.thetaJA.value_or(0), 75.0);

        r = RunCheck(Voltage(5, 240, Series::E24, 720),
                     Loaded(On(Chip::LM317L, Package::TO92), 12, 12, 0.05));
        QVERIFY(r.heat.leadsOnly);
        QCOMPARE(r.heat.junctionCheck.absence, Absence::None);
        QCOMPARE(r.heat.coolingCheck.absence, Absence::NotApplicable);

        r = RunCheck(TwelveSix(), Loaded(On(Chip::LM1086, Package::TO263), 20, 18, 0.5));
        QVERIFY(r.heat.thetaJAOnBoard);
    }

    // The LM337's inputs typed with the sign or without; one of each is an error naming both.
    void the_negative_regulator_takes_its_inputs_either_way()
    {
        const Result signedInputs =
            RunCheck(TwelveSix(), Loaded(On(Chip::LM337, Package::TO220), -20, -18, 0.5));
        const Result plain =
            RunCheck(TwelveSix(), Loaded(On(Chip::LM337, Package::TO220), 20, 18, 0.5));
        QVERIFY(signedInputs.inputErrors.empty());
        QCOMPARE(signedInputs.supply.headroom.value_or(0), plain.supply.headroom.value_or(-1));
        QCOMPARE(Printed(plain.supply.headroom.value_or(0), 2), QStringLiteral("3.30"));
        QCOMPARE(signedInputs.heat.power.value_or(0), plain.heat.power.value_or(-1));

        const Result mixed =
            RunCheck(TwelveSix(), Loaded(On(Chip::LM337, Package::TO220), -20, 18, 0.5));
        QVERIFY(HasError(mixed, Input::InputMax, InputFault::MixedSigns));
        QVERIFY(HasError(mixed, Input::InputMin, InputFault::MixedSigns));
        QCOMPARE(mixed.supply.headroomCheck.absence, Absence::InvalidInput);

        const Result positive =
            RunCheck(TwelveSix(), Loaded(On(Chip::LM317, Package::TO220), -20, -18, 0.5));
        QVERIFY(HasError(positive, Input::InputMax, InputFault::Negative));
    }

    // The LM317's own figures typed as one's own chip judge exactly as the LM317 does.
    void a_chip_of_ones_own_with_the_lm317s_figures_is_the_lm317()
    {
        CheckInputs own = Loaded(On(Chip::Own, Package::TO220), 20, 17, 0.8);
        own.ownChip = Lm317AsOwn();
        const CheckInputs lm317 = Loaded(On(Chip::LM317, Package::TO220), 20, 17, 0.8);
        const Result a = RunCheck(TwelveSix(), own);
        const Result b = RunCheck(TwelveSix(), lm317);
        RequireSound(a);
        QVERIFY(a.inputErrors.empty());
        QCOMPARE(a.chip.name, std::string("Мой 317"));
        QCOMPARE(a.spread.band->low, b.spread.band->low);
        QCOMPARE(a.spread.band->high, b.spread.band->high);
        const auto ca = ChecksOf(a), cb = ChecksOf(b);
        for (std::size_t i = 0; i < ca.size(); ++i) {
            QVERIFY2(ca[i].check->absence == cb[i].check->absence, ca[i].name);
            QVERIFY2(ca[i].check->reason == cb[i].check->reason, ca[i].name);
        }
    }

    // An empty figure leaves out only the checks that need it.
    void a_missing_figure_leaves_out_only_its_checks_data()
    {
        QTest::addColumn<int>("figure");
        QTest::addColumn<Input>("named");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("Vref: everything")
            << 0 << Input::ChipVref
            << QStringList{"minimumLoad", "tuning",     "power",      "junction",       "cooling",
                           "headroom",    "difference", "limitInUse", "limitAtSwitchOn"};
        QTest::newRow("minimum load") << 1 << Input::ChipMinimumLoad << QStringList{"minimumLoad"};
        QTest::newRow("largest difference")
            << 2 << Input::ChipDifference << QStringList{"difference"};
        // The series resistor is sized on the headroom too.
        QTest::newRow("headroom") << 3 << Input::ChipHeadroom
                                  << QStringList{"headroom", "seriesResistor"};
        QTest::newRow("current limit")
            << 4 << Input::ChipLimit << QStringList{"limitInUse", "limitAtSwitchOn"};
        QTest::newRow("Tj,max") << 5 << Input::ChipTjMax << QStringList{"junction", "cooling"};
    }
    void a_missing_figure_leaves_out_only_its_checks()
    {
        QFETCH(int, figure);
        QFETCH(Input, named);
        QFETCH(QStringList, absent);
        OwnChip chip = Lm317AsOwn();
        switch (figure) {
        case 0: chip.vrefTyp.reset(); break;
        case 1: chip.minimumLoadMaximum.reset(); break;
        case 2: chip.largestDifference.reset(); break;
        case 3: chip.dropoutHeadroom.reset(); break;
        case 4: chip.limitCurrent.reset(); break;
        case 5: chip.tjMax.reset(); break;
        }
        CheckInputs in = Loaded(On(Chip::Own, Package::TO220), 20, 17, 0.8);
        in.ownChip = chip;
        const Result r = RunCheck(TwelveSix(), in);
        RequireSound(r);
        QVERIFY(r.inputErrors.empty());
        QCOMPARE(r.spread.band.has_value(), figure != 0);
        for (const NamedCheck& each : ChecksOf(r)) {
            const bool expected = absent.contains(QString::fromLatin1(each.name));
            QVERIFY2((each.check->absence == Absence::NotGiven) == expected, each.name);
            if (expected)
                QVERIFY2(each.check->missing[0] == named, each.name);
        }
    }

    // A gap is never filled with the LM317's figures where the user would read them: no band,
    // no "not above the typical reference" for a chip whose reference is not given, no bench
    // supply's top under an input whose headroom is unknown; and exact parts on a chip without
    // spread give no shares rather than a division by nothing.
    void gaps_never_show_the_lm317s_figures()
    {
        OwnChip noVref = Lm317AsOwn();
        noVref.vrefMin.reset();
        CheckInputs in = On(Chip::Own, Package::TO220);
        in.ownChip = noVref;
        Result r = RunCheck(Voltage(1.2, 240, Series::E24, 10), in);
        QVERIFY(r.inputErrors.empty());
        QCOMPARE(r.spread.absence, Absence::NotGiven);
        QCOMPARE(r.spread.input, Input::ChipVref);

        OwnChip noHeadroom = Lm317AsOwn();
        noHeadroom.specifiedHeadroom.reset();
        in.ownChip = noHeadroom;
        in.source = Source::Adjustable;
        in.adjustable.low = 3;
        in.adjustable.high = 12;
        in.adjustable.r2 = 240;
        in.inputMax = 13;
        in.inputMin = 12.5;
        r = RunCheck(Voltage(12, 240, Series::E24, std::nullopt), in);
        QCOMPARE(r.adjustable.check.absence, Absence::NotGiven);
        QCOMPARE(r.adjustable.check.missing[0], Input::ChipHeadroom);
        QVERIFY(!r.chip.headroomGiven);

        OwnChip flat = Lm317AsOwn();
        flat.vrefMin = flat.vrefTyp = flat.vrefMax = 1.25;
        flat.iadjTyp = flat.iadjMax = 0;
        CheckInputs exact = ExactOn(Chip::Own, Package::TO220);
        exact.ownChip = flat;
        r = RunCheck(TwelveSix(), exact);
        RequireSound(r);
        QVERIFY(r.spread.band && !r.spread.shares);
    }

    // Cooling is asked of a missing thetaJC only when it is needed; a typed thetaJA is the
    // user's, not the maker's board figure.
    void thermal_figures_follow_what_is_needed_and_typed()
    {
        // LM317L SO-8, 20 mA over 6 V: 0.13 W, 50 + 0.13 * 165 = 71 degC: no copper needed.
        Result r = RunCheck(Voltage(5, 240, Series::E24, 720),
                            Loaded(On(Chip::LM317L, Package::SO8), 11, 10.5, 0.02));
        QCOMPARE(r.heat.junctionCheck.reason, Reason::WithinLimits);
        QCOMPARE(r.heat.coolingCheck.reason, Reason::WithinLimits);

        CheckInputs in = Loaded(On(Chip::LM1086, Package::TO263), 20, 18, 0.5);
        QVERIFY(RunCheck(TwelveSix(), in).heat.thetaJAOnBoard);
        in.thetaJA = 60;
        r = RunCheck(TwelveSix(), in);
        QVERIFY(!r.heat.thetaJAOnBoard && r.heat.thetaJATyped);
    }

    // Figures out of physical range are named, and no section uses them.
    void a_wrong_figure_of_ones_own_chip_is_named_data()
    {
        QTest::addColumn<int>("figure");
        QTest::addColumn<Input>("input");
        QTest::addColumn<InputFault>("fault");
        QTest::newRow("Vref 7 V") << 0 << Input::ChipVref << InputFault::OutsideVrefRange;
        QTest::newRow("Vref 0.4 V") << 1 << Input::ChipVref << InputFault::OutsideVrefRange;
        QTest::newRow("Iadj typical above its maximum")
            << 2 << Input::ChipIadj << InputFault::MinAboveMax;
        QTest::newRow("a negative minimum load")
            << 3 << Input::ChipMinimumLoad << InputFault::Negative;
        QTest::newRow("a second limit point above the first")
            << 4 << Input::ChipLimit << InputFault::MinAboveMax;
        QTest::newRow("Vref minimum above typical")
            << 5 << Input::ChipVref << InputFault::MinAboveMax;
    }
    void a_wrong_figure_of_ones_own_chip_is_named()
    {
        QFETCH(int, figure);
        QFETCH(Input, input);
        QFETCH(InputFault, fault);
        OwnChip chip = Lm317AsOwn();
        switch (figure) {
        case 0: chip.vrefMax = 7; break;
        case 1: chip.vrefMin = 0.4; break;
        case 2: chip.iadjTyp = 200e-6; break;
        case 3: chip.minimumLoadTypical = -1e-3; break;
        case 4: chip.limitCurrent2 = 2.0; break;
        case 5: chip.vrefMin = 1.26; break;
        }
        CheckInputs in = Loaded(On(Chip::Own, Package::TO220), 20, 17, 0.8);
        in.ownChip = chip;
        const Result r = RunCheck(TwelveSix(), in);
        RequireSound(r);
        QVERIFY(HasError(r, input, fault));
        QCOMPARE(r.overall, Verdict::Problem);
        QCOMPARE(r.minimumLoad.check.absence, Absence::InvalidInput);
    }
};

QTEST_APPLESS_MAIN(TestDesignFamily)
#include "test_design_family.moc"

// Every wrong input is named, the sections that need it say so, the others still stand, and
// no figure carries the wrong value.
#include "DesignCases.h"

#include <QtTest>

#include <functional>
#include <limits>

using namespace designcases;

namespace {

// NaN compares unequal even to itself, so the rows that use it check which fault is reported and
// never compare the value.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

using Change = std::function<void(Calculation&, CheckInputs&)>;

// The worked example with everything given: each row spoils one input.
Calculation Sound() { return Voltage(5, 240, Series::E96, 715); }

// The baseline must itself be free of errors, because the tests that start from it spoil one thing
// and expect just that reported. Fields not set here keep the defaults of CheckInputs; with R1 at
// 715 ohms the output tops out at 5.3234 V, so 10 V in leaves 4.6766 V of headroom.
CheckInputs SoundInputs()
{
    CheckInputs in;
    in.inputMax = 12;
    in.inputMin = 10;
    in.load = 0.5;
    return in;
}

// Which sections the wrong input takes down.
enum Reach { LoadOnly = 0, HeatOnly = 1, Tolerances = 3, Everything = 4 };

}  // namespace

// Qt Test keeps each table cell by its meta type, so a std::function or a vector can only be a
// column once it is declared. The macro specialises a Qt template and therefore has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(std::vector<trinor::design::Input>)

class TestDesignInputs : public QObject {
    Q_OBJECT

private slots:
    // This guards the baseline of the tables below: were it to give an error of its own, the rows
    // that count exactly one would all fail for a reason unrelated to their input.
    void the_sound_inputs_give_no_error()
    {
        const Result r = RunCheck(Sound(), SoundInputs());
        QVERIFY(r.inputErrors.empty());
        QCOMPARE(r.heat.junctionCheck.absence, Absence::None);
    }

    // Qt Test runs this function first to fill the table, then calls the function of the same name
    // without _data once for each row.
    void a_wrong_input_is_named_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Input>("input");
        QTest::addColumn<InputFault>("fault");
        QTest::addColumn<int>("reach");
        // The parameter type turns each captureless lambda into a Change before it is streamed,
        // since a cell must have exactly its column's type. Reach has no meta type declared, so it
        // travels as an int.
        auto row = [](const char* name, Change change, Input input, InputFault fault, Reach reach) {
            QTest::newRow(name) << change << input << fault << int(reach);
        };
        using C = Calculation&;
        using I = CheckInputs&;
        row(
            "an unknown mode", [](C c, I) { c.mode = Mode(7); }, Input::Mode,
            InputFault::UnknownValue, Everything);
        // NaN is reported as NotFinite, while plus infinity in the next row counts as TooLarge,
        // like any other value above the upper bound.
        row(
            "a target that is not a number", [](C c, I) { c.target = NaN; }, Input::Target,
            InputFault::NotFinite, Everything);
        row(
            "an infinite target", [](C c, I) { c.target = Inf; }, Input::Target,
            InputFault::TooLarge, Everything);
        row(
            "a target above 1e6", [](C c, I) { c.target = 2e6; }, Input::Target,
            InputFault::TooLarge, Everything);
        row(
            "an R2 above 1 GOhm", [](C c, I) { c.r2 = 1.5e9; }, Input::R2, InputFault::TooLarge,
            Everything);
        // 1e-4 ohms is 0.1 mOhm: positive, so neither NotPositive nor Negative fits, but under the
        // 1 mOhm floor. R2 thus has four distinct faults by size: Negative, NotPositive,
        // OutOfRange and TooLarge.
        row(
            "an R2 below 1 mOhm", [](C c, I) { c.r2 = 1e-4; }, Input::R2, InputFault::OutOfRange,
            Everything);
        row(
            "a negative target", [](C c, I) { c.target = -5; }, Input::Target, InputFault::Negative,
            Everything);
        // The whole calculation is replaced, because the target means amperes only in a current
        // regulator. The 12 is the nominal R1 in ohms.
        row(
            "a zero current", [](C c, I) { c = Current(0, Series::E24, 12); }, Input::Target,
            InputFault::NotPositive, Everything);
        // The bound is exclusive: 1.25 V exactly is refused, as R1 would have to be zero by Vout =
        // Vref (1 + R1 / R2).
        row(
            "1.25 V, the reference itself", [](C c, I) { c.target = 1.25; }, Input::Target,
            InputFault::TargetTooLow, Everything);
        row(
            "1.2 V", [](C c, I) { c.target = 1.2; }, Input::Target, InputFault::TargetTooLow,
            Everything);
        row(
            "R2 of zero", [](C c, I) { c.r2 = 0; }, Input::R2, InputFault::NotPositive, Everything);
        row(
            "a negative R2", [](C c, I) { c.r2 = -240; }, Input::R2, InputFault::Negative,
            Everything);
        row(
            "an unknown series", [](C c, I) { c.series = Series(7); }, Input::Series,
            InputFault::UnknownValue, Everything);
        // A nominal may be left out altogether, as the table of limits shows, but one that is
        // given and wrong takes down everything, the figures that do not start from it included.
        row(
            "a negative nominal", [](C c, I) { c.nominalR1 = -715; }, Input::NominalR1,
            InputFault::Negative, Everything);
        row(
            "a nominal that is not a number", [](C c, I) { c.nominalR1 = NaN; }, Input::NominalR1,
            InputFault::NotFinite, Everything);
        // 50 % itself is already refused, whereas 49.9 % passes in the table of limits. A wrong
        // tolerance spoils the worst-case figures but leaves the typical ones standing.
        row(
            "R1 tolerance of 50 %", [](C, I i) { i.toleranceR1 = 0.5; }, Input::ToleranceR1,
            InputFault::ToleranceTooLarge, Tolerances);
        row(
            "R2 tolerance of 60 %", [](C, I i) { i.toleranceR2 = 0.6; }, Input::ToleranceR2,
            InputFault::ToleranceTooLarge, Tolerances);
        row(
            "a negative R2 tolerance", [](C, I i) { i.toleranceR2 = -0.01; }, Input::ToleranceR2,
            InputFault::Negative, Tolerances);
        // The only row with this reach: the power, junction, headroom and current limit checks
        // must still run.
        row(
            "a minimum load that is not a number", [](C, I i) { i.minimumLoad = NaN; },
            Input::MinimumLoad, InputFault::NotFinite, LoadOnly);
        row(
            "an unknown chip", [](C, I i) { i.chip = Chip(99); }, Input::Chip,
            InputFault::UnknownValue, Everything);
        // Only the chip changes, yet the fault is laid on the package: the chip is known, so its
        // electrical figures stand, and it is the combination that does not exist.
        row(
            "LM117 in TO-220", [](C, I i) { i.chip = Chip::LM117; }, Input::Package,
            InputFault::PackageNotMade, HeatOnly);
        row(
            "LM117 on SOT-223",
            [](C, I i) {
                i.chip = Chip::LM117;
                i.package = Package::SOT223;
            },
            Input::Package, InputFault::PackageNotMade, HeatOnly);
        row(
            "an unknown package", [](C, I i) { i.package = Package(-1); }, Input::Package,
            InputFault::UnknownValue, HeatOnly);
        row(
            "an infinite input", [](C, I i) { i.inputMax = Inf; }, Input::InputMax,
            InputFault::TooLarge, HeatOnly);
        row(
            "an infinite ambient", [](C, I i) { i.ambient = Inf; }, Input::Ambient,
            InputFault::TooLarge, HeatOnly);
        // 1e308 is finite, so a test for infinity alone would let it through; it has to fail on
        // the upper bound.
        row(
            "an ambient of 1e308 degC, judged no more", [](C, I i) { i.ambient = 1e308; },
            Input::Ambient, InputFault::TooLarge, HeatOnly);
        row(
            "an ambient of minus infinity", [](C, I i) { i.ambient = -Inf; }, Input::Ambient,
            InputFault::OutOfRange, HeatOnly);
        // 13 V lies above the 12 V of the baseline's largest input. Of the two, the smallest input
        // is the one named.
        row(
            "the smallest input above the largest", [](C, I i) { i.inputMin = 13; },
            Input::InputMin, InputFault::AboveInputMax, HeatOnly);
        row(
            "a negative load current", [](C, I i) { i.load = -0.5; }, Input::Load,
            InputFault::Negative, HeatOnly);
        // -300 degC is below absolute zero, -273.15 degC. The fault is OutOfRange and not
        // Negative, since the minus sign alone is not what makes a temperature wrong.
        row(
            "-300 degC", [](C, I i) { i.ambient = -300; }, Input::Ambient, InputFault::OutOfRange,
            HeatOnly);
        row(
            "ambient not a number", [](C, I i) { i.ambient = NaN; }, Input::Ambient,
            InputFault::NotFinite, HeatOnly);
        row(
            "a negative thetaCS", [](C, I i) { i.thetaCS = -1; }, Input::ThetaCS,
            InputFault::Negative, HeatOnly);
    }
    // Each row starts from fresh copies, applies its change and then checks both sides: what the
    // wrong input takes down, and what must survive it. The reach column decides which is
    // expected.
    void a_wrong_input_is_named()
    {
        QFETCH(Change, change);
        QFETCH(Input, input);
        QFETCH(InputFault, fault);
        QFETCH(int, reach);
        Calculation calculation = Sound();
        CheckInputs in = SoundInputs();
        change(calculation, in);
        const Result r = RunCheck(calculation, in);
        RequireSound(r);
        // Exactly one error: a spoiled input must not set off further errors about values derived
        // from it.
        QCOMPARE(r.inputErrors.size(), std::size_t(1));
        QCOMPARE(r.inputErrors[0].input, input);
        QCOMPARE(r.inputErrors[0].fault, fault);
        // The overall verdict is a problem even where only the minimum load is affected and the
        // other checks still run.
        QCOMPARE(r.overall, Verdict::Problem);

        // A wrong stated minimum load marks only what uses it: the minimum load and the pairs.
        const bool heat = reach != LoadOnly;
        for (const Check* check : {&r.heat.powerCheck, &r.heat.junctionCheck,
                                   &r.supply.headroomCheck, &r.supply.limitInUseCheck})
            QCOMPARE(check->absence, heat ? Absence::InvalidInput : Absence::None);
        // A check that could not run names the input to blame, so the row's own input is expected
        // here and not merely some error.
        if (heat) {
            QCOMPARE(r.heat.junctionCheck.input, input);
            QCOMPARE(r.heat.junctionCheck.verdict, Verdict::Problem);
            QCOMPARE(r.heat.junctionCheck.reason, Reason::InvalidInput);
        }
        // The minimum load depends on the calculation, the chip and the tolerances, but not on
        // input voltage, ambient or package, so only the HeatOnly rows leave it standing. Those
        // rows must also still offer pairs.
        const bool load = reach != HeatOnly;
        QCOMPARE(r.minimumLoad.check.absence, load ? Absence::InvalidInput : Absence::None);
        QCOMPARE(r.tuning.bestPairs.empty(), load);
        // This relies on the enumerators' order: Tolerances (3) and Everything (4) pass, LoadOnly
        // (0) and HeatOnly (1) do not. A new reach must be numbered with that in mind.
        const bool tolerances = reach >= Tolerances;
        QCOMPARE(r.spread.absence, tolerances ? Absence::InvalidInput : Absence::None);
        QCOMPARE(r.spread.band.has_value(), !tolerances);
        QCOMPARE(r.tuning.check.absence, tolerances ? Absence::InvalidInput : Absence::None);
        // The R1 that counts Iadj and the single value come from typical figures, 3.75 / (1.25 /
        // 240 + 50 uA) = 713.15 ohms for the baseline, so a wrong tolerance must not remove them.
        const bool everything = reach == Everything;
        QCOMPARE(r.tuning.r1CountingIadj.has_value(), !everything);
        QCOMPARE(r.tuning.single.has_value(), !everything);
    }

    void the_limits_themselves_are_sound_data()
    {
        QTest::addColumn<Change>("change");
        // The lambda is wrapped in Change explicitly, because there is no helper here to convert
        // it to the column's type.
        QTest::newRow("tolerance 0") << Change([](Calculation&, CheckInputs& i) {
            i.toleranceR1 = 0;
            i.toleranceR2 = 0;
        });
        QTest::newRow("tolerance 49.9 %")
            << Change([](Calculation&, CheckInputs& i) { i.toleranceR1 = 0.499; });
        // 125 degC equals the LM317's largest junction temperature and 150 degC, in the next row,
        // the LM217's. As inputs both are sound.
        QTest::newRow("125 degC around an LM317")
            << Change([](Calculation&, CheckInputs& i) { i.ambient = 125; });
        QTest::newRow("150 degC around an LM217") << Change([](Calculation&, CheckInputs& i) {
            i.chip = Chip::LM217;
            i.ambient = 150;
        });
        // Both inputs are set together: with the smallest left at 10 V the row would fail as
        // AboveInputMax. That 5 V is too little for the circuit is a matter for the headroom
        // check, not an input error.
        QTest::newRow("input equal to the output")
            << Change([](Calculation&, CheckInputs& i) { i.inputMax = i.inputMin = 5; });
        QTest::newRow("a load current of zero")
            << Change([](Calculation&, CheckInputs& i) { i.load = 0; });
        QTest::newRow("no nominal")
            << Change([](Calculation& c, CheckInputs&) { c.nominalR1.reset(); });
    }
    // Only the absence of input errors is asserted; the verdicts on these designs are left open,
    // as some of them are poor circuits with valid figures.
    void the_limits_themselves_are_sound()
    {
        QFETCH(Change, change);
        Calculation calculation = Sound();
        CheckInputs in = SoundInputs();
        change(calculation, in);
        const Result r = RunCheck(calculation, in);
        RequireSound(r);
        QVERIFY(r.inputErrors.empty());
    }

    // A circuit that cannot work is a design to judge, not a typing error: the check runs and
    // says what is wrong. The worked example's top is 5,3234 V.
    void a_circuit_that_cannot_work_is_judged_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("check");
        QTest::addColumn<Reason>("reason");
        auto row = [](const char* name, Change change, const char* check, Reason reason) {
            QTest::newRow(name) << change << QString::fromLatin1(check) << reason;
        };
        using C = Calculation&;
        using I = CheckInputs&;
        // The smallest input is cleared because 10 V above a largest of 4 V would be an input
        // error, and the headroom would not be judged at all.
        row(
            "the only input 4 V, below the 5 V output: 4 - 5,3234 < 0",
            [](C, I i) {
                i.inputMax = 4;
                i.inputMin.reset();
            },
            "headroom", Reason::InputBelowOutput);
        row(
            "the smallest input 3 V: 3 - 5,3234 < 0", [](C, I i) { i.inputMin = 3; }, "headroom",
            Reason::InputBelowOutput);
        // 7 - 5.3234 = 1.6766 V is positive, so the reason is no longer InputBelowOutput, yet it
        // is still too little for the LM317 and stays a problem.
        row(
            "the smallest input 7 V is above the output, near dropout: 1,6766 V",
            [](C, I i) { i.inputMin = 7; }, "headroom", Reason::HeadroomNearDropout);
        // For a current regulator the load field holds volts, so the baseline's 0.5 has to be
        // replaced. The 12 in Current is the nominal in ohms, the 12 in load the voltage; the
        // headroom is 11 - 12 - 1.3 = -2.3 V.
        row(
            "11 V into a current regulator's 12 V load: 11 - 12 - 1,3 < 0",
            [](C c, I i) {
                c = Current(0.1, Series::E24, 12);
                i.inputMax = i.inputMin = 11;
                i.load = 12;
            },
            "headroom", Reason::InputBelowOutput);
        row(
            "126 degC around an LM317 (125 degC)", [](C, I i) { i.ambient = 126; }, "ambient",
            Reason::AmbientAboveJunctionMax);
        // The ambient is compared with the chip's limit alone, so the check must run although no
        // power can be worked out without an input voltage.
        row(
            "126 degC with no input typed",
            [](C, I i) {
                i.ambient = 126;
                i.inputMax.reset();
                i.inputMin.reset();
            },
            "ambient", Reason::AmbientAboveJunctionMax);
        row(
            "160 degC around an LM217 (150 degC)",
            [](C, I i) {
                i.chip = Chip::LM217;
                i.ambient = 160;
            },
            "ambient", Reason::AmbientAboveJunctionMax);
    }
    void a_circuit_that_cannot_work_is_judged()
    {
        QFETCH(Change, change);
        QFETCH(QString, check);
        QFETCH(Reason, reason);
        Calculation calculation = Sound();
        CheckInputs in = SoundInputs();
        change(calculation, in);
        const Result r = RunCheck(calculation, in);
        RequireSound(r);
        QVERIFY(r.inputErrors.empty());
        const auto checks = ChecksOf(r);
        // The check is looked up by the name it carries in ChecksOf, so renaming one there means
        // changing the table's strings as well.
        const auto named = std::find_if(checks.begin(), checks.end(), [&](const NamedCheck& each) {
            return QLatin1String(each.name) == check;
        });
        // QVERIFY returns from the function when it fails, which keeps the lines below from
        // dereferencing the end iterator.
        QVERIFY(named != checks.end());
        QCOMPARE(named->check->absence, Absence::None);
        QCOMPARE(named->check->verdict, Verdict::Problem);
        QCOMPARE(named->check->reason, reason);
        QCOMPARE(r.overall, Verdict::Problem);
    }

    // The limit itself still counts as allowed: at 125 degC the check does not apply, while 126
    // degC in the table above is a problem.
    void at_the_chips_largest_junction_temperature_the_ambient_is_no_problem()
    {
        CheckInputs in = SoundInputs();
        in.ambient = 125;
        QCOMPARE(RunCheck(Sound(), in).heat.ambientCheck.absence, Absence::NotApplicable);
    }

    // Every input whose absence leaves a check out is listed, as the checks name them.
    void the_checks_left_out_are_listed_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<std::vector<Input>>("listed");
        using C = Calculation&;
        using I = CheckInputs&;
        QTest::newRow("everything typed") << Change([](C, I) {}) << std::vector<Input>{};
        // Assigning a default CheckInputs clears what the baseline typed. The smallest input is
        // then empty too but is not listed, unlike the largest input and the load.
        QTest::newRow("nothing typed") << Change([](C, I i) { i = CheckInputs(); })
                                       << std::vector<Input>{Input::InputMax, Input::Load};
        // In this mode the empty load is a voltage, not a current, but it is listed under the same
        // Input::Load.
        QTest::newRow("a current regulator with the load's voltage empty") << Change([](C c, I i) {
            c = Current(0.1, Series::E24, 13);
            i.load.reset();
        }) << std::vector<Input>{Input::Load};
        // The typical reference alone does not give the worst case, so ChipVref is still listed
        // although vrefTyp is filled in.
        QTest::newRow("one's own chip with only its typical reference") << Change([](C, I i) {
            i.chip = Chip::Own;
            i.ownChip = OwnChip{};
            i.ownChip.vrefTyp = 1.25;
        }) << std::vector<Input>{Input::ChipVref};
        QTest::newRow("an LM350 in TO-220, whose θJA and θJC no datasheet gives")
            << Change([](C, I i) { i.chip = Chip::LM350; })
            << std::vector<Input>{Input::ThetaJA, Input::ThetaJC};
    }
    void the_checks_left_out_are_listed()
    {
        QFETCH(Change, change);
        QFETCH(std::vector<Input>, listed);
        Calculation calculation = Sound();
        CheckInputs in = SoundInputs();
        change(calculation, in);
        const Result r = RunCheck(calculation, in);
        RequireSound(r);
        // The vectors are compared element by element, so the order of the list counts as well as
        // its content, and a duplicate would fail.
        QVERIFY(r.notGiven == listed);
    }

    // A headroom problem: what a larger input, a lower output, a tighter series and another chip
    // would make of it. LM1117-ADJ in SOT-223, 3,3 V with R2 240 and E24 (R1 390), 5 V in at
    // 500 mA: top 1.29 (1 + 409.5/228) + 120u 409.5 = 3.6560 V, headroom 1.3440 V below the
    // dropout 1.35 + 0.05 (0.005658/0.3) = 1.3509 V at 0.505658 A; the caution's 1.8509 V leaves
    // the output 5 - 1.8509 = 3.1491 V. E48 (R1 402, 2 %): top 1.29 (1 + 410.04/235.2) +
    // 120u 410.04 = 3.5881 V, headroom 1.4119 V: a caution.
    void the_headroom_remedies_are_worked_out()
    {
        CheckInputs in;
        in.chip = Chip::LM1117;
        in.package = Package::SOT223;
        // With both inputs at 5 V the headroom is taken at a stated smallest input, not estimated
        // from the largest.
        in.inputMax = in.inputMin = 5;
        in.load = 0.5;
        const Result r = RunCheck(Voltage(3.3, 240, Series::E24, 390), in);
        RequireSound(r);
        QCOMPARE(r.supply.headroomCheck.reason, Reason::HeadroomNearDropout);
        const HeadroomRemedies& remedies = r.supply.remedies;
        QVERIFY(remedies.output);
        // The hand-worked figures are rounded to four decimals, hence a tolerance of 1e-4 and not
        // an exact comparison.
        QVERIFY(qAbs(*remedies.output - 3.1491) < 1e-4);
        QCOMPARE(remedies.series, std::optional(Series::E48));
        QCOMPARE(remedies.seriesTolerance, 0.02);
        QVERIFY(qAbs(remedies.seriesHeadroom - 1.4119) < 1e-4);
        // 1.4119 V clears the 1.3509 V dropout but not the 1.8509 V that ends the caution, so the
        // tighter series improves the verdict by one step only.
        QCOMPARE(remedies.seriesCheck.verdict, Verdict::Caution);
        QVERIFY(remedies.chips.empty());  // the LM317 and LM217 need 3 V

        // 5 V from 8 V, LM317 in TO-220, E96: the LM1086-ADJ's own headroom rule is met.
        CheckInputs positive = SoundInputs();
        // 8 - 5.3234 = 2.6766 V is below the 3 V the LM317 needs for its specified figures, which
        // makes a caution and not a problem; remedies are offered for that too.
        positive.inputMin = 8;
        const Result lm317 = RunCheck(Sound(), positive);
        QCOMPARE(lm317.supply.headroomCheck.verdict, Verdict::Caution);
        QVERIFY(!lm317.supply.remedies.chips.empty());
        QCOMPARE(lm317.supply.remedies.chips.front().chip, Chip::LM1086);
        QCOMPARE(lm317.supply.remedies.chips.front().check.verdict, Verdict::Fine);

        // A sound headroom needs no remedy.
        QVERIFY(!RunCheck(Sound(), SoundInputs()).supply.remedies.output);
    }

    // The errors come in a fixed order, the calculation's before the check inputs', whatever the
    // order in which they were set here. The three faults differ in kind: negative, not a number
    // and infinite.
    void several_wrong_inputs_are_all_named()
    {
        CheckInputs in = SoundInputs();
        in.toleranceR1 = NaN;
        in.ambient = Inf;
        const Result r = RunCheck(Voltage(5, -1, Series::E96, 715), in);
        RequireSound(r);
        QCOMPARE(r.inputErrors.size(), std::size_t(3));
        QCOMPARE(r.inputErrors[0].input, Input::R2);
        QCOMPARE(r.inputErrors[1].input, Input::ToleranceR1);
        QCOMPARE(r.inputErrors[2].input, Input::Ambient);
        QCOMPARE(r.heat.junctionCheck.input, Input::R2);  // the first that it needs
    }

    // Only the target is wrong; R2 and the nominal are valid. Still no series may show a nominal
    // or a band, since both would rest on the NaN.
    void the_bands_of_all_series_are_empty_for_a_wrong_calculation()
    {
        for (const SeriesBand& band : BandsOfAllSeries(Voltage(NaN, 240, Series::E24, 2200))) {
            QVERIFY(!band.nominalR1);
            QVERIFY(!band.band);
        }
    }
};

// This main creates a QCoreApplication without a GUI, so the test runs without a display. The moc
// include after it is needed because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestDesignInputs)
#include "test_design_inputs.moc"

// The parts around the chip against figures worked by hand from the datasheets' rules: the
// capacitors each chip group asks for, the Cadj rule, the ratings to buy, the protection
// diodes, the typed parts judged and the ripple left at the output.
#include "AroundChip.h"
#include "DesignCases.h"

#include <QtTest>

#include <numbers>

using namespace designcases;

Q_DECLARE_METATYPE(trinor::design::DiodeNeed)
Q_DECLARE_METATYPE(trinor::design::DiodeSource)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

constexpr double uF = 1e-6;

QString Four(const std::optional<double>& x)
{
    return x ? QString::number(*x, 'g', 4) : QStringLiteral("none");
}

CheckInputs Chosen(Chip chip, Package package = Package::TO220)
{
    CheckInputs in;
    in.chip = chip;
    in.package = package;
    return in;
}

}  // namespace

class AroundChipTest : public QObject {
    Q_OBJECT

private slots:
    // Which capacitors and diodes each chip group is given. R2 240 Ohm, E24; the rule at
    // 100 Hz: 1/(2 pi 100 240) = 6.631 uF; Cadj advised: the first of 1, 2.2, 4.7, 10 ... uF
    // whose value less 20 % beats it (8.289 uF: 10 uF), never below the datasheet's 10 uF.
    void each_group_is_advised_its_parts_data()
    {
        QTest::addColumn<Calculation>("calculation");
        QTest::addColumn<CheckInputs>("inputs");
        QTest::addColumn<QString>("output");  // advised, least, seen by the OUT diode
        QTest::addColumn<QString>("adjust");  // rule, advised
        QTest::addColumn<DiodeNeed>("outputDiode");
        QTest::addColumn<DiodeNeed>("adjustDiode");
        QTest::addColumn<DiodeSource>("source");

        // 12 V: 1.25 (1 + 2000/240) + 50 uA 2 kOhm = 11.77 V typical, no higher than 25 V.
        CheckInputs lm317 = Chosen(Chip::LM317);
        lm317.parts.output = 47 * uF;
        QTest::newRow("LM317 12 V, 47 uF out: OUT-IN only")
            << Voltage(12, 240, Series::E24, 2000) << lm317 << "1e-06 none 4.7e-05"
            << "6.631e-06 1e-05" << DiodeNeed::Yes << DiodeNeed::No << DiodeSource::Datasheet;
        // 30 V: 5.6 kOhm, 30.70 V typical, above 25 V, with Cadj fitted: the ADJ diode too.
        CheckInputs high = lm317;
        high.parts.adjust = 10 * uF;
        QTest::newRow("LM317 30 V, 10 uF Cadj: ADJ-OUT too")
            << Voltage(30, 240, Series::E24, 5600) << high << "1e-06 none 4.7e-05"
            << "6.631e-06 1e-05" << DiodeNeed::Yes << DiodeNeed::Yes << DiodeSource::Datasheet;
        // The same without a Cadj typed: the advised one would call for it.
        QTest::newRow("LM317 30 V, Cadj advised: ADJ-OUT if fitted")
            << Voltage(30, 240, Series::E24, 5600) << lm317 << "1e-06 none 4.7e-05"
            << "6.631e-06 1e-05" << DiodeNeed::Yes << DiodeNeed::IfFitted << DiodeSource::Datasheet;
        // 12 V with 22 uF Cadj: above 10 uF calls for the ADJ diode at any output.
        CheckInputs large = Chosen(Chip::LM317);
        large.parts.adjust = 22 * uF;
        QTest::newRow("LM317 12 V, 22 uF Cadj: ADJ-OUT, 25 uF aluminium seen")
            << Voltage(12, 240, Series::E24, 2000) << large << "1e-06 none 2.5e-05"
            << "6.631e-06 1e-05" << DiodeNeed::No << DiodeNeed::Yes << DiodeSource::Datasheet;
        // 120 Ohm: the rule 13.26 uF (16.58 less 20 %): 22 uF, above 10 uF, the diode if fitted.
        QTest::newRow("LM317L 120 Ohm: 22 uF Cadj advised")
            << Voltage(5, 120, Series::E24, 360) << Chosen(Chip::LM317L, Package::TO92)
            << "1e-06 none 2.5e-05"
            << "1.326e-05 2.2e-05" << DiodeNeed::No << DiodeNeed::IfFitted
            << DiodeSource::Datasheet;
        // LM1117-ADJ with Cadj: 22 uF tantalum required; no ADJ diode; OUT-IN only from
        // 1000 uF, when the input can be shorted.
        CheckInputs lm1117 = Chosen(Chip::LM1117, Package::SOT223);
        lm1117.parts.adjust = 10 * uF;
        QTest::newRow("LM1117-ADJ with Cadj: 22 uF")
            << Voltage(5, 240, Series::E24, 720) << lm1117 << "2.2e-05 2.2e-05 2.2e-05"
            << "6.631e-06 1e-05" << DiodeNeed::No << DiodeNeed::No << DiodeSource::Datasheet;
        CheckInputs bigOut = Chosen(Chip::LM1117, Package::SOT223);
        bigOut.parts.output = 1000 * uF;
        QTest::newRow("LM1117-ADJ 1000 uF: OUT-IN if the input can be shorted")
            << Voltage(5, 240, Series::E24, 720) << bigOut << "1e-05 1e-05 0.001"
            << "6.631e-06 1e-05" << DiodeNeed::IfInputShorted << DiodeNeed::No
            << DiodeSource::Datasheet;
        // LM1086-ADJ with Cadj: 22 uF tantalum or 150 uF aluminium; the diode by analogy.
        CheckInputs lm1086 = Chosen(Chip::LM1086, Package::TO220);
        lm1086.parts.adjust = 10 * uF;
        QTest::newRow("LM1086-ADJ with Cadj: 22 / 150 uF")
            << Voltage(5, 240, Series::E24, 720) << lm1086 << "2.2e-05 2.2e-05 0.00015"
            << "6.631e-06 1e-05" << DiodeNeed::No << DiodeNeed::No << DiodeSource::Analogy;
        // LM337: the output capacitor required, 1 uF solid tantalum or 10 uF aluminium; the
        // thresholds (20 uF, 10 uF, 25 V) from the maker's forum.
        CheckInputs lm337 = Chosen(Chip::LM337);
        lm337.parts.output = 22 * uF;
        QTest::newRow("LM337 22 uF out: OUT-IN from the forum's 20 uF")
            << Voltage(12, 240, Series::E24, 2000) << lm337 << "1e-06 1e-06 2.2e-05"
            << "6.631e-06 1e-05" << DiodeNeed::Yes << DiodeNeed::No << DiodeSource::Forum;
    }
    void each_group_is_advised_its_parts()
    {
        QFETCH(Calculation, calculation);
        QFETCH(CheckInputs, inputs);
        QFETCH(QString, output);
        QFETCH(QString, adjust);
        QFETCH(DiodeNeed, outputDiode);
        QFETCH(DiodeNeed, adjustDiode);
        QFETCH(DiodeSource, source);
        const Result result = RunCheck(calculation, inputs);
        RequireSound(result);
        QVERIFY(result.inputErrors.empty());
        const AroundChipSection& s = result.aroundChip;
        QVERIFY(s.worked);
        QCOMPARE(
            QStringList({Four(s.output.value), Four(s.output.least), Four(s.outputCapacitorSeen)})
                .join(u' '),
            output);
        QCOMPARE(Four(s.adjustRule) + u' ' + Four(s.adjust.value), adjust);
        QCOMPARE(s.outputDiode, outputDiode);
        QCOMPARE(s.adjustDiode, adjustDiode);
        QCOMPARE(s.diodeSource, source);
        // Typed voltages are full-wave at 50 Hz.
        QVERIFY(s.assumed);
        QCOMPARE(s.pulses * s.frequency, 100.0);
    }

    // The rule follows the stage's rectifier and mains: half-wave at 60 Hz is 60 pulses a
    // second, 1/(2 pi 60 240) = 11.05 uF.
    void the_rule_takes_the_stage_pulses()
    {
        CheckInputs in = Chosen(Chip::LM1117, Package::SOT223);
        in.fromTransformer = true;
        in.stage.rectifier = Rectifier::HalfWave;
        in.stage.frequency = 60;
        const AroundChipSection s = RunCheck(Voltage(5, 240, Series::E24, 720), in).aroundChip;
        QVERIFY(!s.assumed);
        QCOMPARE(s.pulses, 1);
        QCOMPARE(Four(s.adjustRule), QStringLiteral("1.105e-05"));
        QCOMPARE(AdjustCapacitorRule(2, 50, 240), 1 / (2 * std::numbers::pi * 100 * 240));
    }

    // The next of 16, 25, 35, 50, 63 V that the voltage stays within at 0.9: a voltage on 0.9
    // of a rating takes it, a hair above takes the next; above 56.7 V none does.
    void ratings_at_the_edge_data()
    {
        QTest::addColumn<double>("voltage");
        QTest::addColumn<std::optional<double>>("rating");
        QTest::newRow("0 V") << 0.0 << std::optional(16.0);
        QTest::newRow("14.4 V, 0.9 of 16") << 14.4 << std::optional(16.0);
        QTest::newRow("above 14.4 V") << 14.41 << std::optional(25.0);
        QTest::newRow("22.5 V, 0.9 of 25") << 22.5 << std::optional(25.0);
        QTest::newRow("31.5 V, 0.9 of 35") << 31.5 << std::optional(35.0);
        QTest::newRow("45 V, 0.9 of 50") << 45.0 << std::optional(50.0);
        QTest::newRow("56.7 V, 0.9 of 63") << 56.7 << std::optional(63.0);
        QTest::newRow("above 56.7 V: none") << 56.71 << std::optional<double>();
    }
    void ratings_at_the_edge()
    {
        QFETCH(double, voltage);
        QFETCH(std::optional<double>, rating);
        QCOMPARE(RatingFor(voltage), rating);
    }

    // A typed rating against the voltage it sees: within 0.9 fine, up to the rating a
    // caution, beyond a problem. The input capacitor sees Vin,max, 22.5 V typed.
    void typed_ratings_are_judged_data()
    {
        QTest::addColumn<double>("rating");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<Reason>("reason");
        QTest::newRow("25 V: 22.5 V is 0.9 of it") << 25.0 << Verdict::Fine << Reason::WithinLimits;
        QTest::newRow("24 V: above 0.9") << 24.0 << Verdict::Caution << Reason::RatingWithinMargin;
        QTest::newRow("22.5 V: on the rating")
            << 22.5 << Verdict::Caution << Reason::RatingWithinMargin;
        QTest::newRow("16 V: beyond") << 16.0 << Verdict::Problem << Reason::RatingExceeded;
    }
    void typed_ratings_are_judged()
    {
        QFETCH(double, rating);
        QFETCH(Verdict, verdict);
        QFETCH(Reason, reason);
        CheckInputs in = Chosen(Chip::LM317);
        in.inputMax = 22.5;
        in.parts.inputRating = rating;
        const Result result = RunCheck(Voltage(12, 240, Series::E24, 2000), in);
        const AroundChipSection& s = result.aroundChip;
        QCOMPARE(s.input.voltage, std::optional(22.5));
        QCOMPARE(s.input.rating, std::optional(25.0));
        QCOMPARE(s.inputRatingCheck.verdict, verdict);
        QCOMPARE(s.inputRatingCheck.reason, reason);
        QVERIFY(result.overall >= verdict);
    }

    // The typed capacitors by the datasheets' words: a required output capacitor too small is
    // a problem (the chip oscillates), one that is enough only as tantalum a caution.
    void typed_capacitors_are_judged_data()
    {
        QTest::addColumn<Chip>("chip");
        QTest::addColumn<Package>("package");
        QTest::addColumn<double>("output");  // uF
        QTest::addColumn<double>("adjust");  // uF; -1: not typed
        QTest::addColumn<Reason>("outputReason");
        QTest::addColumn<Reason>("adjustReason");
        const Reason fine = Reason::WithinLimits, none = Reason::None;
        QTest::newRow("LM337 without: problem") << Chip::LM337 << Package::TO220 << 0.0 << -1.0
                                                << Reason::OutputCapacitorMissing << none;
        QTest::newRow("LM337 4.7 uF: solid tantalum only")
            << Chip::LM337 << Package::TO220 << 4.7 << -1.0 << Reason::OutputCapacitorTantalumOnly
            << none;
        QTest::newRow("LM337 10 uF")
            << Chip::LM337 << Package::TO220 << 10.0 << -1.0 << fine << none;
        QTest::newRow("LM1117 10 uF with 10 uF Cadj: 22 uF needed")
            << Chip::LM1117 << Package::SOT223 << 10.0 << 10.0 << Reason::OutputCapacitorForAdjust
            << fine;
        QTest::newRow("LM1117 22 uF with 4.7 uF Cadj: Cadj below 6.631 uF")
            << Chip::LM1117 << Package::SOT223 << 22.0 << 4.7 << fine
            << Reason::AdjustCapacitorSmall;
        QTest::newRow("LM317 1000 pF alone rings") << Chip::LM317 << Package::TO220 << 0.001 << -1.0
                                                   << Reason::OutputCapacitorRings << none;
        QTest::newRow("LM317 none: not required")
            << Chip::LM317 << Package::TO220 << 0.0 << -1.0 << fine << none;
    }
    void typed_capacitors_are_judged()
    {
        QFETCH(Chip, chip);
        QFETCH(Package, package);
        QFETCH(double, output);
        QFETCH(double, adjust);
        QFETCH(Reason, outputReason);
        QFETCH(Reason, adjustReason);
        CheckInputs in = Chosen(chip, package);
        in.parts.output = output * uF;
        if (adjust >= 0)
            in.parts.adjust = adjust * uF;
        const AroundChipSection s = RunCheck(Voltage(5, 240, Series::E24, 720), in).aroundChip;
        QCOMPARE(s.outputCheck.reason, outputReason);
        QCOMPARE(s.adjustCheck.reason, adjustReason);
    }

    // A chip of one's own: its capacitors are not known here, the diodes are the LM317's.
    void an_own_chip_has_no_capacitor_figures()
    {
        CheckInputs in = Chosen(Chip::Own);
        in.ownChip.name = "AMS1117";
        in.ownChip.vrefMin = 1.2;
        in.ownChip.vrefTyp = 1.25;
        in.ownChip.vrefMax = 1.3;
        in.ownChip.iadjTyp = 50e-6;
        in.ownChip.iadjMax = 100e-6;
        in.parts.output = 47 * uF;
        const AroundChipSection s = RunCheck(Voltage(5, 240, Series::E24, 720), in).aroundChip;
        QVERIFY(s.ownChip);
        QVERIFY(!s.output.known);
        QVERIFY(!s.output.value);
        QCOMPARE(s.outputCheck.absence, Absence::NotApplicable);
        QCOMPARE(s.outputDiode, DiodeNeed::Yes);
        QCOMPARE(s.diodeSource, DiodeSource::Analogy);
        QVERIFY(!s.rejection);
    }

    // Wrong typed parts name their field; a capacitance of 0 is none fitted.
    void wrong_parts_name_their_field()
    {
        CheckInputs in = Chosen(Chip::LM317);
        in.parts.output = 0;
        in.parts.adjust = -1e-6;
        in.parts.outputRating = 0;
        in.parts.acceptedRipple = std::nan("");
        const Result result = RunCheck(Voltage(12, 240, Series::E24, 2000), in);
        QList<Input> named;
        for (const InputError& e : result.inputErrors)
            named << e.input;
        QCOMPARE(named, (QList<Input>{Input::OutputCapacitorRating, Input::AdjustCapacitor,
                                      Input::AcceptedRipple}));
        QCOMPARE(result.overall, Verdict::Problem);
        QCOMPARE(result.aroundChip.adjustCheck.absence, Absence::InvalidInput);
        QCOMPARE(result.aroundChip.outputCheck.reason, Reason::WithinLimits);
    }

    // Without the stage only the rejection: 65 - 20 lg(11.77/10) = 63.59 dB without Cadj,
    // 66 dB with it.
    void without_the_stage_the_rejection_alone()
    {
        CheckInputs in = Chosen(Chip::LM317);
        in.parts.acceptedRipple = 1e-3;
        const AroundChipSection s = RunCheck(Voltage(12, 240, Series::E24, 2000), in).aroundChip;
        QCOMPARE(Four(s.rejection), QStringLiteral("63.59"));
        QCOMPARE(Four(s.rejectionBypassed), QStringLiteral("66"));
        QVERIFY(!s.outputRipple);
        QCOMPARE(s.rippleCheck.absence, Absence::NotApplicable);
    }

    // With the stage: its ripple at the corner of Vin,min through the rejection used, judged
    // against the ripple accepted. The check with WithStage takes the caution.
    void with_the_stage_the_output_ripple()
    {
        StageInputs stage;
        stage.secondary = 18;
        stage.secondaryCurrent = 2;
        stage.regulation = Regulation::Measured;
        stage.noLoad = 19.8;
        stage.capacitance = 4700e-6;
        CheckInputs in = Chosen(Chip::LM317);
        in.load = 1;
        in.fromTransformer = true;
        in.stage = stage;
        in.parts.acceptedRipple = 1e-3;
        for (const bool bypassed : {false, true}) {
            in.parts.adjust = bypassed ? std::optional(10 * uF) : std::nullopt;
            StagedCheck staged =
                RunCheckWithStage(Voltage(12, 240, Series::E96, 2050), in, in.stage);
            QVERIFY(staged.stage.troughRipple);
            const Verdict before = staged.check.overall;
            WithStage(staged);
            const AroundChipSection& s = staged.check.aroundChip;
            const double used = bypassed ? 66 : 65 - 20 * std::log10(s.rippleOutput.value() / 10);
            QCOMPARE(s.rejectionUsed.value(), used);
            QCOMPARE(s.outputRipple.value(),
                     *staged.stage.troughRipple * std::pow(10.0, -used / 20));
            const Verdict expected = *s.outputRipple > 1e-3 ? Verdict::Caution : Verdict::Fine;
            QCOMPARE(s.rippleCheck.verdict, expected);
            QCOMPARE(staged.check.overall, std::max(before, expected));
        }
    }
};

QTEST_GUILESS_MAIN(AroundChipTest)
#include "test_around_chip.moc"

// The heatsink one has, typed by its catalogue figure, and a series resistor offered only where
// it eases a verdict. Every figure below is worked by hand in the rows' comments.
#include "DesignCases.h"

#include <QtTest>

using namespace designcases;

Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// 12 V from R2 240 ohms and the E24 nominal 2 kOhm at 5 %, 1 A, an LM317 in a TO-220 at 50 degC:
// Vout,min = 1.2 (1 + 1900 / 252) = 10.2476 V, the chip's current 1 + 1.3 / 228 = 1.0057 A.
const Calculation TwelveVolts = Voltage(12, 240, Series::E24, 2000);

CheckInputs OneAmp(double inputMax, std::optional<double> inputMin = std::nullopt)
{
    CheckInputs in;
    in.inputMax = inputMax;
    in.inputMin = inputMin;
    in.load = 1;
    in.package = Package::TO220;
    in.ambient = 50;
    return in;
}

}  // namespace

class TestDesignHeatsink : public QObject {
    Q_OBJECT

private slots:
    // With a heatsink typed its figure at the rise it sees is
    // thetaSA = (thetaCat (75 / P)^0.25)^0.8 and the junction Ta + P (5 + 1.5 + thetaSA).
    void the_junction_is_judged_with_the_typed_heatsink_data()
    {
        QTest::addColumn<double>("inputMax");
        QTest::addColumn<double>("heatsink");
        QTest::addColumn<QString>("atRise");
        QTest::addColumn<QString>("junction");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<Reason>("advice");
        // 16 V: P = 5.7524 * 1.0057 = 5.785 W; the heatsink needed 55 / 5.785 - 6.5 = 3.007
        // degC/W, by the catalogue 3.007 (5.785 * 3.007 / 75)^0.25 = 2.087: a large one.
        // (1.5 * 1.8975)^0.8 = 2.309; 50 + 5.785 * 8.809 = 101.0 degC, within the margin.
        QTest::newRow("16 V, 1.5 degC/W: enough")
            << 16.0 << 1.5 << "2.309"
            << "101.0" << Verdict::Fine << Reason::HeatsinkLarge;
        // (3 * 1.8975)^0.8 = 4.020; 50 + 5.785 * 10.520 = 110.9 degC, less than 20 degC short.
        QTest::newRow("16 V, 3 degC/W: within the margin")
            << 16.0 << 3.0 << "4.020"
            << "110.9" << Verdict::Caution << Reason::HeatsinkLarge;
        // (10 * 1.8975)^0.8 = 10.533; 50 + 5.785 * 17.033 = 148.5 degC, above 125.
        QTest::newRow("16 V, 10 degC/W: too small")
            << 16.0 << 10.0 << "10.533"
            << "148.5" << Verdict::Problem << Reason::HeatsinkLarge;
        // 19 V: P = 8.802 W leaves 55 / 8.802 - 6.5 = -0.25 degC/W: no heatsink can do it;
        // (0.5 (75 / 8.802)^0.25)^0.8 = 0.882, 50 + 8.802 * 7.382 = 115.0 degC.
        QTest::newRow("19 V, 0.5 degC/W: none would do")
            << 19.0 << 0.5 << "0.882"
            << "115.0" << Verdict::Caution << Reason::NoHeatsinkCanDoIt;
    }
    void the_junction_is_judged_with_the_typed_heatsink()
    {
        QFETCH(double, inputMax);
        QFETCH(double, heatsink);
        QFETCH(QString, atRise);
        QFETCH(QString, junction);
        QFETCH(Verdict, verdict);
        QFETCH(Reason, advice);
        CheckInputs in = OneAmp(inputMax);
        in.heatsink = heatsink;
        const Result r = RunCheck(TwelveVolts, in);
        RequireSound(r);
        const HeatSection& heat = r.heat;
        QCOMPARE(Printed(*heat.heatsinkAtRise, 3), atRise);
        QCOMPARE(Printed(*heat.junctionWithHeatsink, 1), junction);
        QCOMPARE(heat.junctionCheck.absence, Absence::None);
        QCOMPARE(heat.junctionCheck.verdict, verdict);
        // The junction without one stays as information; the needed heatsink is advice.
        QVERIFY(heat.junction);
        QCOMPARE(heat.coolingCheck.absence, Absence::NotApplicable);
        QCOMPARE(heat.coolingAdvice.absence, Absence::None);
        QCOMPARE(heat.coolingAdvice.reason, advice);
        // The overall verdict is the worst that was judged, the heatsink's junction included.
        QVERIFY(r.overall >= verdict);
    }

    // The same design without a heatsink typed: the junction without one is judged, the
    // cooling too; a heatsink typed for a board package is not one it can have.
    void without_a_heatsink_the_junction_and_cooling_are_judged_as_before()
    {
        const Result bare = RunCheck(TwelveVolts, OneAmp(16));
        QCOMPARE(bare.heat.junctionCheck.reason, Reason::JunctionAboveMaximum);
        QCOMPARE(bare.heat.coolingCheck.reason, Reason::HeatsinkLarge);
        QVERIFY(!bare.heat.junctionWithHeatsink);

        CheckInputs board = OneAmp(16);
        board.package = Package::D2PAK;
        board.heatsink = 1.5;
        const Result onBoard = RunCheck(TwelveVolts, board);
        QVERIFY(!onBoard.heat.heatsinkTyped);
        QVERIFY(!onBoard.heat.junctionWithHeatsink);
        QCOMPARE(onBoard.heat.coolingCheck.absence, Absence::None);
    }

    void a_heatsink_of_zero_or_below_is_a_wrong_input_data()
    {
        QTest::addColumn<double>("heatsink");
        QTest::addColumn<InputFault>("fault");
        QTest::newRow("zero") << 0.0 << InputFault::NotPositive;
        QTest::newRow("negative") << -1.0 << InputFault::Negative;
        QTest::newRow("not a number") << std::nan("") << InputFault::NotFinite;
    }
    void a_heatsink_of_zero_or_below_is_a_wrong_input()
    {
        QFETCH(double, heatsink);
        QFETCH(InputFault, fault);
        CheckInputs in = OneAmp(16);
        in.heatsink = heatsink;
        const Result r = RunCheck(TwelveVolts, in);
        QCOMPARE(r.inputErrors.size(), 1);
        QCOMPARE(r.inputErrors.front().input, Input::Heatsink);
        QCOMPARE(r.inputErrors.front().fault, fault);
        QCOMPARE(r.heat.junctionCheck.absence, Absence::InvalidInput);
    }

    // From 19 V (P = 8.802 W) the room for Rs is (Vin,min - 13.4837 - 3) / 1.0057.
    void a_series_resistor_is_offered_only_where_it_eases_a_verdict_data()
    {
        QTest::addColumn<double>("inputMin");
        QTest::addColumn<std::optional<double>>("heatsink");
        QTest::addColumn<double>("resistor");
        QTest::addColumn<Reason>("reason");
        QTest::addColumn<QString>("chipPower");
        // 17.6 V: room 1.110 ohms, Rs = 1 ohm; the chip 8.802 - 1.0057^2 * 0.95 = 7.841 W (it
        // takes 0.961 W), the heatsink 55 / 7.841 - 6.5 = 0.514, by the catalogue 0.247: forced
        // air, a problem as "none can do it" was; the junction 50 + 7.841 * 65 = 560 degC stays
        // a problem too.
        QTest::newRow("17.6 V: 1 ohm eases nothing")
            << 17.6 << std::optional<double>() << 1.0 << Reason::SeriesResistorTooLittle << "7.841";
        // 19 V: room 2.502 ohms, Rs = 2.2 ohms, the chip 6.688 W; the heatsink 1.723, by the
        // catalogue 1.079: a large one, a caution where none could do it before.
        QTest::newRow("19 V: 2.2 ohms makes the heatsink possible")
            << 19.0 << std::optional<double>() << 2.2 << Reason::SeriesResistorProposed << "6.688";
        // With a heatsink of 0.5 degC/W typed the junction with it, 115.0 degC, is a caution;
        // with 1 ohm, (0.5 (75 / 7.841)^0.25)^0.8 = 0.902 and 50 + 7.841 * 7.402 = 108.0 degC,
        // still one.
        QTest::newRow("17.6 V and a heatsink: 1 ohm eases nothing")
            << 17.6 << std::optional<double>(0.5) << 1.0 << Reason::SeriesResistorTooLittle
            << "7.841";
        // With 2.2 ohms, (0.5 (75 / 6.688)^0.25)^0.8 = 0.931 and 50 + 6.688 * 7.431 = 99.7 degC:
        // fine.
        QTest::newRow("19 V and a heatsink: 2.2 ohms clears the caution")
            << 19.0 << std::optional<double>(0.5) << 2.2 << Reason::SeriesResistorProposed
            << "6.688";
    }
    void a_series_resistor_is_offered_only_where_it_eases_a_verdict()
    {
        QFETCH(double, inputMin);
        QFETCH(std::optional<double>, heatsink);
        QFETCH(double, resistor);
        QFETCH(Reason, reason);
        QFETCH(QString, chipPower);
        CheckInputs in = OneAmp(19, inputMin);
        in.heatsink = heatsink;
        const Result r = RunCheck(TwelveVolts, in);
        RequireSound(r);
        const HeatSection& heat = r.heat;
        QCOMPARE(heat.seriesResistorCheck.reason, reason);
        QVERIFY(heat.seriesResistor);
        const SeriesResistor& rs = *heat.seriesResistor;
        QCOMPARE(Printed(*rs.chipPower, 3), chipPower);
        const bool proposed = reason == Reason::SeriesResistorProposed;
        QCOMPARE(proposed ? *rs.value : *rs.unhelpful, resistor);
        QCOMPARE(rs.value.has_value(), proposed);
        QCOMPARE(rs.unhelpful.has_value(), !proposed);
        QCOMPARE(heat.seriesResistorCheck.verdict, proposed ? Verdict::Fine : Verdict::Caution);
        if (heatsink && proposed) {
            QCOMPARE(Printed(*rs.junctionWithHeatsink, 1), QString("99.7"));
            QCOMPARE(rs.junctionCheck.verdict, Verdict::Fine);
        }
    }
};

QTEST_APPLESS_MAIN(TestDesignHeatsink)
#include "test_design_heatsink.moc"

// The check's own resistors, the bench supply and «Взять», through the real windows: the same
// band for the same resistors whichever names them, each kind of suggestion taken with its
// caution cleared, the series resistor's row, and nothing typed here reaching the main window.
// Run under both decimal separators.
//
// Hand-worked figures (formulas of the design check):
//   12 V, R2 240, E24 (5 %): nominal R1 2 kOhm; band 1.20 (1 + 1900/252) = 10.2476 V to
//     1.30 (1 + 2100/228) + 100u * 2100 = 13.4837 V; divider 1.20 / 252 = 4.762 mA (caution)
//   R2 for 10 mA: 1.20 / (10 mA * 1.05) = 114.29 Ohm: E24 110, R1 nearest
//     (12 - 1.25) / (1.25/110 + 50u) = 941.9: 910; divider 1.20 / 115.5 = 10.39 mA (fine)
//   19 V in at both ends, 1 A, TO-220, 50 degC: P = 8.7524 * 1.005702 = 8.802 W;
//     Rs = 2.2 Ohm (room 2.502), chip 6.688 W, Rs 2.336 W
//   bench supply 3 ... 12 V, R2 240, E24: Rf 240 + potentiometer 5 kOhm; guaranteed
//     1.30 (1 + 272/228) + 100u * 272 = 2.8781 V (shown 2,879: every build reaches it) to
//     1.20 (1 + 4228/252) = 21.33 V
#include "DesignCheckFixture.h"

#include <QScrollArea>

using trinor::check::Verdict;

class CheckOwnTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;
    TCheckInputs* inputs() { return ui.check()->inputs; }

    TNumberEdit* field(const char* name) { return ui.field(name); }

    // 12 V with R2 240 from E24, and the check open on it.
    void twelveVolts()
    {
        ui.click(ui.form->RadioButton4);
        ui.enter(QStringLiteral("12"));
        ui.calculate();
        ui.openCheck();
    }

private slots:
    void init() { ui.open(); }
    void cleanup() { ui.close(); }

    // Typed as own resistors, the main window's 2 kOhm and 240 Ohm give its band, to the digit.
    void own_resistors_give_the_main_windows_band()
    {
        twelveVolts();
        const QString band = ui.figure(QStringLiteral("band"));
        QCOMPARE(band, Numbers(QStringLiteral("от 10,25~В до 13,48~В")));
        const QString typical = ui.figure(QStringLiteral("typical"));
        ui.choose(inputs()->source, QStringLiteral("свои"));
        ui.type(field("ownR2"), QStringLiteral("240"));
        ui.type(field("ownR1"), QStringLiteral("2000"));
        ui.type(field("ownVoltage"), QStringLiteral("12"));
        QCOMPARE(ui.figure(QStringLiteral("band")), band);
        QCOMPARE(ui.figure(QStringLiteral("typical")), typical);
        QVERIFY(ui.check()->status->text().startsWith(QStringLiteral("Свои резисторы")));
        // The pins each sits between are in the captions.
        QCOMPARE(inputs()->findChild<QLabel*>(QStringLiteral("ownR2Label"))->text(),
                 QStringLiteral("R2 (ВЫХ–РЕГ), Ом:"));
        QCOMPARE(inputs()->findChild<QLabel*>(QStringLiteral("ownR1Label"))->text(),
                 QStringLiteral("R1 (РЕГ–общий), Ом:"));
        // The main window has not moved.
        QCOMPARE(ui.form->cb1->currentText(), QStringLiteral("240"));
    }

    // The divider's caution, taken: R2 110 with R1 910 from E24, and the caution clears.
    void taking_the_r2_for_the_minimum_load_clears_its_caution()
    {
        twelveVolts();
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("drawn"))), "caution");
        ui.take(QStringLiteral("drawn"));
        QCOMPARE(inputs()->ChosenSource(), trinor::design::Source::Own);
        QCOMPARE(field("ownR2")->text(), QStringLiteral("110"));
        QCOMPARE(field("ownR1")->text(), QStringLiteral("910"));
        QCOMPARE(field("ownVoltage")->text(), QStringLiteral("12"));
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("drawn"))), "fine");
        QVERIFY(ui.figure(QStringLiteral("drawn")).startsWith(Numbers("10,39~мА")));
    }

    // A pair, one resistor for R1, and the trimmer: each taken, the check runs on it.
    void every_kind_of_suggestion_can_be_taken()
    {
        twelveVolts();
        const QString pair = ui.figure(QStringLiteral("pair1"));
        ui.take(QStringLiteral("pair1"));
        QCOMPARE(inputs()->ChosenSource(), trinor::design::Source::Own);
        // "R2 = 110 Ом, R1 = 910 Ом: 11,93 В (...)": the typical value of the pair is the own one.
        QVERIFY2(pair.contains(field("ownR2")->text()), qPrintable(pair));
        QVERIFY2(pair.contains(ui.figure(QStringLiteral("typical"))), qPrintable(pair));

        ui.choose(inputs()->source, QStringLiteral("из главного окна"));
        const QString single = ui.figure(QStringLiteral("single"));
        ui.take(QStringLiteral("single"));
        // "2 кОм (−2,17 % от R1), 11,77 В": the typical value with that R1 is the own one.
        QVERIFY2(single.endsWith(ui.figure(QStringLiteral("typical"))), qPrintable(single));

        ui.choose(inputs()->source, QStringLiteral("из главного окна"));
        ui.take(QStringLiteral("trimmer"));
        QCOMPARE(inputs()->ChosenSource(), trinor::design::Source::Adjustable);
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("guaranteed"))), "fine");
        QVERIFY(!field("rangePot")->text().isEmpty());
        QVERIFY(ui.check()->picture->HasScale());
        QVERIFY(ui.check()->picture->Scale().targetHigh.has_value());
    }

    // Enter on a suggestion's value takes it as the button does.
    void enter_on_a_suggestion_takes_it()
    {
        twelveVolts();
        QLabel* value = ui.label(QStringLiteral("figure_drawn"));
        QVERIFY(value->accessibleDescription().contains(QStringLiteral("взять")));
        value->setFocus();
        QTest::keyClick(value, Qt::Key_Return);
        QCOMPARE(inputs()->ChosenSource(), trinor::design::Source::Own);
    }

    // 19 V in and 1 A: the heat is a problem and the row proposes Rs 2.2 Ohm.
    void the_series_resistor_row_names_its_value()
    {
        twelveVolts();
        ui.type(inputs()->vinMax, QStringLiteral("19"));
        ui.type(inputs()->vinMin, QStringLiteral("19"));
        ui.type(inputs()->loadCurrent, QStringLiteral("1000"));
        QCOMPARE(ui.figure(QStringLiteral("power")), Numbers("8,802~Вт"));
        const QString rs = ui.figure(QStringLiteral("seriesResistor"));
        QVERIFY2(rs.startsWith(Numbers("Rs = 2,2~Ом")), qPrintable(rs));
        QVERIFY2(rs.contains(Numbers("2,336~Вт")), qPrintable(rs));
        QCOMPARE(ui.figure(QStringLiteral("rsChipPower")), Numbers("6,688~Вт"));
        // Without the smallest input it asks for it.
        ui.type(inputs()->vinMin, QString());
        QVERIFY(ui.figure(QStringLiteral("seriesResistor")).contains(QStringLiteral("наименьшее")));
    }

    // The bench supply: its fields, its figures and its picture.
    void a_bench_supply_shows_its_guaranteed_range()
    {
        ui.openCheck();  // needs no calculation
        ui.choose(inputs()->source, QStringLiteral("регулируемый выход"));
        ui.type(field("rangeLow"), QStringLiteral("3"));
        ui.type(field("rangeHigh"), QStringLiteral("12"));
        ui.type(field("rangeR2"), QStringLiteral("240"));
        QCOMPARE(ui.figure(QStringLiteral("potParts")),
                 Numbers("Rf 240~Ом + потенциометр 5~кОм (подобраны)"));
        QVERIFY2(
            ui.figure(QStringLiteral("guaranteed")).startsWith(Numbers("от 2,879~В до 21,33~В")),
            qPrintable(ui.figure(QStringLiteral("guaranteed"))));
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("guaranteed"))), "fine");
        QVERIFY(ui.check()->copyButton->isEnabled());
        QVERIFY(ui.check()->PlainText().contains(QStringLiteral("Регулируемый выход")));
        // A bottom at 1.30 V is refused with what to type.
        ui.type(field("rangeLow"), QStringLiteral("1,3"));
        QVERIFY(ui.figure(QStringLiteral("input%1").arg(int(trinor::design::Input::RangeLow)))
                    .contains(QStringLiteral("задайте больше")));
    }

    // Own values out of range are named with the range to type; the report is untouched.
    void own_values_out_of_range_say_what_to_type()
    {
        twelveVolts();
        ui.choose(inputs()->source, QStringLiteral("свои"));
        ui.type(field("ownR2"), QStringLiteral("240"));
        ui.type(field("ownR1"), QStringLiteral("0,5"));
        const QString shown =
            ui.figure(QStringLiteral("input%1").arg(int(trinor::design::Input::R1)));
        QVERIFY2(shown.contains(Numbers("от 1~Ом до 10~МОм")), qPrintable(shown));
        ui.type(field("ownR1"), QString());
        QVERIFY(ui.figure(QStringLiteral("input%1").arg(int(trinor::design::Input::R1)))
                    .startsWith(QStringLiteral("не задано")));
    }
};

QTEST_MAIN(CheckOwnTest)
#include "test_check_own.moc"

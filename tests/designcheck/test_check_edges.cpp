// Designs at the edges of the check's rules, as the window shows them: a low-dropout bench
// supply whose top follows its load, a current regulator's largest input judged without the
// load's voltage, and a pair taken with the R2 tolerance it was chosen under. Run under both
// decimal separators.
//
// Hand-worked figures (formulas of the design check):
//   bench supply, LM1117-ADJ, SOT-223, 2 ... 4,65 V, R2 240, E24, 100 mA, inputs 7 and 6,5 V:
//     the chip carries 0.1 + 1.29/228 = 105.66 mA, its dropout there 1.300707 V, the headroom
//     1.800707 V: the top 6.5 - 1.800707 = 4.6993 V (shown 4,699), above 4,65: fine; the
//     knob's advice says the same 1,801 V and the dropout 1,301 V (not 1,9 and 1,4 V of 0.8 A).
//   100 mA, LM1117-ADJ in SOT-223, 24 V in, the load's voltage empty: above 20 V to ground.
//   5 V, R2 240, E12, R2 tolerance 0: best pair 120/330 (4,704 V); taken, the divider draws
//     1.20 / 120 = 10 mA, the chip's maximum minimum load: fine.
#include "DesignCheckFixture.h"

class CheckEdgesTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;
    TCheckInputs* inputs() { return ui.check()->inputs; }

private slots:
    void init() { ui.open(); }
    void cleanup() { ui.close(); }

    void a_low_dropout_bench_supply_tops_out_at_its_loads_headroom()
    {
        ui.enter(QStringLiteral("5"));
        ui.calculate();
        QVERIFY(ui.openCheck());
        ui.choose(inputs()->chip, QStringLiteral("LM1117-ADJ"));
        ui.choose(inputs()->package, QStringLiteral("SOT-223"));
        ui.choose(inputs()->source, QStringLiteral("регулируемый выход"));
        ui.type(ui.field("rangeLow"), QStringLiteral("2"));
        ui.type(ui.field("rangeHigh"), QStringLiteral("4,65"));
        ui.type(ui.field("rangeR2"), QStringLiteral("240"));
        ui.type(inputs()->vinMax, QStringLiteral("7"));
        ui.type(inputs()->vinMin, QStringLiteral("6,5"));
        ui.type(inputs()->loadCurrent, QStringLiteral("100"));
        const QString range = ui.figure(QStringLiteral("guaranteed"));
        QVERIFY2(range.contains(Numbers("до 4,699~В (задано")), qPrintable(range));
        QVERIFY2(range.endsWith(Numbers("верх — наименьшее входное без 1,801~В")),
                 qPrintable(range));
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("guaranteed"))), "fine");
        // Past the top, the knob's advice counts the same headroom and the dropout at 105,7 mA.
        const QString knob = ui.advice(QStringLiteral("knob"));
        QVERIFY2(knob.contains(Numbers("входного без 1,801~В")), qPrintable(knob));
        QVERIFY2(knob.contains(Numbers("меньше 1,301~В")), qPrintable(knob));
    }

    void a_current_regulators_input_is_judged_without_the_load_voltage()
    {
        ui.click(ui.form->RadioButton2);
        ui.enter(QStringLiteral("100"));
        ui.calculate();
        QVERIFY(ui.openCheck());
        ui.choose(inputs()->chip, QStringLiteral("LM1117-ADJ"));
        ui.choose(inputs()->package, QStringLiteral("SOT-223"));
        ui.type(inputs()->vinMax, QStringLiteral("24"));
        QCOMPARE(ui.figure(QStringLiteral("difference")),
                 Numbers("вход 24~В (вход относительно общего не больше 15~В, предельно 20~В); "
                         "разность в работе не посчитана: нужно «Напряжение на нагрузке, В»"));
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("difference"))), "problem");
        QVERIFY(ui.advice(QStringLiteral("difference")).contains(Numbers("выше 20~В")));
    }

    void a_pair_taken_keeps_the_r2_tolerance_it_was_chosen_under()
    {
        ui.click(ui.form->RadioButton3);
        ui.enter(QStringLiteral("5"));
        ui.calculate();
        QVERIFY(ui.openCheck());
        ui.type(ui.field("r2Tolerance"), QStringLiteral("0"));
        QVERIFY(ui.figure(QStringLiteral("pair1")).startsWith(Numbers("R2 = 120~Ом, R1 = 330~Ом")));
        ui.take(QStringLiteral("pair1"));
        QVERIFY2(ui.figure(QStringLiteral("drawn")).startsWith(Numbers("10~мА")),
                 qPrintable(ui.figure(QStringLiteral("drawn"))));
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("drawn"))), "fine");
        QCOMPARE(ui.field("r2Tolerance")->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(CheckEdgesTest)
#include "test_check_edges.moc"

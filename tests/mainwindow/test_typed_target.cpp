// The design check takes the main window's target as it was typed, in double precision, while
// the main window's own texts stay as they are. Typed into the real main window, read from the
// real check window; run under both decimal separators.
//
// Hand-worked figures (trimmer rule, LM317, both tolerances 0, E12):
//   4,6 V over R2 750: R1lo = (4.6 - 1.30) / (1.30/750 + 100u) = 3.3 / 0.00183333 = 1800 exactly,
//     so Rf = 1.8 kOhm fits on the limit; R1hi = (4.6 - 1.20) / (1.20/750) = 2125;
//     0.8 Rp >= 2125 - 1800 = 325: Rp = 500. In single precision 4.5999999 gives R1lo 1799.99996
//     and Rf 1.5 kOhm, with Rp 1 kOhm.
//   2,7 V over R2 240: R1lo = 1.4 / (1.30/240 + 100u) = 253.78: Rf = 220; R1hi = 1.5 / (1.20/240)
//     = 300 exactly; 0.8 Rp >= 80: Rp = 100 on the limit. In single precision 2.7000000477
//     wants 80.0000095: Rp = 200.
//   The main window's own nominal stays its own: 750 (4.6/1.25 - 1) = 2010: 2,2 kOhm of E12;
//     240 (2.7/1.25 - 1) = 278.4: 270 Ohm.
#include "../designcheck/DesignCheckFixture.h"

class TypedTargetTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;

    // The voltage regulator at `volts` over `r2` with E12, the check open on it with both
    // tolerances 0.
    void calculateExactly(const QString& volts, const QString& r2)
    {
        ui.click(ui.form->RadioButton3);
        ui.chooseR2(r2);
        ui.enter(volts);
        ui.calculate();
        QVERIFY(ui.openCheck());
        ui.type(ui.field("r1Tolerance"), QStringLiteral("0"));
        ui.type(ui.field("r2Tolerance"), QStringLiteral("0"));
    }

private slots:
    void init() { ui.open(); }
    void cleanup() { ui.close(); }

    void the_trimmer_is_sized_for_the_voltage_as_typed_data()
    {
        QTest::addColumn<QString>("volts");
        QTest::addColumn<QString>("r2");
        QTest::addColumn<QString>("trimmer");
        QTest::addColumn<QString>("mainR1");
        QTest::newRow("4,6 V over 750: the fixed part on its limit")
            << QStringLiteral("4,6") << QStringLiteral("750")
            << QStringLiteral("1,8~кОм + подстроечный 500~Ом") << QStringLiteral("2,2 кОм");
        QTest::newRow("2,7 V over 240: the trimmer on its limit")
            << QStringLiteral("2,7") << QStringLiteral("240")
            << QStringLiteral("220~Ом + подстроечный 100~Ом") << QStringLiteral("270 Ом");
    }
    void the_trimmer_is_sized_for_the_voltage_as_typed()
    {
        QFETCH(QString, volts);
        QFETCH(QString, r2);
        QFETCH(QString, trimmer);
        QFETCH(QString, mainR1);
        calculateExactly(volts, r2);
        QCOMPARE(ui.figure(QStringLiteral("trimmer")), Numbers(trimmer));
        // The main window's own answer is as it was.
        QCOMPARE(ui.form->st2->text(), Local(mainR1));
    }

    // An entry edited but not calculated is not the calculation: the check keeps the decimal
    // that was calculated (4,6 V), not the new text, nor the single-precision 4.5999999.
    void an_entry_edited_since_is_not_taken()
    {
        ui.click(ui.form->RadioButton3);
        ui.chooseR2(QStringLiteral("750"));
        ui.enter(QStringLiteral("4,6"));
        ui.calculate();
        ui.enter(QStringLiteral("9"));
        QVERIFY(ui.openCheck());
        ui.type(ui.field("r1Tolerance"), QStringLiteral("0"));
        ui.type(ui.field("r2Tolerance"), QStringLiteral("0"));
        QVERIFY2(ui.check()->status->text().contains(Numbers(QStringLiteral("4,6~В"))),
                 qPrintable(ui.check()->status->text()));
        QCOMPARE(ui.figure(QStringLiteral("trimmer")), Numbers("1,8~кОм + подстроечный 500~Ом"));
    }
};

QTEST_MAIN(TypedTargetTest)
#include "test_typed_target.moc"

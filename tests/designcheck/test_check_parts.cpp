// The parts around the chip through the real check window: a capacitor typed into its field is
// judged, and its verdict, the diode it calls for and the summary's line stand in the copied
// text. Run under both separators.
//
// Hand-worked figures: 12 V, R2 240, E24 (R1 2 kOhm): worst top 13.48 V, so a 16 V output
// capacitor (0.9 x 16 = 14.4 V) and a 10 V one beyond its rating. 47 uF is above the LM317's
// 25 uF: the diode from OUT to IN (anode at OUT). The LM337 needs 1 uF solid tantalum or 10 uF
// aluminium: none is a problem, 4.7 uF a caution.
#include "CheckSummary.h"
#include "DesignCheckFixture.h"

class CheckPartsTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;
    TCheckInputs* inputs() { return ui.check()->inputs; }

private slots:
    void init() { ui.open(); }
    void cleanup() { ui.close(); }

    void a_typed_capacitor_is_judged_in_the_copied_text_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("microfarads");
        QTest::addColumn<QString>("volts");
        QTest::addColumn<QStringList>("lines");  // present in the copied text, in this order
        QTest::addColumn<QString>("summary");    // a link of the summary; empty: none of ours
        QTest::newRow("LM317 47 uF at 16 V: the OUT-IN diode")
            << "LM317"
            << "47"
            << "16"
            << QStringList{"Конденсатор на выходе, ваш: 47~мкФ — норма",
                           "Напряжение конденсатора на выходе, ваше: 16~В (на нём до "
                           "13,48~В) — норма",
                           "Защитный диод ВЫХ–ВХ: нужен: 1N4002, анод к ВЫХ, катод к ВХ. На "
                           "выходе 47~мкФ — больше 25~мкФ: при замыкании входа конденсатор "
                           "разрядится через микросхему и повредит её, диод проводит этот ток "
                           "в обход."}
            << "";
        QTest::newRow("LM317 at 10 V: beyond its rating")
            << "LM317"
            << "47"
            << "10"
            << QStringList{"Напряжение конденсатора на выходе, ваше: 10~В (на нём до 13,48~В) — "
                           "проблема. Напряжение на конденсаторе выше его номинала: он пробьётся "
                           "или вздуется. Возьмите на 16~В."}
            << "Детали вокруг микросхемы: Напряжение конденсатора на выходе, ваше — проблема";
        QTest::newRow("LM337 without one: a problem")
            << "LM337"
            << "0"
            << ""
            << QStringList{"Конденсатор на выходе, ваш: нет — проблема. Стабилизатор возбудится: "
                           "нужен не меньше 1~мкФ."}
            << "Детали вокруг микросхемы: Конденсатор на выходе, ваш — проблема";
        QTest::newRow("LM337 4,7 uF: solid tantalum only")
            << "LM337"
            << "4,7"
            << ""
            << QStringList{"Конденсатор на выходе, ваш: 4,7~мкФ — внимание. Годится только "
                           "твёрдый танталовый; алюминиевый нужен не меньше 10~мкФ."}
            << "Детали вокруг микросхемы: Конденсатор на выходе, ваш — внимание";
    }
    void a_typed_capacitor_is_judged_in_the_copied_text()
    {
        QFETCH(QString, chip);
        QFETCH(QString, microfarads);
        QFETCH(QString, volts);
        QFETCH(QStringList, lines);
        QFETCH(QString, summary);
        ui.click(ui.form->RadioButton4);
        ui.enter(QStringLiteral("12"));
        ui.calculate();
        ui.openCheck();
        ui.choose(inputs()->chip, chip);
        ui.type(ui.field("outputCapacitor"), microfarads);
        if (!volts.isEmpty())
            ui.type(ui.field("outputCapacitorRating"), volts);
        const QStringList copied = ui.check()->PlainText().split(u'\n');
        qsizetype from = 0;
        for (const QString& line : Numbers(lines)) {
            const qsizetype at = copied.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing: ") + line));
            from = at + 1;
        }
        QStringList links;
        for (QWidget* link : ui.check()->summary->Links())
            links << DesignCheckFixture::Seen(static_cast<QLabel*>(link)->text());
        const QStringList ours = links.filter(QStringLiteral("Детали вокруг микросхемы"));
        QCOMPARE(ours, summary.isEmpty() ? QStringList() : QStringList{summary});
        // The field itself is listed with the inputs as typed.
        QVERIFY(copied.contains(Numbers(QStringLiteral("Конденсатор на выходе, мкФ: ")) +
                                Numbers(microfarads)));
    }
};

QTEST_MAIN(CheckPartsTest)
#include "test_check_parts.moc"

// What the check says is what holds, through the real windows: a circuit that cannot work is
// judged rather than refused, «норма» never stands where a check was left out, and the advice
// can be followed: the headroom's remedies worked out (and, followed, doing what they said),
// one's own chip's fields named as its form names them, the negative regulator in magnitudes,
// and the main window's new calculation never judged in silence. Run under both separators.
//
// Hand-worked figures (formulas of the design check):
//   12 V, R2 240, E24 (5 %), nominal R1 2 kOhm: worst top 1.30 (1 + 2100/228) + 100u * 2100 =
//     13.4837 V. 10 V in: headroom 10 - 13.4837 < 0, the input below the output.
//   150 mA, E24: R1 8.2 Ohm; 11 V in with 12 V on the load: 11 - 12 - 1.30 < 0.
//   3,3 V, R2 240, LM1117-ADJ in SOT-223, 5 V in, 500 mA: E24 R1 390: top 1.29 (1 + 409.5/228)
//     + 120u * 409.5 = 3.656 V, headroom 1.344 V below the dropout 1.351 V at 0.5057 A (on the
//     line from 1.35 V at 0.5 A to 1.40 V at 0.8 A): a problem. The smallest input for the
//     caution's 1.851 V: 3.656 + 1.851 = 5.507 V; the highest top 5 V leaves: 5 - 1.851 =
//     3.149 V. E48 (2 %), R1 402: top 1.29 (1 + 410.04/235.2) + 120u * 410.04 =
//     3.588 V, headroom 1.412 V: above the dropout, below 1.851 V: a caution.
//   LM337, 12 V, R2 240, E24, -20 V only, 300 mA: the input that leaves 3 V under load is
//     13.4837 + 3 = 16.4837 V: «по модулю не меньше 16,49 В».
//   LM350 in TO-220 from 9 V at 2 A, 5 V, R2 240, E24 (R1 750): Vmin 1.19 (1 + 712.5/252) =
//     4.5546 V, (9 - 4.5546) (2 + 1.30/228) = 8.916 W, and no datasheet gives its θJA or θJC.
//   12 V from 40 V at 1 A: (40 - 10.2476) (1 + 1.30/228) = 29.92 W.
#include "../support/OwnChips.h"
#include "CheckSummary.h"
#include "DesignCheckFixture.h"
#include "OwnChipForm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QSet>

using trinor::check::Verdict;
using trinor::design::OwnChip;

Q_DECLARE_METATYPE(OwnChip)

namespace {

// Every «name» in a text.
QStringList QuotedNames(const QString& text)
{
    QStringList names;
    static const QRegularExpression quoted(QStringLiteral("«([^»]*)»"));
    for (const QRegularExpressionMatch& match : quoted.globalMatch(text))
        names << match.captured(1);
    return names;
}

// What a user can find by name in a window: its labels (without their colon), buttons, check
// boxes and list items.
QSet<QString> NamesIn(const QWidget* window)
{
    QSet<QString> names;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        QString text = DesignCheckFixture::Seen(label->text());
        if (text.endsWith(u':'))
            text.chop(1);
        names << text;
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        names << button->text().remove(u'&');
    for (const QComboBox* box : window->findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
    return names;
}

}  // namespace

class CheckJudgedTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;
    TCheckInputs* inputs() { return ui.check()->inputs; }

    void voltage(QRadioButton* series, const QString& volts, const QString& r2)
    {
        ui.click(ui.form->RadioButton1);
        ui.click(series);
        ui.chooseR2(r2);
        ui.enter(volts);
        ui.calculate();
    }
    void current(QRadioButton* series, const QString& milliamps)
    {
        ui.click(ui.form->RadioButton2);
        ui.click(series);
        ui.enter(milliamps);
        ui.calculate();
    }
    void type(std::initializer_list<std::pair<const char*, QString>> fields)
    {
        for (const auto& [name, text] : fields)
            ui.type(ui.field(name), text);
    }

    // The summary's links as they read, top to bottom.
    QStringList links()
    {
        QStringList texts;
        for (QWidget* link : ui.check()->summary->Links())
            texts << DesignCheckFixture::Seen(static_cast<QLabel*>(link)->text());
        return texts;
    }
    QString overallWord() { return ui.check()->overall->text(); }
    QString overallNote()
    {
        QLabel* note = ui.check()->summary->overallNote;
        return note->isVisibleTo(ui.check()) ? note->text() : QString();
    }
    // Any figure of the section of wrong inputs.
    bool refused()
    {
        return ui.check()
                   ->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^figure_input")))
                   .size() > 0;
    }

private slots:
    void init() { ui.open(); }
    void cleanup() { ui.close(); }

    // An input below the output is a design a user may type to see what happens: judged.
    void an_input_below_the_output_is_judged_not_refused_data()
    {
        QTest::addColumn<bool>("voltageMode");
        QTest::addColumn<QString>("advice");
        QTest::newRow("10 V into a 12 V regulator") << true << "Вход ниже выхода";
        QTest::newRow("11 V into a 150 mA regulator with 12 V on its load")
            << false << "Вход ниже напряжения на нагрузке";
    }
    void an_input_below_the_output_is_judged_not_refused()
    {
        QFETCH(bool, voltageMode);
        QFETCH(QString, advice);
        if (voltageMode) {
            voltage(ui.form->RadioButton4, QStringLiteral("12"), QStringLiteral("240"));
            ui.openCheck();
            type({{"vinMax", QStringLiteral("10")}, {"loadCurrent", QStringLiteral("300")}});
        } else {
            current(ui.form->RadioButton4, QStringLiteral("150"));
            ui.openCheck();
            type({{"vinMax", QStringLiteral("11")}, {"loadVoltage", QStringLiteral("12")}});
        }
        QVERIFY(!refused());
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("headroom"))), "problem");
        QVERIFY2(ui.advice(QStringLiteral("headroom")).startsWith(advice),
                 qPrintable(ui.advice(QStringLiteral("headroom"))));
        QVERIFY(links().contains(
            QStringLiteral("Нагрев и входное напряжение: Запас по напряжению — проблема")));
        QCOMPARE(overallWord(), QStringLiteral("проблема"));
    }

    // Hotter around than the chip may ever be: judged, whatever else is typed.
    void an_ambient_above_the_chips_limit_is_judged_not_refused()
    {
        voltage(ui.form->RadioButton4, QStringLiteral("12"), QStringLiteral("240"));
        ui.openCheck();
        type({{"ambient", QStringLiteral("130")}});
        QVERIFY(!refused());
        QCOMPARE(ui.figure(QStringLiteral("ambient")),
                 Numbers(QStringLiteral("130~°C — выше предела кристалла 125~°C")));
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("ambient"))), "problem");
        QVERIFY(
            ui.advice(QStringLiteral("ambient")).contains(QStringLiteral("при любой мощности")));
        QCOMPARE(links().front(), QStringLiteral("Нагрев и входное напряжение: Температура вокруг "
                                                 "микросхемы — проблема"));
        // At the limit itself there is nothing to say.
        type({{"ambient", QStringLiteral("125")}});
        QCOMPARE(ui.figure(QStringLiteral("ambient")), QStringLiteral("(none)"));
    }

    // An order that cannot be stays a typing error, and names the field it is compared with.
    void the_smallest_input_above_the_largest_stays_a_typing_error()
    {
        voltage(ui.form->RadioButton4, QStringLiteral("12"), QStringLiteral("240"));
        ui.openCheck();
        type({{"vinMax", QStringLiteral("15")}, {"vinMin", QStringLiteral("18")}});
        QVERIFY(refused());
        const QString key = QStringLiteral("input%1").arg(int(trinor::design::Input::InputMin));
        QCOMPARE(ui.figure(key),
                 QStringLiteral("больше, чем в поле «Входное напряжение, наибольшее, В»: "
                                "наименьшее входное не может быть больше наибольшего"));
    }

    // Never «норма» where a check was left out: the verdict says which fields would make them,
    // the summary lists them as links after the problems and cautions.
    void never_fine_where_a_check_was_left_out_data()
    {
        QTest::addColumn<int>("design");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("link");
        QTest::newRow("one's own chip with only its typical reference")
            << 0 << "не всё проверено"
            << "— задайте в «Своя микросхема...» «Vref мин., В» и «Vref макс., В»"
            << "задайте «Vref мин., В» и «Vref макс., В»";
        QTest::newRow("a current regulator with the load's voltage empty")
            << 1 << "не всё проверено"
            << "— задайте «Напряжение на нагрузке, В»"
            << "задайте «Напряжение на нагрузке, В»";
        QTest::newRow("an LM350 in TO-220 from 9 V at 2 A")
            << 2 << "внимание"
            << "— не всё проверено, задайте «θJA кристалл–воздух, °C/Вт» и «θJC кристалл–корпус, "
               "°C/Вт»"
            << "Не проверено: Температура кристалла без радиатора — задайте «θJA "
               "кристалл–воздух, °C/Вт»";
    }
    void never_fine_where_a_check_was_left_out()
    {
        QFETCH(int, design);
        QFETCH(QString, word);
        QFETCH(QString, note);
        QFETCH(QString, link);
        if (design == 0) {
            voltage(ui.form->RadioButton4, QStringLiteral("12"), QStringLiteral("240"));
            ui.openCheck();
            OwnChip chip;
            chip.name = "Только Vref";
            chip.vrefTyp = 1.25;
            inputs()->SetOwnChip(chip, true);
        } else if (design == 1) {
            current(ui.form->RadioButton4, QStringLiteral("150"));
            ui.openCheck();
            type({{"vinMax", QStringLiteral("20")}});
        } else {
            voltage(ui.form->RadioButton4, QStringLiteral("5"), QStringLiteral("240"));
            ui.openCheck();
            ui.choose(inputs()->chip, QStringLiteral("LM350"));
            ui.choose(inputs()->package, QStringLiteral("TO-220"));
            type({{"vinMax", QStringLiteral("9")}, {"loadCurrent", QStringLiteral("2000")}});
            QCOMPARE(ui.figure(QStringLiteral("power")), Numbers(QStringLiteral("8,916~Вт")));
        }
        QCOMPARE(overallWord(), word);
        QCOMPARE(overallNote(), note);
        const QStringList shown = links();
        qsizetype first = -1;
        for (qsizetype i = 0; i < shown.size(); ++i)
            if (shown[i].startsWith(QStringLiteral("Не проверено:")) && first < 0)
                first = i;
        QVERIFY2(first >= 0, qPrintable(shown.join(u'\n')));
        // After every problem and caution, and only checks left out from there on.
        for (qsizetype i = 0; i < shown.size(); ++i)
            QCOMPARE(shown[i].startsWith(QStringLiteral("Не проверено:")), i >= first);
        QVERIFY2(std::any_of(shown.begin(), shown.end(),
                             [&](const QString& each) { return each.contains(link); }),
                 qPrintable(shown.join(u'\n')));
        // The link brings its figure into view.
        QWidget* linked = ui.check()->summary->Links()[first];
        linked->setFocus();
        QTest::keyClick(linked, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget()->objectName().startsWith(QStringLiteral("figure_")));
        QVERIFY(!overallWord().contains(QStringLiteral("норма")));
    }

    // Everything typed and judged: «норма» may stand.
    void fine_where_everything_was_judged()
    {
        current(ui.form->RadioButton4, QStringLiteral("100"));
        ui.openCheck();
        type({{"vinMax", QStringLiteral("12")},
              {"vinMin", QStringLiteral("12")},
              {"loadVoltage", QStringLiteral("5")}});
        QCOMPARE(overallWord(), QStringLiteral("норма"));
        QCOMPARE(overallNote(), QString());
        QVERIFY(links().isEmpty());
    }

    // The chip's power is what the heat's verdicts judge: no verdict word of its own.
    void the_chips_power_carries_no_verdict_of_its_own()
    {
        voltage(ui.form->RadioButton4, QStringLiteral("12"), QStringLiteral("240"));
        ui.openCheck();
        type({{"vinMax", QStringLiteral("40")}, {"loadCurrent", QStringLiteral("1000")}});
        QCOMPARE(ui.figure(QStringLiteral("power")), Numbers(QStringLiteral("29,92~Вт")));
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("power"))), "none");
        QVERIFY(!ui.check()->PlainText().contains(QStringLiteral("29,92") + QChar(0xA0) +
                                                  QStringLiteral("Вт — норма")));
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("junction"))), "problem");
    }

    // The headroom's problem says what clears it, with figures; followed, each does what it said.
    void the_headroom_advice_worked_out_can_be_followed()
    {
        voltage(ui.form->RadioButton4, QStringLiteral("3,3"), QStringLiteral("240"));
        ui.openCheck();
        ui.choose(inputs()->chip, QStringLiteral("LM1117-ADJ"));
        ui.choose(inputs()->package, QStringLiteral("SOT-223"));
        type({{"vinMax", QStringLiteral("5")},
              {"vinMin", QStringLiteral("5")},
              {"loadCurrent", QStringLiteral("500")}});
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("headroom"))), "problem");
        const QString advice = ui.advice(QStringLiteral("headroom"));
        for (const QString& way : {
                 Numbers("поднимите наименьшее входное напряжение до 5,507~В"),
                 Numbers("или уменьшите выходное: при разбросе оно должно быть не выше 3,149~В "
                         "(сейчас до 3,656~В)"),
                 Numbers("или возьмите ряд E48 (2~%): запас станет 1,412~В — внимание"),
             })
            QVERIFY2(advice.contains(way), qPrintable(advice + u'\n' + way));

        // The tighter series, chosen in the main window: the caution it promised.
        voltage(ui.form->RadioButton5, QStringLiteral("3,3"), QStringLiteral("240"));
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("headroom"))), "caution");
        QVERIFY(ui.figure(QStringLiteral("headroom")).startsWith(Numbers("1,412~В")));

        // The larger input: the headroom is sound.
        voltage(ui.form->RadioButton4, QStringLiteral("3,3"), QStringLiteral("240"));
        type({{"vinMax", QStringLiteral("5,507")}, {"vinMin", QStringLiteral("5,507")}});
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("headroom"))), "fine");
    }

    // Every field a text names about one's own chip is a field its form or the check shows,
    // under that very name; whichever figures are left empty.
    void own_chip_texts_name_fields_that_exist_data()
    {
        QTest::addColumn<OwnChip>("chip");
        OwnChip typicalOnly;
        typicalOnly.name = "Только Vref";
        typicalOnly.vrefTyp = 1.25;
        QTest::newRow("only the typical reference") << typicalOnly;
        const auto without = [](auto member) {
            OwnChip chip = Lm317AsOwnChip("Без цифры");
            chip.*member = std::nullopt;
            return chip;
        };
        QTest::newRow("no Iadj max") << without(&OwnChip::iadjMax);
        QTest::newRow("no typical minimum load") << without(&OwnChip::minimumLoadTypical);
        QTest::newRow("no largest difference") << without(&OwnChip::largestDifference);
        QTest::newRow("no headroom for the caution") << without(&OwnChip::specifiedHeadroom);
        QTest::newRow("no dropout headroom") << without(&OwnChip::dropoutHeadroom);
        QTest::newRow("no current limit") << without(&OwnChip::limitCurrent);
        QTest::newRow("half a second limit point") << without(&OwnChip::limitDifference2);
        QTest::newRow("no Tj,max") << without(&OwnChip::tjMax);
        QTest::newRow("no thetaJA") << without(&OwnChip::thetaJA);
        QTest::newRow("no thetaJC") << without(&OwnChip::thetaJC);
        OwnChip wrong = Lm317AsOwnChip("Неверная");
        wrong.vrefMax = 9;
        QTest::newRow("a reference out of range") << wrong;
    }
    void own_chip_texts_name_fields_that_exist()
    {
        QFETCH(OwnChip, chip);
        voltage(ui.form->RadioButton4, QStringLiteral("12"), QStringLiteral("240"));
        ui.openCheck();
        inputs()->SetOwnChip(chip, true);
        // Hot enough that every heat check is wanted.
        type({{"vinMax", QStringLiteral("20")},
              {"vinMin", QStringLiteral("18")},
              {"loadCurrent", QStringLiteral("1000")},
              {"thetaJc", QString()},
              {"thetaJa", QString()}});
        QSet<QString> names = NamesIn(ui.check()) + NamesIn(ui.form.get());
        {
            TOwnChipForm form(inputs()->OwnChip(), ui.check());
            names += NamesIn(&form);
        }
        QStringList texts{overallNote()};
        texts << links();
        for (const QLabel* label : ui.check()->figures->findChildren<QLabel*>())
            if (label->isVisibleTo(ui.check()))
                texts << DesignCheckFixture::Seen(label->text());
        QStringList named;
        for (const QString& text : texts)
            named << QuotedNames(text);
        QVERIFY(!named.isEmpty());
        for (const QString& name : named)
            QVERIFY2(names.contains(name), qPrintable(name));
    }

    // The negative regulator's heading and limits read as its figures do: in magnitude.
    void the_negative_regulator_reads_in_magnitudes()
    {
        voltage(ui.form->RadioButton4, QStringLiteral("12"), QStringLiteral("240"));
        ui.openCheck();
        ui.choose(inputs()->chip, QStringLiteral("LM337"));
        type({{"vinMax", QStringLiteral("-20")}, {"loadCurrent", QStringLiteral("300")}});
        QVERIFY2(ui.check()->status->text().startsWith(
                     Numbers(QStringLiteral("Стабилизатор напряжения −12~В:"))),
                 qPrintable(ui.check()->status->text()));
        const QString advice = ui.advice(QStringLiteral("headroom"));
        QVERIFY2(advice.contains(Numbers(QStringLiteral("по модулю не меньше 16,49~В"))),
                 qPrintable(advice));
        QVERIFY(!advice.contains(QStringLiteral("не ниже −")));
    }

    // After «Взять» the check judges its own resistors; a new calculation in the main window is
    // said at the top with the way back, never judged in silence.
    void a_new_calculation_after_taking_is_said_with_the_way_back()
    {
        voltage(ui.form->RadioButton4, QStringLiteral("12"), QStringLiteral("240"));
        ui.openCheck();
        ui.take(QStringLiteral("drawn"));
        QCOMPARE(inputs()->ChosenSource(), trinor::design::Source::Own);
        TLeftNotice* notice = ui.check()->leftNotice;
        QVERIFY(!notice->isVisibleTo(ui.check()));

        ui.enter(QStringLiteral("9"));
        ui.calculate();
        QVERIFY(notice->isVisibleTo(ui.check()));
        QCOMPARE(notice->text->text(),
                 Numbers(QStringLiteral("В главном окне новый расчёт (Стабилизатор напряжения "
                                        "9~В: R2 = 240~Ом, R1 = 1,5~кОм (ряд E24)), а здесь "
                                        "проверяются свои резисторы.")));
        // Still the taken resistors until the user says otherwise.
        QVERIFY(ui.check()->status->text().startsWith(QStringLiteral("Свои резисторы")));
        QTest::mouseClick(notice->back, Qt::LeftButton);
        QCOMPARE(inputs()->ChosenSource(), trinor::design::Source::MainWindow);
        QVERIFY(!notice->isVisibleTo(ui.check()));
        QVERIFY(ui.check()->status->text().startsWith(
            Numbers(QStringLiteral("Стабилизатор напряжения 9~В"))));
    }
};

QTEST_MAIN(CheckJudgedTest)
#include "test_check_judged.moc"

// The design check window through its widgets, fed by the real main window: the menu and F3,
// the figures of hand-worked cases, its own inputs, mode switch, series and R2 changes, the
// copy to the clipboard, accessibility and the help topic. Run under both decimal separators.
//
// Hand-worked figures (formulas of the design check):
//   5 V, R2 240, E96 (t1 = t2 = 1 %): nominal R1 715
//     Vtyp = 1.25 (1 + 715/240) + 50u * 715                     = 5.00971 V
//     Vmin = 1.20 (1 + 707.85/242.4)                            = 4.70421 V   (-5.92 %)
//     Vmax = 1.30 (1 + 722.15/237.6) + 100u * 722.15            = 5.32337 V   (+6.47 %)
//     R1 counting Iadj = 3.75 / (1.25/240 + 50u)                = 713.154 Ohm
//     divider = 1.20 / 242.4                                    = 4.9505 mA
//   with Vin 12 V, load 500 mA, LM317 in TO-220, Ta 50, thetaCS 1.5:
//     P = (12 - 4.70421) (0.5 + 1.30/237.6)                     = 3.68781 W
//     Tj = 50 + 3.68781 * 65                                    = 289.708 degC  (> 125: problem)
//     thetaSA = (125 - 20 - 50) / 3.68781 - 5 - 1.5             = 8.41399 degC/W
//     headroom = 12 - 5.32337 = 6.67663 V; difference = 12 - 4.70421 = 7.29579 V
//     current = 0.5 + 1.30/237.6 = 0.505471 A against 1.5 A (difference below 15 V)
//   100 mA, E24 (t1 = 5 %): exact R1 12.5, nominal 13 (12.5/12 >= 13/12.5: the tie goes up)
//     Ityp = 1.25/13 + 50u = 96.2038 mA; Imin = 1.20/13.65 = 87.912 mA (-12.1 %);
//     Imax = 1.30/12.35 + 100u = 105.363 mA (+5.36 %); R1 counting Iadj = 1.25/0.09995 = 12.5063
//   5 V, R2 240, E12 (10 %): nominal R1 680; Vtyp = 1.25 (1 + 680/240) + 50u * 680 = 4.82567 V
//   5 V, R2 1000, E96: exact R1 3000, nominal 3010; Vtyp = 1.25 * 4.01 + 50u * 3010 = 5.163 V;
//     divider 1.20 / 1010 = 1.188 mA, below the typical 3.5 mA: a problem
#include "../about/HelpFixture.h"
#include "../support/Palettes.h"
#include "BandPicture.h"
#include "CheckSummary.h"
#include "DesignCheckFixture.h"
#include "FigurePanel.h"
#include "PinoutPicture.h"

#include <QAccessible>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>

#include <functional>

using trinor::check::Verdict;
// Lets a QVariant hold an optional verdict as a value of its own type. The macro has to stand at
// global scope, outside the class and any namespace.
Q_DECLARE_METATYPE(std::optional<trinor::check::Verdict>)

class DesignCheckTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;
    // Asks the fixture on each call instead of keeping the pointer, so a test reads the window
    // that init() has opened for it. The fixture keeps ownership.
    TForm1* form() { return ui.form.get(); }

    // Compares the verdicts by name, so a failure prints words and not enum numbers. A failed
    // QCOMPARE returns from this helper alone: the test is marked as failed, but the lines after
    // the call still run.
    void checkVerdict(const QString& key, Verdict expected)
    {
        QCOMPARE(VerdictName(ui.verdict(key)), VerdictName(expected));
    }

private slots:
    // Runs once, before the first test. A failure here keeps Qt Test from running the others,
    // which would otherwise report a wrong separator as many wrong figures.
    void initTestCase()
    {
        // The environment variable must hold at least one character, since its first one is read
        // without a length check. It states the separator the run is meant for, so a run whose
        // locale setting did not take effect is caught here.
        QCOMPARE(trinor::SystemDecimalSeparator(),
                 QChar::fromLatin1(qgetenv("TRINOR_EXPECT_SEPARATOR").at(0)));
    }
    // Qt Test calls this before each test function and each data row, so the three rows of the
    // worked example each start from a newly opened fixture with nothing calculated.
    void init() { ui.open(); }
    void cleanup()
    {
        // The help window goes first, then the fixture's windows. The sweep below looks at the
        // remaining top-level windows and needs both closings done before it.
        CloseHelpWindow();
        ui.close();
        // A window left visible would take focus or clicks from the next test. The message gives
        // its object name, and the test that left it is the one that fails.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }

    void menu_calculation_sits_between_file_and_help_with_f3()
    {
        const auto menus = form()->menuBar()->actions();
        QCOMPARE(menus.size(), 3);
        QCOMPARE(menus[0]->text(), QStringLiteral("Файл"));
        QCOMPARE(menus[1]->text(), QStringLiteral("Расчёт"));
        QCOMPARE(menus[2]->text(), QStringLiteral("Справка"));
        // Separators are actions too, so they are left out before the commands are compared in
        // order. Moving a separator therefore does not break this test, while moving a command
        // does.
        QList<QAction*> commands;
        for (QAction* action : menus[1]->menu()->actions())
            if (!action->isSeparator())
                commands << action;
        // Compares pointers, not captions: the menu must hold the very actions the form exposes as
        // members, because other tests trigger and read those members.
        QCOMPARE(commands, (QList<QAction*>{form()->DesignCheckItem, form()->OpenProjectItem,
                                            form()->SaveProjectItem, form()->PartsListItem,
                                            form()->PrintItem, form()->SavePdfItem}));
        QCOMPARE(form()->PartsListItem->text(), QStringLiteral("Список деталей (CSV)..."));
        QCOMPARE(form()->PrintItem->text(), QStringLiteral("Печать..."));
        QCOMPARE(form()->PrintItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(form()->SavePdfItem->text(), QStringLiteral("Сохранить как PDF..."));
        QCOMPARE(form()->DesignCheckItem->text(), QStringLiteral("Проверка схемы..."));
        QCOMPARE(form()->DesignCheckItem->shortcut(), QKeySequence(Qt::Key_F3));
        QCOMPARE(form()->OpenProjectItem->text(), QStringLiteral("Открыть проект..."));
        QCOMPARE(form()->OpenProjectItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(form()->SaveProjectItem->text(), QStringLiteral("Сохранить проект..."));
        QCOMPARE(form()->SaveProjectItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    }

    void window_is_built_on_first_use_and_only_once()
    {
        // Must come before the first openCheck(): the main window has no check window among its
        // children until one is asked for.
        QVERIFY(!form()->findChild<TDesignCheckForm*>());
        QVERIFY(ui.openCheck());
        QVERIFY(ui.check()->isVisible());
        QCOMPARE(ui.check()->windowTitle(), QStringLiteral("Проверка схемы"));
        QVERIFY(!ui.check()->isModal());
        TDesignCheckForm* first = ui.check();
        // Closing has to hide the window and not destroy it. The next opening must give the same
        // pointer, and the count of children shows that no second window was built beside it.
        first->close();
        QVERIFY(ui.openCheck());
        QCOMPARE(ui.check(), first);
        QCOMPARE(form()->findChildren<TDesignCheckForm*>().size(), 1);
        QVERIFY(ui.check()->isVisible());
        // Resizable, laid out, with a minimum that still shows the inputs whole.
        QVERIFY(ui.check()->minimumSize().isValid());
        // Equal minimum and maximum widths would mean a window of fixed size.
        QVERIFY(ui.check()->minimumWidth() < ui.check()->maximumWidth());
        QVERIFY(ui.check()->width() >= ui.check()->inputs->sizeHint().width());
        // The fixture records message boxes in this list, so an empty list shows that opening the
        // window raised no error.
        QVERIFY(ui.boxes->boxes.isEmpty());
    }

    void before_any_calculation_it_asks_for_one()
    {
        ui.openCheck();
        QVERIFY(ui.check()->status->text().startsWith(QStringLiteral("Нужен расчёт")));
        QVERIFY(ui.check()->figures->Sections().isEmpty());
        QVERIFY(!ui.check()->picture->HasScale());
        QVERIFY(!ui.check()->copyButton->isEnabled());
        // isVisibleTo() tells whether the widget would show whenever the check window does. It
        // answers for the widget's own hidden state, even where the window itself is not on
        // screen.
        QVERIFY(!ui.check()->overall->isVisibleTo(ui.check()));
    }

    // Supplies the rows for the test of the same name. The figures expected there are the same for
    // the three chips; what varies is the package each one ends up with.
    void worked_example_gives_the_hand_figures_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("package");
        // 4.95 mA: at least the typical 3.5 mA, below each chip's maximum (10 or 5 mA).
        QTest::newRow("LM317 in TO-220 by default") << "LM317"
                                                    << "TO-220";
        // TO-220 is already chosen when the chip changes, and this chip has it too, so the choice
        // stays.
        QTest::newRow("LM217 keeps TO-220") << "LM217"
                                            << "TO-220";
        // Here the package chosen before does not exist for the chip, so the box must move to one
        // that does.
        QTest::newRow("LM117 comes in TO-3 only") << "LM117"
                                                  << "TO-3";
    }
    void worked_example_gives_the_hand_figures()
    {
        QFETCH(QString, chip);
        QFETCH(QString, package);
        // The calculation is made before the check window exists, so this also shows that a window
        // opened later picks up the last result.
        ui.calculateWorkedExample();
        ui.openCheck();
        ui.choose(ui.check()->inputs->chip, chip);
        // The test chooses the chip alone; the package is read back, never set.
        QCOMPARE(ui.check()->inputs->package->currentText(), package);

        // Numbers() fits the expected text to the separator in force, so one literal serves both
        // runs of the test.
        QCOMPARE(ui.check()->status->text(),
                 Numbers("Стабилизатор напряжения 5~В: R2 = 240~Ом, R1 = 715~Ом (ряд E96)."));
        QCOMPARE(ui.check()->inputs->r1Tolerance->text(), QStringLiteral("1"));
        QCOMPARE(ui.check()->inputs->r2Tolerance->text(), QStringLiteral("1"));
        // Values are shown to four significant digits with trailing zeros dropped: 5.00971 becomes
        // 5.010 and is written 5,01.
        QCOMPARE(ui.figure("typical"), Numbers("5,01~В"));
        QCOMPARE(ui.figure("band"), Numbers("от 4,704~В до 5,323~В"));
        // The percentages are taken from the 5 V asked for, not from the typical 5.01 V: (4.70421
        // - 5) / 5 = -5.92 % and (5.32337 - 5) / 5 = +6.47 %.
        QCOMPARE(ui.figure("bandPercent"), Numbers("от −5,92~% до +6,47~% от 5~В"));
        QCOMPARE(ui.figure("r1Iadj"), Numbers("713,2~Ом"));
        // With no load stated, the divider's 1.20 / 242.4 = 4.95 mA is all that flows, and the
        // figure spells out both parts of the sum.
        QCOMPARE(ui.figure("drawn"), Numbers("4,95~мА (делитель 4,95~мА + нагрузка 0~мА)"));
        checkVerdict("drawn", Verdict::Caution);
        // Only the opening words are compared, as the limit depends on the chip. By the divider
        // formula 1.20 / (1.01 R2), 10 mA calls for R2 of about 118.8 ohms and 5 mA for about
        // 237.6.
        QVERIFY(ui.advice("drawn").contains(QStringLiteral("Возьмите R2 не больше")));
        // The worst verdict at the top: the divider's caution.
        QVERIFY(ui.check()->overall->isVisibleTo(ui.check()));
        QCOMPARE(VerdictName(ui.check()->overall->Shown()), VerdictName(Verdict::Caution));
        QVERIFY(ui.boxes->boxes.isEmpty());
    }

    void current_regulator_gives_the_hand_figures()
    {
        // The mode is switched before the value is entered and calculated, because a switch
        // afterwards would discard the result, as the mode switch test shows.
        ui.click(form()->RadioButton2);
        ui.enter(QStringLiteral("100"));
        ui.calculate();
        ui.openCheck();
        QCOMPARE(ui.check()->status->text(),
                 Numbers("Стабилизатор тока 100~мА: R1 = 13~Ом (ряд E24)."));
        QCOMPARE(ui.figure("typical"), Numbers("96,2~мА"));
        QCOMPARE(ui.figure("band"), Numbers("от 87,91~мА до 105,4~мА"));
        // Again relative to the value asked for: 87.912 mA against 100 mA gives -12.1 %, although
        // the typical current is itself only 96.2 mA.
        QCOMPARE(ui.figure("bandPercent"), Numbers("от −12,1~% до +5,36~% от 100~мА"));
        QCOMPARE(ui.figure("r1Iadj"), Numbers("12,51~Ом"));
        // The regulated current itself flows through the chip, so its lowest value, 1.20 / 13.65 =
        // 87.91 mA, is the least it can carry. That is far above the few milliamperes needed,
        // hence the fine verdict.
        QCOMPARE(ui.figure("drawn"), Numbers("87,91~мА"));
        checkVerdict("drawn", Verdict::Fine);
        // The two modes ask for the opposite quantity: a current regulator needs the voltage
        // across its load, since its current is already known.
        QVERIFY(ui.check()->inputs->loadVoltage->isVisibleTo(ui.check()));
        QVERIFY(!ui.check()->inputs->loadCurrent->isVisibleTo(ui.check()));
        // No R2, and no divider for a stated load to add to.
        QVERIFY(!ui.check()->inputs->r2Tolerance->isVisibleTo(ui.check()));
        QVERIFY(!ui.check()->inputs->minLoad->isVisibleTo(ui.check()));
        QCOMPARE(ui.check()->picture->Scale().unit, QStringLiteral("мА"));
    }

    void mode_switch_asks_for_a_calculation_again()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        QCOMPARE(ui.figure("typical"), Numbers("5,01~В"));
        // The check window is open during the switch, so it has to drop the old figures by itself,
        // without being reopened.
        ui.click(form()->RadioButton2);
        QVERIFY(ui.check()->status->text().startsWith(QStringLiteral("Нужен расчёт")));
        // The request names the quantity of the new mode, here the output current, and not the
        // voltage calculated before.
        QVERIFY(ui.check()->status->text().contains(QStringLiteral("выходной ток")));
        QVERIFY(ui.check()->figures->Sections().isEmpty());
        QVERIFY(!ui.check()->picture->HasScale());
        QVERIFY(!ui.check()->copyButton->isEnabled());
        // A refused request keeps it so: nothing was calculated.
        ui.enter(QStringLiteral("0"));
        ui.calculate();
        QVERIFY(ui.check()->status->text().startsWith(QStringLiteral("Нужен расчёт")));
    }

    void series_change_resets_the_tolerances_and_recalculates()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        TCheckInputs* inputs = ui.check()->inputs;
        // R2's tolerance follows R1's until it is given a value of its own: 2 typed for R1 puts 2
        // into both fields.
        ui.type(inputs->r1Tolerance, QStringLiteral("2"));
        QCOMPARE(inputs->r2Tolerance->text(), QStringLiteral("2"));
        ui.type(inputs->r2Tolerance, QStringLiteral("0,5"));
        // Once R2 has its own 0.5, a new tolerance for R1 must leave it alone.
        ui.type(inputs->r1Tolerance, QStringLiteral("3"));
        QCOMPARE(inputs->r2Tolerance->text(), Numbers("0,5"));

        ui.click(form()->RadioButton3);  // E12: 720 Ohm gives 680
        // The new series brings its own tolerance and overrides both typed values, including the
        // 0.5 that R2 kept through the previous change.
        QCOMPARE(inputs->r1Tolerance->text(), QStringLiteral("10"));
        QCOMPARE(inputs->r2Tolerance->text(), QStringLiteral("10"));
        // Nothing here asks for a calculation: the click on the series alone must produce it. The
        // result is 1.25 (1 + 680/240) + 50u * 680 = 4.79167 + 0.034 = 4.826 V.
        QCOMPARE(ui.figure("typical"), Numbers("4,826~В"));
        QCOMPARE(ui.check()->picture->Scale().chosen.label, Numbers("E12, 10~%"));
    }

    void r2_change_recalculates_and_judges_the_divider()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        // As with the series, choosing another R2 recalculates at once. Exact R1 is 3000 ohms, and
        // E96 offers 3010 as the nearest.
        ui.chooseR2(QStringLiteral("1000"));
        QCOMPARE(ui.figure("typical"), Numbers("5,163~В"));
        // Only the start is compared, because the split into divider and load follows the total.
        QVERIFY(ui.figure("drawn").startsWith(Numbers("1,188~мА")));
        // 1.20 / 1010 = 1.188 mA is below even the typical 3.5 mA, which makes it a problem; the
        // 4.95 mA of the worked example lay between typical and maximum and was a caution.
        checkVerdict("drawn", Verdict::Problem);
        QVERIFY(ui.advice("drawn").startsWith(
            QStringLiteral("Без нагрузки выходное напряжение поднимется выше расчётного.")));
    }

    void heat_figures_follow_the_typed_inputs()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        TCheckInputs* inputs = ui.check()->inputs;
        // With inputs left out the figure does not guess: it names the two fields it needs by
        // their captions.
        QCOMPARE(ui.figure("power"),
                 Numbers("не задано: нужно «Входное напряжение, наибольшее, В» и «Наибольший ток "
                         "нагрузки, мА»"));
        ui.type(inputs->vinMax, QStringLiteral("12"));
        ui.type(inputs->loadCurrent, QStringLiteral("500"));
        // The worst case pairs the largest input with the lowest output and adds the largest
        // divider current to the load: 7.29579 V * 0.505471 A = 3.688 W.
        QCOMPARE(ui.figure("power"), Numbers("3,688~Вт"));
        // This is the chip without a heatsink: 50 + 3.68781 * 65 = 289.7 degrees, far over the
        // limit of 125.
        QCOMPARE(ui.figure("junction"),
                 Numbers("289,7~°C при 50~°C вокруг (предел 125~°C, запас 20~°C)"));
        checkVerdict("junction", Verdict::Problem);
        QVERIFY(!ui.advice("junction").isEmpty());
        // thetaSA = 55 / 3.688 - 6.5 = 8.41; catalogue 8.41 (3.688 * 8.41 / 75)^0.25 = 6.75
        QCOMPARE(ui.figure("cooling"),
                 Numbers("профильный, по каталогу не больше 6,75~°C/Вт (θSA 8,41~°C/Вт "
                         "при θJC 5~°C/Вт и θCS 1,5~°C/Вт, с запасом 20~°C до предела 125~°C при "
                         "50~°C вокруг)"));
        // Judged apart from the junction figure. The bare package fails, but a heatsink of this
        // rating solves it: 50 + 3.68781 * (5 + 1.5 + 8.41399) = 105 degrees, which is the limit
        // less the margin of 20.
        checkVerdict("cooling", Verdict::Fine);
        // Without the smallest input the headroom is from the largest and at best a caution.
        QCOMPARE(ui.figure("headroom"), Numbers("6,677~В (вход наибольший − выход наибольший)"));
        checkVerdict("headroom", Verdict::Caution);
        // With the smallest input known, the headroom is taken from it: 10 - 5.32337 = 4.677 V. It
        // is less than the 6.677 V before, yet it now earns a fine verdict because it is the true
        // worst case.
        ui.type(inputs->vinMin, QStringLiteral("10"));
        QCOMPARE(ui.figure("headroom"), Numbers("4,677~В (вход наименьший − выход наибольший)"));
        checkVerdict("headroom", Verdict::Fine);
        // The difference still uses the largest input and the lowest output, 12 - 4.70421 V, so
        // the smallest input typed above leaves it unchanged.
        QCOMPARE(ui.figure("difference"), Numbers("7,296~В (не больше 40~В)"));
        checkVerdict("difference", Verdict::Fine);
        QCOMPARE(ui.figure("limitInUse"),
                 Numbers("ток 0,5055~А, порог 1,5~А при разности 7,296~В"));
        checkVerdict("limitInUse", Verdict::Fine);
        // At switch-on the whole 12 V input counts as the difference, as if the output were still
        // at zero. That is below 15 V, so the threshold remains 1.5 A.
        QCOMPARE(ui.figure("limitAtSwitchOn"),
                 Numbers("ток 0,5055~А, порог 1,5~А при разности 12~В"));
        checkVerdict("limitAtSwitchOn", Verdict::Fine);
    }

    void a_wrong_input_names_its_field()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        // A tolerance has to stay below 50 %, so 60 is refused. The refusal appears among the
        // figures, and no message box may interrupt the typing.
        ui.type(ui.check()->inputs->r1Tolerance, QStringLiteral("60"));
        // The key of such an entry is the word input followed by the enum's number, so the test
        // builds it from the enum and survives a reordering of the values.
        QCOMPARE(ui.figure(QStringLiteral("input%1").arg(int(trinor::design::Input::ToleranceR1))),
                 Numbers("50~% и больше"));
        QCOMPARE(ui.advice(QStringLiteral("input%1").arg(int(trinor::design::Input::ToleranceR1))),
                 QStringLiteral("Исправьте поле «Допуск R1, %»."));
        QVERIFY(ui.boxes->boxes.isEmpty());
    }

    // The LM337 on the main window's 5 V (E96, 715 ohms): the worked band -4.704 ... -5.323 V,
    // its picture below zero, its pins with the tab at the input, and the datasheet's thermal
    // figures as the fields' hints; a package without them says «нет данных».
    void the_negative_regulator_reads_with_its_signs_and_its_pins()
    {
        // The main window still calculates a positive 5 V; choosing a negative chip in the check
        // is what turns the signs.
        ui.calculateWorkedExample();
        ui.openCheck();
        TCheckInputs* inputs = ui.check()->inputs;
        ui.choose(inputs->chip, QStringLiteral("LM337"));
        // Reads the label straight from the figure panel and gives an empty string when the figure
        // is absent, so a missing figure fails the comparison instead of crashing the test.
        const auto shown = [&](const char* key) {
            auto* value =
                qobject_cast<QLabel*>(ui.check()->figures->ValueOf(QString::fromLatin1(key)));
            return value ? value->text() : QString();
        };
        // The band runs by magnitude, so the value nearer to zero comes first although it is the
        // larger number.
        QCOMPARE(shown("band"), Numbers("от −4,704~В до −5,323~В"));
        QVERIFY2(ui.check()->picture->accessibleDescription().contains(Numbers("−5,323")),
                 qPrintable(ui.check()->picture->accessibleDescription()));
        QVERIFY2(ui.check()->pinout->Description().contains(QStringLiteral("фланец — ВХ")),
                 qPrintable(ui.check()->pinout->Description()));
        // The datasheet value is a placeholder, visible while the field is empty, so it remains a
        // hint and does not become the field's text.
        QCOMPARE(inputs->thetaJa->placeholderText(), QStringLiteral("70"));
        ui.choose(inputs->package, QStringLiteral("SOT-223"));
        QCOMPARE(inputs->thetaJc->placeholderText(), QStringLiteral("нет данных"));
        QCOMPARE(inputs->thetaJa->placeholderText(), QStringLiteral("нет данных"));
        ui.choose(inputs->chip, QStringLiteral("LM1086-ADJ"));
        // SOT-223 was chosen for the previous chip and is not carried over; the box settles on
        // TO-220.
        QCOMPARE(inputs->package->currentText(), QStringLiteral("TO-220"));
        ui.choose(inputs->package, QStringLiteral("TO-263"));
        QCOMPARE(inputs->thetaJa->placeholderText(), Numbers("40,8 (на плате)"));
    }

    void packages_follow_the_chip_and_theta_cs_the_package()
    {
        ui.openCheck();
        TCheckInputs* inputs = ui.check()->inputs;
        // Collects the texts in list order, headings included, since the headings are items of the
        // box like the chips themselves.
        const auto items = [](QComboBox* box) {
            QStringList texts;
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
            return texts;
        };
        // The chips by group, each group under its heading, which cannot be chosen.
        QCOMPARE(
            items(inputs->chip),
            (QStringList{"Положительные, 1,5 А", "LM317", "LM217", "LM117", "На больший ток",
                         "LM350", "LM338", "Маломощные", "LM317L", "С малым падением напряжения",
                         "LM1117-ADJ", "LM1086-ADJ", "Отрицательные", "LM337"}));
        QCOMPARE(inputs->chip->currentText(), QStringLiteral("LM317"));
        QTest::keyClick(inputs->chip, Qt::Key_Up);  // past the heading: nowhere to go
        QCOMPARE(inputs->chip->currentText(), QStringLiteral("LM317"));
        QCOMPARE(items(inputs->package), (QStringList{"TO-220", "TO-3", "D²PAK", "SOT-223"}));
        QCOMPARE(inputs->thetaCs->text(), Numbers("1,5"));
        QCOMPARE(inputs->ambient->text(), QStringLiteral("50"));
        // A D²PAK hides the case-to-heatsink field. Changing to LM117 below forces TO-3, and the
        // field has to come back with the value of that package, 0.5 instead of 1.5.
        ui.choose(inputs->package, QStringLiteral("D²PAK"));
        QVERIFY(!inputs->thetaCs->isVisibleTo(ui.check()));
        ui.choose(inputs->chip, QStringLiteral("LM117"));
        QCOMPARE(items(inputs->package), QStringList{"TO-3"});
        QVERIFY(inputs->thetaCs->isVisibleTo(ui.check()));
        QCOMPARE(inputs->thetaCs->text(), Numbers("0,5"));
    }

    void number_fields_filter_keys_like_the_main_entry()
    {
        ui.openCheck();
        TDigitEdit* field = ui.check()->inputs->vinMax;
        field->setFocus();
        // Sends the keys one by one, because the filter works on typing. From 1a2,5,x- the
        // letters, the second separator and the minus are dropped, which leaves 12,5.
        for (QChar c : Numbers(QStringLiteral("1a2,5,x-")))
            QTest::keyClick(field, c.toLatin1());
        QCOMPARE(field->text(), Numbers("12,5"));
        // The minus refused for an input voltage is accepted here, as the surroundings can be
        // below zero.
        ui.type(ui.check()->inputs->ambient, QStringLiteral("-20"));
        QCOMPARE(ui.check()->inputs->ambient->text(), QStringLiteral("-20"));
    }

    void copy_puts_every_input_figure_and_verdict_on_the_clipboard()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        // The smallest input voltage is left empty on purpose: the copy must say that it counts as
        // the largest, and the overall line must name it as still to be given.
        ui.type(ui.check()->inputs->vinMax, QStringLiteral("12"));
        ui.type(ui.check()->inputs->loadCurrent, QStringLiteral("500"));
        // Cleared first, so that text from an earlier test cannot satisfy the comparisons.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(ui.check()->copyButton, Qt::LeftButton);
        // Most expectations below are matched against whole lines, so extra words within a line
        // count as a failure.
        const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
        for (const QString& expected : Numbers(QStringList{
                 "Проверка схемы",
                 "Стабилизатор напряжения 5~В: R2 = 240~Ом, R1 = 715~Ом (ряд E96).",
                 "Итог: проблема — не всё проверено, задайте «Входное напряжение, наименьшее, В»",
                 "Микросхема: LM317",
                 "Корпус: TO-220",
                 "Допуск R1, %: 1",
                 "Допуск R2, %: 1",
                 "Наименьший ток нагрузки, мА: 0",
                 "Входное напряжение, наибольшее, В: 12",
                 "Входное напряжение, наименьшее, В: как наибольшее",
                 "Наибольший ток нагрузки, мА: 500",
                 "Температура окружающей среды, °C: 50",
                 "θCS корпус–радиатор, °C/Вт: 1,5",
                 "E96, 1~% (выбранный): от 4,704 до 5,323~В, типичное 5,01~В",
                 "Разброс",
                 // The main window's 1.25 (1 + 715/240) = 4.974 V leaves out 50 uA * 715.
                 "Типичное напряжение: 5,01~В. В главном окне 4,974~В: там не учтён ток "
                 "вывода регулировки, 50~мкА × R1 = 0,03575~В.",
                 "Разброс, худший случай: от 4,704~В до 5,323~В",
                 "R1 с учётом тока регулировки: 713,2~Ом",
                 "Мощность на микросхеме, худший случай: 3,688~Вт",
             }))
            QVERIFY2(lines.contains(expected), qPrintable(expected));
        // The overall verdict comes right after the calculation it judges.
        QVERIFY(lines[2].startsWith(QStringLiteral("Итог: проблема")));
        // The load voltage belongs to the current regulator. In voltage mode its line must be
        // absent altogether, not listed as an input that was not given.
        QVERIFY(lines.contains(QStringLiteral("Напряжение на нагрузке, В: не задано")) == false);
        // Returns the first line with the given start, or an empty string, on which the checks
        // below then fail. It serves the lines whose full wording is too long to repeat here.
        const auto verdictLine = [&lines](const QString& start) {
            for (const QString& line : lines)
                if (line.startsWith(start))
                    return line;
            return QString();
        };
        QVERIFY(verdictLine(QStringLiteral("Наименьший ток через микросхему:"))
                    .contains(QStringLiteral(" — внимание. При большой разности вход–выход")));
        QVERIFY(verdictLine(QStringLiteral("Температура кристалла без радиатора:"))
                    .contains(QStringLiteral(" — проблема. ")));
        // Five series beneath the chosen one, each with its default tolerance.
        for (const char* series :
             {"E12, 10~%:", "E24, 5~%:", "E48, 2~%:", "E96, 1~%:", "E192, 0,5~%:"})
            QVERIFY2(!verdictLine(Numbers(QString::fromUtf8(series))).isEmpty(), series);
    }

    void copy_works_from_the_keyboard_too()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        QGuiApplication::clipboard()->clear();
        // The keys go to a number field and not to the button: the shortcut has to work while the
        // user is typing, past the field's own key handling.
        QTest::keyClick(ui.check()->inputs->vinMax, Qt::Key_C,
                        Qt::ControlModifier | Qt::ShiftModifier);
        // A button's shortcut presses it the way a click does, after its short animation.
        QTRY_VERIFY(
            QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Проверка схемы\n")));
    }

    void inputs_have_their_captions_as_buddies_and_accessible_names()
    {
        ui.openCheck();
        auto* form = ui.check()->inputs->findChild<QFormLayout*>();
        QVERIFY(form);
        QStringList rows;
        // The section «Питание от сети» is a box of its own in a row of the form, its fields
        // in their place among the others.
        const std::function<void(QFormLayout*)> walk = [&](QFormLayout* layout) {
            for (int row = 0; row < layout->rowCount(); ++row) {
                if (QLayoutItem* span = layout->itemAt(row, QFormLayout::SpanningRole)) {
                    auto* box = qobject_cast<QGroupBox*>(span->widget());
                    QVERIFY(box && box->findChild<QFormLayout*>());
                    // Descends on the spot, so the nested fields enter the list between the rows
                    // before and after the box, the order the final comparison needs.
                    walk(box->findChild<QFormLayout*>());
                    continue;
                }
                QWidget* field = layout->itemAt(row, QFormLayout::FieldRole)->widget();
                // «Своя микросхема...» and «строго −15 %» name themselves; a note is no field.
                if (qobject_cast<QAbstractButton*>(field) || qobject_cast<QLabel*>(field)) {
                    QVERIFY(!field->accessibleName().isEmpty() || qobject_cast<QLabel*>(field) ||
                            !qobject_cast<QAbstractButton*>(field)->text().isEmpty());
                    continue;
                }
                auto* caption =
                    qobject_cast<QLabel*>(layout->itemAt(row, QFormLayout::LabelRole)->widget());
                QVERIFY(caption && field);
                QCOMPARE(caption->buddy(), field);
                QVERIFY(caption->text().endsWith(u':'));
                // A screen reader says the caption without its colon, so the last character is
                // taken off before the comparison.
                QCOMPARE(field->accessibleName(), caption->text().chopped(1));
                rows << field->objectName();
            }
        };
        walk(form);
        // Every field of every source and mode, shown or not.
        QStringList fields;
        // The expected names come from the program's own table of inputs, less the entries that
        // OnForm() rejects. A field added to the table but not to the form, or placed in another
        // order, fails the comparison.
        for (const trinor::check::InputField& each : trinor::check::InputFields())
            if (trinor::check::OnForm(each))
                fields << each.objectName.toString();
        QCOMPARE(rows, fields);
    }

    void figures_speak_caption_value_and_verdict()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        TDesignCheckForm* check = ui.check();
        // Gives a visible marker when an object has no accessible interface, so the failure
        // message tells that case from an empty text.
        const auto spoken = [](QObject* object, QAccessible::Text text) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
            return accessible ? accessible->text(text) : QStringLiteral("(none)");
        };
        QCOMPARE(QAccessible::queryAccessibleInterface(check)->role(), QAccessible::Dialog);
        QCOMPARE(spoken(check, QAccessible::Name), QStringLiteral("Проверка схемы"));
        QLabel* typical = ui.label("figure_typical");
        // Selection by keyboard is what lets a label take the focus, and with it the reach of a
        // screen reader.
        QVERIFY(typical->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QCOMPARE(spoken(typical, QAccessible::Name), Numbers("Типичное напряжение: 5,01~В"));
        // The verdict and what to change come with the figure to a screen reader.
        QVERIFY(spoken(ui.label("figure_drawn"), QAccessible::Description)
                    .startsWith(QStringLiteral("внимание. При большой разности вход–выход")));
        // A section read as one text: its title, and every figure with its value.
        auto* section = check->findChild<QGroupBox*>(QStringLiteral("section_minimumLoad"));
        QCOMPARE(spoken(section, QAccessible::Name), QStringLiteral("Минимальная нагрузка"));
        QVERIFY(spoken(section, QAccessible::Description)
                    .contains(Numbers("Наименьший ток через микросхему: 4,95~мА")));
        // The summary's lines are links.
        const QList<QWidget*> links = check->summary->Links();
        QVERIFY(!links.isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(links[0])->role(), QAccessible::Link);
        // A link carries the section, the figure and the verdict in its name, so it makes sense
        // when heard apart from its place in the window.
        QCOMPARE(
            spoken(links[0], QAccessible::Name),
            QStringLiteral("Минимальная нагрузка: Наименьший ток через микросхему — внимание"));
        QVERIFY(check->picture->accessibleDescription().contains(Numbers("4,704")));
    }

    // Tab: the inputs, the summary's links, one stop per section, the buttons; inside a
    // section the arrow keys go from figure to figure.
    void the_keyboard_goes_through_inputs_links_sections_and_buttons()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        TDesignCheckForm* check = ui.check();
        QCOMPARE(QApplication::focusWidget(), check->inputs->source);
        QList<QWidget*> stops;
        // The cap of 60 steps ends the loop if Tab goes round without reaching the copy button;
        // the comparison after it then fails instead of the test hanging.
        for (int i = 0; i < 60 && QApplication::focusWidget() != check->copyButton; ++i) {
            stops << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), check->copyButton);
        QList<QWidget*> wanted;
        // Fields() also holds those hidden in this mode, which Tab passes over, so only the
        // visible ones are expected.
        for (QWidget* field : check->inputs->Fields())
            if (field->isVisibleTo(check))
                wanted << field;
        wanted << check->summary->Links();
        // The first figure of each section that Tab should stop at; the other figures of the
        // section are left to the arrow keys.
        for (const char* first : {"figure_typical", "figure_chipMinimum", "figure_trimmer",
                                  "figure_power", "figure_pins"})
            wanted << ui.label(first);
        const auto names = [](const QList<QWidget*>& widgets) {
            QStringList out;
            for (const QWidget* w : widgets)
                out << w->objectName();
            return out;
        };
        // The names are compared first because a failure then prints two readable lists. The
        // pointers after them make sure that these are the same widgets and not others of equal
        // name.
        QCOMPARE(names(stops).join(u' '), names(wanted).join(u' '));
        QCOMPARE(stops, wanted);

        // Back into the last section with Shift+Tab, then up through its figures.
        QTest::keyClick(check->copyButton, Qt::Key_Backtab);
        QWidget* last = QApplication::focusWidget();
        // Going backwards enters the section at another figure than Tab does: Tab stops at
        // figure_pins, Shift+Tab at the output capacitor.
        QVERIFY(last->objectName().startsWith(QStringLiteral("figure_outputCapacitor")));
        QTest::keyClick(last, Qt::Key_Up);
        QVERIFY(QApplication::focusWidget() != last);
        QVERIFY(QApplication::focusWidget()->objectName().startsWith(QStringLiteral("figure_")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), last);
    }

    void a_summary_link_brings_its_figure_into_view()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        TDesignCheckForm* check = ui.check();
        // At the smallest size the figures do not all fit, so the link really has to scroll to
        // bring its target into view.
        check->resize(check->minimumSize());
        ui.type(check->inputs->vinMax, QStringLiteral("12"));
        ui.type(check->inputs->loadCurrent, QStringLiteral("500"));
        // The link can be looked for only now: the heat inputs typed above raise the junction
        // problem that it stands for.
        auto* link = check->findChild<TSummaryLink*>(QStringLiteral("summary_junction"));
        QVERIFY(link);
        link->setFocus();
        QTest::keyClick(link, Qt::Key_Return);
        QLabel* junction = ui.label("figure_junction");
        QTRY_COMPARE(QApplication::focusWidget(), junction);
        auto* scroll = check->findChild<QScrollArea*>(QStringLiteral("FigureScroll"));
        // Translates the label into the viewport's coordinates. Having the focus is not enough:
        // the whole rectangle must lie within the visible part.
        const QRect shown(junction->mapTo(scroll->viewport(), QPoint(0, 0)), junction->size());
        QVERIFY(scroll->viewport()->rect().contains(shown));
    }

    void esc_on_an_open_list_closes_only_the_list()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        TDesignCheckForm* check = ui.check();
        check->inputs->chip->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());
        // The key goes to the open list itself, which must consume it. The same key sent to the
        // closed box further down is the one that closes the window.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(check->isVisible());
        QTest::keyClick(check->inputs->chip, Qt::Key_Escape);
        QTRY_VERIFY(!check->isVisible());
    }

    // After Tab into the figures and Esc, F3 brings the keyboard back to the first input.
    void every_opening_starts_at_the_first_input()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        TDesignCheckForm* check = ui.check();
        // Moves the focus away from the first input before closing, so a window that merely kept
        // its old focus would fail after reopening.
        ui.label("figure_typical")->setFocus();
        QTest::keyClick(ui.label("figure_typical"), Qt::Key_Escape);
        QTRY_VERIFY(!check->isVisible());
        ui.openCheck();
        QCOMPARE(QApplication::focusWidget(), check->inputs->source);
        // And onto the window still open: the menu's command, as F3 in the main window gives it.
        ui.label("figure_typical")->setFocus();
        ui.form->DesignCheckItem->trigger();
        check->activateWindow();
        QCOMPARE(QApplication::focusWidget(), check->inputs->source);
    }

    void copying_says_so_for_a_few_seconds()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        TDesignCheckForm* check = ui.check();
        QVERIFY(!check->copied->isVisible());
        QTest::mouseClick(check->copyButton, Qt::LeftButton);
        // Checked straight after the click without waiting: the notice has to appear at once.
        QVERIFY(check->copied->isVisible());
        QCOMPARE(check->copied->text(), QStringLiteral("Скопировано"));
        // Five seconds is the upper bound for the notice to vanish; the macro keeps the event loop
        // running, which the hiding needs.
        QTRY_VERIFY_WITH_TIMEOUT(!check->copied->isVisible(), 5000);
    }

    // Beside the main window: at most 680 x 700 with the window manager's frame, one column
    // that never scrolls sideways.
    void the_window_is_one_narrow_column()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        TDesignCheckForm* check = ui.check();
        // The limits are those of the client area: 660 x 670 leaves 20 pixels in width and 30 in
        // height for the frame.
        QVERIFY2(check->width() <= 660 && check->height() <= 670,
                 qPrintable(QStringLiteral("%1 x %2").arg(check->width()).arg(check->height())));
        auto* scroll = check->findChild<QScrollArea*>(QStringLiteral("FigureScroll"));
        QCOMPARE(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Both sizes are read before the loop starts, so the resize in the first pass cannot alter
        // the second.
        for (QSize size : {check->size(), check->minimumSize()}) {
            check->resize(size);
            QTRY_COMPARE(check->size(), size);
            for (auto* verdict : check->figures->findChildren<TVerdictLabel*>())
                if (verdict->isVisibleTo(check)) {
                    // Uses the width the verdict wants, not the one it was given. A label squeezed
                    // by the layout would lie inside the viewport and still have its text cut off.
                    const int right = verdict->mapTo(scroll->viewport(), QPoint(0, 0)).x() +
                                      verdict->sizeHint().width();
                    QVERIFY2(right <= scroll->viewport()->width(),
                             qPrintable(verdict->objectName()));
                }
        }
    }

    void without_a_band_the_picture_says_why()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        ui.type(ui.check()->inputs->r1Tolerance, QStringLiteral("60"));
        // A refused tolerance leaves no band to draw, and the picture must not go on showing the
        // band of the last valid input.
        QVERIFY(!ui.check()->picture->HasScale());
        QCOMPARE(ui.check()->picture->accessibleDescription(),
                 QStringLiteral("Разброс не рассчитан: неверно поле «Допуск R1, %»"));
    }

    void f1_opens_the_help_topic_of_the_check()
    {
        ui.openCheck();
        ui.check()->inputs->vinMax->setFocus();
        QTest::keyClick(ui.check()->inputs->vinMax, Qt::Key_F1);
        QVERIFY(FindHelpWindow() && FindHelpWindow()->isVisible());
        QTextBrowser* help = FindHelpPage();
        QVERIFY(help);
        // Waits for the heading, as the page may be filled after the window shows.
        QTRY_COMPARE(TopHeading(help).trimmed(), QStringLiteral("Проверка схемы"));
        QVERIFY(ui.boxes->boxes.isEmpty());
    }

    // Asked from the chip's own fields, the help opens on the chosen chip's group.
    void f1_on_the_chip_opens_its_groups_topic()
    {
        ui.openCheck();
        ui.choose(ui.check()->inputs->chip, QStringLiteral("LM337"));
        QTest::keyClick(ui.check()->inputs->chip, Qt::Key_F1);
        QTextBrowser* help = FindHelpPage();
        QVERIFY(help);
        // The heading expected is the same text that stands over LM337 in the list of chips.
        QTRY_COMPARE(TopHeading(help).trimmed(), QStringLiteral("Отрицательные"));
        QVERIFY(ui.boxes->boxes.isEmpty());
    }

    void a_failing_handler_shows_the_error_box()
    {
        QTemporaryDir empty;  // a program folder without its help file
        // Built on its own, without the main window, so that it can be given another program
        // folder. QTemporaryDir::path() has no slash at the end, so one is added. The window lives
        // on the stack and is gone before cleanup() looks for visible windows.
        TDesignCheckForm check(empty.path() + u'/');
        check.show();
        QVERIFY(QTest::qWaitForWindowExposed(&check));
        QTest::mouseClick(check.helpButton, Qt::LeftButton);
        const QList<SeenBox>& seen = ui.boxes->boxes;
        // Has to come before seen[0] is read: a mismatch returns here, so an empty list is never
        // indexed.
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QStringLiteral("Тринор"));
        QCOMPARE(seen[0].icon, QMessageBox::Critical);
        QVERIFY(seen[0].text.startsWith(QStringLiteral("Файл справки")));
    }

    void picture_shows_the_chosen_band_and_all_five_series()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        const trinor::check::BandScale& scale = ui.check()->picture->Scale();
        QCOMPARE(scale.target, 5.0);
        QCOMPARE(scale.unit, QStringLiteral("В"));
        QCOMPARE(scale.chosen.label, Numbers("E96, 1~%"));
        // The picture holds the unrounded values, so they are compared to five decimals with the
        // hand figures and not with the text 4,704.
        QVERIFY(qAbs(scale.chosen.low - 4.70421) < 1e-5);
        QVERIFY(qAbs(scale.chosen.high - 5.32337) < 1e-5);
        QCOMPARE(scale.series.size(), 5);
        // A wider series gives a wider band.
        QVERIFY(scale.series[0].high - scale.series[0].low >
                scale.series[4].high - scale.series[4].low);
        const QList<double> ticks = ui.check()->picture->Ticks();
        QVERIFY(ticks.size() >= 3);
        // The ticks need not start exactly at the widest band's edge: the first may lie up to 0.5
        // V above it, and the last must reach at least 5.3 V.
        QVERIFY(ticks.front() <= scale.series[0].low + 0.5 && ticks.back() >= 5.3);
        // Something is drawn over the background, and the target's line in its maroon.
        const QImage drawn = ui.check()->picture->grab().toImage();
        // A pixel at the corner, inside any one-pixel border, stands for the background.
        const QRgb background = drawn.pixel(1, 1);
        int marked = 0;
        bool maroon = false;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                marked += c.rgb() != background;
                // Maroon is taken as red well above green, with green and blue nearly equal. A
                // colour of 128, 0, 0 passes with differences of 128 and 0; a grey has no excess
                // of red and fails.
                maroon = maroon || (c.red() - c.green() > 60 && qAbs(c.green() - c.blue()) < 8);
            }
        // More than a twentieth of the pixels must differ from the background, so a few stray
        // marks do not count as a picture.
        QVERIFY2(marked > drawn.width() * drawn.height() / 20, qPrintable(QString::number(marked)));
        QVERIFY(maroon);
    }

    // Last: it leaves the application in Fusion's light scheme.
    void picture_and_verdicts_stay_readable_under_a_dark_palette()
    {
        ui.calculateWorkedExample();
        ui.openCheck();
        UseFusion(false);
        // Measured before the switch, to prove below that the picture followed the new palette and
        // did not keep its light background.
        const QColor lightBackground = Rendered(ui.check()->picture).background;
        UseFusion(true);  // the desktop switches its scheme while the window is open
        // Polled, because the change of palette reaches the widgets through the event loop.
        QTRY_COMPARE(Rendered(ui.check()->picture).background,
                     DarkFusionPalette().color(QPalette::Base));
        const RenderedColours picture = Rendered(ui.check()->picture);
        QVERIFY(picture.background != lightBackground);
        QVERIFY2(picture.contrast() >= trinor::MinimumContrast,
                 qPrintable(QString::number(picture.contrast())));
        auto* verdict = ui.check()->findChild<TVerdictLabel*>(QStringLiteral("verdict_drawn"));
        QVERIFY(verdict);
        const QColor word = verdict->palette().color(QPalette::WindowText);
        QVERIFY(trinor::ContrastRatio(word, verdict->palette().color(QPalette::Window)) >=
                trinor::MinimumContrast);
        // The colour may be made lighter or darker for contrast, but its hue must stay, so that a
        // caution is still recognised by its colour.
        QCOMPARE(word.hue(), TVerdictLabel::DesignedColour(Verdict::Caution).hue());
        UseFusion(false);
        // Back in the light scheme the designed colour must return exactly, so the adjustment has
        // to start from it each time and not from the colour last shown.
        QTRY_COMPARE(verdict->palette().color(QPalette::WindowText),
                     TVerdictLabel::DesignedColour(Verdict::Caution));
    }
};

// Creates the QApplication and runs the private slots in the order they are declared, which is why
// the palette test stands last. The moc file is included after it because the class with Q_OBJECT
// is defined in this source and not in a header.
QTEST_MAIN(DesignCheckTest)
#include "test_designcheck.moc"

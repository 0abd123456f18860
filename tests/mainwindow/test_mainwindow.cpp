// The main window through its widgets: start-up, requests, nominal values, modes, report.
#include "MainWindowFixture.h"

#include <QGroupBox>
#include <QMenuBar>
#include <QTemporaryDir>

// Operates TForm1 as a user would, through the fixture's enter, click, chooseR2 and calculate
// helpers, then reads back label texts, the report lines and the message boxes caught in ui.boxes.
// Each test starts with a newly opened window in voltage mode with 12,6 V, 240 ohms and the E24
// series, and cleanup() closes it and checks that no window stays visible. Slots ending in _data
// supply the rows for the slot of the same name. Report lines are addressed by index, so a line
// added to the report shifts the expectations in several tests.
class MainWindowTest : public QObject {
    Q_OBJECT

    MainWindowFixture ui;
    TForm1* form() { return ui.form.get(); }

private slots:
    void init() { ui.open(); }
    void cleanup()
    {
        ui.close();
        // Runs after ui.close(), so a window left open is reported against the test that left it,
        // with its object name.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }

    void starts_in_voltage_mode_with_its_defaults()
    {
        QCOMPARE(form()->windowTitle(), QStringLiteral("Тринор v1.1"));
        QVERIFY(form()->RadioButton1->isChecked());
        QVERIFY(form()->RadioButton4->isChecked());
        QCOMPARE(form()->cb1->currentText(), QStringLiteral("240"));
        QCOMPARE(form()->cb1->count(), 9);
        QCOMPARE(form()->ed1->text(), Local("12,6"));
        QCOMPARE(form()->ed1->EditLabel()->text(),
                 QStringLiteral("Требуемое выходное напряжение, В."));
        // While the value is only typed, the label has no full stop. A calculated voltage ends
        // with one ("12,71 В."), which lets the tests tell the two states apart.
        QCOMPARE(form()->Label2->text(), Local("12,6 В"));
        QCOMPARE(form()->lb8->text(), QStringLiteral("240"));
        QCOMPARE(form()->lb2->text(), QStringLiteral("Стабилизатор напряжения"));
        for (QLabel* empty : {form()->st1, form()->st2, form()->st3, form()->lb9})
            QVERIFY2(empty->text().isEmpty(), qPrintable(empty->objectName()));
        QVERIFY(ui.report().isEmpty());
        QCOMPARE(form()->st3->toolTip(),
                 QStringLiteral("Выходное напряжение при R1 из \nстандартного ряда"));
        QVERIFY(!form()->Image1->pixmap().isNull());
        // The bitmap is slightly smaller than its label, which the geometry test below expects to
        // be 270 by 182.
        QCOMPARE(form()->Image1->pixmap().size(), QSize(268, 181));
        QCOMPARE(form()->centralWidget()->size(), QSize(586, 454));
        QVERIFY(ui.boxes->boxes.isEmpty());
        QCOMPARE(form()->BaseDir(), QStringLiteral(TRINOR_STAGE_DIR));
    }

    // Rectangles are x, y, width and height relative to the widget's parent, not to the window.
    // Rows can therefore be compared only between widgets with the same parent: BitBtn1 and st3
    // have overlapping numbers here.
    void controls_sit_where_they_were_designed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Panel1") << "Panel1" << QRect(0, 8, 289, 241);
        QTest::newRow("Image1") << "Image1" << QRect(8, 24, 270, 182);
        QTest::newRow("ed1") << "ed1" << QRect(8, 85, 121, 21);
        QTest::newRow("cb1") << "cb1" << QRect(8, 128, 121, 21);
        QTest::newRow("BitBtn1") << "BitBtn1" << QRect(8, 160, 273, 29);
        QTest::newRow("st1") << "st1" << QRect(8, 208, 273, 28);
        QTest::newRow("st3") << "st3" << QRect(8, 168, 273, 20);
        QTest::newRow("mm1") << "mm1" << QRect(8, 40, 273, 145);
    }
    void controls_sit_where_they_were_designed()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        // The lookup goes by object name, so renaming a control fails at the null check instead of
        // crashing on the next line.
        auto* widget = form()->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
    }

    void radio_buttons_show_their_whole_caption_without_overlapping()
    {
        const QList<QRadioButton*> series{form()->RadioButton3, form()->RadioButton4,
                                          form()->RadioButton5, form()->RadioButton6,
                                          form()->RadioButton7};
        for (QRadioButton* button :
             series + QList<QRadioButton*>{form()->RadioButton1, form()->RadioButton2}) {
            // The width needed depends on the font and style in use, so it is compared with the
            // size hint rather than with a fixed number.
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(button->objectName()));
            // QRect::right() is x + width - 1, the last pixel column inside the button. In a
            // parent 289 pixels wide it must stay below 281, which leaves a margin at the right
            // edge.
            QVERIFY2(button->geometry().right() < button->parentWidget()->width() - 8,
                     qPrintable(button->objectName()));
            QVERIFY2(button->y() == 24 || button->y() == 48, qPrintable(button->objectName()));
        }
        QVERIFY(form()->RadioButton7->x() >= 184);
        // The strict comparison means that the left button ends before the first column of its
        // neighbour. RadioButton4 and RadioButton6 are checked for width, margin and row only.
        QVERIFY(form()->RadioButton3->geometry().right() < form()->RadioButton5->x());
        QVERIFY(form()->RadioButton5->geometry().right() < form()->RadioButton7->x());
        QVERIFY(form()->RadioButton1->geometry().right() < form()->RadioButton2->x());
    }

    void menu_has_its_items_and_shortcuts()
    {
        QCOMPARE(form()->N6->text(), QStringLiteral("Сохранить результат"));
        QCOMPARE(form()->N6->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F12));
        QCOMPARE(form()->LM317PDF1->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F11));
        QCOMPARE(form()->N5->text(), QStringLiteral("Выход..."));
        // The trailing space belongs to the item's caption; the menu title checked further down
        // has none.
        QCOMPARE(form()->N3->text(), QStringLiteral("Справка "));
        QCOMPARE(form()->N3->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(form()->N4->shortcut(), QKeySequence(Qt::Key_F2));
        QVERIFY(!form()->N6->icon().isNull());
        const auto menus = form()->menuBar()->actions();
        QCOMPARE(menus.size(), 3);
        QCOMPARE(menus[0]->text(), QStringLiteral("Файл"));
        QCOMPARE(menus[1]->text(), QStringLiteral("Расчёт"));
        QCOMPARE(menus[2]->text(), QStringLiteral("Справка"));
    }

    // With the 1.25 V reference, the exact R1 is 240 * (12.6 / 1.25 - 1) = 2179.2 ohms. The E24
    // value 2200 then gives 1.25 * (1 + 2200 / 240) = 12.708 V, shown as 12,71. The powers follow
    // from the voltage across each resistor: 11.35² / 2179.2 = 0.05911 W for R1 and 1.25² / 240 =
    // 0.00651 W for R2.
    void voltage_calculation_shows_exact_and_nominal_r1()
    {
        ui.calculate();
        QCOMPARE(form()->st1->text(), Local("2179,2 Ом"));
        QCOMPARE(form()->st2->text(), Local("2,2 кОм"));
        QCOMPARE(form()->st3->text(), Local("12,71 В."));
        QCOMPARE(form()->Label2->text(), Local("12,71 В."));
        QCOMPARE(form()->lb9->text(), Local("2,2 кОм"));
        // The whole list is compared, so line order, full stops and the double spaces in the
        // recommended power lines all count. There are twelve lines; index 7 holds the series
        // value and index 8 the resulting voltage, which other tests rely on.
        QCOMPARE(ui.report(),
                 Local(QStringList{
                     Separator, "Требуемое выходное напряжение = 12,6 В.", "Номинал R2 = 240 Ом.",
                     "Точное значение R1 = 2179,2 Ом.", "Мощность рассеиваемая на R1 = 0,05911 Вт.",
                     "Мощность рассеиваемая на R2 = 0,00651 Вт.", Separator,
                     "Значение R1 из ряда E24 = 2,2 кОм",
                     "Выходное напряжение при использовании R1 из стандартного ряда = 12,71 В.",
                     "Рекомендуемая  мощность R1 из стандартного ряда  = 0,125 Вт.",
                     "Рекомендуемая  мощность R2 из стандартного ряда  = 0,125 Вт.", Separator}));
        QVERIFY(ui.boxes->boxes.isEmpty());
    }

    void enter_calculates_like_the_button_and_keeps_the_focus()
    {
        ui.enter(QStringLiteral("5"));
        // The label follows the typing before anything is calculated.
        QCOMPARE(form()->Label2->text(), QStringLiteral("5 В"));
        QTest::keyClick(form()->ed1, Qt::Key_Return);
        // 240 * (5 / 1.25 - 1) = 720.
        QCOMPARE(form()->st1->text(), Local("720 Ом"));
        QCOMPARE(ui.report().size(), 12);
        QVERIFY(form()->ed1->hasFocus());
    }

    // Both limits are exclusive: 1,25 and 60 are refused, while 1,2500001 and 59,9 are accepted in
    // tests further down. An entry that is no number at all gets the same warning as one out of
    // range.
    void voltage_out_of_range_warns_and_resets_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("the reference voltage itself") << "1,25";
        QTest::newRow("60 V") << "60";
        QTest::newRow("empty") << "";
        QTest::newRow("below zero") << "-3";
        QTest::newRow("separator alone") << ",";
    }
    void voltage_out_of_range_warns_and_resets()
    {
        QFETCH(QString, entry);
        ui.calculate();  // a previous result that must survive
        ui.enter(entry);
        ui.calculate();
        QVERIFY(ui.boxes->sawOnly(QStringLiteral("Warning"), QMessageBox::Warning, VoltageWarning));
        // A refused entry is replaced by 12,6, so the next calculation has a valid value to work
        // on.
        QCOMPARE(form()->ed1->text(), Local("12,6"));
        QCOMPARE(form()->st1->text(), Local("2179,2 Ом"));
        QCOMPARE(ui.report().size(), 12);  // rebuilt on the values kept
        QCOMPARE(ui.report()[1], Local("Требуемое выходное напряжение = 12,6 В."));
    }

    // The counterpart of the test above: with no earlier result to keep, a refusal must not
    // produce a report from the defaults.
    void refused_request_before_any_result_leaves_the_report_empty()
    {
        ui.enter(QStringLiteral("70"));
        ui.calculate();
        QCOMPARE(ui.boxes->boxes.size(), 1);
        QVERIFY(ui.report().isEmpty());
        QVERIFY(form()->st1->text().isEmpty());
    }

    void just_under_sixty_volts_is_accepted()
    {
        ui.enter(QStringLiteral("59,9"));
        ui.calculate();
        QVERIFY(ui.boxes->boxes.isEmpty());
        // 240 * (59.9 / 1.25 - 1) = 240 * 46.92 = 11260.8.
        QCOMPARE(form()->st1->text(), Local("11260,8 Ом"));
    }

    // Thirty-nine nines are about 1e39, above the single-precision maximum of about 3.4e38. This
    // takes a different path from the range warning: a critical box appears, and the entry stays
    // as typed instead of being reset.
    void entry_beyond_single_precision_is_reported_by_the_error_box()
    {
        ui.enter(QString(39, u'9'));
        ui.calculate();
        QCOMPARE(ui.boxes->boxes.size(), 1);
        QCOMPARE(ui.boxes->boxes[0].title, QStringLiteral("Тринор"));
        QCOMPARE(ui.boxes->boxes[0].icon, QMessageBox::Critical);
        QVERIFY(ui.boxes->boxes[0].text.endsWith(QStringLiteral("слишком велико.")));
        QCOMPARE(form()->ed1->text(), QString(39, u'9'));
        QVERIFY(ui.report().isEmpty());
    }

    void no_nominal_gives_the_undetermined_texts_in_voltage_mode()
    {
        // Just above the lower limit, so the request is accepted, but R1 comes to only about
        // 0.00002 ohm and no nominal is found for it.
        ui.enter(QStringLiteral("1,2500001"));
        // Taken before calculating, because without a nominal there is no output voltage to show
        // and the label must keep the typed one.
        const QString typed = form()->Label2->text();
        ui.calculate();
        QVERIFY(ui.boxes->boxes.isEmpty());
        QCOMPARE(form()->st2->text(), QStringLiteral("Номинал неопределён"));
        QCOMPARE(form()->st3->text(), QStringLiteral("Параметр неопределён"));
        QCOMPARE(form()->Label2->text(), typed);
        QVERIFY(!form()->lb9->text().isEmpty());
        QVERIFY(!form()->lb9->text().contains(QStringLiteral("Ом")));
        QCOMPARE(ui.report()[7], QStringLiteral("Значение R1 из ряда E24 = Номинал неопределён"));
        QCOMPARE(ui.report()[8], QStringLiteral("Выходное напряжение при использовании R1 из "
                                                "стандартного ряда = Параметр неопределён"));
    }

    // The exact R1 is 2179.2 ohms in all rows; only the nearest value in the series differs. E24
    // has no row because its button is already checked at start, and clicking it does nothing. E48
    // and E96 share 2,15 кОм, so it is the series name in the report that tells them apart.
    void series_buttons_recalculate_with_their_series_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("nominal");
        QTest::newRow("E12") << "RadioButton3"
                             << "E12"
                             << "2,2 кОм";
        QTest::newRow("E48") << "RadioButton5"
                             << "E48"
                             << "2,15 кОм";
        QTest::newRow("E96") << "RadioButton6"
                             << "E96"
                             << "2,15 кОм";
        QTest::newRow("E192") << "RadioButton7"
                              << "E192"
                              << "2,18 кОм";
    }
    void series_buttons_recalculate_with_their_series()
    {
        QFETCH(QString, button);
        QFETCH(QString, series);
        QFETCH(QString, nominal);
        // No calculate() here: the click alone has to produce the result.
        ui.click(form()->findChild<QRadioButton*>(button));
        QCOMPARE(form()->st2->text(), Local(nominal));
        QCOMPARE(ui.report()[7],
                 Local(QStringLiteral("Значение R1 из ряда %1 = %2").arg(series, nominal)));
    }

    void clicking_the_checked_series_does_nothing()
    {
        ui.click(form()->RadioButton4);
        QVERIFY(ui.report().isEmpty());
        QVERIFY(form()->st1->text().isEmpty());
    }

    void series_change_with_a_bad_entry_warns_but_keeps_the_series()
    {
        ui.enter(QStringLiteral("75"));
        // 75 V is over the limit, so the recalculation started by the click is refused. The
        // calculation afterwards uses the restored 12,6 V and must name E96, which proves that the
        // new series was taken over despite the warning.
        ui.click(form()->RadioButton6);
        QVERIFY(ui.boxes->sawOnly(QStringLiteral("Warning"), QMessageBox::Warning, VoltageWarning));
        QCOMPARE(form()->ed1->text(), Local("12,6"));
        ui.calculate();
        QCOMPARE(ui.report()[7], Local("Значение R1 из ряда E96 = 2,15 кОм"));
    }

    void choosing_r2_relabels_and_recalculates()
    {
        ui.chooseR2(QStringLiteral("1000"));
        // The schematic label switches to kilohms, while the report line below keeps plain ohms.
        QCOMPARE(form()->lb8->text(), QStringLiteral("1 кОм"));
        // 1000 * (12.6 / 1.25 - 1) = 9080. The power on R2 is 1.25² / 1000 = 0.0015625 W, shown
        // rounded as 0,001563.
        QCOMPARE(form()->st1->text(), Local("9080 Ом"));
        QCOMPARE(ui.report()[2], QStringLiteral("Номинал R2 = 1000 Ом."));
        QCOMPARE(ui.report()[5], Local("Мощность рассеиваемая на R2 = 0,001563 Вт."));
    }

    // Goes to current mode and back in one test, because the way back has to undo the layout
    // changes: the R2 controls are enabled again, lb8 is shown and lb9 returns to its place.
    // Results are cleared in both directions.
    void current_mode_clears_results_and_rearranges()
    {
        ui.calculate();
        ui.click(form()->RadioButton2);
        for (QLabel* empty : {form()->st1, form()->st2, form()->st3, form()->lb9})
            QVERIFY2(empty->text().isEmpty(), qPrintable(empty->objectName()));
        QVERIFY(ui.report().isEmpty());
        QCOMPARE(form()->ed1->text(), QStringLiteral("100"));
        QVERIFY(!form()->cb1->isEnabled());
        QVERIFY(!form()->lb3->isEnabled());
        // isHidden() is true only for a widget hidden itself, not for one whose parent is merely
        // not shown.
        QVERIFY(form()->lb8->isHidden());
        QVERIFY(form()->Label2->isHidden());
        QCOMPARE(form()->lb9->pos(), QPoint(155, 80));
        QCOMPARE(form()->ed1->EditLabel()->text(), QStringLiteral("Требуемый выходной ток, мА."));
        QCOMPARE(form()->lb2->text(), QStringLiteral("Стабилизатор тока"));
        QCOMPARE(form()->lb6->text(),
                 QStringLiteral("Выходной ток при сопротивление R1 из стандартного ряда."));
        QVERIFY(ui.boxes->boxes.isEmpty());

        ui.chooseR2(QStringLiteral("240"));  // disabled: nothing changes
        ui.click(form()->RadioButton1);
        QCOMPARE(form()->ed1->text(), Local("12,6"));
        QVERIFY(form()->cb1->isEnabled());
        QVERIFY(form()->lb8->isVisible());
        QCOMPARE(form()->lb9->pos(), QPoint(117, 136));
        QVERIFY(form()->st1->text().isEmpty());  // no calculation until asked
        QVERIFY(ui.report().isEmpty());
    }

    // A real switch clears the results, so clicking the mode already active must not be treated as
    // one.
    void clicking_the_active_mode_does_nothing()
    {
        ui.calculate();
        const QStringList report = ui.report();
        ui.click(form()->RadioButton1);
        QCOMPARE(ui.report(), report);
        QCOMPARE(form()->st1->text(), Local("2179,2 Ом"));
    }

    // The R2 box is disabled in current mode, but its selection has to survive there instead of
    // falling back to 240.
    void switching_back_keeps_the_chosen_r2()
    {
        ui.chooseR2(QStringLiteral("510"));
        ui.click(form()->RadioButton2);
        ui.click(form()->RadioButton1);
        QCOMPARE(form()->cb1->currentText(), QStringLiteral("510"));
    }

    // R1 is 1.25 V divided by the current: 1.25 / 0.1 = 12.5 ohms and 1.25 / 1.5 = 0.833333. The
    // row for 1500,9 mA pins the upper limit: it is still accepted, while 1501 is refused in the
    // range test below.
    void current_calculation_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("exact");
        QTest::newRow("100 mA") << "100"
                                << "12,5 Ом";
        QTest::newRow("1500 mA") << "1500"
                                 << "0,833333 Ом";
        QTest::newRow("1 mA is accepted") << "1"
                                          << "1250 Ом";
        QTest::newRow("1500,9 mA is accepted") << "1500,9"
                                               << "0,832834 Ом";
    }
    void current_calculation()
    {
        QFETCH(QString, entry);
        QFETCH(QString, exact);
        // The mode comes first, since switching puts 100 into the entry and would overwrite a
        // value typed earlier.
        ui.click(form()->RadioButton2);
        ui.enter(entry);
        ui.calculate();
        QVERIFY(ui.boxes->boxes.isEmpty());
        QCOMPARE(form()->st1->text(), Local(exact));
    }

    // The exact R1 is 1.25 / 0.15 = 8.33333 ohms, and it dissipates 1.25 * 0.15 = 0.1875 W. The
    // E24 value 8.2 gives 1.25 / 8.2 = 0.1524 A, shown as 152,4 мА.
    void current_150_ma_gives_the_nominal_and_nine_report_lines()
    {
        ui.click(form()->RadioButton2);
        ui.enter(QStringLiteral("150"));
        QTest::keyClick(form()->ed1, Qt::Key_Return);
        QCOMPARE(form()->st1->text(), Local("8,33333 Ом"));
        QCOMPARE(form()->st2->text(), Local("8,2 Ом"));
        QCOMPARE(form()->st3->text(), Local("152,4 мА"));
        // In this mode the schematic label carries the bare number, without a unit.
        QCOMPARE(form()->lb9->text(), Local("8,2"));
        // R2 plays no part in current mode, so its lines are absent and the series value moves
        // from index 7 to index 5.
        QCOMPARE(ui.report(),
                 Local(QStringList{
                     Separator, "Требуемый выходной ток = 150 мА.",
                     "Точное значение R1 = 8,33333 Ом.", "Мощность рассеиваемая на R1 = 0,1875 Вт.",
                     Separator, "Значение R1 из ряда E24 = 8,2 Ом",
                     "Выходной ток при использовании R1 из стандартного ряда = 152,4 мА",
                     "Рекомендуемая  мощность R1 из стандартного ряда  = 0,5 Вт.", Separator}));
    }

    void current_out_of_range_warns_and_resets_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("half a milliampere") << "0,5";
        QTest::newRow("1501 mA") << "1501";
        QTest::newRow("empty") << "";
    }
    void current_out_of_range_warns_and_resets()
    {
        QFETCH(QString, entry);
        ui.click(form()->RadioButton2);
        ui.enter(entry);
        ui.calculate();
        QVERIFY(ui.boxes->sawOnly(QStringLiteral("Warning"), QMessageBox::Warning, CurrentWarning));
        // The value restored is the one for the active mode, 100 mA, not the 12,6 of voltage mode.
        QCOMPARE(form()->ed1->text(), QStringLiteral("100"));
    }

    void missing_picture_is_reported_and_defaults_still_set()
    {
        // init() has opened a window on the complete folder; this test needs one that starts
        // without its picture.
        ui.close();
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        // path() has no trailing slash, and the base folder is expected to end with one.
        ui.open(empty.path() + u'/');
        QCOMPARE(ui.boxes->boxes.size(), 1);
        QCOMPARE(ui.boxes->boxes[0].title, QStringLiteral("Тринор"));
        QCOMPARE(ui.boxes->boxes[0].icon, QMessageBox::Critical);
        QVERIFY(ui.boxes->boxes[0].text.contains(QStringLiteral("lm317_voltage.bmp")));
        QVERIFY(ui.boxes->boxes[0].text.endsWith(u'.'));
        QCOMPARE(form()->ed1->text(), Local("12,6"));
        QCOMPARE(form()->lb8->text(), QStringLiteral("240"));
        // The failed picture must not stop the calculation from working.
        ui.calculate();
        QCOMPARE(form()->st1->text(), Local("2179,2 Ом"));
    }

    void missing_current_picture_ends_the_switch_at_the_picture()
    {
        ui.close();
        QTemporaryDir dir;
        // QFile::copy() does not create folders, so this has to come first.
        QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/Picture")));
        QVERIFY(QFile::copy(QStringLiteral(TRINOR_STAGE_DIR "Picture/lm317_voltage.bmp"),
                            dir.path() + QStringLiteral("/Picture/lm317_voltage.bmp")));
        ui.open(dir.path() + u'/');
        // Start-up finds its picture, so the single box counted after the click can only come from
        // the mode switch.
        QVERIFY(ui.boxes->boxes.isEmpty());
        ui.click(form()->RadioButton2);
        QCOMPARE(ui.boxes->boxes.size(), 1);
        QVERIFY(ui.boxes->boxes[0].text.contains(QStringLiteral("lm317_current.bmp")));
        QCOMPARE(form()->ed1->text(), Local("12,6"));  // later steps skipped
        QVERIFY(form()->cb1->isEnabled());
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"

// The check's inputs kept in the user's settings, through the real windows: typed into the check
// of one main window, they are in the check of the next, whatever the source; a stored value
// that cannot be taken leaves the defaults and is reported once. Run under both decimal
// separators; the settings go to a folder of this run's own, emptied before each test.
#include "CheckSettings.h"
#include "CheckState.h"
#include "DesignCheckFixture.h"
#include "OwnChipForm.h"

#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Set before Qt first looks for the settings folder: two runs at once (two builds of the tree)
// share nothing, and the user's own settings are never touched.
const QTemporaryDir ConfigHome;
const bool ConfigHomeSet = qputenv("XDG_CONFIG_HOME", ConfigHome.path().toLocal8Bit());

void Store(const QVariant& text, const QVariant& version)
{
    const auto settings = trinor::UserSettings();
    settings->setValue(QLatin1String(trinor::CheckInputsKey), text);
    if (version.isValid())
        settings->setValue(QLatin1String(trinor::CheckInputsVersionKey), version);
    else
        settings->remove(QLatin1String(trinor::CheckInputsVersionKey));
    settings->sync();
}

// The stored state as the file on disk holds it, read from a copy: this process's settings
// objects share what they have written, on disk or not.
QJsonObject StoredOnDisk()
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("copy.conf"));
    if (!QFile::copy(trinor::UserSettings()->fileName(), copy))
        return {};
    const QSettings settings(copy, QSettings::IniFormat);
    if (settings.value(QLatin1String(trinor::CheckInputsVersionKey)).toInt() !=
        trinor::CheckInputsVersion)
        return {};
    return QJsonDocument::fromJson(
               settings.value(QLatin1String(trinor::CheckInputsKey)).toString().toUtf8())
        .object();
}

QString Compact(const QJsonObject& state)
{
    return QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact));
}

}  // namespace

class CheckSettingsTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;
    TCheckInputs* inputs() { return ui.check()->inputs; }

    TNumberEdit* field(const char* name) { return ui.field(name); }

    QComboBox* list(const char* name)
    {
        return inputs()->findChild<QComboBox*>(QString::fromLatin1(name));
    }

    // The boxes shown, for a failure's message.
    QString seen() const
    {
        QStringList texts;
        for (const SeenBox& box : ui.boxes->boxes)
            texts << box.title + QStringLiteral(": ") + box.text;
        return texts.join(u'\n');
    }

    // Every input as the window shows it, hidden rows too: a list's item, a field's text.
    QMap<QString, QString> shown()
    {
        QMap<QString, QString> values;
        for (QWidget* input : inputs()->Fields()) {
            if (auto* box = qobject_cast<QComboBox*>(input))
                values.insert(input->objectName(), box->currentText());
            else if (auto* edit = qobject_cast<TNumberEdit*>(input))
                values.insert(input->objectName(), edit->text());
        }
        return values;
    }

    // A new main window as the program's next start builds it: the fixture's open, less
    // anything that it may do to start each test afresh.
    void reopen()
    {
        ui.boxes = std::make_unique<ModalAnswerer>();
        ui.form = std::make_unique<TForm1>(QStringLiteral(TRINOR_STAGE_DIR));
        ui.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(ui.form.get()));
    }

    // The program quit with the check open, and started again: a new main window, F3.
    void restart()
    {
        ui.close();
        reopen();
        QVERIFY(ui.openCheck());
    }

    // F3 with no wait for the check to become active: the box over it takes that, and under
    // the offscreen platform nothing gives it back when the box closes.
    void pressF3()
    {
        ui.form->ed1->setFocus();
        QTest::keyClick(ui.form->ed1, Qt::Key_F3);
        QVERIFY(ui.check() && ui.check()->isVisible());
    }

    // What a first run shows.
    QMap<QString, QString> defaults()
    {
        trinor::UserSettings()->remove(QStringLiteral("DesignCheck"));
        restart();
        return shown();
    }

    // The LM317's figures typed into the own chip's form, in its units, Vref,max as given.
    static void fillLm317(TOwnChipForm* form, const QString& vrefMax)
    {
        using trinor::check::OwnChipFigure;
        const std::pair<OwnChipFigure, const char*> figures[] = {
            {OwnChipFigure::VrefMin, "1,2"},
            {OwnChipFigure::VrefTyp, "1,25"},
            {OwnChipFigure::IadjTyp, "50"},
            {OwnChipFigure::IadjMax, "100"},
            {OwnChipFigure::MinimumLoadTypical, "3,5"},
            {OwnChipFigure::MinimumLoadMaximum, "10"},
            {OwnChipFigure::LargestDifference, "40"},
            {OwnChipFigure::SpecifiedHeadroom, "3"},
            {OwnChipFigure::DropoutHeadroom, "2,5"},
            {OwnChipFigure::LimitCurrent, "1,5"},
            {OwnChipFigure::LimitDifference, "15"},
            {OwnChipFigure::LimitCurrent2, "0,15"},
            {OwnChipFigure::LimitDifference2, "40"},
            {OwnChipFigure::TjMax, "125"},
            {OwnChipFigure::ThetaJC, "5"},
            {OwnChipFigure::ThetaJA, "65"},
        };
        form->name->setText(QStringLiteral("Мой 317"));
        for (const auto& [figure, text] : figures)
            form->Field(figure)->setText(Numbers(text));
        form->Field(OwnChipFigure::VrefMax)->setText(Numbers(vrefMax));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ConfigHome.isValid() && ConfigHomeSet);
        QVERIFY(trinor::UserSettings()->fileName().startsWith(ConfigHome.path() + u'/'));
    }

    void init()
    {
        trinor::UserSettings()->remove(QStringLiteral("DesignCheck"));
        ui.open();
    }

    void cleanup() { ui.close(); }

    // The main window's resistors with the check's own chip, package, tolerances and load: with
    // the same calculation, the same fields and the same check, to the last line. Under another
    // series of the main window, its tolerances are that series' own, as a change of series in
    // a run makes them.
    // «Своя микросхема...» from the check: a figure out of range is named and the form stays
    // open; mended, the chip is chosen, judged by its figures, and there again after a restart.
    void a_chip_of_ones_own_is_made_in_its_form_and_kept()
    {
        ui.calculateWorkedExample();
        QVERIFY(ui.openCheck());
        int opened = 0;
        ui.boxes->onOtherModal = [&](QWidget* modal) {
            auto* form = qobject_cast<TOwnChipForm*>(modal);
            QVERIFY(form);
            fillLm317(form, opened++ == 0 ? QStringLiteral("7") : QStringLiteral("1,3"));
            QMetaObject::invokeMethod(form->save, "click", Qt::QueuedConnection);
        };
        QTest::mouseClick(inputs()->ownChipButton, Qt::LeftButton);
        QCOMPARE(opened, 2);  // again after the box: the form stayed open
        QCOMPARE(ui.boxes->boxes.size(), 1);
        QVERIFY2(ui.boxes->boxes[0].text.contains(QStringLiteral("Vref макс.")),
                 qPrintable(seen()));
        QCOMPARE(inputs()->chip->currentText(), QStringLiteral("Мой 317 (своя)"));
        const QString check = ui.check()->PlainText();
        QVERIFY2(check.contains(QStringLiteral("Минимальный ток нагрузки Мой 317: 3,5")
                                    .replace(u',', trinor::SystemDecimalSeparator())),
                 qPrintable(check));
        // Figures as the LM317's: the same verdicts.
        QVERIFY2(check.contains(QStringLiteral("Итог: внимание")), qPrintable(check));

        ui.boxes->onOtherModal = nullptr;
        ui.close();
        reopen();
        ui.calculateWorkedExample();
        QVERIFY(ui.openCheck());
        QCOMPARE(inputs()->chip->currentText(), QStringLiteral("Мой 317 (своя)"));
        QCOMPARE(ui.check()->PlainText(), check);
        QCOMPARE(ui.boxes->boxes.size(), 0);
    }

    void the_main_windows_source_comes_back()
    {
        ui.calculateWorkedExample();
        QVERIFY(ui.openCheck());
        ui.choose(inputs()->chip, QStringLiteral("LM217"));
        ui.choose(inputs()->package, QStringLiteral("TO-3"));
        ui.type(field("r1Tolerance"), QStringLiteral("2"));
        ui.type(field("r2Tolerance"), QStringLiteral("0,5"));
        ui.type(field("minLoad"), QStringLiteral("12"));
        ui.type(field("vinMax"), QStringLiteral("15"));
        ui.type(field("vinMin"), QStringLiteral("9,5"));
        ui.type(field("loadCurrent"), QStringLiteral("750"));
        ui.type(field("ambient"), QStringLiteral("45"));
        ui.type(field("thetaCs"), QStringLiteral("0,8"));
        const QMap<QString, QString> typed = shown();
        const QString check = ui.check()->PlainText();
        QVERIFY2(check.contains(QStringLiteral("LM217")), qPrintable(check));

        ui.close();
        reopen();
        ui.calculateWorkedExample();
        QVERIFY(ui.openCheck());
        QCOMPARE(shown(), typed);
        QCOMPARE(inputs()->ChosenSource(), trinor::design::Source::MainWindow);
        QVERIFY(field("thetaCs")->isVisibleTo(ui.check()));
        QCOMPARE(ui.check()->PlainText(), check);

        restart();  // E24, the main window's own at its start
        QMap<QString, QString> e24 = typed;
        e24.insert(QStringLiteral("r1Tolerance"), QStringLiteral("5"));
        e24.insert(QStringLiteral("r2Tolerance"), QStringLiteral("5"));
        QCOMPARE(shown(), e24);
        QVERIFY2(ui.boxes->boxes.isEmpty(), qPrintable(seen()));
    }

    // 1 % resistors of the E24 values: the main window at its start has E24 again.
    void tolerances_typed_under_the_same_series_come_back()
    {
        QVERIFY(ui.openCheck());
        ui.type(field("r1Tolerance"), QStringLiteral("1"));
        QCOMPARE(field("r2Tolerance")->text(), QStringLiteral("1"));
        restart();
        QCOMPARE(field("r1Tolerance")->text(), QStringLiteral("1"));
        QCOMPARE(field("r2Tolerance")->text(), QStringLiteral("1"));
        // And follow R1's as before, not having been typed.
        ui.type(field("r1Tolerance"), QStringLiteral("2"));
        QCOMPARE(field("r2Tolerance")->text(), QStringLiteral("2"));
    }

    // A series name that means nothing to the program only lets the tolerances follow the main
    // window: nothing else is lost, and nothing is said.
    void an_unknown_series_lets_the_tolerances_follow()
    {
        QVERIFY(ui.openCheck());
        ui.choose(inputs()->chip, QStringLiteral("LM117"));
        ui.type(field("r1Tolerance"), QStringLiteral("1"));
        ui.close();
        trinor::UserSettings()->setValue(QLatin1String(trinor::CheckInputsSeriesKey),
                                         QStringLiteral("E7"));
        reopen();
        QVERIFY(ui.openCheck());
        QCOMPARE(inputs()->chip->currentText(), QStringLiteral("LM117"));
        QCOMPARE(field("r1Tolerance")->text(), QStringLiteral("5"));
        QTest::qWait(50);
        QVERIFY2(ui.boxes->boxes.isEmpty(), qPrintable(seen()));
    }

    // A number the check refuses (shown as an error where it is typed) is kept as an empty
    // field: the next start has nothing to refuse, and the rest comes back.
    void a_number_the_check_refuses_comes_back_empty()
    {
        ui.calculateWorkedExample();
        QVERIFY(ui.openCheck());
        ui.choose(inputs()->chip, QStringLiteral("LM217"));
        ui.type(field("vinMin"), QStringLiteral("12"));
        ui.type(field("vinMax"), QStringLiteral("1e400"));
        ui.type(field("ambient"), QStringLiteral("-300"));
        const QString inputMax =
            ui.figure(QStringLiteral("input%1").arg(int(trinor::design::Input::InputMax)));
        QVERIFY2(inputMax.contains(QStringLiteral("слишком большое")), qPrintable(inputMax));
        QMap<QString, QString> kept = shown();
        kept.insert(QStringLiteral("vinMax"), QString());
        kept.insert(QStringLiteral("ambient"), QString());

        ui.close();
        reopen();
        ui.calculateWorkedExample();
        QVERIFY(ui.openCheck());
        QCOMPARE(shown(), kept);
        QCOMPARE(field("vinMin")->text(), QStringLiteral("12"));
        QTest::qWait(50);
        QVERIFY2(ui.boxes->boxes.isEmpty(), qPrintable(seen()));
    }

    // Own resistors, their series and the voltage they were picked for.
    void own_resistors_come_back()
    {
        QVERIFY(ui.openCheck());
        ui.choose(inputs()->source, QStringLiteral("свои"));
        ui.choose(list("ownSeries"), QStringLiteral("E12"));
        ui.type(field("ownR2"), QStringLiteral("220"));
        ui.type(field("ownR1"), QStringLiteral("1800"));
        ui.type(field("ownVoltage"), QStringLiteral("10,5"));
        ui.type(field("r1Tolerance"), QStringLiteral("1"));
        ui.type(field("vinMax"), QStringLiteral("14"));
        const QMap<QString, QString> typed = shown();
        const QString status = ui.check()->status->text();
        const QString band = ui.figure(QStringLiteral("band"));

        restart();
        QCOMPARE(shown(), typed);
        QCOMPARE(inputs()->ChosenSource(), trinor::design::Source::Own);
        QCOMPARE(field("ownR1")->text(), QStringLiteral("1800"));
        QCOMPARE(field("ownVoltage")->text(), Numbers(QStringLiteral("10,5")));
        // The check runs on them at once, as before.
        QCOMPARE(ui.check()->status->text(), status);
        QCOMPARE(ui.figure(QStringLiteral("band")), band);
        QVERIFY2(ui.boxes->boxes.isEmpty(), qPrintable(seen()));
    }

    // The bench supply with its potentiometer, on another chip and package.
    void the_bench_supply_comes_back()
    {
        QVERIFY(ui.openCheck());
        ui.choose(inputs()->source, QStringLiteral("регулируемый выход"));
        ui.choose(inputs()->chip, QStringLiteral("LM117"));
        ui.choose(list("rangeSeries"), QStringLiteral("E48"));
        ui.type(field("rangeLow"), QStringLiteral("3"));
        ui.type(field("rangeHigh"), QStringLiteral("12,5"));
        ui.type(field("rangeR2"), QStringLiteral("240"));
        ui.type(field("rangePot"), QStringLiteral("5000"));
        ui.type(field("potTolerance"), QStringLiteral("10"));
        ui.type(field("endResistance"), QStringLiteral("3"));
        ui.type(field("rfTolerance"), QStringLiteral("1"));
        const QMap<QString, QString> typed = shown();
        QCOMPARE(typed.value(QStringLiteral("package")), QStringLiteral("TO-3"));

        restart();
        QCOMPARE(shown(), typed);
        QCOMPARE(inputs()->ChosenSource(), trinor::design::Source::Adjustable);
        QCOMPARE(inputs()->chip->currentText(), QStringLiteral("LM117"));
        QCOMPARE(field("rangeHigh")->text(), Numbers(QStringLiteral("12,5")));
        QVERIFY(ui.check()->picture->HasScale());
        QVERIFY2(ui.boxes->boxes.isEmpty(), qPrintable(seen()));
    }

    // A suggestion taken is an input like any typed one.
    void a_suggestion_taken_comes_back()
    {
        ui.click(ui.form->RadioButton4);
        ui.enter(QStringLiteral("12"));
        ui.calculate();
        QVERIFY(ui.openCheck());
        ui.take(QStringLiteral("drawn"));
        QCOMPARE(field("ownR2")->text(), QStringLiteral("110"));
        const QMap<QString, QString> taken = shown();

        restart();
        QCOMPARE(shown(), taken);
    }

    // Written as typed, not only at the quit: a crash after a moment loses nothing.
    void every_change_reaches_the_file_at_once()
    {
        QVERIFY(ui.openCheck());
        ui.type(field("vinMax"), QStringLiteral("23"));
        QTRY_COMPARE(StoredOnDisk().value(QStringLiteral("vinMax")), QJsonValue(23));
        QVERIFY(ui.check()->isVisible());
    }

    void a_first_run_shows_the_defaults_quietly()
    {
        QVERIFY(ui.openCheck());
        const QMap<QString, QString> first = shown();
        QCOMPARE(first.value(QStringLiteral("source")), QStringLiteral("из главного окна"));
        QCOMPARE(first.value(QStringLiteral("chip")), QStringLiteral("LM317"));
        QTest::qWait(50);
        QVERIFY2(ui.boxes->boxes.isEmpty(), qPrintable(seen()));
        // Untouched, they come back the same.
        restart();
        QCOMPARE(shown(), first);
        QTest::qWait(50);
        QVERIFY2(ui.boxes->boxes.isEmpty(), qPrintable(seen()));
    }

    void a_stored_value_that_cannot_be_taken_leaves_the_defaults_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<QVariant>("version");
        QTest::addColumn<QString>("fault");

        QJsonObject sound;
        {
            TCheckInputs fresh;
            sound = fresh.State();
            sound.insert(QStringLiteral("vinMax"), 30);  // would show if it were taken
        }
        QVERIFY(trinor::check::StateFault(sound).isEmpty());
        const QString not_json = QStringLiteral("запись в настройках не является объектом JSON");

        QTest::newRow("not JSON") << QVariant(QStringLiteral("{\"source\": \"own\", vinMax 30"))
                                  << QVariant(1) << not_json;
        QTest::newRow("JSON, not an object")
            << QVariant(QStringLiteral("[1, 2]")) << QVariant(1) << not_json;
        QTest::newRow("a list in the file")
            << QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")}) << QVariant(1)
            << not_json;
        QTest::newRow("a later version")
            << QVariant(Compact(sound)) << QVariant(2)
            << QStringLiteral("запись сделана в неизвестном формате (версия «2»)");
        QTest::newRow("a version that is no number")
            << QVariant(Compact(sound)) << QVariant(QStringLiteral("один"))
            << QStringLiteral("запись сделана в неизвестном формате (версия «один»)");
        QTest::newRow("no version") << QVariant(Compact(sound)) << QVariant()
                                    << QStringLiteral("не указана версия формата записи");

        QJsonObject wide = sound;
        wide.insert(QStringLiteral("r1Tolerance"), 80);
        QTest::newRow("a tolerance out of range")
            << QVariant(Compact(wide)) << QVariant(1) << trinor::check::StateFault(wide);
        QJsonObject unknown = sound;
        unknown.insert(QStringLiteral("chip"), QStringLiteral("LM9999"));
        QTest::newRow("an unknown chip")
            << QVariant(Compact(unknown)) << QVariant(1) << trinor::check::StateFault(unknown);
        QJsonObject capacitor = sound;
        capacitor.insert(QStringLiteral("stageCapacitance"), -4700);
        QTest::newRow("a capacitance below zero")
            << QVariant(Compact(capacitor)) << QVariant(1) << trinor::check::StateFault(capacitor);
        QJsonObject rectifier = sound;
        rectifier.insert(QStringLiteral("stageRectifier"), QStringLiteral("diode"));
        QTest::newRow("an unknown rectifier")
            << QVariant(Compact(rectifier)) << QVariant(1) << trinor::check::StateFault(rectifier);
        QJsonObject partial = sound;
        partial.remove(QStringLiteral("ambient"));
        QTest::newRow("a field missing")
            << QVariant(Compact(partial)) << QVariant(1) << trinor::check::StateFault(partial);
    }

    // Nothing of it in the window, one warning that says why, and none at the next start: the
    // defaults were saved over it.
    void a_stored_value_that_cannot_be_taken_leaves_the_defaults()
    {
        QFETCH(QVariant, text);
        QFETCH(QVariant, version);
        QFETCH(QString, fault);
        QVERIFY(!fault.isEmpty());
        const QMap<QString, QString> first = defaults();

        ui.close();
        Store(text, version);
        reopen();
        pressF3();
        QCOMPARE(shown(), first);
        QTRY_VERIFY2(ui.boxes->boxes.size() == 1, qPrintable(seen()));
        const QString message =
            QStringLiteral("Исходные данные проверки схемы из прошлого запуска не "
                           "восстановлены: %1. Поля заполнены значениями по умолчанию.")
                .arg(fault);
        QVERIFY2(ui.boxes->sawOnly(QStringLiteral("Тринор"), QMessageBox::Warning, message),
                 qPrintable(ui.boxes->boxes[0].text));
        QCOMPARE(shown(), first);

        restart();
        QCOMPARE(shown(), first);
        QTest::qWait(50);
        QVERIFY2(ui.boxes->boxes.isEmpty(), qPrintable(seen()));
    }
};

QTEST_MAIN(CheckSettingsTest)
#include "test_check_settings.moc"

// The supply from the mains through the real windows: a transformer, bridge and capacitor typed
// into the section «Питание от сети» give the input voltages, the checks of the parts and the
// suggestions, in the window and in the copied text; «Взять» sets the field; typing an input
// voltage switches the transformer off; the section comes back from the settings and from a
// project, and a file written before it opens with the input voltages typed. Run under both
// decimal separators; the settings go to a folder of this run's own.
#include "CheckSettings.h"
#include "CheckState.h"
#include "DesignCheckFixture.h"
#include "InputFields.h"
#include "StagePicture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

const QTemporaryDir ConfigHome;
const bool ConfigHomeSet = qputenv("XDG_CONFIG_HOME", ConfigHome.path().toLocal8Bit());

// The copied text's line that starts so; empty when none.
QString LineOf(const QString& text, const QString& start)
{
    for (const QString& line : text.split(u'\n'))
        if (line.startsWith(start))
            return line;
    return {};
}

}  // namespace

class CheckStageTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;
    QTemporaryDir folder;

    TCheckInputs* inputs() { return ui.check()->inputs; }
    QComboBox* list(const char* name)
    {
        return inputs()->findChild<QComboBox*>(QString::fromLatin1(name));
    }

    // 12 V from R2 240 Ohm and E96 in the main window (R1 2,05 kOhm), 1 A of load: the
    // design of the model's fifth worked example.
    void twelveVolts()
    {
        calculateTwelve();
        QVERIFY(ui.openCheck());
        ui.type(ui.field("loadCurrent"), QStringLiteral("1000"));
    }
    void calculateTwelve()
    {
        ui.click(ui.form->RadioButton6);
        ui.chooseR2(QStringLiteral("240"));
        ui.enter(QStringLiteral("12"));
        ui.calculate();
    }

    // The first worked example's transformer: 15 V, 2 A, 16,5 V measured without load at
    // 230 V (r = 10 %), a bridge of 1N4001, 4700 µF ±20 % ageing 20 %.
    void exampleOne()
    {
        ui.choose(list("vinSource"), QStringLiteral("от трансформатора"));
        ui.type(ui.field("stageSecondary"), QStringLiteral("15"));
        ui.type(ui.field("stageSecondaryCurrent"), QStringLiteral("2"));
        ui.choose(list("stageRegulation"), QStringLiteral("измерена без нагрузки"));
        ui.type(ui.field("stageNoLoad"), QStringLiteral("16,5"));
        ui.type(ui.field("stageCapacitance"), QStringLiteral("4700"));
    }

    void reopen()
    {
        ui.close();
        ui.boxes = std::make_unique<ModalAnswerer>();
        ui.form = std::make_unique<TForm1>(QStringLiteral(TRINOR_STAGE_DIR));
        ui.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(ui.form.get()));
    }

    // The menu's command with its keys, the file dialog answered with `path`.
    void command(Qt::Key key, const QString& path)
    {
        ui.boxes->onFileDialog = [path](QFileDialog* dialog) { ChooseFile(dialog, path); };
        QApplication::setActiveWindow(ui.form.get());
        ui.form->ed1->setFocus();
        QTest::keyClick(ui.form->ed1, key, Qt::ControlModifier);
    }

    // Every field of the section and the input voltages, as the window shows them.
    QStringList shownStage()
    {
        QStringList shown;
        for (QWidget* widget : inputs()->Fields()) {
            const QString name = widget->objectName();
            if (!name.startsWith(u"stage") && !name.startsWith(u"vin"))
                continue;
            if (auto* box = qobject_cast<QComboBox*>(widget))
                shown << name + u'=' + box->currentText();
            else if (auto* edit = qobject_cast<TNumberEdit*>(widget))
                shown << name + u'=' + edit->text();
        }
        return shown;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ConfigHome.isValid() && ConfigHomeSet);
        QVERIFY(folder.isValid());
    }
    void init()
    {
        trinor::UserSettings()->remove(QStringLiteral("DesignCheck"));
        ui.open();
    }
    void cleanup() { ui.close(); }

    // Off by default: the section hidden, the input voltages typed, the copied text as before.
    void the_section_is_off_by_default()
    {
        twelveVolts();
        QCOMPARE(list("vinSource")->currentText(), QStringLiteral("задать"));
        QVERIFY(!inputs()->stageBox->isVisibleTo(ui.check()));
        QVERIFY(!ui.check()->PlainText().contains(QStringLiteral("трансформатор")));
        ui.choose(list("vinSource"), QStringLiteral("от трансформатора"));
        QVERIFY(inputs()->stageBox->isVisibleTo(ui.check()));
        // Nothing typed yet: the checks it would make are left out, naming the fields.
        QCOMPARE(ui.check()->overall->Shown(), trinor::check::Verdict::Caution);
        QVERIFY2(ui.check()->PlainText().contains(QStringLiteral("«Вторичная обмотка, В»")),
                 qPrintable(ui.check()->PlainText()));
        QVERIFY2(!ui.check()->PlainText().contains(QStringLiteral("««")),
                 qPrintable(ui.check()->PlainText()));
    }

    // The first worked example typed in: its Vin,min and the headroom's problem, in the
    // fields, the section and the copied text; each suggestion taken sets its own field.
    void the_first_worked_example_through_the_window()
    {
        twelveVolts();
        exampleOne();
        QCOMPARE(ui.field("vinMax")->text(), Numbers(QStringLiteral("24,47")));
        QCOMPARE(ui.field("vinMin")->text(), Numbers(QStringLiteral("14,32")));
        QVERIFY(ui.label(QStringLiteral("vinNote"))->isVisibleTo(ui.check()));
        QCOMPARE(ui.label(QStringLiteral("vinNote"))->text(),
                 QStringLiteral("рассчитано по трансформатору"));
        const QString text = ui.check()->PlainText();
        QCOMPARE(LineOf(text, QStringLiteral("Входное напряжение, наименьшее, В:")),
                 Numbers(QStringLiteral("Входное напряжение, наименьшее, В: 14,32 (рассчитано по "
                                        "трансформатору)")));
        QCOMPARE(LineOf(text, QStringLiteral("Входное напряжение, наименьшее:")),
                 Numbers(QStringLiteral("Входное напряжение, наименьшее: 14,32~В (провал при "
                                        "сети −10~%, полной нагрузке и ёмкости −20~%)")));
        QVERIFY2(LineOf(text, QStringLiteral("Запас по напряжению:"))
                     .contains(QStringLiteral(" — проблема.")),
                 qPrintable(text));
        QVERIFY2(LineOf(text, QStringLiteral("Запас по напряжению:")).contains(Numbers("1,488")),
                 qPrintable(text));
        QCOMPARE(ui.check()->overall->Shown(), trinor::check::Verdict::Problem);
        QVERIFY2(text.contains(QStringLiteral("Запас по напряжению — проблема")) ||
                     text.contains(QStringLiteral("Итог: проблема")),
                 qPrintable(text));
    }

    // What a screen reader hears of the section: the box by its title, every field with its
    // value, the drawing with everything it shows, the input voltages with their note, the
    // note and the strict box read where the form shows them, «Взять» by what it takes.
    void a_screen_reader_hears_the_section()
    {
        twelveVolts();
        exampleOne();
        const auto spoken = [](QObject* object, QAccessible::Text text) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
            return accessible ? accessible->text(text) : QStringLiteral("(none)");
        };
        // The names of a box's children in a reader's order.
        const auto order = [](QWidget* box) {
            QStringList names;
            QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(box);
            for (int i = 0; i < parent->childCount(); ++i)
                names << parent->child(i)->object()->objectName();
            return names;
        };
        QCOMPARE(spoken(inputs()->stageBox, QAccessible::Name), QStringLiteral("Питание от сети"));
        // Each field labelled by its caption, beside the box's title (a list on Linux is
        // named by its item, and says its caption through the relation).
        for (QWidget* widget : inputs()->Fields()) {
            if (!widget->objectName().startsWith(u"stage") || !widget->isVisibleTo(ui.check()))
                continue;
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(widget);
            QStringList captions;
            for (const auto& [label, relation] : field->relations(QAccessible::Label))
                captions << label->text(QAccessible::Name);
            const auto* caption =
                inputs()->findChild<QLabel*>(widget->objectName() + QStringLiteral("Label"));
            QVERIFY2(captions.contains(caption->text()), qPrintable(captions.join(u'|')));
            QVERIFY2(!field->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
            if (auto* edit = qobject_cast<TNumberEdit*>(widget))
                QCOMPARE(field->text(QAccessible::Value), edit->text());
            else if (auto* box = qobject_cast<QComboBox*>(widget))
                QCOMPARE(field->text(QAccessible::Value), box->currentText());
        }
        QStringList stage = order(inputs()->stageBox);
        QCOMPARE(stage.at(stage.indexOf(u"stageMainsDown") + 1), QStringLiteral("strictMains"));
        QStringList outer = order(inputs());
        QCOMPARE(outer.at(outer.indexOf(u"vinMinLabel") + 1), QStringLiteral("vinNote"));
        QCOMPARE(spoken(inputs()->stagePicture, QAccessible::Name),
                 QStringLiteral("Схема питания от сети"));
        const QString drawing =
            spoken(inputs()->stagePicture, QAccessible::Description).replace(u'\u00A0', u' ');
        for (const char* shown : {"15~В", "1N4001", "4700~мкФ", "14,32", "24,47"})
            QVERIFY2(drawing.contains(Numbers(QString::fromUtf8(shown)).replace(u'\u00A0', u' ')),
                     qPrintable(drawing));
        for (const char* name : {"vinMax", "vinMin"}) {
            QCOMPARE(spoken(ui.field(name), QAccessible::Value), ui.field(name)->text());
            QVERIFY2(spoken(ui.field(name), QAccessible::Description)
                         .startsWith(QStringLiteral("рассчитано по трансформатору")),
                     name);
        }
        auto* take =
            ui.check()->findChild<QPushButton*>(QStringLiteral("take_stage_suggestedSecondary"));
        QCOMPARE(spoken(take, QAccessible::Name),
                 Numbers(QStringLiteral("Взять 18~В во вторичную обмотку")));
        QVERIFY2(spoken(ui.label(QStringLiteral("figure_stage_suggestedSecondary")),
                        QAccessible::Description)
                     .endsWith(QStringLiteral("Enter — вписать во вторичную обмотку")),
                 qPrintable(spoken(ui.label(QStringLiteral("figure_stage_suggestedSecondary")),
                                   QAccessible::Description)));
    }

    // When the headroom falls short: the suggestion in the copied text, and «Взять» where it
    // can be taken, which sets its field and meets the headroom.
    void a_suggestion_is_taken_into_its_field_data()
    {
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("capacitance");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("field");  // empty: nothing to take
        QTest::addColumn<QString>("taken");
        QTest::newRow("secondary")
            << "1000"
            << "4700"
            << "stage_suggestedSecondary"
            << "Вторичная обмотка на: 18~В. С ней запаса хватает; проверьте её заново."
            << "stageSecondary"
            << "18";
        QTest::newRow("no capacitor will do")
            << "1000"
            << "4700"
            << "stage_suggestedCapacitor"
            << "Конденсатор больше: больший конденсатор не поможет. Даже с 100000~мкФ "
               "наименьшее входное напряжение только 15,22~В."
            << ""
            << "";
        QTest::newRow("capacitor") << "500"
                                   << "470"
                                   << "stage_suggestedCapacitor"
                                   << "Конденсатор на: "
                                   << "stageCapacitance"
                                   << "";
    }
    void a_suggestion_is_taken_into_its_field()
    {
        QFETCH(QString, load);
        QFETCH(QString, capacitance);
        QFETCH(QString, key);
        QFETCH(QString, line);
        QFETCH(QString, field);
        QFETCH(QString, taken);
        twelveVolts();
        exampleOne();
        ui.type(ui.field("loadCurrent"), load);
        ui.type(ui.field("stageCapacitance"), capacitance);
        const QString text = ui.check()->PlainText();
        const QString shown = LineOf(text, Numbers(line).section(u':', 0, 0) + u':');
        QVERIFY2(shown.startsWith(Numbers(line)), qPrintable(text));
        auto* take = ui.check()->findChild<QPushButton*>(QStringLiteral("take_") + key);
        QVERIFY(take);
        QCOMPARE(take->isVisibleTo(ui.check()), !field.isEmpty());
        if (field.isEmpty())
            return;
        const QString value = ui.figure(key);
        // The button says what it sets: the field by its caption, and the value.
        const QString caption =
            inputs()->findChild<QLabel*>(field + QStringLiteral("Label"))->text().chopped(1);
        QVERIFY2(take->toolTip().contains(u'«' + caption + u'»') && take->toolTip().contains(value),
                 qPrintable(take->toolTip()));
        QVERIFY2(take->accessibleName().contains(value), qPrintable(take->accessibleName()));
        ui.take(key);
        const QString typed = ui.field(qPrintable(field))->text();
        if (!taken.isEmpty())
            QCOMPARE(typed, taken);
        else  // the capacitor in microfarads, as its figure says
            QCOMPARE(Numbers(typed + QStringLiteral("~мкФ")), value);
        QVERIFY2(!LineOf(ui.check()->PlainText(), QStringLiteral("Запас по напряжению:"))
                      .contains(QStringLiteral("проблема")),
                 qPrintable(ui.check()->PlainText()));
    }

    // Typing an input voltage over the stage's switches the stage off and says so; choosing
    // the transformer again brings its figures back.
    void typing_an_input_voltage_switches_the_transformer_off_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("largest") << QStringLiteral("vinMax");
        QTest::newRow("smallest") << QStringLiteral("vinMin");
    }
    void typing_an_input_voltage_switches_the_transformer_off()
    {
        QFETCH(QString, name);
        twelveVolts();
        exampleOne();
        ui.type(ui.field(qPrintable(name)), QStringLiteral("20"));
        QCOMPARE(list("vinSource")->currentText(), QStringLiteral("задать"));
        QVERIFY(!inputs()->stageBox->isVisibleTo(ui.check()));
        QLabel* note = ui.label(QStringLiteral("vinNote"));
        QVERIFY(note->isVisibleTo(ui.check()));
        QCOMPARE(note->text(), QStringLiteral("Питание от сети выключено: входное напряжение "
                                              "задано вручную."));
        QCOMPARE(ui.field(qPrintable(name))->text(), QStringLiteral("20"));
        QCOMPARE(ui.figure(QStringLiteral("stage_inputMin")), QStringLiteral("(none)"));
        ui.choose(list("vinSource"), QStringLiteral("от трансформатора"));
        QCOMPARE(ui.field("vinMin")->text(), Numbers(QStringLiteral("14,32")));
        QCOMPARE(note->text(), QStringLiteral("рассчитано по трансформатору"));
    }

    // The strict lower tolerance of the mains is its field at 15 %, and back.
    void the_strict_mains_tolerance_sets_its_field()
    {
        twelveVolts();
        exampleOne();
        auto* strict = inputs()->strictMains;
        QVERIFY(strict->isVisibleTo(ui.check()) && !strict->isChecked());
        QTest::mouseClick(strict, Qt::LeftButton);
        QCOMPARE(ui.field("stageMainsDown")->text(), QStringLiteral("15"));
        QVERIFY(inputs()->Read().stage.mainsDown == 0.15);
        QTest::mouseClick(strict, Qt::LeftButton);
        QCOMPARE(ui.field("stageMainsDown")->text(), QStringLiteral("10"));
        ui.type(ui.field("stageMainsDown"), QStringLiteral("15"));
        QVERIFY(strict->isChecked());
    }

    // The section comes back as it was left: from the settings at the next start, from a
    // project saved then, opened where the settings hold nothing.
    void the_section_comes_back_from_the_settings_and_a_project()
    {
        twelveVolts();
        exampleOne();
        ui.choose(list("stageRectifier"), QStringLiteral("средняя точка"));
        ui.choose(list("stageDiode"), QStringLiteral("1N5822"));
        const QStringList before = shownStage();
        const QString text = ui.check()->PlainText();
        const QString path = folder.filePath(QStringLiteral("трансформатор"));
        command(Qt::Key_S, path);
        QVERIFY(QFile::exists(path + QStringLiteral(".trinor")));

        reopen();
        calculateTwelve();
        QVERIFY(ui.openCheck());
        QCOMPARE(shownStage(), before);

        reopen();
        trinor::UserSettings()->remove(QStringLiteral("DesignCheck"));
        reopen();
        QVERIFY(ui.openCheck());
        QCOMPARE(list("vinSource")->currentText(), QStringLiteral("задать"));
        command(Qt::Key_O, path + QStringLiteral(".trinor"));
        QVERIFY(ui.openCheck());
        QCOMPARE(shownStage(), before);
        QCOMPARE(ui.check()->PlainText().section(u'\n', 2), text.section(u'\n', 2));
        QVERIFY(ui.boxes->boxes.isEmpty());
    }

    // A project of the version before, with no member of the stage, opens with the input
    // voltages typed, as they were written; so do the settings of that version.
    void a_file_without_the_stage_opens_with_it_off_data()
    {
        QTest::addColumn<bool>("project");
        QTest::newRow("project") << true;
        QTest::newRow("settings") << false;
    }
    void a_file_without_the_stage_opens_with_it_off()
    {
        QFETCH(bool, project);
        twelveVolts();
        exampleOne();
        QJsonObject state = ui.check()->State();
        for (const QString& key : state.keys())
            if (key.startsWith(u"stage") || key == u"vinSource")
                state.remove(key);
        // Nor any field added after that version.
        for (const trinor::check::InputField& field : trinor::check::InputFields())
            if (field.since > 3)
                state.remove(field.objectName.toString());
        state.insert(trinor::check::RevisionMember(), 3);
        state.insert(QStringLiteral("vinMax"), 21);
        state.insert(QStringLiteral("vinMin"), 18);
        QCOMPARE(trinor::check::StateFault(state), QString());
        if (project) {
            const QString path = folder.filePath(QStringLiteral("прежний.trinor"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QJsonObject saved{
                {QStringLiteral("format"), QStringLiteral("trinor-project")},
                {QStringLiteral("version"), 1},
                {QStringLiteral("mainWindow"),
                 QJsonObject{{QStringLiteral("entry"), 12},
                             {QStringLiteral("mode"), QStringLiteral("voltage")},
                             {QStringLiteral("r2"), 240},
                             {QStringLiteral("series"), QStringLiteral("E96")}}},
                {QStringLiteral("designCheck"), state}};
            file.write(QJsonDocument(saved).toJson());
            file.close();
            command(Qt::Key_O, path);
            QVERIFY(ui.openCheck());
        } else {
            ui.close();
            const auto settings = trinor::UserSettings();
            settings->setValue(QLatin1String(trinor::CheckInputsKey),
                               QString::fromUtf8(QJsonDocument(state).toJson()));
            settings->setValue(QLatin1String(trinor::CheckInputsVersionKey),
                               trinor::CheckInputsVersion);
            settings->sync();
            reopen();
            QVERIFY(ui.openCheck());
        }
        QVERIFY2(ui.boxes->boxes.isEmpty(), qPrintable(ui.boxes->boxes.value(0).text));
        QCOMPARE(list("vinSource")->currentText(), QStringLiteral("задать"));
        QVERIFY(!inputs()->stageBox->isVisibleTo(ui.check()));
        QCOMPARE(ui.field("vinMax")->text(), QStringLiteral("21"));
        QCOMPARE(ui.field("vinMin")->text(), QStringLiteral("18"));
        QVERIFY(!inputs()->Read().fromTransformer);
    }

    // A stage field the model refuses is named like any other input.
    void a_refused_stage_field_is_named()
    {
        twelveVolts();
        exampleOne();
        ui.type(ui.field("stageCapacitorTolerance"), QStringLiteral("60"));
        const trinor::check::InputField* field =
            trinor::check::FieldNamed(u"stageCapacitorTolerance");
        QVERIFY(field);
        const QString key = trinor::check::ErrorKey(*field);
        QCOMPARE(ui.figure(key), QStringLiteral("50 % и больше"));
        QCOMPARE(ui.advice(key), QStringLiteral("Исправьте поле «Допуск ёмкости, %»."));
        QCOMPARE(ui.verdict(key), std::optional(trinor::check::Verdict::Problem));
    }
};

QTEST_MAIN(CheckStageTest)
#include "test_check_stage.moc"

// Each input field of the check bound once, through the real windows: typed into its widget, a
// field changes its own input of the model and no other; chosen, a list its own; every field
// comes back the same from the settings and from a project file; and what the settings and
// project files hold is, to the byte, what the program wrote before the fields were bound by
// their table. Run under both decimal separators; the settings go to a folder of this run's own.
#include "CheckSettings.h"
#include "CheckState.h"
#include "DesignCheckFixture.h"
#include "InputFields.h"
#include "Project.h"
#include "Regulators.h"
#include "ValueText.h"

#include "../support/OwnChips.h"

#include <QFileDialog>
#include <QJsonDocument>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <array>

using trinor::check::InputField;
using trinor::check::InputFields;
using trinor::design::Source;

namespace {

// Set before Qt first looks for the settings folder: the user's own settings are never touched.
const QTemporaryDir ConfigHome;
const bool ConfigHomeSet = qputenv("XDG_CONFIG_HOME", ConfigHome.path().toLocal8Bit());

QString Compact(const QJsonObject& state)
{
    return QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact));
}

// Written by the program before its fields were bound by their table: the main window's
// resistors, then own resistors with a chip of one's own, from FillNumbers.
const QByteArray MainWindowState =
    R"({"ambient":36.25,"chip":"LM317","endResistance":224,"loadCurrent":null,)"
    R"("loadVoltage":38.25,"minLoad":null,"ownCurrent":273,"ownR1":null,)"
    R"("ownR1Current":10.25,"ownR2":22.25,"ownSeries":"E24","ownVoltage":null,)"
    R"("package":"TO-220","potTolerance":14.25,"r1Tolerance":56,"r2Tolerance":null,)"
    R"("rangeHigh":null,"rangeLow":null,"rangePot":32.25,"rangeR2":null,"rangeRf":9.25,)"
    R"("rangeSeries":"E24","rfTolerance":41.25,"source":"main-window","thetaCs":252,)"
    R"("thetaJa":null,"thetaJc":189,"vinMax":null,"vinMin":25.25})";
const QByteArray OwnState =
    R"({"ambient":36.25,"chip":"own","endResistance":224,"loadCurrent":null,)"
    R"("loadVoltage":38.25,"minLoad":null,"ownChip":{"dropoutHeadroom":2.5,)"
    R"("iadjMax":1e-04,"iadjTyp":5e-05,"largestDifference":40,"limitCurrent":1.5,)"
    R"("limitCurrent2":0.15,"limitDifference":15,"limitDifference2":40,)"
    R"("minimumLoadMaximum":0.01,"minimumLoadTypical":0.0035,"name":"Мой 317",)"
    R"("negative":false,"specifiedHeadroom":3,"thetaJA":65,"thetaJC":5,"tjMax":125,)"
    R"("vrefMax":1.3,"vrefMin":1.2,"vrefTyp":1.25},"ownCurrent":273,"ownR1":null,)"
    R"("ownR1Current":10.25,"ownR2":22.25,"ownSeries":"E24","ownVoltage":null,)"
    R"("package":"TO-220","potTolerance":14.25,"r1Tolerance":56,"r2Tolerance":null,)"
    R"("rangeHigh":null,"rangeLow":null,"rangePot":32.25,"rangeR2":null,"rangeRf":9.25,)"
    R"("rangeSeries":"E24","rfTolerance":41.25,"source":"own","thetaCs":252,)"
    R"("thetaJa":null,"thetaJc":189,"vinMax":null,"vinMin":25.25})";
const QByteArray MainWindowFile = R"({
    "designCheck": {
        "ambient": 36.25,
        "chip": "LM317",
        "endResistance": 224,
        "loadCurrent": null,
        "loadVoltage": 38.25,
        "minLoad": null,
        "ownCurrent": 273,
        "ownR1": null,
        "ownR1Current": 10.25,
        "ownR2": 22.25,
        "ownSeries": "E24",
        "ownVoltage": null,
        "package": "TO-220",
        "potTolerance": 14.25,
        "r1Tolerance": 56,
        "r2Tolerance": null,
        "rangeHigh": null,
        "rangeLow": null,
        "rangePot": 32.25,
        "rangeR2": null,
        "rangeRf": 9.25,
        "rangeSeries": "E24",
        "rfTolerance": 41.25,
        "source": "main-window",
        "thetaCs": 252,
        "thetaJa": null,
        "thetaJc": 189,
        "vinMax": null,
        "vinMin": 25.25
    },
    "format": "trinor-project",
    "mainWindow": {
        "entry": 12.6,
        "mode": "voltage",
        "r2": 240,
        "series": "E96"
    },
    "version": 1
}
)";

// A fresh form's number fields each set to a value of its own, or emptied, by its name alone.
void FillNumbers(TCheckInputs& inputs)
{
    for (QWidget* widget : inputs.Fields()) {
        auto* edit = qobject_cast<TNumberEdit*>(widget);
        if (!edit)
            continue;
        int code = 0;
        for (const QChar c : edit->objectName())
            code += c.unicode();
        edit->setText(code % 3 == 0   ? QString()
                      : code % 3 == 1 ? trinor::PlainNumber(code % 50 + 0.25)
                                      : trinor::PlainNumber(code % 40 * 7));
    }
}

// The state with only the members a kept one has: a field added since is not compared.
QJsonObject AsKept(const QJsonObject& state, const QJsonObject& kept)
{
    QJsonObject members;
    for (auto it = state.begin(); it != state.end(); ++it)
        if (kept.contains(it.key()))
            members.insert(it.key(), *it);
    return members;
}

const std::array<Source, 3> Sources{Source::MainWindow, Source::Own, Source::Adjustable};

QString SourceName(Source source) { return trinor::check::SourceKey(source); }

// A row's value in the model, as text: "-" for a number not given, the enum's value for a list.
QString ValueIn(const InputField& field, const trinor::design::CheckInputs& inputs)
{
    if (field.place.choiceOf)
        return QString::number(field.place.choiceOf(inputs));
    const std::optional<double> value = field.place.numberOf(inputs);
    return value ? QString::number(*value, 'g', 17) : QStringLiteral("-");
}

// Every input of the model that a row of the table names, by the row's name: rows that share
// a place (one input in two modes or sources) show it twice.
QMap<QString, QString> Model(const trinor::design::CheckInputs& inputs)
{
    QMap<QString, QString> values;
    for (const InputField& field : InputFields())
        if (trinor::check::OnForm(field))
            values.insert(field.objectName.toString(), ValueIn(field, inputs));
    return values;
}

// The inputs of the model that differ, each named once: by the field the form shows for it,
// else by the first row of the table that has it.
QStringList Changed(const trinor::design::CheckInputs& before,
                    const trinor::design::CheckInputs& after, const TCheckInputs* form)
{
    QStringList names;
    QList<const InputField*> seen;
    for (const InputField& field : InputFields()) {
        if (!trinor::check::OnForm(field) ||
            std::any_of(seen.begin(), seen.end(), [&](const InputField* other) {
                return trinor::check::SamePlace(*other, field);
            }))
            continue;
        seen << &field;
        if (ValueIn(field, before) == ValueIn(field, after))
            continue;
        const InputField* named = &field;
        for (const InputField& other : InputFields()) {
            const QWidget* widget = trinor::check::OnForm(other)
                                        ? form->findChild<QWidget*>(other.objectName.toString())
                                        : nullptr;
            if (widget && trinor::check::SamePlace(other, field) && widget->isVisibleTo(form)) {
                named = &other;
                break;
            }
        }
        names << named->objectName.toString();
    }
    return names;
}

// For a failure's message: where two maps differ, and how.
QString Differences(const QString& where, const QMap<QString, QString>& actual,
                    const QMap<QString, QString>& expected)
{
    QStringList differ;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if (actual.value(it.key()) != it.value())
            differ << QStringLiteral("%1 %2 for %3").arg(it.key(), actual.value(it.key()), *it);
    return where + QStringLiteral(": ") + differ.join(QStringLiteral("; "));
}

// A mode and a source in which the row's field is shown: the first the table lets it have.
std::pair<bool, Source> WhereShown(const InputField& field)
{
    for (const Source source : Sources)
        for (const bool voltage : {true, false})
            if (trinor::check::ShownIn(field, voltage || source == Source::Adjustable, true,
                                       source))
                return {voltage || source == Source::Adjustable, source};
    return {true, Source::MainWindow};
}

// R2's tolerance follows R1's (or Rf's) until it is typed itself.
const QMap<QString, QString> Follows{{"r1Tolerance", "r2Tolerance"},
                                     {"rfTolerance", "r2Tolerance"}};

}  // namespace

Q_DECLARE_METATYPE(Source)

class FieldBindingsTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;
    QTemporaryDir folder;

    TCheckInputs* inputs() { return ui.check()->inputs; }

    // The main window's calculation in a mode: the worked example, or 100 mA.
    void calculate(bool voltage)
    {
        if (voltage) {
            ui.calculateWorkedExample();
            return;
        }
        ui.click(ui.form->RadioButton2);
        ui.enter(QStringLiteral("100"));
        ui.calculate();
    }

    void chooseSource(Source source)
    {
        QComboBox* box = inputs()->source;
        ui.choose(box, box->itemText(box->findData(int(source))));
        QCOMPARE(inputs()->ChosenSource(), source);
    }

    // The lists a row is asked for under set as it needs them (the transformer for the
    // section «Питание от сети», «свои» diodes for their figures).
    void meetNeeds(const InputField& field)
    {
        for (const trinor::check::Needs& need : field.needs) {
            if (need.list.isEmpty())
                continue;
            auto* box = inputs()->findChild<QComboBox*>(need.list.toString());
            QVERIFY(box);
            ui.choose(box, box->itemText(box->findData(need.value)));
        }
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

    // A new main window as the program's next start builds it, the settings left as they are.
    void reopen()
    {
        ui.close();
        ui.boxes = std::make_unique<ModalAnswerer>();
        ui.form = std::make_unique<TForm1>(QStringLiteral(TRINOR_STAGE_DIR));
        ui.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(ui.form.get()));
    }

    // In a mode and source, every list shown set to its last item (the package to the first
    // with a heatsink, so that θCS is asked for), every field shown typed with a number of its
    // own: the next start shows them and reads them the same, and so does the project saved
    // then, opened where the settings hold nothing. `set` gains the fields' names.
    void roundTrip(bool voltage, Source source, QStringList& set,
                   const QMap<QString, QString>& items = {})
    {
        const QString where = SourceName(source) +
                              (voltage ? QStringLiteral(" voltage") : QStringLiteral(" current"));
        ui.close();
        trinor::UserSettings()->remove(QStringLiteral("DesignCheck"));
        ui.open();
        calculate(voltage);
        QVERIFY(ui.openCheck());
        chooseSource(source);
        set << QStringLiteral("source");
        for (QWidget* widget : inputs()->Fields()) {
            auto* box = qobject_cast<QComboBox*>(widget);
            if (!box || box == inputs()->source || !box->isVisibleTo(ui.check()))
                continue;
            int item = items.contains(box->objectName())
                           ? box->findText(items.value(box->objectName()))
                           : box->count() - 1;
            if (box == inputs()->package)
                for (item = 0; item < box->count(); ++item)
                    if (trinor::design::RowOf(trinor::design::Package(box->itemData(item).toInt()))
                            ->mounting == trinor::design::Mounting::Bolted)
                        break;
            QVERIFY2(item < box->count(), qPrintable(where));
            ui.choose(box, box->itemText(item));
            set << box->objectName();
        }
        int typed = 0;
        for (QWidget* widget : inputs()->Fields())
            if (auto* edit = qobject_cast<TNumberEdit*>(widget);
                edit && edit->isVisibleTo(ui.check())) {
                ui.type(edit, QString::number(++typed) + QStringLiteral(",5"));
                set << edit->objectName();
            }
        const QMap<QString, QString> texts = shown();
        const QMap<QString, QString> model = Model(inputs()->Read());
        const QString path = folder.filePath(QStringLiteral("поля"));
        command(Qt::Key_S, path);
        QVERIFY2(QFile::exists(path + QStringLiteral(".trinor")), qPrintable(where));

        reopen();
        calculate(voltage);
        QVERIFY(ui.openCheck());
        QVERIFY2(shown() == texts,
                 qPrintable(Differences(where + QStringLiteral(": the settings"), shown(), texts)));
        QVERIFY2(Model(inputs()->Read()) == model,
                 qPrintable(Differences(where + QStringLiteral(": the settings"),
                                        Model(inputs()->Read()), model)));

        ui.close();
        trinor::UserSettings()->remove(QStringLiteral("DesignCheck"));
        ui.open();
        command(Qt::Key_O, path + QStringLiteral(".trinor"));
        QVERIFY(ui.openCheck());
        QVERIFY2(shown() == texts,
                 qPrintable(Differences(where + QStringLiteral(": the project"), shown(), texts)));
        QVERIFY2(Model(inputs()->Read()) == model,
                 qPrintable(Differences(where + QStringLiteral(": the project"),
                                        Model(inputs()->Read()), model)));
        QVERIFY2(ui.boxes->boxes.isEmpty(), qPrintable(where));
    }

    // The menu's command with its keys, the file dialog answered with `path`.
    void command(Qt::Key key, const QString& path)
    {
        ui.boxes->onFileDialog = [path](QFileDialog* dialog) { ChooseFile(dialog, path); };
        QApplication::setActiveWindow(ui.form.get());
        ui.form->ed1->setFocus();
        QTest::keyClick(ui.form->ed1, key, Qt::ControlModifier);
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

    void typing_a_field_changes_its_own_input_only_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("voltage");
        QTest::addColumn<Source>("source");
        for (const InputField& field : InputFields()) {
            if (field.kind != trinor::check::FieldKind::Number)
                continue;
            const auto [voltage, source] = WhereShown(field);
            const QString name = field.objectName.toString();
            QTest::newRow(qPrintable(name)) << name << voltage << source;
        }
    }
    // 7 in its unit, typed key by key: its own input of the model takes 7 times the field's
    // scale, and no other input changes but R2's tolerance where it follows. Then a minus
    // alone, which is no number.
    void typing_a_field_changes_its_own_input_only()
    {
        QFETCH(QString, name);
        QFETCH(bool, voltage);
        QFETCH(Source, source);
        const InputField* field = nullptr;
        for (const InputField& each : InputFields())
            if (each.objectName == name)
                field = &each;
        QVERIFY(field);
        calculate(voltage);
        QVERIFY(ui.openCheck());
        chooseSource(source);
        meetNeeds(*field);
        const trinor::design::CheckInputs before = inputs()->Read();
        ui.type(ui.field(qPrintable(name)), QStringLiteral("7"));
        const trinor::design::CheckInputs after = inputs()->Read();
        QStringList expected{name};
        if (Follows.contains(name))
            expected << Follows.value(name);
        QCOMPARE(Changed(before, after, inputs()), expected);
        QCOMPARE(field->place.numberOf(after), std::optional(7 * field->toSI));
        // Not a number: the check itself names this very field as the one to mend, by the input
        // the model found wrong in that place.
        ui.type(ui.field(qPrintable(name)), QStringLiteral("-"));
        const QString key = trinor::check::ErrorKey(*field);
        QVERIFY2(ui.figure(key).contains(QStringLiteral("не число")), qPrintable(ui.figure(key)));
        QCOMPARE(ui.advice(key), QStringLiteral("Исправьте поле «%1».").arg(field->caption));
    }

    void choosing_a_list_item_sets_its_own_input_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Source>("source");
        for (const InputField& field : InputFields()) {
            if (field.kind != trinor::check::FieldKind::Choice)
                continue;
            const QString name = field.objectName.toString();
            QTest::newRow(qPrintable(name)) << name << WhereShown(field).second;
        }
    }
    // Each item in turn, with the keyboard: the list's own input is the item's.
    void choosing_a_list_item_sets_its_own_input()
    {
        QFETCH(QString, name);
        QFETCH(Source, source);
        const InputField* field = nullptr;
        for (const InputField& each : InputFields())
            if (each.objectName == name)
                field = &each;
        QVERIFY(field);
        ui.calculateWorkedExample();
        QVERIFY(ui.openCheck());
        chooseSource(source);
        meetNeeds(*field);
        auto* box = inputs()->findChild<QComboBox*>(name);
        QVERIFY(box && box->isVisibleTo(ui.check()));
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            if (box->itemData(i).toInt() >= 0)  // not a heading
                items << box->itemText(i);
        for (const QString& item : items) {
            ui.choose(box, item);
            QCOMPARE(box->currentText(), item);
            QCOMPARE(field->place.choiceOf(inputs()->Read()), box->currentData().toInt());
        }
    }

    // Every field of the table, each in a mode and source that shows it, comes back.
    void every_field_comes_back_from_the_settings_and_a_project()
    {
        QStringList set;
        for (const Source source : Sources)
            for (const bool voltage : {true, false})
                if (voltage || source != Source::Adjustable) {
                    roundTrip(voltage, source, set);
                    if (QTest::currentTestFailed())
                        return;
                }
        // The transformer's regulation measured, whose fields the last item hides.
        roundTrip(true, Source::MainWindow, set,
                  {{QStringLiteral("stageRegulation"), QStringLiteral("измерена без нагрузки")}});
        QStringList all;
        for (const InputField& field : InputFields())
            if (trinor::check::OnForm(field))
                all << field.objectName.toString();
        set.removeDuplicates();
        set.sort();
        all.sort();
        QCOMPARE(set, all);
    }

    // The same state gives the same settings text and the same project file, byte for byte, in
    // every field the kept ones hold.
    void what_is_written_is_as_before_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QByteArray>("file");  // empty: not compared
        QTest::newRow("the main window's resistors") << false << MainWindowState << MainWindowFile;
        QTest::newRow("own resistors, a chip of one's own") << true << OwnState << QByteArray();
    }
    void what_is_written_is_as_before()
    {
        QFETCH(bool, own);
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, file);
        TCheckInputs inputs;
        inputs.SetSeries(trinor::design::Series::E96);
        if (own) {
            inputs.SetOwnChip(Lm317AsOwnChip("Мой 317"), true);
            inputs.source->setCurrentIndex(inputs.source->findData(int(Source::Own)));
        }
        FillNumbers(inputs);
        const QJsonObject kept = QJsonDocument::fromJson(settings).object();
        QVERIFY(!kept.isEmpty());
        const QJsonObject state = AsKept(inputs.State(), kept);
        QCOMPARE(Compact(state).toUtf8(), settings);
        trinor::project::Project project;
        project.entry = 12.6;
        project.series = trinor::design::Series::E96;
        project.check = state;
        if (!file.isEmpty())
            QCOMPARE(trinor::project::WriteProject(project), file);
    }
};

QTEST_MAIN(FieldBindingsTest)
#include "test_field_bindings.moc"

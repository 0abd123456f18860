// A value that is no number, or beyond a double, typed or pasted into a field of the own
// resistors or the bench supply: the check names that field as wrong, and no figure anywhere
// shows it (no «NAN МОм» in the heading, no «от INF В» on the printed circuit). Every such field
// in both modes; the sheet also as a PDF read back.
#include "CheckSheet.h"
#include "CheckTexts.h"
#include "DesignCheckFixture.h"
#include "SafeFile.h"
#include "SheetCircuit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

using namespace trinor::design;
using trinor::check::FieldKind;
using trinor::check::InputField;
using trinor::check::InputFields;

namespace {

// What the number texts write for a NaN or an infinity, in either case.
const QRegularExpression NoFigure(QStringLiteral("\\b(nan|inf|infinity)\\b"),
                                  QRegularExpression::CaseInsensitiveOption);

// What is put into a field: typed key by key, or pasted whole.
struct Wrong {
    const char* name;
    const char* text;
    bool pasted;
};
constexpr Wrong WrongValues[] = {
    {"a lone minus typed", "-", false}, {"1e400 typed", "1e400", false},
    {"-1e400 typed", "-1e400", false},  {"nan pasted", "nan", true},
    {"INF pasted", "INF", true},
};

// A number field of the own resistors or the bench supply, which the other sources do not ask
// for: those the check's heading and the sheet's circuit show as typed.
bool OwnField(const InputField& field)
{
    return field.kind == FieldKind::Number && field.sources != trinor::check::AnySource;
}

// Every line of `lines` that shows a NaN or an infinity as a figure.
QStringList Figures(const QStringList& lines)
{
    QStringList found;
    for (const QString& line : lines)
        if (NoFigure.match(line).hasMatch())
            found << line;
    return found;
}

}  // namespace

Q_DECLARE_METATYPE(Source)

class WrongValuesTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;
    QTemporaryDir folder;

    // The worked design in the main window and the check open on `source`, each field that the
    // source asks for filled with a sound value.
    void openSound(bool voltage, Source source)
    {
        if (!voltage)
            ui.click(ui.form->RadioButton2);
        ui.enter(voltage ? QStringLiteral("12") : QStringLiteral("100"));
        ui.calculate();
        QVERIFY(ui.openCheck());
        TCheckInputs* inputs = ui.check()->inputs;
        const int index = inputs->source->findData(int(source));
        QVERIFY(index >= 0);
        inputs->source->setCurrentIndex(index);
        const QMap<QString, QString> sound{
            {"ownR2", "240"},       {"ownR1", "2000"},    {"ownR1Current", "12"}, {"rangeLow", "3"},
            {"rangeHigh", "12"},    {"rangeR2", "240"},   {"vinMax", "19"},       {"vinMin", "18"},
            {"loadCurrent", "500"}, {"loadVoltage", "5"},
        };
        for (auto it = sound.begin(); it != sound.end(); ++it) {
            auto* field = inputs->findChild<TNumberEdit*>(it.key());
            if (field && field->isVisibleTo(ui.check()))
                ui.type(field, it.value());
        }
    }

    void put(TNumberEdit* field, const Wrong& wrong)
    {
        if (!wrong.pasted) {
            ui.type(field, QString::fromLatin1(wrong.text));
            return;
        }
        field->setFocus();
        field->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(wrong.text));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

    // The window's texts but the inputs' own lines, which show what was typed as typed.
    QStringList windowFigures() const
    {
        QStringList lines = ui.check()->PlainText().split(u'\n');
        for (const QString& typed : ui.check()->inputs->Lines())
            lines.removeAll(typed);
        return Figures(lines);
    }

    // Every text the sheet prints but its input lines: the heading, the circuit's labels, the
    // sections' figures.
    static QStringList sheetFigures(const trinor::check::CheckSheet& sheet)
    {
        const Result result = RunCheck(sheet.calculation.last, sheet.inputs);
        const trinor::check::sheet::Circuit c = trinor::check::sheet::CircuitOf(sheet, result);
        QStringList lines{c.chip, c.package, c.r1, c.r2, c.rf, c.pot, c.rs, c.output};
        const trinor::check::CheckView view =
            trinor::check::Present(sheet.calculation, sheet.inputs);
        lines << view.status;
        for (const trinor::check::Section& section : view.sections)
            for (const trinor::check::Figure& figure : section.figures)
                lines << figure.caption + u' ' + figure.value + u' ' + figure.advice;
        return Figures(lines);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(folder.isValid());
    }
    void init() { ui.open(); }
    void cleanup() { ui.close(); }

    // Each number field the source asks for, each wrong value in turn, the field's sound text
    // put back between them: one window per mode and source.
    void a_wrong_value_is_named_and_never_shown_as_a_figure_data()
    {
        QTest::addColumn<bool>("voltage");
        QTest::addColumn<Source>("source");
        // The bench supply is a voltage regulator in either mode.
        QTest::newRow("own, voltage") << true << Source::Own;
        QTest::newRow("own, current") << false << Source::Own;
        QTest::newRow("bench") << true << Source::Adjustable;
    }
    void a_wrong_value_is_named_and_never_shown_as_a_figure()
    {
        QFETCH(bool, voltage);
        QFETCH(Source, source);
        openSound(voltage, source);
        QStringList tried, shown;
        for (const InputField& field : InputFields()) {
            auto* edit = ui.check()->inputs->findChild<TNumberEdit*>(field.objectName.toString());
            if (!OwnField(field) || !edit || !edit->isVisibleTo(ui.check()))
                continue;
            const QString sound = edit->text();
            for (const Wrong& wrong : WrongValues) {
                const QString row = field.objectName.toString() + u' ' + QLatin1String(wrong.name);
                tried << field.objectName.toString();
                put(edit, wrong);
                const std::optional<double> value = edit->Value();
                QVERIFY2(value && !std::isfinite(*value), qPrintable(row));
                // The check says which field to mend.
                const QString text = ui.check()->PlainText();
                QVERIFY2(text.contains(QStringLiteral("Исправьте поле «%1»").arg(field.caption)),
                         qPrintable(row + u'\n' + text));
                for (const QString& line : windowFigures() + sheetFigures(ui.check()->Sheet()))
                    shown << row + QStringLiteral(": ") + line;
                edit->setText(sound);
            }
        }
        tried.removeDuplicates();
        // Every field the source asks for was tried.
        QStringList asked;
        for (const InputField& field : InputFields())
            if (OwnField(field) &&
                trinor::check::ShownIn(field, voltage || source == Source::Adjustable,
                                       ui.check()->inputs->thetaCs->isVisibleTo(ui.check()),
                                       source))
                asked << field.objectName.toString();
        QCOMPARE(tried, asked);
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'\n')));
    }

    // The PDF as written: its every text, the inputs' lines aside.
    void the_printed_sheet_shows_no_wrong_value_data()
    {
        QTest::addColumn<bool>("voltage");
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("own R1 no number") << true << Source::Own << "ownR1"
                                          << "-";
        QTest::newRow("own R1 of the current regulator") << false << Source::Own << "ownR1Current"
                                                         << "1e400";
        QTest::newRow("bench bottom too large") << true << Source::Adjustable << "rangeLow"
                                                << "1e400";
        QTest::newRow("bench top no number") << true << Source::Adjustable << "rangeHigh"
                                             << "-";
    }
    void the_printed_sheet_shows_no_wrong_value()
    {
#ifdef Q_OS_WIN
        QSKIP("the PDF is read back with poppler's pdftotext, a Linux program");
#endif
        QFETCH(bool, voltage);
        QFETCH(Source, source);
        QFETCH(QString, field);
        QFETCH(QString, text);
        openSound(voltage, source);
        ui.type(ui.field(qPrintable(field)), text);
        const trinor::check::CheckSheet sheet = ui.check()->Sheet();
        const QString pdf = folder.filePath(QStringLiteral("лист.pdf"));
        trinor::WriteFileSafely(
            pdf, [&sheet](QIODevice& out) { return trinor::check::WriteCheckPdf(out, sheet); });
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n');
        QVERIFY2(lines.join(u' ').contains(QStringLiteral("Исправьте поле")),
                 qPrintable(lines.join(u'\n')));
        QVERIFY2(Figures(lines).isEmpty(), qPrintable(Figures(lines).join(u'\n')));
    }
};

QTEST_MAIN(WrongValuesTest)
#include "test_wrong_values.moc"

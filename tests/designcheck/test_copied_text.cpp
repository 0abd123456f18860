// The whole check as «Копировать» gives it, for a dozen designs (each source, each mode, several
// chips and packages), compared byte for byte with texts kept beside this file. They were
// taken from the program as it stood and read through; a change that moves a figure, a verdict
// or a word shows up here as a line of difference.
//
// TRINOR_RECORD_COPIED_TEXT=1 writes the texts anew from the program instead of comparing.
#include "../support/OwnChips.h"
#include "DesignCheckFixture.h"

#include <QFile>

#include <functional>

namespace {

// Runs each design of a fixed table through the main window and the check window, then holds the
// check's plain text against that design's own file. The data function turns Designs() into rows;
// for each row the test applies the design's setUp to the shared fixture and ends in
// compareWithKept(). The design's name serves both as the row's name and, through KeptPath(), as
// the file's name, so renaming a design means renaming its file. TRINOR_SOURCE_DIR is joined
// directly to "tests/", so it has to end in a slash, and recording writes into the source tree.
QString KeptPath(const char* name)
{
    return QStringLiteral(TRINOR_SOURCE_DIR "tests/designcheck/copied/%1.txt")
        .arg(QLatin1String(name));
}

}  // namespace

// One fixture serves all the rows, so whatever a design changes has to be undone by cleanup() and
// init() between them. The helpers stay outside the slots section, where QtTest looks for test
// functions.
class CopiedTextTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;
    // Goes through ui.check() on each call, so a design calls ui.openCheck() before it uses this.
    TCheckInputs* inputs() { return ui.check()->inputs; }

    // The main window's calculation: voltage (with R2) or current, in a series.
    void voltage(QRadioButton* series, const QString& volts, const QString& r2)
    {
        // No mode button is clicked here, unlike in current(): the voltage designs count on the
        // mode the window opens in.
        ui.click(series);
        ui.chooseR2(r2);
        ui.enter(volts);
        ui.calculate();
    }
    void current(QRadioButton* series, const QString& milliamps)
    {
        // The mode is switched before the number is entered, so that the number is taken as a
        // current, in milliamps. There is no R2 to choose in this mode.
        ui.click(ui.form->RadioButton2);
        ui.click(series);
        ui.enter(milliamps);
        ui.calculate();
    }

    // Each field typed as a user types it; lists chosen with the keyboard.
    void type(std::initializer_list<std::pair<const char*, QString>> fields)
    {
        // Fields are filled in the order the design lists them.
        for (const auto& [name, text] : fields)
            ui.type(ui.field(name), text);
    }
    void choose(QComboBox* box, const QString& item) { ui.choose(box, item); }

    // A failed QVERIFY2 or QCOMPARE returns from this helper only, not from the test function that
    // called it. That does no harm while this is the test's last call; a step added after it would
    // run even when the texts differ.
    void compareWithKept(const char* name)
    {
        const QString copied = ui.check()->PlainText();
        QFile kept(KeptPath(name));
        // Only the variable's presence counts, not its value: setting it to 0 records as well.
        if (qEnvironmentVariableIsSet("TRINOR_RECORD_COPIED_TEXT")) {
            QVERIFY(kept.open(QIODevice::WriteOnly | QIODevice::Truncate));
            kept.write(copied.toUtf8());
            // A recorded row passes without any comparison, so the texts need reading through
            // before they are kept.
            return;
        }
        // Opened without QIODevice::Text, so line endings are not translated: a file checked out
        // with CRLF would differ on its first line.
        QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(kept.fileName()));
        const QStringList expected = QString::fromUtf8(kept.readAll()).split(u'\n');
        const QStringList lines = copied.split(u'\n');
        // Stops at the shorter text to stay within both lists. The three texts go into one arg()
        // call, which fills all the places at once, so a percent sign followed by a digit in a
        // copied line is not taken for a place marker.
        for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QVERIFY2(lines[i] == expected[i],
                     qPrintable(QStringLiteral("line %1\n   now: %2\n  kept: %3")
                                    .arg(QString::number(i + 1), lines[i], expected[i])));
        // Catches a text that is only the beginning of the other. It comes after the loop so that
        // a changed line is reported before a mere difference in count. A final newline counts
        // too: "a\nb\n" splits into 3 parts, "a\nb" into 2.
        QCOMPARE(lines.size(), expected.size());
    }

private slots:
    void init() { ui.open(); }
    void cleanup() { ui.close(); }

    void the_copied_text_is_as_kept_data()
    {
        QTest::addColumn<int>("design");
        // The row carries just an index, since a Design holds a std::function; the name lets a
        // single design be run from the command line.
        for (int i = 0; i < int(Designs().size()); ++i)
            QTest::newRow(Designs()[i].name) << i;
    }
    void the_copied_text_is_as_kept()
    {
        QFETCH(int, design);
        const Design& d = Designs()[design];
        d.setUp(*this);
        compareWithKept(d.name);
    }

private:
    // Back to plain private, so that the table is not among the slots.
    struct Design {
        const char* name;
        std::function<void(CopiedTextTest&)> setUp;
    };

    static const std::vector<Design>& Designs()
    {
        // Built once, on first use, so references into it stay valid for the whole run. The
        // lambdas capture nothing and get the test object as an argument; being written inside a
        // member function, they may use its private members.
        static const std::vector<Design> designs{
            {"worked_example_nothing_typed",
             [](CopiedTextTest& t) {
                 t.voltage(t.ui.form->RadioButton6, QStringLiteral("5"), QStringLiteral("240"));
                 t.ui.openCheck();
             }},
            {"twelve_volts_one_amp_heat_problem",
             [](CopiedTextTest& t) {
                 t.voltage(t.ui.form->RadioButton4, QStringLiteral("12"), QStringLiteral("240"));
                 t.ui.openCheck();
                 // At 19 V the chip drops up to 19 - 10.2476 = 8.752 V at 1.0057 A, 8.802 W. With
                 // the lowest input also 19 V there is room for a series resistor of 2.2 ohms, so
                 // the text includes that proposal.
                 t.type({{"vinMax", QStringLiteral("19")},
                         {"vinMin", QStringLiteral("19")},
                         {"loadCurrent", QStringLiteral("1000")}});
             }},
            {"every_field_typed_e12",
             [](CopiedTextTest& t) {
                 t.voltage(t.ui.form->RadioButton3, QStringLiteral("9"), QStringLiteral("750"));
                 t.ui.openCheck();
                 t.type({{"r1Tolerance", QStringLiteral("2")},
                         {"r2Tolerance", QStringLiteral("1")},
                         {"minLoad", QStringLiteral("5")},
                         {"vinMax", QStringLiteral("16")},
                         {"vinMin", QStringLiteral("13,5")},
                         {"loadCurrent", QStringLiteral("400")},
                         {"ambient", QStringLiteral("40")},
                         {"thetaCs", QStringLiteral("0,5")}});
             }},
            {"current_regulator_e24",
             [](CopiedTextTest& t) {
                 t.current(t.ui.form->RadioButton4, QStringLiteral("150"));
                 t.ui.openCheck();
                 // A current design gives the load's voltage instead of its current, which is
                 // already set: 24 - 5 = 19 V is left for the chip and its resistor.
                 t.type({{"vinMax", QStringLiteral("24")}, {"loadVoltage", QStringLiteral("5")}});
             }},
            {"current_regulator_lm317l_to92",
             [](CopiedTextTest& t) {
                 t.current(t.ui.form->RadioButton3, QStringLiteral("50"));
                 t.ui.openCheck();
                 t.choose(t.inputs()->chip, QStringLiteral("LM317L"));
                 t.choose(t.inputs()->package, QStringLiteral("TO-92"));
                 t.type({{"vinMax", QStringLiteral("12")}, {"loadVoltage", QStringLiteral("3")}});
             }},
            {"lm1117_sot223_low_dropout",
             [](CopiedTextTest& t) {
                 t.voltage(t.ui.form->RadioButton4, QStringLiteral("3,3"), QStringLiteral("240"));
                 t.ui.openCheck();
                 t.choose(t.inputs()->chip, QStringLiteral("LM1117-ADJ"));
                 t.choose(t.inputs()->package, QStringLiteral("SOT-223"));
                 // At the lowest input only 4.6 - 3.3 = 1.3 V is left across the chip.
                 t.type({{"vinMax", QStringLiteral("5")},
                         {"vinMin", QStringLiteral("4,6")},
                         {"loadCurrent", QStringLiteral("500")}});
             }},
            {"lm337_negative_inputs",
             [](CopiedTextTest& t) {
                 t.voltage(t.ui.form->RadioButton4, QStringLiteral("12"), QStringLiteral("240"));
                 t.ui.openCheck();
                 t.choose(t.inputs()->chip, QStringLiteral("LM337"));
                 // For the negative regulator the inputs are typed with their sign, and vinMax is
                 // the larger in magnitude: 20 - 12 = 8 V across the chip at most, 17 - 12 = 5 V
                 // at least.
                 t.type({{"vinMax", QStringLiteral("-20")},
                         {"vinMin", QStringLiteral("-17")},
                         {"loadCurrent", QStringLiteral("300")}});
             }},
            {"lm338_to3_three_amps",
             [](CopiedTextTest& t) {
                 t.voltage(t.ui.form->RadioButton5, QStringLiteral("12"), QStringLiteral("240"));
                 t.ui.openCheck();
                 t.choose(t.inputs()->chip, QStringLiteral("LM338"));
                 t.choose(t.inputs()->package, QStringLiteral("TO-3"));
                 t.type({{"vinMax", QStringLiteral("18")},
                         {"vinMin", QStringLiteral("16")},
                         {"loadCurrent", QStringLiteral("3000")},
                         {"thetaCs", QStringLiteral("0,3")}});
             }},
            {"lm1086_to263_e48",
             [](CopiedTextTest& t) {
                 t.voltage(t.ui.form->RadioButton5, QStringLiteral("5"), QStringLiteral("240"));
                 t.ui.openCheck();
                 t.choose(t.inputs()->chip, QStringLiteral("LM1086-ADJ"));
                 t.choose(t.inputs()->package, QStringLiteral("TO-263"));
                 t.type({{"vinMax", QStringLiteral("7")},
                         {"vinMin", QStringLiteral("6,5")},
                         {"loadCurrent", QStringLiteral("1500")}});
             }},
            {"own_resistors_voltage",
             [](CopiedTextTest& t) {
                 t.voltage(t.ui.form->RadioButton4, QStringLiteral("12"), QStringLiteral("240"));
                 t.ui.openCheck();
                 t.choose(t.inputs()->source, QStringLiteral("свои"));
                 // The source is switched first, then its own fields are filled. These resistors
                 // miss the wanted 12 V a little: 1.25 (1 + 2000/240) = 11.67 V before the adjust
                 // pin's current is added.
                 t.type({{"ownR2", QStringLiteral("240")},
                         {"ownR1", QStringLiteral("2000")},
                         {"ownVoltage", QStringLiteral("12")},
                         {"vinMax", QStringLiteral("16")},
                         {"loadCurrent", QStringLiteral("500")}});
             }},
            {"own_resistors_current",
             [](CopiedTextTest& t) {
                 t.current(t.ui.form->RadioButton4, QStringLiteral("150"));
                 t.ui.openCheck();
                 t.choose(t.inputs()->source, QStringLiteral("свои"));
                 // 1.25 V / 8.2 ohms = 152.4 mA, close to the wanted 150 mA but not equal to it.
                 t.type({{"ownR1Current", QStringLiteral("8,2")},
                         {"ownCurrent", QStringLiteral("150")},
                         {"vinMax", QStringLiteral("15")},
                         {"loadVoltage", QStringLiteral("6")}});
             }},
            {"bench_supply",
             [](CopiedTextTest& t) {
                 t.voltage(t.ui.form->RadioButton4, QStringLiteral("12"), QStringLiteral("240"));
                 t.ui.openCheck();
                 t.choose(t.inputs()->source, QStringLiteral("регулируемый выход"));
                 // The two ends of the range strain different things: at 3 V out the chip drops up
                 // to 18 - 3 = 15 V, about 7.5 W at 0.5 A, while at 12 V out only 16 - 12 = 4 V of
                 // headroom is left.
                 t.type({{"rangeLow", QStringLiteral("3")},
                         {"rangeHigh", QStringLiteral("12")},
                         {"rangeR2", QStringLiteral("240")},
                         {"vinMax", QStringLiteral("18")},
                         {"vinMin", QStringLiteral("16")},
                         {"loadCurrent", QStringLiteral("500")}});
             }},
            {"own_chip_voltage",
             [](CopiedTextTest& t) {
                 t.voltage(t.ui.form->RadioButton3, QStringLiteral("9"), QStringLiteral("240"));
                 t.ui.openCheck();
                 // The chip is handed straight to the inputs, so the modal form behind the own
                 // chip button is not opened here.
                 t.inputs()->SetOwnChip(Lm317AsOwnChip("Мой стабилизатор"), true);
                 t.type({{"vinMax", QStringLiteral("14")}, {"loadCurrent", QStringLiteral("300")}});
             }},
        };
        return designs;
    }
};

QTEST_MAIN(CopiedTextTest)
#include "test_copied_text.moc"

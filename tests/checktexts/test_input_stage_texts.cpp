// The section «Питание от сети» in words, for the worked example with the check: the trough's
// conditions, the headroom's suggestions, a part's overload and a refusal.
#include "../support/StageExamples.h"
#include "InputStageTexts.h"
#include "ValueText.h"

#include <QRegularExpression>
#include <QtTest>

using namespace trinor::design;
using trinor::check::Section;

namespace {

using stageexamples::Example1;

// Example 1's transformer (or another) feeding example 5's regulator, 12 V from 240 / 2.05 kOhm
// E96.
Section SectionOf(const StageInputs& in, double load = 1)
{
    // The same inputs go to the check and to the text builder, so the words describe the very
    // stage that was calculated. Passing different ones would pair figures with a foreign
    // description.
    return trinor::check::InputStageTexts(
        RunCheckWithStage(stageexamples::Example5(), stageexamples::Example5Inputs(load), in), in);
}

// The figure's value and advice, with the decimal separator as a point.
QString Read(const Section& section, const QString& key)
{
    // The separator is turned into a point only between two digits, so "14,32 В" reads "14.32 В"
    // while the comma in «Ёмкость, мкФ» stays. It is escaped because a bare point in a pattern
    // would match any character. One expected text thus serves both decimal separators.
    for (const auto& figure : section.figures)
        if (figure.key == QStringLiteral("stage_") + key)
            return QString(figure.value + u'|' + figure.advice)
                .replace(QRegularExpression(QStringLiteral("(\\d)%1(\\d)")
                                                .arg(QRegularExpression::escape(
                                                    trinor::SystemDecimalSeparator()))),
                         QStringLiteral("\\1.\\2"))
                .replace(QChar(0x00A0), u' ');
    // A missing figure fails with a readable word, distinct from a figure whose value and advice
    // are both empty, which reads "|".
    return QStringLiteral("(none)");
}

}  // namespace

// Qt needs the type registered before a test table can hold it, and the macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(StageInputs)

class InputStageTextsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure here stops the whole run, so a process started with the wrong separator cannot
        // pass for the other one. The variable must be set and not empty, as its first character
        // is read.
        QCOMPARE(trinor::SystemDecimalSeparator(),
                 QChar::fromLatin1(qgetenv("TRINOR_EXPECT_SEPARATOR").at(0)));
    }

    void each_figure_reads_as_worked_by_hand_data()
    {
        QTest::addColumn<StageInputs>("inputs");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");  // value|advice
        // Rows copy this example and change only what they are about. A text ending in "|" also
        // asserts that no advice is given.
        const StageInputs example = Example1();
        QTest::newRow("the trough says where it is")
            << example << "inputMin"
            << "14.32 В (провал при сети −10 %, полной нагрузке и ёмкости −20 %)|";
        QTest::newRow("the unloaded input") << example << "inputMax"
                                            << "24.47 В (без нагрузки, сеть +10 %)|";
        QTest::newRow("a secondary that gives the headroom")
            << example << "suggestedSecondary"
            << "18 В|С ней запаса хватает; проверьте её заново.";
        QTest::newRow("the capacitor to buy, no rating typed") << example << "capacitorVoltage"
                                                               << "24.47 В: возьмите на 35 В|";
        // 24.47 V leaves about 2 % of a 25 V rating, short of the 10 % asked for, so the next size
        // named is 35 V.
        StageInputs rated = example;
        rated.capacitorVoltage = 25;
        QTest::newRow("a 25 V capacitor is near its rating")
            << rated << "capacitorVoltage"
            << "24.47 В при номинале 25 В|Оставьте конденсатору запас 10 %: возьмите на 35 В.";
        // The overload is judged by current, 1.351 A against the 1 A set here; the 40.53 VA is
        // that current times 30 V.
        StageInputs centre = example;
        centre.rectifier = Rectifier::CentreTap;
        centre.secondaryCurrent = 1;
        QTest::newRow("a centre tap overloads its halves")
            << centre << "transformer"
            << "1.351 А при допустимом 1 А (40.53 ВА)|Трансформатор перегружен: нужно не меньше "
               "40.53 ВА.";
        StageInputs unknown = example;
        unknown.regulation = Regulation::Unknown;
        QTest::newRow("an unknown regulation is a guess")
            << unknown << "regulation"
            << "рассчитано для стабилизации 5…30 %: измерьте напряжение без нагрузки|";
        // With a required field empty the section still carries a figure, keyed "error", whose
        // advice names the field to correct.
        StageInputs empty = example;
        empty.capacitance.reset();
        QTest::newRow("a refusal names the field") << empty << "error"
                                                   << "не задано|Исправьте поле «Ёмкость, мкФ».";
    }
    void each_figure_reads_as_worked_by_hand()
    {
        QFETCH(StageInputs, inputs);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QCOMPARE(Read(SectionOf(inputs), key), text);
    }

    void a_larger_capacitor_that_cannot_help_says_so()
    {
        // 12 V: even the peak at low mains stands under the output and the headroom.
        StageInputs in = Example1();
        // A capacitor reduces the ripple but cannot raise the peak: 12 V peaks near 17 V, and near
        // 15.3 V with the mains 10 % low, before the rectifier's drop. The no-load voltage is
        // lowered too, to stay 10 % above the secondary.
        in.secondary = 12;
        in.noLoad = 13.2;
        const QString text = Read(SectionOf(in), QStringLiteral("suggestedCapacitor"));
        // Only the start is compared, which leaves the rest of the advice free to change.
        QVERIFY2(
            text.startsWith(QStringLiteral("больший конденсатор не поможет|Даже с 100000 мкФ")),
            qPrintable(text));
    }
};

QTEST_GUILESS_MAIN(InputStageTextsTest)
#include "test_input_stage_texts.moc"

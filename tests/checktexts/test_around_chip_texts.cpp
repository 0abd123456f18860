// The section «Детали вокруг микросхемы» in words: the diodes' places for both polarities, a
// voltage no rating of the list stands, a chip of one's own, the assumed rectifier, and the
// stage's ripple through the rejection, judged against the one accepted.
//
// Hand-worked figures: 12 V from 240 / 2.05 kOhm E96, typical 1.25 (1 + 2050/240) + 50 uA
// 2050 = 12.030 V: rejection without Cadj 65 - 20 lg 1.2030 = 63.395 dB; the stage's trough
// ripple (Vmax - Vmin at the corner of Vin,min, 1.7083 V) leaves 1.7083 x 10^(-63.395/20) =
// 1.156 mV, with Cadj (66 dB) 0.8561 mV. 30 V from 240 / 5.6 kOhm E24: worst top
// 1.30 (1 + 5880/228) + 100 uA 5880 = 35.41 V, above 25 V. 70 V in: none of 16 ... 63 V,
// 70 / 0.9 = 77.78 V.
#include "../support/StageExamples.h"
#include "AroundChip.h"
#include "AroundChipTexts.h"
#include "CheckTexts.h"
#include "ValueText.h"

#include <QRegularExpression>
#include <QtTest>

#include <functional>

using namespace trinor::design;
using trinor::check::Section;

namespace {

// The figure's value, verdict and advice, with the decimal separator as a point.
QString Read(const Section& section, const QString& key)
{
    for (const auto& figure : section.figures)
        if (figure.key == key) {
            const QString verdict = !figure.verdict                    ? QStringLiteral("-")
                                    : *figure.verdict == Verdict::Fine ? QStringLiteral("fine")
                                    : *figure.verdict == Verdict::Caution
                                        ? QStringLiteral("caution")
                                        : QStringLiteral("problem");
            return QString(figure.value + u'|' + verdict + u'|' + figure.advice)
                .replace(QRegularExpression(QStringLiteral("(\\d)%1(\\d)")
                                                .arg(QRegularExpression::escape(
                                                    trinor::SystemDecimalSeparator()))),
                         QStringLiteral("\\1.\\2"))
                .replace(QChar(0x00A0), u' ');
        }
    return QStringLiteral("(none)");
}

using Change = std::function<void(CheckInputs&)>;

}  // namespace

Q_DECLARE_METATYPE(Change)

class AroundChipTextsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(trinor::SystemDecimalSeparator(),
                 QChar::fromLatin1(qgetenv("TRINOR_EXPECT_SEPARATOR").at(0)));
    }

    void each_row_in_words_data()
    {
        QTest::addColumn<double>("volts");
        QTest::addColumn<double>("r1");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");  // the start of value|verdict|advice
        const Change lm337 = [](CheckInputs& in) {
            in.chip = Chip::LM337;
            in.parts.output = 47e-6;
            in.parts.adjust = 10e-6;
        };
        QTest::newRow("LM337 OUT diode, anode to IN")
            << 30.0 << 5600.0 << lm337 << "partsOutputDiode"
            << "нужен: 1N4002, анод к ВХ, катод к ВЫХ|-|На выходе 47 мкФ — больше 20 мкФ";
        QTest::newRow("LM337 ADJ diode, anode to OUT")
            << 30.0 << 5600.0 << lm337 << "partsAdjustDiode"
            << "нужен: 1N4002, анод к ВЫХ, катод к РЕГ|-|С Cadj: выход −35.41 В — по модулю "
               "больше 25 В";
        QTest::newRow("LM317 ADJ diode, anode to ADJ")
            << 30.0 << 5600.0 << Change([](CheckInputs& in) { in.parts.adjust = 10e-6; })
            << "partsAdjustDiode"
            << "нужен: 1N4002, анод к РЕГ, катод к ВЫХ|-|С Cadj: выход 35.41 В — выше 25 В";
        QTest::newRow("70 V in: no rating of the list")
            << 30.0 << 5600.0 << Change([](CheckInputs& in) { in.inputMax = 70; }) << "partsInput"
            << "1 мкФ танталовый или 0.1 мкФ керамический, на нём до 70 В: из 16, 25, 35, 50 и "
               "63 В ни один не годится — нужен конденсатор не меньше чем на 77.78 В|-|";
        QTest::newRow("typed voltages: full-wave at 50 Hz")
            << 5.0 << 720.0 << Change([](CheckInputs& in) {
                   in.chip = Chip::LM1117;
                   in.package = Package::SOT223;
               })
            << "partsAdjust"
            << "больше 6.632 мкФ = 1/(2π·100 Гц·R2) при R2 = 240 Ом (двухполупериодное "
               "выпрямление, 50 Гц: входное напряжение задано вручную); возьмите 10 мкФ";
        QTest::newRow("own chip: not known") << 5.0 << 720.0 << Change([](CheckInputs& in) {
            in.chip = Chip::Own;
            in.ownChip.vrefMin = 1.2, in.ownChip.vrefTyp = 1.25, in.ownChip.vrefMax = 1.3;
            in.ownChip.iadjTyp = 50e-6, in.ownChip.iadjMax = 100e-6;
        }) << "partsOutput"
                                             << "нет данных: по документации своей микросхемы";
    }
    void each_row_in_words()
    {
        QFETCH(double, volts);
        QFETCH(double, r1);
        QFETCH(Change, change);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        CheckInputs in;
        change(in);
        const Calculation calculation{Mode::Voltage, volts, 240, Series::E24, r1};
        const Result result = RunCheck(calculation, in);
        const trinor::check::Texts texts{calculation, result, Source::MainWindow, in.chip,
                                         in.chip == Chip::Own ? &in.ownChip : nullptr};
        const QString read = Read(trinor::check::AroundChipTexts(texts), key);
        QVERIFY2(read.startsWith(expected), qPrintable(read));
    }

    // The stage's ripple through the rejection: above 1 mV without Cadj, under it with one.
    void the_stage_ripple_is_judged_data()
    {
        QTest::addColumn<bool>("bypassed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("without Cadj")
            << false
            << "1.156 мВ размах (на входе 1.708 В, подавление 63.4 дБ без Cadj); с Cadj было "
               "бы 0.8561 мВ|caution|Больше допустимых 1 мВ";
        QTest::newRow("with 10 uF Cadj")
            << true << "0.8561 мВ размах (на входе 1.708 В, подавление 66 дБ с Cadj)|fine|";
    }
    void the_stage_ripple_is_judged()
    {
        QFETCH(bool, bypassed);
        QFETCH(QString, expected);
        CheckInputs in;
        in.load = 1;
        in.fromTransformer = true;
        in.stage = stageexamples::Example1();
        in.parts.acceptedRipple = 1e-3;
        if (bypassed)
            in.parts.adjust = 10e-6;
        const Calculation calculation{Mode::Voltage, 12, 240, Series::E96, 2050};
        StagedCheck staged = RunCheckWithStage(calculation, in, in.stage);
        WithStage(staged);
        const trinor::check::Texts texts{calculation, staged.check, Source::MainWindow, in.chip};
        const QString read = Read(trinor::check::AroundChipTexts(texts), "partsRipple");
        QVERIFY2(read.startsWith(expected), qPrintable(read));
        // The same pulses from the stage's bridge: no assumption said.
        QVERIFY(!Read(trinor::check::AroundChipTexts(texts), "partsAdjust").contains(u"вручную"));
    }

    // The window's view runs the stage and takes its ripple: the caution stands in the summary
    // and in the overall verdict.
    void the_view_takes_the_stage_ripple()
    {
        CheckInputs in;
        in.load = 1;
        in.fromTransformer = true;
        in.stage = stageexamples::Example1();
        in.parts.acceptedRipple = 1e-3;
        const trinor::check::MainCalculation main{
            true, Calculation{Mode::Voltage, 12, 240, Series::E96, 2050}};
        const trinor::check::CheckView view = trinor::check::Present(main, in);
        const auto parts = std::find_if(view.sections.begin(), view.sections.end(),
                                        [](const Section& s) { return s.key == u"parts"; });
        QVERIFY(parts != view.sections.end());
        QVERIFY(Read(*parts, "partsRipple").startsWith(u"1.156 мВ размах"));
        QStringList keys;
        for (const trinor::check::SummaryLine& line : view.summary)
            keys << line.key;
        QVERIFY(keys.contains(u"partsRipple"));
        QVERIFY(view.overall >= Verdict::Caution);
    }
};

QTEST_GUILESS_MAIN(AroundChipTextsTest)
#include "test_around_chip_texts.moc"

// The help's topic on the supply from the mains, as made at build time: where it stands and what
// links to it, the limits it warns of, and its worked example's figures as the model computes
// them, so that a changed model cannot leave the help behind.
#include "../support/StageExamples.h"
#include "InputStage.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

using namespace trinor::design;

namespace {

QString HelpText()
{
    QFile file(QStringLiteral(TRINOR_STAGE_DIR "Trinor_Help.hlp"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
}

QString Plain(QString html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return html.remove(tag).simplified();
}

// The html of one topic: from its anchor to the next topic's.
QString Topic(const QString& html, int topic)
{
    const qsizetype from = html.indexOf(QStringLiteral("<a name=\"topic-%1\"></a>").arg(topic));
    if (from < 0)
        return {};
    const qsizetype to = html.indexOf(QStringLiteral("<a name=\"topic-"), from + 1);
    return html.mid(from, to < 0 ? -1 : to - from);
}

// A figure as the help writes it: four significant digits and a decimal comma.
QString Written(double x) { return QLocale(QLocale::Russian).toString(x, 'g', 4); }

// The first worked transformer: 15 V / 2 A, 16.5 V measured without load (r = 10 %), a bridge of
// 1N4001, 4700 uF, the chip drawing 1 A.
StageResult WorkedStage() { return InputStageOf(stageexamples::Example1(), StageCurrents{1, 1}); }

}  // namespace

class HelpStageTest : public QObject {
    Q_OBJECT

private slots:
    void stands_after_the_checks_topic_and_is_linked_from_its_input_voltage()
    {
        const QString html = HelpText();
        QVERIFY(!html.isEmpty());
        const QString topic = Topic(html, 11);
        static const QRegularExpression heading(QStringLiteral("<h1>(.*?)</h1>"));
        QCOMPARE(Plain(heading.match(topic).captured(1)), QStringLiteral("Питание от сети"));
        // The next topic after the check's own is this one.
        const qsizetype check = html.indexOf(QStringLiteral("<a name=\"topic-4\"></a>"));
        static const QRegularExpression anchor(QStringLiteral("<a name=\"topic-(\\d+)\"></a>"));
        QCOMPARE(anchor.match(html, check + 1).captured(1), QStringLiteral("11"));
        // The check's section on the input voltage leads here.
        const QString checkTopic = Topic(html, 4);
        const qsizetype from =
            checkTopic.indexOf(QStringLiteral("<h2>Нагрев и входное напряжение</h2>"));
        QVERIFY(from >= 0);
        const QString section =
            checkTopic.mid(from, checkTopic.indexOf(QStringLiteral("<h2>"), from + 1) - from);
        QVERIFY(section.contains(QStringLiteral("href=\"#topic-11\"")));
    }

    void says_how_to_measure_safely_and_where_it_does_not_hold()
    {
        const QString text = Plain(Topic(HelpText(), 11));
        for (const QString& words :
             {QStringLiteral("Измеряйте только на вторичной обмотке"),
              QStringLiteral("никогда не касайтесь выводов первичной обмотки"),
              QStringLiteral("защищённых от короткого замыкания (звонковых, для игрушек)"),
              QStringLiteral("электронных трансформаторов для галогенных ламп"),
              QStringLiteral("измерьте напряжение на конденсаторе под нагрузкой"),
              QStringLiteral("Напряжение без нагрузки"), QStringLiteral("Первичная обмотка"),
              QStringLiteral("Стабилизация трансформатора"), QStringLiteral("Диоды"),
              QStringLiteral("Конденсатор"), QStringLiteral("Выпрямитель")})
            QVERIFY2(text.contains(words, Qt::CaseInsensitive), qPrintable(words));
    }

    void the_worked_example_gives_the_models_figures()
    {
        const StageResult stage = WorkedStage();
        QVERIFY(stage.errors.empty());
        const QString text = Plain(Topic(HelpText(), 11));
        const auto volts = [](const std::optional<double>& v) { return Written(*v) + " В"; };
        const auto amps = [](const std::optional<double>& a) { return Written(*a) + " А"; };
        const QStringList figures{
            QStringLiteral("наибольшее ") + volts(stage.inputMax),
            QStringLiteral("наименьшее ") + volts(stage.inputMin),
            QStringLiteral("через годы ") + volts(stage.inputMinAged),
            QStringLiteral("среднее для нагрева ") + volts(stage.inputHeat),
            QStringLiteral("вершина под нагрузкой ") + volts(stage.inputTop),
            QStringLiteral("ток вторичной обмотки ") + amps(stage.secondaryRms),
            QStringLiteral("нужно ") + Written(*stage.neededVoltAmperes) + QStringLiteral(" ВА"),
            QStringLiteral("ток пульсаций конденсатора ") + amps(stage.capacitorRms),
            QStringLiteral("пиковый ток диода ") + amps(stage.diodePeak),
            QStringLiteral("обратное напряжение на диоде ") + volts(stage.reverseVoltage),
            QStringLiteral("бросок тока при включении ") + amps(stage.surgeCurrent),
            QStringLiteral("I²t ") + Written(*stage.surgeIntegral),
            QStringLiteral("допустимых ") + Written(*stage.surgeRating),
            QStringLiteral("на ") + volts(stage.capacitorRating) + QStringLiteral(" — норма")};
        for (const QString& figure : figures)
            QVERIFY2(text.contains(figure), qPrintable(figure));
    }
};

QTEST_GUILESS_MAIN(HelpStageTest)
#include "test_help_stage.moc"

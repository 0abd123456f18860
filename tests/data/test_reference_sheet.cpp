// The LM317 reference sheet shows the figures that the design check computes with, with the
// same values: a change to either must reach the other.
#include "RegulatorData.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

using namespace trinor::design;

namespace {

// A figure as the sheet writes it: decimal comma, no trailing zeros.
QString Figure(double value) { return QLocale(QLocale::Russian).toString(value, 'g', 6); }

// The sheet's source, with its non-breaking spaces as plain ones.
QString SheetText()
{
    QFile file(QStringLiteral(TRINOR_SOURCE_DIR "data/datasheet/lm317_reference.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
}

// Every row of the sheet's tables, as plain text with its cells split by " | ".
QStringList Rows()
{
    const QString html = SheetText();
    QStringList rows;
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cellEnd(QStringLiteral("</t[dh]>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (auto it = row.globalMatch(html); it.hasNext();) {
        QString text = it.next().captured(1);
        text.replace(cellEnd, QStringLiteral(" | ")).remove(tag);
        text = text.simplified();
        if (text.endsWith(QStringLiteral(" |")))
            text.chop(2);
        rows << text;
    }
    return rows;
}

// The first row that starts with `start` and has at least `cells` cells.
QString RowStartingWith(const QString& start, int cells = 1)
{
    for (const QString& row : Rows())
        if (row.startsWith(start) && row.count(QStringLiteral(" | ")) + 1 >= cells)
            return row;
    return {};
}

}  // namespace

class ReferenceSheetTest : public QObject {
    Q_OBJECT

private slots:
    void each_package_row_shows_the_models_figures_data()
    {
        QTest::addColumn<int>("package");
        QTest::addColumn<QString>("name");
        QTest::newRow("TO-220") << int(Package::TO220) << "TO-220 |";
        QTest::newRow("TO-3") << int(Package::TO3) << "TO-3 |";
        QTest::newRow("D²PAK") << int(Package::D2PAK) << "D²PAK (TO-263) |";
        QTest::newRow("SOT-223") << int(Package::SOT223) << "SOT-223 |";
    }
    void each_package_row_shows_the_models_figures()
    {
        QFETCH(int, package);
        QFETCH(QString, name);
        const auto which = Package(package);
        const PackageData data = DataOf(which);
        // Package | chips | θJC | θJA | heatsink | θCS | current limit at 15 V / 40 V
        const QStringList cells = RowStartingWith(name, 7).split(QStringLiteral(" | "));
        QVERIFY2(cells.size() >= 7, qPrintable(name));
        QCOMPARE(cells[2], Figure(data.thetaJC));
        QCOMPARE(cells[3], Figure(data.thetaJA));
        QVERIFY2(cells[4].startsWith(data.bolted ? QStringLiteral("радиатор")
                                                 : QStringLiteral("медь платы")),
                 qPrintable(cells[4]));
        const double thetaCS = DefaultThetaCS(which);
        QCOMPARE(cells[5], thetaCS > 0 ? Figure(thetaCS) : QStringLiteral("—"));
        const QStringList limits = cells[6].chopped(2).split(QStringLiteral(" / "));  // "… А"
        QCOMPARE(limits.size(), 2);
        QCOMPARE(QLocale(QLocale::Russian).toDouble(limits[0]), data.limitAt15);
        QCOMPARE(QLocale(QLocale::Russian).toDouble(limits[1]), data.limitAt40);
    }

    void the_chips_figures_are_in_the_tables_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("shows");
        const auto three = [](double min, double typ, double max) {
            return QStringLiteral("%1 / %2 / %3").arg(Figure(min), Figure(typ), Figure(max));
        };
        const QString vref = QStringLiteral("%1 / %2 / %3")
                                 .arg(QLocale(QLocale::Russian).toString(VrefMin, 'f', 2),
                                      QLocale(QLocale::Russian).toString(VrefTyp, 'f', 2),
                                      QLocale(QLocale::Russian).toString(VrefMax, 'f', 2));
        QTest::newRow("Vref, min / typ / max, both columns")
            << "Опорное напряжение" << QStringLiteral("| %1 | %1 |").arg(vref);
        QTest::newRow("Iadj, typ / max in µA, no minimum")
            << "Ток вывода регулировки"
            << QStringLiteral("| — / %1 / %2 | — / %1 / %2 |")
                   .arg(Figure(IadjTyp * 1e6), Figure(IadjMax * 1e6));
        const ChipData lm117 = DataOf(Chip::LM117);
        const ChipData lm217 = DataOf(Chip::LM217);
        const ChipData lm317 = DataOf(Chip::LM317);
        QVERIFY(lm117.minimumLoadMaximum == lm217.minimumLoadMaximum);
        QTest::newRow("minimum load at 40 V: LM117 and LM217, then LM317")
            << "Минимальный ток нагрузки"
            << QStringLiteral("| Uвх − Uвых = %1 В | — / %2 | — / %3 |")
                   .arg(Figure(LargestDifference),
                        three(0, lm117.minimumLoadTypical * 1e3, lm117.minimumLoadMaximum * 1e3)
                            .mid(4),
                        three(0, lm317.minimumLoadTypical * 1e3, lm317.minimumLoadMaximum * 1e3)
                            .mid(4));
        QTest::newRow("Tj,max: LM117 and LM217, then LM317")
            << "Наибольшая температура кристалла"
            << QStringLiteral("| %1 / %2 °C").arg(Figure(lm117.tjMax), Figure(lm317.tjMax));
        QTest::newRow("the largest input-output difference")
            << "Разность напряжений вход–выход"
            << QStringLiteral("| %1 В").arg(Figure(LargestDifference));
        QTest::newRow("the headroom at which Vref is specified")
            << "Разность вход–выход, при которой нормировано"
            << QStringLiteral("| не менее %1 | не менее %1 |").arg(Figure(SpecifiedHeadroom));
    }
    void the_chips_figures_are_in_the_tables()
    {
        QFETCH(QString, row);
        QFETCH(QString, shows);
        const QString found = RowStartingWith(row);
        QVERIFY2(!found.isEmpty(), qPrintable(row));
        QVERIFY2(found.contains(shows), qPrintable(found + QStringLiteral("\nwanted ") + shows));
    }

    void the_series_tolerances_are_the_models_defaults()
    {
        const QString text = SheetText();
        const QStringList names{"E12", "E24", "E48", "E96", "E192"};
        for (int i = 0; i < int(AllSeries.size()); ++i) {
            const QString wanted = QStringLiteral("%1 — ±%2 %")
                                       .arg(names[i], Figure(DefaultTolerance(AllSeries[i]) * 100));
            QVERIFY2(text.contains(wanted), qPrintable(wanted));
        }
    }
};

QTEST_GUILESS_MAIN(ReferenceSheetTest)
#include "test_reference_sheet.moc"

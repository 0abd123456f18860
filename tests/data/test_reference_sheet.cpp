// The LM317 reference sheet shows the figures that the design check computes with, with the
// same values: a change to either must reach the other.
#include "Regulators.h"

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

// The package row of the sheet: "TO-220 | ..." or "D²PAK (TO-263) | ...".
QStringList PackageCells(const PackageRow& package)
{
    const QString name = QString::fromUtf8(package.name);
    for (const QString& start : {name + QStringLiteral(" |"), name + QStringLiteral(" (")}) {
        const QString row = RowStartingWith(start, 7);
        if (!row.isEmpty())
            return row.split(QStringLiteral(" | "));
    }
    return {};
}

const ChipRow& RowOfChip(Chip id) { return *RowOf(id); }

}  // namespace

class ReferenceSheetTest : public QObject {
    Q_OBJECT

private slots:
    // Package | chips | θJC | θJA | heatsink | θCS | current limit at the two points
    void each_package_row_shows_the_tables_figures()
    {
        for (const PackageRow& package : PackageRows()) {
            const QStringList cells = PackageCells(package);
            QVERIFY2(cells.size() >= 7, package.name);
            bool offered = false;
            for (const ChipRow& chip : ChipRows()) {
                const ChipPackage* offer = OfferOf(chip, package.id);
                QCOMPARE(cells[1].contains(QString::fromUtf8(chip.name)), offer != nullptr);
                if (!offer)
                    continue;
                offered = true;
                QCOMPARE(cells[2], Figure(offer->thetaJC.value_or(0)));
                QCOMPARE(cells[3], Figure(offer->thetaJA.value_or(0)));
                const QStringList limits =
                    cells[6].chopped(2).split(QStringLiteral(" / "));  // "… А"
                QCOMPARE(limits.size(), 2);
                QCOMPARE(QLocale(QLocale::Russian).toDouble(limits[0]), offer->limit.first.current);
                QCOMPARE(QLocale(QLocale::Russian).toDouble(limits[1]), offer->limit.second->current);
            }
            QVERIFY2(offered, package.name);
            const bool bolted = package.mounting == Mounting::Bolted;
            QVERIFY2(cells[4].startsWith(bolted ? QStringLiteral("радиатор")
                                                : QStringLiteral("медь платы")),
                     qPrintable(cells[4]));
            QCOMPARE(cells[5], bolted ? Figure(package.thetaCS) : QStringLiteral("—"));
        }
    }

    void the_chips_figures_are_in_the_tables_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("shows");
        const ChipRow& lm117 = RowOfChip(Chip::LM117);
        const ChipRow& lm217 = RowOfChip(Chip::LM217);
        const ChipRow& lm317 = RowOfChip(Chip::LM317);
        // The sheet has two columns, LM117/LM217 and LM317: what it shares must agree.
        for (const ChipRow* each : {&lm117, &lm217}) {
            QCOMPARE(each->vrefMin, lm317.vrefMin);
            QCOMPARE(each->iadjMax, lm317.iadjMax);
            QCOMPARE(each->largestDifference, lm317.largestDifference);
            QCOMPARE(each->headroom.specified, lm317.headroom.specified);
            QCOMPARE(each->minimumLoadMaximum, lm117.minimumLoadMaximum);
            QCOMPARE(each->tjMax, lm117.tjMax);
        }
        const auto fixed = [](double value) {
            return QLocale(QLocale::Russian).toString(value, 'f', 2);
        };
        const QString vref =
            QStringLiteral("%1 / %2 / %3")
                .arg(fixed(lm317.vrefMin), fixed(lm317.vrefTyp), fixed(lm317.vrefMax));
        QTest::newRow("Vref, min / typ / max, both columns")
            << "Опорное напряжение" << QStringLiteral("| %1 | %1 |").arg(vref);
        QTest::newRow("Iadj, typ / max in µA, no minimum")
            << "Ток вывода регулировки"
            << QStringLiteral("| — / %1 / %2 | — / %1 / %2 |")
                   .arg(Figure(lm317.iadjTyp * 1e6), Figure(lm317.iadjMax * 1e6));
        const auto load = [](const ChipRow& chip) {
            return QStringLiteral("— / %1 / %2")
                .arg(Figure(chip.minimumLoadTypical * 1e3), Figure(chip.minimumLoadMaximum * 1e3));
        };
        QTest::newRow("minimum load at 40 V: LM117 and LM217, then LM317")
            << "Минимальный ток нагрузки"
            << QStringLiteral("| Uвх − Uвых = %1 В | %2 | %3 |")
                   .arg(Figure(*lm317.largestDifference), load(lm117), load(lm317));
        QTest::newRow("Tj,max: LM117 and LM217, then LM317")
            << "Наибольшая температура кристалла"
            << QStringLiteral("| %1 / %2 °C").arg(Figure(lm117.tjMax), Figure(lm317.tjMax));
        QTest::newRow("the largest input-output difference")
            << "Разность напряжений вход–выход"
            << QStringLiteral("| %1 В").arg(Figure(*lm317.largestDifference));
        QTest::newRow("the headroom at which Vref is specified")
            << "Разность вход–выход, при которой нормировано"
            << QStringLiteral("| не менее %1 | не менее %1 |").arg(Figure(lm317.headroom.specified));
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
        for (const Series series : AllSeries) {
            const QString wanted = QStringLiteral("%1 — ±%2 %")
                                       .arg(QString::fromLatin1(SeriesName(series)),
                                            Figure(DefaultTolerance(series) * 100));
            QVERIFY2(text.contains(wanted), qPrintable(wanted));
        }
    }
};

QTEST_GUILESS_MAIN(ReferenceSheetTest)
#include "test_reference_sheet.moc"

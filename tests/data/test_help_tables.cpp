// The help's tables of chips and packages show the figures the design check computes with:
// a new chip or package in the table needs its column or row in the help too.
#include "Regulators.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

using namespace trinor::design;

namespace {

QString Figure(double value) { return QLocale(QLocale::Russian).toString(value, 'g', 6); }

// The rows of the help's "Данные" tables, each a list of plain-text cells with colspans
// spread out, so that cell i of a row is chip or column i.
QList<QStringList> DataRows()
{
    QFile file(QStringLiteral(TRINOR_SOURCE_DIR "data/help/Trinor_Help.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString html = QString::fromUtf8(file.readAll());
    const qsizetype from = html.indexOf(QStringLiteral("<h2>Данные</h2>"));
    const qsizetype to = html.indexOf(QStringLiteral("<h2>"), from + 1);
    html = html.mid(from, to - from).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cell(
        QStringLiteral("<t[dh]([^>]*)>(.*?)</t[dh]>"));
    static const QRegularExpression span(QStringLiteral("colspan=\"(\\d+)\""));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QList<QStringList> rows;
    for (auto r = row.globalMatch(html); r.hasNext();) {
        QStringList cells;
        for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();) {
            const auto match = c.next();
            const auto spanned = span.match(match.captured(1));
            const int count = spanned.hasMatch() ? spanned.captured(1).toInt() : 1;
            for (int i = 0; i < count; ++i)
                cells << match.captured(2).remove(tag).simplified();
        }
        rows << cells;
    }
    return rows;
}

QStringList RowStartingWith(const QString& start)
{
    for (const QStringList& row : DataRows())
        if (!row.isEmpty() && row.front().startsWith(start))
            return row;
    return {};
}

}  // namespace

class HelpTablesTest : public QObject {
    Q_OBJECT

private slots:
    void each_chip_has_a_column_with_its_figures()
    {
        const QStringList header = DataRows().value(0);
        QCOMPARE(header.size(), int(ChipRows().size()) + 1);
        const auto fixed = [](double value) {
            return QLocale(QLocale::Russian).toString(value, 'f', 2);
        };
        for (std::size_t i = 0; i < ChipRows().size(); ++i) {
            const ChipRow& chip = ChipRows()[i];
            const int column = int(i) + 1;
            QCOMPARE(header[column], QString::fromUtf8(chip.name));
            const auto shows = [&](const QString& row, const QString& wanted) {
                QCOMPARE(RowStartingWith(row).value(column), wanted);
            };
            shows(QStringLiteral("Опорное напряжение"),
                  QStringLiteral("%1 / %2 / %3 В")
                      .arg(fixed(chip.vrefMin), fixed(chip.vrefTyp), fixed(chip.vrefMax)));
            shows(QStringLiteral("Ток вывода регулировки"),
                  QStringLiteral("%1 / %2 мкА")
                      .arg(Figure(chip.iadjTyp * 1e6), Figure(chip.iadjMax * 1e6)));
            shows(QStringLiteral("Минимальный ток нагрузки"),
                  QStringLiteral("%1 / %2 мА")
                      .arg(Figure(chip.minimumLoadTypical * 1e3),
                           Figure(chip.minimumLoadMaximum * 1e3)));
            shows(QStringLiteral("Tj,макс"), QStringLiteral("%1 °C").arg(Figure(chip.tjMax)));
            shows(QStringLiteral("Наибольшая разность"),
                  QStringLiteral("%1 В").arg(Figure(chip.largestDifference.value_or(0))));
            QStringList packages;
            for (const ChipPackage& offer : chip.packages)
                packages << QString::fromUtf8(RowOf(offer.package)->name);
            const QString listed = packages.size() == 1
                                       ? QStringLiteral("только ") + packages.front()
                                       : packages.join(QStringLiteral(", "));
            shows(QStringLiteral("Корпуса"), listed);
        }
    }

    // Корпус | θJC | θJA | θCS | board floor | current limit
    void each_package_has_a_row_with_its_figures()
    {
        for (const PackageRow& package : PackageRows()) {
            const QStringList row = RowStartingWith(QString::fromUtf8(package.name));
            QCOMPARE(row.size(), 6);
            const ChipPackage* offer = OfferOf(ChipRows().front(), package.id);
            QVERIFY2(offer, package.name);
            QCOMPARE(row[1], Figure(offer->thetaJC.value_or(0)));
            QVERIFY2(row[2].startsWith(Figure(offer->thetaJA.value_or(0))), qPrintable(row[2]));
            const bool bolted = package.mounting == Mounting::Bolted;
            QCOMPARE(row[3], bolted ? Figure(package.thetaCS) : QStringLiteral("—"));
            QCOMPARE(row[4], package.copperFloor ? Figure(*package.copperFloor)
                                                 : QStringLiteral("—"));
            QCOMPARE(row[5], QStringLiteral("%1 А до %2 В, %3 А при %4 В")
                                 .arg(QLocale(QLocale::Russian).toString(offer->limit.first.current,
                                                                         'f', 1),
                                      Figure(offer->limit.first.difference),
                                      Figure(offer->limit.second->current),
                                      Figure(offer->limit.second->difference)));
        }
    }
};

QTEST_GUILESS_MAIN(HelpTablesTest)
#include "test_help_tables.moc"

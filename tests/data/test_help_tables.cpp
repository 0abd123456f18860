// The help's tables of chips, packages and offers show the figures the design check computes
// with, and each chip's column leads to its group's topic: the help as made at build time has a
// column or row for every chip, package and offer, and a changed figure reaches it.
#include "DocumentFigures.h"
#include "Regulators.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

using namespace trinor::design;

namespace {

// Vref as the tables write it: two decimals, three where the datasheet gives three.
QString VrefFigure(double value)
{
    // Three fixed decimals first, then at most one zero off: 1.25 becomes "1,250" and ends as
    // "1,25", 1.225 stays "1,225", and 1.2 gives "1,20", not "1,2".
    QString text = QLocale(QLocale::Russian).toString(value, 'f', 3);
    if (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

// The help as placed beside the program, with its non-breaking spaces as plain ones.
QString HelpText()
{
    QFile file(QStringLiteral(TRINOR_STAGE_DIR "Trinor_Help.hlp"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Plain() strips tags but leaves entities alone, so without this an expected "1,25 В" would
    // not equal a cell that has &nbsp; before the unit.
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
}

// Taken by value because remove() edits in place. simplified() then folds the line breaks and runs
// of spaces that the tags leave behind, so layout in the source does not matter to a comparison.
QString Plain(QString html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return html.remove(tag).simplified();
}

// The check's "Данные" section of the help.
QString DataSection()
{
    const QString html = HelpText();
    const qsizetype from = html.indexOf(QStringLiteral("<h2>Данные</h2>"));
    // The search starts one past the heading just found; from the heading itself it would find the
    // same h2 again and the section would come out empty.
    const qsizetype to = html.indexOf(QStringLiteral("<h2>"), from + 1);
    return from < 0 ? QString() : html.mid(from, to - from);
}

using Table = QList<QStringList>;

// The "Данные" tables, each a list of rows, each a list of plain-text cells with colspans
// spread out, so that cell i of a row is chip or column i.
QList<Table> DataTables()
{
    // The lazy group ends at the first closing tag, so these tables must not be nested. The option
    // lets the dot cross line breaks, as a table is written on several lines.
    static const QRegularExpression table(QStringLiteral("<table[^>]*>(.*?)</table>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<t[dh]([^>]*)>(.*?)</t[dh]>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression span(QStringLiteral("colspan=\"(\\d+)\""));
    QList<Table> tables;
    for (auto t = table.globalMatch(DataSection()); t.hasNext();) {
        Table rows;
        for (auto r = row.globalMatch(t.next().captured(1)); r.hasNext();) {
            QStringList cells;
            for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();) {
                const auto match = c.next();
                // A cell with colspan 3 is entered three times and one without it once, which
                // keeps index i on the same column in each row. Rowspans are not spread: a cell
                // that spans rows would shift the cells of the rows below.
                const auto spanned = span.match(match.captured(1));
                const int count = spanned.hasMatch() ? spanned.captured(1).toInt() : 1;
                for (int i = 0; i < count; ++i)
                    cells << Plain(match.captured(2));
            }
            rows << cells;
        }
        tables << rows;
    }
    return tables;
}

// Flattens the tables in document order, header rows included. Nothing is kept between calls: each
// one reads and parses the help again.
Table DataRows()
{
    Table rows;
    for (const Table& table : DataTables())
        rows << table;
    return rows;
}

// The chip tables are those whose header starts with an empty cell, then a chip a column.
QList<Table> ChipTables()
{
    QList<Table> tables;
    for (const Table& table : DataTables())
        if (!table.isEmpty() && table.front().value(0).isEmpty())
            tables << table;
    return tables;
}

// The chip's column: its table and the column in it.
struct ChipColumn {
    Table table;
    // Zero means not found: column 0 holds the row labels, so a chip's column is 1 or more.
    int column = 0;
};

ChipColumn ColumnOf(const ChipRow& chip)
{
    for (const Table& table : ChipTables()) {
        // Whole cells are compared, so a chip whose name merely begins another's does not take its
        // column. A missing name gives -1, which the test below turns away.
        const int column = int(table.front().indexOf(QString::fromUtf8(chip.name)));
        if (column > 0)
            return {table, column};
    }
    return {};
}

// The row whose first cells are `start`.
QStringList RowStartingWith(const QStringList& start, const Table& rows = DataRows())
{
    // The first match wins. A row shorter than `start` cannot match, since mid() then returns
    // fewer cells than are compared.
    for (const QStringList& row : rows)
        if (row.mid(0, start.size()) == start)
            return row;
    return {};
}

// The title of help topic `topic`: the first heading after its anchor.
QString TopicTitle(int topic)
{
    const QString html = HelpText();
    const qsizetype at = html.indexOf(QStringLiteral("<a name=\"topic-%1\"></a>").arg(topic));
    static const QRegularExpression heading(QStringLiteral("<h1>(.*?)</h1>"));
    // The search begins at the anchor but is not bounded by the next one, so each topic needs its
    // own h1, or it would be given a later topic's title. Without an anchor the result is
    // discarded below.
    const auto match = heading.match(html, at);
    return at < 0 || !match.hasMatch() ? QString() : Plain(match.captured(1));
}

// The topic that tells about each group of the check's list of chips.
struct GroupTopic {
    ChipGroup group;
    int topic;
};
// Kept apart from the model's own helpTopic so that the test can hold one against the other. A new
// group needs its line here, or the counts no longer agree.
constexpr GroupTopic GroupTopics[] = {
    {ChipGroup::Positive, 5},   {ChipGroup::HigherCurrent, 6}, {ChipGroup::Small, 7},
    {ChipGroup::LowDropout, 8}, {ChipGroup::Negative, 9},      {ChipGroup::Own, 10},
};

int TopicOf(ChipGroup group)
{
    for (const GroupTopic& each : GroupTopics)
        if (each.group == group)
            return each.topic;
    return 0;
}

QString HeadroomText(const HeadroomRule& rule)
{
    if (!rule.followsCurrent()) {
        const HeadroomLimits limits = HeadroomAt(rule, std::nullopt);
        return QStringLiteral("внимание ниже %1, проблема ниже %2")
            .arg(Volts(limits.caution), Volts(limits.problem));
    }
    QStringList points;
    for (std::size_t i = 0; i < rule.dropoutPoints; ++i)
        points << QStringLiteral("%1 при %2 А")
                      .arg(Volts(rule.dropout[i].dropout), Figure(rule.dropout[i].current));
    // By this rule a specified headroom of 3 V, a margin of 1 V and a dropout of 2.5 V put the
    // caution at 3.5 V, the larger of 3 and 2.5 + 1, and the problem at 2.5 V.
    return QStringLiteral("проблема ниже падения напряжения: %1; внимание ниже большего из %2 и "
                          "падения + %3")
        .arg(points.join(QStringLiteral(", ")), Volts(rule.specified), Volts(rule.margin));
}

QString LimitText(const LimitCurve& curve)
{
    // With 1.5 A up to 15 V and a typical 0.4 A at 40 V the result is "1,5 А до 15 В, 0,4 А при 40
    // В (типовое)". An empty last argument still clears the %4 marker.
    const QString first = QStringLiteral("%1 А до %2")
                              .arg(Figure(curve.first.current), Volts(curve.first.difference));
    if (!curve.second)
        return first + QStringLiteral(", выше не гарантирован");
    return QStringLiteral("%1, %2 А при %3%4")
        .arg(first, Figure(curve.second->current), Volts(curve.second->difference),
             curve.secondTypical ? QStringLiteral(" (типовое)") : QString());
}

// "ADJ, OUT, IN; фланец — OUT"; TO-3's case is its third terminal.
QString PinsText(const std::optional<Pinout>& pinout)
{
    if (!pinout)
        return QStringLiteral("нет данных");
    QStringList leads;
    for (std::size_t i = 0; i < pinout->leadCount; ++i)
        leads << PinName(pinout->leads[i]);
    // Two leads choose the word for a case, another count the word for a tab: leads ADJ and IN
    // with the case at OUT read "ADJ, IN; корпус — OUT". A missing tab is stated too, not passed
    // over.
    const QString tab = !pinout->tab ? QStringLiteral("фланца нет")
                                     : QStringLiteral("%1 — %2").arg(pinout->leadCount == 2
                                                                         ? QStringLiteral("корпус")
                                                                         : QStringLiteral("фланец"),
                                                                     PinName(*pinout->tab));
    return leads.join(QStringLiteral(", ")) + QStringLiteral("; ") + tab;
}

// A row of the chip table: its label and what it shows for a chip.
struct ChipFigureRow {
    // Serves twice: as the first cell by which the row is found in the help, and as the name of
    // the test's data row. A label reworded in the help must be reworded here.
    const char* label;
    QString (*shows)(const ChipRow&);
};

const ChipFigureRow ChipFigureRows[] = {
    {"Опорное напряжение, мин./тип./макс.",
     [](const ChipRow& chip) {
         // The sign is put before each of the three values, so the model has to hold a negative
         // chip's Vref as positive numbers; a negative one would show two minus signs.
         const QString sign = chip.negative ? QStringLiteral("−") : QString();
         return QStringLiteral("%1%2 / %1%3 / %1%4 В")
             .arg(sign, VrefFigure(chip.vrefMin), VrefFigure(chip.vrefTyp),
                  VrefFigure(chip.vrefMax));
     }},
    {"Опорное напряжение гарантировано",
     [](const ChipRow& chip) {
         // The upper end is the chip's own limit if it has one, else its largest input-output
         // difference, and 0 if it has neither.
         const double to = chip.vrefSpecifiedTo.value_or(chip.largestDifference.value_or(0));
         QString text = QStringLiteral("при разности от %1 до %2")
                            .arg(Figure(chip.headroom.specified), Volts(to));
         if (chip.vrefFromCurrent)
             text += QStringLiteral(" и токе от %1 мА").arg(Figure(*chip.vrefFromCurrent * 1e3));
         return text;
     }},
    {"Ток вывода регулировки, тип./макс.",
     [](const ChipRow& chip) {
         // Amperes to microamperes: 50e-6 shows as "50". The six significant digits of Figure()
         // also hide the rounding error of the multiplication.
         return QStringLiteral("%1 / %2 мкА")
             .arg(Figure(chip.iadjTyp * 1e6), Figure(chip.iadjMax * 1e6));
     }},
    {"Минимальный ток нагрузки, тип./макс.",
     [](const ChipRow& chip) {
         return QStringLiteral("%1 / %2 мА")
             .arg(Figure(chip.minimumLoadTypical * 1e3), Figure(chip.minimumLoadMaximum * 1e3));
     }},
    {"Наибольшая разность вход–выход",
     [](const ChipRow& chip) {
         return chip.largestDifference ? Volts(*chip.largestDifference) : QStringLiteral("—");
     }},
    {"Вход относительно общего, наибольший",
     [](const ChipRow& chip) {
         if (!chip.inputRecommended && !chip.inputAbsolute)
             return QStringLiteral("—");
         return QStringLiteral("%1, предельно %2")
             .arg(Volts(chip.inputRecommended.value_or(0)), Volts(chip.inputAbsolute.value_or(0)));
     }},
    {"Запас по напряжению Uвх.мин − Uвых",
     [](const ChipRow& chip) { return HeadroomText(chip.headroom); }},
    {"Tj,макс",
     [](const ChipRow& chip) { return QStringLiteral("%1 °C").arg(Figure(chip.tjMax)); }},
    {"Ток короткого замыкания, типично (при разности до 15 В)",
     [](const ChipRow& chip) {
         return chip.shortCircuitTypical
                    ? QStringLiteral("%1 А").arg(Figure(*chip.shortCircuitTypical))
                    : QStringLiteral("—");
     }},
    {"Корпуса",
     [](const ChipRow& chip) {
         // The names are joined in the model's order and compared as one text, so the help must
         // list the packages in that order too.
         QStringList packages;
         for (const ChipPackage& offer : chip.packages)
             packages << QString::fromUtf8(RowOf(offer.package)->name);
         return packages.size() == 1 ? QStringLiteral("только ") + packages.front()
                                     : packages.join(QStringLiteral(", "));
     }},
};

const ChipRow* ChipNamed(const QString& name)
{
    for (const ChipRow& chip : ChipRows())
        if (QString::fromUtf8(chip.name) == name)
            return &chip;
    return nullptr;
}

const PackageRow* PackageNamed(const QString& name)
{
    for (const PackageRow& package : PackageRows())
        if (QString::fromUtf8(package.name) == name)
            return &package;
    return nullptr;
}

}  // namespace

// Most tests go from the model to the help and find what is absent or outdated; the last goes from
// the help's offer rows back to the model. They share no state, so each can run alone.
class HelpTablesTest : public QObject {
    Q_OBJECT

private slots:
    // The chips are shown a few to a table, in the order of the check's list.
    void each_chip_has_a_column()
    {
        // Comparing two whole lists finds a missing, extra, repeated or misplaced chip at once.
        // mid(1) drops the empty corner cell of each header.
        QStringList wanted, shown;
        for (const ChipRow& chip : ChipRows())
            wanted << QString::fromUtf8(chip.name);
        for (const Table& table : ChipTables())
            shown << table.front().mid(1);
        QCOMPARE(shown, wanted);
    }

    void each_chips_column_shows_its_figures_data()
    {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < std::size(ChipFigureRows); ++i)
            QTest::newRow(ChipFigureRows[i].label) << int(i);
    }
    void each_chips_column_shows_its_figures()
    {
        QFETCH(int, row);
        const ChipFigureRow& figure = ChipFigureRows[row];
        for (const ChipRow& chip : ChipRows()) {
            const ChipColumn column = ColumnOf(chip);
            QVERIFY2(column.column > 0, chip.name);
            // Looks in the chip's own table: the labels recur in each chip table, so a search
            // through all rows would stop at the first one and could read another chip's figure.
            const QStringList cells =
                RowStartingWith({QString::fromUtf8(figure.label)}, column.table);
            QVERIFY2(!cells.isEmpty(), figure.label);
            const QString shown = cells.value(column.column), wanted = figure.shows(chip);
            QVERIFY2(shown == wanted,
                     qPrintable(QStringLiteral("%1: «%2», wanted «%3»")
                                    .arg(QString::fromUtf8(chip.name), shown, wanted)));
        }
    }

    // Each chip's column links to the topic of its group, and every group has its topic.
    void each_chip_leads_to_its_groups_topic()
    {
        for (const GroupTopic& each : GroupTopics)
            QVERIFY2(!TopicTitle(each.topic).isEmpty(), qPrintable(QString::number(each.topic)));
        // The loop below visits the model's groups, so by itself it would not notice a line in
        // GroupTopics whose group the model has dropped; the count does.
        QCOMPARE(GroupRows().size(), std::size(GroupTopics));
        for (const GroupRow& row : GroupRows())
            QCOMPARE(row.helpTopic, TopicOf(row.id));
        const QString section = DataSection();
        for (const ChipRow& chip : ChipRows()) {
            const ChipColumn column = ColumnOf(chip);
            const QStringList cells =
                RowStartingWith({QStringLiteral("Раздел справки")}, column.table);
            const int topic = TopicOf(chip.group);
            QVERIFY2(topic != 0, chip.name);
            QCOMPARE(cells.value(column.column), TopicTitle(topic));
            // Plain() has removed the links from the cells, so the link is sought in the html of
            // the whole section. The title compared above is what ties the topic to this chip's
            // column.
            QVERIFY(section.contains(QStringLiteral("href=\"#topic-%1\"").arg(topic)));
        }
    }

    // Корпус | теплоотвод | θCS | board floor
    void each_package_has_a_row_with_its_figures()
    {
        for (const PackageRow& package : PackageRows()) {
            const QStringList row = RowStartingWith({QString::fromUtf8(package.name)});
            // The size is checked before the cells are indexed, since operator[] needs an index
            // inside the list. A package not found gives an empty row and fails here.
            QVERIFY2(row.size() == 4, package.name);
            const bool bolted = package.mounting == Mounting::Bolted;
            QCOMPARE(row[1], bolted ? QStringLiteral("радиатор")
                             : package.mounting == Mounting::Board
                                 ? QStringLiteral("медь платы")
                                 : QStringLiteral("только выводы"));
            QCOMPARE(row[2], bolted ? Figure(package.thetaCS) : QStringLiteral("—"));
            QCOMPARE(row[3], package.copperFloor
                                 ? QStringLiteral("%1 при %2 см² меди")
                                       .arg(Figure(*package.copperFloor),
                                            Figure(package.floorCopperArea.value_or(0)))
                                 : QStringLiteral("—"));
        }
    }

    // Микросхема | корпус | θJC | θJA | current limit | pins
    void each_offer_has_a_row_with_its_figures()
    {
        for (const ChipRow& chip : ChipRows()) {
            for (const ChipPackage& offer : chip.packages) {
                const PackageRow& package = *RowOf(offer.package);
                // Both names are needed: a chip has a row for each of its packages, and its name
                // alone would find just the first.
                const QStringList row = RowStartingWith(
                    {QString::fromUtf8(chip.name), QString::fromUtf8(package.name)});
                const QString what =
                    QStringLiteral("%1 in %2: %3")
                        .arg(QString::fromUtf8(chip.name), QString::fromUtf8(package.name),
                             row.join(QStringLiteral(" | ")));
                QVERIFY2(row.size() == 6, qPrintable(what));
                const QString none = QStringLiteral("нет данных");
                // A θJA marked as taken on a board gets that note whatever the mounting; otherwise
                // a board-mounted package gets the note on minimum copper, and the rest none. The
                // note follows a figure only, so "нет данных" stands alone.
                const QString where = offer.thetaJAOnBoard ? QStringLiteral(" (на плате)")
                                      : package.mounting == Mounting::Board
                                          ? QStringLiteral(" (минимум меди)")
                                          : QString();
                QVERIFY2(row[2] == (offer.thetaJC ? Figure(*offer.thetaJC) : none),
                         qPrintable(what));
                QVERIFY2(row[3] == (offer.thetaJA ? Figure(*offer.thetaJA) + where : none),
                         qPrintable(what));
                QVERIFY2(row[4] == LimitText(offer.limit), qPrintable(what));
                QVERIFY2(row[5] == PinsText(offer.pinout), qPrintable(what));
            }
        }
    }

    // A chip dropped from a package must leave the help's table too.
    void each_offer_row_names_an_offer()
    {
        // All rows of the section pass through here, so the offers are picked out by a known chip
        // in the first cell and exactly six cells.
        for (const QStringList& row : DataRows()) {
            const ChipRow* chip = ChipNamed(row.value(0));
            if (!chip || row.size() != 6)
                continue;
            const PackageRow* package = PackageNamed(row.value(1));
            QVERIFY2(package && OfferOf(*chip, package->id),
                     qPrintable(row.join(QStringLiteral(" | "))));
        }
    }
};

// Runs the tests under a QCoreApplication, without a window system. The moc include below is
// needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(HelpTablesTest)
#include "test_help_tables.moc"

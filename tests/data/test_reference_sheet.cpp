// The LM317 reference sheet shows the figures that the design check computes with, with the
// same values: a change to either must reach the other. Its first pages are the LM117, LM217 and
// LM317's; its last page has every chip and every offer of the check's family.
#include "DocumentFigures.h"
#include "Regulators.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

using namespace trinor::design;

namespace {

// The sheet as typeset, its tables made, with its non-breaking spaces as plain ones.
QString SheetText()
{
    QFile file(QStringLiteral(TRINOR_SHEET_HTML));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
}

// Every row of the tables in `html`, as plain text with its cells split by " | ".
QStringList RowsIn(const QString& html)
{
    QStringList rows;
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cellEnd(QStringLiteral("</t[dh]>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (auto it = row.globalMatch(html); it.hasNext();) {
        QString text = it.next().captured(1);
        // The closing cell tags must become separators before the other tags are removed; in the
        // reverse order the borders between cells would be lost.
        text.replace(cellEnd, QStringLiteral(" | ")).remove(tag);
        text = text.simplified();
        // Two cells A and B give "A | B | ", which simplified() trims to "A | B |" and this to "A
        // | B". Cells must not be empty: "A |  | B" folds to "A | | B", which splits into "A" and
        // "| B". The sheet's dashes keep the columns apart.
        if (text.endsWith(QStringLiteral(" |")))
            text.chop(2);
        rows << text;
    }
    return rows;
}

QStringList Rows() { return RowsIn(SheetText()); }

// The rows of the table after heading `title` (an <h3>), each split into its cells.
QList<QStringList> TableAfter(const QString& title)
{
    const QString html = SheetText();
    // The closing angle bracket before the title and the closing tag after it make the match cover
    // the heading's whole end, so a title quoted in running text is not taken for it. The rows run
    // up to the first table end after that and include the header row.
    const qsizetype at = html.indexOf(QStringLiteral(">%1</h3>").arg(title));
    const qsizetype end = html.indexOf(QStringLiteral("</table>"), at);
    if (at < 0 || end < 0)
        return {};
    QList<QStringList> rows;
    for (const QString& row : RowsIn(html.mid(at, end - at)))
        rows << row.split(QStringLiteral(" | "));
    return rows;
}

// The row of `table` whose first cells are `start`.
QStringList RowOfTable(const QList<QStringList>& table, const QStringList& start)
{
    for (const QStringList& row : table)
        if (row.mid(0, start.size()) == start)
            return row;
    return {};
}

// Vref as the family's table writes it: two decimals, three where the datasheet gives three.
QString VrefFigure(double value)
{
    // Figure() would drop the trailing zeros, writing 1.2 as "1,2". Here 1.2 passes through
    // "1,200" and ends as "1,20", while 1.225 keeps its third decimal.
    QString text = QLocale(QLocale::Russian).toString(value, 'f', 3);
    if (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

// What a row shows against what it should, readable in a failure.
QByteArray Shows(const QStringList& row, const QStringList& wanted)
{
    return QStringLiteral("«%1»\n   wanted «%2»")
        .arg(row.join(QStringLiteral(" | ")), wanted.join(QStringLiteral(" | ")))
        .toUtf8();
}

// These titles are matched letter for letter by TableAfter(), so a heading changed on the sheet
// has to be changed here as well; otherwise its table comes back empty.
const QString FamilyChips = QStringLiteral("Цифры микросхем");
const QString FamilyHeadroom = QStringLiteral("Запас по напряжению и выходной конденсатор");
const QString FamilyOffers = QStringLiteral("Корпуса семейства");

// The first row that starts with `start` and has at least `cells` cells.
QString RowStartingWith(const QString& start, int cells = 1)
{
    // A prefix is compared, not a whole cell. Cells are counted by their separators: "A | B | C"
    // has two, hence three cells. The minimum lets a caller pass over narrower tables whose rows
    // begin alike.
    for (const QString& row : Rows())
        if (row.startsWith(start) && row.count(QStringLiteral(" | ")) + 1 >= cells)
            return row;
    return {};
}

// The package row of the sheet: "TO-220 | ..." or "D²PAK (TO-263) | ...".
QStringList PackageCells(const PackageRow& package)
{
    const QString name = QString::fromUtf8(package.name);
    // The name must be followed by a cell border or an opening bracket, so that a package whose
    // name merely begins another's does not get that one's row. Seven cells are asked for, as the
    // test reads up to index 6.
    for (const QString& start : {name + QStringLiteral(" |"), name + QStringLiteral(" (")}) {
        const QString row = RowStartingWith(start, 7);
        if (!row.isEmpty())
            return row.split(QStringLiteral(" | "));
    }
    return {};
}

const ChipRow& RowOfChip(Chip id) { return *RowOf(id); }

// A chip added to this group is at once expected on the first pages too: the package test then
// looks for its name and figures there.
bool OnFirstPages(const ChipRow& chip) { return chip.group == ChipGroup::Positive; }

}  // namespace

// Each test reads the sheet afresh and shares no state with the others. The first pages are
// checked by rows and phrases, the family's page by whole rows in both directions, from the model
// to the page and back.
class ReferenceSheetTest : public QObject {
    Q_OBJECT

private slots:
    // The first pages' packages, of the LM117, LM217 and LM317:
    // Package | chips | θJC | θJA | heatsink | θCS | current limit at the two points
    void each_package_row_shows_the_tables_figures()
    {
        for (const PackageRow& package : PackageRows()) {
            // A package that none of the first pages' chips is offered in has no row there, and
            // asking for one would fail, so it is left out before the lookup.
            const bool offered =
                std::any_of(ChipRows().begin(), ChipRows().end(), [&](const ChipRow& chip) {
                    return OnFirstPages(chip) && OfferOf(chip, package.id);
                });
            if (!offered)
                continue;  // on the family's page only
            const QStringList cells = PackageCells(package);
            QVERIFY2(cells.size() >= 7, package.name);
            for (const ChipRow& chip : ChipRows()) {
                if (!OnFirstPages(chip))
                    continue;
                const ChipPackage* offer = OfferOf(chip, package.id);
                // Holds both ways: a chip must be named in the row if it is offered in the
                // package, and must not be if it is not.
                QCOMPARE(cells[1].contains(QString::fromUtf8(chip.name)), offer != nullptr);
                if (!offer)
                    continue;
                // One row serves all the chips it names, so their offers must agree in these
                // figures: if two differed, one of the comparisons would fail. A missing value is
                // compared as "0", not as a dash.
                QCOMPARE(cells[2], Figure(offer->thetaJC.value_or(0)));
                QCOMPARE(cells[3], Figure(offer->thetaJA.value_or(0)));
                // The last cell holds both limits and one unit: "1,5 / 0,4 А" loses its last two
                // characters and splits into "1,5" and "0,4".
                const QStringList limits =
                    cells[6].chopped(2).split(QStringLiteral(" / "));  // "… А"
                QCOMPARE(limits.size(), 2);
                // Compared as numbers, not as text, so the way a figure is rounded for display by
                // Figure() plays no part. The Russian locale is needed to read the decimal comma.
                QCOMPARE(QLocale(QLocale::Russian).toDouble(limits[0]), offer->limit.first.current);
                // Dereferenced without a test: the offers of the first pages' chips must have a
                // second limit point, as the sheet's cell has two figures.
                QCOMPARE(QLocale(QLocale::Russian).toDouble(limits[1]),
                         offer->limit.second->current);
            }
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
            // These figures appear once for both columns, or with the same value in each, and the
            // rows below take them from the LM317 alone. Agreement must therefore be shown first;
            // a QCOMPARE that fails returns at once, before a data row is made.
            QCOMPARE(each->vrefMin, lm317.vrefMin);
            QCOMPARE(each->iadjMax, lm317.iadjMax);
            QCOMPARE(each->largestDifference, lm317.largestDifference);
            QCOMPARE(each->headroom.specified, lm317.headroom.specified);
            // These two differ between the columns, so the LM217 is held against the LM117, with
            // which it shares a column, and not against the LM317.
            QCOMPARE(each->minimumLoadMaximum, lm117.minimumLoadMaximum);
            QCOMPARE(each->tjMax, lm117.tjMax);
        }
        // Always two decimals, so 1.2 reads "1,20" here, where Figure() would write "1,2".
        const auto fixed = [](double value) {
            return QLocale(QLocale::Russian).toString(value, 'f', 2);
        };
        const QString vref =
            QStringLiteral("%1 / %2 / %3")
                .arg(fixed(lm317.vrefMin), fixed(lm317.vrefTyp), fixed(lm317.vrefMax));
        // One argument fills both %1 markers, so the two columns must show the same text. The bar
        // at the end calls for a further cell after them, because RowsIn() drops the last bar of a
        // row.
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
        // The condition is part of the expected text, so the currents are tied to the voltage they
        // hold for. With 3.5 mA typical and 10 mA at most, a column reads "— / 3,5 / 10"; the dash
        // stands for the absent minimum.
        QTest::newRow("minimum load at 40 V: LM117 and LM217, then LM317")
            << "Минимальный ток нагрузки"
            << QStringLiteral("| Uвх − Uвых = %1 В | %2 | %3 |")
                   .arg(Figure(*lm317.largestDifference), load(lm117), load(lm317));
        // No bar at the end: this cell may be the row's last, and RowsIn() has then removed the
        // bar after it.
        QTest::newRow("Tj,max: LM117 and LM217, then LM317")
            << "Наибольшая температура кристалла"
            << QStringLiteral("| %1 / %2 °C").arg(Figure(lm117.tjMax), Figure(lm317.tjMax));
        QTest::newRow("the largest input-output difference")
            << "Разность напряжений вход–выход"
            << QStringLiteral("| %1 В").arg(Figure(*lm317.largestDifference));
        QTest::newRow("the headroom at which Vref is specified")
            << "Разность вход–выход, при которой нормировано"
            << QStringLiteral("| не менее %1 | не менее %1 |")
                   .arg(Figure(lm317.headroom.specified));
    }
    void the_chips_figures_are_in_the_tables()
    {
        QFETCH(QString, row);
        QFETCH(QString, shows);
        // Takes the first row that begins with the label, so no earlier row of the sheet may begin
        // with the same words.
        const QString found = RowStartingWith(row);
        QVERIFY2(!found.isEmpty(), qPrintable(row));
        QVERIFY2(found.contains(shows), qPrintable(found + QStringLiteral("\nwanted ") + shows));
    }

    // Микросхема | Vref | Iadj | minimum load | largest voltage | Vref specified | Tj,max;
    // Микросхема | caution below | problem below | output capacitor
    void each_chip_has_its_figures_on_the_familys_page()
    {
        const QList<QStringList> figures = TableAfter(FamilyChips);
        const QList<QStringList> headroom = TableAfter(FamilyHeadroom);
        for (const ChipRow& chip : ChipRows()) {
            const QString name = QString::fromUtf8(chip.name);
            const QString sign = chip.negative ? QStringLiteral("−") : QString();
            // A chip may have a limit between input and output, one from input to common, or both,
            // which are then joined by "; ". If one of the two input figures is absent, it is
            // written as 0.
            QStringList largest;
            if (chip.largestDifference)
                largest << QStringLiteral("вход–выход %1").arg(Figure(*chip.largestDifference));
            if (chip.inputRecommended || chip.inputAbsolute)
                largest << QStringLiteral("вход–общий %1, предельно %2")
                               .arg(Figure(chip.inputRecommended.value_or(0)),
                                    Figure(chip.inputAbsolute.value_or(0)));
            QString specified =
                QStringLiteral("от %1 до %2")
                    .arg(Figure(chip.headroom.specified),
                         Volts(chip.vrefSpecifiedTo.value_or(chip.largestDifference.value_or(0))));
            if (chip.vrefFromCurrent)
                specified +=
                    QStringLiteral(", ток от %1 мА").arg(Figure(*chip.vrefFromCurrent * 1e3));
            // The whole row is compared, so an added, removed or moved column on the page fails as
            // surely as a changed figure. The order here is the order of the page's columns.
            const QStringList wanted{
                name,
                QStringLiteral("%1%2 / %1%3 / %1%4")
                    .arg(sign, VrefFigure(chip.vrefMin), VrefFigure(chip.vrefTyp),
                         VrefFigure(chip.vrefMax)),
                QStringLiteral("%1 / %2").arg(Figure(chip.iadjTyp * 1e6),
                                              Figure(chip.iadjMax * 1e6)),
                QStringLiteral("%1 / %2").arg(Figure(chip.minimumLoadTypical * 1e3),
                                              Figure(chip.minimumLoadMaximum * 1e3)),
                largest.join(QStringLiteral("; ")),
                specified,
                Figure(chip.tjMax),
            };
            const QStringList shown = RowOfTable(figures, {name});
            QVERIFY2(shown == wanted, Shows(shown, wanted));

            const HeadroomRule& rule = chip.headroom;
            QString caution, problem;
            // A rule that follows the current has no fixed pair of limits, so the page gives the
            // formula and the dropout points. Otherwise the limits are the same at each current
            // and can be asked for without one.
            if (rule.followsCurrent()) {
                QStringList points;
                for (std::size_t i = 0; i < rule.dropoutPoints; ++i)
                    points << QStringLiteral("%1 при %2 А")
                                  .arg(Volts(rule.dropout[i].dropout),
                                       Figure(rule.dropout[i].current));
                caution = QStringLiteral("большего из %1 и падения + %2")
                              .arg(Volts(rule.specified), Volts(rule.margin));
                problem = QStringLiteral("падения: ") + points.join(QStringLiteral(", "));
            } else {
                const HeadroomLimits limits = HeadroomAt(rule, std::nullopt);
                caution = Volts(limits.caution);
                problem = Volts(limits.problem);
            }
            const QStringList row = RowOfTable(headroom, {name});
            const QStringList limits{name, caution, problem};
            // Just the first three cells come from the model. The fourth, on the output capacitor,
            // is text that the model does not supply, so the next check asks only that it is there
            // and not empty.
            QVERIFY2(row.mid(0, 3) == limits, Shows(row, limits));
            QVERIFY2(row.size() == 4 && !row[3].isEmpty(), qPrintable(name));  // the capacitor
        }
    }

    // Микросхема | корпус | θJC | θJA | current limit | leads | tab
    void each_offer_has_its_row_on_the_familys_page()
    {
        const QList<QStringList> offers = TableAfter(FamilyOffers);
        for (const ChipRow& chip : ChipRows()) {
            for (const ChipPackage& offer : chip.packages) {
                const QString name = QString::fromUtf8(chip.name);
                const QString package = QString::fromUtf8(RowOf(offer.package)->name);
                const LimitCurve& curve = offer.limit;
                QString limit =
                    QStringLiteral("%1 А до %2")
                        .arg(Figure(curve.first.current), Volts(curve.first.difference));
                // The page's wording differs from the help's, with a semicolon and "(тип.)", so
                // the texts are built here anew. For 1.5 A to 15 V and a typical 0.4 A at 40 V:
                // "1,5 А до 15 В; 0,4 А при 40 В (тип.)".
                limit +=
                    curve.second
                        ? QStringLiteral("; %1 А при %2%3")
                              .arg(Figure(curve.second->current), Volts(curve.second->difference),
                                   curve.secondTypical ? QStringLiteral(" (тип.)") : QString())
                        : QStringLiteral("; выше не нормирован");
                QStringList leads;
                // Three cases have to stay apart: a dash when the pinout is unknown, "нет" when it
                // is known and has no tab, and otherwise the pin that the tab is joined to.
                QString tab = QStringLiteral("—");
                if (offer.pinout) {
                    for (std::size_t i = 0; i < offer.pinout->leadCount; ++i)
                        leads << PinName(offer.pinout->leads[i]);
                    tab = offer.pinout->tab ? PinName(*offer.pinout->tab) : QStringLiteral("нет");
                }
                const QStringList wanted{
                    name,
                    package,
                    offer.thetaJC ? Figure(*offer.thetaJC) : QStringLiteral("—"),
                    offer.thetaJA
                        ? Figure(*offer.thetaJA) +
                              (offer.thetaJAOnBoard ? QStringLiteral(" (на плате)") : QString())
                        : QStringLiteral("—"),
                    limit,
                    offer.pinout ? leads.join(QStringLiteral(", ")) : QStringLiteral("—"),
                    tab,
                };
                const QStringList shown = RowOfTable(offers, {name, package});
                QVERIFY2(shown == wanted, Shows(shown, wanted));
            }
        }
    }

    // A chip or an offer dropped from the table must leave the page too.
    void each_row_of_the_familys_page_names_a_chip_or_an_offer()
    {
        auto chipNamed = [](const QString& name) -> const ChipRow* {
            for (const ChipRow& chip : ChipRows())
                if (QString::fromUtf8(chip.name) == name)
                    return &chip;
            return nullptr;
        };
        // mid(1) passes over the header row, whose first cell names no chip.
        for (const QString& title : {FamilyChips, FamilyHeadroom})
            for (const QStringList& row : TableAfter(title).mid(1))
                QVERIFY2(chipNamed(row.value(0)), qPrintable(row.join(QStringLiteral(" | "))));
        for (const QStringList& row : TableAfter(FamilyOffers).mid(1)) {
            const ChipRow* chip = chipNamed(row.value(0));
            const auto package =
                std::find_if(PackageRows().begin(), PackageRows().end(), [&](const PackageRow& p) {
                    return QString::fromUtf8(p.name) == row.value(1);
                });
            // The order of the conditions matters: the package's id may be read only after the
            // search is known to have found one.
            QVERIFY2(chip && package != PackageRows().end() && OfferOf(*chip, package->id),
                     qPrintable(row.join(QStringLiteral(" | "))));
        }
    }

    // The notes under the family's offers name every chip or offer they tell about.
    void the_familys_notes_name_the_chips_they_are_about()
    {
        const QString html = SheetText();
        // The notes lie between the end of the offers' table and the word "Источники". The inner
        // search finds the heading, the outer one the first table end after it; the check below
        // stops the test if either bound is missing.
        const qsizetype table = html.indexOf(
            QStringLiteral("</table>"), html.indexOf(QStringLiteral(">%1</h3>").arg(FamilyOffers)));
        const qsizetype end = html.indexOf(QStringLiteral("Источники"), table);
        QVERIFY(table >= 0 && end > table);
        static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
        const QString notes = html.mid(table, end - table).remove(tag).simplified();
        // The names a note lists between two of its words.
        const auto listed = [&](const QString& before, const QString& after) {
            // The closing words are sought after the opening ones, so a common one such as ")" is
            // found in its right place. If either is missing the list is empty, and each check
            // that needs a name in it fails.
            const qsizetype from = notes.indexOf(before);
            const qsizetype to = notes.indexOf(after, from + before.size());
            return from < 0 || to < 0 ? QString()
                                      : notes.mid(from + before.size(), to - from - before.size());
        };
        const QString onBoard = listed(QStringLiteral("с медью ("), QStringLiteral(")"));
        const QString unknown =
            listed(QStringLiteral("Расположение выводов "), QStringLiteral(" у изготовителей"));
        const QString unguaranteed =
            listed(QStringLiteral("не гарантирует ("), QStringLiteral("); «тип.»"));
        const QString typical = listed(QStringLiteral("только типовая ("), QStringLiteral(")"));
        const QString inputTab =
            listed(QStringLiteral("корпус. У "), QStringLiteral(" фланец соединён со входом"));
        for (const ChipRow& chip : ChipRows()) {
            const QString name = QString::fromUtf8(chip.name);
            for (const ChipPackage& offer : chip.packages) {
                const QString at =
                    name + QStringLiteral(" в ") + QString::fromUtf8(RowOf(offer.package)->name);
                const QString limit =
                    name + QStringLiteral(" выше ") + Volts(offer.limit.first.difference);
                // An absent tab compares unequal to Pin::In, so it needs no test of its own.
                const bool tabIn = offer.pinout && offer.pinout->tab == Pin::In;
                const bool typicalPoint = offer.limit.second && offer.limit.secondTypical;
                // This check and the next hold both ways: an offer is listed exactly when the
                // model says so. The three after them ask only that a chip or offer which needs
                // the note is named, and do not object to one named without need.
                QVERIFY2(onBoard.contains(at) == offer.thetaJAOnBoard, qPrintable(at));
                QVERIFY2(unknown.contains(at) == !offer.pinout, qPrintable(at));
                QVERIFY2(offer.limit.second || unguaranteed.contains(limit), qPrintable(limit));
                QVERIFY2(!typicalPoint || typical.contains(name), qPrintable(name));
                QVERIFY2(!tabIn || inputTab.contains(name), qPrintable(name));
            }
        }
    }

    void the_series_tolerances_are_the_models_defaults()
    {
        const QString text = SheetText();
        // Tolerances are fractions in the model, so 0.05 reads "±5 %". The html is searched with
        // its tags in place, so the phrase from the series name to the percent sign must not be
        // broken by one.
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

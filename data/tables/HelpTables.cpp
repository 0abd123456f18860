// The help's "Данные" tables: the chips a few to a table, a figure a row, equal neighbours in
// one cell; then a row per package and a row per offer.
#include "DocumentTables.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

using namespace trinor::design;

namespace tables {
namespace {

constexpr std::size_t ChipsPerTable = 3;

QString Volts(double value) { return WithUnit(value, QStringLiteral("В")); }
QString Amps(double value) { return WithUnit(value, QStringLiteral("А")); }

// The title of the help's topic `topic`, as its <h1> writes it.
QString TopicTitle(const QString& source, int topic)
{
    // The closing quote belongs to the search, so topic 1 does not stop at the anchor of topic 10.
    // The title is then the first <h1> after the anchor, and it has to stand on one line because
    // the dot does not match a line break.
    const qsizetype at = source.indexOf(QStringLiteral("<a name=\"topic-%1\"></a>").arg(topic));
    static const QRegularExpression heading(QStringLiteral("<h1>(.*?)</h1>"));
    const auto match = heading.match(source, at);
    // Qt counts a negative offset from the end of the text, so a match made without the anchor
    // means nothing; testing `at` as well turns a missing topic into an empty title.
    return at < 0 || !match.hasMatch() ? QString() : match.captured(1);
}

// Puts a headroom rule into words in one of two forms: two fixed voltages, or a list of dropout
// points when the limits move with the load current.
QString HeadroomText(const HeadroomRule& rule)
{
    if (!rule.followsCurrent()) {
        // A rule that does not follow the current needs none to give its limits, hence the empty
        // optional.
        const HeadroomLimits limits = HeadroomAt(rule, std::nullopt);
        return QStringLiteral("внимание ниже %1, проблема ниже %2")
            .arg(Volts(limits.caution), Volts(limits.problem));
    }
    QStringList points;
    // dropoutPoints says how many entries of the dropout array are in use; the loop must not read
    // past it.
    for (std::size_t i = 0; i < rule.dropoutPoints; ++i)
        points << QStringLiteral("%1 при %2")
                      .arg(Volts(rule.dropout[i].dropout), Amps(rule.dropout[i].current));
    return QStringLiteral("проблема ниже падения напряжения: %1; внимание ниже большего из %2 и "
                          "падения + %3")
        .arg(points.join(QStringLiteral(", ")), Volts(rule.specified), Volts(rule.margin));
}

// A row of the chip tables: its label and what it shows for a chip.
struct ChipLine {
    const char* label;
    // A plain function pointer, so the lambdas below cannot capture anything and get all they need
    // as arguments. What they return goes into the cell as HTML, unescaped.
    QString (*shows)(const ChipRow& chip, const QString& source);
};

// The order here is the order of rows in each chip table. A new row needs only an entry with its
// label and its lambda, since ChipTable walks the whole array.
const ChipLine ChipLines[] = {
    {"Раздел справки",
     [](const ChipRow& chip, const QString& source) {
         const GroupRow* group = RowOf(chip.group);
         const int topic = group ? group->helpTopic : 0;
         // Both values go into one arg call, which replaces the markers in a single pass, so a
         // percent sign within a title is not taken for a marker.
         return QStringLiteral("<a href=\"#topic-%1\">%2</a>")
             .arg(QString::number(topic), TopicTitle(source, topic));
     }},
    {"Опорное напряжение, мин./тип./макс.",
     [](const ChipRow& chip, const QString&) {
         // The sign is written before each of the three figures, so a negative chip's row has to
         // hold magnitudes: 1.25 is shown as −1,25.
         const QString sign = chip.negative ? QStringLiteral("−") : QString();
         return QStringLiteral("%1%2 / %1%3 / %1%4&nbsp;В")
             .arg(sign, VrefFigure(chip.vrefMin), VrefFigure(chip.vrefTyp),
                  VrefFigure(chip.vrefMax));
     }},
    {"Опорное напряжение гарантировано",
     [](const ChipRow& chip, const QString&) {
         // The upper end of the range falls back from the chip's own Vref limit to its largest
         // input–output difference, and to 0 when it has neither.
         const double to = chip.vrefSpecifiedTo.value_or(chip.largestDifference.value_or(0));
         QString text = QStringLiteral("при разности от %1 до %2")
                            .arg(Figure(chip.headroom.specified), Volts(to));
         if (chip.vrefFromCurrent)
             text += QStringLiteral(" и токе от %1")
                         .arg(WithUnit(*chip.vrefFromCurrent * 1e3, QStringLiteral("мА")));
         return text;
     }},
    {"Ток вывода регулировки, тип./макс.",
     [](const ChipRow& chip, const QString&) {
         // Rows keep currents in amperes. The factor 1e6 gives microamperes, so 0.00005 reads as
         // 50, and the unit follows the second figure only.
         return QStringLiteral("%1 / %2").arg(Figure(chip.iadjTyp * 1e6),
                                              WithUnit(chip.iadjMax * 1e6, QStringLiteral("мкА")));
     }},
    {"Минимальный ток нагрузки, тип./макс.",
     [](const ChipRow& chip, const QString&) {
         return QStringLiteral("%1 / %2").arg(
             Figure(chip.minimumLoadTypical * 1e3),
             WithUnit(chip.minimumLoadMaximum * 1e3, QStringLiteral("мА")));
     }},
    {"Наибольшая разность вход–выход",
     [](const ChipRow& chip, const QString&) {
         return chip.largestDifference ? Volts(*chip.largestDifference) : QStringLiteral("—");
     }},
    {"Вход относительно общего, наибольший",
     [](const ChipRow& chip, const QString&) {
         if (!chip.inputRecommended && !chip.inputAbsolute)
             return QStringLiteral("—");
         return QStringLiteral("%1, предельно %2")
             .arg(Volts(chip.inputRecommended.value_or(0)), Volts(chip.inputAbsolute.value_or(0)));
     }},
    {"Запас по напряжению Uвх.мин − Uвых",
     [](const ChipRow& chip, const QString&) { return HeadroomText(chip.headroom); }},
    {"Tj,макс", [](const ChipRow& chip,
                   const QString&) { return WithUnit(chip.tjMax, QStringLiteral("°C")); }},
    {"Ток короткого замыкания, типично (при разности до 15&nbsp;В)",
     [](const ChipRow& chip, const QString&) {
         return chip.shortCircuitTypical ? Amps(*chip.shortCircuitTypical) : QStringLiteral("—");
     }},
    {"Корпуса",
     [](const ChipRow& chip, const QString&) {
         QStringList packages;
         // RowOf's result is dereferenced unchecked: a package must have its own row before a chip
         // may list it.
         for (const ChipPackage& offer : chip.packages)
             packages << QString::fromUtf8(RowOf(offer.package)->name);
         return packages.size() == 1 ? QStringLiteral("только ") + packages.front()
                                     : packages.join(QStringLiteral(", "));
     }},
};

// One table of chips: a column each, neighbours that show the same in one cell.
QString ChipTable(std::span<const ChipRow> chips, const QString& source)
{
    QStringList lines{QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">")};
    QString header = QStringLiteral("<tr><th></th>");
    for (const ChipRow& chip : chips)
        header += QStringLiteral("<th>%1</th>").arg(QString::fromUtf8(chip.name));
    lines << header + QStringLiteral("</tr>");
    for (const ChipLine& line : ChipLines) {
        QString row = QStringLiteral("<tr><td>%1</td>").arg(QString::fromUtf8(line.label));
        // The step is left out of the loop head because a cell may cover several chips. With texts
        // A, A, B the first pass writes a cell of colspan 2 and moves i to 2, and the second
        // writes B alone.
        for (std::size_t i = 0; i < chips.size();) {
            const QString shown = line.shows(chips[i], source);
            std::size_t span = 1;
            // Neighbours are compared by the finished text, so chips whose figures differ only
            // beyond the printed digits still share a cell. The bound is tested first to keep the
            // index inside the span.
            while (i + span < chips.size() && line.shows(chips[i + span], source) == shown)
                ++span;
            row += span == 1 ? QStringLiteral("<td align=\"center\">%1</td>").arg(shown)
                             : QStringLiteral("<td colspan=\"%1\" align=\"center\">%2</td>")
                                   .arg(QString::number(span), shown);
            i += span;
        }
        lines << row + QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>");
    return lines.join(u'\n');
}

QString ChipTables(const QString& source)
{
    const std::span<const ChipRow> chips = ChipRows();
    QStringList tables;
    // Seven chips would make tables of 3, 3 and 1. The std::min is needed because subspan must not
    // be asked for more elements than remain.
    for (std::size_t from = 0; from < chips.size(); from += ChipsPerTable)
        tables << ChipTable(chips.subspan(from, std::min(ChipsPerTable, chips.size() - from)),
                            source);
    return tables.join(QStringLiteral("\n<p></p>\n"));
}

// Корпус | теплоотвод | θCS | board floor
QString PackageRows(const QString&)
{
    QStringList lines;
    // The qualified name is required: inside this function a bare PackageRows would find the
    // function itself, not the list of rows.
    for (const PackageRow& package : trinor::design::PackageRows()) {
        const bool bolted = package.mounting == Mounting::Bolted;
        const QString heat = bolted ? QStringLiteral("радиатор")
                             : package.mounting == Mounting::Board
                                 ? QStringLiteral("медь платы")
                                 : QStringLiteral("только выводы");
        // The area is read only when there is a floor to go with it; otherwise the cell gets a
        // dash.
        const QString floor =
            package.copperFloor
                ? QStringLiteral("%1 при %2 меди")
                      .arg(Figure(*package.copperFloor),
                           WithUnit(package.floorCopperArea.value_or(0), QStringLiteral("см²")))
                : QStringLiteral("—");
        lines << QStringLiteral("<tr><td>%1</td><td>%2</td><td align=\"center\">%3</td><td "
                                "align=\"center\">%4</td></tr>")
                     .arg(QString::fromUtf8(package.name), heat,
                          bolted ? Figure(package.thetaCS) : QStringLiteral("—"), floor);
    }
    return lines.join(u'\n');
}

// Describes the guaranteed current by one or two points. With 1.5 A up to 15 V and a second point
// of 0.4 A at 40 V it reads "1,5 А до 15 В, 0,4 А при 40 В", marked as typical if the curve says
// so.
QString LimitText(const LimitCurve& curve)
{
    const QString first =
        QStringLiteral("%1 до %2").arg(Amps(curve.first.current), Volts(curve.first.difference));
    if (!curve.second)
        return first + QStringLiteral(", выше не гарантирован");
    return QStringLiteral("%1, %2 при %3%4")
        .arg(first, Amps(curve.second->current), Volts(curve.second->difference),
             curve.secondTypical ? QStringLiteral(" (типовое)") : QString());
}

// "ADJ, OUT, IN; фланец — OUT", in bold when the tab is the input.
QString PinsText(const PackageRow& package, const std::optional<Pinout>& pinout)
{
    if (!pinout)
        return QStringLiteral("нет данных");
    QStringList leads;
    // Only the first leadCount entries of leads are meaningful, and they are listed in stored
    // order.
    for (std::size_t i = 0; i < pinout->leadCount; ++i)
        leads << PinName(pinout->leads[i]);
    const QString part =
        package.outline == Outline::Can ? QStringLiteral("корпус") : QStringLiteral("фланец");
    const QString text = leads.join(QStringLiteral(", ")) + QStringLiteral("; ") +
                         (pinout->tab ? QStringLiteral("%1 — %2").arg(part, PinName(*pinout->tab))
                                      : QStringLiteral("фланца нет"));
    // An empty optional never equals a pin, so a package without a tab stays in plain type.
    return pinout->tab == Pin::In ? QStringLiteral("<b>%1</b>").arg(text) : text;
}

// Микросхема | корпус | θJC | θJA | current limit | pins
QString OfferRows(const QString&)
{
    QStringList lines;
    const QString none = QStringLiteral("нет данных");
    for (const ChipRow& chip : ChipRows())
        for (const ChipPackage& offer : chip.packages) {
            const PackageRow& package = *RowOf(offer.package);
            // A θJA given for a board takes precedence over the package's mounting; the
            // minimum-copper note is for board-mounted packages without that mark. The note
            // appears only beside an actual θJA figure.
            const QString where = offer.thetaJAOnBoard ? QStringLiteral(" (на плате)")
                                  : package.mounting == Mounting::Board
                                      ? QStringLiteral(" (минимум меди)")
                                      : QString();
            lines << QStringLiteral("<tr><td>%1</td><td>%2</td><td align=\"center\">%3</td><td "
                                    "align=\"center\">%4</td><td>%5</td><td>%6</td></tr>")
                         .arg(QString::fromUtf8(chip.name), QString::fromUtf8(package.name),
                              offer.thetaJC ? Figure(*offer.thetaJC) : none,
                              offer.thetaJA ? Figure(*offer.thetaJA) + where : none,
                              LimitText(offer.limit), PinsText(package, offer.pinout));
        }
    return lines.join(u'\n');
}

}  // namespace

QList<Fill> HelpFills()
{
    // PackageRows and OfferRows ignore the source but accept it, because Fill holds one function
    // type for all makers. The marker words have to agree with those in the help's source.
    return {{QStringLiteral("chip tables"), ChipTables},
            {QStringLiteral("package rows"), PackageRows},
            {QStringLiteral("offer rows"), OfferRows}};
}

}  // namespace tables

// The reference sheet's family page: a row per chip for its figures, a row per chip for its
// headroom and output capacitor, a row per offer.
#include "DocumentTables.h"

#include <QStringList>

#include <algorithm>

using namespace trinor::design;

namespace tables {
namespace {

// Builds the HTML pieces that fill the sheet's marked places, from table rows down to short name
// lists inside sentences. SheetFills pairs each marker word with a function that walks ChipRows()
// afresh, ignores the QString it is handed and returns finished text. Table functions wrap values
// with Centred and join rows with newlines. List functions pass a captureless lambda to OffersThat
// or ChipsThat and join what comes back. No state is kept between calls, so the fills can run in
// any order, and the order of chips on the page is that of ChipRows().
QString Volts(double value) { return WithUnit(value, QStringLiteral("В")); }
QString Amps(double value) { return WithUnit(value, QStringLiteral("А")); }
// Takes farads, as the chip rows hold them: 10e-6 is shown as 10 with the microfarad unit.
QString MicroFarads(double value) { return WithUnit(value * 1e6, QStringLiteral("мкФ")); }

// The text goes into the cell as HTML, unescaped, so callers may pass markup such as the bold IN
// of the tab column.
QString Centred(const QString& text)
{
    return QStringLiteral("<td align=\"center\">%1</td>").arg(text);
}

// Микросхема | Vref | Iadj | minimum load | largest voltage | Vref specified | Tj,max
QString ChipFigureRows(const QString&)
{
    QStringList lines;
    for (const ChipRow& chip : ChipRows()) {
        // Vref is stored as a magnitude, so a negative chip gets its minus sign here, as text.
        const QString sign = chip.negative ? QStringLiteral("−") : QString();
        QStringList largest;
        // A chip may have a limit on the input–output difference, on the input to common, or on
        // both. The list keeps whichever exist, and the join below separates them with a
        // semicolon.
        if (chip.largestDifference)
            largest << QStringLiteral("вход–выход %1").arg(Figure(*chip.largestDifference));
        if (chip.inputRecommended || chip.inputAbsolute)
            largest << QStringLiteral("вход–общий %1, предельно %2")
                           .arg(Figure(chip.inputRecommended.value_or(0)),
                                Figure(chip.inputAbsolute.value_or(0)));
        // The lower end is the headroom from which Vref is specified. The upper end is
        // vrefSpecifiedTo when the row gives one, otherwise the chip's largest input–output
        // difference.
        QString specified =
            QStringLiteral("от %1 до %2")
                .arg(Figure(chip.headroom.specified),
                     Volts(chip.vrefSpecifiedTo.value_or(chip.largestDifference.value_or(0))));
        if (chip.vrefFromCurrent)
            specified += QStringLiteral(", ток от %1")
                             .arg(WithUnit(*chip.vrefFromCurrent * 1e3, QStringLiteral("мА")));
        // The + operators bind tighter than <<, so the whole row becomes one list entry and the
        // final join puts one table row on a line. The sign is %1, used three times, so one
        // argument marks all three Vref figures. Currents are stored in amperes: an Iadj of 50e-6
        // is passed on as 50 (µA), a minimum load of 0.005 as 5 (mA).
        lines << QStringLiteral("<tr><td>%1</td>").arg(QString::fromUtf8(chip.name)) +
                     Centred(QStringLiteral("%1%2 / %1%3 / %1%4")
                                 .arg(sign, VrefFigure(chip.vrefMin), VrefFigure(chip.vrefTyp),
                                      VrefFigure(chip.vrefMax))) +
                     Centred(QStringLiteral("%1 / %2").arg(Figure(chip.iadjTyp * 1e6),
                                                           Figure(chip.iadjMax * 1e6))) +
                     Centred(QStringLiteral("%1 / %2").arg(Figure(chip.minimumLoadTypical * 1e3),
                                                           Figure(chip.minimumLoadMaximum * 1e3))) +
                     Centred(largest.join(QStringLiteral("; "))) + Centred(specified) +
                     Centred(Figure(chip.tjMax)) + QStringLiteral("</tr>");
    }
    return lines.join(u'\n');
}

// Works as a chain of cases from the least demanding to the most detailed: not required, required
// with a published ESR range, then required without one. The first two return at once, so their
// wording must be complete in itself.
QString CapacitorText(const OutputCapacitor& c)
{
    if (!c.required)
        return QStringLiteral("не обязателен; танталовый %1 или алюминиевый %2 улучшает "
                              "переходную характеристику")
            .arg(MicroFarads(c.tantalum), MicroFarads(c.aluminium.value_or(0)));
    QString text = QStringLiteral("<b>обязателен:</b> ");
    // Both ends of the ESR range must be known for this wording. It returns early, so the
    // aluminium alternative, the solid tantalum wording and the note on unpublished ESR below
    // appear only for chips without a full range.
    if (c.esrMin && c.esrMax) {
        text += QStringLiteral("танталовый не меньше %1 с ЭПС %2…%3")
                    .arg(MicroFarads(c.tantalum), Figure(*c.esrMin),
                         WithUnit(*c.esrMax, QStringLiteral("Ом")));
        if (c.bypassedAdjust)
            text += QStringLiteral("; %1, если ADJ зашунтирован конденсатором")
                        .arg(MicroFarads(*c.bypassedAdjust));
        return text;
    }
    // The parentheses keep the conditional from swallowing the capacitance, which has to follow
    // either wording.
    text +=
        (c.solidTantalum ? QStringLiteral("твёрдый танталовый ") : QStringLiteral("танталовый ")) +
        MicroFarads(c.tantalum);
    if (c.aluminium)
        text += QStringLiteral(" или алюминиевый ") + MicroFarads(*c.aluminium);
    if (c.esrUnpublished)
        text += QStringLiteral(" (нужно некоторое ЭПС; пределы не опубликованы)");
    return text;
}

// Микросхема | caution below | problem below | output capacitor ("как у" an earlier chip's)
QString HeadroomRows(const QString&)
{
    QStringList lines;
    // One span is held for the whole function because the search below compares addresses of rows,
    // which only means something within the same storage.
    const std::span<const ChipRow> chips = ChipRows();
    for (const ChipRow& chip : chips) {
        const HeadroomRule& rule = chip.headroom;
        QString caution, problem;
        // A rule that follows the current has no single figure to print, so the row describes the
        // formula in words and lists the dropout points instead.
        if (rule.followsCurrent()) {
            QStringList points;
            // Only the first dropoutPoints entries of the dropout array are read.
            for (std::size_t i = 0; i < rule.dropoutPoints; ++i)
                points << QStringLiteral("%1 при %2")
                              .arg(Volts(rule.dropout[i].dropout), Amps(rule.dropout[i].current));
            // The caution limit is the larger of two voltages. With 1.5 V specified, a margin of
            // 0.5 V and a dropout of 1.2 V at some current, it would be 1.7 V there; with a
            // dropout of 0.8 V it would stay at 1.5 V.
            caution = QStringLiteral("большего из %1 и падения + %2")
                          .arg(Volts(rule.specified), Volts(rule.margin));
            problem = QStringLiteral("падения: ") + points.join(QStringLiteral(", "));
        } else {
            // No current is passed because this branch is reached only by rules that do not depend
            // on it.
            const HeadroomLimits limits = HeadroomAt(rule, std::nullopt);
            caution = Volts(limits.caution);
            problem = Volts(limits.problem);
        }
        // Finds the first chip in the table with an equal capacitor entry. The chip itself matches
        // at the latest, so the result can be dereferenced, and because the search starts at the
        // beginning, a reference points straight to a row with the full text, not to another
        // reference.
        const auto same = std::find_if(chips.begin(), chips.end(), [&](const ChipRow& other) {
            return other.outputCapacitor == chip.outputCapacitor;
        });
        const QString capacitor = &*same == &chip
                                      ? CapacitorText(chip.outputCapacitor)
                                      : QStringLiteral("как у ") + QString::fromUtf8(same->name);
        lines << QStringLiteral("<tr><td>%1</td>").arg(QString::fromUtf8(chip.name)) +
                     Centred(caution) + Centred(problem) +
                     QStringLiteral("<td>%1</td></tr>").arg(capacitor);
    }
    return lines.join(u'\n');
}

// Turns a limit curve of one or two points into a phrase. The first point is the current available
// up to a difference; the second, when present, is a lower-left reading of the form "current at
// difference".
QString LimitText(const LimitCurve& curve)
{
    const QString first =
        QStringLiteral("%1 до %2").arg(Amps(curve.first.current), Volts(curve.first.difference));
    // With one point, nothing is claimed beyond its difference, and the text says the limit is not
    // specified above it. UnguaranteedLimits lists these same offers.
    if (!curve.second)
        return first + QStringLiteral("; выше не нормирован");
    return QStringLiteral("%1; %2 при %3%4")
        .arg(first, Amps(curve.second->current), Volts(curve.second->difference),
             curve.secondTypical ? QStringLiteral(" (тип.)") : QString());
}

// Микросхема | корпус | θJC | θJA | current limit | leads | tab
QString OfferRows(const QString&)
{
    QStringList lines;
    const QString dash = QStringLiteral("—");
    for (const ChipRow& chip : ChipRows())
        for (const ChipPackage& offer : chip.packages) {
            // Leads and tab start in the state for an offer without a pin-out: the tab is already
            // a dash, and the dash for the leads is chosen when the row is put together.
            QStringList leads;
            QString tab = dash;
            if (offer.pinout) {
                for (std::size_t i = 0; i < offer.pinout->leadCount; ++i)
                    leads << PinName(offer.pinout->leads[i]);
                // Three cases are kept apart: a known pin-out without a tab says "нет", a tab
                // joined to the input is set in bold, and another tab gets its pin's name. A dash
                // remains only when the pin-out is unknown.
                tab = !offer.pinout->tab              ? QStringLiteral("нет")
                      : *offer.pinout->tab == Pin::In ? QStringLiteral("<b>IN</b>")
                                                      : PinName(*offer.pinout->tab);
            }
            // Missing thermal resistances become dashes, not zeros. RowOf is dereferenced
            // directly, so a package used in an offer must have a row of its own.
            lines << QStringLiteral("<tr><td>%1</td><td>%2</td>")
                             .arg(QString::fromUtf8(chip.name),
                                  QString::fromUtf8(RowOf(offer.package)->name)) +
                         Centred(offer.thetaJC ? Figure(*offer.thetaJC) : dash) +
                         Centred(offer.thetaJA
                                     ? Figure(*offer.thetaJA) + (offer.thetaJAOnBoard
                                                                     ? QStringLiteral(" (на плате)")
                                                                     : QString())
                                     : dash) +
                         Centred(LimitText(offer.limit)) +
                         Centred(offer.pinout ? leads.join(QStringLiteral(", ")) : dash) +
                         Centred(tab) + QStringLiteral("</tr>");
        }
    return lines.join(u'\n');
}

// The first pages are the LM117, LM217 and LM317's.
bool OnFirstPages(const ChipRow& chip) { return chip.group == ChipGroup::Positive; }

// "шесть регулируемых стабилизаторов": the chips the first pages do not tell about.
QString OtherChips(const QString&)
{
    // Indexed by the count itself, so the words must stay in order from zero without gaps; the
    // last is twenty.
    static const char* const words[] = {
        "ноль",         "один",         "два",          "три",        "четыре",      "пять",
        "шесть",        "семь",         "восемь",       "девять",     "десять",      "одиннадцать",
        "двенадцать",   "тринадцать",   "четырнадцать", "пятнадцать", "шестнадцать", "семнадцать",
        "восемнадцать", "девятнадцать", "двадцать"};
    const auto chips = ChipRows();
    const auto count = std::size_t(std::count_if(
        chips.begin(), chips.end(), [](const ChipRow& c) { return !OnFirstPages(c); }));
    // Counts past the end of the word list are written in digits.
    const QString number =
        count < std::size(words) ? QString::fromUtf8(words[count]) : QString::number(count);
    // Russian picks the noun's form by the last digit, except in the teens. So 1 and 21 take the
    // singular, 3 and 24 the form for two to four, and 6, 12 and 20 the genitive plural; 12 gets
    // there through its tens digit.
    const std::size_t last = count % 10, tens = count % 100 / 10;
    const QString noun = tens == 1 || last == 0 || last > 4
                             ? QStringLiteral("регулируемых стабилизаторов")
                         : last == 1 ? QStringLiteral("регулируемый стабилизатор")
                                     : QStringLiteral("регулируемых стабилизатора");
    return number + u' ' + noun;
}

// "LM1086-ADJ в TO-263" for each offer that `has`.
QStringList OffersThat(bool (*has)(const ChipPackage&))
{
    // Repeats are kept, since each entry names a chip together with its package.
    QStringList names;
    for (const ChipRow& chip : ChipRows())
        for (const ChipPackage& offer : chip.packages)
            if (has(offer))
                names << QStringLiteral("%1 в %2").arg(
                    QString::fromUtf8(chip.name), QString::fromUtf8(RowOf(offer.package)->name));
    return names;
}

// What each chip shows once for the offers that `shows` something for, in the table's order.
QStringList ChipsThat(QString (*shows)(const ChipRow&, const ChipPackage&))
{
    // An empty string from `shows` means the offer has nothing to say. Duplicates are judged by
    // the whole text, so a chip appears twice if its offers give different texts.
    QStringList names;
    for (const ChipRow& chip : ChipRows())
        for (const ChipPackage& offer : chip.packages)
            if (const QString name = shows(chip, offer); !name.isEmpty() && !names.contains(name))
                names << name;
    return names;
}

// "LM337" or "LM337 и LM337L".
QString AndJoined(QStringList names)
{
    // The list is taken by value, so removing its last name leaves the caller's untouched. No
    // names give an empty string, one gives just that name, and three give "A, B и C".
    const QString last = names.isEmpty() ? QString() : names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
}

QString OnBoardOffers(const QString&)
{
    return OffersThat([](const ChipPackage& offer) { return offer.thetaJAOnBoard; })
        .join(QStringLiteral(", "));
}

QString UnknownPinouts(const QString&)
{
    return AndJoined(OffersThat([](const ChipPackage& offer) { return !offer.pinout; }));
}

// "LM338 выше 10 В, LM1117-ADJ выше 5 В"
QString UnguaranteedLimits(const QString&)
{
    // The voltage is part of the text compared for duplicates: packages of one chip with the same
    // limit merge into one entry, while differing limits are listed separately.
    return ChipsThat([](const ChipRow& chip, const ChipPackage& offer) {
               return offer.limit.second ? QString()
                                         : QStringLiteral("%1 выше %2")
                                               .arg(QString::fromUtf8(chip.name),
                                                    Volts(offer.limit.first.difference));
           })
        .join(QStringLiteral(", "));
}

QString TypicalLimits(const QString&)
{
    return ChipsThat([](const ChipRow& chip, const ChipPackage& offer) {
               return offer.limit.second && offer.limit.secondTypical ? QString::fromUtf8(chip.name)
                                                                      : QString();
           })
        .join(QStringLiteral(", "));
}

QString InputTabChips(const QString&)
{
    // The tab is optional, and an empty one compares unequal to Pin::In, so a package without a
    // tab is left out along with those of unknown pin-out.
    return AndJoined(ChipsThat([](const ChipRow& chip, const ChipPackage& offer) {
        return offer.pinout && offer.pinout->tab == Pin::In ? QString::fromUtf8(chip.name)
                                                            : QString();
    }));
}

}  // namespace

QList<Fill> SheetFills()
{
    // The words must match the markers in the sheet's source exactly. The build tool stops if a
    // marker has no entry here or an entry has no marker, so add or remove the two together.
    return {{QStringLiteral("chip rows"), ChipFigureRows},
            {QStringLiteral("headroom rows"), HeadroomRows},
            {QStringLiteral("offer rows"), OfferRows},
            {QStringLiteral("other chips"), OtherChips},
            {QStringLiteral("on-board offers"), OnBoardOffers},
            {QStringLiteral("unguaranteed limits"), UnguaranteedLimits},
            {QStringLiteral("typical limits"), TypicalLimits},
            {QStringLiteral("input-tab chips"), InputTabChips},
            {QStringLiteral("unknown pin-outs"), UnknownPinouts}};
}

}  // namespace tables

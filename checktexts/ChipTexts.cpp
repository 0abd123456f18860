// The section "Микросхема": how the chosen part is wired (its pins and what the tab is joined
// to) and the capacitor it wants at its output. Figures without verdicts: they say what the
// datasheet asks of the board.
#include "ChipTexts.h"

#include "FigureTexts.h"
#include "OwnChipState.h"
#include "Regulators.h"
#include "TextFormat.h"

using namespace trinor::design;

namespace trinor::check {
namespace {

// Farads in microfarads.
QString MicroFarads(double f) { return WithUnit(Number(f * 1e6, Digits), u"мкФ"); }

// The check's name for the group a figure of one's own chip belongs to.
Input GroupOf(OwnChipFigure figure)
{
    // Several figures share one group because a check names its missing inputs by group, not by
    // single field. The switch has no default, so a figure added to the enumeration needs its own
    // case here, or it ends up in no named group.
    switch (figure) {
    case OwnChipFigure::VrefMin:
    case OwnChipFigure::VrefTyp:
    case OwnChipFigure::VrefMax: return Input::ChipVref;
    case OwnChipFigure::IadjTyp:
    case OwnChipFigure::IadjMax: return Input::ChipIadj;
    case OwnChipFigure::TjMax: return Input::ChipTjMax;
    case OwnChipFigure::ThetaJC:
    case OwnChipFigure::ThetaJA: return Input::ChipTheta;
    case OwnChipFigure::MinimumLoadTypical:
    case OwnChipFigure::MinimumLoadMaximum: return Input::ChipMinimumLoad;
    case OwnChipFigure::LargestDifference: return Input::ChipDifference;
    case OwnChipFigure::SpecifiedHeadroom:
    case OwnChipFigure::DropoutHeadroom: return Input::ChipHeadroom;
    case OwnChipFigure::LimitCurrent:
    case OwnChipFigure::LimitDifference:
    case OwnChipFigure::LimitCurrent2:
    case OwnChipFigure::LimitDifference2: return Input::ChipLimit;
    }
    // Reached only by a value that matches no case. Such a figure is then passed over by both
    // field lookups below whenever they are asked for a real group.
    return Input::None;
}

// The current limit's second point counts only once the first is whole.
bool SecondLimitPoint(OwnChipFigure figure)
{
    return figure == OwnChipFigure::LimitCurrent2 || figure == OwnChipFigure::LimitDifference2;
}

}  // namespace

// Walks the form's fields once, in the form's order, gathering two lists: every caption of the
// group that applies, and those among them still unfilled.
QStringList OwnChipFieldNames(Input group, const OwnChip& chip)
{
    // Both halves of the point are needed: a current without its difference leaves the first point
    // incomplete, and the second is not asked for yet.
    const bool firstPoint = chip.limitCurrent && chip.limitDifference;
    QStringList empty, all;
    for (const OwnChipField& field : OwnChipFields()) {
        if (GroupOf(field.figure) != group)
            continue;
        // Keeps one pair of limit fields at a time. With only the first current filled, firstPoint
        // is false, so the second pair is skipped and the first difference is the one name
        // returned. Once both are filled, the first pair is skipped and the second pair is
        // considered.
        if (group == Input::ChipLimit && SecondLimitPoint(field.figure) != firstPoint)
            continue;
        all << OwnChipCaption(field);
        if (!(chip.*field.member))
            empty << OwnChipCaption(field);
    }
    // With nothing left empty the whole applicable list is returned, so the caller still has
    // fields to name. For the limit group with both points filled, that is the second pair only.
    return empty.isEmpty() ? all : empty;
}

// Uses just the first problem found in the chip. If that problem lies in another group, this
// group's captions are listed instead, even though one of its own fields may come later in the
// checking order.
QString OwnChipFieldAtFault(Input group, const OwnChip& chip)
{
    if (const auto problem = FirstOwnChipProblem(chip);
        problem && GroupOf(problem->figure) == group)
        return OwnChipCaption(OwnChipFieldOf(problem->figure));
    // Unlike OwnChipFieldNames, this takes both limit points, whatever is filled in.
    QStringList all;
    for (const OwnChipField& field : OwnChipFields())
        if (GroupOf(field.figure) == group)
            all << OwnChipCaption(field);
    return all.join(QStringLiteral(", "));
}

QString PinName(Pin pin)
{
    switch (pin) {
    case Pin::In: return QStringLiteral("ВХ");
    case Pin::Out: return QStringLiteral("ВЫХ");
    case Pin::Adj: return QStringLiteral("РЕГ");
    }
    return {};
}

QString LeadsText(const Pinout& pinout)
{
    QStringList leads;
    // Bounded by the lead count and by the array's own size, so a count larger than the array
    // cannot read past its end. Leads are numbered from 1 while the array starts at 0.
    for (std::size_t i = 0; i < pinout.leadCount && i < pinout.leads.size(); ++i)
        leads << QStringLiteral("%1 — %2").arg(i + 1).arg(PinName(pinout.leads[i]));
    return leads.join(QStringLiteral(", "));
}

QString ViewText(const PackageRow& package)
{
    return package.outline == Outline::Can ? QStringLiteral("вид снизу")
                                           : QStringLiteral("вид спереди");
}

QString TabText(const PackageRow& package, Pin tab)
{
    return (package.outline == Outline::Can ? QStringLiteral("корпус") : QStringLiteral("фланец")) +
           QStringLiteral(" — ") + PinName(tab);
}

QString UnknownPinoutText() { return QStringLiteral("выводы — по документации производителя"); }

QString PinoutText(const PackageRow& package, const std::optional<Pinout>& pinout)
{
    if (!pinout)
        return UnknownPinoutText();
    // The view goes first because lead numbers mean nothing until the reader knows which side they
    // are counted from.
    QString text = ViewText(package) + QStringLiteral(": ") + LeadsText(*pinout);
    if (pinout->tab)
        text += QStringLiteral("; ") + TabText(package, *pinout->tab);
    return text;
}

// Builds the sentence piece by piece from the chip's row: whether the capacitor is required, its
// size, then any conditions that apply.
QString CapacitorAdvice(const ChipRow* chip)
{
    if (!chip)
        return QStringLiteral("по документации своей микросхемы");
    const OutputCapacitor& c = chip->outputCapacitor;
    // Carries its own leading " или ", so an absent aluminium value leaves no gap in either
    // sentence that uses it.
    const QString aluminium =
        c.aluminium ? QStringLiteral(" или %1 алюминиевый").arg(MicroFarads(*c.aluminium))
                    : QString();
    if (!c.required)
        return QStringLiteral("не обязателен: %1 танталовый%2 улучшают реакцию на скачки "
                              "нагрузки")
            .arg(MicroFarads(c.tantalum), aluminium);
    QString text = QStringLiteral("обязателен: ");
    // The range is given only when both ends are known, and this wording drops the aluminium
    // alternative. The unit follows the upper end alone.
    if (c.esrMin && c.esrMax)
        text += QStringLiteral("не меньше %1 танталовый с ЭПС от %2 до %3")
                    .arg(MicroFarads(c.tantalum), Number(*c.esrMin, Digits), Ohms(*c.esrMax));
    else
        text += MicroFarads(c.tantalum) + QStringLiteral(" танталовый") + aluminium;
    if (c.bypassedAdjust)
        text += QStringLiteral("; %1, если вывод регулировки зашунтирован конденсатором")
                    .arg(MicroFarads(*c.bypassedAdjust));
    if (c.esrUnpublished)
        text += QStringLiteral("; нужен конденсатор с заметным ЭПС (керамический не годится), "
                               "пределы ЭПС не опубликованы");
    // Without a condition to name, what goes wrong without it.
    if (!c.esrMin && !c.bypassedAdjust && !c.esrUnpublished)
        text += QStringLiteral(" — без него стабилизатор может возбудиться");
    return text;
}

QString SpecifiedDisagreementNote(Chip chip)
{
    const ChipRow* row = RowOf(chip);
    if (!row || !row->specifiedDisagreement)
        return {};
    const SpecifiedDisagreement& differ = *row->specifiedDisagreement;
    // The leading space lets the note be joined straight onto the text before it. All three parts
    // are filled in by one call, so a percent sign inside one of them is not taken for a marker.
    return QStringLiteral(" (по %1; у %2 — от %3)")
        .arg(QString::fromUtf8(differ.takenFrom), QString::fromUtf8(differ.others),
             Volts(differ.othersFrom));
}

Section ChipSectionTexts(const Texts& texts)
{
    const ChipFigures& chip = texts.result.chip;
    Section section{QStringLiteral("chip"), QStringLiteral("Микросхема"), {}};
    // Null for a chip of one's own, which has no table row. The pin and capacitor texts then both
    // refer to that chip's documentation.
    const ChipRow* row = RowOf(chip.id);
    const PackageRow* package = RowOf(texts.result.package);
    if (package) {
        // Stays null without a row, or when the lookup finds no such package for the chip. With a
        // row present, the text then becomes the unknown pin-out wording.
        const ChipPackage* offer = row ? OfferOf(*row, package->id) : nullptr;
        Figure pins = Plain(QStringLiteral("pins"),
                            QStringLiteral("Выводы ") + QString::fromStdString(chip.name) +
                                QStringLiteral(", ") + QString::fromUtf8(package->name),
                            row ? PinoutText(*package, offer ? offer->pinout : std::nullopt)
                                : QStringLiteral("выводы — по документации своей микросхемы"));
        // An absent tab compares unequal to any pin, so a pin-out without a tab gets no advice
        // here.
        const bool inputTab = offer && offer->pinout && offer->pinout->tab == Pin::In;
        // The mounting decides what the tab touches: a bolted one needs an insulating pad at the
        // heatsink, otherwise the warning is about the copper under it. A tab joined to the output
        // gets advice only when bolted.
        if (inputTab && package->mounting == Mounting::Bolted)
            pins.advice = QStringLiteral("Выводы не те, что у положительных стабилизаторов, и "
                                         "фланец соединён со входом: радиатор ставьте через "
                                         "изолирующую прокладку, а плату под LM317 не "
                                         "переносите.");
        else if (inputTab)
            pins.advice = QStringLiteral("Выводы не те, что у положительных стабилизаторов, и "
                                         "фланец соединён со входом: медь под фланцем — вход, не "
                                         "общий провод, а плату под LM317 не переносите.");
        else if (offer && offer->pinout && offer->pinout->tab == Pin::Out &&
                 package->mounting == Mounting::Bolted)
            pins.advice = QStringLiteral("Фланец соединён с выходом: радиатор, соединённый с "
                                         "корпусом прибора, ставьте через изолирующую "
                                         "прокладку.");
        section.figures << pins;
    }
    // Added even when the package is unknown and the pins figure was left out.
    section.figures << Plain(QStringLiteral("outputCapacitor"),
                             QStringLiteral("Конденсатор на выходе"), CapacitorAdvice(row));
    // Read from the calculated chip figures, not from the row, so it does not depend on the chip
    // having one.
    if (chip.negative)
        section.figures << Plain(
            QStringLiteral("negative"), QStringLiteral("Отрицательный стабилизатор"),
            QStringLiteral("напряжения со знаком «−»; цифры микросхемы — по модулю; входные "
                           "напряжения можно вводить со знаком или без, но оба одинаково"));
    return section;
}

}  // namespace trinor::check

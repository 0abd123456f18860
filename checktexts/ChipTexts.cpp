// The section "Микросхема": how the chosen part is wired (its pins and what the tab is joined
// to) and the capacitor it wants at its output. Figures without verdicts: they say what the
// datasheet asks of the board.
#include "ChipTexts.h"

#include "FigureTexts.h"
#include "Regulators.h"
#include "TextFormat.h"

using namespace trinor::design;

namespace trinor::check {
namespace {

QString MicroFarads(double f) { return WithUnit(Number(f, Digits), u"мкФ"); }

QString CapacitorAdvice(Chip chip)
{
    switch (chip) {
    case Chip::LM337:
        return QStringLiteral("обязателен: %1 танталовый или %2 алюминиевый — без него "
                              "стабилизатор может возбудиться")
            .arg(MicroFarads(1), MicroFarads(10));
    case Chip::LM1117:
        return QStringLiteral("обязателен: не меньше %1 танталовый с ЭПС от %2 до %3; %4, если "
                              "вывод регулировки зашунтирован конденсатором")
            .arg(MicroFarads(10), Number(0.3, Digits), Ohms(22), MicroFarads(22));
    case Chip::LM1086:
        return QStringLiteral("обязателен: %1 танталовый или %2 алюминиевый; нужен конденсатор "
                              "с заметным ЭПС (керамический не годится), пределы ЭПС не "
                              "опубликованы")
            .arg(MicroFarads(10), MicroFarads(50));
    case Chip::Own: return QStringLiteral("по документации своей микросхемы");
    default:
        return QStringLiteral("не обязателен: %1 танталовый или %2 алюминиевый улучшают "
                              "реакцию на скачки нагрузки")
            .arg(MicroFarads(1), MicroFarads(25));
    }
}

}  // namespace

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
    for (std::size_t i = 0; i < pinout.leadCount && i < pinout.leads.size(); ++i)
        leads << QStringLiteral("%1 — %2").arg(i + 1).arg(PinName(pinout.leads[i]));
    return leads.join(QStringLiteral(", "));
}

QString PinoutText(const PackageRow& package, const std::optional<Pinout>& pinout)
{
    if (!pinout)
        return QStringLiteral("выводы — по документации производителя");
    const QString view =
        package.id == Package::TO3 ? QStringLiteral("вид снизу") : QStringLiteral("вид спереди");
    QString text = view + QStringLiteral(": ") + LeadsText(*pinout);
    if (pinout->tab)
        text += (package.id == Package::TO3 ? QStringLiteral("; корпус — ")
                                            : QStringLiteral("; фланец — ")) +
                PinName(*pinout->tab);
    return text;
}

Section ChipSectionTexts(const Texts& texts)
{
    const ChipFigures& chip = texts.result.chip;
    Section section{QStringLiteral("chip"), QStringLiteral("Микросхема"), {}};
    const ChipRow* row = RowOf(chip.id);
    const PackageRow* package = RowOf(texts.result.package);
    if (package) {
        const ChipPackage* offer = row ? OfferOf(*row, package->id) : nullptr;
        Figure pins = Plain(QStringLiteral("pins"),
                            QStringLiteral("Выводы ") + QString::fromStdString(chip.name) +
                                QStringLiteral(", ") + QString::fromUtf8(package->name),
                            row ? PinoutText(*package, offer ? offer->pinout : std::nullopt)
                                : QStringLiteral("выводы — по документации своей микросхемы"));
        const bool inputTab = offer && offer->pinout && offer->pinout->tab == Pin::In;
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
    section.figures << Plain(QStringLiteral("outputCapacitor"),
                             QStringLiteral("Конденсатор на выходе"), CapacitorAdvice(chip.id));
    if (chip.negative)
        section.figures << Plain(
            QStringLiteral("negative"), QStringLiteral("Отрицательный стабилизатор"),
            QStringLiteral("напряжения со знаком «−»; цифры микросхемы — по модулю; входные "
                           "напряжения можно вводить со знаком или без, но оба одинаково"));
    return section;
}

}  // namespace trinor::check

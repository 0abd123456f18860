// The section "Нагрев": power, junction temperature, heatsink or board copper, and the
// input-voltage checks, each with what to change. Every temperature text says the margin and
// the ambient it assumes.
#include "CheckTexts.h"
#include "ChipTexts.h"
#include "FigureTexts.h"
#include "InputFields.h"
#include "TextFormat.h"

using namespace trinor::design;

namespace trinor::check {
namespace {

// The board copper at which the package reaches its floor, of the usual 1-oz (35 µm) foil.
QString FloorCopper(const HeatSection& heat)
{
    return QStringLiteral("%1 меди толщиной %2")
        .arg(WithUnit(Number(heat.floorCopperArea.value_or(0), 3), u"см²"),
             WithUnit(QStringLiteral("35"), u"мкм"));
}

// "с запасом 20 °C до предела 125 °C при 50 °C вокруг"
QString Assumed(const HeatSection& heat)
{
    return QStringLiteral("с запасом %1 до предела %2 при %3 вокруг")
        .arg(Celsius(heat.junctionMargin), Celsius(heat.tjMax), Celsius(heat.ambient));
}

QString LimitText(double current, const CurrentLimit& limit)
{
    if (!limit.guaranteed)
        return QStringLiteral("ток %1; при разности %2 порог не гарантирован")
            .arg(Amps(current), Volts(limit.difference));
    const QString how = limit.typical ? QStringLiteral(" (типовое значение, не гарантия)")
                        : limit.interpolated ? QStringLiteral(" (по прямой между гарантированными "
                                                              "точками)")
                                             : QString();
    return QStringLiteral("ток %1, порог %2 при разности %3%4")
        .arg(Amps(current), Amps(limit.limit), Volts(limit.difference), how);
}

QString LimitAdvice(const Check& check, const QString& above)
{
    switch (check.reason) {
    case Reason::NoGuaranteedLimit:
        return QStringLiteral("Документация не гарантирует ограничение тока при такой "
                              "разности: проверьте стабилизатор на макете при наибольшем входном "
                              "напряжении или уменьшите разность вход–выход.");
    case Reason::WithinTypicalLimit:
        return QStringLiteral("При такой разности документация даёт порог только как типовой: "
                              "у отдельной микросхемы он может быть ниже. Оставьте запас или "
                              "уменьшите разность вход–выход.");
    default: return above;
    }
}

QString LessPower()
{
    return QStringLiteral("возьмите другой корпус, поставьте резистор перед стабилизатором или "
                          "импульсный предварительный стабилизатор.");
}

Figure HeatsinkFigure(const HeatSection& heat)
{
    const Check& check = heat.coolingCheck;
    const QString caption = QStringLiteral("Радиатор");
    const QString parts =
        QStringLiteral("θJC %1 и θCS %2")
            .arg(KelvinPerWatt(heat.thetaJC.value_or(0)), KelvinPerWatt(heat.thetaCS));
    QString kind;
    QString advice = QStringLiteral("Выбирайте по этой цифре: каталоги дают θ радиатора при "
                                    "сильном нагреве, а при меньшем он отводит хуже.");
    switch (check.reason) {
    case Reason::WithinLimits:
        return Judged(Plain(QStringLiteral("cooling"), caption,
                            QStringLiteral("не нужен: кристалл и без него ") + Assumed(heat)),
                      check, QString());
    case Reason::NoHeatsinkCanDoIt:
        return Judged(Plain(QStringLiteral("cooling"), caption,
                            QStringLiteral("никакой радиатор не поможет: %1 уже больше "
                                           "допустимого (%2)")
                                .arg(parts, Assumed(heat))),
                      check, QStringLiteral("В этом корпусе столько не отвести: ") + LessPower());
    case Reason::HeatsinkClipOn: kind = QStringLiteral("клипса на корпус"); break;
    case Reason::HeatsinkSmallFinned: kind = QStringLiteral("небольшой ребристый"); break;
    case Reason::HeatsinkExtrusion: kind = QStringLiteral("профильный"); break;
    case Reason::HeatsinkLarge:
        kind = QStringLiteral("большой");
        advice = QStringLiteral("Проверьте, что цифра каталога дана для естественного "
                                "охлаждения, без обдува, или уменьшите мощность.");
        break;
    case Reason::HeatsinkForcedAir:
        kind = QStringLiteral("только с обдувом");
        advice =
            QStringLiteral("Без обдува столько не отвести: уменьшите мощность — ") + LessPower();
        break;
    default: return Plain(QStringLiteral("cooling"), caption, QString());
    }
    Figure figure =
        Plain(QStringLiteral("cooling"), caption,
              QStringLiteral("%1, по каталогу не больше %2 (θSA %3 при %4, %5)")
                  .arg(kind, KelvinPerWatt(heat.catalogue.value_or(0)),
                       KelvinPerWatt(heat.heatsinkNeeded.value_or(0)), parts, Assumed(heat)));
    figure.verdict = check.verdict;
    figure.advice = advice;  // what to look for, even when it is fine
    return figure;
}

Figure BoardFigure(const HeatSection& heat)
{
    const Check& check = heat.coolingCheck;
    const QString caption = QStringLiteral("Медь платы");
    const QString needed = KelvinPerWatt(heat.boardNeeded.value_or(0));
    const QString floor = KelvinPerWatt(heat.copperFloor.value_or(0));
    const QString elsewhere = QStringLiteral("Плата столько не отведёт: ") + LessPower();
    QString value;
    QString advice;
    switch (check.reason) {
    case Reason::WithinLimits:
        value = QStringLiteral("хватит минимума меди, ") + Assumed(heat);
        break;
    case Reason::BoardCopperNeeded:
        value = !heat.thetaJA
                    ? QStringLiteral("θJA с платой не больше %1 (%2)").arg(needed, Assumed(heat))
                    : QStringLiteral("θJA с платой не больше %1; %2 %3 (%4)")
                          .arg(needed, KelvinPerWatt(*heat.thetaJA),
                               heat.thetaJATyped ? QStringLiteral("— заданное")
                               : heat.thetaJAOnBoard ? QStringLiteral("в таблице — на плате "
                                                                      "изготовителя")
                                                     : QStringLiteral("в таблице — для минимума "
                                                                      "меди"),
                               Assumed(heat));
        advice = QStringLiteral("Разведите медный полигон вокруг фланца: θJA падает с площадью "
                                "меди");
        advice +=
            heat.copperFloor && heat.floorCopperArea
                ? QStringLiteral(" и доходит до %1 примерно при %2.").arg(floor, FloorCopper(heat))
                : QStringLiteral(".");
        break;
    case Reason::BelowCopperFloor:
        value = QStringLiteral("θJA с платой не больше %1, а медь платы опускает θJA не ниже "
                               "%2 (примерно %3; %4)")
                    .arg(needed, floor, FloorCopper(heat), Assumed(heat));
        advice = elsewhere;
        break;
    case Reason::NoBoardCanDoIt:
        value = QStringLiteral("никакая плата не поможет: нужно θJA не больше %1, а θJC уже %2 "
                               "(%3)")
                    .arg(needed, KelvinPerWatt(heat.thetaJC.value_or(0)), Assumed(heat));
        advice = elsewhere;
        break;
    default: break;
    }
    return Judged(Plain(QStringLiteral("cooling"), caption, value), check, advice);
}

QString HeadroomAdvice(const Texts& texts)
{
    const HeatSection& heat = texts.result.heat;
    const ChipFigures& chip = texts.result.chip;
    const QString input = texts.volts(AtLeast(heat.inputForHeadroom.value_or(0)));
    // A low-dropout chip's figure is its dropout at the chip's current.
    const QString at = heat.headroomCurrent
                           ? QStringLiteral(" при токе %1").arg(Amps(*heat.headroomCurrent))
                           : QStringLiteral(" при наибольшем токе, что даёт документация");
    QString advice;
    switch (heat.headroomCheck.reason) {
    case Reason::HeadroomNearDropout:
        advice = chip.dropoutRule
                     ? QStringLiteral("Запас меньше наибольшего падения напряжения %1%2: "
                                      "микросхема выходит из стабилизации. ")
                           .arg(Volts(heat.headroomProblem), at)
                     : QStringLiteral("Запас меньше %1: микросхема у порога выхода из "
                                      "стабилизации, на холоде хуже. ")
                           .arg(Volts(heat.headroomProblem));
        break;
    case Reason::HeadroomBelowSpecified:
        advice = chip.dropoutRule
                     ? QStringLiteral("Нужен запас от %1: опорное напряжение гарантировано от "
                                      "разности %2, и сверх падения напряжения %3%4 нужно "
                                      "ещё %5 запаса. ")
                           .arg(Volts(heat.headroomCaution), Volts(chip.specifiedFrom),
                                Volts(heat.headroomProblem), at, Volts(chip.dropoutMargin))
                     : QStringLiteral("Опорное напряжение гарантировано при запасе от %1%2. ")
                           .arg(Volts(heat.headroomCaution), SpecifiedDisagreementNote(chip.id));
        break;
    case Reason::HeadroomFromLargestInput:
        advice = QStringLiteral("Запас посчитан от наибольшего входного напряжения: под полной "
                                "нагрузкой при низкой сети он меньше. ");
        break;
    default: return {};
    }
    if (heat.headroomFromLargest)
        return advice + QStringLiteral("Под нагрузкой вход должен оставаться не ниже %1: "
                                       "задайте поле %2.")
                            .arg(input, Quoted(texts.name(Input::InputMin)));
    return advice + (texts.voltage()
                         ? QStringLiteral("Поднимите наименьшее входное напряжение до %1 или "
                                          "уменьшите выходное.")
                         : QStringLiteral("Поднимите наименьшее входное напряжение до %1 или "
                                          "уменьшите напряжение на нагрузке."))
                        .arg(input);
}

// "31,4 В (не больше 40 В)"; chips rated input to ground say that limit instead.
QString DifferenceValue(const Texts& texts)
{
    const HeatSection& heat = texts.result.heat;
    const ChipFigures& chip = texts.result.chip;
    QStringList limits;
    if (chip.largestDifference)
        limits << QStringLiteral("не больше %1").arg(Volts(*chip.largestDifference));
    if (chip.vrefSpecifiedTo)
        limits << QStringLiteral("опорное гарантировано до %1").arg(Volts(*chip.vrefSpecifiedTo));
    if (chip.inputAbsolute && chip.inputRecommended)
        limits << QStringLiteral("вход относительно общего не больше %1, предельно %2")
                      .arg(texts.volts(*chip.inputRecommended), texts.volts(*chip.inputAbsolute));
    return QStringLiteral("%1 (%2)").arg(Volts(heat.difference.value_or(0)),
                                         limits.join(QStringLiteral("; ")));
}

QString DifferenceAdvice(const Texts& texts)
{
    const ChipFigures& chip = texts.result.chip;
    const QString largest = Volts(chip.largestDifference.value_or(0));
    switch (texts.result.heat.differenceCheck.reason) {
    case Reason::DifferenceAboveLargest:
        return QStringLiteral("Больше %1 микросхема не выдерживает: понизьте входное "
                              "напряжение или поставьте предварительный стабилизатор.")
            .arg(largest);
    case Reason::InputAboveLargestAtSwitchOn:
        return QStringLiteral("При включении и при замыкании выхода к микросхеме приложено всё "
                              "входное напряжение, больше %1: понизьте его или защитите "
                              "микросхему предварительным стабилизатором.")
            .arg(largest);
    case Reason::InputAboveAbsolute:
        return QStringLiteral("Вход выше %1 относительно общего — за предельным значением: "
                              "микросхема может выйти из строя. Понизьте входное напряжение.")
            .arg(texts.volts(chip.inputAbsolute.value_or(0)));
    case Reason::InputAboveRecommended:
        return QStringLiteral("Вход выше %1 относительно общего — за рекомендованным "
                              "значением: понизьте входное напряжение.")
            .arg(texts.volts(chip.inputRecommended.value_or(0)));
    case Reason::DifferenceAboveSpecified:
        return QStringLiteral("Опорное напряжение гарантировано только до разности %1: выше "
                              "оно может выйти за свои пределы. Понизьте входное напряжение.")
            .arg(Volts(chip.vrefSpecifiedTo.value_or(0)));
    default: return {};
    }
}

// The heat with a series resistor before the regulator: what it is, what it leaves the chip,
// and what it takes with the output shorted. Its own figures carry no verdict of their own:
// the row proposes a way out of the verdicts above.
void SeriesResistorTexts(const Texts& texts, Section& section)
{
    const HeatSection& heat = texts.result.heat;
    const Check& check = heat.seriesResistorCheck;
    const QString key = QStringLiteral("seriesResistor");
    const QString caption = QStringLiteral("Резистор перед стабилизатором");
    if (check.absence == Absence::NotGiven && check.missing[0] != Input::InputMin) {
        if (auto absent = AbsentFigure(texts, key, caption, check))
            section.figures << *absent;
        return;
    }
    if (check.absence == Absence::NotGiven) {
        Figure figure = Plain(
            key, caption,
            QStringLiteral("не подобрать: нужно поле %1").arg(Quoted(texts.name(Input::InputMin))));
        figure.advice = QStringLiteral(
            "По наибольшему входному напряжению (без нагрузки, при высокой сети) резистор "
            "выбирать нельзя: под полной нагрузкой при низкой сети микросхема выйдет из "
            "стабилизации. Задайте наименьшее входное напряжение.");
        section.figures << figure;
        return;
    }
    if (check.absence != Absence::None || !heat.seriesResistor)
        return;
    const SeriesResistor& rs = *heat.seriesResistor;
    if (!rs.value) {
        section.figures << Judged(
            Plain(key, caption,
                  QStringLiteral("места нет: при наименьшем входном напряжении запас до выхода "
                                 "не больше %1")
                      .arg(Volts(heat.headroomCaution))),
            check,
            QStringLiteral("Резистор отнял бы запас по напряжению: уменьшите мощность иначе — "
                           "другим корпусом, радиатором или импульсным предварительным "
                           "стабилизатором."));
        return;
    }
    Figure proposed =
        Plain(key, caption,
              QStringLiteral("Rs = %1 (ряд E24, %2; с допуском не больше %3), на нём до %4 — "
                             "резистор на %5")
                  .arg(Ohms(*rs.value), Percent(5), Ohms(AtMost(rs.room)),
                       Watts(rs.power.value_or(0)), Watts(rs.rating.value_or(0))));
    proposed.verdict = check.verdict;
    proposed.advice = QStringLiteral("Ставьте его после конденсатора фильтра, перед входом "
                                     "стабилизатора: он берёт на себя часть разности "
                                     "вход–выход и часть тепла.");
    section.figures << proposed;
    section.figures << Plain(QStringLiteral("rsChipPower"),
                             QStringLiteral("С Rs: мощность на микросхеме, худший случай"),
                             Watts(rs.chipPower.value_or(0)));
    if (rs.junction)
        section.figures << Plain(
            QStringLiteral("rsJunction"),
            QStringLiteral("С Rs: температура кристалла без радиатора"),
            QStringLiteral("%1 при %2 вокруг (предел %3)")
                .arg(Celsius(*rs.junction), Celsius(heat.ambient), Celsius(heat.tjMax)));
    if (rs.coolingCheck.absence == Absence::None) {
        HeatSection with = heat;
        with.heatsinkNeeded = rs.heatsinkNeeded;
        with.catalogue = rs.catalogue;
        with.boardNeeded = rs.boardNeeded;
        with.coolingCheck = rs.coolingCheck;
        Figure cooling = heat.bolted ? HeatsinkFigure(with) : BoardFigure(with);
        cooling.key = QStringLiteral("rsCooling");
        cooling.caption = QStringLiteral("С Rs: ") + cooling.caption.toLower();
        cooling.value += QStringLiteral(" — ") + VerdictWord(rs.coolingCheck.verdict);
        cooling.verdict.reset();
        cooling.advice.clear();
        section.figures << cooling;
    }
    section.figures << Plain(QStringLiteral("rsHeadroom"),
                             QStringLiteral("С Rs: запас по напряжению"),
                             QStringLiteral("%1 (вход наименьший − Rs × %2 − выход наибольший)")
                                 .arg(Volts(rs.headroom.value_or(0)), Amps(rs.current)));
    section.figures << Plain(
        QStringLiteral("rsShort"), QStringLiteral("Rs при замыкании выхода"),
        QStringLiteral("%1, %2 — пока не сработает защита")
            .arg(Amps(rs.shortCurrent.value_or(0)), Watts(rs.shortPower.value_or(0))));
}

}  // namespace

Section HeatTexts(const Texts& texts)
{
    const bool voltage = texts.voltage();
    const HeatSection& heat = texts.result.heat;
    const ChipFigures& chip = texts.result.chip;
    Section section{QStringLiteral("heat"), QStringLiteral("Нагрев и входное напряжение"), {}};
    const auto absent = [&](const QString& key, const QString& caption, const Check& check) {
        if (auto figure = AbsentFigure(texts, key, caption, check))
            section.figures << *figure;
    };

    const QString powerCaption = QStringLiteral("Мощность на микросхеме, худший случай");
    if (heat.power)
        section.figures << Judged(Plain(QStringLiteral("power"), powerCaption, Watts(*heat.power)),
                                  heat.powerCheck,
                                  QStringLiteral("Рассеивать нечего: проверьте входное "
                                                 "напряжение и нагрузку."));
    else
        absent(QStringLiteral("power"), powerCaption, heat.powerCheck);

    // Without a power the junction and the cooling have nothing to add to its line above.
    if (heat.junction) {
        const QString advice =
            heat.junctionCheck.reason == Reason::JunctionAboveMaximum
                ? QStringLiteral("Без теплоотвода кристалл перегреется: нужен теплоотвод (ниже) "
                                 "или меньшая мощность.")
                : QStringLiteral("Запас до предела меньше %1: нужен теплоотвод (ниже) или "
                                 "меньшая мощность.")
                      .arg(Celsius(heat.junctionMargin));
        QString value = QStringLiteral("%1 при %2 вокруг (предел %3, запас %4)")
                            .arg(Celsius(*heat.junction), Celsius(heat.ambient),
                                 Celsius(heat.tjMax), Celsius(heat.junctionMargin));
        if (heat.thetaJAOnBoard)
            value += QStringLiteral("; θJA %1 измерено на плате, не в свободном воздухе")
                         .arg(KelvinPerWatt(heat.thetaJA.value_or(0)));
        section.figures << Judged(
            Plain(QStringLiteral("junction"), QStringLiteral("Температура кристалла без радиатора"),
                  value),
            heat.junctionCheck,
            heat.leadsOnly ? QStringLiteral("Корпусу без фланца теплоотвод не "
                                            "поставить: нужна меньшая мощность или "
                                            "другой корпус.")
                           : advice);
    } else if (heat.power && heat.junctionCheck.absence == Absence::NotGiven) {
        absent(QStringLiteral("junction"), QStringLiteral("Температура кристалла без радиатора"),
               heat.junctionCheck);
    }
    if (heat.coolingCheck.absence == Absence::None)
        section.figures << (heat.bolted ? HeatsinkFigure(heat) : BoardFigure(heat));
    else if (heat.power && heat.coolingCheck.absence == Absence::NotGiven)
        absent(QStringLiteral("cooling"),
               heat.bolted ? QStringLiteral("Радиатор") : QStringLiteral("Медь платы"),
               heat.coolingCheck);
    SeriesResistorTexts(texts, section);

    const QString headroomCaption = QStringLiteral("Запас по напряжению");
    if (heat.headroom) {
        const QString from = heat.headroomFromLargest ? QStringLiteral("вход наибольший")
                                                      : QStringLiteral("вход наименьший");
        const QString to = voltage ? QStringLiteral("выход наибольший")
                                   : QStringLiteral("нагрузка − ") + Volts(chip.vrefMax);
        section.figures << Judged(
            Plain(QStringLiteral("headroom"), headroomCaption,
                  QStringLiteral("%1 (%2 − %3)").arg(Volts(*heat.headroom), from, to)),
            heat.headroomCheck, HeadroomAdvice(texts));
    } else {
        absent(QStringLiteral("headroom"), headroomCaption, heat.headroomCheck);
    }

    const QString differenceCaption = QStringLiteral("Разность вход–выход, наибольшая");
    if (heat.difference && heat.differenceCheck.absence == Absence::None) {
        section.figures << Judged(
            Plain(QStringLiteral("difference"), differenceCaption, DifferenceValue(texts)),
            heat.differenceCheck, DifferenceAdvice(texts));
    } else {
        absent(QStringLiteral("difference"), differenceCaption, heat.differenceCheck);
    }

    // The current limit, once at the difference in use and once with the whole input across
    // the chip: each with its own verdict.
    const auto limit = [&](const QString& key, const QString& caption,
                           const std::optional<CurrentLimit>& at, const Check& check,
                           const QString& advice) {
        if (heat.regulatorCurrent && at)
            section.figures << Judged(Plain(key, caption, LimitText(*heat.regulatorCurrent, *at)),
                                      check, advice);
        else
            absent(key, caption, check);
    };
    limit(QStringLiteral("limitInUse"), QStringLiteral("Ограничение тока в работе"),
          heat.limitInUse, heat.limitInUseCheck,
          LimitAdvice(
              heat.limitInUseCheck,
              QStringLiteral("Защита микросхемы может не дать такого тока: стабилизатор уйдёт в "
                             "ограничение. Уменьшите ток или разность вход–выход, либо возьмите "
                             "корпус на больший ток.")));
    limit(QStringLiteral("limitAtSwitchOn"), QStringLiteral("Ограничение тока при включении"),
          heat.limitAtSwitchOn, heat.limitAtSwitchOnCheck,
          LimitAdvice(
              heat.limitAtSwitchOnCheck,
              QStringLiteral("При включении и при замыкании выхода к микросхеме приложено всё "
                             "входное напряжение, и защита может не дать такого тока: "
                             "стабилизатор не запустится. Уменьшите ток или входное напряжение, "
                             "либо возьмите корпус на больший ток.")));
    return section;
}

}  // namespace trinor::check

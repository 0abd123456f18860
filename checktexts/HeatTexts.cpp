// The section "Нагрев": power, junction temperature, heatsink or board copper, and a series
// resistor to share the heat, each with what to change. Every temperature text says the margin
// and the ambient it assumes.
#include "CheckTexts.h"
#include "FigureTexts.h"
#include "InputFields.h"
#include "TextFormat.h"

using namespace trinor::design;

namespace trinor::check {
namespace {

// The board copper at which the package reaches its floor, of the usual 1-oz (35 µm) foil.
QString FloorCopper(const HeatSection& heat)
{
    // The area falls back to 0 when unknown, so callers should have a floor to speak of. The foil
    // thickness is fixed text.
    return QStringLiteral("%1 меди толщиной %2")
        .arg(WithUnit(Number(heat.floorCopperArea.value_or(0), 3), u"см²"),
             WithUnit(QStringLiteral("35"), u"мкм"));
}

// "с запасом 20 °C до предела 125 °C при 50 °C вокруг"
QString Assumed(const HeatSection& heat)
{
    // A fragment to be set inside a sentence, hence the small first letter. The limit is given
    // before the margin is taken off: 125 °C with a margin of 20 °C means the junction is held to
    // 105 °C.
    return QStringLiteral("с запасом %1 до предела %2 при %3 вокруг")
        .arg(Celsius(heat.junctionMargin), Celsius(heat.tjMax), Celsius(heat.ambient));
}

// Starts with a small letter and ends with the full stop, so it goes last, after a lead that ends
// in a colon or a dash.
QString LessPower()
{
    return QStringLiteral("возьмите другой корпус, поставьте резистор перед стабилизатором или "
                          "импульсный предварительный стабилизатор.");
}

// `check`: the cooling's verdict, or with a heatsink typed the advice beside it.
Figure HeatsinkFigure(const HeatSection& heat, const Check& check)
{
    // The check is a parameter because the same wording serves three of them: the cooling check,
    // the advice beside a typed heatsink, and the cooling left after a series resistor.
    const QString caption = QStringLiteral("Радиатор");
    const QString parts =
        QStringLiteral("θJC %1 и θCS %2")
            .arg(KelvinPerWatt(heat.thetaJC.value_or(0)), KelvinPerWatt(heat.thetaCS));
    QString kind;
    // The default advice, replaced below for a large heatsink and for forced air.
    QString advice = QStringLiteral("Выбирайте по этой цифре: каталоги дают θ радиатора при "
                                    "сильном нагреве, а при меньшем он отводит хуже.");
    // The first two reasons return a complete row. The five heatsink kinds just set a word and
    // share the row built after the switch. Any other reason gives an empty value and no verdict.
    switch (check.reason) {
    case Reason::WithinLimits:
        return Judged(Plain(QStringLiteral("cooling"), caption,
                            QStringLiteral("не нужен: кристалл и без него ") + Assumed(heat)),
                      check, QString());
    // Case and mounting alone use up the allowance. A rise of 55 °C at 20 W allows 2.75 °C/W in
    // all, so θJC 3 with θCS 0.5 is over it before any heatsink is added.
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
    // Two resistances are given because a heatsink works worse at a small rise than its catalogue
    // says. The catalogue figure is the one to buy by, θSA the one the heatsink must reach in use.
    Figure figure =
        Plain(QStringLiteral("cooling"), caption,
              QStringLiteral("%1, по каталогу не больше %2 (θSA %3 при %4, %5)")
                  .arg(kind, KelvinPerWatt(heat.catalogue.value_or(0)),
                       KelvinPerWatt(heat.heatsinkNeeded.value_or(0)), parts, Assumed(heat)));
    // Set directly, because Judged() would drop the advice for a fine verdict.
    figure.verdict = check.verdict;
    figure.advice = advice;  // what to look for, even when it is fine
    return figure;
}

Figure BoardFigure(const HeatSection& heat)
{
    // Unlike HeatsinkFigure(), this reads the check from the section itself, so a caller with
    // another check has to put it into a copy of `heat`.
    const Check& check = heat.coolingCheck;
    const QString caption = QStringLiteral("Медь платы");
    const QString needed = KelvinPerWatt(heat.boardNeeded.value_or(0));
    const QString floor = KelvinPerWatt(heat.copperFloor.value_or(0));
    const QString elsewhere = QStringLiteral("Плата столько не отведёт: ") + LessPower();
    QString value;
    QString advice;
    // For a reason not listed the value and advice stay empty, but the row still carries the
    // check's verdict.
    switch (check.reason) {
    case Reason::WithinLimits:
        value = QStringLiteral("хватит минимума меди, ") + Assumed(heat);
        break;
    case Reason::BoardCopperNeeded:
        // The known θJA is quoted with its origin, as the figures are not comparable otherwise. A
        // typed one is named first, then one measured on the maker's board; what is left is the
        // table's figure for minimum copper.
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
        // The sentence is left open above and finished here: with the limit of what copper can do
        // when both its resistance and area are known, otherwise with a full stop.
        advice +=
            heat.copperFloor && heat.floorCopperArea
                ? QStringLiteral(" и доходит до %1 примерно при %2.").arg(floor, FloorCopper(heat))
                : QStringLiteral(".");
        break;
    // More copper stops helping at the floor: if 20 °C/W is needed and copper brings the package
    // down to 28, no area is enough.
    case Reason::BelowCopperFloor:
        value = QStringLiteral("θJA с платой не больше %1, а медь платы опускает θJA не ниже "
                               "%2 (примерно %3; %4)")
                    .arg(needed, floor, FloorCopper(heat), Assumed(heat));
        advice = elsewhere;
        break;
    // Stricter than the copper floor: θJC lies inside the package, so no board can bring the total
    // below it.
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

// "радиатор 5 °C/Вт по каталогу работает как θSA 5,47 °C/Вт при 8,802 Вт"
QString TypedHeatsink(const HeatSection& heat, double sink, double power)
{
    // `sink` is the resistance at the actual rise, which may differ from the typed catalogue
    // figure, so both are printed.
    return QStringLiteral("радиатор %1 по каталогу работает как θSA %2 при %3")
        .arg(KelvinPerWatt(heat.heatsinkTyped.value_or(0)), KelvinPerWatt(sink), Watts(power));
}

// The junction with the heatsink the user has: what decides the heat once one is typed.
void JunctionWithHeatsink(const Texts& texts, Section& section)
{
    const HeatSection& heat = texts.result.heat;
    const QString key = QStringLiteral("heatsinkJunction");
    const QString caption = QStringLiteral("Температура кристалла с радиатором");
    // Without a junction temperature the check explains which field is missing or wrong, if there
    // is anything to explain.
    if (!heat.junctionWithHeatsink) {
        if (auto absent = AbsentFigure(texts, key, caption, heat.junctionCheck))
            section.figures << *absent;
        return;
    }
    // The text lists every term so that the result can be recomputed. With 8.802 W, θSA 5.47, and
    // for example θJC 3 and θCS 0.5, the sum is 8.97 °C/W, and 50 + 8.802 × 8.97 is about 129 °C.
    const QString value =
        QStringLiteral("%1 при %2 вокруг (предел %3, запас %4; %5, θJC %6, θCS %7)")
            .arg(Celsius(*heat.junctionWithHeatsink), Celsius(heat.ambient), Celsius(heat.tjMax),
                 Celsius(heat.junctionMargin),
                 TypedHeatsink(heat, heat.heatsinkAtRise.value_or(0), heat.power.value_or(0)),
                 KelvinPerWatt(heat.thetaJC.value_or(0)), KelvinPerWatt(heat.thetaCS));
    // Any reason other than JunctionAboveMaximum gets the margin wording; for a fine verdict
    // Judged() drops the advice, so that case needs no test here.
    const QString advice =
        heat.junctionCheck.reason == Reason::JunctionAboveMaximum
            ? QStringLiteral("С этим радиатором кристалл перегреется: нужен радиатор лучше "
                             "(ниже) или меньшая мощность.")
            : QStringLiteral("С этим радиатором запас до предела меньше %1: нужен радиатор лучше "
                             "(ниже) или меньшая мощность.")
                  .arg(Celsius(heat.junctionMargin));
    section.figures << Judged(Plain(key, caption, value), heat.junctionCheck, advice);
}

// With a heatsink typed: the one needed, as advice beside it, and whether the typed one does.
Figure TypedHeatsinkAdvice(const HeatSection& heat)
{
    Figure figure = HeatsinkFigure(heat, heat.coolingAdvice);
    // Two verdicts on the same heatsink could contradict each other, so this row gives its own up.
    figure.verdict.reset();  // the junction with the heatsink carries the verdict
    const QString typed = KelvinPerWatt(heat.heatsinkTyped.value_or(0));
    // The comparison is added when the junction check ran. If the typed heatsink falls short, the
    // needed figure is named just when a catalogue value exists and some heatsink can do it;
    // otherwise the text says no more than that it is not enough.
    if (heat.junctionCheck.absence == Absence::None)
        figure.value += heat.junctionCheck.verdict == Verdict::Fine
                            ? QStringLiteral("; заданного %1 хватит").arg(typed)
                        : heat.catalogue && heat.coolingAdvice.reason != Reason::NoHeatsinkCanDoIt
                            ? QStringLiteral("; заданного %1 не хватит: нужен не больше %2 по "
                                             "каталогу")
                                  .arg(typed, KelvinPerWatt(*heat.catalogue))
                            : QStringLiteral("; заданного %1 не хватит").arg(typed);
    if (heat.coolingAdvice.reason == Reason::WithinLimits)
        figure.advice.clear();
    return figure;
}

// The heat with a series resistor before the regulator: what it is, what it leaves the chip,
// and what it takes with the output shorted. Its own figures carry no verdict of their own:
// the row proposes a way out of the verdicts above.
void SeriesResistorTexts(const Texts& texts, Section& section)
{
    // The cases are tried in order and each ends the function: missing inputs, not applicable, a
    // resistor that would not help, no room for one. What passes them all is a resistor to
    // propose, followed by rows that show its effect.
    const HeatSection& heat = texts.result.heat;
    const Check& check = heat.seriesResistorCheck;
    const QString key = QStringLiteral("seriesResistor");
    const QString caption = QStringLiteral("Резистор перед стабилизатором");
    // The first missing input decides. Anything but the lowest input voltage gets the common
    // wording; that one needs the longer explanation below.
    if (check.absence == Absence::NotGiven && check.missing[0] != Input::InputMin) {
        if (auto absent = AbsentFigure(texts, key, caption, check))
            section.figures << *absent;
        return;
    }
    // The highest input cannot stand in for the lowest, as the resistor must leave enough voltage
    // in the worst case. The row has no verdict, and `notGiven` names the field to fill.
    if (check.absence == Absence::NotGiven) {
        Figure figure = Plain(
            key, caption,
            QStringLiteral("не подобрать: нужно поле %1").arg(Quoted(texts.name(Input::InputMin))));
        figure.advice = QStringLiteral(
            "По наибольшему входному напряжению (без нагрузки, при высокой сети) резистор "
            "выбирать нельзя: под полной нагрузкой при низкой сети микросхема выйдет из "
            "стабилизации. Задайте наименьшее входное напряжение.");
        figure.notGiven = texts.fields(Input::InputMin);
        section.figures << figure;
        return;
    }
    // A resistor that does not apply, or an input that is wrong, adds no row here. The second test
    // guards the dereference that follows.
    if (check.absence != Absence::None || !heat.seriesResistor)
        return;
    const SeriesResistor& rs = *heat.seriesResistor;
    if (rs.unhelpful) {
        // The saving is the power before less the power after: 10 W falling to 9.2 W saves 0.8 W.
        // If the power after is unknown, the fallback makes the saving zero.
        const double power = heat.power.value_or(0);
        section.figures << Judged(
            Plain(key, caption,
                  QStringLiteral("не поможет: самый большой, что оставляет запас, Rs = %1 (ряд "
                                 "E24, %2) снимет с микросхемы лишь %3 из %4 — оценка нагрева "
                                 "не изменится")
                      .arg(Ohms(*rs.unhelpful), Percent(5),
                           Watts(power - rs.chipPower.value_or(power)), Watts(power))),
            check,
            QStringLiteral("Уменьшите мощность иначе: меньшим входным напряжением, другим "
                           "корпусом, радиатором или импульсным предварительным "
                           "стабилизатором."));
        return;
    }
    // No value and no unhelpful one either means that the lowest input leaves no voltage to spend
    // on a resistor.
    if (!rs.value) {
        section.figures << Judged(
            Plain(key, caption,
                  QStringLiteral("места нет: при наименьшем входном напряжении запас до выхода "
                                 "не больше %1")
                      .arg(Volts(texts.result.supply.headroomCaution))),
            check,
            QStringLiteral("Резистор отнял бы запас по напряжению: уменьшите мощность иначе — "
                           "другим корпусом, радиатором или импульсным предварительным "
                           "стабилизатором."));
        return;
    }
    // The nominal must fit with its tolerance, and the room is rounded down so as not to promise
    // more than there is. With 5 Ω of room 4.7 Ω fits, since 4.7 × 1.05 is 4.935, while 5.1 Ω is
    // already over.
    Figure proposed =
        Plain(key, caption,
              QStringLiteral("Rs = %1 (ряд E24, %2; с допуском не больше %3), на нём до %4 — "
                             "резистор на %5")
                  .arg(Ohms(*rs.value), Percent(5), Ohms(RoundedDown(rs.room)),
                       Watts(rs.power.value_or(0)), Watts(rs.rating.value_or(0))));
    // Set by hand and not through Judged(), because where to mount the resistor matters for a fine
    // verdict too.
    proposed.verdict = check.verdict;
    proposed.advice = QStringLiteral("Ставьте его после конденсатора фильтра, перед входом "
                                     "стабилизатора: он берёт на себя часть разности "
                                     "вход–выход и часть тепла.");
    section.figures << proposed;
    section.figures << Plain(QStringLiteral("rsChipPower"),
                             QStringLiteral("С Rs: мощность на микросхеме, худший случай"),
                             Watts(rs.chipPower.value_or(0)));
    // This row and the next depend on separate values, so either, both or neither may appear.
    if (rs.junction)
        section.figures << Plain(
            QStringLiteral("rsJunction"),
            QStringLiteral("С Rs: температура кристалла без радиатора"),
            QStringLiteral("%1 при %2 вокруг (предел %3)")
                .arg(Celsius(*rs.junction), Celsius(heat.ambient), Celsius(heat.tjMax)));
    // The verdict is written as a word inside the value, since these rows have none of their own.
    if (rs.junctionWithHeatsink)
        section.figures << Plain(QStringLiteral("rsHeatsinkJunction"),
                                 QStringLiteral("С Rs: температура кристалла с радиатором"),
                                 QStringLiteral("%1 при %2 вокруг (предел %3) — %4")
                                     .arg(Celsius(*rs.junctionWithHeatsink), Celsius(heat.ambient),
                                          Celsius(heat.tjMax),
                                          VerdictWord(rs.junctionCheck.verdict)));
    if (rs.coolingCheck.absence == Absence::None) {
        // A copy with the resistor's cooling figures put in lets the same two functions word this
        // row. Package, ambient and limit stay as they were, because a resistor outside the chip
        // does not change them.
        HeatSection with = heat;
        with.heatsinkNeeded = rs.heatsinkNeeded;
        with.catalogue = rs.catalogue;
        with.boardNeeded = rs.boardNeeded;
        with.coolingCheck = rs.coolingCheck;
        Figure cooling = heat.bolted ? HeatsinkFigure(with, rs.coolingCheck) : BoardFigure(with);
        // The key must differ from the main row's "cooling", which can stand in the same section.
        // The caption is lowered to follow the prefix.
        cooling.key = QStringLiteral("rsCooling");
        cooling.caption = QStringLiteral("С Rs: ") + cooling.caption.toLower();
        cooling.value += QStringLiteral(" — ") + VerdictWord(rs.coolingCheck.verdict);
        // The verdict now stands in the value as a word, and the advice is dropped to keep this
        // row a plain statement of the effect.
        cooling.verdict.reset();
        cooling.advice.clear();
        section.figures << cooling;
    }
    // The formula is printed with the current used: 18 V in, 4.7 Ω at 1 A and 12 V out leave 18 −
    // 4.7 − 12 = 1.3 V.
    section.figures << Plain(QStringLiteral("rsHeadroom"),
                             QStringLiteral("С Rs: запас по напряжению"),
                             QStringLiteral("%1 (вход наименьший − Rs × %2 − выход наибольший)")
                                 .arg(Volts(rs.headroom.value_or(0)), Amps(rs.current)));
    // With the output shorted the resistor carries far more than in normal work, so this load is
    // shown apart from the rating proposed above.
    section.figures << Plain(
        QStringLiteral("rsShort"), QStringLiteral("Rs при замыкании выхода"),
        QStringLiteral("%1, %2 — пока не сработает защита")
            .arg(Amps(rs.shortCurrent.value_or(0)), Watts(rs.shortPower.value_or(0))));
}

}  // namespace

Section HeatTexts(const Texts& texts)
{
    const HeatSection& heat = texts.result.heat;
    Section section{QStringLiteral("heat"), QStringLiteral("Нагрев"), {}};
    // Adds the explaining row when AbsentFigure() has one and otherwise leaves the section as it
    // is.
    const auto absent = [&](const QString& key, const QString& caption, const Check& check) {
        if (auto figure = AbsentFigure(texts, key, caption, check))
            section.figures << *figure;
    };

    // The text states outright that the surroundings are hotter than the limit, so it relies on
    // this check being present just in that case. For a limit of 125 °C and a margin of 20 °C the
    // advice names 125 and 105.
    if (heat.ambientCheck.absence == Absence::None)
        section.figures << Judged(
            Plain(QStringLiteral("ambient"), QStringLiteral("Температура вокруг микросхемы"),
                  QStringLiteral("%1 — выше предела кристалла %2")
                      .arg(Celsius(heat.ambient), Celsius(heat.tjMax))),
            heat.ambientCheck,
            QStringLiteral("Здесь кристалл перегреется при любой мощности, и никакой теплоотвод "
                           "не поможет: поставьте стабилизатор туда, где не горячее %1 (с "
                           "запасом %2 — не горячее %3), или возьмите микросхему с большим "
                           "пределом температуры кристалла.")
                .arg(Celsius(heat.tjMax), Celsius(heat.junctionMargin),
                     Celsius(heat.tjMax - heat.junctionMargin)));

    // The power is what the verdicts below judge: it carries none of its own, unless there is
    // none to dissipate.
    const QString powerCaption = QStringLiteral("Мощность на микросхеме, худший случай");
    // Later rows rest on this value: if it is missing, its own row names the fields, and the
    // branches for a missing junction or cooling stay silent so as not to repeat them.
    if (heat.power) {
        Figure power = Plain(QStringLiteral("power"), powerCaption, Watts(*heat.power));
        if (heat.powerCheck.verdict != Verdict::Fine)
            power = Judged(power, heat.powerCheck,
                           QStringLiteral("Рассеивать нечего: проверьте входное напряжение и "
                                          "нагрузку."));
        section.figures << power;
    } else {
        absent(QStringLiteral("power"), powerCaption, heat.powerCheck);
    }

    // Without a power the junction and the cooling have nothing to add to its line above.
    if (heat.junction) {
        // This advice sends the reader to the cooling row below, so it is replaced further down
        // for a package that has leads only and can take no heatsink.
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
        // A θJA measured on a board already includes the help of its copper, so the value says
        // where it comes from.
        if (heat.thetaJAOnBoard)
            value += QStringLiteral("; θJA %1 измерено на плате, не в свободном воздухе")
                         .arg(KelvinPerWatt(heat.thetaJA.value_or(0)));
        // Built without a verdict first, since the same row is used in both ways: as it stands
        // beside a typed heatsink, or judged when there is none.
        const Figure bare = Plain(QStringLiteral("junction"),
                                  QStringLiteral("Температура кристалла без радиатора"), value);
        // With a heatsink typed the junction is judged with it, on the next row.
        section.figures << (heat.heatsinkTyped
                                ? bare
                                : Judged(bare, heat.junctionCheck,
                                         heat.leadsOnly
                                             ? QStringLiteral("Корпусу без фланца теплоотвод не "
                                                              "поставить: нужна меньшая мощность "
                                                              "или другой корпус.")
                                             : advice));
    } else if (heat.power && !heat.heatsinkTyped &&
               heat.junctionCheck.absence == Absence::NotGiven) {
        // With a heatsink typed this row is left out, because JunctionWithHeatsink() reports the
        // same check and the missing fields would be named twice.
        absent(QStringLiteral("junction"), QStringLiteral("Температура кристалла без радиатора"),
               heat.junctionCheck);
    }
    // Comes after the bare junction, so that the temperature without and with the heatsink can be
    // read one under the other.
    if (heat.heatsinkTyped && heat.power)
        JunctionWithHeatsink(texts, section);
    // At most one cooling row is added. A cooling check that ran comes first, in the heatsink or
    // the board form according to how the package is mounted; then the advice beside a typed
    // heatsink; last the fields that are missing, if the power is known.
    if (heat.coolingCheck.absence == Absence::None)
        section.figures << (heat.bolted ? HeatsinkFigure(heat, heat.coolingCheck)
                                        : BoardFigure(heat));
    else if (heat.heatsinkTyped && heat.coolingAdvice.absence == Absence::None)
        section.figures << TypedHeatsinkAdvice(heat);
    else if (heat.power && heat.coolingCheck.absence == Absence::NotGiven)
        absent(QStringLiteral("cooling"),
               heat.bolted ? QStringLiteral("Радиатор") : QStringLiteral("Медь платы"),
               heat.coolingCheck);
    // Called without a condition: the function decides by its own check whether there is a row to
    // add.
    SeriesResistorTexts(texts, section);
    return section;
}

}  // namespace trinor::check

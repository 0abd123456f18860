// The section "Нагрев": power, junction temperature, heatsink or board copper, and the
// input-voltage checks, each with what to change.
#include "FigureTexts.h"
#include "TextFormat.h"

using namespace trinor::design;

namespace trinor::check {

namespace {

QString LimitText(const CurrentLimit& limit)
{
    return QStringLiteral("порог %1 при разности %2%3")
        .arg(Amps(limit.limit), Volts(limit.difference),
             limit.interpolated ? QStringLiteral(" (интерполяция)") : QString());
}

QString CoolingAdvice(const HeatSection& heat, double needed)
{
    switch (heat.coolingCheck.reason) {
    case Reason::NoHeatsinkCanDoIt:
        return QStringLiteral("В этом корпусе столько не отвести: возьмите другой корпус, "
                              "поставьте резистор перед стабилизатором или импульсный "
                              "предварительный стабилизатор.");
    case Reason::HeatsinkNeeded:
        return QStringLiteral("Поставьте радиатор с тепловым сопротивлением не больше %1.")
            .arg(KelvinPerWatt(needed));
    case Reason::BoardCopperNeeded:
        return QStringLiteral("θJA %1 в таблице — для минимума меди; медный полигон вокруг "
                              "фланца его уменьшает: плата должна дать не больше %2.")
            .arg(KelvinPerWatt(heat.thetaJA), KelvinPerWatt(needed));
    default: return {};
    }
}

}  // namespace

Section HeatTexts(const Texts& texts)
{
    const bool voltage = texts.voltage();
    const HeatSection& heat = texts.result.heat;
    Section section{QStringLiteral("heat"), QStringLiteral("Нагрев и входное напряжение"), {}};
    const auto absent = [&](const QString& key, const QString& caption, const Check& check,
                            bool needsLoad = true) {
        if (auto figure = AbsentFigure(texts, key, caption, check, needsLoad))
            section.figures << *figure;
    };

    const QString powerCaption = QStringLiteral("Мощность на микросхеме, худший случай");
    if (heat.power) {
        Check check;  // the only verdict on power itself: nothing to dissipate
        check.absence = Absence::None;
        check.verdict = heat.junctionCheck.reason == Reason::NothingToDissipate
                            ? heat.junctionCheck.verdict
                            : Verdict::Fine;
        Figure figure{QStringLiteral("power"), powerCaption, Watts(*heat.power), std::nullopt, {}};
        if (check.verdict != Verdict::Fine)
            section.figures << Judged(figure, check,
                                      QStringLiteral("Рассеивать нечего: проверьте входное "
                                                     "напряжение и нагрузку."));
        else
            section.figures << figure;
    } else {
        absent(QStringLiteral("power"), powerCaption, heat.junctionCheck);
    }

    if (heat.junction && heat.junctionCheck.reason != Reason::NothingToDissipate) {
        const QString advice =
            heat.junctionCheck.reason == Reason::JunctionAboveMaximum
                ? QStringLiteral("Без радиатора микросхема перегреется: нужен теплоотвод (ниже) "
                                 "или меньшая мощность.")
                : QStringLiteral("Запас до предельной температуры меньше 20 °C: поставьте "
                                 "небольшой теплоотвод или уменьшите мощность.");
        section.figures << Judged(
            Figure{QStringLiteral("junction"),
                   QStringLiteral("Температура кристалла без радиатора"),
                   QStringLiteral("%1 (предел %2, окружающая %3)")
                       .arg(Celsius(*heat.junction), Celsius(heat.tjMax), Celsius(heat.ambient)),
                   std::nullopt,
                   {}},
            heat.junctionCheck, advice);
    }

    if (heat.heatsinkNeeded || heat.boardNeeded) {
        const double needed = heat.bolted ? *heat.heatsinkNeeded : *heat.boardNeeded;
        const QString caption =
            heat.bolted ? QStringLiteral("Радиатор") : QStringLiteral("Медь платы");
        QString value;
        if (heat.coolingCheck.reason == Reason::WithinLimits)
            value =
                heat.bolted ? QStringLiteral("не нужен") : QStringLiteral("хватит минимума меди");
        else if (heat.bolted)
            value = needed > 0 ? QStringLiteral("θSA не больше %1 (θJC %2, θCS %3)")
                                     .arg(KelvinPerWatt(needed), KelvinPerWatt(heat.thetaJC),
                                          KelvinPerWatt(heat.thetaCS))
                               : QStringLiteral("никакой радиатор не поможет");
        else
            value = needed > 0 ? QStringLiteral("θJA платы не больше %1 (с минимумом меди %2)")
                                     .arg(KelvinPerWatt(needed), KelvinPerWatt(heat.thetaJA))
                               : QStringLiteral("плата не отведёт");
        Figure figure = Judged(Figure{QStringLiteral("cooling"), caption, value, {}, {}},
                               heat.coolingCheck, QString());
        figure.advice = CoolingAdvice(heat, needed);  // what to fit, even when it is enough
        section.figures << figure;
    }

    const QString headroomCaption = QStringLiteral("Запас по напряжению");
    if (heat.headroom) {
        const double needed = 3 - *heat.headroom;
        const double inputMin = texts.inputs.inputMin.value_or(texts.inputs.inputMax.value_or(0));
        section.figures << Judged(
            Figure{QStringLiteral("headroom"),
                   headroomCaption,
                   Volts(*heat.headroom) + (voltage
                                                ? QStringLiteral(" (вход наименьший − выход "
                                                                 "наибольший)")
                                                : QStringLiteral(" (вход − нагрузка − 1,30 В)")),
                   {},
                   {}},
            heat.headroomCheck,
            (heat.headroomCheck.reason == Reason::HeadroomNearDropout
                 ? QStringLiteral("Микросхема у порога выхода из стабилизации, на холоде хуже. ")
                 : QStringLiteral("Опорное напряжение гарантировано при запасе от 3 В. ")) +
                QStringLiteral("Поднимите наименьшее входное напряжение до %1 или уменьшите "
                               "выходное.")
                    .arg(Volts(inputMin + needed)));
    } else {
        absent(QStringLiteral("headroom"), headroomCaption, heat.headroomCheck, !voltage);
    }

    const QString differenceCaption = QStringLiteral("Разность вход–выход, наибольшая");
    if (heat.difference) {
        const QString advice =
            heat.differenceCheck.reason == Reason::DifferenceAbove40V
                ? QStringLiteral("Больше 40 В микросхема не выдерживает: понизьте входное "
                                 "напряжение или поставьте предварительный стабилизатор.")
                : QStringLiteral("При включении и при замыкании выхода к микросхеме приложено всё "
                                 "входное напряжение, больше 40 В: понизьте его или защитите "
                                 "микросхему предварительным стабилизатором.");
        section.figures << Judged(
            Figure{QStringLiteral("difference"),
                   differenceCaption,
                   QStringLiteral("%1 (не больше 40 В)").arg(Volts(*heat.difference)),
                   {},
                   {}},
            heat.differenceCheck, advice);
    } else {
        absent(QStringLiteral("difference"), differenceCaption, heat.differenceCheck, !voltage);
    }

    const QString limitCaption = QStringLiteral("Ограничение тока в работе");
    if (heat.regulatorCurrent && heat.limitInUse) {
        section.figures << Judged(
            Figure{QStringLiteral("limitInUse"),
                   limitCaption,
                   QStringLiteral("ток %1, %2")
                       .arg(Amps(*heat.regulatorCurrent), LimitText(*heat.limitInUse)),
                   {},
                   {}},
            heat.currentLimitCheck,
            (heat.currentLimitCheck.reason == Reason::AboveCurrentLimitAtSwitchOn
                 ? QStringLiteral("При включении на микросхеме всё входное напряжение, и защита "
                                  "может не дать такого тока: стабилизатор не запустится. ")
                 : QStringLiteral("Защита микросхемы может не дать такого тока: стабилизатор "
                                  "уйдёт в ограничение. ")) +
                QStringLiteral("Уменьшите ток или входное напряжение, либо возьмите корпус на "
                               "больший ток."));
        if (heat.limitAtSwitchOn)
            section.figures << Figure{QStringLiteral("limitAtSwitchOn"),
                                      QStringLiteral("Ограничение тока при включении"),
                                      LimitText(*heat.limitAtSwitchOn),
                                      {},
                                      {}};
    } else {
        absent(QStringLiteral("limitInUse"), limitCaption, heat.currentLimitCheck);
    }
    return section;
}

}  // namespace trinor::check

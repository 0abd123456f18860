#include "FigureTexts.h"

#include "CheckTexts.h"
#include "TextFormat.h"

#include <algorithm>

using namespace trinor::design;

namespace trinor::check {

QString InputName(Input input, bool voltage)
{
    switch (input) {
    case Input::None: return {};
    case Input::Mode: return QStringLiteral("Режим главного окна");
    case Input::Target:
        return voltage ? QStringLiteral("Выходное напряжение главного окна")
                       : QStringLiteral("Выходной ток главного окна");
    case Input::R2: return QStringLiteral("R2 главного окна");
    case Input::Series: return QStringLiteral("Ряд главного окна");
    case Input::NominalR1: return QStringLiteral("Номинал R1 главного окна");
    case Input::Chip: return QStringLiteral("Микросхема");
    case Input::Package: return QStringLiteral("Корпус");
    case Input::ToleranceR1: return QStringLiteral("Допуск R1, %");
    case Input::ToleranceR2: return QStringLiteral("Допуск R2, %");
    case Input::MinimumLoad: return QStringLiteral("Наименьший ток нагрузки, мА");
    case Input::InputMax: return QStringLiteral("Входное напряжение, наибольшее, В");
    case Input::InputMin: return QStringLiteral("Входное напряжение, наименьшее, В");
    case Input::Load:
        return voltage ? QStringLiteral("Наибольший ток нагрузки, мА")
                       : QStringLiteral("Напряжение на нагрузке, В");
    case Input::Ambient: return QStringLiteral("Температура окружающей среды, °C");
    case Input::ThetaCS: return QStringLiteral("θCS корпус–радиатор, °C/Вт");
    }
    return {};
}

namespace {

QString FaultText(const InputError& error)
{
    switch (error.fault) {
    case InputFault::NotFinite: return QStringLiteral("не число");
    case InputFault::Negative: return QStringLiteral("меньше нуля");
    case InputFault::NotPositive: return QStringLiteral("должно быть больше нуля");
    case InputFault::UnknownValue: return QStringLiteral("неизвестное значение");
    case InputFault::TargetTooLow: return QStringLiteral("ниже опорного напряжения 1,25 В");
    case InputFault::ToleranceTooLarge: return QStringLiteral("50 % и больше");
    case InputFault::BelowOutput: return QStringLiteral("ниже выходного напряжения");
    case InputFault::AboveInputMax: return QStringLiteral("больше наибольшего входного");
    case InputFault::OutOfRange: return QStringLiteral("вне физически возможных пределов");
    case InputFault::AboveJunctionMax:
        return QStringLiteral("выше предельной температуры кристалла");
    case InputFault::PackageNotMade:
        return QStringLiteral("микросхема не выпускается в этом корпусе");
    }
    return {};
}

QString Quoted(const QString& name) { return u'«' + name + u'»'; }

Figure Plain(const QString& key, const QString& caption, const QString& value)
{
    return Figure{key, caption, value, std::nullopt, QString()};
}

}  // namespace

std::optional<Figure> AbsentFigure(const Texts& texts, const QString& key, const QString& caption,
                                   const Check& check, bool needsLoad)
{
    switch (check.absence) {
    case Absence::None:
    case Absence::NotApplicable: return std::nullopt;
    case Absence::NotGiven: {
        QStringList missing;
        if (!texts.inputs.inputMax)
            missing << Quoted(InputName(Input::InputMax, texts.voltage()));
        if (!texts.inputs.load && needsLoad)
            missing << Quoted(InputName(Input::Load, texts.voltage()));
        return Plain(
            key, caption,
            QStringLiteral("не задано: нужно %1").arg(missing.join(QStringLiteral(" и "))));
    }
    case Absence::InvalidInput:
        return Figure{key, caption,
                      QStringLiteral("не рассчитано: неверно поле %1")
                          .arg(Quoted(InputName(check.input, texts.voltage()))),
                      Verdict::Problem,
                      QStringLiteral("Исправьте поле %1.")
                          .arg(Quoted(InputName(check.input, texts.voltage())))};
    }
    return std::nullopt;
}

Figure Judged(Figure figure, const Check& check, const QString& advice)
{
    figure.verdict = check.verdict;
    if (check.verdict != Verdict::Fine)
        figure.advice = advice;
    return figure;
}

Section InputErrorSection(const Texts& texts)
{
    Section section{QStringLiteral("inputs"), QStringLiteral("Неверные исходные данные"), {}};
    for (const InputError& error : texts.result.inputErrors) {
        const QString name = InputName(error.input, texts.voltage());
        section.figures << Figure{QStringLiteral("input%1").arg(int(error.input)), name,
                                  FaultText(error), Verdict::Problem,
                                  QStringLiteral("Исправьте поле %1.").arg(Quoted(name))};
    }
    return section;
}

Section SpreadSectionTexts(const Texts& texts)
{
    const bool voltage = texts.voltage();
    const SpreadSection& spread = texts.result.spread;
    const auto value = [voltage](double x) { return voltage ? Volts(x) : MilliAmps(x); };
    Section section{QStringLiteral("spread"), QStringLiteral("Разброс"), {}};

    if (spread.band) {
        const design::Band& band = *spread.band;
        section.figures << Plain(QStringLiteral("typical"),
                                 voltage ? QStringLiteral("Типичное напряжение")
                                         : QStringLiteral("Типичный ток"),
                                 value(band.typical));
        section.figures << Plain(
            QStringLiteral("band"), QStringLiteral("Разброс, худший случай"),
            QStringLiteral("от %1 до %2").arg(value(band.low), value(band.high)));
        section.figures << Plain(
            QStringLiteral("bandPercent"), QStringLiteral("Разброс от заданного"),
            QStringLiteral("от %1 до %2 от %3")
                .arg(SignedPercent(band.lowPercent), SignedPercent(band.highPercent),
                     value(texts.last.target)));
    } else if (spread.absence == Absence::InvalidInput) {
        section.figures << Figure{
            QStringLiteral("band"), QStringLiteral("Разброс, худший случай"),
            QStringLiteral("не рассчитан: неверно поле %1")
                .arg(Quoted(InputName(spread.input, voltage))),
            Verdict::Problem,
            QStringLiteral("Исправьте поле %1.").arg(Quoted(InputName(spread.input, voltage)))};
    } else {
        section.figures << Plain(QStringLiteral("band"), QStringLiteral("Разброс, худший случай"),
                                 QStringLiteral("не рассчитан: в ряду нет номинала R1"));
    }
    if (spread.shares) {
        const SpreadShares& shares = *spread.shares;
        section.figures << Plain(
            QStringLiteral("shares"), QStringLiteral("Откуда разброс"),
            QStringLiteral("опорное напряжение %1, резисторы %2, ток регулировки %3")
                .arg(Percent(shares.vrefShare * 100), Percent(shares.resistorShare * 100),
                     Percent(shares.iadjShare * 100)));
    }
    if (const auto& r1 = texts.result.tuning.r1CountingIadj)
        section.figures << Plain(QStringLiteral("r1Iadj"),
                                 QStringLiteral("R1 с учётом тока регулировки"), Ohms(*r1));

    const HeatSection& heat = texts.result.heat;
    if (!voltage && heat.r1PowerWorst && heat.r1PowerRating) {
        section.figures << Judged(
            Plain(QStringLiteral("r1Power"), QStringLiteral("Мощность R1, худший случай"),
                  QStringLiteral("%1 (резистор на %2)")
                      .arg(Watts(*heat.r1PowerWorst), Watts(*heat.r1PowerRating))),
            heat.r1PowerCheck,
            QStringLiteral("Возьмите R1 на бо́льшую мощность: не меньше %1.")
                .arg(Watts(2 * *heat.r1PowerWorst)));
    } else if (auto absent =
                   AbsentFigure(texts, QStringLiteral("r1Power"),
                                QStringLiteral("Мощность R1, худший случай"), heat.r1PowerCheck)) {
        section.figures << *absent;
    }
    return section;
}

Section MinimumLoadTexts(const Texts& texts)
{
    const bool voltage = texts.voltage();
    const MinimumLoadSection& load = texts.result.minimumLoad;
    const QString chip = ChipName(texts.inputs.chip);
    Section section{QStringLiteral("minimumLoad"), QStringLiteral("Минимальная нагрузка"), {}};
    section.figures << Plain(
        QStringLiteral("chipMinimum"), QStringLiteral("Минимальный ток нагрузки ") + chip,
        QStringLiteral("%1 типично, до %2; разброс выше верен при токе от 10 мА")
            .arg(MilliAmps(load.chipTypical), MilliAmps(load.chipMaximum)));

    const QString caption = voltage ? QStringLiteral("Наименьший ток через микросхему")
                                    : QStringLiteral("Наименьший выходной ток");
    if (!load.drawn) {
        if (auto absent = AbsentFigure(texts, QStringLiteral("drawn"), caption, load.check))
            section.figures << *absent;
        return section;
    }
    QString value = MilliAmps(*load.drawn);
    if (voltage && load.dividerCurrent)
        value += QStringLiteral(" (делитель %1 + нагрузка %2)")
                     .arg(MilliAmps(*load.dividerCurrent),
                          MilliAmps(*load.drawn - *load.dividerCurrent));

    QString advice;
    const double missing = std::max(load.chipMaximum - *load.drawn, 0.0);
    if (voltage) {
        advice = load.check.reason == Reason::BelowTypicalMinimumLoad
                     ? QStringLiteral("Без нагрузки выходное напряжение поднимется выше "
                                      "расчётного. ")
                     : QStringLiteral("При большой разности вход–выход микросхеме может "
                                      "понадобиться до %1. ")
                           .arg(MilliAmps(load.chipMaximum));
        advice +=
            load.r2ForMaximum
                ? QStringLiteral("Возьмите R2 не больше %1 или постоянно нагрузите выход "
                                 "ещё на %2.")
                      .arg(Ohms(*load.r2ForMaximum), MilliAmps(missing))
                : QStringLiteral("Постоянно нагрузите выход ещё на %1.").arg(MilliAmps(missing));
    } else {
        advice = load.check.reason == Reason::BelowTypicalMinimumLoad
                     ? QStringLiteral("Микросхема не стабилизирует такой малый ток: задайте ток "
                                      "не меньше %1.")
                           .arg(MilliAmps(load.chipMaximum))
                     : QStringLiteral("Ток может оказаться меньше нужного микросхеме (до %1): "
                                      "задайте ток не меньше %1.")
                           .arg(MilliAmps(load.chipMaximum));
    }
    section.figures << Judged(Plain(QStringLiteral("drawn"), caption, value), load.check, advice);
    return section;
}

Section TuningTexts(const Texts& texts)
{
    const bool voltage = texts.voltage();
    const TuningSection& tuning = texts.result.tuning;
    const auto output = [voltage](double x) { return voltage ? Volts(x) : MilliAmps(x); };
    Section section{QStringLiteral("tuning"), QStringLiteral("Точная настройка"), {}};

    if (voltage) {
        const QString caption = QStringLiteral("Подстроечный резистор вместо R1");
        if (tuning.trimmer) {
            const Trimmer& trimmer = *tuning.trimmer;
            const QString value = trimmer.fixedR1
                                      ? QStringLiteral("%1 + подстроечный %2")
                                            .arg(Ohms(*trimmer.fixedR1), Ohms(trimmer.trimmer))
                                      : QStringLiteral("подстроечный %1 (без постоянного)")
                                            .arg(Ohms(trimmer.trimmer));
            Figure figure =
                Judged(Plain(QStringLiteral("trimmer"), caption, value), tuning.check, QString());
            figure.advice = QStringLiteral(
                "Подстроечный включите реостатом (движок соединён с крайним выводом) и перед "
                "первым включением поставьте его на наименьшее сопротивление.");
            section.figures << figure;
            section.figures << Plain(QStringLiteral("trimRange"),
                                     QStringLiteral("Можно установить, худший случай"),
                                     QStringLiteral("от %1 до %2")
                                         .arg(Volts(trimmer.rangeLow), Volts(trimmer.rangeHigh)));
        } else if (tuning.check.absence == Absence::None) {
            const QString advice =
                tuning.check.reason == Reason::TargetAtOrBelowVrefMax
                    ? QStringLiteral("Напряжение 1,30 В и ниже не гарантирует никакая подстройка: "
                                     "опорное напряжение микросхемы может быть выше.")
                    : QStringLiteral("Даже подстроечный 1 МОм не перекрывает нужный диапазон: "
                                     "возьмите R2 меньше.");
            section.figures << Judged(
                Plain(QStringLiteral("trimmer"), caption, QStringLiteral("не подобрать")),
                tuning.check, advice);
        } else if (auto absent =
                       AbsentFigure(texts, QStringLiteral("trimmer"), caption, tuning.check)) {
            section.figures << *absent;
        }
        for (std::size_t i = 0; i < tuning.bestPairs.size(); ++i) {
            const DividerPair& pair = tuning.bestPairs[i];
            section.figures << Plain(QStringLiteral("pair%1").arg(i + 1),
                                     QStringLiteral("Пара R2/R1 № %1").arg(i + 1),
                                     QStringLiteral("R2 = %1, R1 = %2: %3 (%4)")
                                         .arg(Ohms(pair.r2), Ohms(pair.r1), Volts(pair.typical),
                                              SignedPercent(pair.errorPercent)));
        }
    } else if (tuning.check.absence == Absence::None && tuning.check.verdict != Verdict::Fine) {
        section.figures << Judged(
            Plain(QStringLiteral("r1"), QStringLiteral("R1"), QStringLiteral("не подобрать")),
            tuning.check,
            QStringLiteral("Ток 50 мкА и меньше даёт один ток вывода "
                           "регулировки: задайте ток больше."));
    }

    const auto pair = [&](const QString& key, const QString& caption,
                          const std::optional<ResistorPair>& found, const QString& joint) {
        if (!found)
            return;
        section.figures << Plain(key, caption,
                                 QStringLiteral("%1 %2 %3 = %4 (%5 от R1), %6")
                                     .arg(Ohms(found->ra), joint, Ohms(found->rb),
                                          Ohms(found->value), SignedPercent(found->errorPercent),
                                          output(found->typical)));
    };
    pair(QStringLiteral("seriesPair"), QStringLiteral("R1 из двух, последовательно"),
         tuning.seriesPair, QStringLiteral("+"));
    pair(QStringLiteral("parallelPair"), QStringLiteral("R1 из двух, параллельно"),
         tuning.parallelPair, QStringLiteral("‖"));
    return section;
}

}  // namespace trinor::check

// «Питание от сети»: the transformer, rectifier and capacitor's figures, worst case, as the
// model gives them; the texts decide nothing again.
#include "InputStageTexts.h"

#include "TextFormat.h"

using namespace trinor::design;

namespace trinor::check {
namespace {

// Gives the caption of a form field, which serves both as a row's caption and inside messages.
// There is no default case, so a compiler that warns about unhandled enumerators can point at a
// newly added input; None, or a value without a case, falls through to an empty string.
QString FieldName(StageInput input)
{
    switch (input) {
    case StageInput::None: break;
    case StageInput::Mains: return QStringLiteral("Сеть, В");
    case StageInput::Frequency: return QStringLiteral("Частота сети, Гц");
    case StageInput::MainsUp: return QStringLiteral("Сеть выше, %");
    case StageInput::MainsDown: return QStringLiteral("Сеть ниже, %");
    case StageInput::Primary: return QStringLiteral("Первичная обмотка, В");
    case StageInput::Rectifier: return QStringLiteral("Выпрямитель");
    case StageInput::Secondary: return QStringLiteral("Вторичная обмотка, В");
    case StageInput::SecondaryCurrent: return QStringLiteral("Ток обмотки, А или мощность, ВА");
    case StageInput::Regulation: return QStringLiteral("Стабилизация трансформатора");
    case StageInput::NoLoad: return QStringLiteral("Напряжение без нагрузки, В");
    case StageInput::MeasuredAt: return QStringLiteral("Сеть при измерении, В");
    case StageInput::DatasheetRegulation: return QStringLiteral("Стабилизация по документации, %");
    case StageInput::Diode: return QStringLiteral("Диоды");
    case StageInput::DiodeLightDrop: return QStringLiteral("Падение на диоде при малом токе, В");
    case StageInput::DiodePoint: return QStringLiteral("Падение на диоде при токе");
    case StageInput::DiodeRatings: return QStringLiteral("Предельные значения диода");
    case StageInput::Capacitance: return QStringLiteral("Ёмкость, мкФ");
    case StageInput::CapacitorTolerance: return QStringLiteral("Допуск ёмкости, %");
    case StageInput::Ageing: return QStringLiteral("Старение ёмкости, %");
    case StageInput::CapacitorVoltage: return QStringLiteral("Напряжение конденсатора, В");
    case StageInput::RippleRating: return QStringLiteral("Допустимый ток пульсаций, А");
    case StageInput::ChipCurrent: return QStringLiteral("Ток нагрузки");
    }
    return {};
}

// The wording follows the fault first and, for Empty, OutOfRange and MinAboveMax, also the field
// it was raised on. The field's caption is left out of the text, because the callers show it
// beside the text or put it in front.
QString FaultText(const StageError& error)
{
    switch (error.fault) {
    case InputFault::NotFinite: return QStringLiteral("не число");
    case InputFault::TooLarge: return QStringLiteral("слишком большое");
    case InputFault::Negative: return QStringLiteral("меньше нуля");
    case InputFault::NotPositive: return QStringLiteral("должно быть больше нуля");
    case InputFault::UnknownValue: return QStringLiteral("неизвестное значение");
    case InputFault::ToleranceTooLarge: return QStringLiteral("50 % и больше");
    case InputFault::Empty:
        return error.input == StageInput::ChipCurrent
                   ? QStringLiteral("не задан: без тока нагрузки провал не посчитать")
                   : QStringLiteral("не задано");
    // Both fields lead to a regulation figure, so they share one text that carries both ranges,
    // 1…100 % for a measurement and 1…50 % for the datasheet. Other fields get the general
    // wording.
    case InputFault::OutOfRange:
        return error.input == StageInput::NoLoad || error.input == StageInput::DatasheetRegulation
                   ? QStringLiteral("стабилизация выходит за 1…100 % (по документации — за "
                                    "1…50 %): проверьте измерение")
                   : QStringLiteral("вне пределов, для которых годится расчёт");
    // One fault covers several pairs of values that stand in the wrong order. The load current and
    // the light-load diode drop have wordings of their own; whatever is left is described as the
    // second diode point, so another field that raises this fault needs its own branch here.
    case InputFault::MinAboveMax:
        if (error.input == StageInput::ChipCurrent)
            return QStringLiteral("наименьший ток больше наибольшего");
        if (error.input == StageInput::DiodeLightDrop)
            return QStringLiteral("больше падения при рабочем токе: при малом токе падение "
                                  "меньше");
        return QStringLiteral("вторая точка должна быть при большем токе и не с меньшим "
                              "падением");
    default: return QStringLiteral("неверное значение");
    }
}

// Copies the model's verdict onto a row, and the advice too when the verdict is not Fine. When the
// check is absent for some reason the row comes back as it was, without a verdict and with
// whatever advice it already had. The advice is an ordinary argument, built by the caller even
// when it is then dropped, so its expression must be valid for a Fine verdict too.
Figure Judged(Figure figure, const StageCheck& check, const QString& advice)
{
    if (check.absence == Absence::None) {
        figure.verdict = check.verdict;
        if (check.verdict != Verdict::Fine)
            figure.advice = advice;
    }
    return figure;
}

// Builds a row without a verdict and puts the section's prefix on the key: inputMin becomes
// stage_inputMin. Rows that need a verdict are passed through Judged afterwards. Advice given here
// is shown without any verdict, which the suggestion rows at the end rely on.
Figure Plain(const QString& key, const QString& caption, const QString& value,
             const QString& advice = {})
{
    return Figure{QStringLiteral("stage_") + key, caption, value, std::nullopt, advice};
}

// Whole microfarads as capacitors are sold: «100000 мкФ».
QString Microfarads(double farads) { return WithUnit(Number(farads * 1e6, 6), u"мкФ"); }
QString VoltAmperes(double va) { return WithUnit(Number(va, Digits), u"ВА"); }
QString AmpSquaredSeconds(double x) { return WithUnit(Number(x, Digits), u"А²·с"); }

}  // namespace

QString StageFaultText(const StageError& error) { return FaultText(error); }

// Both places are filled in one pass, so the per cent signs inside captions such as «Сеть выше, %»
// and inside fault texts are not searched for place markers.
QString StageErrorText(const StageError& error)
{
    return QStringLiteral("%1: %2").arg(FieldName(error.input), FaultText(error));
}

// Builds the rows in a fixed order and has three ways out: refused inputs give error rows alone, a
// collapsing capacitor ends the section early, and otherwise the rest follows. Many optionals past
// the collapse exit are read without a test, so the model has to fill them whenever it reports
// neither errors nor a collapse.
Section InputStageTexts(const StagedCheck& staged, const StageInputs& inputs)
{
    const StageResult& stage = staged.stage;
    Section section{QStringLiteral("stage"), QStringLiteral("Питание от сети"), {}};
    // With refused inputs the section holds one Problem row per error and returns before any
    // result is read. These rows share the key stage_error, so a key does not tell two of them
    // apart.
    if (!stage.errors.empty()) {
        for (const StageError& error : stage.errors)
            section.figures << Figure{
                QStringLiteral("stage_error"), FieldName(error.input), FaultText(error),
                Verdict::Problem,
                QStringLiteral("Исправьте поле %1.").arg(Quoted(FieldName(error.input)))};
        return section;
    }
    // The inputs hold fractions while the texts show per cent: 0.1 times 100 gives 10. They are
    // positive magnitudes, and the plus or minus sign comes from the text of the row that uses
    // them.
    const QString down = Percent(inputs.mainsDown * 100);
    const QString up = Percent(inputs.mainsUp * 100);
    const QString low = Percent(inputs.capacitorTolerance * 100);

    // A regulation check that was made means the figure was assumed, so the row asks for a
    // measurement and carries a verdict. The first and last elements are taken as the low and high
    // ends, which needs a list that is not empty and runs upwards: 0.1 and 0.2 are shown as 10 and
    // 20, with the unit after the second one.
    if (stage.regulationCheck.absence == Absence::None) {
        const double high = stage.regulation.back() * 100;
        const QString assumed =
            QStringLiteral("рассчитано для стабилизации %1…%2: измерьте напряжение без нагрузки")
                .arg(Number(stage.regulation.front() * 100, PercentDigits), Percent(high));
        section.figures << Judged(Plain(QStringLiteral("regulation"),
                                        QStringLiteral("Стабилизация трансформатора"), assumed),
                                  stage.regulationCheck,
                                  QStringLiteral("У маленьких трансформаторов оно бывает и вдвое "
                                                 "выше: измерьте его."));
    } else {
        // Without that check the regulation is shown with no verdict: one value when the list
        // holds a single element, otherwise the range from its first to its last.
        section.figures << Plain(
            QStringLiteral("regulation"), QStringLiteral("Стабилизация трансформатора"),
            stage.regulation.size() == 1
                ? Percent(stage.regulation.front() * 100)
                : QStringLiteral("%1…%2").arg(Number(stage.regulation.front() * 100, PercentDigits),
                                              Percent(stage.regulation.back() * 100)));
    }
    // One point of voltage against current gives no slope, hence no resistance. The drop at large
    // charging pulses is then underestimated and the lowest input voltage comes out too high,
    // which is why the advice calls the result optimistic.
    if (stage.diodeCheck.absence == Absence::None)
        section.figures << Judged(
            Plain(QStringLiteral("diode"), QStringLiteral("Диоды"),
                  QStringLiteral("задана одна точка: сопротивление диода не учтено")),
            stage.diodeCheck,
            QStringLiteral("Провал рассчитан оптимистично: задайте вторую точку из документации."));

    // This row stands ahead of the collapse exit because it describes the stage without load, so
    // it keeps its meaning when the capacitor cannot hold the voltage under load.
    section.figures << Plain(
        QStringLiteral("inputMax"), QStringLiteral("Входное напряжение, наибольшее"),
        QStringLiteral("%1 (без нагрузки, сеть +%2)").arg(Volts(stage.inputMax.value_or(0)), up));
    // The rows below describe a loaded stage that holds its voltage, so they have no meaning after
    // a collapse. This return also guards them: inputMin, inputHeat, inputTop and others are
    // dereferenced there without a test, and it has to stay ahead of them.
    if (stage.collapseCheck.absence == Absence::None) {
        section.figures << Judged(Plain(QStringLiteral("collapse"),
                                        QStringLiteral("Конденсатор под нагрузкой"),
                                        QStringLiteral("не держит напряжение")),
                                  stage.collapseCheck,
                                  QStringLiteral("Трансформатор и конденсатор не держат такой "
                                                 "ток: нужен трансформатор на больший ток или "
                                                 "конденсатор больше."));
        return section;
    }
    // The worst case joins low mains, full load and a capacitor at the bottom of its tolerance.
    // Ageing is not part of it; the next row adds that loss on top.
    section.figures << Plain(QStringLiteral("inputMin"),
                             QStringLiteral("Входное напряжение, наименьшее"),
                             QStringLiteral("%1 (провал при сети −%2, полной нагрузке и ёмкости "
                                            "−%3)")
                                 .arg(Volts(*stage.inputMin), down, low));
    // Only agedHeadroom is tested, yet inputMinAged is read as well, so whoever sets the first has
    // to set the second. The headroom stands in both the row and the advice, because the row also
    // explains which input voltage it comes from.
    if (staged.agedHeadroom)
        section.figures << Judged(
            Plain(QStringLiteral("agedHeadroom"), QStringLiteral("Запас через годы"),
                  QStringLiteral("%1 (вход %2 при ёмкости ещё −%3)")
                      .arg(Volts(*staged.agedHeadroom), Volts(*stage.inputMinAged),
                           Percent(inputs.ageing * 100))),
            staged.agedHeadroomCheck,
            QStringLiteral("Через годы ёмкость падает; запас станет %1: возьмите конденсатор "
                           "больше.")
                .arg(Volts(*staged.agedHeadroom)));
    // The section shows several input voltages because they answer different questions: the
    // highest is set against the capacitor's rating, the lowest is the bottom of the sag, and the
    // average under load is what heating follows.
    section.figures << Plain(QStringLiteral("inputHeat"),
                             QStringLiteral("Входное напряжение, среднее для нагрева"),
                             Volts(*stage.inputHeat));
    section.figures << Plain(QStringLiteral("inputTop"),
                             QStringLiteral("Входное напряжение, вершина под нагрузкой"),
                             Volts(*stage.inputTop));
    // The chip's power and its current limits are the heat section's rows: the check is run
    // from Vin,heat and Vin,top.

    const double va = stage.neededVoltAmperes.value_or(0);
    // The row sets the winding's RMS current against the permitted one and adds the needed
    // volt-amperes in brackets. The advice passes that figure through RoundedUp, since a text
    // saying «не меньше» must not name a size below the need.
    section.figures << Judged(
        Plain(QStringLiteral("transformer"), QStringLiteral("Ток вторичной обмотки"),
              QStringLiteral("%1 при допустимом %2 (%3)")
                  .arg(Amps(*stage.secondaryRms), Amps(stage.secondaryCurrent), VoltAmperes(va))),
        stage.transformerCheck,
        QStringLiteral("Трансформатор перегружен: нужно не меньше %1.")
            .arg(VoltAmperes(RoundedUp(va))));

    // An empty rating stands for a need above 63 V, and the text then gives the margin rule
    // instead of a value. The phrase is used by both branches below, once inside the advice and
    // once as part of the row's value.
    const QString rating = stage.capacitorRating
                               ? QStringLiteral("возьмите на %1").arg(Volts(*stage.capacitorRating))
                               : QStringLiteral("больше 63 В: возьмите с запасом 10 %");
    // With a voltage entered there is something to compare, so the row gets a verdict. Without one
    // the same row turns into a recommendation and has no verdict. Both show the no-load maximum,
    // the highest voltage the capacitor sees.
    if (inputs.capacitorVoltage)
        section.figures << Judged(
            Plain(QStringLiteral("capacitorVoltage"), QStringLiteral("Напряжение конденсатора"),
                  QStringLiteral("%1 при номинале %2")
                      .arg(Volts(*stage.inputMax), Volts(*inputs.capacitorVoltage))),
            stage.capacitorVoltageCheck,
            QStringLiteral("Оставьте конденсатору запас 10 %: %1.").arg(rating));
    else
        section.figures << Plain(QStringLiteral("capacitorVoltage"),
                                 QStringLiteral("Напряжение конденсатора"),
                                 QStringLiteral("%1: %2").arg(Volts(*stage.inputMax), rating));

    // The rating shown is the one the model reports as in use, not the field read from the inputs.
    // RippleWarm asks for a cooler capacitor and any other reason for a stronger one; with a Fine
    // verdict the choice does not matter, as Judged drops the advice.
    if (stage.rippleRatingInUse)
        section.figures << Judged(
            Plain(QStringLiteral("ripple"), QStringLiteral("Ток пульсаций конденсатора"),
                  QStringLiteral("%1 при допустимом %2")
                      .arg(Amps(*stage.capacitorRms), Amps(*stage.rippleRatingInUse))),
            stage.rippleCheck,
            stage.rippleCheck.reason == StageReason::RippleWarm
                ? QStringLiteral("Держите конденсатор холоднее 75 °C.")
                : QStringLiteral("Возьмите конденсатор на больший ток пульсаций."));
    else
        section.figures << Plain(QStringLiteral("ripple"),
                                 QStringLiteral("Ток пульсаций конденсатора"),
                                 Amps(*stage.capacitorRms));

    // The peak is shown for information, while the advice speaks of the average current. The 80 %
    // is words only: for a 1 A diode it means 0.8 A. The verdict comes from the model, so a
    // changed limit there needs this text changed too.
    section.figures << Judged(
        Plain(QStringLiteral("diodeAverage"), QStringLiteral("Средний ток диода"),
              QStringLiteral("%1 (пиковый %2)")
                  .arg(Amps(stage.diodeAverage.value_or(0)), Amps(*stage.diodePeak))),
        stage.diodeAverageCheck,
        QStringLiteral("Больше 80 % допустимого %1: возьмите диоды на больший ток.")
            .arg(Amps(stage.diode.ifav)));
    section.figures << Judged(
        Plain(QStringLiteral("diodeReverse"), QStringLiteral("Обратное напряжение диода"),
              QStringLiteral("%1 при допустимом %2")
                  .arg(Volts(stage.reverseVoltage.value_or(0)), Volts(stage.diode.vrrm))),
        stage.diodeReverseCheck, QStringLiteral("Возьмите диоды на большее обратное напряжение."));
    // The text sets I²t, not the peak current, against the rating, because a short pulse heats the
    // diode by current squared times time: a steady 30 A for 0.01 s is 9 A²·s.
    section.figures << Judged(Plain(QStringLiteral("surge"),
                                    QStringLiteral("Бросок тока при включении"),
                                    QStringLiteral("%1, I²t %2 при допустимом %3")
                                        .arg(Amps(stage.surgeCurrent.value_or(0)),
                                             AmpSquaredSeconds(stage.surgeIntegral.value_or(0)),
                                             AmpSquaredSeconds(stage.surgeRating.value_or(0)))),
                              stage.surgeCheck, QStringLiteral("Возьмите диоды на 3 А."));
    // In a half-wave rectifier the winding conducts in one direction only, so its current has a
    // direct component that magnetises the core. The row appears just when the model made this
    // check.
    if (stage.halfWaveCheck.absence == Absence::None)
        section.figures << Judged(Plain(QStringLiteral("halfWave"),
                                        QStringLiteral("Однополупериодный выпрямитель"),
                                        QStringLiteral("обмотка несёт постоянный ток")),
                                  stage.halfWaveCheck,
                                  QStringLiteral("Обмотка несёт постоянный ток: только для малых "
                                                 "токов."));
    // The ripple left at the output is a row of the parts around the chip.
    if (staged.suggestionsWanted) {
        // The two suggestions are independent, so a section can offer a winding, a capacitor, both
        // or neither. Their advice goes straight into Plain, as there is no verdict to attach to a
        // value the user has not entered yet.
        if (staged.suggestedSecondary)
            section.figures << Plain(QStringLiteral("suggestedSecondary"),
                                     QStringLiteral("Вторичная обмотка на"),
                                     Volts(*staged.suggestedSecondary),
                                     QStringLiteral("С ней запаса хватает; проверьте её заново."));
        // Either a sufficient capacitor was found, or the row tells what the largest one tried
        // would reach; with neither value there is no row. The two forms share one key and exclude
        // each other. The second names the last element of SuggestedCapacitors, so that list has
        // to end with its largest value.
        if (staged.suggestedCapacitor)
            section.figures << Plain(QStringLiteral("suggestedCapacitor"),
                                     QStringLiteral("Конденсатор на"),
                                     Microfarads(*staged.suggestedCapacitor),
                                     QStringLiteral("С ним запаса хватает; проверьте его заново."));
        else if (staged.inputAtLargestCapacitor)
            section.figures << Plain(
                QStringLiteral("suggestedCapacitor"), QStringLiteral("Конденсатор больше"),
                QStringLiteral("больший конденсатор не поможет"),
                QStringLiteral("Даже с %1 наименьшее входное напряжение только %2.")
                    .arg(Microfarads(SuggestedCapacitors.back()),
                         Volts(*staged.inputAtLargestCapacitor)));
    }
    return section;
}

}  // namespace trinor::check

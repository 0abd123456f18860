// The section "Регулируемый выход": the fixed resistor and the potentiometer, the range every
// build can be set to, how far the knob goes past it, and what the potentiometer carries.
#include "FigureTexts.h"
#include "InputFields.h"
#include "TextFormat.h"

using namespace trinor::design;

namespace trinor::check {
namespace {

// R1 is a potentiometer alone or a fixed resistor Rf in series with one; fixedR1 being set selects
// the second wording.
QString PartsText(const AdjustableSection& a)
{
    // Tested first because both wordings below read the potentiometer's value without checking it.
    if (!a.pot)
        return QStringLiteral("не подобрать");
    const QString how = a.proposed ? QStringLiteral("подобраны") : QStringLiteral("заданы");
    return a.fixedR1 ? QStringLiteral("Rf %1 + потенциометр %2 (%3)")
                           .arg(Ohms(*a.fixedR1), Ohms(*a.pot), how)
                     : QStringLiteral("потенциометр %1 без постоянного резистора (%2)")
                           .arg(Ohms(*a.pot), how);
}

// Why the range is not guaranteed, end by end, and what to change.
QString RangeAdvice(const Texts& texts)
{
    // Serves both judged rows of the section. A reason that doesn't concern the range gives an
    // empty string, so the callers pass the result on without looking at the verdict first.
    const AdjustableSection& a = texts.result.adjustable;
    const ChipFigures& chip = texts.result.chip;
    // Two reasons have one complete sentence each and return at once. RangeNotCovered leaves the
    // switch, because its text depends on which end of the range fails.
    switch (a.check.reason) {
    case Reason::PotTooLarge:
        return QStringLiteral("Даже потенциометр 1 МОм не перекрывает диапазон: возьмите R2 "
                              "меньше.");
    case Reason::RangeTopAboveHeadroom:
        // The input that would give the top edge its full headroom is the sum of the two: a top of
        // 12 V with 3 V of headroom asks for 15 V. The sum is rounded up so that the printed input
        // is not short of it. A negative regulator is told to reduce the edge in magnitude, since
        // "lower" would be ambiguous there.
        return QStringLiteral("Выше наименьшего входного напряжения без %1 опорное напряжение "
                              "не гарантировано: %2 или %3 верхний край.")
            .arg(Volts(chip.specifiedHeadroom),
                 texts.raise(QStringLiteral("наименьшее входное"),
                             RoundedUp(a.high + chip.specifiedHeadroom)),
                 chip.negative ? QStringLiteral("уменьшите по модулю")
                               : QStringLiteral("опустите"));
    case Reason::RangeNotCovered: break;
    default: return {};
    }
    // Both ends can fail in the same circuit, so each adds its own phrase. The phrases start in
    // lower case because either may follow a semicolon.
    QStringList why;
    // The low end fails when the guaranteed lowest output lies above the one asked for: 5.4 V
    // against 5 V, say. It is rounded up, as a bound from above must not be printed below its true
    // value.
    if (a.guaranteedLow && *a.guaranteedLow > a.low)
        why << QStringLiteral("в нижнем положении выход может быть до %1: возьмите Rf меньше "
                              "(или без него), потенциометр с меньшим сопротивлением в крайнем "
                              "положении или R2 больше")
                   .arg(texts.volts(RoundedUp(*a.guaranteedLow)));
    // The mirror case is rounded down, so the text never promises more output than was calculated.
    if (a.highestSetting && *a.highestSetting < a.high)
        why << QStringLiteral("в верхнем положении выход может быть только до %1: возьмите "
                              "потенциометр больше")
                   .arg(texts.volts(RoundedDown(*a.highestSetting)));
    QString advice = why.join(QStringLiteral("; ")) + u'.';
    // The full stop is already appended, so there is a first character to change whatever the list
    // held.
    advice[0] = advice[0].toUpper();
    return advice;
}

}  // namespace

// The section can end early in two ways: with at most one row when the figures are absent, or with
// the parts row alone when no potentiometer was found. The rows further down take their missing
// optionals as 0, so they belong after both exits.
Section AdjustableTexts(const Texts& texts)
{
    const AdjustableSection& a = texts.result.adjustable;
    const ChipFigures& chip = texts.result.chip;
    Section section{QStringLiteral("adjustable"), QStringLiteral("Регулируемый выход"), {}};
    const QString partsCaption = QStringLiteral("R1: Rf + потенциометр (РЕГ–общий)");
    if (a.check.absence != Absence::None) {
        if (auto absent = AbsentFigure(texts, QStringLiteral("potParts"), partsCaption, a.check))
            section.figures << *absent;
        return section;
    }
    // Built before the potentiometer is tested because both paths below show this row.
    Figure parts = Plain(QStringLiteral("potParts"), partsCaption, PartsText(a));
    parts.advice = QStringLiteral("Потенциометр включите реостатом (движок соединён с крайним "
                                  "выводом): при обрыве движка выход уйдёт вниз, а не ко входу.");
    // With no potentiometer there is no range to print, so the verdict and its advice go to the
    // parts row instead of the range row.
    if (!a.pot) {
        section.figures << Judged(parts, a.check, RangeAdvice(texts));
        return section;
    }
    section.figures << parts;

    // The guaranteed ends are rounded inwards, the lower up and the upper down, so the printed
    // range lies inside the calculated one. The requested ends are printed beside them for
    // comparison.
    QString range = QStringLiteral("от %1 до %2 (задано от %3 до %4)")
                        .arg(texts.volts(RoundedUp(a.guaranteedLow.value_or(0))),
                             texts.volts(RoundedDown(a.guaranteedHigh.value_or(0))),
                             texts.volts(a.low), texts.volts(a.high));
    // Here the top edge was not a free choice: it is the least input less the specified headroom,
    // and the reader is told so.
    if (a.topFromInput)
        range +=
            QStringLiteral("; верх — наименьшее входное без %1").arg(Volts(chip.specifiedHeadroom));
    section.figures << Judged(
        Plain(QStringLiteral("guaranteed"), QStringLiteral("Гарантированный диапазон"), range),
        a.check, RangeAdvice(texts));

    // The calculated figure ignores the input's limit. If it gives 30 V and the input is 20 V, the
    // knob really stops near 18.5 V, which is what the 1.5 V in the text allows for.
    Figure knob = Plain(QStringLiteral("knob"), QStringLiteral("Ручка выше верхнего края"),
                        QStringLiteral("до %1 по расчёту, на деле примерно до входного без %2")
                            .arg(texts.volts(a.knobHighest.value_or(0)), Volts(1.5)));
    if (chip.headroomGiven)  // one's own chip may leave its headroom rule empty
        knob.advice =
            QStringLiteral("Выше входного без %1 опорное напряжение не гарантировано, а при "
                           "запасе меньше %2 микросхема может выйти из стабилизации.")
                .arg(Volts(chip.specifiedHeadroom), Volts(chip.dropoutHeadroom));
    section.figures << knob;

    // The lowest output leaves the most voltage across the regulator, which is why heating is
    // reckoned at this end.
    section.figures << Plain(
        QStringLiteral("lowest"), QStringLiteral("Нижнее положение (по нему считается нагрев)"),
        QStringLiteral("выход от %1").arg(texts.volts(a.lowestOutput.value_or(0))));
    Figure power = Plain(QStringLiteral("potPower"), QStringLiteral("Потенциометр: мощность"),
                         QStringLiteral("%1 — потенциометр на %2; ток движка до %3")
                             .arg(Watts(a.potPower.value_or(0)), Watts(a.potRating.value_or(0)),
                                  MilliAmps(a.wiperCurrent.value_or(0))));
    // A rating for the whole track is really a current limit, the square root of P/R: 0.5 W on 5
    // kOhm allows 10 mA through any part of it, however short.
    power.advice = QStringLiteral("Мощность потенциометра указана для всей дорожки: ток через "
                                  "любую её часть не должен быть больше, чем при всей дорожке.");
    section.figures << power;
    // With R1 turned down to zero the output equals the reference, so that voltage is the floor.
    // For a negative regulator the same limit is worded as a ceiling, since its output is a signed
    // value.
    section.figures << Plain(QStringLiteral("floor"), QStringLiteral("Ниже нижнего края"),
                             (chip.negative ? QStringLiteral("выше примерно %1 выход не поднять "
                                                             "без положительного "
                                                             "вспомогательного питания")
                                            : QStringLiteral("ниже примерно %1 выход не опустить "
                                                             "без отрицательного "
                                                             "вспомогательного питания"))
                                 .arg(texts.volts(chip.vrefTyp)));
    return section;
}

}  // namespace trinor::check

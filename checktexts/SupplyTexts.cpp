// The section "Входное напряжение": the headroom, the input-output difference and the current
// limit in use and at switch-on, each with what to change.
#include "CheckTexts.h"
#include "ChipTexts.h"
#include "FigureTexts.h"
#include "TextFormat.h"

using namespace trinor::design;

namespace trinor::check {
namespace {

// Builds the value text shared by both current limit rows. It ends in one of two shapes: the
// current with a note that no threshold is guaranteed, or the current beside the threshold, with a
// qualifier on where the threshold comes from.
QString LimitText(double current, const CurrentLimit& limit)
{
    // Tested first, so limit.limit is never printed when it is not guaranteed; only the current
    // and the difference are shown then.
    if (!limit.guaranteed)
        return QStringLiteral("ток %1; при разности %2 порог не гарантирован")
            .arg(Amps(current), Volts(limit.difference));
    // The order matters when both flags are set: typical wins over interpolated, so the stronger
    // reservation is the one shown. With neither flag the qualifier is empty and the text ends
    // after the difference. Each qualifier brings its own leading space, because %4 directly
    // follows %3 in the pattern.
    const QString how = limit.typical ? QStringLiteral(" (типовое значение, не гарантия)")
                        : limit.interpolated ? QStringLiteral(" (по прямой между гарантированными "
                                                              "точками)")
                                             : QString();
    return QStringLiteral("ток %1, порог %2 при разности %3%4")
        .arg(Amps(current), Amps(limit.limit), Volts(limit.difference), how);
}

// Two reasons concern how far the documentation vouches for the threshold and get the same words
// in both rows. Any other reason falls to the caller's text, since what to reduce differs between
// running and switch-on.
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

// What would clear the headroom's verdict, each worked out: a larger smallest input, a lower
// output, a tighter series, another chip.
QString RemediesText(const Texts& texts)
{
    const SupplySection& supply = texts.result.supply;
    const HeadroomRemedies& remedies = supply.remedies;
    const bool negative = texts.result.chip.negative;
    QStringList ways;
    // This way is added unconditionally, so the list is never empty when joined below. Rounding up
    // keeps the advice sufficient: 14.561 V is shown as 14.57 V, where ordinary rounding to four
    // digits would give 14.56 V and fall just short.
    ways << texts.raise(QStringLiteral("наименьшее входное напряжение"),
                        RoundedUp(supply.inputForHeadroom.value_or(0)));
    // Now the top of the worst case: the smallest input less the headroom it leaves.
    const double top = supply.inputForHeadroom.value_or(0) - supply.headroomCaution;
    // The output remedy is rounded down, the opposite way from the input, because here the larger
    // value fails: 9.4378 V becomes 9.437 V. With inputForHeadroom 14.561 V and headroomCaution 3
    // V, top is 11.561 V and the bracket reads "сейчас до 11,56 В". For a negative chip the
    // wording compares magnitudes, as "lower" would otherwise be ambiguous.
    if (remedies.output && texts.voltage())
        ways << (negative ? QStringLiteral("или уменьшите выходное по модулю: при разбросе оно "
                                           "должно быть по модулю не больше %1 (сейчас до %2)")
                          : QStringLiteral("или уменьшите выходное: при разбросе оно должно быть "
                                           "не выше %1 (сейчас до %2)"))
                    .arg(Volts(RoundedDown(*remedies.output)), Volts(top));
    else if (remedies.output)
        ways << QStringLiteral("или уменьшите напряжение на нагрузке до %1")
                    .arg(texts.volts(RoundedDown(*remedies.output)));
    // The tolerance is held as a fraction, so 0.01 is multiplied by 100 to read 1 %. The new
    // headroom is shown with its own verdict, since a tighter series may improve matters without
    // clearing them entirely.
    if (remedies.series)
        ways << QStringLiteral("или возьмите ряд %1 (%2): запас станет %3 — %4")
                    .arg(QString::fromLatin1(SeriesName(*remedies.series)),
                         Percent(remedies.seriesTolerance * 100), Volts(remedies.seriesHeadroom),
                         VerdictWord(remedies.seriesCheck.verdict));
    // Up to three chips are listed, in the order the model gives them. A chip with no row in the
    // table has no name to print; it is skipped and does not use up one of the three places.
    QStringList chips;
    for (const ChipRemedy& other : remedies.chips) {
        const ChipRow* row = RowOf(other.chip);
        if (row && chips.size() < 3)
            chips << QStringLiteral("с %1 запас %2 — %3")
                         .arg(QString::fromUtf8(row->name), Volts(other.headroom),
                              VerdictWord(other.check.verdict));
    }
    // The chips form one way among the others: commas separate them inside it, while semicolons
    // separate the ways. Without this test an empty list would leave a dangling colon.
    if (!chips.isEmpty())
        ways << QStringLiteral("или возьмите другую микросхему в том же корпусе: ") +
                    chips.join(QStringLiteral(", "));
    QString text = QStringLiteral("Что поможет: ") + ways.join(QStringLiteral("; ")) + u'.';
    return text;
}

// Composes the advice in two halves: a sentence saying what is wrong, chosen by the check's
// reason, then what to do about it. Each first half ends with a space because a second half always
// follows.
QString HeadroomAdvice(const Texts& texts)
{
    const SupplySection& supply = texts.result.supply;
    const ChipFigures& chip = texts.result.chip;
    // Rounded up for the same reason as in RemediesText: an input that just meets the printed
    // figure must still leave enough headroom.
    const QString input = texts.atLeast(RoundedUp(supply.inputForHeadroom.value_or(0)));
    // A low-dropout chip's figure is its dropout at the chip's current.
    const QString at = supply.headroomCurrent
                           ? QStringLiteral(" при токе %1").arg(Amps(*supply.headroomCurrent))
                           : QStringLiteral(" при наибольшем токе, что даёт документация");
    QString advice;
    switch (supply.headroomCheck.reason) {
    case Reason::InputBelowOutput:
        // In voltage mode the input is compared with the output alone. In current mode the chip
        // must also hold its reference voltage above the load, so the text names both.
        advice = texts.voltage()
                     ? QStringLiteral("Вход ниже выхода: стабилизатор не даст такого выходного "
                                      "напряжения, на выходе будет меньше входного. ")
                     : QStringLiteral("Вход ниже напряжения на нагрузке вместе с опорным: "
                                      "стабилизатор не даст заданного тока. ");
        break;
    case Reason::HeadroomNearDropout:
        // A chip with a dropout rule quotes its dropout together with the current it applies to;
        // others quote a plain threshold. The variable at starts with its own space, which is why
        // %1%2 has none between.
        advice = chip.dropoutRule
                     ? QStringLiteral("Запас меньше наибольшего падения напряжения %1%2: "
                                      "микросхема выходит из стабилизации. ")
                           .arg(Volts(supply.headroomProblem), at)
                     : QStringLiteral("Запас меньше %1: микросхема у порога выхода из "
                                      "стабилизации, на холоде хуже. ")
                           .arg(Volts(supply.headroomProblem));
        break;
    case Reason::HeadroomBelowSpecified:
        // With a dropout rule the required headroom has two grounds, and the text gives both: the
        // difference from which the reference is guaranteed, and the dropout plus a margin. For
        // example, a dropout of 1.3 V with a margin of 0.5 V accounts for 1.8 V. Without the rule
        // only the guaranteed reference is cited.
        advice = chip.dropoutRule
                     ? QStringLiteral("Нужен запас от %1: опорное напряжение гарантировано от "
                                      "разности %2, и сверх падения напряжения %3%4 нужно "
                                      "ещё %5 запаса. ")
                           .arg(Volts(supply.headroomCaution), Volts(chip.specifiedFrom),
                                Volts(supply.headroomProblem), at, Volts(chip.dropoutMargin))
                     : QStringLiteral("Опорное напряжение гарантировано при запасе от %1%2. ")
                           .arg(Volts(supply.headroomCaution), SpecifiedDisagreementNote(chip.id));
        break;
    case Reason::HeadroomFromLargestInput:
        advice = QStringLiteral("Запас посчитан от наибольшего входного напряжения: под полной "
                                "нагрузкой при низкой сети он меньше. ");
        break;
    // Leaving here also skips the remedies, so a reason without a sentence of its own yields no
    // advice at all.
    default: return {};
    }
    // Here the headroom was reckoned from the largest input because the smallest is not given.
    // Telling the user to raise a smallest input they never entered would make no sense, so the
    // text states what the input must hold under load and names the field to fill in. This applies
    // to whichever reason was chosen above, not only HeadroomFromLargestInput.
    if (supply.headroomFromLargest)
        return advice + QStringLiteral("Под нагрузкой вход должен оставаться %1: "
                                       "задайте поле %2.")
                            .arg(input, Quoted(texts.name(Input::InputMin)));
    return advice + RemediesText(texts);
}

// "31,4 В (не больше 40 В)"; chips rated input to ground say that limit instead.
QString DifferenceValue(const Texts& texts)
{
    const SupplySection& supply = texts.result.supply;
    const ChipFigures& chip = texts.result.chip;
    QStringList limits;
    // The limits are independent tests, so a chip with several of these figures shows them all,
    // joined by semicolons: a largest difference of 40 V and a reference guaranteed to 35 V give
    // two entries.
    if (chip.largestDifference)
        limits << QStringLiteral("не больше %1").arg(Volts(*chip.largestDifference));
    if (chip.vrefSpecifiedTo)
        limits << QStringLiteral("опорное гарантировано до %1").arg(Volts(*chip.vrefSpecifiedTo));
    // Both figures are needed, as they share one phrase. They are measured from the common
    // terminal and go through texts.volts, while differences across the chip use plain Volts;
    // DifferenceAdvice keeps the same split.
    if (chip.inputAbsolute && chip.inputRecommended)
        limits << QStringLiteral("вход относительно общего не больше %1, предельно %2")
                      .arg(texts.volts(*chip.inputRecommended), texts.volts(*chip.inputAbsolute));
    return QStringLiteral("%1 (%2)").arg(Volts(supply.difference.value_or(0)),
                                         limits.join(QStringLiteral("; ")));
}

QString DifferenceAdvice(const Texts& texts)
{
    const ChipFigures& chip = texts.result.chip;
    // Worked out before the reason is known, so chips without this limit get a zero here. Only the
    // two cases that concern the largest difference print it.
    const QString largest = Volts(chip.largestDifference.value_or(0));
    switch (texts.result.supply.differenceCheck.reason) {
    case Reason::DifferenceAboveLargest:
        return QStringLiteral("Больше %1 микросхема не выдерживает: понизьте входное "
                              "напряжение или поставьте предварительный стабилизатор.")
            .arg(largest);
    // The difference in use may be acceptable while this still applies: before the output rises,
    // or with it shorted, nothing is subtracted from the input. With 45 V in and 12 V out the chip
    // works at 33 V but meets 45 V at switch-on.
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

}  // namespace

// Adds the rows in a fixed order: headroom, difference, limit in use, limit at switch-on. Each is
// either a judged figure or whatever AbsentFigure offers in its place, under the same key and
// caption.
Section SupplyTexts(const Texts& texts)
{
    const bool voltage = texts.voltage();
    const SupplySection& supply = texts.result.supply;
    const ChipFigures& chip = texts.result.chip;
    Section section{QStringLiteral("supply"), QStringLiteral("Входное напряжение"), {}};
    // AbsentFigure may return nothing, in which case the row is left out altogether instead of
    // standing empty.
    const auto absent = [&](const QString& key, const QString& caption, const Check& check) {
        if (auto figure = AbsentFigure(texts, key, caption, check))
            section.figures << *figure;
    };

    const QString headroomCaption = QStringLiteral("Запас по напряжению");
    if (supply.headroom) {
        const QString from = supply.headroomFromLargest ? QStringLiteral("вход наибольший")
                                                        : QStringLiteral("вход наименьший");
        // In current mode the subtracted part has two terms, so the bracket reads, for instance,
        // "вход наименьший − нагрузка − 1,3 В". The largest reference voltage is used, as it
        // leaves the least headroom.
        const QString to = voltage ? QStringLiteral("выход наибольший")
                                   : QStringLiteral("нагрузка − ") + Volts(chip.vrefMax);
        section.figures << Judged(
            Plain(QStringLiteral("headroom"), headroomCaption,
                  QStringLiteral("%1 (%2 − %3)").arg(Volts(*supply.headroom), from, to)),
            supply.headroomCheck, HeadroomAdvice(texts));
    } else {
        absent(QStringLiteral("headroom"), headroomCaption, supply.headroomCheck);
    }

    const QString differenceCaption = QStringLiteral("Разность вход–выход, наибольшая");
    // A difference alone is not enough: if its check carries an absence, the absent row is shown
    // instead. The test also guarantees that DifferenceValue has a real number to print.
    if (supply.difference && supply.differenceCheck.absence == Absence::None) {
        section.figures << Judged(
            Plain(QStringLiteral("difference"), differenceCaption, DifferenceValue(texts)),
            supply.differenceCheck, DifferenceAdvice(texts));
    } else {
        absent(QStringLiteral("difference"), differenceCaption, supply.differenceCheck);
    }

    // The current limit, once at the difference in use and once with the whole input across
    // the chip: each with its own verdict.
    const auto limit = [&](const QString& key, const QString& caption,
                           const std::optional<CurrentLimit>& at, const Check& check,
                           const QString& advice) {
        // Both rows share one regulator current and differ in the limit and its check. If either
        // the current or the limit is unknown there is nothing to compare, and the advice already
        // built by the caller is dropped.
        if (supply.regulatorCurrent && at)
            section.figures << Judged(Plain(key, caption, LimitText(*supply.regulatorCurrent, *at)),
                                      check, advice);
        else
            absent(key, caption, check);
    };
    limit(QStringLiteral("limitInUse"), QStringLiteral("Ограничение тока в работе"),
          supply.limitInUse, supply.limitInUseCheck,
          LimitAdvice(
              supply.limitInUseCheck,
              QStringLiteral("Защита микросхемы может не дать такого тока: стабилизатор уйдёт в "
                             "ограничение. Уменьшите ток или разность вход–выход, либо возьмите "
                             "корпус на больший ток.")));
    // The advice speaks of lowering the input voltage, not the difference as in the row above: at
    // switch-on the whole input lies across the chip, so a higher output would not help.
    limit(QStringLiteral("limitAtSwitchOn"), QStringLiteral("Ограничение тока при включении"),
          supply.limitAtSwitchOn, supply.limitAtSwitchOnCheck,
          LimitAdvice(
              supply.limitAtSwitchOnCheck,
              QStringLiteral("При включении и при замыкании выхода к микросхеме приложено всё "
                             "входное напряжение, и защита может не дать такого тока: "
                             "стабилизатор не запустится. Уменьшите ток или входное напряжение, "
                             "либо возьмите корпус на больший ток.")));
    return section;
}

}  // namespace trinor::check

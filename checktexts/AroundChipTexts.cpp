// The section "Детали вокруг микросхемы": what the datasheets ask for around the chip, sized
// for this circuit's voltages, with the reasons they give, and the parts typed, judged.
#include "AroundChipTexts.h"

#include "TextFormat.h"

#include <cmath>

using namespace trinor::design;

namespace trinor::check {
namespace {

// Takes metres, as the section stores its distances: 0.15 becomes 15 cm.
QString Centimetres(double metres) { return WithUnit(Number(metres * 100, Digits), u"см"); }

QString MilliVolts(double volts) { return WithUnit(Number(volts * 1e3, Digits), u"мВ"); }

QString Decibels(double db) { return WithUnit(Number(db, 3), u"дБ"); }

// The rating to buy for the voltage the capacitor sees.
QString RatingText(const CapacitorAdvice& c, const QString& unknown)
{
    // The caller words the unknown case, because the missing voltage is the input's for one
    // capacitor and the output's for the others.
    if (!c.voltage)
        return unknown;
    if (c.rating)
        return QStringLiteral("на %1 (на нём до %2)").arg(Volts(*c.rating), Volts(*c.voltage));
    // No listed rating fits, so the least acceptable one is worked out from the rule that a
    // capacitor runs at no more than 0.9 of its rating: 60 V across it asks for 60 / 0.9 = 66.7 V.
    // Rounding up keeps the printed rating on the right side of that rule.
    return QStringLiteral("на нём до %1: из 16, 25, 35, 50 и 63 В ни один не годится — нужен "
                          "конденсатор не меньше чем на %2")
        .arg(Volts(*c.voltage), Volts(RoundedUp(*c.voltage / 0.9)));
}

// "анод к ВЫХ, катод к ВХ": a negative regulator's voltages run the other way.
QString Place(bool negative, const QString& a, const QString& b)
{
    // Callers name the pins as for a positive regulator, anode first. For a negative one only the
    // arguments swap, so a call must not swap them beforehand.
    return negative ? QStringLiteral("анод к %1, катод к %2").arg(b, a)
                    : QStringLiteral("анод к %1, катод к %2").arg(a, b);
}

// "выше 25 В"; a negative regulator's "по модулю больше 25 В".
QString Beyond(bool negative, double volts)
{
    // The threshold is passed as a magnitude for both polarities; the wording alone carries the
    // sign.
    return (negative ? QStringLiteral("по модулю больше %1") : QStringLiteral("выше %1"))
        .arg(Volts(volts));
}

// Each non-empty text starts with a space because it is appended to a diode's advice.
QString DiodeSourceText(const AroundChipSection& s, const QString& chip)
{
    // One's own chip is tested before the source, so its cautious thresholds are explained
    // whatever diodeSource holds.
    if (s.ownChip)
        return QStringLiteral(" Пороги для своей микросхемы взяты осторожные, как у %1: диод "
                              "ничему не мешает.")
            .arg(s.negative ? QStringLiteral("LM337") : QStringLiteral("LM317"));
    switch (s.diodeSource) {
    case DiodeSource::Datasheet: return {};
    case DiodeSource::Forum:
        return QStringLiteral(" В документации %1 порогов для диодов нет: они взяты из ответа "
                              "инженера TI на форуме TI E2E (20 мкФ на выходе, 10 мкФ и 25 В "
                              "для Cadj).")
            .arg(chip);
    case DiodeSource::Analogy:
        return QStringLiteral(" В документации %1 диода нет: он взят по аналогии с LM1117.")
            .arg(chip);
    }
    // Reached only with a value outside the listed sources, since each case returns.
    return {};
}

// The typed capacitor and its rating, each judged.
void TypedRows(QList<Figure>& figures, const QString& key, const QString& what,
               const QString& ratingWhat, const CapacitorAdvice& c, const Check& check,
               const QString& advice, const Check& ratingCheck)
{
    // A typed 0 means that no capacitor is fitted, which differs from an empty field. When the
    // check applies, 0 is judged and shown as "нет"; when it doesn't, only a positive value gets a
    // row, marked as not judged.
    if (c.typed && check.absence == Absence::None)
        figures << Judged(Plain(key + QStringLiteral("Typed"), what + QStringLiteral(", ваш"),
                                *c.typed > 0 ? Capacitance(*c.typed) : QStringLiteral("нет")),
                          check, advice);
    else if (c.typed && *c.typed > 0)
        figures << Plain(key + QStringLiteral("Typed"), what + QStringLiteral(", ваш"),
                         Capacitance(*c.typed) + QStringLiteral(" (не оценивается)"));
    if (c.typedRating && ratingCheck.absence == Absence::None) {
        // This advice hides the parameter of the same name, which belongs to the capacitance row.
        // It is still a pattern here: its %1 is filled with the rating to buy when the row is
        // made. The two wordings separate a voltage above the rating from one merely above 0.9 of
        // it: for a 25 V part, 26 V is the first case and 23 V, past 22.5 V, the second.
        const QString advice =
            ratingCheck.reason == Reason::RatingExceeded
                ? QStringLiteral("Напряжение на конденсаторе выше его номинала: он пробьётся "
                                 "или вздуется. Возьмите %1.")
                : QStringLiteral("Конденсатор работает выше 0,9 номинала и быстрее стареет. "
                                 "Возьмите %1.");
        // Falls back on the same 0.9 rule as RatingText, so the advice row and the typed row name
        // the same rating.
        const QString take = c.rating ? QStringLiteral("на %1").arg(Volts(*c.rating))
                                      : QStringLiteral("не меньше чем на %1")
                                            .arg(Volts(RoundedUp(c.voltage.value_or(0) / 0.9)));
        figures << Judged(Plain(key + QStringLiteral("Rating"), ratingWhat,
                                QStringLiteral("%1 (на нём до %2)")
                                    .arg(Volts(*c.typedRating), Volts(c.voltage.value_or(0)))),
                          ratingCheck, advice.arg(take));
    } else if (c.typedRating && !c.voltage) {
        // The rating was typed but the voltage across the capacitor is unknown. The row still
        // appears, so that the typed value doesn't vanish without a word.
        figures << Plain(key + QStringLiteral("Rating"), ratingWhat,
                         Volts(*c.typedRating) +
                             QStringLiteral(" (не оценивается: напряжение на нём неизвестно)"));
    }
}

// Returns a phrase without a full stop, because the caller continues it with a comma and the
// voltage rating.
QString OutputAdvice(const AroundChipSection& s)
{
    const CapacitorAdvice& c = s.output;
    // Prepared ahead of the branch because the optional and the required wording both insert it
    // after the tantalum value.
    const QString aluminium =
        c.aluminium ? QStringLiteral(" или %1 алюминиевый").arg(Capacitance(*c.aluminium))
                    : QString();
    // An optional capacitor returns here, so the ESR limits and the remarks about Cadj are given
    // only for a required one.
    if (!c.needed) {
        QString text = QStringLiteral("не обязателен: %1 танталовый%2 улучшает реакцию на скачки "
                                      "нагрузки")
                           .arg(Capacitance(c.value.value_or(0)), aluminium);
        return text;
    }
    QString text = QStringLiteral("обязателен: не меньше %1 танталовый%2")
                       .arg(Capacitance(c.value.value_or(0)), aluminium);
    // Needs both limits. The lower is printed as a bare number because the ohms after the upper
    // one serve for the pair.
    if (s.esrMin && s.esrMax)
        text += QStringLiteral(", ЭПС от %1 до %2").arg(Number(*s.esrMin, Digits), Ohms(*s.esrMax));
    // outputPlain is the value asked for without Cadj. If that is 10 uF and the value with Cadj
    // fitted is 22 uF, the reader learns where the larger figure comes from; if the two are equal,
    // there is nothing to explain. Without Cadj, a low-dropout chip gets a pointer to the Cadj row
    // instead.
    if (s.adjustFitted && s.outputPlain && c.value && *c.value != *s.outputPlain)
        text += QStringLiteral(" — столько, потому что стоит Cadj");
    else if (!s.adjustFitted && s.lowDropout)
        text += QStringLiteral(" (с Cadj больше: смотрите ниже)");
    return text;
}

}  // namespace

QString Capacitance(double farads)
{
    // Microfarads from 0.01 uF up, picofarads below: 10 nF prints as 0.01 uF and 4.7 nF as 4700
    // pF. The small tolerance keeps a value that is 0.01 uF but for rounding error on the
    // microfarad side.
    if (farads >= 0.01e-6 * (1 - 1e-9))
        return WithUnit(Number(farads * 1e6, Digits), u"мкФ");
    return WithUnit(Number(farads * 1e12, Digits), u"пФ");
}

// Adds the rows in a fixed order: input, output and Cadj capacitors, each followed by the typed
// part's rows, then the two diodes, the ripple and the soft start. The needs and verdicts were
// settled in the result beforehand; this code words them and does only small sums, such as a
// rating or a ripple with Cadj.
Section AroundChipTexts(const Texts& texts)
{
    const AroundChipSection& s = texts.result.aroundChip;
    Section section{QStringLiteral("parts"), QStringLiteral("Детали вокруг микросхемы"), {}};
    // A section that was not worked out keeps its key and title but has no rows, and its other
    // fields are not read.
    if (!s.worked)
        return section;
    // A reference, so that the rows appended here and in TypedRows land in the section that is
    // returned.
    QList<Figure>& figures = section.figures;
    const QString chip = QString::fromStdString(texts.result.chip.name);
    const QString unknownChip = QStringLiteral("нет данных: по документации своей микросхемы");
    // Starts with a space because it is appended to a finished sentence of the input or output
    // capacitor's advice.
    const QString polarity = s.negative ? QStringLiteral(" Стабилизатор отрицательный: плюс "
                                                         "электролитических конденсаторов — к "
                                                         "общему проводу.")
                                        : QString();

    // The input capacitor.
    {
        const CapacitorAdvice& c = s.input;
        // The smaller ceramic value is mentioned only if it differs from the tantalum one: 1 uF
        // with a least of 0.1 uF names both, equal values name one. The comparison reads the value
        // directly, so whatever sets least must set value too.
        QString value = !c.known ? unknownChip
                                 : Capacitance(c.value.value_or(0)) +
                                       (c.least && *c.least != *c.value
                                            ? QStringLiteral(" танталовый или %1 керамический")
                                                  .arg(Capacitance(*c.least))
                                            : QStringLiteral(" танталовый"));
        value += QStringLiteral(", ") +
                 RatingText(c, QStringLiteral("напряжение подберите по наибольшему входному "
                                              "(оно не задано)"));
        Figure figure = Plain(QStringLiteral("partsInput"),
                              QStringLiteral("Конденсатор на входе (ВХ–общий)"), value);
        // For an unknown chip the row already points to its datasheet, and no claim is made about
        // when the capacitor is needed.
        if (c.known)
            figure.advice =
                (s.inputNeededBeyond
                     ? QStringLiteral("Нужен, если микросхема стоит дальше %1 от конденсатора "
                                      "фильтра: индуктивность проводов может её возбудить.")
                           .arg(Centimetres(*s.inputNeededBeyond))
                     : QStringLiteral("Нужен всегда, ставьте у самых выводов микросхемы.")) +
                polarity;
        figures << figure;
        // The advice is built whatever the verdict. It quotes least, the smallest value the
        // datasheet accepts, not the larger recommended one, so that a typed ceramic capacitor is
        // not measured against the tantalum figure.
        TypedRows(figures, QStringLiteral("partsInput"), QStringLiteral("Конденсатор на входе"),
                  QStringLiteral("Напряжение конденсатора на входе, ваше"), c, s.inputCheck,
                  QStringLiteral("Меньше, чем просит документация (%1): %2")
                      .arg(Capacitance(c.least.value_or(0)),
                           s.inputNeededBeyond
                               ? QStringLiteral("если до конденсатора фильтра больше %1, "
                                                "стабилизатор может возбудиться.")
                                     .arg(Centimetres(*s.inputNeededBeyond))
                               : QStringLiteral("стабилизатор может возбудиться.")),
                  s.inputRatingCheck);
    }

    // The output capacitor.
    {
        const CapacitorAdvice& c = s.output;
        // OutputAdvice is called only for a known chip; the rating phrase follows in either case,
        // since the voltage doesn't depend on the chip's data.
        QString value = c.known ? OutputAdvice(s) : unknownChip;
        value += QStringLiteral(", ") +
                 RatingText(c, QStringLiteral("напряжение подберите по выходному"));
        Figure figure = Plain(QStringLiteral("partsOutput"),
                              QStringLiteral("Конденсатор на выходе (ВЫХ–общий)"), value);
        // The advice follows how much is known. A required capacitor gets a warning that depends
        // on whether ESR limits are given, are unpublished or don't matter; an optional one gets a
        // warning only if there is a band of values that ring; an unknown chip gets general
        // guidance. An optional capacitor with no such band has no advice at all.
        if (c.known && c.needed)
            figure.advice =
                (s.esrMin ? QStringLiteral("Без него, с меньшей ёмкостью или с ЭПС "
                                           "вне этих пределов стабилизатор "
                                           "возбуждается; керамический не годится.")
                 : s.esrUnpublished ? QStringLiteral("Без него стабилизатор возбуждается; нужен "
                                                     "конденсатор с заметным ЭПС, керамический не "
                                                     "годится.")
                                    : QStringLiteral("Без него стабилизатор возбуждается.")) +
                polarity;
        else if (c.known && s.ringingLow && s.ringingHigh)
            figure.advice = QStringLiteral("Один конденсатор от %1 до %2 без большего рядом даёт "
                                           "звон на выходе.")
                                .arg(Capacitance(*s.ringingLow), Capacitance(*s.ringingHigh)) +
                            polarity;
        else if (!c.known)
            figure.advice = QStringLiteral("Многим стабилизаторам с малым падением без "
                                           "выходного конденсатора нужной ёмкости и ЭПС не "
                                           "обойтись: посмотрите в документации.");
        figures << figure;
        // Worded from the verdict's reason, because one typed capacitor can be wrong in several
        // ways, each with its own remedy. Other reasons leave it empty.
        QString advice;
        switch (s.outputCheck.reason) {
        // Both reasons have the same remedy, the required value. The second adds that the value is
        // this large because Cadj is fitted, so that the user can see that removing Cadj is
        // another way out.
        case Reason::OutputCapacitorMissing:
        case Reason::OutputCapacitorForAdjust:
            advice = QStringLiteral("Стабилизатор возбудится: нужен не меньше %1%2.")
                         .arg(Capacitance(c.value.value_or(0)),
                              s.outputCheck.reason == Reason::OutputCapacitorForAdjust
                                  ? QStringLiteral(" — столько просит документация, когда стоит "
                                                   "Cadj")
                                  : QString());
            break;
        // The capacitance would do for tantalum but not for aluminium, so the text gives the
        // aluminium minimum instead of repeating the tantalum one.
        case Reason::OutputCapacitorTantalumOnly:
            advice = QStringLiteral("Годится только %1танталовый; алюминиевый нужен не меньше %2.")
                         .arg(texts.result.chip.id == Chip::LM337 ? QStringLiteral("твёрдый ")
                                                                  : QString(),
                              Capacitance(c.aluminium.value_or(0)));
            break;
        // The remedy goes both ways, as an optional capacitor may be enlarged or simply left out.
        case Reason::OutputCapacitorRings:
            advice = QStringLiteral("Один такой конденсатор на выходе даёт звон: возьмите %1 "
                                    "танталовый или уберите его.")
                         .arg(Capacitance(c.value.value_or(0)));
            break;
        default: break;
        }
        TypedRows(figures, QStringLiteral("partsOutput"), QStringLiteral("Конденсатор на выходе"),
                  QStringLiteral("Напряжение конденсатора на выходе, ваше"), c, s.outputCheck,
                  advice, s.outputRatingCheck);
    }

    // Cadj: its rule from R2 and the ripple's frequency.
    if (s.adjustRule) {
        // The rule makes the capacitor's reactance at the ripple frequency smaller than R2: C >
        // 1/(2π·f·R2). With R2 = 240 ohms and 100 Hz that is 6.63 uF; with one pulse per 50 Hz
        // period it doubles to 13.3 uF.
        const CapacitorAdvice& c = s.adjust;
        // With the input voltage typed by hand nothing is known of the rectifier, so the text
        // states the assumption behind the frequency instead of presenting it as a fact of the
        // circuit.
        const QString how =
            s.assumed ? QStringLiteral("двухполупериодное выпрямление, 50 Гц: входное напряжение "
                                       "задано вручную")
                      : QStringLiteral("%1 за период сети %2 Гц")
                            .arg(s.pulses == 1 ? QStringLiteral("один импульс")
                                               : QStringLiteral("два импульса"),
                                 Number(s.frequency, Digits));
        // The ripple frequency, not the mains one: two pulses per period at 50 Hz give 100 Hz.
        const QString hertz = WithUnit(Number(s.pulses * s.frequency, Digits), u"Гц");
        // Shows the formula with its figures, so that the user can check it, then the value to
        // buy. The bound is rounded up because the capacitor must be greater than it. The phrase
        // ends with a comma for the rating that follows.
        QString value = QStringLiteral("больше %1 = 1/(2π·%2·R2) при R2 = %3 (%4); возьмите %5, ")
                            .arg(Capacitance(RoundedUp(*s.adjustRule)), hertz, Ohms(s.r2), how,
                                 Capacitance(c.value.value_or(0)));
        value += RatingText(c, QStringLiteral("напряжение подберите по выходному"));
        Figure figure = Plain(QStringLiteral("partsAdjust"),
                              QStringLiteral("Конденсатор Cadj (РЕГ–общий)"), value);
        // The 66 dB here and in the typed row below are the same promise and have to change
        // together.
        figure.advice = QStringLiteral("Не обязателен. Шунтирует R2 для пульсаций: его "
                                       "сопротивление на частоте пульсаций должно быть меньше "
                                       "R2, тогда подавление не меньше %1.")
                            .arg(Decibels(66));
        figures << figure;
        // Judged against the bound itself, not the value recommended above, so the text quotes the
        // bound.
        TypedRows(figures, QStringLiteral("partsAdjust"), QStringLiteral("Конденсатор Cadj"),
                  QStringLiteral("Напряжение Cadj, ваше"), c, s.adjustCheck,
                  QStringLiteral("Меньше %1: на частоте пульсаций он не шунтирует R2, и подавление "
                                 "пульсаций не достигает %2.")
                      .arg(Capacitance(RoundedUp(*s.adjustRule)), Decibels(66)),
                  s.adjustRatingCheck);
    }

    // The protection diodes.
    const QString part = QString::fromStdString(s.diodePart);
    // Both diode rows end with this remark, as their thresholds come from the same source.
    const QString source = DiodeSourceText(s, chip);
    {
        QString value, advice;
        // In normal work the input is above the output and this diode is reverse biased. It
        // conducts when the input collapses and the output capacitor would otherwise discharge
        // through the chip.
        const QString place = Place(s.negative, QStringLiteral("ВЫХ"), QStringLiteral("ВХ"));
        // The wording keeps the limit's own sense: "от" includes the threshold itself, "больше"
        // doesn't. The text is reused in each advice below, so the distinction has to be made
        // once, here.
        const QString threshold =
            s.outputDiodeAbove
                ? (s.outputDiodeFromValue ? QStringLiteral("от %1") : QStringLiteral("больше %1"))
                      .arg(Capacitance(*s.outputDiodeAbove))
                : QString();
        // The capacitance the diode's need was weighed against, which may be the typed capacitor
        // or the advised one; the last case below tells them apart.
        const QString seen =
            s.outputCapacitorSeen ? Capacitance(*s.outputCapacitorSeen) : QStringLiteral("нет");
        switch (s.outputDiode) {
        case DiodeNeed::Yes:
            value = QStringLiteral("нужен: %1, %2").arg(part, place);
            advice = QStringLiteral("На выходе %1 — %2: при замыкании входа конденсатор "
                                    "разрядится через микросхему и повредит её, диод проводит "
                                    "этот ток в обход.")
                         .arg(seen, threshold);
            break;
        case DiodeNeed::IfInputShorted:
            value = QStringLiteral("нужен, если вход может замкнуться: %1, %2").arg(part, place);
            advice = QStringLiteral("На выходе %1 — %2: если вход может оказаться замкнут на "
                                    "общий, конденсатор разрядится через микросхему.")
                         .arg(seen, threshold);
            break;
        default:
            value = QStringLiteral("не нужен");
            // Explains why no diode is needed as far as the data allow: nothing without a
            // threshold, the typed capacitor against it, the advised capacitor against it, or the
            // threshold alone when no capacitance is known.
            advice = !s.outputDiodeAbove ? QString()
                     : s.output.typed ? QStringLiteral("На выходе %1; диод нужен при ёмкости %2.")
                                            .arg(seen, threshold)
                     : s.outputCapacitorSeen
                         ? QStringLiteral("С советуемыми %1 на выходе; диод нужен при ёмкости %2.")
                               .arg(seen, threshold)
                         : QStringLiteral("Диод нужен при ёмкости на выходе %1.").arg(threshold);
            break;
        }
        Figure figure = Plain(QStringLiteral("partsOutputDiode"),
                              QStringLiteral("Защитный диод ВЫХ–ВХ"), value);
        figure.advice = advice + source;
        figures << figure;
    }
    // Without a voltage or a capacitance threshold there is nothing to say about this diode, so
    // the whole row is left out.
    if (s.adjust.known && (s.adjustDiodeOutput || s.adjustDiodeCapacitor)) {
        QString value;
        const QString place = Place(s.negative, QStringLiteral("РЕГ"), QStringLiteral("ВЫХ"));
        QStringList why;
        // Compares magnitudes, which is why a negative regulator needs no separate test; the sign
        // comes back in the wording.
        if (s.adjustDiodeOutput && s.outputTop && *s.outputTop > *s.adjustDiodeOutput)
            why << QStringLiteral("выход %1 — %2")
                       .arg(texts.volts(*s.outputTop), Beyond(s.negative, *s.adjustDiodeOutput));
        // The tolerance keeps a capacitor equal to the limit, such as 10 uF against 10 uF, from
        // counting as larger through rounding error.
        if (s.adjustDiodeCapacitor && s.adjustCapacitorSeen &&
            *s.adjustCapacitorSeen > *s.adjustDiodeCapacitor * (1 + 1e-9))
            why << QStringLiteral("Cadj %1 больше %2")
                       .arg(Capacitance(*s.adjustCapacitorSeen),
                            Capacitance(*s.adjustDiodeCapacitor));
        QString advice;
        // The verdict comes ready from the result, while the reasons above are found again from
        // the thresholds. A change to either rule has to be made in both places, or the row would
        // contradict its own advice.
        switch (s.adjustDiode) {
        case DiodeNeed::Yes: value = QStringLiteral("нужен: %1, %2").arg(part, place); break;
        case DiodeNeed::IfFitted:
            value = QStringLiteral("нужен, если поставите Cadj: %1, %2").arg(part, place);
            break;
        default: value = QStringLiteral("не нужен"); break;
        }
        // If a threshold is passed, the advice names which one and what happens; otherwise it
        // gives both thresholds, so that the user knows when the diode would become necessary.
        if (!why.isEmpty())
            advice = QStringLiteral("С Cadj: %1 — при замыкании выхода Cadj разрядится через "
                                    "вывод регулировки, диод проводит этот ток в обход.")
                         .arg(why.join(QStringLiteral(", ")));
        else
            advice = QStringLiteral("С Cadj диод нужен при выходе %1 или Cadj больше %2.")
                         .arg(Beyond(s.negative, s.adjustDiodeOutput.value_or(0)),
                              Capacitance(s.adjustDiodeCapacitor.value_or(0)));
        Figure figure = Plain(QStringLiteral("partsAdjustDiode"),
                              QStringLiteral("Защитный диод РЕГ–ВЫХ"), value);
        figure.advice = advice + source;
        figures << figure;
    }

    // The ripple at the output.
    {
        QString value;
        // Four cases, from least known to most useful: no rejection figure, a calculated output
        // ripple, and, when the input ripple is unknown, the rejection alone with or without the
        // figure for Cadj. The later branches read rejectionBypassed unchecked, so it has to be
        // set whenever rejection is.
        if (!s.rejection) {
            value = s.ownChip ? QStringLiteral("нет данных о подавлении пульсаций своей микросхемы")
                              : QStringLiteral("не рассчитаны: нужно выходное напряжение");
        } else if (s.outputRipple) {
            // Quotes the rejection actually used, so that the input ripple and the decibels
            // account for the result: 1 V at the input with 60 dB leaves 1 mV.
            value =
                QStringLiteral("%1 размах (на входе %2, подавление %3 %4)")
                    .arg(MilliVolts(*s.outputRipple), Volts(s.inputRipple.value_or(0)),
                         Decibels(*s.rejectionUsed),
                         s.adjustEffective ? QStringLiteral("с Cadj") : QStringLiteral("без Cadj"));
            // Shows what Cadj would gain, but only if it isn't already effective and would really
            // improve the rejection. Decibels of a voltage ratio are divided by 20, so 2 V with 80
            // dB gives 0.2 mV.
            if (!s.adjustEffective && *s.rejectionBypassed > *s.rejection)
                value += QStringLiteral("; с Cadj было бы %1")
                             .arg(MilliVolts(*s.inputRipple *
                                             std::pow(10.0, -*s.rejectionBypassed / 20)));
        } else if (!texts.voltage() || *s.rejectionBypassed <= *s.rejection) {
            // A second figure for Cadj would mislead where it brings no improvement, so the plain
            // rejection stands alone.
            value =
                QStringLiteral("подавление %1 при выходе %2; пульсации на входе известны, когда "
                               "входное напряжение рассчитано от сети")
                    .arg(Decibels(*s.rejection), texts.volts(s.rippleOutput.value_or(0)));
        } else {
            value = QStringLiteral("подавление %1 без Cadj, %2 с Cadj при выходе %3; пульсации "
                                   "на входе известны, когда входное напряжение рассчитано от "
                                   "сети")
                        .arg(Decibels(*s.rejection), Decibels(*s.rejectionBypassed),
                             texts.volts(s.rippleOutput.value_or(0)));
        }
        Figure figure =
            Plain(QStringLiteral("partsRipple"), QStringLiteral("Пульсации на выходе"), value);
        // The ripple is judged only if the check could be made. If a limit was given but the
        // output ripple couldn't be calculated, the advice says which input is lacking, so that
        // the limit isn't silently ignored.
        if (s.rippleCheck.absence == Absence::None) {
            figure = Judged(figure, s.rippleCheck,
                            QStringLiteral("Больше допустимых %1: поставьте Cadj, возьмите "
                                           "конденсатор фильтра больше или добавьте запас по "
                                           "напряжению.")
                                .arg(MilliVolts(s.acceptedRipple.value_or(0))));
        } else if (s.acceptedRipple && !s.outputRipple) {
            figure.advice = QStringLiteral("Чтобы сравнить с допустимыми %1, нужны пульсации на "
                                           "входе: рассчитайте входное напряжение от сети.")
                                .arg(MilliVolts(*s.acceptedRipple));
        }
        figures << figure;
    }

    // Added to each section that was worked out, as an option without a verdict. The transistor's
    // type follows the regulator's polarity, because it has to pull the adjust pin towards common
    // from the opposite side.
    Figure start = Plain(
        QStringLiteral("partsSoftStart"), QStringLiteral("Плавный пуск"),
        QStringLiteral("по желанию: транзистор %1 от РЕГ к общему, в базе конденсатор на общий и "
                       "резистор к выходу, диод разряжает конденсатор при выключении; выход "
                       "начинает примерно с %2")
            .arg(s.negative ? QStringLiteral("n-p-n") : QStringLiteral("p-n-p"),
                 texts.volts(SoftStartVoltage)));
    // No capacitor value is proposed because there is no formula to size it from.
    start.advice = QStringLiteral("Время нарастания в документации не указано (формулы нет): "
                                  "подберите конденсатор на макете.");
    figures << start;
    return section;
}

}  // namespace trinor::check

// The section "Точная настройка": the trimmer, better R2/R1 pairs and two resistors for one.
#include "FigureTexts.h"
#include "InputFields.h"
#include "TextFormat.h"

using namespace trinor::design;

namespace trinor::check {
namespace {

// Has three outcomes: a trimmer was found and gives two rows; the search was made but failed,
// giving one judged row with the cause; or there was nothing to search with, and AbsentFigure
// decides whether a row appears.
void TrimmerTexts(const Texts& texts, Section& section)
{
    const TuningSection& tuning = texts.result.tuning;
    const QString caption = QStringLiteral("Подстроечный резистор вместо R1");
    if (tuning.trimmer) {
        const Trimmer& trimmer = *tuning.trimmer;
        // Without a fixed resistor the trimmer makes up the whole of R1, and the text says so
        // explicitly.
        const QString value =
            trimmer.fixedR1
                ? QStringLiteral("%1 + подстроечный %2")
                      .arg(Ohms(*trimmer.fixedR1), Ohms(trimmer.trimmer))
                : QStringLiteral("подстроечный %1 (без постоянного)").arg(Ohms(trimmer.trimmer));
        Figure figure =
            Judged(Plain(QStringLiteral("trimmer"), caption, value), tuning.check, QString());
        // How to fit it, even when all is well.
        figure.advice = QStringLiteral(
            "Подстроечный включите реостатом (движок соединён с крайним выводом) и перед "
            "первым включением поставьте его на наименьшее сопротивление.");
        // The take carries what is needed to put this choice into the design. Both tolerances go
        // with it, taken from the spread section of the same result, so they match the figures
        // shown.
        figure.take = TakeTrimmer(texts.design(), trimmer, texts.result.spread.toleranceR1,
                                  texts.result.spread.toleranceR2);
        section.figures << figure;
        // A plain row with no verdict or take of its own: it only reports the range that can be
        // set in the worst case.
        section.figures << Plain(
            QStringLiteral("trimRange"), QStringLiteral("Можно установить, худший случай"),
            QStringLiteral("от %1 до %2")
                .arg(texts.volts(trimmer.rangeLow), texts.volts(trimmer.rangeHigh)));
    } else if (tuning.check.absence == Absence::None) {
        // If the target is not above the largest reference voltage, no resistor helps, as the
        // output cannot be set below the reference. Otherwise the trimmer's span is what falls
        // short, and a smaller R2 is advised. For a negative chip "lower" is replaced by "closer
        // to zero", since −1 V is numerically higher than −1.3 V.
        const QString advice =
            tuning.check.reason == Reason::TargetAtOrBelowVrefMax
                ? QStringLiteral("Напряжение %1 и %2 не гарантирует никакая подстройка: "
                                 "опорное напряжение микросхемы может быть выше.")
                      .arg(texts.volts(texts.result.chip.vrefMax),
                           texts.result.chip.negative ? QStringLiteral("ближе к нулю")
                                                      : QStringLiteral("ниже"))
                : QStringLiteral("Даже самый большой подстроечный не перекрывает нужный "
                                 "диапазон: возьмите R2 меньше.");
        section.figures << Judged(
            Plain(QStringLiteral("trimmer"), caption, QStringLiteral("не подобрать")), tuning.check,
            advice);
    } else if (auto absent =
                   AbsentFigure(texts, QStringLiteral("trimmer"), caption, tuning.check)) {
        section.figures << *absent;
    }
}

void PairTexts(const Texts& texts, Section& section)
{
    const TuningSection& tuning = texts.result.tuning;
    // Keys and captions count from one, so the first pair is "pair1" and "№ 1". The model's order
    // is kept.
    for (std::size_t i = 0; i < tuning.bestPairs.size(); ++i) {
        const DividerPair& pair = tuning.bestPairs[i];
        Figure figure =
            Plain(QStringLiteral("pair%1").arg(i + 1), QStringLiteral("Пара R2/R1 № %1").arg(i + 1),
                  QStringLiteral("R2 = %1, R1 = %2: %3 (%4)")
                      .arg(Ohms(pair.r2), Ohms(pair.r1), texts.volts(pair.typical),
                           SignedPercent(pair.errorPercent)));
        figure.take = TakePair(texts.design(), pair, texts.result.spread.toleranceR1,
                               texts.result.spread.toleranceR2);
        section.figures << figure;
    }
    // One explanatory row replaces the pairs, but only if the model supplied both the load that
    // would help and the ceiling for R2. Otherwise an empty list adds nothing.
    if (tuning.bestPairs.empty() && tuning.pairsNeedLoad && tuning.pairsCeiling) {
        const double needed = texts.result.minimumLoad.chipMaximum;
        // The ceiling is rounded down, so an R2 of the printed value still draws enough current
        // through the divider.
        Figure figure = Plain(QStringLiteral("pairs"), QStringLiteral("Пары R2/R1"),
                              QStringLiteral("не подобрать: чтобы делитель дал %1, R2 должен "
                                             "быть не больше %2")
                                  .arg(MilliAmps(needed), Ohms(RoundedDown(*tuning.pairsCeiling))));
        // The load is a minimum and is rounded up: 3.2146 mA becomes 3.215 mA. Rounding works on
        // significant digits, so doing it in amperes before the conversion to milliamperes gives
        // the same figure.
        figure.advice = QStringLiteral("Если выход всегда нагружен, укажите это в поле %1: "
                                       "с нагрузкой от %2 пары найдутся.")
                            .arg(Quoted(texts.name(Input::MinimumLoad)),
                                 MilliAmps(RoundedUp(*tuning.pairsNeedLoad)));
        section.figures << figure;
    }
}

// One resistor of the series, and two for one only where the model found them closer.
void TwoForOneTexts(const Texts& texts, Section& section)
{
    const TuningSection& tuning = texts.result.tuning;
    // The single resistor is the yardstick for the pairs. Without it none of these rows appear,
    // including the closing remark that compares the two.
    if (!tuning.single)
        return;
    // Shared by all three kinds of choice so that they can be compared directly: the value, its
    // deviation from the exact R1, and the typical output it gives.
    const auto choice = [&texts](const R1Choice& found, const QString& value) {
        return QStringLiteral("%1 (%2 от R1), %3")
            .arg(value, SignedPercent(found.errorPercent), texts.output(found.typical));
    };
    Figure single = Plain(QStringLiteral("single"), QStringLiteral("Один резистор ряда"),
                          choice(*tuning.single, Ohms(tuning.single->value)));
    single.take = TakeR1(texts.design(), *tuning.single);
    section.figures << single;
    // Series and parallel differ only in the sign between the resistors: 1 kOhm and 47 Ohm in
    // series make 1.047 kOhm, two of 1.2 kOhm in parallel make 600 Ohm.
    const auto pair = [&](const QString& key, const QString& caption,
                          const std::optional<R1Choice>& found, QStringView joint) {
        if (!found)
            return;
        Figure figure = Plain(
            key, caption,
            choice(*found, QStringLiteral("%1 %2 %3 = %4")
                               .arg(Ohms(found->ra), joint, Ohms(found->rb), Ohms(found->value))));
        figure.take = TakeR1(texts.design(), *found);
        section.figures << figure;
    };
    pair(QStringLiteral("seriesPair"), QStringLiteral("R1 из двух, последовательно"),
         tuning.seriesPair, u"+");
    pair(QStringLiteral("parallelPair"), QStringLiteral("R1 из двух, параллельно"),
         tuning.parallelPair, u"‖");
    // Said only when both combinations are missing. If just one was found, its row stands and the
    // other is passed over silently.
    if (!tuning.seriesPair && !tuning.parallelPair)
        section.figures << Plain(QStringLiteral("twoForOne"), QStringLiteral("R1 из двух"),
                                 QStringLiteral("не ближе: один резистор ряда так же близок к R1, "
                                                "как два"));
}

}  // namespace

Section TuningTexts(const Texts& texts)
{
    const TuningSection& tuning = texts.result.tuning;
    Section section{QStringLiteral("tuning"), QStringLiteral("Точная настройка"), {}};
    // The trimmer and the R2/R1 pairs belong to voltage mode. In current mode a row for R1 is
    // added first only if there is a problem to report.
    if (texts.voltage()) {
        TrimmerTexts(texts, section);
        PairTexts(texts, section);
    } else if (tuning.check.absence == Absence::None && tuning.check.verdict != Verdict::Fine) {
        // The adjustment pin's own current flows into the load as well, so a target no larger than
        // it leaves nothing for R1 to set. A fine check does not enter here but goes on to the
        // AbsentFigure test below.
        section.figures << Judged(
            Plain(QStringLiteral("r1"), QStringLiteral("R1"), QStringLiteral("не подобрать")),
            tuning.check,
            QStringLiteral("Ток %1 и меньше даёт один ток вывода регулировки: задайте ток больше.")
                .arg(MicroAmps(texts.result.chip.iadjTyp)));
    } else if (auto absent =
                   AbsentFigure(texts, QStringLiteral("r1"), QStringLiteral("R1"), tuning.check)) {
        section.figures << *absent;
    }
    // Runs in both modes and comes last; it returns at once when the model has no single resistor
    // to offer.
    TwoForOneTexts(texts, section);
    return section;
}

}  // namespace trinor::check

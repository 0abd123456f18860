#include "CheckTexts.h"

#include "FigureTexts.h"
#include "TextFormat.h"

using namespace trinor::design;

namespace trinor::check {

QString VerdictWord(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Fine: return QStringLiteral("норма");
    case Verdict::Caution: return QStringLiteral("внимание");
    case Verdict::Problem: return QStringLiteral("проблема");
    }
    return {};
}

namespace {

QString SeriesText(Series series) { return QString::fromLatin1(SeriesName(series)); }

QString Status(const MainCalculation& calculation)
{
    const Calculation& last = calculation.last;
    const bool voltage = last.mode == Mode::Voltage;
    if (!calculation.done)
        return voltage ? QStringLiteral("Нужен расчёт: задайте в главном окне выходное напряжение "
                                        "и нажмите «Считать !».")
                       : QStringLiteral("Нужен расчёт: задайте в главном окне выходной ток и "
                                        "нажмите «Считать !».");
    const QString series = SeriesText(last.series);
    const QString r1 = last.nominalR1
                           ? QStringLiteral("R1 = %1 (ряд %2)").arg(Ohms(*last.nominalR1), series)
                           : QStringLiteral("R1 в ряду %1 не найден").arg(series);
    if (voltage)
        return QStringLiteral("Стабилизатор напряжения %1: R2 = %2, %3.")
            .arg(Volts(last.target), Ohms(last.r2), r1);
    return QStringLiteral("Стабилизатор тока %1: %2.").arg(MilliAmps(last.target), r1);
}

// The scale's unit: volts for the voltage regulator, milliamperes for the current regulator.
double InUnit(const Calculation& last, double value)
{
    return last.mode == Mode::Voltage ? value : value * 1e3;
}

std::optional<BandScale> Scale(const Calculation& last, Chip chip, const Result& result)
{
    if (!result.spread.band)
        return std::nullopt;
    const bool voltage = last.mode == Mode::Voltage;
    const auto row = [&last](const QString& label, const design::Band& band) {
        return ScaleRow{label, InUnit(last, band.low), InUnit(last, band.typical),
                        InUnit(last, band.high)};
    };
    const double t1 = result.spread.toleranceR1 * 100;
    const double t2 = result.spread.toleranceR2 * 100;
    QString tolerance = Percent(t1);
    if (voltage && t2 != t1)
        tolerance = WithUnit(Number(t1, 3) + u'/' + Number(t2, 3), u"%");
    BandScale scale;
    scale.target = InUnit(last, last.target);
    scale.unit = voltage ? QStringLiteral("В") : QStringLiteral("мА");
    scale.chosen =
        row(SeriesText(last.series) + QStringLiteral(", ") + tolerance, *result.spread.band);
    for (const SeriesBand& each : BandsOfAllSeries(last, chip))
        if (each.band)
            scale.series << row(SeriesText(each.series) + QStringLiteral(", ") +
                                    Percent(each.tolerance * 100),
                                *each.band);
    return scale;
}

}  // namespace

CheckView Present(const MainCalculation& calculation, const CheckInputs& inputs)
{
    CheckView view;
    view.status = Status(calculation);
    if (!calculation.done)
        return view;
    const Result result = RunCheck(calculation.last, inputs);
    const Texts texts{calculation.last, result};
    view.overall = result.overall;
    if (!result.inputErrors.empty())
        view.sections << InputErrorSection(texts);
    view.sections << SpreadSectionTexts(texts) << MinimumLoadTexts(texts) << TuningTexts(texts)
                  << HeatTexts(texts);
    view.scale = Scale(calculation.last, inputs.chip, result);
    if (!view.scale)  // the band's own figure says why it is missing
        for (const Section& section : view.sections)
            for (const Figure& figure : section.figures)
                if (figure.key == QStringLiteral("band"))
                    view.pictureNote = QStringLiteral("Разброс ") + figure.value;
    view.summary = SummaryOf(view.sections);
    return view;
}

QList<SummaryLine> SummaryOf(const QList<Section>& sections)
{
    QList<SummaryLine> summary;
    for (const Verdict wanted : {Verdict::Problem, Verdict::Caution})
        for (const Section& section : sections)
            for (const Figure& figure : section.figures)
                if (figure.verdict == wanted)
                    summary << SummaryLine{
                        figure.key,
                        QStringLiteral("%1: %2 — %3")
                            .arg(section.title, figure.caption, VerdictWord(wanted)),
                        wanted};
    return summary;
}

QString OverallLine(Verdict overall) { return QStringLiteral("Итог: ") + VerdictWord(overall); }

QStringList BandLines(const BandScale& scale)
{
    QStringList lines{QStringLiteral("Разброс по рядам (заданное %1):")
                          .arg(WithUnit(Number(scale.target, Digits), scale.unit))};
    const auto line = [&scale](const ScaleRow& row, const QString& label) {
        return QStringLiteral("%1: от %2 до %3, типичное %4")
            .arg(label, Number(row.low, Digits), WithUnit(Number(row.high, Digits), scale.unit),
                 WithUnit(Number(row.typical, Digits), scale.unit));
    };
    lines << line(scale.chosen, scale.chosen.label + QStringLiteral(" (выбранный)"));
    for (const ScaleRow& row : scale.series)
        lines << line(row, row.label);
    return lines;
}

QString FigureLine(const Figure& figure)
{
    QString line = figure.caption + QStringLiteral(": ") + figure.value;
    if (figure.verdict)
        line += QStringLiteral(" — ") + VerdictWord(*figure.verdict);
    if (!figure.advice.isEmpty())
        line += QStringLiteral(". ") + figure.advice;
    return line;
}

}  // namespace trinor::check

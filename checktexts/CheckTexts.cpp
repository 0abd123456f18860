#include "CheckTexts.h"

#include "FigureTexts.h"
#include "TextFormat.h"

using namespace trinor::design;

namespace trinor::check {

QString ChipName(Chip chip)
{
    switch (chip) {
    case Chip::LM317: return QStringLiteral("LM317");
    case Chip::LM217: return QStringLiteral("LM217");
    case Chip::LM117: return QStringLiteral("LM117");
    }
    return {};
}

QString PackageName(Package package)
{
    switch (package) {
    case Package::TO220: return QStringLiteral("TO-220");
    case Package::TO3: return QStringLiteral("TO-3");
    case Package::D2PAK: return QStringLiteral("D²PAK");
    case Package::SOT223: return QStringLiteral("SOT-223");
    }
    return {};
}

QList<Chip> Chips() { return {Chip::LM317, Chip::LM217, Chip::LM117}; }

QList<Package> Packages()
{
    return {Package::TO220, Package::TO3, Package::D2PAK, Package::SOT223};
}

namespace {

QString Target(const Calculation& last)
{
    return last.mode == Mode::Voltage ? Volts(last.target) : MilliAmps(last.target);
}

QString Status(const MainCalculation& calculation)
{
    const Calculation& last = calculation.last;
    const bool voltage = last.mode == Mode::Voltage;
    if (!calculation.done)
        return voltage ? QStringLiteral("Нужен расчёт: задайте в главном окне выходное напряжение "
                                        "и нажмите «Считать !».")
                       : QStringLiteral("Нужен расчёт: задайте в главном окне выходной ток и "
                                        "нажмите «Считать !».");
    const QString series = QString::fromStdString(last.series);
    const QString r1 = last.nominalR1 != NoNominalR1
                           ? QStringLiteral("R1 = %1 (ряд %2)").arg(Ohms(last.nominalR1), series)
                           : QStringLiteral("R1 в ряду %1 не найден").arg(series);
    if (voltage)
        return QStringLiteral("Стабилизатор напряжения %1: R2 = %2, %3.")
            .arg(Target(last), Ohms(last.r2), r1);
    return QStringLiteral("Стабилизатор тока %1: %2.").arg(Target(last), r1);
}

// The scale's unit: volts for the voltage regulator, milliamperes for the current regulator.
double InUnit(const Calculation& last, double value)
{
    return last.mode == Mode::Voltage ? value : value * 1000;
}

std::optional<BandScale> Scale(const Calculation& last, const Result& result)
{
    if (!result.spread.band)
        return std::nullopt;
    const auto row = [&last](const QString& label, const design::Band& band) {
        return Band{label, InUnit(last, band.low), InUnit(last, band.typical),
                    InUnit(last, band.high)};
    };
    const double t1 = result.spread.toleranceR1 * 100;
    const double t2 = result.spread.toleranceR2 * 100;
    QString tolerance = Percent(t1);
    if (last.mode == Mode::Voltage && t2 != t1)
        tolerance = QStringLiteral("%1/%2 %").arg(Number(t1, 3), Number(t2, 3));
    BandScale scale;
    scale.target = InUnit(last, last.target);
    scale.unit = last.mode == Mode::Voltage ? QStringLiteral("В") : QStringLiteral("мА");
    scale.chosen = row(QString::fromStdString(last.series) + QStringLiteral(", ") + tolerance,
                       *result.spread.band);
    for (const SeriesBand& each : BandsOfAllSeries(last))
        if (each.band)
            scale.series << row(QString::fromLatin1(SeriesName(each.series)) +
                                    QStringLiteral(", ") + Percent(each.tolerance * 100),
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
    const Texts texts{calculation.last, inputs, result};
    if (!result.inputErrors.empty())
        view.sections << InputErrorSection(texts);
    view.sections << SpreadSectionTexts(texts) << MinimumLoadTexts(texts) << TuningTexts(texts)
                  << HeatTexts(texts);
    view.scale = Scale(calculation.last, result);
    return view;
}

QStringList BandLines(const BandScale& scale)
{
    QStringList lines{QStringLiteral("Разброс по рядам (заданное %1 %2):")
                          .arg(Number(scale.target, 5), scale.unit)};
    const auto line = [&scale](const Band& band, const QString& label) {
        return QStringLiteral("%1: от %2 до %3 %4, типичное %5 %4")
            .arg(label, Number(band.low, 5), Number(band.high, 5), scale.unit,
                 Number(band.typical, 5));
    };
    lines << line(scale.chosen, scale.chosen.label + QStringLiteral(" (выбранный)"));
    for (const Band& band : scale.series)
        lines << line(band, band.label);
    return lines;
}

}  // namespace trinor::check

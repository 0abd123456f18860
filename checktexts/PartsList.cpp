#include "PartsList.h"

#include "Regulators.h"
#include "TextFormat.h"
#include "WattLadder.h"
#include "formulaForLm317.h"

#include <algorithm>
#include <cmath>

using namespace trinor::design;

namespace trinor::check {
namespace {

// Rs is an E24 part of 5 %: the model sizes it so.
constexpr double SeriesResistorTolerance = 0.05;

// Locale-free numbers: "0.5", "5", "0.125".
QString Plain(double x) { return QString::number(x, 'g', 6); }

QString ToleranceText(double fraction) { return Plain(fraction * 100) + u'%'; }

// The report's rule gives the rating to buy, at least twice the power; here it is fed the
// worst-case power (highest Vref, extreme tolerances) rather than the nominal one, since a part
// list is bought for every build.
double Rating(double worstPower) { return PickWattage(worstPower); }

// The rating the program shows elsewhere for the same resistor: the main window's report (its
// nominal power, for the resistors it calculated) and the check window's "в отчёте резистор
// на ..." beside R1's worst case. Empty when nothing else shows one.
struct ShownRatings {
    std::optional<double> r1, r2;
};

ShownRatings ShownElsewhere(const MainCalculation& calculation, const CheckInputs& inputs,
                            const Result& result)
{
    ShownRatings shown;
    shown.r1 = result.heat.r1PowerRating;
    const Calculation& last = calculation.last;
    if (inputs.source != Source::MainWindow || last.mode != Mode::Voltage)
        return shown;
    try {
        // As the report works them: R1 at its exact value for the output asked, R2 across Vref.
        const double exactR1 = trinor::LowerResistorForVoltage(last.r2, last.target);
        shown.r1 = PickWattage(
            trinor::DissipatedPower(last.target - trinor::ReferenceVoltage, -1, exactR1));
        shown.r2 = PickWattage(trinor::DissipatedPower(trinor::ReferenceVoltage, -1, last.r2));
    } catch (...) {
        // No report for such a request: nothing to compare with.
    }
    return shown;
}

// The description, with the reason when the list's rating is not the one shown elsewhere.
QString WithRatingReason(const QString& description, double rating,
                         const std::optional<double>& shown)
{
    if (!shown || *shown == rating)
        return description;
    return description +
           QStringLiteral("; мощность по худшему случаю, в отчёте %1").arg(Watts(*shown));
}

// Board tools know the package by its ASCII name: "D2PAK", not "D²PAK".
QString FootprintName(const char* name)
{
    return QString::fromUtf8(name).replace(QChar(0x00B2), u'2');
}

bool WrongInput(const Result& result, std::initializer_list<Input> inputs)
{
    return std::any_of(
        result.inputErrors.begin(), result.inputErrors.end(), [&](const InputError& error) {
            return std::find(inputs.begin(), inputs.end(), error.input) != inputs.end();
        });
}

Part Resistor(const QString& reference, double ohms, double tolerance, double rating,
              const QString& description)
{
    return Part{
        reference,  ResistanceCode(ohms), QString(), ToleranceText(tolerance), Plain(rating) + u'W',
        description};
}

}  // namespace

QString ResistanceCode(double ohms)
{
    if (!(ohms > 0) || !std::isfinite(ohms))
        return {};
    // Rounded first, so that 999999.9 is "1M" and not "1000k".
    const double rounded = Plain(ohms).toDouble();
    const auto [scale, letter] = rounded < 1e3   ? std::pair{1.0, u'R'}
                                 : rounded < 1e6 ? std::pair{1e3, u'k'}
                                                 : std::pair{1e6, u'M'};
    QString digits = Plain(rounded / scale);
    const qsizetype point = digits.indexOf(u'.');
    if (point >= 0)
        digits[point] = QChar(letter);
    else if (letter != u'R')
        digits += QChar(letter);
    return digits;
}

QStringList PartsListHeader()
{
    return {QStringLiteral("Reference"), QStringLiteral("Value"), QStringLiteral("Footprint"),
            QStringLiteral("Tolerance"), QStringLiteral("Power"), QStringLiteral("Description")};
}

bool RunAsFormula(const QString& field)
{
    return !field.isEmpty() && QStringView(u"=+-@\t\r").contains(field.front());
}

QString CsvRecord(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& written : fields) {
        // A spreadsheet runs a field that starts so as a formula: an apostrophe before it
        // keeps it text, and stays visible, unlike a tab, which a reader that trims drops.
        const QString field = RunAsFormula(written) ? u'\'' + written : written;
        const bool needsQuotes = RunAsFormula(written) || field.contains(u',') ||
                                 field.contains(u'"') || field.contains(u'\n') ||
                                 field.contains(u'\r') || field.startsWith(u' ') ||
                                 field.endsWith(u' ');
        quoted << (needsQuotes ? u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"'
                               : field);
    }
    return quoted.join(u',') + QStringLiteral("\r\n");
}

QList<Part> PartsOf(const MainCalculation& calculation, const CheckInputs& inputs)
{
    const Source source = inputs.source;
    if (source == Source::MainWindow && !calculation.done)
        return {};  // nothing calculated yet
    const Result result = RunCheck(calculation.last, inputs);
    const bool voltage = source == Source::Adjustable || calculation.last.mode == Mode::Voltage;
    const double vrefMax = result.chip.vrefMax, iadjMax = result.chip.iadjMax;
    const double t1 = result.spread.toleranceR1, t2 = result.spread.toleranceR2;
    // Resistors need sound values, tolerances and chip; the spread is refused exactly then.
    const bool sound = result.spread.absence != Absence::InvalidInput;
    const ShownRatings shown = ShownElsewhere(calculation, inputs, result);

    QList<Part> parts;
    if (!WrongInput(result, {Input::Chip, Input::Package}))
        if (const PackageRow* package = RowOf(inputs.package))
            parts << Part{QStringLiteral("U1"),
                          QString::fromStdString(result.chip.name),
                          FootprintName(package->name),
                          QString(),
                          QString(),
                          result.chip.negative
                              ? QStringLiteral("Регулируемый стабилизатор, отрицательный")
                              : QStringLiteral("Регулируемый стабилизатор, положительный")};

    const std::optional<double> r2 = source == Source::Own ? inputs.own.r2
                                     : source == Source::Adjustable
                                         ? inputs.adjustable.r2
                                         : std::optional<double>(calculation.last.r2);
    // The divider's current at its worst: Vref,max across R2 at its lowest, plus Iadj,max.
    // It flows on through R1 (or Rf and the track), whose power is that current squared times
    // the resistor at its highest.
    const double dividerCurrent = sound && r2 && *r2 > 0 ? vrefMax / (*r2 * (1 - t2)) + iadjMax : 0;

    if (source == Source::Adjustable) {
        const AdjustableSection& a = result.adjustable;
        if (a.pot) {
            if (a.fixedR1)
                parts << Resistor(
                    QStringLiteral("RF1"), *a.fixedR1, t1,
                    Rating(dividerCurrent * dividerCurrent * *a.fixedR1 * (1 + t1)),
                    QStringLiteral("Rf, постоянная часть R1: %1, РЕГ–RV1").arg(Ohms(*a.fixedR1)));
            // The model rates the track for the whole divider current through all of it.
            parts << Resistor(
                QStringLiteral("RV1"), *a.pot, a.potTolerance, a.potRating.value_or(0),
                QStringLiteral("Потенциометр %1 реостатом (движок соединён с "
                               "крайним выводом), %2–общий")
                    .arg(Ohms(*a.pot), a.fixedR1 ? QStringLiteral("RF1") : QStringLiteral("РЕГ")));
        }
    } else if (result.spread.band) {
        // The band is there only with a nominal (or typed) R1 and sound inputs.
        const double r1 = source == Source::Own ? inputs.own.r1.value_or(0)
                                                : calculation.last.nominalR1.value_or(0);
        // Only Vref across it in a current regulator: Iadj bypasses it.
        const double rating = voltage ? Rating(dividerCurrent * dividerCurrent * r1 * (1 + t1))
                                      : Rating(vrefMax * vrefMax / (r1 * (1 - t1)));
        const QString description =
            voltage ? QStringLiteral("Резистор %1, РЕГ–общий").arg(Ohms(r1))
                    : QStringLiteral("Резистор %1, ВЫХ–РЕГ, задаёт ток").arg(Ohms(r1));
        parts << Resistor(QStringLiteral("R1"), r1, t1, rating,
                          WithRatingReason(description, rating, shown.r1));
    }

    if (voltage && sound && r2 && *r2 > 0) {
        const double rating = Rating(vrefMax * vrefMax / (*r2 * (1 - t2)));
        parts << Resistor(QStringLiteral("R2"), *r2, t2, rating,
                          WithRatingReason(QStringLiteral("Резистор %1, ВЫХ–РЕГ").arg(Ohms(*r2)),
                                           rating, shown.r2));
    }

    const std::optional<SeriesResistor>& rs = result.heat.seriesResistor;
    if (rs && rs->value && rs->rating) {
        parts << Resistor(QStringLiteral("RS1"), *rs->value, SeriesResistorTolerance, *rs->rating,
                          QStringLiteral("Rs %1 перед стабилизатором: после конденсатора "
                                         "фильтра, до ВХ")
                              .arg(Ohms(*rs->value)));
    }
    return parts;
}

QString PartsListCsv(const MainCalculation& calculation, const CheckInputs& inputs)
{
    QString csv = CsvRecord(PartsListHeader());
    for (const Part& part : PartsOf(calculation, inputs))
        csv += CsvRecord({part.reference, part.value, part.footprint, part.tolerance, part.power,
                          part.description});
    return csv;
}

QByteArray PartsListFile(const MainCalculation& calculation, const CheckInputs& inputs)
{
    return QByteArrayLiteral("\xEF\xBB\xBF") + PartsListCsv(calculation, inputs).toUtf8();
}

}  // namespace trinor::check

#include "PartsList.h"

#include "InputStage.h"
#include "Regulators.h"
#include "TextFormat.h"
#include "WattLadder.h"
#include "formulaForLm317.h"

#include <algorithm>
#include <array>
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

// Transformers as they are sold, VA; above the last, whole hundreds.
constexpr std::array<double, 29> VoltAmpereRatings{1,   1.5, 2,   3,   4,   5,   6,   8,   10,  12,
                                                   15,  20,  25,  30,  40,  50,  60,  80,  100, 120,
                                                   150, 160, 200, 250, 300, 400, 500, 630, 800};

double VoltAmpereRating(double needed)
{
    for (const double rating : VoltAmpereRatings)
        if (rating >= needed)
            return rating;
    return std::ceil(needed / 100) * 100;
}

// The model's margin on a diode's reverse voltage and average current: 80 % of each rating.
constexpr double DiodeMargin = 0.8;

QString DiodeReferences(int count)
{
    QStringList references;
    for (int i = 1; i <= count; ++i)
        references << QStringLiteral("D%1").arg(i);
    return references.join(u',');
}

// The transformer, the diodes and the reservoir capacitor, each with the rating to buy, from
// the mains on; none when a stage input is wrong or the capacitor does not hold the load.
QList<Part> StagePartsOf(const StageInputs& inputs, const StageResult& stage)
{
    if (!stage.errors.empty() || !stage.neededVoltAmperes || !stage.secondaryRms ||
        !stage.inputMax || !stage.reverseVoltage || !stage.diodeAverage)
        return {};
    QList<Part> parts;
    const bool centreTap = inputs.rectifier == Rectifier::CentreTap;
    const double va = VoltAmpereRating(*stage.neededVoltAmperes);
    const double windings = centreTap ? 2 : 1;
    const double current = RoundedUp(va / (windings * stage.secondary));
    const double primary = inputs.primary.value_or(inputs.mains);
    parts << Part{
        QStringLiteral("T1"),
        QStringLiteral("%1V/%2%3V")
            .arg(Plain(primary), centreTap ? QStringLiteral("2x") : QString(),
                 Plain(stage.secondary)),
        QString(),
        QString(),
        Plain(va) + QStringLiteral("VA"),
        QStringLiteral("Трансформатор сетевой %1: %2 на ток не меньше %3 (в работе %4, нужно %5)")
            .arg(Volts(primary),
                 centreTap ? QStringLiteral("вторичная 2 × %1 со средней точкой, каждая половина")
                                 .arg(Volts(stage.secondary))
                           : QStringLiteral("вторичная %1").arg(Volts(stage.secondary)),
                 Amps(current), Amps(*stage.secondaryRms),
                 WithUnit(Number(*stage.neededVoltAmperes, Digits), u"ВА"))};

    const int count = inputs.rectifier == Rectifier::Bridge ? 4 : centreTap ? 2 : 1;
    const DiodeRow* row = inputs.diode == Diode::Own ? nullptr : RowOf(inputs.diode);
    const QString what = inputs.rectifier == Rectifier::Bridge
                             ? QStringLiteral("Диоды моста, 4 шт. (или мост на те же)")
                         : centreTap ? QStringLiteral("Диоды выпрямителя, 2 шт.")
                                     : QStringLiteral("Диод выпрямителя");
    parts << Part{DiodeReferences(count),
                  row ? QString::fromUtf8(row->name) : QStringLiteral("свой диод"),
                  QString(),
                  QString(),
                  QString(),
                  QStringLiteral("%1: обратное напряжение не меньше %2, средний ток не меньше %3 "
                                 "(в схеме %4 и %5)")
                      .arg(what, Volts(RoundedUp(*stage.reverseVoltage / DiodeMargin)),
                           Amps(RoundedUp(*stage.diodeAverage / DiodeMargin)),
                           Volts(*stage.reverseVoltage), Amps(*stage.diodeAverage))};

    const double farads = inputs.capacitance.value_or(0);
    const QString microfarads = Plain(farads * 1e6);
    parts << Part{
        QStringLiteral("C1"),
        microfarads + u'u' +
            (stage.capacitorRating ? u' ' + Plain(*stage.capacitorRating) + u'V' : QString()),
        QString(),
        ToleranceText(inputs.capacitorTolerance),
        QString(),
        QStringLiteral("Конденсатор фильтра %1, электролитический, %2: без нагрузки на нём до %3")
            .arg(WithUnit(Number(farads * 1e6, 6), u"мкФ"),
                 stage.capacitorRating ? QStringLiteral("на %1").arg(Volts(*stage.capacitorRating))
                                       : QStringLiteral("больше 63 В: возьмите с запасом 10 %"),
                 Volts(*stage.inputMax))};
    return parts;
}

// A capacitance as a parts list writes it: "4700u", "1u", "100n", "470p".
QString CapacitanceCode(double farads)
{
    if (farads >= 1e-6)
        return Plain(farads * 1e6) + u'u';
    if (farads >= 1e-9)
        return Plain(farads * 1e9) + u'n';
    return Plain(farads * 1e12) + u'p';
}

QString Capacitance(double farads)
{
    return farads >= 1e-9 ? WithUnit(Number(farads * 1e6, Digits), u"мкФ")
                          : WithUnit(Number(farads * 1e12, Digits), u"пФ");
}

// The next free number after the references already in the list that start with `letter`.
int NextNumber(const QList<Part>& parts, QChar letter)
{
    int next = 1;
    for (const Part& part : parts)
        for (const QString& reference : part.reference.split(u','))
            if (reference.startsWith(letter) && reference.size() > 1 && reference[1].isDigit())
                next = std::max(next, reference.mid(1).toInt() + 1);
    return next;
}

// A capacitor around the chip: the one typed when there is one (none when typed as 0), else
// the one advised; its rating the one typed, else the one to buy for the voltage it sees.
struct AroundCapacitor {
    QString name, pins, kind;  // "Cвх", "ВХ–общий", " танталовый"
    QString polarity;          // "плюсом к ВЫХ"; empty for a ceramic one
    QString note;              // what the check says of it beyond its value
};

std::optional<Part> CapacitorPart(const QString& reference, const CapacitorAdvice& c,
                                  const std::optional<ChosenCapacitor>& chosen,
                                  const AroundCapacitor& a)
{
    if (!chosen)
        return std::nullopt;
    QString value = CapacitanceCode(chosen->farads);
    if (chosen->rating)
        value += u' ' + Plain(*chosen->rating) + u'V';
    QString description = QStringLiteral("Конденсатор %1 %2%3, %4")
                              .arg(a.name, Capacitance(chosen->farads),
                                   chosen->typed ? QStringLiteral(" (ваш)") : a.kind, a.pins);
    if (!a.polarity.isEmpty())
        description += QStringLiteral(", ") + a.polarity;
    if (chosen->rating && c.voltage)
        description +=
            QStringLiteral(", на %1: на нём до %2").arg(Volts(*chosen->rating), Volts(*c.voltage));
    else if (chosen->rating)
        description += QStringLiteral(", на %1").arg(Volts(*chosen->rating));
    else if (c.voltage)
        description += QStringLiteral(": на нём до %1, больше 63 В: возьмите с запасом 10 %")
                           .arg(Volts(*c.voltage));
    else
        description += QStringLiteral(": напряжение неизвестно, подберите по схеме");
    if (!a.note.isEmpty())
        description += QStringLiteral("; ") + a.note;
    return Part{reference, value, QString(), QString(), QString(), description};
}

// Anode and cathode between two pins: a positive chip's diode from `a` to `b`, a negative
// one's the other way.
QString DiodePlace(bool negative, const QString& a, const QString& b)
{
    return negative ? QStringLiteral("анод к %1, катод к %2").arg(b, a)
                    : QStringLiteral("анод к %1, катод к %2").arg(a, b);
}

// The input, output and adjust-pin capacitors, the protection diodes that guard the chip from
// their charge and the heatsink, appended to `parts` with the next free references.
void AppendAroundChip(const Result& result, QList<Part>& parts)
{
    const AroundChipSection& s = result.aroundChip;
    if (!s.worked)
        return;
    const bool negative = s.negative;
    const auto plus = [negative](const QString& pin) {
        return negative ? QStringLiteral("плюсом к общему") : QStringLiteral("плюсом к ") + pin;
    };
    const AroundChipParts chosen = AroundChipPartsOf(s);
    int capacitor = NextNumber(parts, u'C');
    const auto add = [&](const CapacitorAdvice& c, const std::optional<ChosenCapacitor>& choice,
                         const AroundCapacitor& a) {
        if (auto part = CapacitorPart(QStringLiteral("C%1").arg(capacitor), c, choice, a)) {
            parts << *part;
            ++capacitor;
        }
    };

    {
        AroundCapacitor a{QStringLiteral("Cвх"), QStringLiteral("ВХ–общий"), QString(), QString(),
                          QString()};
        a.kind = QStringLiteral(" танталовый");
        a.polarity = plus(QStringLiteral("ВХ"));
        if (s.input.least && s.input.value && *s.input.least < *s.input.value)
            a.kind += QStringLiteral(" (или %1 керамический)").arg(Capacitance(*s.input.least));
        // One's own chip's datasheet is not known here: nothing to say of it.
        if (s.input.known)
            a.note = s.inputNeededBeyond
                         ? QStringLiteral("нужен, если до конденсатора фильтра больше %1")
                               .arg(WithUnit(Number(*s.inputNeededBeyond * 100, Digits), u"см"))
                         : QStringLiteral("у самых выводов микросхемы");
        add(s.input, chosen.input, a);
    }
    {
        AroundCapacitor a{QStringLiteral("Cвых"), QStringLiteral("ВЫХ–общий"),
                          QStringLiteral(" танталовый"), plus(QStringLiteral("ВЫХ")), QString()};
        if (s.output.aluminium)
            a.kind += QStringLiteral(" (или %1 алюминиевый)").arg(Capacitance(*s.output.aluminium));
        if (s.output.known)
            a.note =
                s.output.needed ? QStringLiteral("обязателен") : QStringLiteral("не обязателен");
        if (s.esrMin && s.esrMax)
            a.note +=
                QStringLiteral(", ЭПС от %1 до %2").arg(Number(*s.esrMin, Digits), Ohms(*s.esrMax));
        add(s.output, chosen.output, a);
    }
    if (s.adjustRule) {
        AroundCapacitor a{QStringLiteral("Cadj"), QStringLiteral("РЕГ–общий"), QString(),
                          plus(QStringLiteral("РЕГ")), QString()};
        a.note = QStringLiteral("больше %1 при R2 %2 и %3")
                     .arg(Capacitance(RoundedUp(*s.adjustRule)), Ohms(s.r2),
                          WithUnit(Number(s.pulses * s.frequency, Digits), u"Гц"));
        if (!s.adjustFitted)
            a.note += QStringLiteral(", не обязателен");
        add(s.adjust, chosen.adjust, a);
    }

    int diode = NextNumber(parts, u'D');
    const QString part = QString::fromStdString(s.diodePart);
    // Where a threshold comes from when the chip's datasheet gives none.
    const QString source =
        s.diodeSource == DiodeSource::Forum
            ? QStringLiteral("; порог не из документации: из ответа инженера производителя")
        : s.diodeSource == DiodeSource::Analogy ? QStringLiteral("; порог взят по аналогии")
                                                : QString();
    if (chosen.outputDiode)
        parts << Part{
            QStringLiteral("D%1").arg(diode++),
            part,
            QString(),
            QString(),
            QString(),
            QStringLiteral("Защитный диод ВЫХ–ВХ: %1%2")
                    .arg(DiodePlace(negative, QStringLiteral("ВЫХ"), QStringLiteral("ВХ")),
                         s.outputDiode == DiodeNeed::IfInputShorted
                             ? QStringLiteral("; нужен, если вход может замкнуться")
                             : QString()) +
                source};
    if (chosen.adjustDiode)
        parts << Part{
            QStringLiteral("D%1").arg(diode++),
            part,
            QString(),
            QString(),
            QString(),
            QStringLiteral("Защитный диод РЕГ–ВЫХ: %1%2")
                    .arg(DiodePlace(negative, QStringLiteral("РЕГ"), QStringLiteral("ВЫХ")),
                         s.adjustDiode == DiodeNeed::IfFitted ? QStringLiteral("; нужен с Cadj")
                                                              : QString()) +
                source};
}

// Two significant digits, rounded down: a heatsink of that figure or lower does.
double TwoDigitsDown(double x)
{
    const double scale = std::pow(10.0, 1 - std::floor(std::log10(x)));
    return std::floor(x * scale * (1 + 1e-9)) / scale;
}

// The heatsink the check asks for, by its catalogue figure; with the series resistor in the
// list, the one left with it.
std::optional<Part> HeatsinkPart(const Result& result)
{
    const HeatSection& heat = result.heat;
    const std::optional<SeriesResistor>& rs = heat.seriesResistor;
    const std::optional<double> catalogue =
        rs && rs->value && rs->rating ? rs->catalogue : heat.catalogue;
    if (!catalogue || !(*catalogue > 0))
        return std::nullopt;
    QString description =
        QStringLiteral("Радиатор: по каталогу не больше %1 (естественное охлаждение, перегрев %2)")
            .arg(KelvinPerWatt(*catalogue), Celsius(75));
    if (heat.heatsinkTyped)
        description += QStringLiteral("; ваш %1").arg(KelvinPerWatt(*heat.heatsinkTyped));
    return Part{QStringLiteral("HS1"),
                Plain(TwoDigitsDown(*catalogue)) + QStringLiteral("K/W"),
                QString(),
                QString(),
                QString(),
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

std::optional<ChosenCapacitor> ChosenOf(const CapacitorAdvice& advice)
{
    const std::optional<double> farads = advice.typed ? advice.typed : advice.value;
    if (!farads || !(*farads > 0))
        return std::nullopt;
    return ChosenCapacitor{*farads, advice.typedRating ? advice.typedRating : advice.rating,
                           advice.typed.has_value()};
}

AroundChipParts AroundChipPartsOf(const AroundChipSection& section)
{
    AroundChipParts parts;
    if (!section.worked)
        return parts;
    parts.input = ChosenOf(section.input);
    parts.output = ChosenOf(section.output);
    if (section.adjustRule)
        parts.adjust = ChosenOf(section.adjust);
    parts.outputDiode = section.outputDiode != DiodeNeed::No;
    parts.adjustDiode = section.adjustDiode != DiodeNeed::No && parts.adjust.has_value();
    return parts;
}

QList<Part> PartsOf(const MainCalculation& calculation, const CheckInputs& inputs)
{
    const Source source = inputs.source;
    if (source == Source::MainWindow && !calculation.done)
        return {};  // nothing calculated yet
    std::optional<StagedCheck> staged;
    if (inputs.fromTransformer)
        staged = RunCheckWithStage(calculation.last, inputs, inputs.stage);
    const Result result = staged ? staged->check : RunCheck(calculation.last, inputs);
    const bool voltage = source == Source::Adjustable || calculation.last.mode == Mode::Voltage;
    const double vrefMax = result.chip.vrefMax, iadjMax = result.chip.iadjMax;
    const double t1 = result.spread.toleranceR1, t2 = result.spread.toleranceR2;
    // Resistors need sound values, tolerances and chip; the spread is refused exactly then.
    const bool sound = result.spread.absence != Absence::InvalidInput;
    const ShownRatings shown = ShownElsewhere(calculation, inputs, result);

    // From the mains on: the stage's parts come first.
    QList<Part> parts = staged ? StagePartsOf(inputs.stage, staged->stage) : QList<Part>();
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
    AppendAroundChip(result, parts);
    if (auto heatsink = HeatsinkPart(result))
        parts << *heatsink;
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

/*
 * Turns a finished design check into Russian rows of caption, value, verdict and advice, here for
 * wrong inputs, the output spread and the minimum load. The Texts methods word voltages and field
 * names for the chosen mode, source and chip polarity. The section functions pass those strings to
 * Plain() or Judged() and turn to AbsentFigure() when a value was not calculated. The model's
 * result is read and not changed, so what is absent, wrong or fine is settled before any of this
 * runs.
 */
#include "FigureTexts.h"

#include "ChipTexts.h"
#include "InputFields.h"
#include "TextFormat.h"
#include "formulaForLm317.h"

#include <algorithm>
#include <vector>

using namespace trinor::design;

namespace trinor::check {
namespace {

// Says what is wrong without naming the field; InputErrorSection() puts the name in the caption.
// The input itself matters for two faults, Empty and MinAboveMax, whose wording differs by field.
QString FaultText(const Texts& texts, const InputError& error)
{
    // There is no default, so a compiler that warns about unhandled enumerators can point at a
    // newly added fault.
    switch (error.fault) {
    case InputFault::NotFinite: return QStringLiteral("не число");
    case InputFault::TooLarge: return QStringLiteral("слишком большое");
    case InputFault::Negative: return QStringLiteral("меньше нуля");
    case InputFault::NotPositive: return QStringLiteral("должно быть больше нуля");
    case InputFault::UnknownValue: return QStringLiteral("неизвестное значение");
    case InputFault::TargetTooLow:
        return QStringLiteral("не выше типичного опорного напряжения %1")
            .arg(Volts(texts.result.chip.vrefTyp));
    // The limit is kept as a fraction while Percent() takes percent, hence the factor: a limit of
    // 0.2 would be shown as 20.
    case InputFault::ToleranceTooLarge:
        return Percent(LargestTolerance * 100) + QStringLiteral(" и больше");
    // The other field is named through texts.name(), so the message uses the caption that belongs
    // to the current mode and source.
    case InputFault::AboveInputMax:
        return QStringLiteral("больше, чем в поле %1: наименьшее входное не может быть больше "
                              "наибольшего")
            .arg(Quoted(texts.name(Input::InputMax)));
    case InputFault::OutOfRange: return QStringLiteral("вне физически возможных пределов");
    case InputFault::PackageNotMade:
        return QStringLiteral("%1 не выпускается в этом корпусе")
            .arg(QString::fromStdString(texts.result.chip.name));
    case InputFault::Empty:
        return error.input == Input::RangeLow || error.input == Input::RangeHigh
                   ? QStringLiteral("не задано: без краёв диапазона нечего проверять")
                   : QStringLiteral("не задано: на нём построены все расчёты");
    // volts() adds the minus for a negative chip, so the comparison words turn round too: with a
    // reference of 1.3 V the text asks for more than 1.3 or for lower than −1.3. Each wording
    // holds %1 twice, and one arg() fills both.
    case InputFault::RangeTooLow:
        return (texts.result.chip.negative
                    ? QStringLiteral("не ниже %1: выше наибольшего опорного напряжения выход не "
                                     "поднимается без положительного вспомогательного питания; "
                                     "задайте ниже %1")
                    : QStringLiteral("не выше %1: ниже наибольшего опорного напряжения выход не "
                                     "опускается без отрицательного вспомогательного питания; "
                                     "задайте больше %1"))
            .arg(texts.volts(texts.result.chip.vrefMax));
    case InputFault::LowAboveHigh:
        return QStringLiteral("ниже нижнего края: задайте верхний край не ниже нижнего");
    case InputFault::MixedSigns:
        return QStringLiteral("одно входное напряжение со знаком «−», другое без: введите оба "
                              "одинаково");
    // These two limits are written out here and not read from the result, so a change to the
    // accepted range has to be repeated in this text.
    case InputFault::OutsideVrefRange:
        return QStringLiteral("вне пределов от %1 до %2").arg(Volts(0.5), Volts(5));
    // For ChipLimit the fault concerns the order of two points, voltage difference up and current
    // down, so the minimum/maximum wording would mislead there.
    case InputFault::MinAboveMax:
        return error.input == Input::ChipLimit
                   ? QStringLiteral("вторая точка должна быть при большей разности и с меньшим "
                                    "током")
                   : QStringLiteral("наименьшее больше типичного или наибольшего");
    }
    // Reached for a value outside the listed faults; the row then has an empty text.
    return {};
}

// A typed resistor outside what the check takes: say what to type.
bool TypedResistor(Input input)
{
    // For these four inputs InputErrorSection() replaces the range faults with the two ohm limits,
    // unless the source is the main window.
    return input == Input::R1 || input == Input::R2 || input == Input::FixedR1 ||
           input == Input::Pot;
}

// Expects a name already in quotes: the callers pass it through Quoted() first, and adding quotes
// here would double them.
QString MendAdvice(const QString& name) { return QStringLiteral("Исправьте поле %1.").arg(name); }

}  // namespace

// The sign of a negative regulator is applied to a voltage; a current is shown as it comes.
QString Texts::output(double value) const { return voltage() ? volts(value) : MilliAmps(value); }

QString Texts::volts(double magnitude) const
{
    // Zero is left alone because negating 0.0 gives −0.0, which could be printed with a minus.
    // With a negative chip 1.25 becomes −1.25.
    return Volts(result.chip.negative && magnitude != 0 ? -magnitude : magnitude);
}

QString Texts::atLeast(double magnitude) const
{
    // A negative output is worded by magnitude because "not below −16.49" would mean the opposite:
    // −17 is below that number and yet satisfies the floor.
    return result.chip.negative ? QStringLiteral("по модулю не меньше %1").arg(Volts(magnitude))
                                : QStringLiteral("не ниже %1").arg(Volts(magnitude));
}

QString Texts::raise(const QString& what, double magnitude) const
{
    // Worded by magnitude for the same reason as atLeast(). Both arguments go into one arg() call,
    // so a percent sign with a digit inside `what` is not taken for a placeholder.
    return result.chip.negative
               ? QStringLiteral("увеличьте по модулю %1 до %2").arg(what, Volts(magnitude))
               : QStringLiteral("поднимите %1 до %2").arg(what, Volts(magnitude));
}

QString Texts::name(Input input) const
{
    // FieldOf() may give no field, and ownChip is null unless that chip is chosen; in both cases
    // the general caption is used. Otherwise one input can stand for several fields of the chip's
    // own form, and the one at fault is looked up there.
    const InputField* field = FieldOf(input, voltage(), source);
    if (field && field->kind == FieldKind::OwnChip && ownChip)
        return OwnChipFieldAtFault(input, *ownChip);
    return InputName(input, voltage(), source);
}

QStringList Texts::fields(Input input) const
{
    // Same choice as in name(), but the own chip's form can yield several names for one input.
    // That is why AbsentFigure() counts names and not inputs.
    const InputField* field = FieldOf(input, voltage(), source);
    if (field && field->kind == FieldKind::OwnChip && ownChip)
        return OwnChipFieldNames(input, *ownChip);
    return {name(input)};
}

QString Listed(const QStringList& names)
{
    // No names give an empty string and one name gives just its quoted form. From two on, the last
    // is taken off and joined with «и», the rest with commas.
    QStringList quoted;
    for (const QString& name : names)
        quoted << Quoted(name);
    if (quoted.size() < 2)
        return quoted.join(QString());
    const QString last = quoted.takeLast();
    return quoted.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
}

// The values are passed by position, so their order must follow Design. The chip comes from the
// result, not from the `chip` member of Texts.
Design Texts::design() const { return {last.mode, last.target, last.r2, last.series, result.chip}; }

Figure Plain(const QString& key, const QString& caption, const QString& value)
{
    // Positional as well: the no-verdict and the empty advice are spelled out, while `take` and
    // `notGiven` keep their empty defaults.
    return Figure{key, caption, value, std::nullopt, QString()};
}

Figure Judged(Figure figure, const Check& check, const QString& advice)
{
    // Works on its own copy, so a caller can reuse the figure it passed in. It looks at the
    // verdict and not at `absence`, so the caller has to know that the check ran. Callers may
    // build the advice without testing the verdict first, since a fine one drops it here.
    figure.verdict = check.verdict;
    if (check.verdict != Verdict::Fine)
        figure.advice = advice;
    return figure;
}

std::optional<Figure> AbsentFigure(const Texts& texts, const QString& key, const QString& caption,
                                   const Check& check)
{
    // A check that ran and one that does not apply both give nothing, so callers can try this in
    // an else branch and add a row just when there is something to say.
    switch (check.absence) {
    case Absence::None:
    case Absence::NotApplicable: return std::nullopt;
    case Absence::NotGiven: {
        QStringList missing;
        bool figure = false, ownChip = false;  // a datasheet's figure, not a circuit's input
        // Unused slots of `missing` hold Input::None and are skipped. One input may add several
        // field names.
        for (const Input input : check.missing)
            if (input != Input::None) {
                missing << texts.fields(input);
                const InputField* field = FieldOf(input, texts.voltage(), texts.source);
                // Stays true once set, and has to be updated before the next line, which reads it.
                // A missing ThetaJA of a stock chip sets `figure` alone and leads to the
                // manufacturer advice; a missing InputMin sets neither and gets no advice.
                ownChip = ownChip || (field && field->kind == FieldKind::OwnChip);
                figure = figure || ownChip || input == Input::ThetaJC || input == Input::ThetaJA;
            }
        // No verdict is given: an input left empty is not treated as a problem, unlike a wrong one
        // below.
        Figure absent = Plain(key, caption,
                              (figure ? QStringLiteral("нет данных: задайте %1")
                                      : QStringLiteral("не задано: нужно %1"))
                                  .arg(Listed(missing)));
        // Singular or plural follows the number of field names, so one input that expands to two
        // empty fields gets the plural.
        if (ownChip)
            absent.advice = missing.size() > 1
                                ? QStringLiteral("Допишите эти цифры в «Своя микросхема...».")
                                : QStringLiteral("Допишите эту цифру в «Своя микросхема...».");
        else if (figure)
            absent.advice = QStringLiteral("В документации на микросхему этой цифры нет: "
                                           "возьмите её у производителя своей партии.");
        // The bare names, without the quotes that Listed() adds in the value.
        absent.notGiven = missing;
        return absent;
    }
    // A wrong input is a Problem even though nothing was calculated, and the advice points at the
    // field to mend.
    case Absence::InvalidInput: {
        const QString name = Quoted(texts.name(check.input));
        return Figure{key, caption, QStringLiteral("не рассчитано: неверно поле %1").arg(name),
                      Verdict::Problem, MendAdvice(name)};
    }
    }
    return std::nullopt;
}

Section InputErrorSection(const Texts& texts)
{
    Section section{QStringLiteral("inputs"), QStringLiteral("Неверные исходные данные"), {}};
    // In the form's order, as the user reads the fields.
    std::vector<InputError> errors = texts.result.inputErrors;
    // The position is the distance from the start of the field table, so FieldOf() has to return a
    // pointer into that same contiguous table. An input without a field gets the table's size:
    // with 12 fields the places run from 0 to 11, and it sorts last as 12.
    const auto place = [&texts](const InputError& error) {
        const InputField* field = FieldOf(error.input, texts.voltage(), texts.source);
        return field ? field - InputFields().data() : qsizetype(InputFields().size());
    };
    // Stable, so that errors with the same place, such as several without a field, keep the order
    // the model gave them. The sort works on a copy because the result is const.
    std::stable_sort(errors.begin(), errors.end(),
                     [&](const InputError& a, const InputError& b) { return place(a) < place(b); });
    for (const InputError& error : errors) {
        const QString name = texts.name(error.input);
        QString fault = FaultText(texts, error);
        // With own resistors these three faults share one answer. "Greater than zero" alone would
        // invite a tiny value that is refused again, so both limits are named at once. Other
        // faults, NotFinite and Negative among them, keep their own words.
        const bool range = error.fault == InputFault::OutOfRange ||
                           error.fault == InputFault::TooLarge ||
                           error.fault == InputFault::NotPositive;
        if (texts.source != Source::MainWindow && TypedResistor(error.input) && range)
            fault = QStringLiteral("вне пределов: задайте от %1 до %2")
                        .arg(Ohms(SmallestOwnResistor), Ohms(LargestOwnResistor));
        // The key is built from the enumerator's number, so renumbering Input renames these rows
        // for whatever looks them up by key.
        section.figures << Figure{QStringLiteral("input%1").arg(int(error.input)), name, fault,
                                  Verdict::Problem, MendAdvice(Quoted(name))};
    }
    return section;
}

namespace {

// The typical output, and why it is not the main window's: that one leaves out the adjust-pin
// current.
Figure TypicalFigure(const Texts& texts, double typical)
{
    const bool voltage = texts.voltage();
    Figure figure =
        Plain(QStringLiteral("typical"),
              voltage ? QStringLiteral("Типичное напряжение") : QStringLiteral("Типичный ток"),
              texts.output(typical));
    // The comparison needs a nominal R1; without one the row stays as it is, with no advice.
    const auto& r1 = texts.last.nominalR1;
    const double iadj = texts.result.chip.iadjTyp;
    if (!r1 || texts.source != Source::MainWindow)
        return figure;  // own resistors: no main window's figure to compare with
    // The value is already in the figure, so an exception from either formula costs just the
    // comparison and not the row.
    try {
        const double main = voltage ? trinor::VoltageFromResistors(texts.last.r2, *r1)
                                    : trinor::CurrentForResistor(*r1);
        // As the main window shows it: an LM317's, without a sign.
        const QString shown = voltage ? Volts(main) : MilliAmps(main);
        // The voltage case shows the size of the effect: 50 µA through 720 Ω is 0.036 V.
        figure.advice = voltage ? QStringLiteral("В главном окне %1: там не учтён ток вывода "
                                                 "регулировки, %2 × R1 = %3.")
                                      .arg(shown, MicroAmps(iadj), Volts(iadj * *r1))
                                : QStringLiteral("В главном окне %1: там не учтён ток вывода "
                                                 "регулировки, %2, который тоже идёт через "
                                                 "нагрузку.")
                                      .arg(shown, MicroAmps(iadj));
    } catch (...) {
        // The main window shows nothing to compare with.
    }
    return figure;
}

}  // namespace

Section SpreadSectionTexts(const Texts& texts)
{
    const SpreadSection& spread = texts.result.spread;
    Section section{QStringLiteral("spread"), QStringLiteral("Разброс"), {}};
    const QString bandCaption = QStringLiteral("Разброс, худший случай");

    // The four branches exclude each other and all use the key "band", so the row can be found
    // whether or not the spread was calculated.
    if (spread.band) {
        const design::Band& band = *spread.band;
        section.figures << TypicalFigure(texts, band.typical);
        section.figures << Plain(
            QStringLiteral("band"), bandCaption,
            QStringLiteral("от %1 до %2").arg(texts.output(band.low), texts.output(band.high)));
        section.figures << Plain(
            QStringLiteral("bandPercent"), QStringLiteral("Разброс от заданного"),
            QStringLiteral("от %1 до %2 от %3")
                .arg(SignedPercent(band.lowPercent), SignedPercent(band.highPercent),
                     texts.output(texts.last.target)));
    } else if (spread.absence == Absence::InvalidInput) {
        // Worded here and not by AbsentFigure(), whose neuter «не рассчитано» would not agree with
        // «Разброс».
        const QString name = Quoted(texts.name(spread.input));
        section.figures << Figure{QStringLiteral("band"), bandCaption,
                                  QStringLiteral("не рассчитан: неверно поле %1").arg(name),
                                  Verdict::Problem, MendAdvice(name)};
    } else if (spread.absence == Absence::NotGiven) {
        // The spread keeps a single input and no Check, so one is made up to reuse the wording for
        // missing fields; the second slot is filled with None.
        Check missing;
        missing.absence = Absence::NotGiven;
        missing.missing = {spread.input, Input::None};
        if (auto absent = AbsentFigure(texts, QStringLiteral("band"), bandCaption, missing))
            section.figures << *absent;
    } else {
        section.figures << Plain(QStringLiteral("band"), bandCaption,
                                 QStringLiteral("не рассчитан: в ряду нет номинала R1"));
    }
    // The shares are fractions: 0.6 is shown as 60 percent.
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
    const QString powerCaption = QStringLiteral("Мощность R1, худший случай");
    // The row needs both the power and the rating. If either is absent, r1PowerCheck decides
    // whether a row explains why or nothing is shown.
    if (heat.r1PowerWorst && heat.r1PowerRating) {
        section.figures << Judged(
            Plain(QStringLiteral("r1Power"), powerCaption,
                  QStringLiteral("%1 (в отчёте резистор на %2)")
                      .arg(Watts(*heat.r1PowerWorst), Watts(*heat.r1PowerRating))),
            heat.r1PowerCheck,
            QStringLiteral("При худшем разбросе R1 греется сильнее, чем рассчитан резистор из "
                           "отчёта: возьмите R1 на ступень мощнее."));
    } else if (auto absent = AbsentFigure(texts, QStringLiteral("r1Power"), powerCaption,
                                          heat.r1PowerCheck)) {
        section.figures << *absent;
    }
    return section;
}

Section MinimumLoadTexts(const Texts& texts)
{
    const bool voltage = texts.voltage();
    const MinimumLoadSection& load = texts.result.minimumLoad;
    Section section{QStringLiteral("minimumLoad"), QStringLiteral("Минимальная нагрузка"), {}};
    const auto& from = texts.result.chip.vrefFromCurrent;
    // When figures were not given this row is left out, and the next one names the fields to fill.
    if (load.check.absence != Absence::NotGiven)
        section.figures << Plain(
            QStringLiteral("chipMinimum"),
            QStringLiteral("Минимальный ток нагрузки ") +
                QString::fromStdString(texts.result.chip.name),
            QStringLiteral("%1 типично, до %2")
                    .arg(MilliAmps(load.chipTypical), MilliAmps(load.chipMaximum)) +
                (from ? QStringLiteral("; разброс выше верен при токе от %1").arg(MilliAmps(*from))
                      : QString()));

    const QString caption = voltage ? QStringLiteral("Наименьший ток через микросхему")
                                    : QStringLiteral("Наименьший выходной ток");
    // Nothing further can be judged without the drawn current, so the section ends here, with or
    // without an explaining row.
    if (!load.drawn) {
        if (auto absent = AbsentFigure(texts, QStringLiteral("drawn"), caption, load.check))
            section.figures << *absent;
        return section;
    }
    QString value = MilliAmps(*load.drawn);
    // The load's part is what remains after the divider: 10 mA drawn with 5.2 mA in the divider
    // leaves 4.8 mA.
    if (voltage && load.dividerCurrent)
        value += QStringLiteral(" (делитель %1 + нагрузка %2)")
                     .arg(MilliAmps(*load.dividerCurrent),
                          MilliAmps(*load.drawn - *load.dividerCurrent));

    const bool belowTypical = load.check.reason == Reason::BelowTypicalMinimumLoad;
    // Rounded up so that adding the printed current is enough; the R2 limit below is rounded down
    // for the same reason.
    const QString shortfall = MilliAmps(RoundedUp(load.shortfall.value_or(0)));
    QString advice;
    if (voltage) {
        advice = belowTypical ? QStringLiteral("Без нагрузки выходное напряжение поднимется выше "
                                               "расчётного. ")
                              : QStringLiteral("При большой разности вход–выход микросхеме может "
                                               "понадобиться до %1. ")
                                    .arg(MilliAmps(load.chipMaximum));
        // An R2 limit may be absent, and then a permanent load is the one remedy offered.
        advice += load.r2ForMaximum
                      ? QStringLiteral("Возьмите R2 не больше %1 или постоянно нагрузите выход "
                                       "ещё на %2.")
                            .arg(Ohms(RoundedDown(*load.r2ForMaximum)), shortfall)
                      : QStringLiteral("Постоянно нагрузите выход ещё на %1.").arg(shortfall);
    } else {
        advice = (belowTypical ? QStringLiteral("Микросхема не стабилизирует такой малый ток. ")
                               : QStringLiteral("Микросхеме может понадобиться до %1. ")
                                     .arg(MilliAmps(load.chipMaximum))) +
                 QStringLiteral("Наименьшему току не хватает %1 до %2: задайте ток больше.")
                     .arg(shortfall, MilliAmps(load.chipMaximum));
    }
    // The R2 offered for taking is the unrounded limit, while the text shows it rounded down. It
    // is attached in voltage mode when the verdict is not fine, and not for an adjustable source.
    Figure drawn = Judged(Plain(QStringLiteral("drawn"), caption, value), load.check, advice);
    // An R2 the main window's list may not hold: taken with the R1 that keeps the target.
    if (voltage && load.r2ForMaximum && load.check.verdict != Verdict::Fine &&
        texts.source != Source::Adjustable)
        drawn.take = TakeR2ForLoad(texts.design(), *load.r2ForMaximum);
    section.figures << drawn;
    return section;
}

}  // namespace trinor::check

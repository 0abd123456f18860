/*
 * Turns a calculation and the typed inputs into the texts, verdicts and picture figures of the
 * design check. Present leads: it settles which calculation is judged, runs the check with or
 * without the mains stage, gathers the sections, builds the scale for the resistors' source and
 * then derives the summary and the overall verdict from the finished sections. Figures carry
 * either a verdict or the names of fields not given, and those names are what turn a good result
 * into one that is not fully checked. Magnitudes of a negative regulator are worked with as
 * positive numbers, and the sign is put on when a text or the finished scale is made. The
 * remaining public functions turn these results into single lines of text.
 */
#include "CheckTexts.h"

#include "AroundChip.h"
#include "AroundChipTexts.h"
#include "ChipTexts.h"
#include "FigureTexts.h"
#include "InputFields.h"
#include "InputStage.h"
#include "InputStageTexts.h"
#include "OwnChipState.h"
#include "TextFormat.h"

#include <algorithm>
#include <cmath>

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

// A negative regulator's output is said with its sign, as every figure below says it.
QString Status(const MainCalculation& calculation, bool negative)
{
    // Every branch below ends its sentence with a full stop, and LeftMainWindowText cuts off that
    // last character. A new wording has to end the same way.
    const Calculation& last = calculation.last;
    const bool voltage = last.mode == Mode::Voltage;
    if (!calculation.done)
        return voltage ? QStringLiteral("Нужен расчёт: задайте в главном окне выходное напряжение "
                                        "и нажмите «Считать !».")
                       : QStringLiteral("Нужен расчёт: задайте в главном окне выходной ток и "
                                        "нажмите «Считать !».");
    const QString series = SeriesText(last.series);
    // A calculation can be done and still have no nominal R1; the series is then named as the one
    // where none was found.
    const QString r1 = last.nominalR1
                           ? QStringLiteral("R1 = %1 (ряд %2)").arg(Ohms(*last.nominalR1), series)
                           : QStringLiteral("R1 в ряду %1 не найден").arg(series);
    if (voltage)
        return QStringLiteral("Стабилизатор напряжения %1: R2 = %2, %3.")
            .arg(Volts(negative ? -last.target : last.target), Ohms(last.r2), r1);
    return QStringLiteral("Стабилизатор тока %1: %2.").arg(MilliAmps(last.target), r1);
}

// The scale's unit: volts for the voltage regulator, milliamperes for the current regulator.
double InUnit(const Calculation& last, double value)
{
    // A current is held in amperes, so 0.02 becomes 20 for the scale; a voltage passes unchanged.
    return last.mode == Mode::Voltage ? value : value * 1e3;
}

std::optional<BandScale> Scale(const Calculation& last, const CheckInputs& inputs,
                               const Result& result)
{
    // Without a band there is nothing to draw, and Present looks for a figure that explains the
    // gap.
    if (!result.spread.band)
        return std::nullopt;
    const bool voltage = last.mode == Mode::Voltage;
    const auto row = [&last](const QString& label, const design::Band& band) {
        return ScaleRow{label, InUnit(last, band.low), InUnit(last, band.typical),
                        InUnit(last, band.high)};
    };
    // The tolerances are held as fractions: 0.01 becomes 1 for the label.
    const double t1 = result.spread.toleranceR1 * 100;
    const double t2 = result.spread.toleranceR2 * 100;
    QString tolerance = Percent(t1);
    // Unequal tolerances are shown as a pair, R1 first, so 1 and 5 read as 1/5. In the current
    // regulator R2 has no part, so its tolerance is not mentioned even when it differs.
    if (voltage && t2 != t1)
        tolerance = WithUnit(Number(t1, 3) + u'/' + Number(t2, 3), u"%");
    BandScale scale;
    scale.target = InUnit(last, last.target);
    scale.unit = voltage ? QStringLiteral("В") : QStringLiteral("мА");
    scale.chosen =
        row(SeriesText(last.series) + QStringLiteral(", ") + tolerance, *result.spread.band);
    // Each series is worked with its own tolerance, not the typed one. A series that gives no band
    // is left out of the picture rather than drawn as zero.
    for (const SeriesBand& each : BandsOfAllSeries(last, inputs.chip, inputs.ownChip))
        if (each.band)
            scale.series << row(SeriesText(each.series) + QStringLiteral(", ") +
                                    Percent(each.tolerance * 100),
                                *each.band);
    return scale;
}

// Own resistors as a calculation: R1 as its nominal, the target typed or what they give.
Calculation OwnCalculation(Mode mode, const CheckInputs& inputs)
{
    const OwnResistors& own = inputs.own;
    // The target starts at 0 and stays there when none was typed and the resistors needed to work
    // it out are missing. OwnStatus asks for those resistors before it would print such a target.
    Calculation last{mode, 0, own.r2.value_or(0), own.series, own.r1};
    if (mode == Mode::Current)
        last.r2 = 0;
    // A negative regulator's voltage typed with its sign is the same target.
    if (own.target)
        last.target =
            mode == Mode::Voltage && NegativeChip(inputs) ? std::fabs(*own.target) : *own.target;
    else if (own.r1 && (mode == Mode::Current || own.r2))
        last.target = TypicalOf(mode, *own.r1, last.r2, ChosenChipFigures(inputs));
    // With no target typed, the typical output of the resistors themselves becomes the target, so
    // the band is then measured against its own middle figure. For a negative chip a typed -12 and
    // a typed 12 both arrive here as 12.
    return last;
}

// The typed fields among `typed` that hold no figure, quoted; the heading asks to mend them
// rather than show them.
QStringList Unshown(std::initializer_list<std::pair<const std::optional<double>*, Input>> typed,
                    bool voltage, Source source)
{
    QStringList fields;
    // Each pair holds a pointer to an optional, so the first test asks whether something was typed
    // at all. An empty field is not listed: the callers ask for missing ones in a different
    // sentence.
    for (const auto& [value, input] : typed)
        if (*value && !IsFigure(*value))
            fields << Quoted(InputName(input, voltage, source));
    return fields;
}

QString OwnStatus(const Calculation& last, const CheckInputs& inputs, const Result& result)
{
    const bool voltage = last.mode == Mode::Voltage;
    // Missing resistors come first, then those that hold no figure. Only past both tests are the
    // values dereferenced and printed, so this order has to stay.
    if (!inputs.own.r1 || (voltage && !inputs.own.r2))
        return voltage ? QStringLiteral("Свои резисторы: задайте ниже R2 и R1.")
                       : QStringLiteral("Свои резисторы: задайте ниже R1.");
    if (const QStringList wrong = Unshown({{&inputs.own.r2, Input::R2},
                                           {&inputs.own.r1, Input::R1},
                                           {&inputs.own.target, Input::Target}},
                                          voltage, Source::Own);
        !wrong.isEmpty())
        return QStringLiteral("Свои резисторы: исправьте ниже %1.")
            .arg(wrong.join(QStringLiteral(", ")));
    // Three cases: a typed target is quoted with its sign; with none typed but a band worked out,
    // the typical value is said to stand in for it; with neither, the sentence ends after the
    // resistors.
    const QString target =
        inputs.own.target
            ? QStringLiteral("заданное %1")
                  .arg(voltage ? Volts(NegativeChip(inputs) ? -last.target : last.target)
                               : MilliAmps(last.target))
        : result.spread.band ? QStringLiteral("заданным считается типичное")
                             : QString();
    const QString r1 = QStringLiteral("R1 = %1").arg(Ohms(*inputs.own.r1));
    const QString head =
        voltage ? QStringLiteral("Свои резисторы, стабилизатор напряжения: R2 = %1, %2")
                      .arg(Ohms(*inputs.own.r2), r1)
                : QStringLiteral("Свои резисторы, стабилизатор тока: %1").arg(r1);
    return head + (target.isEmpty() ? QString() : QStringLiteral("; ") + target) + u'.';
}

QString AdjustableStatus(const CheckInputs& inputs)
{
    const AdjustableInputs& a = inputs.adjustable;
    // The range and R2 are all dereferenced further down, so a single empty one ends here with the
    // request to fill them in.
    if (!a.low || !a.high || !a.r2)
        return QStringLiteral("Регулируемый выход: задайте ниже диапазон и R2.");
    if (const QStringList wrong =
            Unshown({{&a.low, Input::RangeLow}, {&a.high, Input::RangeHigh}, {&a.r2, Input::R2}},
                    true, Source::Adjustable);
        !wrong.isEmpty())
        return QStringLiteral("Регулируемый выход: исправьте ниже %1.")
            .arg(wrong.join(QStringLiteral(", ")));
    // A negative regulator's range with its sign, however it was typed.
    const double sign = NegativeChip(inputs) ? -1 : 1;
    // The magnitude is taken before the sign is set, so for a negative regulator 5 and -5 both
    // read as minus 5. The ends keep the order in which they were typed.
    return QStringLiteral("Регулируемый выход от %1 до %2: R2 = %3, R1 — Rf и потенциометр.")
        .arg(Volts(sign * std::fabs(*a.low)), Volts(sign * std::fabs(*a.high)), Ohms(*a.r2));
}

// The bench supply's picture: the guaranteed range against the wanted one, and everything the
// knob can reach on some build.
std::optional<BandScale> RangeScale(const Result& result)
{
    const AdjustableSection& a = result.adjustable;
    // The picture needs both ends of both rows; with one figure missing no part of it is drawn.
    if (!a.guaranteedLow || !a.guaranteedHigh || !a.lowestOutput || !a.knobHighest)
        return std::nullopt;
    BandScale scale;
    scale.target = a.low;
    scale.targetHigh = a.high;
    scale.unit = QStringLiteral("В");
    // The low end is held at or below the high one. If the guaranteed figures cross, say 7 for the
    // low end and 6 for the high, the row shrinks to the single point 6 instead of running
    // backwards.
    const double low = std::min(*a.guaranteedLow, *a.guaranteedHigh);
    // These rows have no typical value, so the low end fills that member; BandLines leaves it out
    // for a range.
    scale.chosen = ScaleRow{QStringLiteral("гарантировано"), low, low, *a.guaranteedHigh};
    scale.series << ScaleRow{QStringLiteral("ручка, все экземпляры"), *a.lowestOutput,
                             *a.lowestOutput, *a.knobHighest};
    return scale;
}

// A negative regulator's picture: every figure below zero, the axis running the same way.
BandScale Negated(BandScale scale)
{
    // Changing the sign reverses the order, so the ends also trade places: 11.5 to 12.6 becomes
    // -12.6 to -11.5. The old low end is saved first because it is overwritten before it is
    // needed.
    const auto flip = [](ScaleRow& row) {
        const double low = row.low;
        row.low = -row.high;
        row.high = -low;
        row.typical = -row.typical;
    };
    if (scale.targetHigh) {  // the wanted range, its ends kept in order
        // A wanted 5 to 15 becomes a target of -15 with -5 as its top. The bottom is saved for the
        // same reason as in the rows.
        const double bottom = scale.target;
        scale.target = -*scale.targetHigh;
        scale.targetHigh = -bottom;
    } else {
        scale.target = -scale.target;
    }
    flip(scale.chosen);
    for (ScaleRow& row : scale.series)
        flip(row);
    return scale;
}

// Own resistors: their band alone, the other series do not apply.
std::optional<BandScale> OwnScale(const Calculation& last, const Result& result)
{
    if (!result.spread.band)
        return std::nullopt;
    const design::Band& band = *result.spread.band;
    const double t1 = result.spread.toleranceR1 * 100;
    const double t2 = result.spread.toleranceR2 * 100;
    // The label follows the same rule as in Scale: a pair only for a voltage regulator with
    // unequal tolerances.
    QString tolerance = Percent(t1);
    if (last.mode == Mode::Voltage && t2 != t1)
        tolerance = WithUnit(Number(t1, 3) + u'/' + Number(t2, 3), u"%");
    BandScale scale;
    scale.target = InUnit(last, last.target);
    scale.unit = last.mode == Mode::Voltage ? QStringLiteral("В") : QStringLiteral("мА");
    // The list of series is left empty, and BandLines takes that as the sign to word its heading
    // for a single band.
    scale.chosen = ScaleRow{QStringLiteral("свои, ") + tolerance, InUnit(last, band.low),
                            InUnit(last, band.typical), InUnit(last, band.high)};
    return scale;
}

// Sections the window shows in one box, under one heading, their figures in order.
Section Joined(const QString& key, const QString& title, std::initializer_list<Section> parts)
{
    Section box{key, title, {}};
    // Only the figures are taken over; the keys and titles of the parts are dropped in favour of
    // the box's own. Code that looks for a section has to use the box's key.
    for (const Section& part : parts)
        box.figures << part.figures;
    return box;
}

// The heat and the supply it is worked from share a box.
Section HeatAndSupply(const Texts& texts)
{
    return Joined(QStringLiteral("heat"), QStringLiteral("Нагрев и входное напряжение"),
                  {HeatTexts(texts), SupplyTexts(texts)});
}

// The field a refusal of the stage names: of the rows of its input, the first left empty for
// an empty one, else the first that holds no number, else the first.
const InputField* RefusedField(const StageError& error, const CheckInputs& inputs)
{
    const QList<const InputField*> rows = StageFieldsOf(error.input);
    for (const InputField* row : rows) {
        // A row that offers no number reader gives no value here and is passed over by the test
        // below, so it is never mistaken for an empty field.
        const std::optional<double> value =
            row->place.numberOf ? row->place.numberOf(inputs) : std::nullopt;
        if (row->place.numberOf &&
            (error.fault == InputFault::Empty ? !value : value && !std::isfinite(*value)))
            return row;
    }
    // No row matched the fault, as with a finite number that is out of bounds: the first row then
    // speaks for the input. Null comes back only when the input has no row at all, and the caller
    // falls back on the error's own text.
    return rows.isEmpty() ? nullptr : rows.front();
}

// «Питание от сети»: each refused field named as the form shows it, an empty one as a check
// left out; with sound inputs the stage's figures, its suggestions to take.
Section StageSection(const StagedCheck& staged, const CheckInputs& inputs, bool voltage)
{
    // Only a stage without errors gets its full texts; any refusal leads to the list of fields to
    // mend instead.
    if (staged.stage.errors.empty()) {
        Section section = InputStageTexts(staged, inputs.stage);
        for (Figure& figure : section.figures) {
            // One member is set and the other left empty, so each suggestion carries its own value
            // alone. A figure with no suggestion behind it is skipped and offers nothing to take.
            Taken taken;
            if (figure.key == u"stage_suggestedSecondary" && staged.suggestedSecondary)
                taken.secondary = staged.suggestedSecondary;
            else if (figure.key == u"stage_suggestedCapacitor" && staged.suggestedCapacitor)
                taken.capacitance = staged.suggestedCapacitor;
            else
                continue;
            figure.take = taken;
        }
        return section;
    }
    Section section{QStringLiteral("stage"), QStringLiteral("Питание от сети"), {}};
    // Without the chip's current the stage was not run: its own fields are judged all the same.
    std::vector<StageError> errors = staged.stage.errors;
    // This applies when the chip's current is the sole error. The stage is then run with default
    // currents just for its errors, its figures being dropped. Those errors go in front, so the
    // missing load is named last.
    if (errors.size() == 1 && errors.front().input == StageInput::ChipCurrent) {
        std::vector<StageError> own = InputStageOf(inputs.stage, StageCurrents{}).errors;
        errors.insert(errors.begin(), own.begin(), own.end());
    }
    for (const StageError& error : errors) {
        if (error.input == StageInput::ChipCurrent) {
            // The chip's current has no field in the stage's rows, so the key is built from the
            // input's number and the fault is laid to the load.
            Figure figure{QStringLiteral("stageInput%1").arg(int(error.input)),
                          QStringLiteral("Ток нагрузки"), StageFaultText(error), std::nullopt,
                          QString()};
            // A load not given leaves the figure without a verdict and names the field; any other
            // fault is a problem.
            if (error.fault == InputFault::Empty)
                figure.notGiven << InputName(Input::Load, voltage, inputs.source);
            else
                figure.verdict = Verdict::Problem;
            section.figures << figure;
            continue;
        }
        const InputField* field = RefusedField(error, inputs);
        // Without a row to name, the error's text serves as the caption and the key becomes a
        // general one.
        const QString caption = field ? field->caption.toString() : StageErrorText(error);
        Figure figure{field ? ErrorKey(*field) : QStringLiteral("stage_error"), caption,
                      StageFaultText(error), std::nullopt, QString()};
        if (error.fault == InputFault::Empty) {
            // No verdict is set, so an empty field does not make the overall result worse by
            // itself. Present gathers it among the fields still to fill in.
            figure.notGiven << caption;
        } else {
            figure.verdict = Verdict::Problem;
            figure.advice = QStringLiteral("Исправьте поле %1.").arg(Quoted(caption));
        }
        section.figures << figure;
    }
    // A field that holds no number is said so, whatever the model stopped at before it.
    for (const InputField& field : InputFields()) {
        // Passes over fields that do not feed the stage, those that hold no number and those whose
        // needs are not met by the present inputs.
        if (field.stageInput == StageInput::None || !field.place.numberOf ||
            !NeedsMet(field, inputs))
            continue;
        const std::optional<double> value = field.place.numberOf(inputs);
        const QString key = ErrorKey(field);
        // An empty field is not a fault of this kind, and a finite one is fine here. A key already
        // among the figures is skipped as well, so a field refused above is not reported twice.
        if (!value || std::isfinite(*value) ||
            std::any_of(section.figures.begin(), section.figures.end(),
                        [&key](const Figure& shown) { return shown.key == key; }))
            continue;
        const QString caption = field.caption.toString();
        section.figures << Figure{
            key, caption, StageFaultText({field.stageInput, InputFault::NotFinite}),
            Verdict::Problem, QStringLiteral("Исправьте поле %1.").arg(Quoted(caption))};
    }
    return section;
}

}  // namespace

CheckView Present(const MainCalculation& calculation, const CheckInputs& inputs)
{
    CheckView view;
    const Source source = inputs.source;
    // A copy, since the other two sources replace it. The check itself still gets the main
    // window's calculation and finds the other resistors in the inputs.
    Calculation last = calculation.last;
    // The mode is still the main window's: one's own resistors are judged as a voltage or a
    // current regulator according to what is chosen there.
    if (source == Source::Own)
        last = OwnCalculation(calculation.last.mode, inputs);
    else if (source == Source::Adjustable)
        last =
            Calculation{Mode::Voltage, inputs.adjustable.low.value_or(0),
                        inputs.adjustable.r2.value_or(0), inputs.adjustable.series, std::nullopt};
    if (source == Source::MainWindow) {
        view.status = Status(calculation, NegativeChip(inputs));
        // With no calculation to judge, the view goes back with nothing but the status filled in;
        // the other sources do not depend on it.
        if (!calculation.done)
            return view;
    }
    std::optional<StagedCheck> staged;
    if (inputs.fromTransformer) {
        staged = RunCheckWithStage(calculation.last, inputs, inputs.stage);
        // Has to run before the result is copied below, or the sections would show the ripple from
        // before the stage was taken into account.
        WithStage(*staged);  // the output ripple from the stage's
    }
    const Result result = staged ? staged->check : RunCheck(calculation.last, inputs);
    // These statuses are set after the run because the one for own resistors needs to know whether
    // a band came out.
    if (source == Source::Own)
        view.status = OwnStatus(last, inputs, result);
    else if (source == Source::Adjustable)
        view.status = AdjustableStatus(inputs);
    // The last member points into the inputs and is null for a catalogue chip, so the texts must
    // not outlive them.
    const Texts texts{last, result, source, inputs.chip,
                      inputs.chip == Chip::Own ? &inputs.ownChip : nullptr};
    view.overall = result.overall;
    // Errors in the inputs come first, ahead of the figures they affect.
    if (!result.inputErrors.empty())
        view.sections << InputErrorSection(texts);
    if (source == Source::Adjustable)
        view.sections << AdjustableTexts(texts) << MinimumLoadTexts(texts);
    else
        view.sections << SpreadSectionTexts(texts) << MinimumLoadTexts(texts) << TuningTexts(texts);
    // The supply from the mains feeds the heat below it.
    if (staged) {
        view.sections << StageSection(*staged, inputs, texts.voltage());
        view.stageInputMax = staged->stage.inputMax;
        view.stageInputMin = staged->stage.inputMin;
        // Reads the stage's section as the last one added, so nothing may be appended between the
        // two. A stage verdict can only make the overall one worse: a problem here replaces a
        // caution, a good figure changes nothing. The comparison needs the verdicts' enumerators
        // to run from good to bad.
        for (const Figure& figure : view.sections.back().figures)
            if (figure.verdict && *figure.verdict > *view.overall)
                view.overall = figure.verdict;
    }
    view.sections << HeatAndSupply(texts);
    if (const Section parts = AroundChipTexts(texts); !parts.figures.isEmpty())
        view.sections << parts;
    view.sections << ChipSectionTexts(texts);
    if (source == Source::MainWindow)
        view.scale = Scale(calculation.last, inputs, result);
    else if (source == Source::Own)
        view.scale = OwnScale(last, result);
    else
        view.scale = RangeScale(result);
    if (!view.scale)  // the band's own figure says why it is missing
        for (const Section& section : view.sections)
            for (const Figure& figure : section.figures) {
                // Figures are matched by key, so renaming either key where it is made would
                // silently lose the note. If both were present, the one found later would stay.
                if (figure.key == QStringLiteral("band"))
                    view.pictureNote = QStringLiteral("Разброс ") + figure.value;
                if (figure.key == QStringLiteral("potParts"))
                    view.pictureNote = QStringLiteral("Диапазон не рассчитан: ") + figure.value;
            }
    // Comes after the scale is complete, since all three builders work with magnitudes. A current
    // has no sign to show, so its scale is left as it is.
    if (view.scale && result.chip.negative && texts.voltage())
        *view.scale = Negated(*view.scale);
    // The general note is used only where no figure gave a more exact reason.
    if (!view.scale && view.pictureNote.isEmpty() && !result.inputErrors.empty())
        view.pictureNote = QStringLiteral("Нечего показать: исправьте исходные данные.");
    // Taken once the sections are complete; a section added after this would be missing from the
    // summary.
    view.summary = SummaryOf(view.sections);
    // Never «норма» where something was not judged: say what would make it.
    // The fields of one's own chip are typed in its form, not here.
    QStringList ownChipFields;
    for (const OwnChipField& field : OwnChipFields())
        ownChipFields << OwnChipCaption(field);
    QStringList here, ownChip;
    for (const Section& section : view.sections)
        for (const Figure& figure : section.figures)
            for (const QString& field : figure.notGiven) {
                // The sorting is by caption text, so a field counts as the chip's own only if its
                // caption matches one from OwnChipCaption exactly. Each field is listed once, in
                // the order it was first met.
                QStringList& fields = ownChipFields.contains(field) ? ownChip : here;
                if (!fields.contains(field))
                    fields << field;
            }
    view.overallWord = VerdictWord(*view.overall);
    if (!here.isEmpty() || !ownChip.isEmpty()) {
        QStringList fill;
        // With both groups filled the note reads as one request in two halves: the fields of this
        // form, then those of the chip's own form. With one group the joining word does not
        // appear.
        if (!here.isEmpty())
            fill << Listed(here);
        if (!ownChip.isEmpty())
            fill << QStringLiteral("в «Своя микросхема...» %1").arg(Listed(ownChip));
        const QString what = QStringLiteral("задайте ") + fill.join(QStringLiteral(", а "));
        // A good verdict is lowered to a caution and its word replaced. A caution or a problem
        // keeps its word, since it already tells more, and the gaps are only mentioned in the
        // note.
        if (*view.overall == Verdict::Fine) {
            view.overall = Verdict::Caution;
            view.overallWord = QStringLiteral("не всё проверено");
            view.overallNote = what;
        } else {
            view.overallNote = QStringLiteral("не всё проверено, ") + what;
        }
    }
    return view;
}

bool Differs(const MainCalculation& before, const MainCalculation& now)
{
    // The comparison is exact, with no tolerance for the numbers: the same calculation repeated
    // does not count as a difference, while the smallest change of the target or of R2 does.
    const Calculation &a = before.last, &b = now.last;
    return before.done != now.done || a.mode != b.mode || a.target != b.target || a.r2 != b.r2 ||
           a.series != b.series || a.nominalR1 != b.nominalR1;
}

QString LeftMainWindowText(const MainCalculation& now, const CheckInputs& inputs)
{
    // The sign is left off whatever chip is chosen here, because the sentence is about the main
    // window's own calculation.
    QString main = Status(now, false);
    main.chop(1);  // its full stop: the sentence goes on
    // Meant for the two sources other than the main window: whatever is not the adjustable output
    // is described as own resistors.
    return QStringLiteral("В главном окне новый расчёт (%1), а здесь проверяются %2.")
        .arg(main, inputs.source == Source::Adjustable
                       ? QStringLiteral("Rf и потенциометр регулируемого выхода")
                       : QStringLiteral("свои резисторы"));
}

QList<SummaryLine> SummaryOf(const QList<Section>& sections)
{
    QList<SummaryLine> summary;
    // The verdict is the outer loop, so every problem comes before the first caution, and within
    // each the sections keep their order. A figure without a verdict equals neither and is passed
    // over.
    for (const Verdict wanted : {Verdict::Problem, Verdict::Caution})
        for (const Section& section : sections)
            for (const Figure& figure : section.figures)
                if (figure.verdict == wanted)
                    summary << SummaryLine{
                        figure.key,
                        QStringLiteral("%1: %2 — %3")
                            .arg(section.title, figure.caption, VerdictWord(wanted)),
                        wanted};
    // The checks left out, gathered by the fields that would make them.
    struct LeftOut {
        QStringList fields;
        QString key;
        QStringList captions;
    };
    QList<LeftOut> leftOut;
    for (const Section& section : sections)
        for (const Figure& figure : section.figures) {
            if (figure.notGiven.isEmpty())
                continue;
            // Figures share a line only when their lists of fields are equal, order included. One
            // waiting for the load alone and one waiting for the load and another field make two
            // lines.
            auto same = std::find_if(leftOut.begin(), leftOut.end(), [&](const LeftOut& each) {
                return each.fields == figure.notGiven;
            });
            // The first figure of a group gives the line its key; later ones add just their
            // captions.
            if (same == leftOut.end())
                leftOut << LeftOut{figure.notGiven, figure.key, {figure.caption}};
            else
                same->captions << figure.caption;
        }
    constexpr qsizetype Named = 3;  // captions named on one line; the rest counted
    for (const LeftOut& each : leftOut) {
        // Five captions give three names and a count of 2 more; three or fewer are all named.
        QString checks = QStringList(each.captions.mid(0, Named)).join(QStringLiteral("; "));
        if (each.captions.size() > Named)
            checks += QStringLiteral(" и ещё %1").arg(each.captions.size() - Named);
        summary << SummaryLine{
            each.key,
            QStringLiteral("Не проверено: %1 — задайте %2").arg(checks, Listed(each.fields)),
            Verdict::Caution, true};
    }
    return summary;
}

QString OverallLine(const QString& word, const QString& note)
{
    // An empty note leaves out the dash too, so the line ends with the word.
    return QStringLiteral("Итог: ") + word +
           (note.isEmpty() ? QString() : QStringLiteral(" — ") + note);
}

QString OverallLine(const CheckView& view)
{
    return OverallLine(view.overallWord, view.overallNote);
}

QStringList BandLines(const BandScale& scale)
{
    // The top of a wanted range tells the two pictures apart: with it the lines give ranges and no
    // typical value, without it each line ends with the typical one.
    if (scale.targetHigh) {
        const auto range = [&scale](const ScaleRow& row, double low, double high) {
            return QStringLiteral("%1: от %2 до %3")
                .arg(row.label, Number(low, Digits), WithUnit(Number(high, Digits), scale.unit));
        };
        QStringList lines{QStringLiteral("Диапазон (задано от %1 до %2):")
                              .arg(Number(scale.target, Digits),
                                   WithUnit(Number(*scale.targetHigh, Digits), scale.unit))};
        // The guaranteed range rounded inwards, as its section states it: every build reaches
        // the figures shown.
        lines << range(scale.chosen, RoundedUp(scale.chosen.low), RoundedDown(scale.chosen.high));
        // What the knob can reach is rounded the ordinary way, as it promises nothing for every
        // build.
        for (const ScaleRow& row : scale.series)
            lines << range(row, row.low, row.high);
        return lines;
    }
    // Own resistors have their band alone: no other series to tell it from.
    const bool alone = scale.series.isEmpty();
    QStringList lines{(alone ? QStringLiteral("Разброс (заданное %1):")
                             : QStringLiteral("Разброс по рядам (заданное %1):"))
                          .arg(WithUnit(Number(scale.target, Digits), scale.unit))};
    const auto line = [&scale](const ScaleRow& row, const QString& label) {
        return QStringLiteral("%1: от %2 до %3, типичное %4")
            .arg(label, Number(row.low, Digits), WithUnit(Number(row.high, Digits), scale.unit),
                 WithUnit(Number(row.typical, Digits), scale.unit));
    };
    // The mark for the chosen row is added only when there are other rows to tell it from.
    lines << line(scale.chosen,
                  alone ? scale.chosen.label : scale.chosen.label + QStringLiteral(" (выбранный)"));
    for (const ScaleRow& row : scale.series)
        lines << line(row, row.label);
    return lines;
}

QString FigureLine(const Figure& figure)
{
    // Value, verdict and advice follow in this order and the last two are optional. The full stop
    // belongs to the advice, so a line without it ends bare.
    QString line = figure.caption + QStringLiteral(": ") + figure.value;
    if (figure.verdict)
        line += QStringLiteral(" — ") + VerdictWord(*figure.verdict);
    if (!figure.advice.isEmpty())
        line += QStringLiteral(". ") + figure.advice;
    return line;
}

}  // namespace trinor::check

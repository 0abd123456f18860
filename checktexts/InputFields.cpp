/*
 * A constant table describes each input of the check, and a handful of small functions search it.
 * A row ties an input's id to its caption, unit, scale and allowed range, and to the function
 * pointers that read and write its value in the model. One id may have several rows that differ by
 * mode and by the source of the resistors, so a lookup needs the id, the mode and the source
 * together. Two helpers, one for the mode and one for the source, make that choice both for
 * finding a row and for deciding whether the form shows it. Nothing here changes after
 * compilation, so the functions can be called in any order.
 */
#include "InputFields.h"

#include "Formulas.h"

#include <algorithm>
#include <cmath>

using trinor::design::AdjustableInputs;
using trinor::design::AroundChipInputs;
using trinor::design::CheckInputs;
using trinor::design::Input;
using trinor::design::OwnResistors;
using trinor::design::Source;

namespace trinor::check {
namespace {

using design::AbsoluteZero;
using design::LargestOwnResistor;

// In percent, as typed, while the model's limit is a fraction, hence the factor of 100. The upper
// end itself is refused: with a limit of 0.5 the field would take 0 and 49.9 but not 50.
constexpr FieldRange Tolerance{0, design::LargestTolerance * 100, false};
// In ohms, which is also the model's unit, so rows with this range leave toSI at 1. Both ends are
// accepted. Several R1 and R2 placeholders write the bounds out as text, and that text does not
// follow a change of these constants.
constexpr FieldRange Resistor{design::SmallestOwnResistor, LargestOwnResistor};
// A negative regulator's voltages may be typed with their sign.
constexpr FieldRange Signed{-1e6, 1e6};

// Row order is visible to the user, and FieldOf takes the first match, so rows sharing an id must
// not overlap in both mode and source. Designated initializers have to follow the member order of
// InputField. What a row leaves out takes its default: asked for by any source, scale 1, range 0
// to 1e6, first revision. Range and preset are in the typed unit, before toSI: 20 typed as the
// target current is in range as 20 and reaches the model as 20 × 0.001 = 0.02. A preset kept as a
// fraction in the model is therefore multiplied by 100 here.
constexpr InputField Fields[] = {
    {.id = Input::Source,
     .kind = FieldKind::Choice,
     .modes = Modes::Both,
     .objectName = u"source",
     .caption = u"Резисторы",
     .accessibleName = u"Резисторы",
     .place = ChoiceAt<&CheckInputs::source>},
    // Own resistors, named by the pins they sit between.
    {.id = Input::R2,
     .kind = FieldKind::Number,
     .modes = Modes::Voltage,
     .sources = FromOwn,
     .objectName = u"ownR2",
     .caption = u"R2 (ВЫХ–РЕГ), Ом",
     .accessibleName = u"R2 (ВЫХ–РЕГ), Ом",
     .placeholder = u"от 1 Ом до 10 МОм",
     .unit = u"Ом",
     .place = NumberAt<&CheckInputs::own, &OwnResistors::r2>,
     .range = Resistor},
    {.id = Input::R1,
     .kind = FieldKind::Number,
     .modes = Modes::Voltage,
     .sources = FromOwn,
     .objectName = u"ownR1",
     .caption = u"R1 (РЕГ–общий), Ом",
     .accessibleName = u"R1 (РЕГ–общий), Ом",
     .placeholder = u"от 1 Ом до 10 МОм",
     .unit = u"Ом",
     .place = NumberAt<&CheckInputs::own, &OwnResistors::r1>,
     .range = Resistor},
    {.id = Input::R1,
     .kind = FieldKind::Number,
     .modes = Modes::Current,
     .sources = FromOwn,
     .objectName = u"ownR1Current",
     .caption = u"R1 (ВЫХ–РЕГ), Ом",
     .accessibleName = u"R1 (ВЫХ–РЕГ), Ом",
     .placeholder = u"от 1 Ом до 10 МОм",
     .unit = u"Ом",
     .place = NumberAt<&CheckInputs::own, &OwnResistors::r1>,
     .range = Resistor},
    {.id = Input::Target,
     .kind = FieldKind::Number,
     .modes = Modes::Voltage,
     .sources = FromOwn,
     .objectName = u"ownVoltage",
     .caption = u"Заданное напряжение, В",
     .accessibleName = u"Заданное напряжение, В",
     .placeholder = u"какое дают R1 и R2",
     .unit = u"В",
     .place = NumberAt<&CheckInputs::own, &OwnResistors::target>,
     .range = Signed},
    {.id = Input::Target,
     .kind = FieldKind::Number,
     .modes = Modes::Current,
     .sources = FromOwn,
     .objectName = u"ownCurrent",
     .caption = u"Заданный ток, мА",
     .accessibleName = u"Заданный ток, мА",
     .placeholder = u"какой даёт R1",
     .unit = u"мА",
     .toSI = 0.001,
     .place = NumberAt<&CheckInputs::own, &OwnResistors::target>,
     .range = Signed},
    {.id = Input::Series,
     .kind = FieldKind::Choice,
     .modes = Modes::Both,
     .sources = FromOwn,
     .objectName = u"ownSeries",
     .caption = u"Ряд для подсказок",
     .accessibleName = u"Ряд для подсказок",
     .place = ChoiceAt<&CheckInputs::own, &OwnResistors::series>},
    // The bench supply: R1 is Rf in series with a potentiometer Rp wired as a rheostat.
    {.id = Input::RangeLow,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .sources = FromAdjustable,
     .objectName = u"rangeLow",
     .caption = u"Напряжение от, В",
     .accessibleName = u"Напряжение от, В",
     .placeholder = u"выше 1,3",
     .unit = u"В",
     .place = NumberAt<&CheckInputs::adjustable, &AdjustableInputs::low>,
     .range = Signed},
    {.id = Input::RangeHigh,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .sources = FromAdjustable,
     .objectName = u"rangeHigh",
     .caption = u"Напряжение до, В",
     .accessibleName = u"Напряжение до, В",
     .placeholder = u"не задано",
     .unit = u"В",
     .place = NumberAt<&CheckInputs::adjustable, &AdjustableInputs::high>,
     .range = Signed},
    {.id = Input::R2,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .sources = FromAdjustable,
     .objectName = u"rangeR2",
     .caption = u"R2 (ВЫХ–РЕГ), Ом",
     .accessibleName = u"R2 (ВЫХ–РЕГ), Ом",
     .placeholder = u"от 1 Ом до 10 МОм",
     .unit = u"Ом",
     .place = NumberAt<&CheckInputs::adjustable, &AdjustableInputs::r2>,
     .range = Resistor},
    {.id = Input::Series,
     .kind = FieldKind::Choice,
     .modes = Modes::Both,
     .sources = FromAdjustable,
     .objectName = u"rangeSeries",
     .caption = u"Ряд Rf",
     .accessibleName = u"Ряд Rf",
     .place = ChoiceAt<&CheckInputs::adjustable, &AdjustableInputs::series>},
    {.id = Input::FixedR1,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .sources = FromAdjustable,
     .objectName = u"rangeRf",
     .caption = u"Rf (РЕГ–потенциометр), Ом",
     .accessibleName = u"Rf (РЕГ–потенциометр), Ом",
     .placeholder = u"подобрать",
     .unit = u"Ом",
     .place = NumberAt<&CheckInputs::adjustable, &AdjustableInputs::fixedR1>,
     .range = Resistor},
    {.id = Input::Pot,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .sources = FromAdjustable,
     .objectName = u"rangePot",
     .caption = u"Потенциометр Rp (реостатом), Ом",
     .accessibleName = u"Потенциометр Rp (реостатом), Ом",
     .placeholder = u"подобрать",
     .unit = u"Ом",
     .place = NumberAt<&CheckInputs::adjustable, &AdjustableInputs::pot>,
     .range = Resistor},
    {.id = Input::PotTolerance,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .sources = FromAdjustable,
     .objectName = u"potTolerance",
     .caption = u"Допуск потенциометра, %",
     .accessibleName = u"Допуск потенциометра, %",
     .unit = u"%",
     .toSI = 0.01,
     .preset = design::DefaultPotTolerance * 100,
     .place = NumberAt<&CheckInputs::adjustable, &AdjustableInputs::potTolerance>,
     .range = Tolerance},
    {.id = Input::EndResistance,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .sources = FromAdjustable,
     .objectName = u"endResistance",
     .caption = u"Сопротивление в крайнем положении, Ом",
     .accessibleName = u"Сопротивление в крайнем положении, Ом",
     .unit = u"Ом",
     .preset = design::DefaultEndResistance,
     .place = NumberAt<&CheckInputs::adjustable, &AdjustableInputs::endResistance>,
     .range = {0, LargestOwnResistor}},
    {.id = Input::Chip,
     .kind = FieldKind::Choice,
     .modes = Modes::Both,
     .objectName = u"chip",
     .caption = u"Микросхема",
     .accessibleName = u"Микросхема",
     .place = ChoiceAt<&CheckInputs::chip>},
    {.id = Input::Package,
     .kind = FieldKind::Choice,
     .modes = Modes::Both,
     .objectName = u"package",
     .caption = u"Корпус",
     .accessibleName = u"Корпус",
     .place = ChoiceAt<&CheckInputs::package>},
    {.id = Input::ToleranceR1,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .sources = FromAdjustable,
     .objectName = u"rfTolerance",
     .caption = u"Допуск Rf, %",
     .accessibleName = u"Допуск Rf, %",
     .placeholder = u"как у ряда",
     .unit = u"%",
     .toSI = 0.01,
     .place = NumberAt<&CheckInputs::toleranceR1>,
     .range = Tolerance},
    {.id = Input::ToleranceR1,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .sources = FromMainWindow | FromOwn,
     .objectName = u"r1Tolerance",
     .caption = u"Допуск R1, %",
     .accessibleName = u"Допуск R1, %",
     .placeholder = u"как у ряда",
     .unit = u"%",
     .toSI = 0.01,
     .place = NumberAt<&CheckInputs::toleranceR1>,
     .range = Tolerance},
    // The current regulator has no R2.
    {.id = Input::ToleranceR2,
     .kind = FieldKind::Number,
     .modes = Modes::Voltage,
     .objectName = u"r2Tolerance",
     .caption = u"Допуск R2, %",
     .accessibleName = u"Допуск R2, %",
     .placeholder = u"как у R1",
     .unit = u"%",
     .toSI = 0.01,
     .place = NumberAt<&CheckInputs::toleranceR2>,
     .range = Tolerance},
    // Only the divider's current is added to it; the current regulator's least current is Imin.
    {.id = Input::MinimumLoad,
     .kind = FieldKind::Number,
     .modes = Modes::Voltage,
     .objectName = u"minLoad",
     .caption = u"Наименьший ток нагрузки, мА",
     .accessibleName = u"Наименьший ток нагрузки, мА",
     .placeholder = u"0",
     .unit = u"мА",
     .toSI = 0.001,
     .place = NumberAt<&CheckInputs::minimumLoad>},
    {.id = Input::InputMax,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"vinMax",
     .caption = u"Входное напряжение, наибольшее, В",
     .accessibleName = u"Входное напряжение, наибольшее, В",
     .placeholder = u"не задано",
     .unit = u"В",
     .place = NumberAt<&CheckInputs::inputMax>,
     .range = Signed},
    {.id = Input::InputMin,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"vinMin",
     .caption = u"Входное напряжение, наименьшее, В",
     .accessibleName = u"Входное напряжение, наименьшее, В",
     .placeholder = u"как наибольшее",
     .unit = u"В",
     .place = NumberAt<&CheckInputs::inputMin>,
     .range = Signed},
    {.id = Input::Load,
     .kind = FieldKind::Number,
     .modes = Modes::Voltage,
     .objectName = u"loadCurrent",
     .caption = u"Наибольший ток нагрузки, мА",
     .accessibleName = u"Наибольший ток нагрузки, мА",
     .placeholder = u"не задано",
     .unit = u"мА",
     .toSI = 0.001,
     .place = NumberAt<&CheckInputs::load>,
     .range = Signed},
    {.id = Input::Load,
     .kind = FieldKind::Number,
     .modes = Modes::Current,
     .objectName = u"loadVoltage",
     .caption = u"Напряжение на нагрузке, В",
     .accessibleName = u"Напряжение на нагрузке, В",
     .placeholder = u"не задано",
     .unit = u"В",
     .place = NumberAt<&CheckInputs::load>,
     .range = Signed},
    {.id = Input::Ambient,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"ambient",
     .caption = u"Температура окружающей среды, °C",
     .accessibleName = u"Температура окружающей среды, °C",
     .unit = u"°C",
     .preset = design::DefaultAmbient,
     .place = NumberAt<&CheckInputs::ambient>,
     .range = {AbsoluteZero, 1e6}},
    {.id = Input::ThetaCS,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"thetaCs",
     .caption = u"θCS корпус–радиатор, °C/Вт",
     .accessibleName = u"θCS корпус–радиатор, °C/Вт",
     .placeholder = u"как у корпуса",
     .unit = u"°C/Вт",
     .boltedOnly = true,
     .place = NumberAt<&CheckInputs::thetaCS>},
    // The heatsink one has, by the figure its catalogue gives (natural convection, a 75 °C rise).
    {.id = Input::Heatsink,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"heatsink",
     .caption = u"Радиатор, °C/Вт",
     .accessibleName = u"Радиатор, °C/Вт",
     .placeholder = u"нет",
     .unit = u"°C/Вт",
     .boltedOnly = true,
     .place = NumberAt<&CheckInputs::heatsink>,
     .since = 3},
    // The datasheet's figures for the chip in its package; a better one may be typed, and
    // one the datasheets do not give must be (the form then says «нет данных»).
    {.id = Input::ThetaJC,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"thetaJc",
     .caption = u"θJC кристалл–корпус, °C/Вт",
     .accessibleName = u"θJC кристалл–корпус, °C/Вт",
     .placeholder = u"как у корпуса",
     .unit = u"°C/Вт",
     .place = NumberAt<&CheckInputs::thetaJC>,
     .since = 2},
    {.id = Input::ThetaJA,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"thetaJa",
     .caption = u"θJA кристалл–воздух, °C/Вт",
     .accessibleName = u"θJA кристалл–воздух, °C/Вт",
     .placeholder = u"как у корпуса",
     .unit = u"°C/Вт",
     .place = NumberAt<&CheckInputs::thetaJA>,
     .since = 2},

    // The parts around the chip one has: typed, they are judged; empty, only advised.
    {.id = Input::InputCapacitor,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"inputCapacitor",
     .caption = u"Конденсатор на входе, мкФ",
     .accessibleName = u"Конденсатор на входе, мкФ",
     .placeholder = u"не задан",
     .unit = u"мкФ",
     .toSI = 1e-6,
     .place = NumberAt<&CheckInputs::parts, &AroundChipInputs::input>,
     .since = 4},
    {.id = Input::InputCapacitorRating,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"inputCapacitorRating",
     .caption = u"Напряжение конденсатора на входе, В",
     .accessibleName = u"Напряжение конденсатора на входе, В",
     .placeholder = u"не задано",
     .unit = u"В",
     .place = NumberAt<&CheckInputs::parts, &AroundChipInputs::inputRating>,
     .since = 4},
    {.id = Input::OutputCapacitor,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"outputCapacitor",
     .caption = u"Конденсатор на выходе, мкФ",
     .accessibleName = u"Конденсатор на выходе, мкФ",
     .placeholder = u"не задан",
     .unit = u"мкФ",
     .toSI = 1e-6,
     .place = NumberAt<&CheckInputs::parts, &AroundChipInputs::output>,
     .since = 4},
    {.id = Input::OutputCapacitorRating,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"outputCapacitorRating",
     .caption = u"Напряжение конденсатора на выходе, В",
     .accessibleName = u"Напряжение конденсатора на выходе, В",
     .placeholder = u"не задано",
     .unit = u"В",
     .place = NumberAt<&CheckInputs::parts, &AroundChipInputs::outputRating>,
     .since = 4},
    {.id = Input::AdjustCapacitor,
     .kind = FieldKind::Number,
     .modes = Modes::Voltage,
     .objectName = u"adjustCapacitor",
     .caption = u"Cadj (РЕГ–общий), мкФ",
     .accessibleName = u"Cadj (РЕГ–общий), мкФ",
     .placeholder = u"не задан",
     .unit = u"мкФ",
     .toSI = 1e-6,
     .place = NumberAt<&CheckInputs::parts, &AroundChipInputs::adjust>,
     .since = 4},
    {.id = Input::AdjustCapacitorRating,
     .kind = FieldKind::Number,
     .modes = Modes::Voltage,
     .objectName = u"adjustCapacitorRating",
     .caption = u"Напряжение Cadj, В",
     .accessibleName = u"Напряжение Cadj, В",
     .placeholder = u"не задано",
     .unit = u"В",
     .place = NumberAt<&CheckInputs::parts, &AroundChipInputs::adjustRating>,
     .since = 4},
    {.id = Input::AcceptedRipple,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"acceptedRipple",
     .caption = u"Допустимые пульсации на выходе, мВ",
     .accessibleName = u"Допустимые пульсации на выходе, мВ",
     .placeholder = u"не заданы",
     .unit = u"мВ",
     .toSI = 1e-3,
     .place = NumberAt<&CheckInputs::parts, &AroundChipInputs::acceptedRipple>,
     .since = 4},

    {.id = Input::Mode,
     .kind = FieldKind::MainWindow,
     .modes = Modes::Both,
     .caption = u"Режим главного окна"},
    {.id = Input::Target,
     .kind = FieldKind::MainWindow,
     .modes = Modes::Voltage,
     .sources = FromMainWindow,
     .caption = u"Выходное напряжение главного окна"},
    {.id = Input::Target,
     .kind = FieldKind::MainWindow,
     .modes = Modes::Current,
     .sources = FromMainWindow,
     .caption = u"Выходной ток главного окна"},
    {.id = Input::R2,
     .kind = FieldKind::MainWindow,
     .modes = Modes::Voltage,
     .sources = FromMainWindow,
     .caption = u"R2 главного окна"},
    {.id = Input::Series,
     .kind = FieldKind::MainWindow,
     .modes = Modes::Both,
     .sources = FromMainWindow,
     .caption = u"Ряд главного окна"},
    {.id = Input::NominalR1,
     .kind = FieldKind::MainWindow,
     .modes = Modes::Both,
     .sources = FromMainWindow,
     .caption = u"Номинал R1 главного окна"},

    // A chip of one's own: typed in its own form.
    {.id = Input::ChipVref,
     .kind = FieldKind::OwnChip,
     .modes = Modes::Both,
     .caption = u"Vref своей микросхемы"},
    {.id = Input::ChipIadj,
     .kind = FieldKind::OwnChip,
     .modes = Modes::Both,
     .caption = u"Iadj своей микросхемы"},
    {.id = Input::ChipMinimumLoad,
     .kind = FieldKind::OwnChip,
     .modes = Modes::Both,
     .caption = u"Минимальный ток нагрузки своей микросхемы"},
    {.id = Input::ChipDifference,
     .kind = FieldKind::OwnChip,
     .modes = Modes::Both,
     .caption = u"Наибольшая разность вход–выход своей микросхемы"},
    {.id = Input::ChipHeadroom,
     .kind = FieldKind::OwnChip,
     .modes = Modes::Both,
     .caption = u"Запас по напряжению своей микросхемы"},
    {.id = Input::ChipLimit,
     .kind = FieldKind::OwnChip,
     .modes = Modes::Both,
     .caption = u"Ограничение тока своей микросхемы"},
    {.id = Input::ChipTjMax,
     .kind = FieldKind::OwnChip,
     .modes = Modes::Both,
     .caption = u"Tj,max своей микросхемы"},
    {.id = Input::ChipTheta,
     .kind = FieldKind::OwnChip,
     .modes = Modes::Both,
     .caption = u"θJC и θJA своей микросхемы"},
};

// The mode comes as a flag, where false stands for the current regulator; rows marked Both pass
// with either value.
bool InMode(const InputField& field, bool voltage)
{
    // Comparing two booleans covers both single-mode cases. For a Current row the bracket is
    // false, so the row matches exactly when `voltage` is false; for a Voltage row it is true and
    // matches when `voltage` is true. Both must be tested first, since the bracket would treat it
    // as Current.
    return field.modes == Modes::Both || (field.modes == Modes::Voltage) == voltage;
}

// A row keeps its sources as a set of bits, while a caller asks about a single source, so the
// source is turned into its bit before the test.
bool ForSource(const InputField& field, Source source)
{
    // The row for the R1 tolerance in the main window and own resistors holds 1 | 2 = 3. Own gives
    // 3 & 2 = 2, a match; Adjustable gives 3 & 4 = 0, so the separate Rf row serves that source
    // instead.
    return (field.sources & SourceBit(source)) != 0;
}

}  // namespace

// The span views the static table and copies nothing, so it stays valid for the whole run, as do
// the row pointers that FieldOf returns.
std::span<const InputField> InputFields() { return Fields; }

// The number is derived from the rows, so a new field with a higher `since` raises it without a
// second constant to keep in step. With the present rows it is 4.
int LatestStateRevision()
{
    // Starting from the first revision keeps the result at 1 or above even if no row names a later
    // one.
    int latest = FirstStateRevision;
    // The whole table has to be scanned because rows stand in form order, not in order of
    // revision: the heatsink row (3) comes before the θJC row (2), and the last rows are back at
    // 1. Taking the last row's value would give 1 instead of 4.
    for (const InputField& field : Fields)
        latest = std::max(latest, field.since);
    return latest;
}

// Rows of the other two kinds exist to give an input a caption for messages. They have no object
// name and no model place, so code that builds widgets or calls the place's functions has to
// filter them out first.
bool OnForm(const InputField& field)
{
    // The accepted kinds are listed by name, so a kind added to FieldKind counts as off the form
    // until it is added here.
    return field.kind == FieldKind::Choice || field.kind == FieldKind::Number;
}

// Works by comparing accessor pointers, not ids. Rows built from the same member path use the same
// template instance and so hold the same pointers. The two load rows match this way although one
// is typed in mA and the other in V, so a shared place does not mean a shared unit or scale.
bool SamePlace(const InputField& a, const InputField& b)
{
    // Both comparisons are needed. A number row has a null choiceOf and a list row a null
    // numberOf, so with only the first test two unrelated lists would look the same. Rows without
    // a place have nulls in both and compare equal to one another, so the answer means something
    // only for rows on the form.
    return a.place.number == b.place.number && a.place.choiceOf == b.place.choiceOf;
}

// Expects the number as typed, before it is multiplied by toSI. A tolerance of 5 % is passed as 5,
// not 0.05; the converted value would be measured against the wrong bounds.
bool InRange(const InputField& field, double value)
{
    const FieldRange& range = field.range;
    // NaN and infinities are refused before the bounds are looked at, so the answer for them does
    // not depend on the range. The lowest value is always accepted, and highestIncluded decides
    // about the top one: the largest own resistor passes, while the largest tolerance does not.
    return std::isfinite(value) && value >= range.lowest &&
           (range.highestIncluded ? value <= range.highest : value < range.highest);
}

// Translates the model's source into the bit used by the `sources` masks. The mapping is written
// out, so it does not rely on the numeric values or the order of the model's enumerators.
unsigned SourceBit(Source source)
{
    // There is no default label, which lets compilers that check switches over enums warn when a
    // source is added to the model without a bit here.
    switch (source) {
    case Source::MainWindow: return FromMainWindow;
    case Source::Own: return FromOwn;
    case Source::Adjustable: return FromAdjustable;
    }
    // Reached only with a value outside the cases above. Zero shares no bit with any mask, so
    // ForSource then rejects every row, including those open to any source.
    return 0;
}

// Puts the row's kind, mode, source and package conditions together; one that fails is enough to
// hide the row. In current mode with own resistors, for example, the ownR1 row drops out by mode
// and ownR1Current takes its place, both standing for the same input.
bool ShownIn(const InputField& field, bool voltage, bool bolted, Source source)
{
    // The package test works one way only: without a bolted package the rows marked boltedOnly,
    // such as θCS and the heatsink, are hidden, but a bolted package hides nothing.
    return OnForm(field) && InMode(field, voltage) && ForSource(field, source) &&
           (bolted || !field.boltedOnly);
}

// Unlike ShownIn, this looks at neither the row's kind nor the package. It can return a row that
// is not on the form: the target with the main window as source gives a row with a caption but
// null place pointers, so check OnForm before using its place.
const InputField* FieldOf(Input input, bool voltage, Source source)
{
    // The first match in table order wins. For R2 with own resistors in current mode, the ownR2
    // row fails by mode, the rangeR2 row by source and the main window's row by both, so the loop
    // runs out.
    for (const InputField& field : Fields)
        if (field.id == input && InMode(field, voltage) && ForSource(field, source))
            return &field;
    // An ordinary result, not an error: some inputs have no meaning in a given mode or source,
    // like R2 in a current regulator. Callers have to test for it.
    return nullptr;
}

// The same input can be named differently depending on the source: the R1 tolerance is «Допуск Rf,
// %» for the adjustable supply and «Допуск R1, %» otherwise. Pass the mode and source the check
// ran with, or the message may name a field the user does not see.
QString InputName(Input input, bool voltage, Source source)
{
    const InputField* field = FieldOf(input, voltage, source);
    // The caption is only a view of a literal, so toString makes a string the caller owns. With no
    // matching row the result is an empty string, which keeps a null pointer from being followed
    // here.
    return field ? field->caption.toString() : QString();
}

}  // namespace trinor::check

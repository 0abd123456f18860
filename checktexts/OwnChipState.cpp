/*
 * Checks the figures of a chip the user describes by hand and turns such a chip into JSON and
 * back. One table ties each figure to its member, JSON key, caption, unit, scale and limits; the
 * checks, captions, saving and loading all read it, so they cannot disagree. Checking goes group
 * by group, passes over empty figures and stops at the first problem. Loading tests only names and
 * types, so a loaded chip still has to go through FirstOwnChipProblem for ranges and order. Values
 * stay in SI units, in the saved object too.
 */
#include "OwnChipState.h"

#include "TextFormat.h"

#include <QJsonValue>

#include <array>
#include <cmath>

using namespace trinor::design;

namespace trinor::check {
namespace {

// The bounds are those of the model's validation of a chip of one's own (Validation.cpp): a
// chip the form lets through is one the check takes.
constexpr double Largest = 1e6;

using enum OwnChipFigure;

// The limits are in SI units and the number before them scales SI to the shown unit: the top of
// Iadj, 1e-3 A, times 1e6 is 1000 мкА. Rows must follow the enumeration's order. The keys are what
// saved objects hold, so renaming one makes earlier objects be refused for an extra field.
constexpr std::array<OwnChipField, 17> Fields{{
    {VrefMin, &OwnChip::vrefMin, u"vrefMin", u"Vref мин.", u"В", 1, 0.5, 5},
    {VrefTyp, &OwnChip::vrefTyp, u"vrefTyp", u"Vref тип.", u"В", 1, 0.5, 5},
    {VrefMax, &OwnChip::vrefMax, u"vrefMax", u"Vref макс.", u"В", 1, 0.5, 5},
    {IadjTyp, &OwnChip::iadjTyp, u"iadjTyp", u"Iadj тип.", u"мкА", 1e6, 0, 1e-3},
    {IadjMax, &OwnChip::iadjMax, u"iadjMax", u"Iadj макс.", u"мкА", 1e6, 0, 1e-3},
    {TjMax, &OwnChip::tjMax, u"tjMax", u"Tj,max", u"°C", 1, 25, 1000},
    {ThetaJC, &OwnChip::thetaJC, u"thetaJC", u"θJC", u"°C/Вт", 1, 0, Largest},
    {ThetaJA, &OwnChip::thetaJA, u"thetaJA", u"θJA", u"°C/Вт", 1, 0, Largest},
    {MinimumLoadTypical, &OwnChip::minimumLoadTypical, u"minimumLoadTypical",
     u"Минимальный ток нагрузки тип.", u"мА", 1e3, 0, 10},
    {MinimumLoadMaximum, &OwnChip::minimumLoadMaximum, u"minimumLoadMaximum",
     u"Минимальный ток нагрузки макс.", u"мА", 1e3, 0, 10},
    {LargestDifference, &OwnChip::largestDifference, u"largestDifference",
     u"Наибольшая разность вход–выход", u"В", 1, 1e-3, Largest},
    {SpecifiedHeadroom, &OwnChip::specifiedHeadroom, u"specifiedHeadroom",
     u"Предупреждать при запасе ниже", u"В", 1, 0, 1000},
    {DropoutHeadroom, &OwnChip::dropoutHeadroom, u"dropoutHeadroom",
     u"Ошибка при запасе ниже (выход из стабилизации)", u"В", 1, 0, 1000},
    {LimitCurrent, &OwnChip::limitCurrent, u"limitCurrent", u"Ограничение тока", u"А", 1, 0,
     Largest},
    {LimitDifference, &OwnChip::limitDifference, u"limitDifference",
     u"Ограничение тока до разности", u"В", 1, 0, Largest},
    {LimitCurrent2, &OwnChip::limitCurrent2, u"limitCurrent2", u"Ток во второй точке", u"А", 1, 0,
     Largest},
    {LimitDifference2, &OwnChip::limitDifference2, u"limitDifference2", u"Разность во второй точке",
     u"В", 1, 0, Largest},
}};

// OwnChipFieldOf finds a figure's row by its place.
constexpr bool InFiguresOrder()
{
    for (std::size_t i = 0; i < Fields.size(); ++i)
        if (static_cast<std::size_t>(Fields[i].figure) != i)
            return false;
    return true;
}
// Two swapped rows, or a figure inserted in the enumeration without its row, stop the build here.
// Otherwise the lookup by place would quietly hand out another figure's limits and member.
static_assert(InFiguresOrder());

// A bound as the user types it: in the field's unit, to the digit.
QString Bound(double si, const OwnChipField& field) { return Number(si * field.perSI, 15); }

// Tests one figure against its row of the table. An empty figure is no problem, since leaving a
// field blank is allowed. For example, an IadjMax of 2e-3 A is reported as above 1000 мкА, the
// limit converted to the unit the user types in.
std::optional<OwnChipProblem> OutOfRange(const OwnChip& chip, OwnChipFigure figure)
{
    const OwnChipField& field = OwnChipFieldOf(figure);
    const std::optional<double>& value = chip.*field.member;
    if (!value)
        return std::nullopt;
    auto problem = [&](const QString& what) {
        return OwnChipProblem{figure, field.name.toString() + QStringLiteral(": ") + what};
    };
    // This has to come before the range test: comparisons with NaN are false, so NaN would count
    // as outside and end up described as too large. Infinities need no such step, as they fall
    // outside the limits by themselves.
    if (std::isnan(*value))
        return problem(QStringLiteral("не число"));
    // Both ends belong to the range: a Vref of exactly 0.5 or 5 V passes.
    const bool inside = *value >= field.lowest && *value <= field.highest;
    if (inside)
        return std::nullopt;
    // A figure that may be zero is wrong only below zero or above its top: say which.
    if (field.lowest > 0)
        return problem(QStringLiteral("вне пределов от %1 до %2")
                           .arg(Bound(field.lowest, field),
                                WithUnit(Bound(field.highest, field), field.unit)));
    // Figures that get here have a lowest value of zero and lie outside their range, so one that
    // is not negative must be above its top.
    if (*value < 0)
        return problem(QStringLiteral("меньше нуля"));
    return problem(
        QStringLiteral("больше %1").arg(WithUnit(Bound(field.highest, field), field.unit)));
}

// The order of the list decides which problem is reported when several figures are wrong.
std::optional<OwnChipProblem> FirstOutOfRange(const OwnChip& chip,
                                              std::initializer_list<OwnChipFigure> figures)
{
    for (const OwnChipFigure figure : figures)
        if (auto problem = OutOfRange(chip, figure))
            return problem;
    return std::nullopt;
}

// `a` above `b` when both are given; the model reads the figures in order, passing over the
// empty ones.
bool Above(const std::optional<double>& a, const std::optional<double>& b)
{
    // Equal values are not above one another, so a chip with the same minimum, typical and maximum
    // passes.
    return a && b && *a > *b;
}

// Compares neighbours first and then the ends. With 1.3 V as minimum, 1.2 V as maximum and no
// typical value, the first two tests pass over the gap and the last one catches it.
std::optional<OwnChipProblem> VrefOrder(const OwnChip& chip)
{
    if (Above(chip.vrefMin, chip.vrefTyp))
        return OwnChipProblem{VrefMin, QStringLiteral("Vref: наименьшее больше типового")};
    if (Above(chip.vrefTyp, chip.vrefMax))
        return OwnChipProblem{VrefTyp, QStringLiteral("Vref: типовое больше наибольшего")};
    // Typical left empty: the two ends alone.
    if (Above(chip.vrefMin, chip.vrefMax))
        return OwnChipProblem{VrefMin, QStringLiteral("Vref: наименьшее больше наибольшего")};
    return std::nullopt;
}

// The second current-limit point is checked only when both points are whole: a half point is a
// figure not given, and the check leaves the limit out.
std::optional<OwnChipProblem> LimitOrder(const OwnChip& chip)
{
    if (!chip.limitDifference || !chip.limitCurrent || !chip.limitDifference2 ||
        !chip.limitCurrent2)
        return std::nullopt;
    // The difference must grow strictly, since two points at one difference would give two limits
    // for the same voltage. The current may stay equal but not rise: 1.5 A at 5 V and again at 15
    // V passes.
    if (*chip.limitDifference2 <= *chip.limitDifference)
        return OwnChipProblem{LimitDifference2,
                              QStringLiteral("Разность во второй точке: не больше, чем в первой")};
    if (*chip.limitCurrent2 > *chip.limitCurrent)
        return OwnChipProblem{LimitCurrent2,
                              QStringLiteral("Ток во второй точке: больше, чем в первой")};
    return std::nullopt;
}

QString MemberName(QStringView key) { return u'«' + key.toString() + u'»'; }

}  // namespace

std::span<const OwnChipField> OwnChipFields() { return Fields; }

// The index is not checked, so the argument must be one of the enumerators that have a row. The
// reference points into the constant table and stays valid for the whole run.
const OwnChipField& OwnChipFieldOf(OwnChipFigure figure)
{
    return Fields[static_cast<std::size_t>(figure)];
}

QString OwnChipCaption(const OwnChipField& field)
{
    return field.name.toString() + QStringLiteral(", ") + field.unit.toString();
}

// Returns nothing when no entered figure breaks a rule. A chip with every figure blank passes as
// well, and the name is not looked at, so this does not tell whether the chip is complete.
std::optional<OwnChipProblem> FirstOwnChipProblem(const OwnChip& chip)
{
    // Each group's own figures before their order, the groups as the form lists them.
    if (auto problem = FirstOutOfRange(chip, {VrefMin, VrefTyp, VrefMax}))
        return problem;
    if (auto problem = VrefOrder(chip))
        return problem;
    if (auto problem = FirstOutOfRange(chip, {IadjTyp, IadjMax}))
        return problem;
    if (Above(chip.iadjTyp, chip.iadjMax))
        return OwnChipProblem{IadjTyp, QStringLiteral("Iadj: типовой больше наибольшего")};
    if (auto problem = FirstOutOfRange(
            chip, {TjMax, ThetaJC, ThetaJA, MinimumLoadTypical, MinimumLoadMaximum}))
        return problem;
    if (Above(chip.minimumLoadTypical, chip.minimumLoadMaximum))
        return OwnChipProblem{
            MinimumLoadTypical,
            QStringLiteral("Минимальный ток нагрузки: типовой больше наибольшего")};
    if (auto problem =
            FirstOutOfRange(chip, {LargestDifference, SpecifiedHeadroom, DropoutHeadroom}))
        return problem;
    // With an error threshold of 3 V and a warning threshold of 2 V, a headroom of 2.5 V would be
    // an error without reaching the warning level. Equal thresholds are allowed.
    if (Above(chip.dropoutHeadroom, chip.specifiedHeadroom))
        return OwnChipProblem{DropoutHeadroom,
                              QStringLiteral("Запас: порог ошибки выше порога предупреждения")};
    if (auto problem =
            FirstOutOfRange(chip, {LimitCurrent, LimitDifference, LimitCurrent2, LimitDifference2}))
        return problem;
    return LimitOrder(chip);
}

// An empty string means that no problem was found; the figure at fault is dropped and just its
// text is kept.
QString OwnChipFault(const OwnChip& chip)
{
    const std::optional<OwnChipProblem> problem = FirstOwnChipProblem(chip);
    return problem ? problem->text : QString();
}

// Writes the key of every table row, with null for a blank figure. Numbers go out in SI units, so
// 50 мкА is saved as 0.00005.
QJsonObject OwnChipToJson(const OwnChip& chip)
{
    QJsonObject object;
    object.insert(OwnChipNameKey, QString::fromStdString(chip.name));
    object.insert(OwnChipNegativeKey, chip.negative);
    // JSON has no NaN nor infinity: such a figure, never saved by the form, is kept as empty.
    for (const OwnChipField& field : Fields) {
        const std::optional<double>& value = chip.*field.member;
        object.insert(field.key, value && std::isfinite(*value) ? QJsonValue(*value)
                                                                : QJsonValue(QJsonValue::Null));
    }
    return object;
}

// Returns the chip, or nothing with the reason in fault, which may be null if the caller does not
// need it. The first mismatch ends the reading, and a partly filled chip is not handed out.
std::optional<OwnChip> OwnChipFromJson(const QJsonObject& object, QString* fault)
{
    auto refuse = [fault](const QString& why) -> std::optional<OwnChip> {
        if (fault)
            *fault = why;
        return std::nullopt;
    };
    OwnChip chip;
    // The name is the one required key and has to be looked for up front, because the loop visits
    // just the keys that are present. Other missing keys leave the chip's defaults in place.
    if (!object.contains(OwnChipNameKey))
        return refuse(
            QStringLiteral("нет поля %1 (название микросхемы)").arg(MemberName(OwnChipNameKey)));
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        if (key == OwnChipNameKey) {
            if (!value.isString())
                return refuse(QStringLiteral("поле %1: не строка").arg(MemberName(key)));
            // Trimming serves the test alone: a name of spaces is refused, while an accepted name
            // keeps its outer spaces.
            if (value.toString().trimmed().isEmpty())
                return refuse(QStringLiteral("поле %1: пустое название").arg(MemberName(key)));
            chip.name = value.toString().toStdString();
            continue;
        }
        if (key == OwnChipNegativeKey) {
            if (!value.isBool())
                return refuse(QStringLiteral("поле %1: не true и не false").arg(MemberName(key)));
            chip.negative = value.toBool();
            continue;
        }
        const OwnChipField* field = nullptr;
        for (const OwnChipField& known : Fields)
            if (known.key == key)
                field = &known;
        // Unknown keys are refused, not skipped, so a misspelt one is reported instead of passing
        // for a figure left blank.
        if (!field)
            return refuse(QStringLiteral("лишнее поле %1").arg(MemberName(key)));
        if (value.isNull())
            continue;  // left empty
        // Nothing is converted: a number written as a string, such as "1.25", is refused.
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            return refuse(QStringLiteral("поле %1: не число").arg(MemberName(key)));
        chip.*field->member = value.toDouble();
    }
    // Clears a message left in the caller's string by an earlier failed call.
    if (fault)
        fault->clear();
    return chip;
}

}  // namespace trinor::check

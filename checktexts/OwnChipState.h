// A chip of one's own as the user keeps it: its figures as JSON for the settings, and which of
// them the check would refuse, in words that name the form's field. The JSON holds one member
// per figure, named as in design::OwnChip ("vrefMin"), in SI units as the model takes them
// (amperes, not microamperes), null for a figure left empty.
#pragma once

#include "DesignCheck.h"

#include <QJsonObject>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace trinor::check {

// The chip's figures in the order its form lists them.
enum class OwnChipFigure {
    VrefMin,
    VrefTyp,
    VrefMax,
    IadjTyp,
    IadjMax,
    TjMax,
    ThetaJC,
    ThetaJA,
    MinimumLoadTypical,
    MinimumLoadMaximum,
    LargestDifference,
    SpecifiedHeadroom,
    DropoutHeadroom,
    LimitCurrent,
    LimitDifference,
    LimitCurrent2,
    LimitDifference2,
};

struct OwnChipField {
    OwnChipFigure figure;
    std::optional<double> design::OwnChip::*member;
    QStringView key;         // the JSON member and the form's widget: "vrefMin"
    QStringView name;        // as the faults name it: "Vref мин."
    QStringView unit;        // as typed, the datasheet's: "мкА"
    double perSI;            // the typed value is the model's times this (1e6 for microamperes)
    double lowest, highest;  // in the model's unit: what the check takes
};

// Every figure, in the form's order.
std::span<const OwnChipField> OwnChipFields();
const OwnChipField& OwnChipFieldOf(OwnChipFigure figure);

// The field's caption, its label without the colon and its accessible name: "Iadj тип., мкА".
QString OwnChipCaption(const OwnChipField& field);

// The JSON member and the caption of the chip's name.
inline constexpr QStringView OwnChipNameKey = u"name";
inline constexpr QStringView OwnChipNameCaption = u"Название";
inline constexpr QStringView OwnChipNegativeKey = u"negative";

// The first figure the check would refuse, and why: "Vref мин.: вне пределов от 0,5 до 5 В",
// "Iadj тип.: меньше нуля", "Vref: наименьшее больше наибольшего". The figure is the field to
// mend. Empty figures are never at fault; neither is the name, which the check does not read.
struct OwnChipProblem {
    OwnChipFigure figure;
    QString text;
};
std::optional<OwnChipProblem> FirstOwnChipProblem(const design::OwnChip& chip);

// FirstOwnChipProblem's text; empty when the check takes every figure.
QString OwnChipFault(const design::OwnChip& chip);

QJsonObject OwnChipToJson(const design::OwnChip& chip);

// Strict: a member that is not known or not of its type, or a missing or empty name, gives
// nothing and the fault in words naming the member. A missing figure is an empty one. The
// figures' ranges are not checked here (see OwnChipFault).
std::optional<design::OwnChip> OwnChipFromJson(const QJsonObject& object, QString* fault);

}  // namespace trinor::check

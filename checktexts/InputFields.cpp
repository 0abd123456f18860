#include "InputFields.h"

#include "Formulas.h"

using trinor::design::Input;

namespace trinor::check {
namespace {

constexpr InputField Fields[] = {
    {.id = Input::Chip,
     .kind = FieldKind::Choice,
     .modes = Modes::Both,
     .objectName = u"chip",
     .caption = u"Микросхема",
     .accessibleName = u"Микросхема"},
    {.id = Input::Package,
     .kind = FieldKind::Choice,
     .modes = Modes::Both,
     .objectName = u"package",
     .caption = u"Корпус",
     .accessibleName = u"Корпус"},
    {.id = Input::ToleranceR1,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"r1Tolerance",
     .caption = u"Допуск R1, %",
     .accessibleName = u"Допуск R1, %",
     .placeholder = u"как у ряда",
     .unit = u"%",
     .toSI = 0.01},
    // The current regulator has no R2.
    {.id = Input::ToleranceR2,
     .kind = FieldKind::Number,
     .modes = Modes::Voltage,
     .objectName = u"r2Tolerance",
     .caption = u"Допуск R2, %",
     .accessibleName = u"Допуск R2, %",
     .placeholder = u"как у R1",
     .unit = u"%",
     .toSI = 0.01},
    // Only the divider's current is added to it; the current regulator's least current is Imin.
    {.id = Input::MinimumLoad,
     .kind = FieldKind::Number,
     .modes = Modes::Voltage,
     .objectName = u"minLoad",
     .caption = u"Наименьший ток нагрузки, мА",
     .accessibleName = u"Наименьший ток нагрузки, мА",
     .placeholder = u"0",
     .unit = u"мА",
     .toSI = 0.001},
    {.id = Input::InputMax,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"vinMax",
     .caption = u"Входное напряжение, наибольшее, В",
     .accessibleName = u"Входное напряжение, наибольшее, В",
     .placeholder = u"не задано",
     .unit = u"В"},
    {.id = Input::InputMin,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"vinMin",
     .caption = u"Входное напряжение, наименьшее, В",
     .accessibleName = u"Входное напряжение, наименьшее, В",
     .placeholder = u"как наибольшее",
     .unit = u"В"},
    {.id = Input::Load,
     .kind = FieldKind::Number,
     .modes = Modes::Voltage,
     .objectName = u"loadCurrent",
     .caption = u"Наибольший ток нагрузки, мА",
     .accessibleName = u"Наибольший ток нагрузки, мА",
     .placeholder = u"не задано",
     .unit = u"мА",
     .toSI = 0.001},
    {.id = Input::Load,
     .kind = FieldKind::Number,
     .modes = Modes::Current,
     .objectName = u"loadVoltage",
     .caption = u"Напряжение на нагрузке, В",
     .accessibleName = u"Напряжение на нагрузке, В",
     .placeholder = u"не задано",
     .unit = u"В"},
    {.id = Input::Ambient,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"ambient",
     .caption = u"Температура окружающей среды, °C",
     .accessibleName = u"Температура окружающей среды, °C",
     .unit = u"°C",
     .preset = design::DefaultAmbient},
    {.id = Input::ThetaCS,
     .kind = FieldKind::Number,
     .modes = Modes::Both,
     .objectName = u"thetaCs",
     .caption = u"θCS корпус–радиатор, °C/Вт",
     .accessibleName = u"θCS корпус–радиатор, °C/Вт",
     .placeholder = u"как у корпуса",
     .unit = u"°C/Вт",
     .boltedOnly = true},

    {.id = Input::Mode,
     .kind = FieldKind::MainWindow,
     .modes = Modes::Both,
     .caption = u"Режим главного окна"},
    {.id = Input::Target,
     .kind = FieldKind::MainWindow,
     .modes = Modes::Voltage,
     .caption = u"Выходное напряжение главного окна"},
    {.id = Input::Target,
     .kind = FieldKind::MainWindow,
     .modes = Modes::Current,
     .caption = u"Выходной ток главного окна"},
    {.id = Input::R2,
     .kind = FieldKind::MainWindow,
     .modes = Modes::Voltage,
     .caption = u"R2 главного окна"},
    {.id = Input::Series,
     .kind = FieldKind::MainWindow,
     .modes = Modes::Both,
     .caption = u"Ряд главного окна"},
    {.id = Input::NominalR1,
     .kind = FieldKind::MainWindow,
     .modes = Modes::Both,
     .caption = u"Номинал R1 главного окна"},
};

bool InMode(const InputField& field, bool voltage)
{
    return field.modes == Modes::Both || (field.modes == Modes::Voltage) == voltage;
}

}  // namespace

std::span<const InputField> InputFields() { return Fields; }

bool ShownIn(const InputField& field, bool voltage, bool bolted)
{
    return field.kind != FieldKind::MainWindow && InMode(field, voltage) &&
           (bolted || !field.boltedOnly);
}

const InputField* FieldOf(Input input, bool voltage)
{
    for (const InputField& field : Fields)
        if (field.id == input && InMode(field, voltage))
            return &field;
    return nullptr;
}

QString InputName(Input input, bool voltage)
{
    const InputField* field = FieldOf(input, voltage);
    return field ? field->caption.toString() : QString();
}

}  // namespace trinor::check

// The check's inputs, one row each: the form builds its fields from these rows, the error
// messages name a field by its caption, and the copied text lists the fields in this order.
#pragma once

#include "DesignCheck.h"
#include "InputStage.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <span>
#include <type_traits>

namespace trinor::check {

// The main window's mode a row belongs to.
enum class Modes { Both, Voltage, Current };

// Where R1 and R2 come from, as a set: the rows each source asks for.
enum Sources : unsigned {
    FromMainWindow = 1u << 0,
    FromOwn = 1u << 1,
    FromAdjustable = 1u << 2,
    AnySource = FromMainWindow | FromOwn | FromAdjustable,
};
unsigned SourceBit(design::Source source);

enum class FieldKind {
    Choice,      // a list: source, chip, package, series
    Number,      // typed as in the main entry
    MainWindow,  // not on the form: the main window's calculation
    OwnChip,     // not on the form: a figure of the chip of one's own, typed in its form
};

// A row's place in the model's inputs: a number in the model's unit, or a list's choice as the
// enum's value (which the list keeps in its items' data). Reading the form, writing it back and
// the tests go through it; the rows of the main window and of the chip of one's own have none.
struct ModelPlace {
    void (*setNumber)(design::CheckInputs&, std::optional<double>) = nullptr;
    std::optional<double> (*numberOf)(const design::CheckInputs&) = nullptr;
    int (*choiceOf)(const design::CheckInputs&) = nullptr;
    void (*choose)(design::CheckInputs&, int) = nullptr;
};

// The member at the end of a path of member pointers from an object.
template <auto First, auto... Rest> constexpr auto& Reach(auto& object)
{
    if constexpr (sizeof...(Rest) == 0)
        return object.*First;
    else
        return Reach<Rest...>(object.*First);
}

// The place of a member reached from design::CheckInputs by member pointers, its parts'
// members included: NumberAt<&CheckInputs::inputMax>, NumberAt<&CheckInputs::own,
// &OwnResistors::r1>, ChoiceAt<&CheckInputs::chip>.
template <auto... Path>
inline constexpr ModelPlace NumberAt{
    .setNumber = [](design::CheckInputs& inputs,
                    std::optional<double> value) { Reach<Path...>(inputs) = value; },
    .numberOf = [](const design::CheckInputs& inputs) -> std::optional<double> {
        return Reach<Path...>(inputs);
    },
};
// A number the model always has (the mains' tolerances): left empty, it takes the model's
// default again.
template <auto... Path>
inline constexpr ModelPlace PlainAt{
    .setNumber =
        [](design::CheckInputs& inputs, std::optional<double> value) {
            const design::CheckInputs defaults;
            Reach<Path...>(inputs) = value ? *value : Reach<Path...>(defaults);
        },
    .numberOf = [](const design::CheckInputs& inputs) -> std::optional<double> {
        return Reach<Path...>(inputs);
    },
};
template <auto... Path>
inline constexpr ModelPlace ChoiceAt{
    .choiceOf = [](const design::CheckInputs& inputs) { return int(Reach<Path...>(inputs)); },
    .choose =
        [](design::CheckInputs& inputs, int value) {
            auto& member = Reach<Path...>(inputs);
            member = static_cast<std::remove_cvref_t<decltype(member)>>(value);
        },
};

// What a number field may hold, in its unit: what the check itself takes, so that a state read
// back shows no error the user did not type.
struct FieldRange {
    double lowest = 0;
    double highest = 1e6;
    bool highestIncluded = true;
};

// A list's item with the stable name the saved state keeps it by.
struct ChoiceItem {
    QStringView key;   // "bridge"
    QStringView text;  // «мост»
    int value;         // the enum's value in the model
};

// A list that must hold a value for a row to be asked for: the own diode's figures only with
// «свои» diodes.
struct Needs {
    QStringView list{};  // the list's object name; empty: none
    int value = 0;
};

// The saved state's revisions (CheckState.h), each with the fields it added: 1 the first, 2 θJC
// and θJA, 3 the heatsink, 4 the supply from the mains. A field added to the table takes the next
// revision. Records from revision 3 on name theirs (the settings and project formats kept their
// versions); one that names none was written before, and leaves the fields of later revisions than
// the first empty when it lacks them.
inline constexpr int FirstStateRevision = 1;

struct InputField {
    design::Input id;
    FieldKind kind;
    Modes modes;
    unsigned sources = AnySource;  // the sources that ask for it
    QStringView objectName{};      // the form's widget; empty for the main window's inputs
    QStringView caption{};         // "Допуск R1, %", without the colon the form's label adds
    QStringView accessibleName{};  // what a screen reader says for the field
    QStringView placeholder{};     // shown while empty: what the model takes then
    QStringView unit{};            // as typed: "%", "мА", "В"; empty for lists
    double toSI = 1;               // typed value times this is the model's (0.01 for %)
    bool boltedOnly = false;       // asked for packages with a heatsink only
    std::optional<double> preset{};  // the field starts with this, the model's default
    ModelPlace place{};              // where the model keeps its value; none off the form
    FieldRange range{};              // numbers only
    int since = FirstStateRevision;  // the saved state's revision that first held it
    // The supply from the mains: the stage's input it names in a refusal, the lists it is
    // asked for under, and a list's items (empty: the form fills it).
    design::StageInput stageInput = design::StageInput::None;
    std::array<Needs, 2> needs{};
    std::span<const ChoiceItem> items{};
};

// Every row, in the form's order; the main window's inputs last.
std::span<const InputField> InputFields();

// The revision this version writes: the latest of the table's rows.
int LatestStateRevision();

// Whether the check's form has a field for the row.
bool OnForm(const InputField& field);

// Whether two rows keep their values in the same place of the model (the rows of one input in
// another mode or source).
bool SamePlace(const InputField& a, const InputField& b);

// Whether a number (in the field's unit) lies in the field's range.
bool InRange(const InputField& field, double value);

// Whether a row is asked for in a mode, package and source. A bench supply is a voltage
// regulator whatever the main window's mode: `voltage` is the mode the check runs in.
// `lists`: the choices of the lists, which may ask for rows (NeedsMet); none: as they start.
bool ShownIn(const InputField& field, bool voltage, bool bolted,
             design::Source source = design::Source::MainWindow,
             const design::CheckInputs* lists = nullptr);

// The row of an input in a mode and source (the target, R1, R2 and the load have one per mode
// or source); null when none.
const InputField* FieldOf(design::Input input, bool voltage,
                          design::Source source = design::Source::MainWindow);

// The caption of an input's field, as the error messages name it ("Допуск R1, %").
QString InputName(design::Input input, bool voltage,
                  design::Source source = design::Source::MainWindow);

// Whether the lists in `inputs` ask for a row: each list it needs holds its value.
bool NeedsMet(const InputField& field, const design::CheckInputs& inputs);
// The row with this object name; null when none.
const InputField* FieldNamed(QStringView objectName);

// The key of the figure that names a refused field: "input12", "input_stageCapacitance".
QString ErrorKey(const InputField& field);
// The rows of the stage's input, in the form's order.
QList<const InputField*> StageFieldsOf(design::StageInput input);

}  // namespace trinor::check

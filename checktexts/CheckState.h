// Every input of the design check as a JSON object, for the user's settings and for project
// files: one member per field of the input table, named as the field ("vinMax"), lists by a
// stable name ("LM317", "TO-220", "E24", "own"), numbers in the field's unit ("мА" fields in
// milliamperes) or null when the field is empty. Both readers check a state with StateFault
// before anything is set from it.
#pragma once

#include "DesignCheck.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace trinor::check {

// The stable names of the resistors' sources: "main-window", "own", "adjustable".
QString SourceKey(design::Source source);
// The chip list's value for a chip of one's own, whatever its name.
QString OwnChipKey();
// The member that holds that chip's figures (OwnChipState.h), present only when it is chosen.
QString OwnChipMember();
std::optional<design::Source> SourceNamed(const QString& key);

// The member that names the state's revision (InputFields.h); a record written before
// revision 3 has none, or null.
QString RevisionMember();

// The names a list field accepts, in the order the list shows them.
QStringList ChoicesOf(const QString& field);

// The first fault of a state, in words that name the field ("поле «Допуск R1, %»: ..."); empty
// when every field of the table is present with a sound value and nothing else is.
QString StateFault(const QJsonObject& state);

}  // namespace trinor::check

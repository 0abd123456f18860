/*
 * Checks a saved design-check state before it is used and supplies the stable names its list
 * fields are stored under. StateFault works in a fixed order: the revision first, since it decides
 * which fields are expected, then every form field of the input table, the chip of one's own,
 * leftover members, and last the pairing of chip and package. It collects accepted names on the
 * way, so the search for extra members has to come after all of them are known. The first fault
 * found ends the check, and an empty string means there is none.
 */
#include "CheckState.h"

#include "OwnChipState.h"

#include "InputFields.h"
#include "Regulators.h"
#include "TextFormat.h"

#include <QJsonValue>

#include <cmath>

using namespace trinor::design;

namespace trinor::check {
namespace {

QString FieldName(const InputField& field) { return Quoted(field.caption.toString()); }

}  // namespace

QString SourceKey(Source source)
{
    switch (source) {
    case Source::MainWindow: return QStringLiteral("main-window");
    case Source::Own: return QStringLiteral("own");
    case Source::Adjustable: return QStringLiteral("adjustable");
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new source lacks its name.
    return {};
}

QString OwnChipKey() { return QStringLiteral("own"); }

QString OwnChipMember() { return QStringLiteral("ownChip"); }

QString RevisionMember() { return QStringLiteral("revision"); }

std::optional<Source> SourceNamed(const QString& key)
{
    // Searches through SourceKey instead of keeping a second table, so the two directions cannot
    // disagree. A new source has to be added to this list and to the one in ChoicesOf.
    for (const Source source : {Source::MainWindow, Source::Own, Source::Adjustable})
        if (SourceKey(source) == key)
            return source;
    return std::nullopt;
}

QStringList ChoicesOf(const QString& field)
{
    // A name that matches no list and no table row leaves this empty, and StateFault then accepts
    // no value for it.
    QStringList names;
    if (field == u"source") {
        for (const Source source : {Source::MainWindow, Source::Own, Source::Adjustable})
            names << SourceKey(source);
    } else if (field == u"chip") {
        for (const ChipRow& row : ChipRows())
            names << QString::fromUtf8(row.name);
        names << OwnChipKey();
    } else if (field == u"package") {
        for (const PackageRow& row : PackageRows())
            names << QString::fromUtf8(row.name);
    } else if (field == u"ownSeries" || field == u"rangeSeries") {
        for (const Series series : AllSeries)
            names << QString::fromLatin1(SeriesName(series));
    } else if (const InputField* row = FieldNamed(field)) {
        for (const ChoiceItem& item : row->items)
            names << item.key.toString();
    }
    return names;
}

QString StateFault(const QJsonObject& state)
{
    QStringList known{RevisionMember()};
    // 0: not named, a record from before revision 3.
    int revision = 0;
    if (const QJsonValue named = state.value(RevisionMember());
        !named.isNull() && !named.isUndefined()) {
        // A value that is not a number reads as -1. Together the tests refuse "3", 2.5 and 0, so 0
        // stays free to mean that no revision was named; null counts as not named.
        const double number = named.toDouble(-1);
        if (!named.isDouble() || number != std::floor(number) || number < 1)
            return QStringLiteral("неверная ревизия записи («%1»)").arg(RevisionMember());
        if (number > LatestStateRevision())
            return QStringLiteral("запись сделана более новой версией программы (ревизия %1, эта "
                                  "версия читает до %2)")
                .arg(number)
                .arg(LatestStateRevision());
        // The cast comes after the upper limit was checked, so the number fits an int.
        revision = int(number);
    }
    for (const InputField& field : InputFields()) {
        if (!OnForm(field))
            continue;
        const QString name = field.objectName.toString();
        // With revision 3 named, a field added in revision 4 may not be there at all: it is not
        // put in the known names, so its presence is reported further down.
        if (revision && field.since > revision)
            continue;  // not known to that revision: an extra member below
        known << name;
        // Records written before a field was added leave it empty.
        if (!state.contains(name) && !revision && field.since > FirstStateRevision)
            continue;
        if (!state.contains(name))
            return QStringLiteral("нет поля %1 (%2)").arg(FieldName(field), name);
        const QJsonValue value = state.value(name);
        if (field.kind == FieldKind::Choice) {
            // Null is a fault here, unlike in a number field: a list has no empty state.
            if (!value.isString())
                return QStringLiteral("поле %1: не строка").arg(FieldName(field));
            if (!ChoicesOf(name).contains(value.toString()))
                return QStringLiteral("поле %1: неизвестное значение; допустимо: %2")
                    .arg(FieldName(field), ChoicesOf(name).join(QStringLiteral(", ")));
            continue;
        }
        if (value.isNull())
            continue;  // left empty
        if (!value.isDouble())
            return QStringLiteral("поле %1: не число").arg(FieldName(field));
        const double number = value.toDouble();
        // Fifteen digits keep a value barely past a limit from reading as the limit itself.
        if (!InRange(field, number))
            return QStringLiteral("поле %1: %2 вне пределов от %3 до %4")
                .arg(FieldName(field), Number(number, 15), Number(field.range.lowest, 15),
                     Number(field.range.highest, 15));
    }
    // A chip of one's own travels with the design that uses it, and only then.
    const bool own = state.value(u"chip").toString() == OwnChipKey();
    if (own) {
        // Known only in this branch, so the same member beside a catalogue chip is reported as
        // extra.
        known << OwnChipMember();
        const QJsonValue chip = state.value(OwnChipMember());
        if (!chip.isObject())
            return QStringLiteral("нет цифр своей микросхемы (%1)").arg(OwnChipMember());
        QString fault;
        const std::optional<OwnChip> read = OwnChipFromJson(chip.toObject(), &fault);
        if (!read)
            return QStringLiteral("своя микросхема: ") + fault;
        if (const QString wrong = OwnChipFault(*read); !wrong.isEmpty())
            return QStringLiteral("своя микросхема: ") + wrong;
    }
    for (auto it = state.begin(); it != state.end(); ++it)
        if (!known.contains(it.key()))
            return QStringLiteral("лишнее поле «%1»").arg(it.key());
    // A package the chip is not made in would show an error the user did not type.
    const ChipRow* chip = nullptr;
    // Stays null for a chip of one's own, which skips the package test below.
    for (const ChipRow& row : ChipRows())
        if (QString::fromUtf8(row.name) == state.value(u"chip").toString())
            chip = &row;
    for (const PackageRow& row : PackageRows())
        if (QString::fromUtf8(row.name) == state.value(u"package").toString() && chip &&
            !OfferOf(*chip, row.id))
            return QStringLiteral("%1 не выпускается в корпусе %2")
                .arg(QString::fromUtf8(chip->name), QString::fromUtf8(row.name));
    return {};
}

}  // namespace trinor::check

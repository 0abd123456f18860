// The project reader on any bytes: it never crashes, and what it takes is sound through and
// through — every check field as the window's inputs take it, the main window's entry one it
// calculates without a warning — and is written back to a file that reads the same.
#include "CheckState.h"
#include "FuzzCheck.h"
#include "Project.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

using trinor::project::Project;

namespace {

qsizetype MarksIn(const QJsonValue& value);

qsizetype MarksIn(const QJsonObject& object)
{
    qsizetype marks = 0;
    for (auto it = object.begin(); it != object.end(); ++it)
        marks += it.key().count(QChar(0xFEFF)) + MarksIn(it.value());
    return marks;
}

qsizetype MarksIn(const QJsonValue& value)
{
    if (value.isString())
        return value.toString().count(QChar(0xFEFF));
    if (value.isObject())
        return MarksIn(value.toObject());
    qsizetype marks = 0;
    if (value.isArray())
        for (const QJsonValue& each : value.toArray())
            marks += MarksIn(each);
    return marks;
}

qsizetype MembersIn(const QJsonValue& value)
{
    qsizetype members = 0;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            members += 1 + MembersIn(it.value());
    } else if (value.isArray()) {
        for (const QJsonValue& each : value.toArray())
            members += MembersIn(each);
    }
    return members;
}

// What the bytes of a document that parsed write, read without Qt: the U+FEFF inside its strings
// (raw, or as the escape \ufeff in either case; outside a string one would not have parsed,
// but the first three bytes may be the document's mark) and its members (a colon outside the
// strings each).
struct Written {
    qsizetype marks = 0, members = 0;
};

Written WrittenIn(const QByteArray& bytes)
{
    Written written;
    bool inString = false;
    for (qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (!inString) {
            if (c == '"')
                inString = true;
            else if (c == ':')
                ++written.members;
        } else if (c == '"') {
            inString = false;
        } else if (bytes.sliced(i).startsWith("\xEF\xBB\xBF")) {
            ++written.marks;
            i += 2;
        } else if (c == '\\' && i + 1 < bytes.size()) {
            if (bytes.sliced(i + 1, std::min<qsizetype>(5, bytes.size() - i - 1)).toLower() ==
                "ufeff")
                ++written.marks;
            ++i;  // the escaped character, whatever it is
        }
    }
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const trinor::project::ReadResult read = trinor::project::ReadProject(bytes);
    FUZZ_REQUIRE(read.project.has_value() != !read.fault.isEmpty(),
                 "a project read, or a fault said, never both");
    if (!read.project)
        return 0;
    const Project& project = *read.project;
    FUZZ_REQUIRE(trinor::check::StateFault(project.check).isEmpty(),
                 "a project taken with a check state the window would refuse");
    FUZZ_REQUIRE(trinor::project::InR2List(project.r2), "an R2 the main window's list lacks");
    if (project.entry) {
        const double entry = *project.entry;
        const bool voltage = project.mode == trinor::design::Mode::Voltage;
        FUZZ_REQUIRE(std::isfinite(entry) &&
                         (voltage ? entry > 1.25 && entry < 60 : entry >= 1 && entry < 1501),
                     "an entry the main window warns about: " + std::to_string(entry));
    }
    // A byte-order mark before the document changes nothing.
    if (!bytes.startsWith("\xEF\xBB\xBF") && bytes.size() + 3 <= trinor::project::LargestFile) {
        const trinor::project::ReadResult marked =
            trinor::project::ReadProject(QByteArray("\xEF\xBB\xBF") + bytes);
        FUZZ_REQUIRE(marked.project && marked.project->check == project.check &&
                         marked.project->entry == project.entry,
                     "a byte-order mark before the document changed it: " +
                         marked.fault.toStdString());
    }
    // A mark inside a string is a character of it: none is made, and none lost where no
    // member was written twice (the parser keeps a repeated member's last value only). The
    // sections outside the check hold four members each.
    const Written written = WrittenIn(bytes);
    const qsizetype kept = MarksIn(project.check);
    FUZZ_REQUIRE(kept <= written.marks, "a byte-order mark made in a string");
    if (written.members == 8 + MembersIn(project.check))
        FUZZ_REQUIRE(kept == written.marks, "a byte-order mark inside a string was lost: " +
                                                std::to_string(written.marks - kept));
    // Saved again, it reads back the same.
    const trinor::project::ReadResult again =
        trinor::project::ReadProject(trinor::project::WriteProject(project));
    FUZZ_REQUIRE(again.project.has_value(),
                 "a project written reads back: " + again.fault.toStdString());
    FUZZ_REQUIRE(again.project->mode == project.mode && again.project->entry == project.entry &&
                     again.project->r2 == project.r2 && again.project->series == project.series &&
                     again.project->check == project.check,
                 "a project written reads back the same");
    return 0;
}

// The project reader on any bytes: it never crashes, and what it takes is sound through and
// through — every check field as the window's inputs take it, the main window's entry one it
// calculates without a warning — and is written back to a file that reads the same.
#include "CheckState.h"
#include "FuzzCheck.h"
#include "Project.h"

#include <QByteArray>
#include <QJsonDocument>

#include <cmath>
#include <cstddef>
#include <cstdint>

using trinor::project::Project;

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

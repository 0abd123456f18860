// A design kept in a file: the main window's mode, entry, R2 and series, and every input of the
// design check. A small UTF-8 JSON file with its format name and version; everything in it is
// checked before any of it is used, so that a bad file changes nothing.
#pragma once

#include "DesignCheck.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <span>

namespace trinor::project {

inline constexpr int FormatVersion = 1;
inline constexpr qint64 LargestFile = 1 << 20;  // bytes; a project is a few hundred
inline constexpr auto Extension = "trinor";

struct Project {
    design::Mode mode = design::Mode::Voltage;
    std::optional<double> entry;  // V or mA as typed into the main window; empty: none
    int r2 = 240;                 // ohms, one of the main window's list
    design::Series series = design::Series::E24;
    QJsonObject check;  // the check's inputs (CheckState.h)
};

// The main window's R2 list, ohms, in the order it offers them; the list is built from it.
std::span<const int> R2List();
bool InR2List(double r2);

struct ReadResult {
    std::optional<Project> project;
    QString fault;  // in words, naming what is wrong; empty when the project was read
};

// The project in `bytes`; never throws.
ReadResult ReadProject(const QByteArray& bytes);
// The file at `path`: also refuses one that cannot be read or is larger than LargestFile.
ReadResult ReadProjectFile(const QString& path);

QByteArray WriteProject(const Project& project);

}  // namespace trinor::project

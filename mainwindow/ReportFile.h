// The saved report: Windows-1251 text, every line ended by CR LF, nothing else.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace trinor {

// The report's bytes; throws IoError for a character that Windows-1251 cannot hold.
QByteArray EncodeReport(const QStringList& lines);

// Writes the report through the safe replace (SafeFile.h), which throws IoError with the
// system's message when the file cannot be created, written or closed.
void WriteReportFile(const QString& path, const QStringList& lines);

// The folder the save dialog opens on: the program's ResultDir when the user may write
// there, otherwise a "Тринор" folder among the user's documents (created when needed).
QString ProposedResultFolder(const QString& baseDir);

}  // namespace trinor

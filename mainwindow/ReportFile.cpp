/*
 * Turns report lines into Windows-1251 bytes and saves them, and separately picks the folder to
 * offer for saving. Encoding ends before the writer is called, so a line that cannot be encoded
 * leaves the disk untouched.
 */
#include "ReportFile.h"

#include "SafeFile.h"
#include "TrinorError.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringEncoder>

#ifdef Q_OS_WIN
#include "WindowsCodePage.h"
#endif

namespace trinor {

QByteArray EncodeReport(const QStringList& lines)
{
#ifdef Q_OS_WIN
    QByteArray bytes;
    for (const QString& line : lines) {
        const std::optional<QByteArray> encoded = ToWindows1251(line);
        if (!encoded)
            throw IoError("Отчёт содержит знаки, которых нет в кодировке Windows-1251");
        bytes += *encoded;
        bytes += "\r\n";
    }
    return bytes;
#else
    QStringEncoder encoder("windows-1251");
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
    // The encoder keeps its error state from line to line, so one check covers the whole report.
    if (encoder.hasError())
        throw IoError("Отчёт содержит знаки, которых нет в кодировке Windows-1251");
    return bytes;
#endif
}

void WriteReportFile(const QString& path, const QStringList& lines)
{
    WriteFileSafely(path, EncodeReport(lines));
}

QString ProposedResultFolder(const QString& baseDir)
{
    // The name is appended directly, so baseDir must end with a separator.
    const QFileInfo programFolder(baseDir + QStringLiteral("ResultDir"));
    if (programFolder.isDir() && programFolder.isWritable())
        return programFolder.absoluteFilePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString own = QDir(documents).filePath(QStringLiteral("Тринор"));
    // mkpath also succeeds when the folder already exists.
    if (QDir().mkpath(own))
        return own;
    return documents;
}

}  // namespace trinor

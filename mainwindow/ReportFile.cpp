#include "ReportFile.h"

#include "TrinorError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringEncoder>

namespace trinor {
namespace {

[[noreturn]] void WriteFailed(const QString& path, const QString& reason)
{
    throw IoError(QStringLiteral("Не удалось сохранить файл «%1»: %2")
                      .arg(QDir::toNativeSeparators(path), reason)
                      .toStdString());
}

// A device or other special file cannot be replaced; it is written in place.
void WriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        WriteFailed(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        WriteFailed(path, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        WriteFailed(path, file.errorString());
}

}  // namespace

QByteArray EncodeReport(const QStringList& lines)
{
    QStringEncoder encoder("windows-1251");
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
    if (encoder.hasError())
        throw IoError("Отчёт содержит знаки, которых нет в кодировке Windows-1251");
    return bytes;
}

void WriteReportFile(const QString& path, const QStringList& lines)
{
    const QByteArray bytes = EncodeReport(lines);
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        WriteInPlace(path, bytes);
        return;
    }
    // Written beside the target and renamed over it only once everything is on disk.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        WriteFailed(path, file.errorString());
    if (file.write(bytes) != bytes.size())
        WriteFailed(path, file.errorString());
    if (!file.commit())
        WriteFailed(path, file.errorString());
}

QString ProposedResultFolder(const QString& baseDir)
{
    const QFileInfo programFolder(baseDir + QStringLiteral("ResultDir"));
    if (programFolder.isDir() && programFolder.isWritable())
        return programFolder.absoluteFilePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString own = QDir(documents).filePath(QStringLiteral("Тринор"));
    if (QDir().mkpath(own))
        return own;
    return documents;
}

}  // namespace trinor

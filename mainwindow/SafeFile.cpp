#include "SafeFile.h"

#include "TrinorError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace trinor {
namespace {

[[noreturn]] void WriteFailed(const QString& path, const QString& reason)
{
    throw IoError(QStringLiteral("Не удалось сохранить файл «%1»: %2")
                      .arg(QDir::toNativeSeparators(path), reason)
                      .toStdString());
}

// Qt reports a short write without a reason; the system's own is in errno.
QString ShortWriteReason(const QFileDevice& file)
{
    if (file.error() != QFileDevice::NoError && errno == 0)
        return file.errorString();
    if (errno != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QStringLiteral("файл записан не полностью");
}

// A device or other special file cannot be replaced; it is written in place.
void WriteInPlace(const QString& path, const FileWriter& write)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        WriteFailed(path, file.errorString());
    errno = 0;
    if (!write(file) || !file.flush())
        WriteFailed(path, ShortWriteReason(file));
    file.close();
    if (file.error() != QFileDevice::NoError)
        WriteFailed(path, file.errorString());
}

}  // namespace

void WriteFileSafely(const QString& path, const FileWriter& write)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        WriteInPlace(path, write);
        return;
    }
    // Written beside the target and renamed over it only once everything is on disk.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        WriteFailed(path, file.errorString());
    // flush() tells a short write (a full disk, a file size limit) that commit() lets through.
    errno = 0;
    if (!write(file) || !file.flush()) {
        const QString reason = ShortWriteReason(file);
        file.cancelWriting();
        WriteFailed(path, reason);
    }
    if (!file.commit())
        WriteFailed(path, file.errorString());
}

void WriteFileSafely(const QString& path, const QByteArray& bytes)
{
    WriteFileSafely(path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); });
}

}  // namespace trinor

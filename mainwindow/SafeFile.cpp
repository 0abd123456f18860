#include "SafeFile.h"

#include "FileKind.h"
#include "TrinorError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace trinor {
namespace {

[[noreturn]] void WriteFailed(const QString& path, const QString& reason)
{
    throw IoError(QStringLiteral("Не удалось сохранить файл «%1»: %2")
                      .arg(QDir::toNativeSeparators(path), reason)
                      .toStdString());
}

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Qt reports a short write without a reason; the system's own is in errno.
QString ShortWriteReason(const QFileDevice& file)
{
    if (file.error() != QFileDevice::NoError && errno == 0)
        return file.errorString();
    if (errno != 0)
        return SystemReason(errno);
    return QStringLiteral("файл записан не полностью");
}

QString Unreadable(const QString& reason) { return QStringLiteral("файл не читается: ") + reason; }

}  // namespace

QString NotRegularKind(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return {};
    return FileKindOf(status.st_mode);
#else
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return {};
    return info.isDir() ? QStringLiteral("папка") : QStringLiteral("особый файл");
#endif
}

void WriteFileSafely(const QString& path, const FileWriter& write)
{
    // A FIFO would hold the window until something read it, a device would take the bytes
    // and keep none; the rename below would put a file in place of either.
    if (const QString kind = NotRegularKind(path); !kind.isEmpty())
        WriteFailed(path, NotRegular(kind));
    // Written beside the target and renamed over it only once everything is on disk: the
    // target is never opened, whatever has come to stand there since.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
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

FileRead ReadRegularFile(const QString& path, qint64 largest)
{
    // Told before opening: opening a device can do something by itself.
    if (const QString kind = NotRegularKind(path); !kind.isEmpty())
        return {std::nullopt, NotRegular(kind)};
    QFile file;
#ifdef Q_OS_UNIX
    // Without waiting, and checked again once open: a FIFO put in the file's place since the
    // look above must not hold the window either.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {std::nullopt, Unreadable(SystemReason(errno))};
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return {std::nullopt, Unreadable(SystemReason(error))};
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return {std::nullopt, NotRegular(FileKindOf(status.st_mode))};
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {std::nullopt, Unreadable(file.errorString())};
    }
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, Unreadable(file.errorString())};
#endif
    QByteArray bytes = file.read(largest);
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, Unreadable(file.errorString())};
    return {std::move(bytes), QString()};
}

}  // namespace trinor

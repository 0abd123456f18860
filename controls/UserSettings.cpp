#include "UserSettings.h"

#include "ErrorBox.h"
#include "FileKind.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace trinor {
namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

QString TooLarge(qint64 size)
{
    return QStringLiteral("файл слишком велик для настроек (%1 байт)").arg(size);
}

// QSettings reads anything as INI text; these it would take for keys and write back as such.
QString NotText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff"))
        return QStringLiteral("текст в кодировке UTF-16, а не UTF-8");
    if (bytes.contains('\0'))
        return QStringLiteral("в файле нулевые байты, это не текст");
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString text = utf8(bytes);
    if (utf8.hasError())
        return QStringLiteral("текст не в кодировке UTF-8");
    return {};
}

#ifdef Q_OS_UNIX
QString Reason(int error)
{
    if (error == EACCES || error == EPERM)
        return QStringLiteral("нет прав доступа");
    if (error == ENOTDIR)
        return QStringLiteral("на его пути файл вместо папки");
    if (error == ELOOP)
        return QStringLiteral("ссылки на его пути замкнуты в круг");
    return QString::fromLocal8Bit(std::strerror(error));
}

// QSettings writes beside the file and renames over it, holding a lock file while it does.
QString WriteFault(const QString& path, bool exists)
{
    if (exists && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return QStringLiteral("файл только для чтения");
    // A folder still to be made is made in the nearest one that is there.
    QString folder = QFileInfo(path).absolutePath();
    struct stat status {};
    while (::stat(QFile::encodeName(folder).constData(), &status) != 0 && errno == ENOENT &&
           !QDir(folder).isRoot())
        folder = QFileInfo(folder).absolutePath();
    if (!S_ISDIR(status.st_mode) ||
        ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("папка «%1» закрыта для записи").arg(Native(folder));
    // Something other than a file in the lock's place holds every save for ever.
    const QString lock = path + QStringLiteral(".lock");
    if (::stat(QFile::encodeName(lock).constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return QStringLiteral("на месте файла блокировки «%1» %2")
            .arg(Native(lock), NotRegular(FileKindOf(status.st_mode)));
    return {};
}
#endif

SettingsFileLook Unreadable(const QString& fault) { return {fault, false, {}}; }

struct SettingsRun {
    QString path;
    std::unique_ptr<QTemporaryDir> scratch;  // once the user's file was found at fault
    QString scratchFile;
};

SettingsRun& Run()
{
    static SettingsRun run;
    return run;
}

// The one place the settings' format is chosen.
std::unique_ptr<QSettings> SettingsAt(const QString& path)
{
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// The scratch file starts as the user's file was, when that could be read.
void StartScratch(SettingsRun& run, const QByteArray& bytes)
{
    run.scratch = std::make_unique<QTemporaryDir>();
    if (run.scratch->isValid()) {
        run.scratchFile = run.scratch->filePath(QFileInfo(UserSettingsPath()).fileName());
        QFile file(run.scratchFile);
        if (!bytes.isEmpty() && file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return;
    }
#ifdef Q_OS_UNIX
    // No folder can be made under a device: QSettings keeps what it is given in memory.
    run.scratchFile = QStringLiteral("/dev/null/Trinor.conf");
#else
    run.scratchFile = QDir::temp().filePath(QStringLiteral("Trinor-scratch.conf"));
#endif
}

void TellOnceShown(const QString& message)
{
    if (!QCoreApplication::instance())
        return;
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [message] { ShowApplicationError(QApplication::activeWindow(), message); });
}

}  // namespace

QString UserSettingsPath()
{
    // Found once in a run, as QSettings finds its own.
    QString& path = Run().path;
    if (path.isEmpty()) {
#ifdef Q_OS_WIN
        // An INI file under %APPDATA%, where Qt keeps one, rather than the registry; asked of
        // Qt itself, so that a test's QSettings::setPath moves it as XDG_CONFIG_HOME does here.
        path = QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Trinor"),
                         QCoreApplication::applicationName())
                   .fileName();
#else
        path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/Trinor/") + QCoreApplication::applicationName() +
               QStringLiteral(".conf");
#endif
    }
    return path;
}

SettingsFileLook LookAtSettingsFile(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        if (errno != ENOENT)
            return Unreadable(Reason(errno));
        return {WriteFault(path, false), true, {}};  // a first run: nothing to read
    }
    if (!S_ISREG(status.st_mode))
        return Unreadable(NotRegular(FileKindOf(status.st_mode)));
    // Without waiting, and looked at again once open: a FIFO put there since must not hold the
    // window until something writes at its other end.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Unreadable(Reason(errno));
    QByteArray bytes;
    QString fault;
    if (::fstat(fd, &status) != 0)
        fault = Reason(errno);
    else if (!S_ISREG(status.st_mode))
        fault = NotRegular(FileKindOf(status.st_mode));
    else if (status.st_size > LargestSettingsFile)
        fault = TooLarge(status.st_size);
    else {
        bytes.resize(LargestSettingsFile + 1);
        qint64 got = 0;
        while (got < bytes.size()) {
            const ssize_t part = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (part < 0 && errno == EINTR)
                continue;
            if (part < 0)
                fault = Reason(errno);
            if (part <= 0)
                break;
            got += part;
        }
        bytes.truncate(got);
        if (fault.isEmpty() && got > LargestSettingsFile)
            fault = TooLarge(got);
    }
    ::close(fd);
    if (fault.isEmpty())
        fault = NotText(bytes);
    if (!fault.isEmpty())
        return Unreadable(fault);
    if (QString write = WriteFault(path, true); !write.isEmpty())
        return {write, true, bytes};
    return {};
#else
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (!info.isFile())
        return Unreadable(
            NotRegular(info.isDir() ? QStringLiteral("папка") : QStringLiteral("особый файл")));
    if (info.size() > LargestSettingsFile)
        return Unreadable(TooLarge(info.size()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Unreadable(file.errorString());
    const QByteArray bytes = file.read(LargestSettingsFile);
    if (const QString fault = NotText(bytes); !fault.isEmpty())
        return Unreadable(fault);
    if (!info.isWritable())
        return {QStringLiteral("файл только для чтения"), true, bytes};
    return {};
#endif
}

QString SettingsFaultMessage(const QString& path, const QString& fault, bool readable)
{
    if (readable)
        return QStringLiteral("Файл настроек «%1» не записывается: %2. Изменения настроек в "
                              "этом запуске не будут сохранены.")
            .arg(Native(path), fault);
    return QStringLiteral("Файл настроек «%1» не прочитан: %2. Взяты настройки по умолчанию; "
                          "изменения в этом запуске не будут сохранены, файл останется как есть.")
        .arg(Native(path), fault);
}

std::unique_ptr<QSettings> UserSettings()
{
    SettingsRun& run = Run();
    if (!run.scratch) {
        const QString path = UserSettingsPath();
        SettingsFileLook look = LookAtSettingsFile(path);
        if (look.fault.isEmpty()) {
            auto settings = SettingsAt(path);
            settings->allKeys();  // each part of the file is parsed only when first asked for
            if (settings->status() == QSettings::NoError)
                return settings;
            // Read with lines it could not take, it would be written back without them.
            look = {settings->status() == QSettings::FormatError
                        ? QStringLiteral("строки файла не читаются как настройки")
                        : QStringLiteral("файл не читается"),
                    false,
                    {}};
        }
        StartScratch(run, look.bytes);
        TellOnceShown(SettingsFaultMessage(path, look.fault, look.readable));
    }
    return SettingsAt(run.scratchFile);
}

void ForgetSettingsFault() { Run() = SettingsRun(); }

}  // namespace trinor

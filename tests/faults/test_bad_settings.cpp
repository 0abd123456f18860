// A settings file that cannot be read or written, through the real windows: whatever stands in
// its place (no permission, text that is no settings, no text at all, a FIFO, a device, a
// folder, a file far too large, a read-only file or folder), the program says so once in a
// run, in its error box, works with what it could read, and leaves every file as it found it.
// A sound file is read and written as ever.
//
// Permissions hold only for a user the system holds to them: started as root, the test runs
// as nobody (who also cannot replace the devices a link may point at).
#include "../designcheck/DesignCheckFixture.h"
#include "../support/FifoFarEnd.h"
#include "UserSettings.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// What stands in a folder, each entry as lstat sees it and regular files by their contents:
// anything written, replaced or made shows.
QStringList Snapshot(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            continue;
        QString entry = QStringLiteral("%1 mode %2 inode %3 size %4 mtime %5.%6")
                            .arg(QDir(folder).relativeFilePath(path))
                            .arg(status.st_mode, 0, 8)
                            .arg(status.st_ino)
                            .arg(status.st_size)
                            .arg(status.st_mtim.tv_sec)
                            .arg(status.st_mtim.tv_nsec);
        QFile file(path);
        if (S_ISREG(status.st_mode) && status.st_size < (8 << 20) && file.open(QIODevice::ReadOnly))
            entry +=
                u' ' +
                QString::fromLatin1(
                    QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
        entries << entry;
    }
    entries.sort();
    return entries;
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
             qPrintable(path));
}

QByteArray Utf16(const QByteArray& text, bool bigEndian)
{
    QStringEncoder encode(bigEndian ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE,
                          QStringEncoder::Flag::WriteBom);
    return encode(QString::fromUtf8(text));
}

// Bytes that no text editor wrote, the same in every run.
QByteArray Noise(int size, bool withNul)
{
    QRandomGenerator random(317);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(withNul ? random.bounded(256) : 1 + random.bounded(255));
    return bytes;
}

// The kinds of bad settings tried; each is made in the settings' place by Make().
enum class Bad {
    Sound,
    FirstRun,
    NoPermission,
    NulBytes,
    Utf16Le,
    Utf16Be,
    Utf16WithoutMark,
    Noise,
    NoiseWithoutNul,
    Windows1251,
    NoLineIsSetting,
    OneStrayLine,
    Fifo,
    Folder,
    LinkToDevZero,
    Socket,
    LinkLoop,
    FileForFolder,
    Huge,
    HugeSparse,
    ReadOnlyFile,
    ReadOnlyFolder,
    ReadOnlyHome,
    FifoForLock,
    FolderForLock,
};

}  // namespace

Q_DECLARE_METATYPE(Bad)

class BadSettingsTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;
    QByteArray sound;  // a settings file as the program writes it, with vinMax 23 in the check
    std::unique_ptr<QTemporaryDir> home;
    QList<SeenBox> seen;  // the boxes of the run, over every main window in it

    QString file() const { return home->filePath(QStringLiteral("Trinor/Trinor.conf")); }
    QString folder() const { return home->filePath(QStringLiteral("Trinor")); }

    // A run of the program: the settings under a config folder of its own, looked at afresh.
    void newRun()
    {
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        qputenv("XDG_CONFIG_HOME", home->path().toLocal8Bit());
        trinor::ForgetSettingsFault();
        QCOMPARE(trinor::UserSettingsPath(), file());
        QVERIFY(QDir().mkpath(folder()));
        seen.clear();
    }

    // The program started (again, in the same run): a main window, a calculation, F3.
    void start()
    {
        ui.boxes = std::make_unique<ModalAnswerer>();
        ui.form = std::make_unique<TForm1>(QStringLiteral(TRINOR_STAGE_DIR));
        ui.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(ui.form.get()));
        ui.calculateWorkedExample();
        // F3 with no wait for the check to become active: a box over it would take that.
        ui.form->ed1->setFocus();
        QTest::keyClick(ui.form->ed1, Qt::Key_F3);
        QVERIFY(ui.check() && ui.check()->isVisible());
        QTest::qWait(50);  // the box, if any, comes and is answered
        ui.check()->activateWindow();
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == ui.check(); }));
    }

    void quit()
    {
        if (ui.boxes)
            seen += ui.boxes->boxes;
        ui.close();
    }

    QString vinMax() { return ui.field("vinMax")->text(); }

    void make(Bad bad)
    {
        const QByteArray name = QFile::encodeName(file());
        switch (bad) {
        case Bad::Sound: Write(file(), sound); break;
        case Bad::FirstRun: break;
        case Bad::NoPermission:
            Write(file(), sound);
            QVERIFY(::chmod(name.constData(), 0) == 0);
            break;
        case Bad::NulBytes:
            Write(file(), QByteArray(sound).insert(sound.indexOf('\n') + 1, "\0\0\0\n", 4));
            break;
        case Bad::Utf16Le: Write(file(), Utf16(sound, false)); break;
        case Bad::Utf16Be: Write(file(), Utf16(sound, true)); break;
        case Bad::Utf16WithoutMark: Write(file(), Utf16(sound, false).mid(2)); break;
        case Bad::Noise: Write(file(), Noise(4096, true)); break;
        case Bad::NoiseWithoutNul: Write(file(), Noise(4096, false)); break;
        case Bad::Windows1251:
            // «Мой 317» as a hand edit in the Windows code page would keep it.
            Write(file(), sound + "[Own]\nname=\xcc\xee\xe9 317\n");
            break;
        case Bad::NoLineIsSetting:
            Write(file(), "Trinor settings\nDesignCheck\nvinMax 23\n");
            break;
        case Bad::OneStrayLine: Write(file(), sound + "# kept by hand\n"); break;
        case Bad::Fifo: QVERIFY(::mkfifo(name.constData(), 0600) == 0); break;
        case Bad::Folder: QVERIFY(QDir().mkpath(file())); break;
        case Bad::LinkToDevZero: QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file())); break;
        case Bad::Socket: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            QVERIFY(size_t(name.size()) < sizeof address.sun_path);
            std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
            QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
            ::close(fd);
            break;
        }
        case Bad::LinkLoop: QVERIFY(QFile::link(file(), file())); break;
        case Bad::FileForFolder:
            QVERIFY(QDir(folder()).removeRecursively());
            Write(folder(), sound);
            break;
        case Bad::Huge: {
            // Settings every line of it, only far more of them than the program ever writes.
            QByteArray text = sound + "[Padding]\n";
            for (int i = 0; text.size() <= trinor::LargestSettingsFile; ++i)
                text += "key" + QByteArray::number(i) + "=" + QByteArray(60, 'x') + "\n";
            Write(file(), text);
            break;
        }
        case Bad::HugeSparse: {
            QFile huge(file());
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(8) << 30));
            break;
        }
        case Bad::ReadOnlyFile:
            Write(file(), sound);
            QVERIFY(::chmod(name.constData(), 0444) == 0);
            break;
        case Bad::ReadOnlyFolder:
            Write(file(), sound);
            QVERIFY(::chmod(QFile::encodeName(folder()).constData(), 0555) == 0);
            break;
        case Bad::ReadOnlyHome:
            QVERIFY(QDir(folder()).removeRecursively());
            QVERIFY(::chmod(QFile::encodeName(home->path()).constData(), 0555) == 0);
            break;
        case Bad::FifoForLock:
            Write(file(), sound);
            QVERIFY(::mkfifo(QFile::encodeName(file() + QStringLiteral(".lock")).constData(),
                             0600) == 0);
            break;
        case Bad::FolderForLock:
            Write(file(), sound);
            QVERIFY(QDir().mkpath(file() + QStringLiteral(".lock")));
            break;
        }
    }

    // Everything writable again, so that the folder can go.
    void unlock()
    {
        if (!home)
            return;
        ::chmod(QFile::encodeName(home->path()).constData(), 0700);
        ::chmod(QFile::encodeName(folder()).constData(), 0700);
        ::chmod(QFile::encodeName(file()).constData(), 0600);
        home.reset();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(::geteuid() != 0, "permissions mean nothing to root");
        // A sound file, as the program writes it after a change in the check.
        newRun();
        start();
        ui.type(ui.field("vinMax"), QStringLiteral("23"));
        quit();
        QFile written(file());
        QVERIFY(written.open(QIODevice::ReadOnly));
        sound = written.readAll();
        QVERIFY2(sound.contains("DesignCheck") && sound.contains("vinMax"), sound.constData());
        QVERIFY2(seen.isEmpty(), qPrintable(seen.value(0).text));
        unlock();
    }

    void cleanup()
    {
        ui.close();
        unlock();
    }

    void the_file_is_named_as_qt_names_it()
    {
        newRun();
        const QSettings qtOwn(QSettings::UserScope, QStringLiteral("Trinor"),
                              QCoreApplication::applicationName());
        QCOMPARE(trinor::UserSettingsPath(), qtOwn.fileName());
    }

    void bad_settings_are_told_once_and_left_alone_data()
    {
        QTest::addColumn<Bad>("bad");
        QTest::addColumn<QString>("told");  // «не прочитан», «не записывается»; none when sound
        QTest::addColumn<QString>("fault");  // what the box says is wrong
        QTest::addColumn<bool>("readable");  // the stored values come back
        const QString unread = QStringLiteral("не прочитан");
        const QString unwritten = QStringLiteral("не записывается");
        QTest::newRow("sound") << Bad::Sound << QString() << QString() << true;
        QTest::newRow("first run") << Bad::FirstRun << QString() << QString() << false;
        QTest::newRow("no permission")
            << Bad::NoPermission << unread << "нет прав доступа" << false;
        QTest::newRow("NUL bytes") << Bad::NulBytes << unread << "нулевые байты" << false;
        QTest::newRow("UTF-16 LE") << Bad::Utf16Le << unread << "UTF-16" << false;
        QTest::newRow("UTF-16 BE") << Bad::Utf16Be << unread << "UTF-16" << false;
        QTest::newRow("UTF-16 without mark")
            << Bad::Utf16WithoutMark << unread << "нулевые байты" << false;
        QTest::newRow("binary noise") << Bad::Noise << unread << "нулевые байты" << false;
        QTest::newRow("noise without NUL") << Bad::NoiseWithoutNul << unread << "UTF-8" << false;
        QTest::newRow("Windows-1251") << Bad::Windows1251 << unread << "UTF-8" << false;
        QTest::newRow("no line a setting")
            << Bad::NoLineIsSetting << unread << "не читаются как настройки" << false;
        QTest::newRow("one stray line")
            << Bad::OneStrayLine << unread << "не читаются как настройки" << false;
        QTest::newRow("FIFO") << Bad::Fifo << unread << "не обычный файл (канал FIFO)" << false;
        QTest::newRow("folder") << Bad::Folder << unread << "не обычный файл (папка)" << false;
        QTest::newRow("link to /dev/zero")
            << Bad::LinkToDevZero << unread << "не обычный файл (символьное устройство)" << false;
        QTest::newRow("socket") << Bad::Socket << unread << "не обычный файл (сокет)" << false;
        QTest::newRow("link loop") << Bad::LinkLoop << unread << "замкнуты в круг" << false;
        QTest::newRow("file for folder")
            << Bad::FileForFolder << unread << "файл вместо папки" << false;
        QTest::newRow("huge") << Bad::Huge << unread << "слишком велик" << false;
        QTest::newRow("huge sparse") << Bad::HugeSparse << unread << "слишком велик" << false;
        QTest::newRow("read-only file")
            << Bad::ReadOnlyFile << unwritten << "файл только для чтения" << true;
        QTest::newRow("read-only folder")
            << Bad::ReadOnlyFolder << unwritten << "папка «{folder}» закрыта для записи" << true;
        QTest::newRow("read-only home, first run")
            << Bad::ReadOnlyHome << unwritten << "папка «{home}» закрыта для записи" << false;
        QTest::newRow("FIFO for lock") << Bad::FifoForLock << unwritten
                                       << "Trinor.conf.lock» не обычный файл (канал FIFO)" << true;
        QTest::newRow("folder for lock") << Bad::FolderForLock << unwritten
                                         << "Trinor.conf.lock» не обычный файл (папка)" << true;
    }
    void bad_settings_are_told_once_and_left_alone()
    {
        QFETCH(Bad, bad);
        QFETCH(QString, told);
        QFETCH(QString, fault);
        QFETCH(bool, readable);
        newRun();
        fault.replace(QStringLiteral("{folder}"), folder())
            .replace(QStringLiteral("{home}"), home->path());
        make(bad);
        const QStringList before = Snapshot(home->path());
        const bool fifo = bad == Bad::Fifo || bad == Bad::FifoForLock;
        std::optional<FifoFarEnd> farEnd;
        if (fifo)
            farEnd.emplace(bad == Bad::Fifo ? file() : file() + QStringLiteral(".lock"), 8s);

        // A run that uses the settings: the stored values read, a change written, the check
        // shown twice; then the program started again in the same run, with that change.
        start();
        QCOMPARE(vinMax(), readable ? QStringLiteral("23") : QString());
        QVERIFY(!ui.check()->PlainText().isEmpty());
        ui.type(ui.field("vinMax"), QStringLiteral("17"));
        ui.check()->close();
        QVERIFY(ui.openCheck());
        QTRY_VERIFY(!ui.boxes->boxes.isEmpty() || told.isEmpty());
        quit();
        start();
        QCOMPARE(vinMax(), QStringLiteral("17"));
        QTest::qWait(50);
        quit();
        if (fifo)
            QVERIFY2(!farEnd->SteppedIn(), "the program waited on the FIFO");

        if (told.isEmpty()) {
            QVERIFY2(seen.isEmpty(), qPrintable(seen.value(0).text));
            QVERIFY(Snapshot(home->path()) != before);  // the change was kept
            return;
        }
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QStringLiteral("Тринор"));
        QCOMPARE(seen[0].icon, QMessageBox::Critical);
        QCOMPARE(seen[0].format, Qt::PlainText);
        const QString text = seen[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Файл настроек «%1» %2: ").arg(file(), told)),
                 qPrintable(text));
        QVERIFY2(text.contains(fault), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("в этом запуске не будут сохранены")),
                 qPrintable(text));
        QCOMPARE(Snapshot(home->path()), before);
    }
};

int main(int argc, char* argv[])
{
    if (::geteuid() == 0) {
        const gid_t nogroup = 65534;
        const uid_t nobody = 65534;
        if (::setgroups(1, &nogroup) != 0 || ::setgid(nogroup) != 0 || ::setuid(nobody) != 0)
            return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trinor"));  // as the program names itself
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    BadSettingsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_bad_settings.moc"

// The program as a process, started from a copy of its folder with something wrong around it.
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const QString StageDir = QStringLiteral(TRINOR_STAGE_DIR);
// The platform's file names (tests/faults/CMakeLists.txt).
const QString Program = QStringLiteral(TRINOR_PROGRAM_FILE);

#ifdef Q_OS_WIN
// As the system loader ends a program whose library is missing (STATUS_DLL_NOT_FOUND); Qt
// counts such a status as a crash.
constexpr int LibraryMissingStatus = int(0xC0000135);
constexpr QProcess::ExitStatus LibraryMissingExit = QProcess::CrashExit;
#else
constexpr int LibraryMissingStatus = 127;
constexpr QProcess::ExitStatus LibraryMissingExit = QProcess::NormalExit;
#endif

// Copies the program folder, leaving out the files (relative paths) in `without`.
bool CopyProgramFolder(const QString& target, const QStringList& without = {})
{
    QDirIterator it(StageDir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(StageDir).relativeFilePath(source);
        if (without.contains(relative))
            continue;
        const QString copy = target + u'/' + relative;
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(copy))
                return false;
            continue;
        }
        if (!QDir().mkpath(QFileInfo(copy).absolutePath()) || !QFile::copy(source, copy) ||
            !QFile::setPermissions(copy, QFile::permissions(source)))
            return false;
    }
    return true;
}

// Waits up to `seconds` for `condition`, letting events run.
bool WaitFor(const std::function<bool()>& condition, int seconds)
{
    QDeadlineTimer deadline(seconds * 1000);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QTest::qWait(100);
    }
    return condition();
}

// An X server of its own (Xvfb), so that the program's windows can be seen from outside.
class XServer {
public:
    ~XServer()
    {
        server.kill();
        server.waitForFinished(5000);
    }

    bool start()
    {
        // Xvfb picks a free display and writes its number to standard output.
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1024x768x24")});
        if (!server.waitForStarted(5000) || !WaitFor([this] { return server.canReadLine(); }, 10))
            return false;
        display = u':' + QString::fromLatin1(server.readLine().trimmed());
        return display.size() > 1;
    }

    // Names of the visible windows of a process.
    QStringList windowNames(qint64 pid) const
    {
        QStringList names;
        for (const QString& window :
             xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--pid"), QString::number(pid)})
                 .split(u'\n', Qt::SkipEmptyParts))
            names.append(xdotool({QStringLiteral("getwindowname"), window}).trimmed());
        return names;
    }

    QString display;

private:
    QString xdotool(const QStringList& arguments) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(10000);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    QProcess server;
};

}  // namespace

class StartupFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void missing_library_stops_the_program_at_load_data()
    {
        QTest::addColumn<QString>("library");
        QTest::newRow("series library") << TRINOR_OHM_LADDER_FILE;
        QTest::newRow("power rating library") << TRINOR_WATT_LADDER_FILE;
    }
    void missing_library_stops_the_program_at_load()
    {
        QFETCH(QString, library);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(CopyProgramFolder(folder.path(), {QStringLiteral("DLL/") + library}));
        QVERIFY(QFile::exists(folder.filePath(Program)));
#ifdef Q_OS_WIN
        // No error box that nobody would close: the child inherits this error mode.
        SetErrorMode(SEM_FAILCRITICALERRORS);
#endif

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(folder.filePath(Program), {});
        QVERIFY(program.waitForStarted(5000));
        if (!program.waitForFinished(10000)) {
            program.kill();
            program.waitForFinished();
            QFAIL("the program started without its library");
        }
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), LibraryMissingExit);
        QCOMPARE(program.exitCode(), LibraryMissingStatus);
        QVERIFY2(errors.contains(library), qPrintable(errors));
    }

    void program_finds_its_folder_from_anywhere_data()
    {
        QTest::addColumn<QStringList>("without");
        QTest::addColumn<bool>("starts");
        QTest::newRow("whole folder") << QStringList() << true;
        // The other way round, to show that an error box would be seen.
        QTest::newRow("pictures missing")
            << QStringList{QStringLiteral("Picture/lm317_voltage.bmp"),
                           QStringLiteral("Picture/lm317_current.bmp")}
            << false;
    }
    void program_finds_its_folder_from_anywhere()
    {
        QFETCH(QStringList, without);
        QFETCH(bool, starts);
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs Xvfb and xdotool (scripts/install-deps.sh installs them)");
        QTemporaryDir folder, elsewhere;
        QVERIFY(folder.isValid() && elsewhere.isValid());
        QVERIFY(CopyProgramFolder(folder.path(), without));
        XServer x;
        QVERIFY2(x.start(), "Xvfb did not start");

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), x.display);
        environment.remove(QStringLiteral("XAUTHORITY"));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(elsewhere.path());
        program.start(folder.filePath(Program), {});
        QVERIFY(program.waitForStarted(5000));
        const auto stop = qScopeGuard([&program] {
            program.kill();
            program.waitForFinished(5000);
        });

        // The error box would come up in place of the main window, which is shown only after
        // the pictures have been read.
        const QString expected = starts ? QStringLiteral("Тринор v1.1") : QStringLiteral("Тринор");
        QStringList names;
        const bool seen = WaitFor(
            [&] {
                names = x.windowNames(program.processId());
                return names.contains(expected) || program.state() == QProcess::NotRunning;
            },
            30);
        QVERIFY2(seen && names.contains(expected),
                 qPrintable(QStringLiteral("windows: «%1»; errors: %2")
                                .arg(names.join(QStringLiteral("», «")),
                                     QString::fromLocal8Bit(program.readAllStandardError()))));
        QCOMPARE(names.size(), 1);  // nothing else: no error box beside the main window
        QCOMPARE(program.state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(StartupFaultsTest)
#include "test_startup_faults.moc"

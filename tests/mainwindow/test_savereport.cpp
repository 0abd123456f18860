// Saving the report through the real save dialog, and what ends up on disk.
#include "MainWindowFixture.h"
#include "ReportFile.h"
#include "TrinorError.h"

#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// An existing file that a save must replace or leave alone.
bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The saved bytes, checked as a whole: Windows-1251, CR LF after every line, nothing else.
void VerifyReportFile(const QString& path, const QStringList& lines)
{
    const QByteArray bytes = ReadAll(path);
    QCOMPARE(bytes.count("\r\n"), lines.size());
    QCOMPARE(bytes.count('\n'), lines.size());
    QCOMPARE(bytes.count('\r'), lines.size());
    QStringDecoder decoder("windows-1251");
    const QString text = decoder.decode(bytes);
    QVERIFY(!decoder.hasError());
    QStringList back = text.split(QStringLiteral("\r\n"));
    QCOMPARE(back.takeLast(), QString());
    QCOMPARE(back, lines);
}

}  // namespace

class SaveReportTest : public QObject {
    Q_OBJECT

    MainWindowFixture ui;
    TForm1* form() { return ui.form.get(); }
    QTemporaryDir folder;

    QString saveAs(const QString& path)
    {
        ui.boxes->onFileDialog = [path](QFileDialog* dialog) { ChooseFile(dialog, path); };
        QTest::keyClick(form(), Qt::Key_F12, Qt::ShiftModifier);
        return path;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(folder.isValid());
    }
    void init() { ui.open(); }
    void cleanup() { ui.close(); }

    void dialog_proposes_the_result_folder_and_a_name_from_the_entry_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("name");
        QTest::newRow("voltage") << false << "Результат расчёта - 12,6 В";
        QTest::newRow("current") << true << "Результат расчёта - 100 мА";
    }
    void dialog_proposes_the_result_folder_and_a_name_from_the_entry()
    {
        QFETCH(bool, current);
        QFETCH(QString, name);
        if (current)
            ui.click(form()->RadioButton2);
        QString shownName, shownFolder, filter, suffix;
        bool confirms = false;
        ui.boxes->onFileDialog = [&](QFileDialog* dialog) {
            shownName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            shownFolder = dialog->directory().absolutePath();
            filter = dialog->selectedNameFilter();
            suffix = dialog->defaultSuffix();
            confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            dialog->reject();
        };
        form()->ed1->setFocus();  // the shortcut works from the entry too
        QTest::keyClick(form()->ed1, Qt::Key_F12, Qt::ShiftModifier);
        QCOMPARE(ui.boxes->fileDialogs, 1);
        QCOMPARE(shownName, Local(name));
        QCOMPARE(shownFolder, QStringLiteral(TRINOR_STAGE_DIR "ResultDir"));
        QCOMPARE(filter, QStringLiteral("Текстовый (*.txt)"));
        QCOMPARE(suffix, QStringLiteral("txt"));
        QVERIFY(confirms);
        QVERIFY(ui.boxes->boxes.isEmpty());
        QVERIFY(
            QDir(QStringLiteral(TRINOR_STAGE_DIR "ResultDir")).isEmpty());  // cancel writes nothing
    }

    void proposed_name_takes_the_entry_as_it_is_when_saving()
    {
        ui.calculate();
        ui.enter(QStringLiteral("5"));
        QString shownName;
        ui.boxes->onFileDialog = [&](QFileDialog* dialog) {
            shownName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            dialog->reject();
        };
        QTest::keyClick(form(), Qt::Key_F12, Qt::ShiftModifier);
        QCOMPARE(shownName, QStringLiteral("Результат расчёта - 5 В"));
        QCOMPARE(ui.report()[1], Local("Требуемое выходное напряжение = 12,6 В."));
    }

    void pasted_folder_separators_do_not_move_the_proposed_file()
    {
        form()->ed1->setText(QStringLiteral("../../etc/x"));  // as a paste would
        QString shownName, shownFolder;
        ui.boxes->onFileDialog = [&](QFileDialog* dialog) {
            shownName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            shownFolder = dialog->directory().absolutePath();
            dialog->reject();
        };
        QTest::keyClick(form(), Qt::Key_F12, Qt::ShiftModifier);
        QCOMPARE(shownFolder, QStringLiteral(TRINOR_STAGE_DIR "ResultDir"));
        QCOMPARE(shownName, QStringLiteral("Результат расчёта - .._.._etc_x В"));
    }

    void voltage_report_is_saved_in_windows_1251_with_crlf()
    {
        ui.calculate();
        const QString path = saveAs(folder.filePath(QStringLiteral("напряжение")));
        QVERIFY(ui.boxes->boxes.isEmpty());
        VerifyReportFile(path + QStringLiteral(".txt"), ui.report());
        QCOMPARE(ui.report().size(), 12);
        // The first report line after the separator, byte for byte.
        QVERIFY(ReadAll(path + QStringLiteral(".txt"))
                    .contains(
                        QByteArray("\r\n\xD2\xF0\xE5\xE1\xF3\xE5\xEC\xEE\xE5 ")));  // "Требуемое "
        QVERIFY(form()->SaveDialog1->history().contains(folder.path()));
    }

    void current_report_has_nine_lines()
    {
        ui.click(form()->RadioButton2);
        ui.calculate();
        const QString path = saveAs(folder.filePath(QStringLiteral("ток.txt")));
        VerifyReportFile(path, ui.report());
        QCOMPARE(ui.report().size(), 9);
    }

    void empty_report_gives_an_empty_file()
    {
        const QString path = saveAs(folder.filePath(QStringLiteral("пусто.txt")));
        QVERIFY(QFile::exists(path));
        QCOMPARE(ReadAll(path), QByteArray());
    }

    void replacing_a_file_asks_first()
    {
        const QString path = folder.filePath(QStringLiteral("старый.txt"));
        QVERIFY(WriteAll(path, "old contents\n"));
        ui.calculate();
        saveAs(path);
        QCOMPARE(ui.boxes->boxes.size(), 1);  // the overwrite question, answered Yes
        QCOMPARE(ui.boxes->boxes[0].icon, QMessageBox::Warning);
        VerifyReportFile(path, ui.report());
    }

    void full_device_is_reported_with_the_system_message()
    {
        // The dialog adds ".txt" to a name without an extension, so the device is written
        // through the same routine the dialog's answer goes to.
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        try {
            trinor::WriteReportFile(QStringLiteral("/dev/full"), {QStringLiteral("строка")});
            QFAIL("the full device took the report");
        } catch (const trinor::IoError& failure) {
            const QString text = QString::fromUtf8(failure.what());
            QVERIFY2(text.contains(QStringLiteral("/dev/full")), qPrintable(text));
            QVERIFY2(text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                     qPrintable(text));
        }
        QVERIFY(!QFileInfo(QStringLiteral("/dev/full")).isFile());  // still the device
    }

    void folder_removed_after_the_dialog_closed_is_reported()
    {
        const QString gone = folder.filePath(QStringLiteral("исчезнет"));
        QVERIFY(QDir().mkpath(gone));
        ui.calculate();
        ui.boxes->onFileDialog = [gone](QFileDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(gone + QStringLiteral("/отчёт.txt"));
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            QDir(gone).removeRecursively();
        };
        QTest::keyClick(form(), Qt::Key_F12, Qt::ShiftModifier);
        QCOMPARE(ui.boxes->boxes.size(), 1);
        QVERIFY(ui.boxes->boxes[0].text.contains(QStringLiteral("отчёт.txt")));
        QVERIFY(!QFileInfo::exists(gone));
        QVERIFY(!form()->SaveDialog1->history().contains(gone));
    }

    void failed_write_leaves_the_existing_file_as_it_was()
    {
        const QString path = folder.filePath(QStringLiteral("бережно.txt"));
        QVERIFY(WriteAll(path, "keep me\n"));
        ui.calculate();
        // Files may grow to 16 bytes only: the report cannot be written, whoever we run as.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
        saveAs(path);
        setrlimit(RLIMIT_FSIZE, &saved);
        QCOMPARE(ui.boxes->boxes.size(), 2);
        QCOMPARE(ui.boxes->boxes[1].icon, QMessageBox::Critical);
        QVERIFY2(ui.boxes->boxes[1].text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(ui.boxes->boxes[1].text));
        QCOMPARE(ReadAll(path), QByteArray("keep me\n"));
        QCOMPARE(QDir(folder.path())
                     .entryList({QStringLiteral("бережно*")}, QDir::Files | QDir::Hidden)
                     .size(),
                 1);
    }

    void unencodable_report_is_refused_before_touching_the_file()
    {
        const QString path = folder.filePath(QStringLiteral("знаки.txt"));
        QVERIFY(WriteAll(path, "old"));
        QVERIFY_THROWS_EXCEPTION(
            trinor::IoError, trinor::WriteReportFile(path, {QStringLiteral("смайлик \U0001F600")}));
        QCOMPARE(ReadAll(path), QByteArray("old"));
    }

    void proposed_folder_falls_back_to_the_documents()
    {
        QTemporaryDir program;
        const QString base = program.path() + u'/';
        const QString fallback = trinor::ProposedResultFolder(base);
        QVERIFY(fallback.endsWith(QStringLiteral("/Тринор")));
        QVERIFY(QFileInfo(fallback).isDir());
        QVERIFY(QDir().mkpath(base + QStringLiteral("ResultDir")));
        QCOMPARE(trinor::ProposedResultFolder(base), base + QStringLiteral("ResultDir"));
    }
};

QTEST_MAIN(SaveReportTest)
#include "test_savereport.moc"

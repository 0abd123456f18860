// Saving the report through the real save dialog, and what ends up on disk.
#include "../support/FileSizeLimit.h"
#include "MainWindowFixture.h"
#include "ReportFile.h"
#include "TrinorError.h"

#include <QAbstractItemView>
#include <QFileSystemModel>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include "WindowsCodePage.h"
#endif

#include <cerrno>
#include <cstring>

namespace {

// Qt tests that drive the main window to its save dialog and compare the resulting file with the
// report the window shows. A test sets `onFileDialog` before it triggers the save, the handler
// inspects or answers the dialog while it is open, and the checks on the outcome follow once the
// trigger returns. Two tests call `WriteReportFile` directly and one calls `ProposedResultFolder`,
// where the dialog would get in the way. The window is opened anew for each test row, while one
// temporary folder serves the whole run, so tests that save into it use different file names.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one, which matters where
    // an empty file is the expected result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// An existing file that a save must replace or leave alone.
bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure, since `write` returns the number of bytes taken or -1.
    // Opening with `WriteOnly` drops any earlier contents.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The saved bytes, checked as a whole: Windows-1251, CR LF after every line, nothing else.
void VerifyReportFile(const QString& path, const QStringList& lines)
{
    // A failed check in here returns from this helper only: the failure is recorded, but the
    // calling test runs on.
    const QByteArray bytes = ReadAll(path);
    // The three counts together prove that each CR and LF belongs to a pair. With two lines and
    // one stray LF, the pairs would still be 2 but the LF count 3.
    QCOMPARE(bytes.count("\r\n"), lines.size());
    QCOMPARE(bytes.count('\n'), lines.size());
    QCOMPARE(bytes.count('\r'), lines.size());
#ifdef Q_OS_WIN
    // Read back by the system's converter: Qt there has no named code pages.
    const QString text = trinor::FromWindows1251(bytes);
#else
    QStringDecoder decoder("windows-1251");
    const QString text = decoder.decode(bytes);
    QVERIFY(!decoder.hasError());
#endif
    // Text ending in CR LF splits into its lines plus one empty piece: "a\r\nb\r\n" gives "a", "b"
    // and "". Taking that piece off and finding it empty proves that the last line is terminated
    // too.
    QStringList back = text.split(QStringLiteral("\r\n"));
    QCOMPARE(back.takeLast(), QString());
    QCOMPARE(back, lines);
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in `_data` fills the table for
// the slot of the same name without that ending, which then runs once per row.
class SaveReportTest : public QObject {
    Q_OBJECT

    MainWindowFixture ui;
    // Asked for afresh at each use, because the window is replaced by `init` and, in one test, in
    // the middle of the test.
    TForm1* form() { return ui.form.get(); }
    // Lives as long as the test object and is deleted with it, so files saved by one test are
    // still there for the next.
    QTemporaryDir folder;

private slots:
    void initTestCase()
    {
        // Moves Qt's writable settings, data and cache locations to test folders, away from the
        // user's own.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(folder.isValid());
    }
    void init() { ui.open(); }
    // Runs after a failed test as well, so the next one does not start with this window still
    // open.
    void cleanup() { ui.close(); }

    void dialog_proposes_the_result_folder_and_a_name_from_the_entry_data()
    {
        // The names are written with a decimal comma and go through `Local` before they are
        // compared.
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
        // The handler only notes what the dialog shows. A failed check in it would leave the
        // lambda before `reject`, with the dialog still open.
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
        // Shows that the handler really ran; otherwise the strings below would just hold their
        // initial values.
        QCOMPARE(ui.boxes->fileDialogs, 1);
        QCOMPARE(shownName, Local(name));
        // The macro and the name are joined as string literals, so the macro has to end in a
        // slash.
        QCOMPARE(shownFolder, QStringLiteral(TRINOR_STAGE_DIR "ResultDir"));
        QCOMPARE(filter, QStringLiteral("Текстовый (*.txt)"));
        QCOMPARE(suffix, QStringLiteral("txt"));
        QVERIFY(confirms);
        QVERIFY(ui.boxes->boxes.isEmpty());
        // Holds only while no test leaves a file in this shared folder, which is why the saving
        // tests here write to temporary ones.
        QVERIFY(
            QDir(QStringLiteral(TRINOR_STAGE_DIR "ResultDir")).isEmpty());  // cancel writes nothing
    }

    void proposed_name_takes_the_entry_as_it_is_when_saving()
    {
        ui.calculate();
        // Entered but not calculated: the proposed name must follow the new 5, while the report,
        // checked at the end, still speaks of 12,6.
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
        // Each slash becomes an underscore and the dots stay, so "../../etc/x" turns into
        // ".._.._etc_x", a plain file name without a path.
        QCOMPARE(shownName, QStringLiteral("Результат расчёта - .._.._etc_x В"));
    }

    void voltage_report_is_saved_in_windows_1251_with_crlf()
    {
        ui.calculate();
        // The name has no extension, and the returned path does not show the one the dialog adds;
        // hence ".txt" is appended in the checks below.
        const QString path = ui.saveReportAs(folder.filePath(QStringLiteral("напряжение")));
        // `value(0)` gives a default item for an empty list, where an index would be out of range,
        // so the message can be built either way.
        QVERIFY2(ui.boxes->boxes.isEmpty(), qPrintable(ui.boxes->boxes.value(0).text));
        VerifyReportFile(path + QStringLiteral(".txt"), ui.report());
        // `VerifyReportFile` compares the file with the window and would not notice a line lacking
        // in both; the fixed count does.
        QCOMPARE(ui.report().size(), 12);
        // The first report line after the separator, byte for byte.
        QVERIFY(ReadAll(path + QStringLiteral(".txt"))
                    .contains(
                        QByteArray("\r\n\xD2\xF0\xE5\xE1\xF3\xE5\xEC\xEE\xE5 ")));  // "Требуемое "
        // A folder that took a report is remembered by the dialog. The test with the removed
        // folder checks the opposite case.
        QVERIFY(form()->SaveDialog1->history().contains(folder.path()));
    }

    // Under the decimal point the proposed name holds a dot, after which Qt adds nothing.
    void saved_name_gets_txt_unless_it_has_an_extension_of_its_own_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("typed");  // empty: the proposed name, as it is
        QTest::addColumn<bool>("replaces");  // a file of that name is there already
        QTest::addColumn<QString>("saved");
        QTest::newRow("the proposed voltage name")
            << false << "" << false << "Результат расчёта - 12,6 В.txt";
        QTest::newRow("the proposed current name")
            << true << "" << false << "Результат расчёта - 100 мА.txt";
        QTest::newRow("the proposed name of an earlier report, replaced after asking")
            << false << "" << true << "Результат расчёта - 12,6 В.txt";
        QTest::newRow("a name without extension") << false << "отчёт" << false << "отчёт.txt";
        // With a decimal point this is "отчёт 12.6", where "6" could pass for an extension; ".txt"
        // must be added all the same.
        QTest::newRow("a name ending in a decimal number")
            << false << "отчёт 12,6" << false << "отчёт 12,6.txt";
        // The dot already typed is used for the extension: the result is "отчёт.txt", not
        // "отчёт..txt".
        QTest::newRow("a name ending in a dot") << false << "отчёт." << false << "отчёт.txt";
        QTest::newRow("a name with an extension of its own")
            << false << "отчёт.csv" << false << "отчёт.csv";
        QTest::newRow("a name with .txt") << false << "отчёт.txt" << false << "отчёт.txt";
    }
    void saved_name_gets_txt_unless_it_has_an_extension_of_its_own()
    {
        QFETCH(bool, current);
        QFETCH(QString, typed);
        QFETCH(bool, replaces);
        QFETCH(QString, saved);
        if (current)
            ui.click(form()->RadioButton2);
        ui.calculate();
        // A new folder for each row, so that the listing at the end can be compared with exactly
        // one name.
        QTemporaryDir target;
        const QString path = target.filePath(Local(saved));
        // The old file carries the final name, extension included, not the typed one. The
        // overwrite question therefore has to be asked about the name after ".txt" is added.
        if (replaces)
            QVERIFY(WriteAll(path, "old report\n"));
        ui.boxes->onFileDialog = [&](QFileDialog* dialog) {
            const QString proposed =
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            ChooseFile(dialog, target.filePath(typed.isEmpty() ? proposed : Local(typed)));
        };
        QTest::keyClick(form(), Qt::Key_F12, Qt::ShiftModifier);

        QCOMPARE(ui.boxes->fileDialogs, 1);
        if (replaces) {  // the question names the file that is then written
            QCOMPARE(ui.boxes->boxes.size(), 1);
            QVERIFY2(ui.boxes->boxes[0].text.contains(Local(saved)),
                     qPrintable(ui.boxes->boxes[0].text));
        } else {
            QVERIFY(ui.boxes->boxes.isEmpty());
        }
        // A second file, such as one saved under the name without its extension, would show up
        // here.
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{Local(saved)});
        VerifyReportFile(path, ui.report());
    }

    void current_report_has_nine_lines()
    {
        ui.click(form()->RadioButton2);
        ui.calculate();
        const QString path = ui.saveReportAs(folder.filePath(QStringLiteral("ток.txt")));
        VerifyReportFile(path, ui.report());
        QCOMPARE(ui.report().size(), 9);
    }

    void empty_report_gives_an_empty_file()
    {
        // Nothing has been calculated yet, so the report has no lines; saving must still create
        // the file.
        const QString path = ui.saveReportAs(folder.filePath(QStringLiteral("пусто.txt")));
        QVERIFY(QFile::exists(path));
        QCOMPARE(ReadAll(path), QByteArray());
    }

    void replacing_a_file_asks_first()
    {
        const QString path = folder.filePath(QStringLiteral("старый.txt"));
        QVERIFY(WriteAll(path, "old contents\n"));
        ui.calculate();
        ui.saveReportAs(path);
        QCOMPARE(ui.boxes->boxes.size(), 1);  // the overwrite question, answered Yes
        QCOMPARE(ui.boxes->boxes[0].icon, QMessageBox::Warning);
        // The whole file is compared, so a remainder of the old contents would be found too.
        VerifyReportFile(path, ui.report());
    }

    // A device takes no file: the full one would fail part way, the null one would swallow the
    // report and say nothing. Either is refused, named, and left as it is.
    void a_device_is_refused_and_left_as_it_is_data()
    {
        QTest::addColumn<QString>("device");
        QTest::newRow("full") << "/dev/full";
        QTest::newRow("null") << "/dev/null";
    }
    void a_device_is_refused_and_left_as_it_is()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no /dev/full or /dev/null among files");
#else
        // The dialog adds ".txt" to a name without an extension, so the device is written
        // through the same routine the dialog's answer goes to.
        QFETCH(QString, device);
        if (!QFile::exists(device))
            QSKIP("no such device here");
        try {
            trinor::WriteReportFile(device, {QStringLiteral("строка")});
            // Reached only if nothing was thrown; a refusal goes straight to the handler below.
            QFAIL("the device took the report");
        } catch (const trinor::IoError& failure) {
            const QString text = QString::fromUtf8(failure.what());
            QCOMPARE(text, QStringLiteral("Не удалось сохранить файл «%1»: не обычный файл "
                                          "(символьное устройство)")
                               .arg(device));
        }
        QVERIFY(!QFileInfo(device).isFile());  // still the device
#endif
    }

    void folder_removed_after_the_dialog_closed_is_reported()
    {
        const QString gone = folder.filePath(QStringLiteral("исчезнет"));
        QVERIFY(QDir().mkpath(gone));
        ui.calculate();
        ui.boxes->onFileDialog = [gone](QFileDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(gone + QStringLiteral("/отчёт.txt"));
            // `accept` is protected in `QFileDialog`, so it is called by name. The direct
            // connection runs it at once, which means the dialog has taken the name while the
            // folder still exists, and the removal on the next line comes before the program
            // writes.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            QDir(gone).removeRecursively();
        };
        QTest::keyClick(form(), Qt::Key_F12, Qt::ShiftModifier);
        QCOMPARE(ui.boxes->boxes.size(), 1);
        QVERIFY(ui.boxes->boxes[0].text.contains(QStringLiteral("отчёт.txt")));
        QVERIFY(!QFileInfo::exists(gone));
        // A folder that took no report must not be offered again.
        QVERIFY(!form()->SaveDialog1->history().contains(gone));
    }

    void failed_write_leaves_the_existing_file_as_it_was()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no limit on a process's file size to make a write fail partway");
#else
        const QString path = folder.filePath(QStringLiteral("бережно.txt"));
        // These 8 bytes fit under the limit of 16 set below, which the report exceeds.
        QVERIFY(WriteAll(path, "keep me\n"));
        ui.calculate();
        // Files may grow to 16 bytes only: the report cannot be written, whoever we run as.
        WithFilesLimitedTo(16, [&] { ui.saveReportAs(path); });
        // First the overwrite question, then the error.
        QCOMPARE(ui.boxes->boxes.size(), 2);
        QCOMPARE(ui.boxes->boxes[1].icon, QMessageBox::Critical);
        // `EFBIG` is what a write past the file size limit reports, so the box must give the
        // system's own reason.
        QVERIFY2(ui.boxes->boxes[1].text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(ui.boxes->boxes[1].text));
        QCOMPARE(ReadAll(path), QByteArray("keep me\n"));
        // Hidden files are listed as well, so a partly written file left beside the original under
        // a name with the same beginning would be counted.
        QCOMPARE(QDir(folder.path())
                     .entryList({QStringLiteral("бережно*")}, QDir::Files | QDir::Hidden)
                     .size(),
                 1);
#endif
    }

    void unencodable_report_is_refused_before_touching_the_file()
    {
        const QString path = folder.filePath(QStringLiteral("знаки.txt"));
        QVERIFY(WriteAll(path, "old"));
        // Windows-1251 has no code for this character. The old contents must survive, so the text
        // has to be converted before the file is opened for writing.
        QVERIFY_THROWS_EXCEPTION(
            trinor::IoError, trinor::WriteReportFile(path, {QStringLiteral("смайлик \U0001F600")}));
        QCOMPARE(ReadAll(path), QByteArray("old"));
    }

    // A new account on a minimal system: no documents folder yet, and the program folder
    // takes no reports. The folder made for them is listed from the first save on.
    void first_saves_without_a_documents_folder_list_the_proposed_folder()
    {
        QTemporaryDir home, program;
        // The old values are captured here, before they are changed. Being declared after the two
        // folders, the guard runs before they are deleted, and also when a check ends the test
        // early.
        const auto restore =
            qScopeGuard([oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME"),
                         oldCurrent = QDir::currentPath()] {
                qputenv("HOME", oldHome);
                qputenv("XDG_CONFIG_HOME", oldConfig);
                QDir::setCurrent(oldCurrent);
            });
        // Started from the desktop: in the home folder.
        QVERIFY(QDir::setCurrent(home.path()));
#ifdef Q_OS_WIN
        // The documents folder is the profile's (HOME does not move it) and always there; the
        // folder for the reports in it is made new.
        const QString proposed =
            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                .filePath(QStringLiteral("Тринор"));
        QDir(proposed).removeRecursively();
        // A link there is a shortcut file, which the program would not follow: a copy.
        QVERIFY(QDir().mkpath(program.filePath(QStringLiteral("Picture"))));
        for (const char* picture : {"lm317_voltage.bmp", "lm317_current.bmp"})
            QVERIFY(
                QFile::copy(QStringLiteral(TRINOR_STAGE_DIR "Picture/") + QLatin1String(picture),
                            program.filePath(QStringLiteral("Picture/")) + QLatin1String(picture)));
#else
        qputenv("HOME", home.path().toLocal8Bit());
        // Both variables point into the empty home, so folder settings of the real account cannot
        // decide where the documents are.
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
        QVERIFY(QFile::link(QStringLiteral(TRINOR_STAGE_DIR "Picture"),
                            program.filePath(QStringLiteral("Picture"))));
        const QString proposed = home.filePath(QStringLiteral("Documents/Тринор"));
#endif
        // `init` has already opened a window with the usual program folder; it has to be opened
        // again to start under the changed surroundings.
        ui.close();
        ui.open(program.path() + u'/');

        // The first round meets a folder that has just been made, the second one that already
        // exists.
        for (int save = 1; save <= 2; ++save) {
            QStringList listed;
            ui.boxes->onFileDialog = [&](QFileDialog* dialog) {
                const auto shown = [dialog](const char* name) {
                    auto* view = dialog->findChild<QAbstractItemView*>(QLatin1String(name));
                    // A view that is not found gives a text such as "<no listView>", so the
                    // comparison fails with a readable reason instead of a crash.
                    return view ? view->rootIndex().data(QFileSystemModel::FilePathRole).toString()
                                : QStringLiteral("<no %1>").arg(QLatin1String(name));
                };
                // The folder is listed, and stays so once the folders around it are read.
                for (const char* name : {"listView", "treeView"})
                    QTRY_COMPARE(shown(name), proposed);
                // The dialog reads folders in the background. The pause lets late results arrive,
                // and the second look catches a view that has moved away because of them.
                QTest::qWait(200);
                for (const char* name : {"listView", "treeView"}) {
                    QCOMPARE(shown(name), proposed);
                    listed.append(name);
                }
                dialog->reject();
            };
            form()->N6->trigger();
            // The counter runs on from the reopening of the window, so it equals the number of the
            // round.
            QCOMPARE(ui.boxes->fileDialogs, save);
            // A check that fails inside the handler leaves only the handler; two entries prove
            // that both views passed.
            QCOMPARE(listed.size(), 2);
        }
        QVERIFY(ui.boxes->boxes.isEmpty());
    }

    void proposed_folder_falls_back_to_the_documents()
    {
        QTemporaryDir program;
        // The trailing slash is part of what is passed, as "ResultDir" is appended to it directly.
        const QString base = program.path() + u'/';
        const QString fallback = trinor::ProposedResultFolder(base);
        QVERIFY(fallback.endsWith(QStringLiteral("/Тринор")));
        // The fallback must exist by the time its path is returned, not merely be named.
        QVERIFY(QFileInfo(fallback).isDir());
        // Once the program folder has a "ResultDir" of its own, the same call must prefer it to
        // the documents.
        QVERIFY(QDir().mkpath(base + QStringLiteral("ResultDir")));
        QCOMPARE(trinor::ProposedResultFolder(base), base + QStringLiteral("ResultDir"));
    }
};

// Supplies `main` with the application object that widgets need. The moc output is included after
// it because the `Q_OBJECT` class is defined in a source file, not in a header.
QTEST_MAIN(SaveReportTest)
#include "test_savereport.moc"

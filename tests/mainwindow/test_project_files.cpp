// Projects through the real windows and dialogs: a design saved, the program closed and opened
// again, and the project opened gives the same figures in both windows; a bad file names what is
// wrong and changes nothing in either window; a save that fails leaves the old file as it was.
#include "../designcheck/DesignCheckFixture.h"
#include "CheckInputs.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

class ProjectFilesTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;
    QTemporaryDir folder;

    void choose(Qt::Key key, const QString& path)
    {
        ui.boxes->onFileDialog = [path](QFileDialog* dialog) { ChooseFile(dialog, path); };
        // The menu's keys work in the main window, as a user presses them there; the offscreen
        // platform does not move the activation by itself.
        QApplication::setActiveWindow(ui.form.get());
        ui.form->ed1->setFocus();
        QTest::keyClick(ui.form->ed1, key, Qt::ControlModifier);
    }

    // What both windows show: the main window's results and report, the check's every input and
    // figure.
    QStringList shown()
    {
        QStringList all{ui.form->ed1->text(),
                        ui.form->st1->text(),
                        ui.form->st2->text(),
                        ui.form->st3->text(),
                        ui.form->cb1->currentText(),
                        ui.form->RadioButton1->isChecked() ? "voltage" : "current"};
        all << ui.report();
        all << ui.check()->PlainText().split(u'\n');
        return all;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(folder.isValid());
    }
    void init() { ui.open(); }
    void cleanup() { ui.close(); }

    void a_saved_project_opens_to_the_same_figures_after_a_restart()
    {
        ui.click(ui.form->RadioButton6);  // E96
        ui.chooseR2(QStringLiteral("330"));
        ui.enter(QStringLiteral("9"));
        ui.calculate();
        ui.openCheck();
        TCheckInputs* inputs = ui.check()->inputs;
        ui.choose(inputs->chip, QStringLiteral("LM217"));
        ui.type(inputs->vinMax, QStringLiteral("15,5"));
        ui.type(inputs->loadCurrent, QStringLiteral("250"));
        const QStringList before = shown();
        const QString path = folder.filePath(QStringLiteral("блок питания"));
        choose(Qt::Key_S, path);
        QCOMPARE(ui.boxes->fileDialogs, 1);
        QVERIFY(ui.boxes->boxes.isEmpty());
        QFile saved(path + QStringLiteral(".trinor"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QJsonObject root = QJsonDocument::fromJson(saved.readAll()).object();
        QCOMPARE(root.value(u"mainWindow").toObject().value(u"r2").toInt(), 330);
        QCOMPARE(root.value(u"designCheck").toObject().value(u"vinMax").toDouble(), 15.5);

        ui.close();
        ui.open();
        choose(Qt::Key_O, saved.fileName());
        QVERIFY(ui.boxes->boxes.isEmpty());
        ui.openCheck();
        QCOMPARE(shown(), before);
    }

    // The parts list and the PDF from the menu, through the same kind of dialog.
    void the_parts_list_and_the_pdf_are_written_from_the_menu()
    {
        ui.click(ui.form->RadioButton4);  // E24
        ui.enter(QStringLiteral("12"));
        ui.calculate();
        ui.openCheck();
        ui.type(ui.check()->inputs->vinMax, QStringLiteral("19"));
        ui.type(ui.check()->inputs->vinMin, QStringLiteral("19"));
        ui.type(ui.check()->inputs->loadCurrent, QStringLiteral("1000"));
        const QString csv = folder.filePath(QStringLiteral("детали"));
        ui.boxes->onFileDialog = [csv](QFileDialog* dialog) { ChooseFile(dialog, csv); };
        ui.form->PartsListItem->trigger();
        QFile parts(csv + QStringLiteral(".csv"));
        QVERIFY(parts.open(QIODevice::ReadOnly));
        const QByteArray bytes = parts.readAll();
        QVERIFY(bytes.startsWith("Reference,Value,Footprint,Tolerance,Power,Description\r\n"));
        QVERIFY2(bytes.contains("RS1,2R2,"), bytes.constData());
        const QString pdf = folder.filePath(QStringLiteral("проверка"));
        ui.boxes->onFileDialog = [pdf](QFileDialog* dialog) { ChooseFile(dialog, pdf); };
        ui.form->SavePdfItem->trigger();
        QFile sheet(pdf + QStringLiteral(".pdf"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        QVERIFY(sheet.read(5) == "%PDF-");
        QVERIFY(ui.boxes->boxes.isEmpty());
    }

    // Each file the menu writes replaces the old one only once it is wholly written: where files
    // may grow to 16 bytes only, the old one stays, no half-written file is left beside it, and
    // the error box gives the system's reason.
    void a_failed_save_keeps_the_old_file_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("project") << "SaveProjectItem"
                                 << "старый.trinor";
        QTest::newRow("parts list") << "PartsListItem"
                                    << "старый.csv";
        QTest::newRow("PDF") << "SavePdfItem"
                             << "старый.pdf";
    }
    void a_failed_save_keeps_the_old_file()
    {
        QFETCH(QString, item);
        QFETCH(QString, name);
        ui.enter(QStringLiteral("12"));
        ui.calculate();
        const QString path = folder.filePath(name);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("keep me\n");
        old.close();
        auto* action = ui.form->findChild<QAction*>(item);
        QVERIFY2(action, qPrintable(item));
        ui.boxes->onFileDialog = [path](QFileDialog* dialog) { ChooseFile(dialog, path); };
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
        action->trigger();
        setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY(!ui.boxes->boxes.isEmpty());
        const SeenBox& failure = ui.boxes->boxes.last();
        QCOMPARE(failure.icon, QMessageBox::Critical);
        QVERIFY2(failure.text.startsWith(QStringLiteral("Не удалось сохранить файл «%1»: ")
                                             .arg(QDir::toNativeSeparators(path))),
                 qPrintable(failure.text));
        QVERIFY2(failure.text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(failure.text));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("keep me\n"));
        QCOMPARE(QDir(folder.path())
                     .entryList({QStringLiteral("старый*")}, QDir::Files | QDir::Hidden)
                     .size(),
                 1);
        QVERIFY(QFile::remove(path));
    }

    void a_bad_project_changes_nothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fault");
        QTest::newRow("not JSON") << QByteArray("R1 = 2 кОм") << "не файл проекта";
        QTest::newRow("a newer version")
            << QByteArray(R"({"format": "trinor-project", "version": 99})")
            << "более новой версией";
    }
    void a_bad_project_changes_nothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fault);
        ui.enter(QStringLiteral("5"));
        ui.calculate();
        ui.openCheck();
        const QStringList before = shown();
        const QString path = folder.filePath(QStringLiteral("плохой.trinor"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        choose(Qt::Key_O, path);
        QCOMPARE(ui.boxes->boxes.size(), 1);
        QCOMPARE(ui.boxes->boxes[0].title, QStringLiteral("Открыть проект"));
        QCOMPARE(ui.boxes->boxes[0].icon, QMessageBox::Warning);
        QVERIFY2(ui.boxes->boxes[0].text.contains(fault), qPrintable(ui.boxes->boxes[0].text));
        QVERIFY(ui.boxes->boxes[0].text.contains(QStringLiteral("плохой.trinor")));
        QCOMPARE(shown(), before);
    }
};

QTEST_MAIN(ProjectFilesTest)
#include "test_project_files.moc"

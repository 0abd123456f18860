// Projects through the real windows and dialogs: a design saved, the program closed and opened
// again, and the project opened gives the same figures in both windows; a bad file names what is
// wrong and changes nothing in either window; a save that fails leaves the old file as it was.
#include "../designcheck/DesignCheckFixture.h"
#include "../support/FileSizeLimit.h"
#include "CheckInputs.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstring>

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

    // Shift+F12 through the report's dialog.
    void saveReport(const QString& path)
    {
        ui.saveReportAs(path);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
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

    // The entry comes back as it was typed, in the entry, the report and the saved report,
    // though the main window calculates in single precision (12,6 is 12.600000381469727 there):
    // the file holds the number typed.
    void the_entry_comes_back_as_typed_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("12,6 V") << false << "12,6" << 12.6;
        QTest::newRow("4,6 V") << false << "4,6" << 4.6;
        QTest::newRow("59,9 V") << false << "59,9" << 59.9;
        QTest::newRow("1,26 V") << false << "1,26" << 1.26;
        QTest::newRow("150 mA") << true << "150" << 150.0;
        QTest::newRow("33,3 mA") << true << "33,3" << 33.3;
    }
    void the_entry_comes_back_as_typed()
    {
        QFETCH(bool, current);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        if (current)
            ui.click(ui.form->RadioButton2);
        ui.enter(typed);
        ui.calculate();
        ui.openCheck();
        const QStringList before = shown();
        QCOMPARE(ui.form->ed1->text(), Local(typed));
        const QString report = folder.filePath(QStringLiteral("отчёт до.txt"));
        saveReport(report);
        const QString path = folder.filePath(QStringLiteral("как набрано"));
        choose(Qt::Key_S, path);
        QFile saved(path + QStringLiteral(".trinor"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QJsonValue entry =
            QJsonDocument::fromJson(saved.readAll()).object().value(u"mainWindow")[u"entry"];
        QVERIFY(entry.isDouble());
        QCOMPARE(entry.toDouble(), stored);

        ui.close();
        ui.open();
        choose(Qt::Key_O, saved.fileName());
        QVERIFY2(ui.boxes->boxes.isEmpty(), qPrintable(ui.boxes->boxes.value(0).text));
        QCOMPARE(ui.form->ed1->text(), Local(typed));
        ui.openCheck();
        QCOMPARE(shown(), before);
        const QString again = folder.filePath(QStringLiteral("отчёт после.txt"));
        saveReport(again);
        QFile first(report), second(again);
        QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
        const QByteArray bytes = second.readAll();
        QCOMPARE(bytes, first.readAll());
        QVERIFY(bytes.contains(Local(typed).toLatin1() + (current ? " \xEC\xC0" : " \xC2")));
        // Windows removes no file that is still open.
        for (QFile* open : {&saved, &first, &second})
            open->close();
        for (const QString& made : {report, again, saved.fileName()})
            QVERIFY(QFile::remove(made));
    }

    // Earlier versions stored the single-precision number; it opens as the decimal typed.
    void an_older_project_opens_with_the_entry_as_typed()
    {
        ui.enter(QStringLiteral("12,6"));
        ui.calculate();
        const QString path = folder.filePath(QStringLiteral("старый"));
        choose(Qt::Key_S, path);
        QFile saved(path + QStringLiteral(".trinor"));
        QVERIFY(saved.open(QIODevice::ReadWrite));
        QJsonObject root = QJsonDocument::fromJson(saved.readAll()).object();
        QJsonObject main = root.value(u"mainWindow").toObject();
        main[u"entry"] = double(12.6f);
        root[u"mainWindow"] = main;
        QVERIFY(saved.resize(0));
        saved.write(QJsonDocument(root).toJson());
        saved.close();

        ui.close();
        ui.open();
        choose(Qt::Key_O, saved.fileName());
        QVERIFY2(ui.boxes->boxes.isEmpty(), qPrintable(ui.boxes->boxes.value(0).text));
        QCOMPARE(ui.form->ed1->text(), Local(QStringLiteral("12,6")));
        QVERIFY(saved.remove());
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
        // UTF-8 after its byte-order mark, which a spreadsheet on Windows needs for Cyrillic.
        QVERIFY(bytes.startsWith(
            "\xEF\xBB\xBFReference,Value,Footprint,Tolerance,Power,Description\r\n"));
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
#ifdef Q_OS_WIN
        QSKIP("Windows has no limit on a process's file size to make a write fail partway");
#else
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
        WithFilesLimitedTo(16, [&] { action->trigger(); });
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
#endif
    }

    // Each of the menu's file dialogs proposes the project's name under its own extension, and
    // Enter takes it: the parts list and the sheet go beside the project, never over it. Before
    // any project it proposes no name, whatever was chosen in it last.
    void each_dialog_proposes_its_own_kind_of_file()
    {
        ui.enter(QStringLiteral("12"));
        ui.calculate();
        ui.openCheck();
        QString proposed;
        const auto proposal = [this, &proposed](const char* item) {
            proposed = QStringLiteral("(no dialog)");
            ui.boxes->onFileDialog = [&proposed](QFileDialog* dialog) {
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                proposed = name->text();
                // Enter, as a user takes what is proposed; with nothing proposed, Escape.
                QTimer::singleShot(0, name, [name] {
                    QTest::keyClick(name, name->text().isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
                });
            };
            ui.form->findChild<QAction*>(QString::fromLatin1(item))->trigger();
            ui.boxes->onFileDialog = nullptr;
            return proposed;
        };
        const QString sheet = folder.filePath(QStringLiteral("лист.pdf"));
        ui.boxes->onFileDialog = [sheet](QFileDialog* dialog) { ChooseFile(dialog, sheet); };
        ui.form->SavePdfItem->trigger();
        QCOMPARE(proposal("PartsListItem"), QString());
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("лист.csv"))));

        // Saved, and opened again by its whole name, as a click in the list gives it.
        const QString project = folder.filePath(QStringLiteral("блок.trinor"));
        choose(Qt::Key_S, folder.filePath(QStringLiteral("блок")));
        choose(Qt::Key_O, project);
        QVERIFY2(ui.boxes->boxes.isEmpty(), qPrintable(ui.boxes->boxes.value(0).text));
        QFile file(project);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        file.close();
        QVERIFY(saved.contains("trinor-project"));

        QCOMPARE(proposal("PartsListItem"), QStringLiteral("блок.csv"));
        QCOMPARE(proposal("SavePdfItem"), QStringLiteral("блок.pdf"));
        QCOMPARE(proposal("SaveProjectItem"), QStringLiteral("блок.trinor"));  // asks to replace
        QCOMPARE(proposal("OpenProjectItem"), QStringLiteral("блок.trinor"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), saved);
        QFile parts(folder.filePath(QStringLiteral("блок.csv")));
        QVERIFY(parts.open(QIODevice::ReadOnly));
        QVERIFY(parts.readAll().startsWith("\xEF\xBB\xBFReference,"));
        QFile pdf(folder.filePath(QStringLiteral("блок.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        // Closed first: Windows removes no file that is open.
        file.close();
        parts.close();
        pdf.close();
        for (const QString& made : {project, parts.fileName(), pdf.fileName(), sheet})
            QVERIFY(QFile::remove(made));
    }

    // A resistor's rating in the parts list is the report's, or its description says what the
    // report gives and why the list differs.
    void the_parts_list_rates_as_the_report_or_says_why_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("entry");
        QTest::newRow("12 V") << false << "12";
        QTest::newRow("5 V") << false << "5";
        QTest::newRow("30 V") << false << "30";
        QTest::newRow("100 mA") << true << "100";
        QTest::newRow("1000 mA") << true << "1000";
    }
    void the_parts_list_rates_as_the_report_or_says_why()
    {
        QFETCH(bool, current);
        QFETCH(QString, entry);
        if (current)
            ui.click(ui.form->RadioButton2);
        ui.enter(entry);
        ui.calculate();
        ui.openCheck();
        // "Рекомендуемая  мощность R1 из стандартного ряда  = 0,125 Вт."
        QMap<QString, QString> report;
        static const QRegularExpression rating(QStringLiteral(
            "^Рекомендуемая +мощность (R\\d) из стандартного ряда += ([\\d,.]+) Вт\\.$"));
        for (const QString& line : ui.report())
            if (const auto match = rating.match(line); match.hasMatch())
                report.insert(match.captured(1), match.captured(2));
        QVERIFY(!report.isEmpty());
        const QString csv = folder.filePath(QStringLiteral("мощности.csv"));
        ui.boxes->onFileDialog = [csv](QFileDialog* dialog) { ChooseFile(dialog, csv); };
        ui.form->PartsListItem->trigger();
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList rated;
        for (const QString& line :
             QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"))) {
            const QString reference = line.section(u',', 0, 0);
            if (!report.contains(reference))
                continue;
            rated << reference;
            const QString power = line.section(u',', 4, 4);  // "0.25W"
            const QString shown = report.value(reference);
            if (power.chopped(1).toDouble() == QString(shown).replace(u',', u'.').toDouble())
                continue;
            QVERIFY2(
                line.contains(
                    QStringLiteral("мощность по худшему случаю, в отчёте %1\u00A0Вт").arg(shown)),
                qPrintable(line + QStringLiteral(" / в отчёте ") + shown));
        }
        QCOMPARE(rated, report.keys());
        QVERIFY(file.remove());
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

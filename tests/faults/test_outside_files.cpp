// Files and names from outside, through the real menus, dialogs and windows: a FIFO (or a link
// to one) chosen as a project to open or as any file to save is refused at once and named, and
// left as it is; a chip of one's own whose name is markup, typed into its form, kept in the
// settings or read from a project, is shown as its characters in every window, box, sheet and
// list, and no file it names is read.
//
// A FIFO that the program did wait on is answered from its far end after a few seconds, so that
// a program that hangs fails the test instead of hanging it.
#include "../designcheck/DesignCheckFixture.h"
#include "../support/FifoFarEnd.h"
#include "CheckInputs.h"
#include "OwnChipForm.h"
#include "PinoutPicture.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

// The check's settings in a folder of this test's own, so that a name kept there reaches no
// other test.
const QTemporaryDir ConfigHome;
const bool ConfigHomeSet = qputenv("XDG_CONFIG_HOME", ConfigHome.path().toLocal8Bit());

using namespace std::chrono_literals;

#ifndef Q_OS_WIN
bool IsFifo(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}
#endif

// Qt reads a label's text as markup when its format says so, or, left to guess, when the text
// looks like markup.
bool ReadAsText(Qt::TextFormat format, const QString& text)
{
    return format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text));
}

}  // namespace

class OutsideFilesTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;
    // No "fi" in its name: the PDF's text would have the ligature.
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/outside_XXXXXX")};
    QString tallImage;  // a picture far taller than any line of text
    QString markup;     // a chip's name that is markup with a picture in it

    void chooseFile(QAction* action, const QString& path)
    {
        ui.boxes->onFileDialog = [path](QFileDialog* dialog) { ChooseFile(dialog, path); };
        action->trigger();
        ui.boxes->onFileDialog = nullptr;
    }

    // «Своя микросхема...» in the check, its name typed and saved: the chip is then chosen.
    void makeOwnChip(const QString& name)
    {
        ui.boxes->onOtherModal = [name](QWidget* modal) {
            auto* form = qobject_cast<TOwnChipForm*>(modal);
            QVERIFY(form);
            form->name->setText(name);
            QMetaObject::invokeMethod(form->save, "click", Qt::QueuedConnection);
        };
        QTest::mouseClick(ui.check()->inputs->ownChipButton, Qt::LeftButton);
        ui.boxes->onOtherModal = nullptr;
        QCOMPARE(ui.check()->inputs->chip->currentText(), name + QStringLiteral(" (своя)"));
    }

    // Every label of both windows that holds `name` reads it as text and lays no picture out;
    // gives the labels' names.
    QStringList verifyShownAsText(const QString& name)
    {
        QStringList holders;
        for (QWidget* window :
             {static_cast<QWidget*>(ui.form.get()), static_cast<QWidget*>(ui.check())}) {
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                if (!label->text().contains(name))
                    continue;
                holders << label->objectName();
                [&] {
                    QVERIFY2(ReadAsText(label->textFormat(), label->text()),
                             qPrintable(label->objectName()));
                    QVERIFY2(label->sizeHint().height() < 200,
                             qPrintable(QStringLiteral("%1: %2 px high")
                                            .arg(label->objectName())
                                            .arg(label->sizeHint().height())));
                }();
            }
        }
        // The pin-out picture paints its title as text; a reader gets it too.
        auto* pinout = ui.check()->findChild<TPinoutPicture*>(QStringLiteral("PinoutPicture"));
        if (pinout && pinout->accessibleDescription().contains(name)) {
            holders << pinout->objectName();
            pinout->grab();
        }
        const QString copied = ui.check()->PlainText();
        [&] { QVERIFY2(copied.contains(name), qPrintable(copied)); }();
        return holders;
    }

    // The sheet and the parts list, from the menu, show the name as its characters.
    void verifyWrittenAsText(const QString& name)
    {
        const QString pdf = folder.filePath(QStringLiteral("лист.pdf"));
        chooseFile(ui.form->SavePdfItem, pdf);
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        // Lines may break anywhere in a long name: compared without white space.
        static const QRegularExpression space(QStringLiteral("\\s+"));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput()).remove(space);
        QVERIFY2(printed.contains(QString(name).remove(space)), qPrintable(printed));

        const QString csv = folder.filePath(QStringLiteral("детали.csv"));
        chooseFile(ui.form->PartsListItem, csv);
        QFile list(csv);
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(list.readAll());
        QVERIFY2(written.contains(QStringLiteral("\r\nU1,") + name + u','), qPrintable(written));
        QVERIFY(QFile::remove(pdf) && QFile::remove(csv));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ConfigHome.isValid() && ConfigHomeSet);
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(folder.isValid());
#ifdef SIGPIPE
        std::signal(SIGPIPE, SIG_IGN);  // a write into a FIFO closed at its far end fails
#endif
        tallImage = folder.filePath(QStringLiteral("tall.png"));
        QImage tall(8, 400, QImage::Format_RGB32);
        tall.fill(Qt::red);
        QVERIFY(tall.save(tallImage));
        markup = QStringLiteral("<img src=%1><b>Мой</b> &amp; 317").arg(tallImage);
    }
    void init() { ui.open(); }
    void cleanup() { ui.close(); }

    void a_special_file_is_refused_at_once_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("link");  // a link to the FIFO is chosen rather than the FIFO
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString open = QStringLiteral("Проект «%1» не открыт: не обычный файл (канал FIFO).");
        // The error box adds no full stop after a closing parenthesis.
        const QString save =
            QStringLiteral("Не удалось сохранить файл «%1»: не обычный файл (канал FIFO)");
        const QString application = QStringLiteral("Тринор");
        QTest::newRow("project opened")
            << "OpenProjectItem"
            << "<b>канал.trinor" << false << QStringLiteral("Открыть проект") << open;
        QTest::newRow("project opened through a link")
            << "OpenProjectItem"
            << "ссылка.trinor" << true << QStringLiteral("Открыть проект") << open;
        QTest::newRow("project saved") << "SaveProjectItem"
                                       << "<b>канал.trinor" << false << application << save;
        QTest::newRow("project saved through a link")
            << "SaveProjectItem"
            << "ссылка.trinor" << true << application << save;
        QTest::newRow("parts list") << "PartsListItem"
                                    << "канал.csv" << false << application << save;
        QTest::newRow("PDF") << "SavePdfItem"
                             << "канал.pdf" << false << application << save;
        QTest::newRow("report") << "N6"
                                << "<i>канал.txt" << false << application << save;
    }
    void a_special_file_is_refused_at_once()
    {
#ifdef Q_OS_WIN
        // Windows keeps its pipes out of the folders, so no dialog can be pointed at one.
        QSKIP("Windows has no FIFOs among files");
#else
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(bool, link);
        QFETCH(QString, title);
        QFETCH(QString, text);
        ui.enter(QStringLiteral("12"));
        ui.calculate();
        ui.openCheck();
        const QStringList before = ui.report() << ui.check()->PlainText().split(u'\n');
        const QString fifo = folder.filePath(QStringLiteral("канал-") + name);
        QFile::remove(fifo);  // left by a failed row before
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QString chosen = link ? folder.filePath(name) : fifo;
        if (link) {
            QFile::remove(chosen);
            QVERIFY(QFile::link(fifo, chosen));
        }
        auto* action = ui.form->findChild<QAction*>(item);
        QVERIFY2(action, qPrintable(item));
        {
            const FifoFarEnd farEnd(fifo, 3s);
            chooseFile(action, chosen);
            QVERIFY2(!farEnd.SteppedIn(), "the window waited on the FIFO");
        }
        // A save dialog asks first whether to replace what is there.
        QVERIFY(!ui.boxes->boxes.isEmpty());
        const SeenBox& refusal = ui.boxes->boxes.last();
        QCOMPARE(refusal.title, title);
        const QString expected =
            text.arg(item == "OpenProjectItem" ? QFileInfo(chosen).fileName() : chosen);
        QVERIFY2(refusal.text == expected, qPrintable(refusal.text + u'\n' + expected));
        QCOMPARE(refusal.format, Qt::PlainText);  // the name is text, markup or not
        QVERIFY(IsFifo(fifo));
        QCOMPARE(QFileInfo(chosen).isSymLink(), link);
        // Nothing was set from it.
        QCOMPARE(ui.report() << ui.check()->PlainText().split(u'\n'), before);
        QVERIFY(QFile::remove(chosen));
        if (link)
            QVERIFY(QFile::remove(fifo));
#endif
    }

    // The name of one's own chip, typed into its form, then restored from the settings on the
    // next run, then read from a project on a run without it in the settings.
    void a_chip_name_that_is_markup_is_shown_as_text()
    {
        ui.calculateWorkedExample();
        QVERIFY(ui.openCheck());
        makeOwnChip(markup);
        const QStringList typed = verifyShownAsText(markup);
        QVERIFY2(typed.contains(QStringLiteral("caption_pins")), qPrintable(typed.join(u' ')));
        verifyWrittenAsText(markup);
        const QString project = folder.filePath(QStringLiteral("свой.trinor"));
        chooseFile(ui.form->SaveProjectItem, project);
        QVERIFY(ui.boxes->boxes.isEmpty());

        // The next run, with what the settings kept.
        ui.close();
        ui.boxes = std::make_unique<ModalAnswerer>();
        ui.form = std::make_unique<TForm1>(QStringLiteral(TRINOR_STAGE_DIR));
        ui.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(ui.form.get()));
        ui.calculateWorkedExample();
        QVERIFY(ui.openCheck());
        QCOMPARE(ui.check()->inputs->chip->currentText(), markup + QStringLiteral(" (своя)"));
        QCOMPARE(verifyShownAsText(markup), typed);

        // A project someone sent, with another name in it, opened on a first run.
        QFile file(project);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonObject check = root.value(u"designCheck").toObject();
        QJsonObject chip = check.value(u"ownChip").toObject();
        QVERIFY2(chip.value(u"name").toString() == markup,
                 QJsonDocument(root).toJson().constData());
        const QString sent = QStringLiteral("<img src=%1>=HYPERLINK(\"x\")").arg(tallImage);
        chip.insert(u"name", sent);
        check.insert(u"ownChip", chip);
        root.insert(u"designCheck", check);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(root).toJson());
        file.close();
        ui.close();
        trinor::UserSettings()->remove(QStringLiteral("DesignCheck"));
        ui.open();
        chooseFile(ui.form->OpenProjectItem, project);
        QVERIFY(ui.boxes->boxes.isEmpty());
        QVERIFY(ui.openCheck());
        QCOMPARE(ui.check()->inputs->chip->currentText(), sent + QStringLiteral(" (своя)"));
        QCOMPARE(verifyShownAsText(sent), typed);
        const QString pdf = folder.filePath(QStringLiteral("присланный.pdf"));
        chooseFile(ui.form->SavePdfItem, pdf);
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    // A bad project whose file name is markup is named as its characters.
    void a_file_name_that_is_markup_is_shown_as_text()
    {
        const QString name = QStringLiteral("<img src=tall.png><b>плохой.trinor");
        const QString path = folder.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("R1 = 2 кОм");
        file.close();
        chooseFile(ui.form->OpenProjectItem, path);
        QCOMPARE(ui.boxes->boxes.size(), 1);
        QVERIFY2(ui.boxes->boxes[0].text.contains(name), qPrintable(ui.boxes->boxes[0].text));
        QCOMPARE(ui.boxes->boxes[0].format, Qt::PlainText);
        QVERIFY(QFile::remove(path));
    }
};

QTEST_MAIN(OutsideFilesTest)
#include "test_outside_files.moc"

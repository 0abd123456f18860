// The menu commands through their shortcuts: help, datasheet, About and exit.
#include "../support/DesktopStandIns.h"
#include "AboutUnit.h"
#include "MainWindowFixture.h"

#include <QDesktopServices>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

// Drives a real TForm1 by key presses on its entry and checks what reaches the outside: a help
// window, a file URL, a modal window or an error box. init() opens a new window for each test and
// attaches a TAboutForm to it; cleanup() closes the help first, then the window. Files meant for
// the desktop land in the UrlCatcher, registered once for the whole run, so its list has to be
// emptied between tests.
class CommandsTest : public QObject {
    Q_OBJECT

    MainWindowFixture ui;
    // Reads ui.form at each call, so it still gives the current window after a test has closed and
    // reopened it.
    TForm1* form() { return ui.form.get(); }
    UrlCatcher desktop;

    // Finds the page by object names among the top-level windows. A hidden help window counts as
    // none, so null means that no help is on screen.
    QTextBrowser* helpWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QStringLiteral("HelpWindow") && window->isVisible())
                return window->findChild<QTextBrowser*>(QStringLiteral("HelpPage"));
        return nullptr;
    }

    void openWith(const QString& baseDir)
    {
        ui.open(baseDir);
        auto* about = new TAboutForm(form()->BaseDir(), form());
        form()->SetAboutForm(about);
        form()->ed1->setFocus();  // every shortcut must work from the entry
    }

private slots:
    void initTestCase()
    {
        // Qt calls the named slot for URLs with the "file" scheme, so no viewer starts during the
        // tests. The handler is removed again in cleanupTestCase(), while the catcher still
        // exists.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    void init()
    {
        desktop.opened.clear();
        openWith(QStringLiteral(TRINOR_STAGE_DIR));
    }
    void cleanup()
    {
        if (QTextBrowser* help = helpWindow())
            help->window()->close();
        ui.close();
    }

    void f1_opens_the_help_at_its_first_topic()
    {
        QTest::keyClick(form()->ed1, Qt::Key_F1);
        QTextBrowser* help = helpWindow();
        QVERIFY(help);
        // The first topic is the one at the top of the page.
        QVERIFY(help->cursorForPosition(QPoint(10, 6))
                    .block()
                    .text()
                    .startsWith(QStringLiteral("Тринор")));
        QVERIFY(ui.boxes->boxes.isEmpty());
        QVERIFY(!QApplication::activeModalWidget());  // the main window is not blocked
    }

    void shift_f11_opens_the_datasheet_from_the_program_folder()
    {
        QTest::keyClick(form()->ed1, Qt::Key_F11, Qt::ShiftModifier);
        QCOMPARE(desktop.opened.size(), 1);
        // The macro and the file name are joined as adjacent literals, so TRINOR_STAGE_DIR has to
        // end with a slash.
        QCOMPARE(desktop.opened[0],
                 QUrl::fromLocalFile(QStringLiteral(TRINOR_STAGE_DIR "info/LM317, 117, 217.pdf")));
        QVERIFY(ui.boxes->boxes.isEmpty());
    }

    void f2_shows_the_about_window_modally_and_returns_with_results_kept()
    {
        ui.calculate();
        const QStringList report = ui.report();
        QString title;
        // Must be set before the key press: keyClick() does not return until the modal window is
        // closed, and this hook is what closes it.
        ui.boxes->onOtherModal = [&title](QWidget* modal) {
            title = modal->windowTitle();
            modal->close();
        };
        QTest::keyClick(form()->ed1, Qt::Key_F2);
        QCOMPARE(ui.boxes->otherModals, 1);
        QCOMPARE(title, QStringLiteral("О программе"));
        QCOMPARE(ui.report(), report);
        QCOMPARE(form()->st1->text(), Local("2179,2 Ом"));
    }

    void exit_closes_the_main_window()
    {
        form()->N5->trigger();
        QVERIFY(!form()->isVisible());
    }

    void missing_documents_are_reported_not_ignored()
    {
        // init() has already opened a window on the complete folder, so that one goes first.
        ui.close();
        QTemporaryDir empty;
        openWith(empty.path() + u'/');
        ui.boxes->boxes.clear();  // the missing picture at start
        QTest::keyClick(form()->ed1, Qt::Key_F1);
        form()->activateWindow();  // as the desktop does when the box closes
        QVERIFY(QTest::qWaitForWindowActive(form()));
        QTest::keyClick(form()->ed1, Qt::Key_F11, Qt::ShiftModifier);
        // Checked before the boxes are indexed; a failed QCOMPARE leaves the test at once.
        QCOMPARE(ui.boxes->boxes.size(), 2);
        QVERIFY(ui.boxes->boxes[0].text.contains(QStringLiteral("Trinor_Help.hlp")));
        QVERIFY(ui.boxes->boxes[1].text.contains(QStringLiteral("LM317, 117, 217.pdf")));
        for (const SeenBox& box : ui.boxes->boxes) {
            QCOMPARE(box.title, QStringLiteral("Тринор"));
            QCOMPARE(box.icon, QMessageBox::Critical);
        }
        QVERIFY(desktop.opened.isEmpty());
        QVERIFY(!helpWindow());
    }
};

QTEST_MAIN(CommandsTest)
#include "test_commands.moc"

// The help viewer behind "Справка" and "Дополнительно", and the document opener behind
// the datasheet command: topics, the one reused window, modal owners and failures.
#include "../support/DesktopStandIns.h"
#include "HelpFixture.h"
#include "HelpWindow.h"
#include "ModalDriver.h"
#include "TrinorError.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// Runs the help opener and the document opener against a help file written once into a temporary
// folder. OpenHelpTopic hands nothing back to these tests, so they look up its window through
// FindHelpWindow, FindHelpPage and CountHelpWindows. init and cleanup bracket the tests with a new
// owner widget and a check that no help window is left, so no test may rely on a window opened by
// an earlier one.
class HelpTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Ends in a slash, because the tests append file names to it directly.
    QString baseDir;
    QWidget* owner = nullptr;

    // Turns an expected exception into text that QCOMPARE can check. An empty result means the
    // action threw nothing; exceptions other than trinor::IoError pass through and fail the test.
    QString FailureOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const trinor::IoError& failure) {
            return QString::fromUtf8(failure.what());
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        baseDir = dir.path() + u'/';
        QVERIFY(WriteHelpFile(baseDir));
    }

    void init()
    {
        // Qt Test calls init and cleanup around each data row as well, so every row gets its own
        // owner.
        owner = new QWidget;
        owner->resize(300, 200);
        owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(owner));
    }
    void cleanup()
    {
        // The help window goes first, while the owner it was opened for still exists. The loop at
        // the end then catches dialogs a test left showing, and reports them by object name.
        CloseHelpWindow();
        delete owner;
        QCOMPARE(CountHelpWindows(), 0);
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }

    void opens_the_topic_with_its_heading_at_the_top_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("heading");
        QTest::newRow("topic 1, the start") << 1 << "Раздел 1";
        QTest::newRow("topic 2, the About window's") << 2 << "Раздел 2";
        QTest::newRow("topic 3, further down") << 3 << "Раздел 3";
        QTest::newRow("a topic the file lacks shows the start") << 9 << "Раздел 1";
    }
    void opens_the_topic_with_its_heading_at_the_top()
    {
        QFETCH(int, topic);
        QFETCH(QString, heading);
        trinor::OpenHelpTopic(owner, baseDir, topic);
        QTextBrowser* help = FindHelpPage();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QCOMPARE(help->window(), FindHelpWindow());
        QCOMPARE(help->window()->windowTitle(), QStringLiteral("Тринор — справка"));
        QVERIFY(help->window()->width() >= 480 && help->window()->height() >= 300);
        QVERIFY(help->width() >= 300);
        // Topic 3's last line is on the page whichever topic was asked for: the page holds the
        // whole file and a topic is only a position in it. That is why the heading at the top, not
        // the text, tells which topic is shown.
        QVERIFY(help->toPlainText().contains(QStringLiteral("Строка 39 раздела 3.")));
        // Polls while events are processed, so scrolling may finish after OpenHelpTopic has
        // returned.
        QTRY_COMPARE(TopHeading(help), heading);
        QVERIFY(owner->isVisible());
    }

    void the_one_window_is_reused_and_moved_to_the_next_topic()
    {
        trinor::OpenHelpTopic(owner, baseDir, 3);
        QTextBrowser* first = FindHelpPage();
        QVERIFY(first);
        QTRY_COMPARE(TopHeading(first), QStringLiteral("Раздел 3"));
        trinor::OpenHelpTopic(owner, baseDir, 2);
        // The same pointer proves reuse; the count alone would also be 1 if the window had been
        // closed and built again.
        QCOMPARE(FindHelpPage(), first);
        QCOMPARE(CountHelpWindows(), 1);
        QTRY_COMPARE(TopHeading(first), QStringLiteral("Раздел 2"));
    }

    void a_link_to_another_topic_scrolls_there()
    {
        trinor::OpenHelpTopic(owner, baseDir, 1);
        QTextBrowser* help = FindHelpPage();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QTextCursor link = help->document()->find(QStringLiteral("Ссылка на раздел 2"));
        QVERIFY(!link.isNull());
        QTextCursor start(link);
        // Two characters in, the click lands inside the link and not on its edge. Setting the
        // position also drops the selection that find() made.
        start.setPosition(link.selectionStart() + 2);
        const QPoint at = help->cursorRect(start).center();
        QTest::mouseClick(help->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_COMPARE(TopHeading(help), QStringLiteral("Раздел 2"));
        QVERIFY(help->toPlainText().contains(QStringLiteral("Строка 39 раздела 3.")));
    }

    void a_help_window_the_user_closed_opens_again()
    {
        trinor::OpenHelpTopic(owner, baseDir, 1);
        CloseHelpWindow();
        QCOMPARE(CountHelpWindows(), 0);
        trinor::OpenHelpTopic(owner, baseDir, 2);
        // Looked up afresh, since a pointer taken before the window was closed may no longer be
        // valid.
        QTextBrowser* help = FindHelpPage();
        QVERIFY(help && help->isVisible());
        QTRY_COMPARE(TopHeading(help), QStringLiteral("Раздел 2"));
    }

    void a_modal_owner_does_not_block_the_help_it_opened()
    {
        // Opened first from the main window, then from a modal window over it.
        trinor::OpenHelpTopic(owner, baseDir, 1);
        QTextBrowser* help = FindHelpPage();
        QVERIFY(help);
        BlockWatch watch;
        // Installed before exec(), because blocking is announced by an event when the modal window
        // appears; a later filter would miss it.
        help->window()->installEventFilter(&watch);

        QDialog modal(owner);
        // Both flags start at the value that fails the checks below, so a driver step that never
        // ran cannot pass.
        bool blockedBefore = false;
        bool blockedAfter = true;
        ModalDriver driver({[&](QWidget*) {
                                blockedBefore = watch.blocked;
                                trinor::OpenHelpTopic(&modal, baseDir, 2);
                                blockedAfter = watch.blocked;
                                return true;
                            },
                            [&](QWidget* active) {
                                // Closing the dialog is what lets exec() return.
                                active->close();
                                return true;
                            }});
        modal.exec();
        QVERIFY(!driver.TimedOut());
        QVERIFY(driver.Finished());
        QVERIFY2(blockedBefore, "the modal window blocks help opened from the main window");
        QVERIFY2(!blockedAfter, "help opened from the modal window stays usable");
        QVERIFY(help->isVisible());
        QVERIFY(!watch.blocked);
        help->window()->removeEventFilter(&watch);
    }

    void a_missing_or_unreadable_help_file_is_a_failure_naming_it()
    {
        QTemporaryDir empty;
        const QString emptyDir = empty.path() + u'/';
        const QString missing = FailureOf([&] { trinor::OpenHelpTopic(owner, emptyDir, 1); });
        // The message shows the path with native separators, so on Windows it has backslashes.
        QCOMPARE(missing, QStringLiteral("Файл справки «%1» не найден")
                              .arg(QDir::toNativeSeparators(emptyDir + "Trinor_Help.hlp")));

        // A folder in the help file's place cannot be read as a file.
        QVERIFY(QDir(emptyDir).mkdir(QStringLiteral("Trinor_Help.hlp")));
        const QString unreadable = FailureOf([&] { trinor::OpenHelpTopic(owner, emptyDir, 1); });
        QCOMPARE(unreadable, QStringLiteral("Не удалось прочитать файл справки «%1»")
                                 .arg(QDir::toNativeSeparators(emptyDir + "Trinor_Help.hlp")));
        // Neither failed attempt may leave a window behind.
        QCOMPARE(CountHelpWindows(), 0);
    }

    void a_document_is_handed_to_the_desktop()
    {
        QDir(baseDir).mkpath(QStringLiteral("info"));
        const QString path = baseDir + QStringLiteral("info/LM317, 117, 217.pdf");
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
        pdf.close();

        UrlCatcher catcher;
        // Takes over file URLs, so the test sees the URL itself and no viewer starts.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        trinor::OpenDocument(path);
        // Handlers are global to the process; the last test needs file URLs to have none.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    }

    void a_missing_document_is_a_failure_naming_it()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        const QString path = baseDir + QStringLiteral("info/missing.pdf");
        // FailureOf catches the exception, so the handler is removed even though OpenDocument
        // throws.
        const QString failure = FailureOf([&] { trinor::OpenDocument(path); });
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(failure,
                 QStringLiteral("Документ «%1» не найден").arg(QDir::toNativeSeparators(path)));
        QVERIFY(catcher.opened.isEmpty());
    }

    void a_document_no_program_can_show_is_a_failure_naming_it()
    {
        // Without a handler the offscreen platform has nothing to open documents with.
        const QString path = baseDir + QStringLiteral("Trinor_Help.hlp");
        // The help file exists, so the call gets past the missing-file failure and fails at the
        // opening itself.
        const QString failure = FailureOf([&] { trinor::OpenDocument(path); });
        QCOMPARE(failure, QStringLiteral("Не удалось открыть документ «%1»: на этом компьютере нет "
                                         "программы для его просмотра")
                              .arg(QDir::toNativeSeparators(path)));
    }
};

QTEST_MAIN(HelpTest)
#include "test_help.moc"

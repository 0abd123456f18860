// The help window as a reader uses it: the contents built from the help file, going back,
// forward and home, searching the page, where the window appears, and its colours under a
// light and a dark palette.
#include "../support/Palettes.h"
#include "HelpFixture.h"
#include "HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The most common colour of the page where `text` is drawn (its background) and the
// colour drawn there that stands out most from it, as the reader sees them.
struct Drawn {
    QRgb background = 0;
    QRgb ink = 0;
};

// Finds the text, scrolls it into view, grabs the viewport as an image and counts the colours in
// the rectangle around the text; the most frequent one is taken as the background. This moves the
// page's text cursor and may scroll the page, so a caller that cares about the position has to
// check it again afterwards.
Drawn DrawnColours(QTextBrowser* page, const QString& text)
{
    const QTextCursor found = page->document()->find(text);
    // Missing text gives two equal colours, a contrast of 1 : 1, so a caller's contrast check
    // fails instead of passing on nothing.
    if (found.isNull())
        return {};
    QTextCursor start(found);
    start.setPosition(found.selectionStart());
    QTextCursor end(found);
    end.setPosition(found.selectionEnd());
    page->setTextCursor(start);  // no selection colours; brings the text into view
    page->ensureCursorVisible();
    // Joins the caret rectangles at the two ends of the text. They enclose it only when it stands
    // on one line, so the texts looked for should be short enough not to wrap.
    const QRect area = page->cursorRect(start).united(page->cursorRect(end));
    const QImage shot = page->viewport()->grab().toImage();
    // cursorRect() counts in device-independent pixels, the grabbed image in physical ones. At a
    // ratio of 1.5, a left edge of 20 becomes pixel 30.
    const qreal ratio = shot.devicePixelRatio();
    QHash<QRgb, int> counts;
    const QRect pixels(QPoint(int(area.left() * ratio), int(area.top() * ratio)),
                       QPoint(int(area.right() * ratio), int(area.bottom() * ratio)));
    // The corners belong to the rectangle, hence the <= in both loops. Points outside the image
    // are skipped, since pixel() is valid only inside it. Setting the alpha bits makes pixels that
    // differ only in alpha count as one colour.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (shot.rect().contains(x, y))
                ++counts[shot.pixel(x, y) | 0xff000000];
    Drawn drawn;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            drawn.background = it.key();
        }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (trinor::ContrastRatio(QColor(it.key()), QColor(drawn.background)) >
            trinor::ContrastRatio(QColor(drawn.ink), QColor(drawn.background)))
            drawn.ink = it.key();
    return drawn;
}

QString Describe(const QRect& frame)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

QTreeWidgetItem* ContentsItem(QTreeWidget* contents, const QString& title)
{
    // Searches subsections as well as topics, by the whole title. value(0) returns a null pointer
    // when nothing matches, and the first match when a title occurs twice.
    const QList<QTreeWidgetItem*> found =
        contents->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

}  // namespace

// Uses the help window through its widgets: clicks, key presses and scrolling go in, and the tests
// read back the heading at the top, the contents tree, the selection or the drawn colours. Open()
// comes first in most tests, and the helpers below it need the window it leaves open. The help
// file in baseDir and the application palette are shared by all tests; those that change them
// count on cleanup() to put them back. One test starts this same program again to repeat two
// others on other screens.
class HelpViewerTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString baseDir;
    QWidget* owner = nullptr;

    // Opens a topic and waits until its window is active. Returns null if there is no page or the
    // wait times out, so callers check the result before using it.
    QTextBrowser* Open(int topic)
    {
        trinor::OpenHelpTopic(owner, baseDir, topic);
        QTextBrowser* page = FindHelpPage();
        // Shortcuts reach only the active window.
        if (!page ||
            !QTest::qWaitFor([&] { return QApplication::activeWindow() == page->window(); }))
            return nullptr;
        return page;
    }
    // These two look the widget up by object name at each call, because the window is closed and
    // rebuilt between tests and sometimes within one. Call them only while a help window is open.
    QTreeWidget* Contents() { return FindHelpWindow()->findChild<QTreeWidget*>("HelpContents"); }
    QAction* Action(const char* name) { return FindHelpWindow()->findChild<QAction*>(name); }

    // A click on an entry of the contents, as the reader makes it.
    void ClickContents(const QString& title)
    {
        // A failed check in a helper such as this one returns from the helper only. The test is
        // marked as failed, but the calling function carries on with its next line.
        QTreeWidgetItem* item = ContentsItem(Contents(), title);
        QVERIFY2(item, qPrintable(title));
        // visualItemRect() is relative to the viewport, so the entry has to be scrolled into view
        // first or the click would land outside it.
        Contents()->scrollToItem(item);
        QTest::mouseClick(Contents()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          Contents()->visualItemRect(item).center());
    }

    // The toolbar's button for an action, or its shortcut, pressed.
    void Press(const char* action, bool byKey)
    {
        QAction* command = Action(action);
        QVERIFY(command);
        if (byKey) {
            // Reads the key from the action itself, so the test presses whatever the window has
            // bound. The action must have a shortcut.
            const QKeyCombination keys = command->shortcut()[0];
            // Sent to the widget that has the focus, as a real key press would be, so the shortcut
            // has to work from there.
            QTest::keyClick(FindHelpWindow()->focusWidget(), keys.key(), keys.keyboardModifiers());
        } else {
            // widgetForAction() returns null for an action that is not on the toolbar, which the
            // next check reports.
            QWidget* button = FindHelpWindow()->findChild<QToolBar*>()->widgetForAction(command);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }

private slots:
    void initTestCase()
    {
        UseFusion(false);
        QVERIFY(dir.isValid());
        baseDir = dir.path() + u'/';
        QVERIFY(WriteHelpFile(baseDir));
    }

    void init()
    {
        owner = new QWidget;
        owner->setGeometry(10, 30, 300, 400);
        owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(owner));
    }
    void cleanup()
    {
        CloseHelpWindow();
        delete owner;
        // This and the next line repeat what initTestCase() set up. Some tests replace the
        // application palette or overwrite the help file in baseDir, and the change would
        // otherwise carry over into the next test.
        UseFusion(false);
        QVERIFY(WriteHelpFile(baseDir));
        QCOMPARE(CountHelpWindows(), 0);
    }

    void the_contents_list_the_topics_of_the_help_file_data()
    {
        QTest::addColumn<int>("topics");
        QTest::newRow("three topics, each with its section") << 3;
        QTest::newRow("a topic added at the end appears as well") << 4;
    }
    void the_contents_list_the_topics_of_the_help_file()
    {
        QFETCH(int, topics);
        // Written before the window opens, as the contents are built from the file found on disk
        // at that time.
        QVERIFY(WriteHelpFile(baseDir, topics));
        QVERIFY(Open(1));
        QTreeWidget* contents = Contents();
        QVERIFY(contents);
        QCOMPARE(contents->topLevelItemCount(), topics);
        // Topics count from 1 and tree items from 0: topic 4 is item 3, titled "Раздел 4", with
        // "Подраздел 4" as its one child.
        for (int topic = 1; topic <= topics; ++topic) {
            const QTreeWidgetItem* item = contents->topLevelItem(topic - 1);
            QCOMPARE(item->text(0), QStringLiteral("Раздел %1").arg(topic));
            QCOMPARE(item->childCount(), 1);
            QCOMPARE(item->child(0)->text(0), QStringLiteral("Подраздел %1").arg(topic));
        }
    }

    void the_contents_of_the_programs_help_name_every_topic_in_order()
    {
        // The macro is joined to the file name as adjacent string literals, so it has to be a
        // literal that ends in a separator.
        QFile source(QStringLiteral(TRINOR_STAGE_DIR "Trinor_Help.hlp"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(source.readAll());
        QFile copy(baseDir + QStringLiteral("Trinor_Help.hlp"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(html.toUtf8());
        copy.close();
        // The expected number of topics is counted in the file itself, so a new topic at the end
        // needs no change here. Only the minimum of three and the titles checked below are fixed.
        const qsizetype anchors =
            html.count(QRegularExpression(QStringLiteral("name=\"topic-\\d+\"")));
        QVERIFY(anchors >= 3);

        QVERIFY(Open(1));
        QTreeWidget* contents = Contents();
        QCOMPARE(contents->topLevelItemCount(), anchors);
        QCOMPARE(contents->topLevelItem(0)->text(0),
                 QStringLiteral("Тринор — расчёт резисторов для LM317"));
        QCOMPARE(contents->topLevelItem(1)->text(0), QStringLiteral("Дополнительно"));
        QCOMPARE(contents->topLevelItem(2)->text(0), QStringLiteral("Стандартные ряды номиналов"));
        // This title may stand at any level, since ContentsItem searches recursively.
        QVERIFY(ContentsItem(contents, QStringLiteral("Сохранение результата")));
    }

    void back_forward_and_home_retrace_the_way_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("with the toolbar's buttons") << false;
        QTest::newRow("with Alt+Left, Alt+Right and Alt+Home") << true;
    }
    void back_forward_and_home_retrace_the_way()
    {
        QFETCH(bool, byKey);
        QTextBrowser* page = Open(2);
        QVERIFY(page);
        QTRY_COMPARE(TopHeading(page), QStringLiteral("Раздел 2"));
        // Opening straight at topic 2 must count as the first step. If the window showed the start
        // of the file first and then moved on, Back would already be enabled.
        QVERIFY(!Action("HelpBack")->isEnabled());
        QVERIFY(!Action("HelpForward")->isEnabled());

        // The steps so far are topic 2, topic 3 and section 1. Two presses of Back then return to
        // topic 3 and topic 2, where Back is disabled again, and Forward leads to topic 3.
        ClickContents(QStringLiteral("Раздел 3"));
        QTRY_COMPARE(TopHeading(page), QStringLiteral("Раздел 3"));
        ClickContents(QStringLiteral("Подраздел 1"));
        QTRY_COMPARE(TopHeading(page), QStringLiteral("Подраздел 1"));
        QVERIFY(Action("HelpBack")->isEnabled());

        Press("HelpBack", byKey);
        QTRY_COMPARE(TopHeading(page), QStringLiteral("Раздел 3"));
        Press("HelpBack", byKey);
        QTRY_COMPARE(TopHeading(page), QStringLiteral("Раздел 2"));
        QVERIFY(!Action("HelpBack")->isEnabled());
        Press("HelpForward", byKey);
        QTRY_COMPARE(TopHeading(page), QStringLiteral("Раздел 3"));
        // Home is a new step, not a return to the first one: the way is then topic 2, topic 3,
        // topic 1, so the Back that follows leads to topic 3.
        Press("HelpHome", byKey);
        QTRY_COMPARE(TopHeading(page), QStringLiteral("Раздел 1"));
        Press("HelpBack", byKey);
        QTRY_COMPARE(TopHeading(page), QStringLiteral("Раздел 3"));
    }

    void the_contents_show_where_the_reader_is()
    {
        QTextBrowser* page = Open(1);
        QVERIFY(page);
        QTRY_COMPARE(Contents()->currentItem()->text(0), QStringLiteral("Раздел 1"));
        const QTextCursor link = page->document()->find(QStringLiteral("Ссылка на раздел 2"));
        QTextCursor inside(link);
        // A place inside the link, past its edge, with the selection from find() dropped.
        inside.setPosition(link.selectionStart() + 2);
        QTest::mouseClick(page->viewport(), Qt::LeftButton, Qt::NoModifier,
                          page->cursorRect(inside).center());
        QTRY_COMPARE(TopHeading(page), QStringLiteral("Раздел 2"));
        QTRY_COMPARE(Contents()->currentItem()->text(0), QStringLiteral("Раздел 2"));
        // Reading on into the section of topic 2.
        const QTextBlock line =
            page->document()->find(QStringLiteral("Строка 25 раздела 2.")).block();
        page->verticalScrollBar()->setValue(
            int(page->document()->documentLayout()->blockBoundingRect(line).top()));
        QTRY_COMPARE(Contents()->currentItem()->text(0), QStringLiteral("Подраздел 2"));
    }

    void search_finds_the_typed_text_on_the_page_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("foundIn");
        // An empty expected line makes the test take the branch that looks for the "not found"
        // message.
        const QString nowhere;
        QTest::newRow("typing finds the first occurrence below, in any case")
            << 1 << "строка 39" << QStringList() << "Строка 39 раздела 1.";
        QTest::newRow("the search starts where the reader is")
            << 2 << "Строка 39" << QStringList() << "Строка 39 раздела 2.";
        // "Строка 39" stands once in each of the three topics. Typing it from topic 1 selects the
        // first one, and each F3 or Enter moves one further: one press reaches topic 2, two reach
        // topic 3, and three wrap round to topic 1. Shift+F3 from the first one wraps the other
        // way, to topic 3.
        QTest::newRow("F3 finds the next one")
            << 1 << "Строка 39" << QStringList{"F3"} << "Строка 39 раздела 2.";
        QTest::newRow("Enter finds the next one as well")
            << 1 << "Строка 39" << QStringList{"Enter", "Enter"} << "Строка 39 раздела 3.";
        QTest::newRow("past the last one the search starts again at the top")
            << 1 << "Строка 39" << QStringList{"F3", "F3", "F3"} << "Строка 39 раздела 1.";
        QTest::newRow("Shift+F3 goes back, round to the bottom")
            << 1 << "Строка 39" << QStringList{"Shift+F3"} << "Строка 39 раздела 3.";
        QTest::newRow("text that is nowhere is reported")
            << 1 << "Строка 40" << QStringList{"F3"} << nowhere;
    }
    void search_finds_the_typed_text_on_the_page()
    {
        QFETCH(int, topic);
        QFETCH(QString, typed);
        QFETCH(QStringList, keys);
        QFETCH(QString, foundIn);
        QTextBrowser* page = Open(topic);
        QVERIFY(page);
        QTRY_COMPARE(TopHeading(page), QStringLiteral("Раздел %1").arg(topic));
        QVERIFY(page);
        QWidget* window = page->window();
        auto* bar = window->findChild<QWidget*>(QStringLiteral("HelpFindBar"));
        auto* text = window->findChild<QLineEdit*>(QStringLiteral("HelpFindText"));
        auto* notFound = window->findChild<QLabel*>(QStringLiteral("HelpFindStatus"));
        QVERIFY(bar && text && notFound);
        QVERIFY(!bar->isVisible());

        QTest::keyClick(page, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        // Ctrl+F has to move the focus to the search line as well as show it, because the typing
        // that follows is meant for it.
        QTRY_COMPARE(QApplication::focusWidget(), text);
        for (const QChar character : typed)  // Cyrillic letters have no Qt::Key of their own
            QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        for (const QString& key : keys) {
            // Qt reads "Enter" as the key on the numeric keypad; the main key is called "Return",
            // and that is the one pressed here.
            const QKeySequence sequence(key == QStringLiteral("Enter") ? QStringLiteral("Return")
                                                                       : key);
            QTest::keyClick(text, sequence[0].key(), sequence[0].keyboardModifiers());
        }

        // Read at once, without waiting, so the search has to be complete when the last key press
        // has been handled.
        const QTextCursor selection = page->textCursor();
        if (foundIn.isEmpty()) {
            QVERIFY(notFound->isVisible());
            QVERIFY(notFound->text().contains(QStringLiteral("Не найдено")));
        } else {
            QVERIFY(!notFound->isVisible());
            // Compared in lower case because the first row types "строка 39" to find "Строка 39".
            QCOMPARE(selection.selectedText().toLower(), typed.toLower());
            // The selected text is the same in every topic; the whole line around it shows which
            // occurrence was found.
            QCOMPARE(selection.block().text().trimmed(), foundIn);
            // Selecting the match is not enough, it also has to be scrolled into view.
            QVERIFY(page->viewport()->rect().intersects(page->cursorRect(selection)));
        }
        QTest::keyClick(text, Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), page);
    }

    void escape_closes_the_search_line_first_and_then_the_window_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("searching");
        QTest::addColumn<bool>("closesWindow");
        QTest::newRow("on the page, the window closes") << "page" << false << true;
        QTest::newRow("in the contents, the window closes") << "contents" << false << true;
        QTest::newRow("in the search line, only the search line closes")
            << "search line" << true << false;
        QTest::newRow("on the page with the search line open, only the search line closes")
            << "page" << true << false;
    }
    void escape_closes_the_search_line_first_and_then_the_window()
    {
        QFETCH(QString, focus);
        QFETCH(bool, searching);
        QFETCH(bool, closesWindow);
        QTextBrowser* page = Open(2);
        QVERIFY(page);
        QWidget* window = page->window();
        auto* bar = window->findChild<QWidget*>(QStringLiteral("HelpFindBar"));
        if (searching) {
            QTest::keyClick(page, Qt::Key_F, Qt::ControlModifier);
            QVERIFY(bar->isVisible());
        }
        // The casts give the branches one common pointer type, which the conditional operator
        // needs.
        QWidget* target = focus == QStringLiteral("contents") ? static_cast<QWidget*>(Contents())
                          : focus == QStringLiteral("page")
                              ? static_cast<QWidget*>(page)
                              : window->findChild<QLineEdit*>(QStringLiteral("HelpFindText"));
        // Ctrl+F has put the focus in the search line. For the row "on the page with the search
        // line open" this takes it back to the page, so Esc arrives there while the line is still
        // showing.
        target->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), target);

        QTest::keyClick(target, Qt::Key_Escape);
        // Carries out pending deleteLater() calls now. Without it, a window that has closed but
        // still waits for its deletion could be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (closesWindow) {
            // The window and the widgets in it may be gone by now, so the test must return before
            // it touches those pointers again.
            QCOMPARE(CountHelpWindows(), 0);
            return;
        }
        QCOMPARE(CountHelpWindows(), 1);
        QVERIFY(window->isVisible());
        QVERIFY(!bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), page);
        // The next Esc is for the window.
        QTest::keyClick(page, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(CountHelpWindows(), 0);
    }

    void the_window_opens_beside_the_main_window_data()
    {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QString>("side");
        QTest::newRow("room on the right") << QRect(10, 30, 200, 400) << "right";
        QTest::newRow("room only on the left") << QRect(590, 30, 200, 400) << "left";
        QTest::newRow("no room on either side: over it, on the screen")
            << QRect(200, 30, 400, 400) << "over";
    }
    void the_window_opens_beside_the_main_window()
    {
        QFETCH(QRect, main);
        QFETCH(QString, side);
        // Replaces the geometry that init() gave the owner; it has to happen before help opens,
        // because the place is chosen from where the main window stands then.
        owner->setGeometry(main);
        // Asked for from a window over the main window, as from the About window.
        QWidget child(owner, Qt::Dialog);
        child.show();
        QVERIFY(QTest::qWaitForWindowExposed(&child));
        trinor::OpenHelpTopic(&child, baseDir, 1);
        QWidget* help = FindHelpWindow();
        QVERIFY(help);
        // The available area leaves out taskbars, and the frame geometry below includes the title
        // bar, so the whole window with its frame has to be within reach.
        const QRect screen = owner->screen()->availableGeometry();
        const QRect placed = help->frameGeometry();
        QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                         .arg(placed.x())
                                                         .arg(placed.y())
                                                         .arg(placed.width())
                                                         .arg(placed.height())));
        QVERIFY(placed.height() >= 400);
        QVERIFY(FindHelpPage()->width() >= 300);
        // A maximum of 0 means there is nothing to scroll sideways: the contents' titles fit the
        // width they were given.
        QCOMPARE(Contents()->horizontalScrollBar()->maximum(), 0);
        // The frame of the main window, not of the child that asked for help, decides the place.
        // right() is the last column inside the frame: with a frame 200 wide at x = 10 it is 209,
        // so help may start at 210 at the earliest. When neither side has room, the page is held
        // to exactly 300, the least width the other rows accept.
        const QRect mainFrame = owner->frameGeometry();
        if (side == QStringLiteral("right"))
            QVERIFY(placed.left() > mainFrame.right());
        else if (side == QStringLiteral("left"))
            QVERIFY(placed.right() < mainFrame.left());
        else  // it covers no more of the main window than it must: the page is least wide
            QVERIFY(placed.intersects(mainFrame) && FindHelpPage()->width() == 300);
        QCOMPARE(placed.top(), mainFrame.top());
    }

    // Runs on whatever screen the process has; the next test runs it on the screens users have.
    void the_programs_help_opens_wide_enough_for_its_contents()
    {
        QVERIFY(CopyProgramHelp(baseDir));
        // The main window's size, centred as it centres itself.
        const QRect screen = owner->screen()->availableGeometry();
        // The move puts the middle of the window on the middle of the screen. For 586x473 the
        // window's own centre is (292, 236); on a 1920x1080 area, whose centre is (959, 539), its
        // corner goes to (667, 303).
        owner->resize(586, 473);
        owner->move(screen.center() - owner->rect().center());
        QVERIFY(Open(1));
        QWidget* help = FindHelpWindow();
        const QRect placed = help->frameGeometry();
        QVERIFY2(screen.contains(placed), qPrintable(Describe(placed)));
        // Every title of the contents whole, the page still readable beside them.
        QCOMPARE(Contents()->horizontalScrollBar()->maximum(), 0);
        for (QTreeWidgetItemIterator it(Contents()); *it; ++it)
            QVERIFY2(Contents()->visualItemRect(*it).right() < Contents()->viewport()->width(),
                     qPrintable((*it)->text(0)));
        QVERIFY2(FindHelpPage()->width() >= 300, qPrintable(Describe(placed)));
        // Set by on_the_screens_users_have() for the runs it starts. In an ordinary run it is
        // empty, neither branch applies, and only the checks above count.
        const QString side = qEnvironmentVariable("TRINOR_EXPECT_HELP_SIDE");
        if (side == QStringLiteral("beside"))
            QVERIFY2(!placed.intersects(owner->frameGeometry()), qPrintable(Describe(placed)));
        else if (side == QStringLiteral("at the edge"))
            QVERIFY2(placed.left() == screen.left() || placed.right() == screen.right(),
                     qPrintable(Describe(placed)));
    }

    void each_topic_of_the_programs_help_opens_at_its_heading_data()
    {
        QTest::addColumn<int>("resizedBy");
        QTest::newRow("as placed") << 0;
        QTest::newRow("a pixel narrower, as a window manager leaves it at 1.5x") << -1;
        QTest::newRow("a pixel wider") << 1;
        QTest::newRow("much narrower, as the user drags its edge") << -90;
    }
    void each_topic_of_the_programs_help_opens_at_its_heading()
    {
        QFETCH(int, resizedBy);
        // From here on the window shows the program's own help, not the small test file; cleanup()
        // writes the test file back.
        QVERIFY(CopyProgramHelp(baseDir));
        QVERIFY(Open(1));
        // This first window serves only to count the topics. It is closed so that each topic below
        // opens in a new window.
        const int topics = Contents()->topLevelItemCount();
        QVERIFY(topics >= 4);
        CloseHelpWindow();
        // The topics' numbers in the order the file has them, which the contents follow: a
        // topic may stand beside the one it belongs with rather than at the end.
        QFile source(QStringLiteral(TRINOR_STAGE_DIR "Trinor_Help.hlp"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // Position i in this list belongs to entry i of the contents. If the file had its topics
        // in the order 1, 4, 2, then Open(4) would have to show the title of entry 1.
        QList<int> numbers;
        static const QRegularExpression anchor(QStringLiteral("name=\"topic-(\\d+)\""));
        for (const QRegularExpressionMatch& match :
             anchor.globalMatch(QString::fromUtf8(source.readAll())))
            numbers << match.captured(1).toInt();
        // Equal sizes are what make it valid to use the same index for the list and for the tree.
        QCOMPARE(numbers.size(), topics);
        for (int i = 0; i < topics; ++i) {
            QTextBrowser* page = Open(numbers[i]);
            QVERIFY(page);
            const QString heading = Contents()->topLevelItem(i)->text(0);
            QWidget* help = page->window();
            // A new width wraps the text differently, and everything above the heading grows or
            // shrinks. The page has to find the heading again instead of keeping its old scroll
            // position.
            help->resize(help->width() + resizedBy, help->height());
            QTRY_VERIFY2(HeadingBelowTop(page, heading) == 0,
                         qPrintable(QStringLiteral("«%1» %2 px below the top, at %3 wide")
                                        .arg(heading)
                                        .arg(HeadingBelowTop(page, heading))
                                        .arg(page->viewport()->width())));
            // Otherwise the one window would be reused, and the change of width would add up from
            // topic to topic.
            CloseHelpWindow();
        }
    }

    void on_the_screens_users_have_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("side");
        // At 1x the centred main window, 586 wide, leaves (1366 - 586) / 2 = 390 pixels on each
        // side here, 347 at a width of 1280 and 667 at 1920. Of these three, only the last is
        // expected to have room beside it.
        QTest::newRow("1366x768 at 1x: at the edge, over part of the main window")
            << QSize(1366, 768) << "1"
            << "at the edge";
        QTest::newRow("1280x800 at 1x: at the edge, over part of the main window")
            << QSize(1280, 800) << "1"
            << "at the edge";
        QTest::newRow("1920x1080 at 1x: beside the main window") << QSize(1920, 1080) << "1"
                                                                 << "beside";
        QTest::newRow("1366x768 at 1.5x") << QSize(1366, 768) << "1.5"
                                          << "at the edge";
        QTest::newRow("1920x1080 at 1.5x") << QSize(1920, 1080) << "1.5"
                                           << "at the edge";
        // No side is named, so the run checks the sizes and the headings but not where the window
        // stands.
        QTest::newRow("1280x1024 at 2x") << QSize(1280, 1024) << "2"
                                         << "";
    }
    // The two tests above in a run of this program on one screen of the given size (in
    // device-independent pixels) at the given QT_SCALE_FACTOR.
    void on_the_screens_users_have()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, scale);
        QFETCH(QString, side);
        // The runs started below carry this variable, so a run that reaches this test skips it and
        // does not start further runs.
        if (qEnvironmentVariableIsSet("TRINOR_EXPECT_HELP_SIDE"))
            QSKIP("already a run on one of those screens");
        // The configuration file takes physical pixels, and the scale factor divides them again:
        // 1366x768 at 1.5 is written as 2049x1152.
        const QSize native = screen * scale.toDouble();
        QFile config(dir.filePath(QStringLiteral("screen.json")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, "
                                    "\"width\": %1, \"height\": %2}]}")
                         .arg(native.width())
                         .arg(native.height())
                         .toUtf8());
        config.close();
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Named from its folder: on Windows a drive letter's colon would end the option.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("offscreen:configfile=screen.json"));
        // The configuration file is named without a folder, so the run has to start where it lies.
        run.setWorkingDirectory(dir.path());
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        environment.insert(QStringLiteral("TRINOR_EXPECT_HELP_SIDE"), side);
        run.setProcessEnvironment(environment);
        // Puts errors and normal output in one stream, so a failure below shows the whole log of
        // the run.
        run.setProcessChannelMode(QProcess::MergedChannels);
        // Naming the functions limits the run to these two, with all their data rows.
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("the_programs_help_opens_wide_enough_for_its_contents"),
                   QStringLiteral("each_topic_of_the_programs_help_opens_at_its_heading")});
        QVERIFY(run.waitForFinished(300'000));  // a bound for a hung run, not a timing
        const QByteArray output = run.readAll();
        // A Qt Test program returns 0 when nothing failed. The exit status is checked first, since
        // the exit code means nothing after a crash.
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 output.constData());
    }

    void the_page_reads_well_under_light_and_dark_palettes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("text");
        // Six kinds of text under two palettes make twelve rows; the palette's name in front keeps
        // the row names distinct.
        for (const bool dark : {false, true}) {
            const char* scheme = dark ? "dark" : "light";
            QTest::addRow("%s: a heading", scheme) << dark << "Раздел 1";
            QTest::addRow("%s: a section heading", scheme) << dark << "Подраздел 1";
            QTest::addRow("%s: a link", scheme) << dark << "Ссылка на раздел 2";
            QTest::addRow("%s: body text", scheme) << dark << "Строка 1 раздела 1.";
            QTest::addRow("%s: a table's header", scheme) << dark << "Шапка таблицы";
            QTest::addRow("%s: a table's cell", scheme) << dark << "Ячейка таблицы";
        }
    }
    void the_page_reads_well_under_light_and_dark_palettes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, text);
        // Set before the window opens, so the page is built under the dark palette. The next test
        // covers a change while the page is open.
        if (dark)
            QApplication::setPalette(DarkFusionPalette());
        QTextBrowser* page = Open(1);
        QVERIFY(page);
        const Drawn drawn = DrawnColours(page, text);
        const double ratio = trinor::ContrastRatio(QColor(drawn.ink), QColor(drawn.background));
        QVERIFY2(ratio >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2: %3 : 1")
                                .arg(QColor(drawn.ink).name(), QColor(drawn.background).name())
                                .arg(ratio, 0, 'f', 2)));
        // Contrast alone would also accept dark text on a light page, so a dark row has to show a
        // dark background as well.
        if (dark)
            QVERIFY(trinor::RelativeLuminance(QColor(drawn.background)) < 0.1);
    }

    void a_palette_change_recolours_the_open_page_where_it_stands()
    {
        QTextBrowser* page = Open(2);
        QVERIFY(page);
        QTRY_COMPARE(TopHeading(page), QStringLiteral("Раздел 2"));
        const QColor lightLink = DrawnColours(page, QStringLiteral("Ссылка на раздел 3")).ink;
        // DrawnColours moves the cursor and may scroll; this makes sure topic 2 is still at the
        // top before the palette changes.
        QCOMPARE(TopHeading(page), QStringLiteral("Раздел 2"));

        QApplication::setPalette(DarkFusionPalette());
        // The new palette reaches the page through events, so the test waits for its base colour
        // before it looks at anything drawn.
        QTRY_COMPARE(page->palette().color(QPalette::Base), QColor(0x2a, 0x2a, 0x2a));
        // Recolouring must keep the reader's place; a page loaded again from the start would show
        // topic 1 here.
        QCOMPARE(TopHeading(page), QStringLiteral("Раздел 2"));
        for (const QString& text :
             {QStringLiteral("Раздел 2"), QStringLiteral("Ссылка на раздел 3"),
              QStringLiteral("Строка 3 раздела 2.")}) {
            const Drawn drawn = DrawnColours(page, text);
            QVERIFY2(trinor::ContrastRatio(QColor(drawn.ink), QColor(drawn.background)) >= 4.5,
                     qPrintable(text));
        }
        QVERIFY(DrawnColours(page, QStringLiteral("Ссылка на раздел 3")).ink != lightLink.rgb());
        // The contents must come through the change with the same three topics, neither emptied
        // nor listed twice.
        QCOMPARE(Contents()->topLevelItemCount(), 3);
    }
};

QTEST_MAIN(HelpViewerTest)
#include "test_help_viewer.moc"

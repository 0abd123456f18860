// Where F3 sets the design check window on a 1920 x 1080 screen whose windows have frames, and
// that the window stays where the user leaves it, for the run and in the user's settings for
// the next; a remembered place comes back onto the screen, a damaged one is not taken.
#include "CheckPlacement.h"
#include "CheckWindow.h"
#include "MainWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWindow>
#include <QtTest>

namespace {

// Longer than the check keeps still before it decides whose place it stands at.
constexpr int Settle = 600;

QString SettingsFile() { return trinor::UserSettings()->fileName(); }

void WriteSettings(const QByteArray& frameLine)
{
    QVERIFY(QDir().mkpath(QFileInfo(SettingsFile()).path()));
    QFile file(SettingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[DesignCheck]\nframe=" + frameLine + "\n");
}

QString Text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class TestCheckPlacement : public QObject {
    Q_OBJECT
    MainWindowFixture ui;

    QWidget* check() const
    {
        return ui.form->DesignCheckForm ? ui.form->DesignCheckForm->Window() : nullptr;
    }
    trinor::TCheckPlacement* placement() const
    {
        return check()->findChild<trinor::TCheckPlacement*>();
    }
    QRect screen() const { return ui.form->screen()->availableGeometry(); }

    // F3 in the main window, as a user presses it; the check then keeps still.
    void pressF3()
    {
        ui.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ui.form.get()));
        QTest::keyClick(ui.form.get(), Qt::Key_F3);
        QVERIFY(check() && QTest::qWaitForWindowExposed(check()));
        QTest::qWait(Settle);
    }

    void verifyBeside(const QRect& mainBefore)
    {
        const QRect main = ui.form->frameGeometry();
        const QRect placed = check()->frameGeometry();
        const QString seen = Text(main) + QStringLiteral(" and ") + Text(placed);
        QVERIFY2(!main.intersects(placed), qPrintable(seen));
        QVERIFY2(screen().contains(main) && screen().contains(placed), qPrintable(seen));
        // Two frames 8 pixels apart; the main window moved only if the check needed it to,
        // and then no further than to put the check against the screen's edge.
        QCOMPARE(placed.left() > main.right() ? placed.left() - main.right()
                                              : main.left() - placed.right(),
                 9);
        if (main.topLeft() != mainBefore.topLeft())
            QVERIFY2(placed.left() == screen().left() || placed.right() == screen().right(),
                     qPrintable(seen));
        QVERIFY(!placement()->UserPlaced());
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        QFile::remove(SettingsFile());
        ui.open();
    }

    void cleanup() { ui.close(); }

    void remembered_place_is_taken_when_it_is_one_data()
    {
        QTest::addColumn<QByteArray>("stored");  // the line of the settings file
        QTest::addColumn<QRect>("frame");        // where F3 shows the check; none: beside
        QTest::newRow("nothing remembered: beside the main window") << QByteArray() << QRect();
        // Remembered sizes larger than the check's least.
        QTest::newRow("wholly on the screen, touching its bottom right corner")
            << QByteArray("@Rect(1020 380 900 700)") << QRect(1020, 380, 900, 700);
        QTest::newRow("past the right edge: pulled back to touch it")
            << QByteArray("@Rect(1500 50 900 700)") << QRect(1020, 50, 900, 700);
        QTest::newRow("above and left of the screen: pulled down and right onto it")
            << QByteArray("@Rect(-300 -40 900 700)") << QRect(0, 0, 900, 700);
        QTest::newRow("on a screen to the left that is gone: at the left edge")
            << QByteArray("@Rect(-2500 30 900 700)") << QRect(0, 30, 900, 700);
        QTest::newRow("on a screen below that is gone: at the bottom edge")
            << QByteArray("@Rect(200 1500 900 700)") << QRect(200, 380, 900, 700);
        QTest::newRow("larger than the screen: cut to it")
            << QByteArray("@Rect(-10 -10 2500 1200)") << QRect(0, 0, 1920, 1080);
        QTest::newRow("a place as wide as an int goes: beside the main window")
            << QByteArray("@Rect(0 0 2147483647 700)") << QRect();
        QTest::newRow("a rectangle cut short: beside the main window")
            << QByteArray("@Rect(686 68") << QRect();
        QTest::newRow("a rectangle of three numbers: beside the main window")
            << QByteArray("@Rect(686 68 680)") << QRect();
        QTest::newRow("words: beside the main window")
            << QByteArray("left of the main window") << QRect();
        QTest::newRow("a damaged stored value: beside the main window")
            << QByteArray("@Variant(\\0\\0\\0\\x7f\\0\\0)") << QRect();
        QTest::newRow("an empty value: beside the main window") << QByteArray("") << QRect();
    }

    void remembered_place_is_taken_when_it_is_one()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QRect, frame);
        ui.close();
        if (!stored.isNull())
            WriteSettings(stored);
        ui.open();
        const QRect mainBefore = ui.form->frameGeometry();
        pressF3();
        if (frame.isNull())
            return verifyBeside(mainBefore);
        QCOMPARE(check()->frameGeometry(), frame);
        QCOMPARE(ui.form->frameGeometry(), mainBefore);
    }

    void f3_places_the_check_beside_the_main_window_wherever_that_stands()
    {
        ui.form->move(1200, 200);  // the user moved the main window to the right
        QTest::qWait(100);
        const QRect mainBefore = ui.form->frameGeometry();
        pressF3();
        verifyBeside(mainBefore);
        QVERIFY(check()->frameGeometry().right() < ui.form->frameGeometry().left());
        // Closed, the main window moved over to the left: F3 follows it.
        check()->close();
        ui.form->move(10, 20);
        QTest::qWait(100);
        pressF3();
        verifyBeside(ui.form->frameGeometry());
        QVERIFY(check()->frameGeometry().left() > ui.form->frameGeometry().right());
    }

    void moved_check_comes_back_where_it_was_left_in_this_run_and_the_next()
    {
        const QRect mainAtStart = ui.form->frameGeometry();
        pressF3();
        // As the window manager moves it for the user, not as the program would.
        QWidget* window = check();
        window->windowHandle()->setFramePosition(QPoint(40, 30));
        window->windowHandle()->resize(window->size() - QSize(30, 50));
        QTRY_VERIFY(placement()->UserPlaced());
        const QRect left = window->frameGeometry();
        QCOMPARE(left.topLeft(), QPoint(40, 30));

        window->close();
        pressF3();
        QCOMPARE(check()->frameGeometry(), left);

        // The next run: the main window starts where it always does, the check comes back.
        ui.close();
        ui.open();
        QCOMPARE(ui.form->frameGeometry(), mainAtStart);
        pressF3();
        QCOMPARE(check()->frameGeometry(), left);
        QCOMPARE(ui.form->frameGeometry(), mainAtStart);
        QVERIFY(placement()->UserPlaced());
    }

    void the_program_resizing_the_check_is_not_the_user_placing_it()
    {
        pressF3();
        check()->resize(check()->minimumSize());
        check()->move(50, 60);
        QTest::qWait(Settle);
        QVERIFY(!placement()->UserPlaced());
        QVERIFY(!trinor::UserSettings()->contains(QLatin1String(trinor::CheckFrameKey)));
    }

    void f3_on_an_open_check_leaves_both_windows_where_they_are()
    {
        pressF3();
        const QRect main = ui.form->frameGeometry();
        const QRect placed = check()->frameGeometry();
        pressF3();
        QCOMPARE(ui.form->frameGeometry(), main);
        QCOMPARE(check()->frameGeometry(), placed);
        QVERIFY(!placement()->UserPlaced());
    }
};

QTEST_MAIN(TestCheckPlacement)
#include "test_check_placement.moc"

// Where the design check window goes beside the main window, and where a remembered place is
// pulled back onto the screen. Frames in pixels: the main window 588 x 494 and the check
// 642 x 685, as openbox frames them.
#include "CheckPlacement.h"

#include <QtTest>

using trinor::KeepOnScreen;
using trinor::PlaceCheckBeside;
using trinor::RememberedFrame;

// Checks pure geometry: rectangles and stored values go in, and the resulting places are compared
// exactly, with no window shown. Qt Test pairs each test with the function of the same name ending
// in _data and runs the test once per row, so QFETCH must use the names and types that function
// declares as columns. Expected values are worked out by hand from the frame sizes and the 8-pixel
// gap, so a change to either means recomputing the rows.
class TestCheckPlacementArithmetic : public QObject {
    Q_OBJECT

private slots:
    // The rows expect the side with more room, a gap of 8 pixels where it fits, and a main window
    // that moves no further than the check needs. Screens too narrow for both side by side follow
    // at the end.
    void check_goes_beside_the_main_window_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("main");  // the main window's frame, 588 x 494
        QTest::addColumn<QSize>("check");  // the check's frame
        QTest::addColumn<QPoint>("mainThen");
        QTest::addColumn<QRect>("checkThen");
        // The same size goes into each row; the expected check differs from it in the 1024x600
        // row, where the height is cut.
        const QSize check(642, 685);

        // Room is 666 on the left and 1920 - 666 - 588 = 666 on the right; the check starts at 666
        // + 588 + 8 = 1262.
        QTest::newRow("1920x1080, centred: room on both sides, a tie goes right, nothing moves")
            << QRect(0, 0, 1920, 1080) << QPoint(666, 293) << check << QPoint(666, 293)
            << QRect(1262, 293, 642, 685);
        // Now 667 on the left against 665 on the right, so the check starts at 667 - 8 - 642 = 17.
        QTest::newRow("1920x1080, one pixel more room on the left: the check goes left")
            << QRect(0, 0, 1920, 1080) << QPoint(667, 293) << check << QPoint(667, 293)
            << QRect(17, 293, 642, 685);
        QTest::newRow("1920x1080, main window at the right edge: the check to its left")
            << QRect(0, 0, 1920, 1080) << QPoint(1332, 40) << check << QPoint(1332, 40)
            << QRect(682, 40, 642, 685);
        // The check needs 650 pixels with its gap and has 389. It goes to 1366 - 642 = 724, the
        // main window to 724 - 8 - 588 = 128. The check's top rises from 137 to 768 - 685 = 83 so
        // that its bottom stays on the screen.
        QTest::newRow("1366x768, centred: the main window moves left just enough, check lower")
            << QRect(0, 0, 1366, 768) << QPoint(389, 137) << check << QPoint(128, 137)
            << QRect(724, 83, 642, 685);
        // Left room is 347, right room 345. The check takes the left edge and the main window
        // starts at 642 + 8 = 650.
        QTest::newRow("1280x800, more room on the left: the main window moves right just enough")
            << QRect(0, 0, 1280, 800) << QPoint(347, 153) << check << QPoint(650, 153)
            << QRect(0, 115, 642, 685);
        // 588 + 642 = 1230, so nothing is left for the gap; the next two rows step one pixel below
        // and four above this limit.
        QTest::newRow("exactly as wide as both: no gap, the frames touch")
            << QRect(0, 0, 1230, 800) << QPoint(300, 100) << check << QPoint(0, 100)
            << QRect(588, 100, 642, 685);
        QTest::newRow("a pixel narrower than both: they overlap by that pixel")
            << QRect(0, 0, 1229, 800) << QPoint(300, 100) << check << QPoint(0, 100)
            << QRect(587, 100, 642, 685);
        QTest::newRow("four pixels wider than both: the gap shrinks to them")
            << QRect(0, 0, 1234, 800) << QPoint(320, 100) << check << QPoint(0, 100)
            << QRect(592, 100, 642, 685);
        QTest::newRow("main window half off the left edge: it comes back onto the screen")
            << QRect(0, 0, 1920, 1080) << QPoint(-300, 900) << check << QPoint(0, 586)
            << QRect(596, 395, 642, 685);
        // The centred 1366-wide case shifted by 1920: the right edge is 3286, giving 3286 - 642 =
        // 2644. The bottom is 30 + 738 = 768, giving a top of 83. Code that took the screen to
        // start at 0 would fail here.
        QTest::newRow("screen beside another and under a panel: its own coordinates")
            << QRect(1920, 30, 1366, 738) << QPoint(2309, 150) << check << QPoint(2048, 150)
            << QRect(2644, 83, 642, 685);
        // Side by side needs 1230 pixels of 800, but stacked needs 494 + 685 = 1179 of 1280. The
        // check's top is 1280 - 685 = 595 and the main window rises to 595 - 8 - 494 = 93.
        QTest::newRow("800x1280 upright: too narrow side by side, the check goes below")
            << QRect(0, 0, 800, 1280) << QPoint(106, 393) << check << QPoint(106, 93)
            << QRect(106, 595, 642, 685);
        // 700 pixels above against 86 below; 700 - 8 - 685 = 7.
        QTest::newRow("800x1280, main window low: the check goes above it")
            << QRect(0, 0, 800, 1280) << QPoint(106, 700) << check << QPoint(106, 700)
            << QRect(106, 7, 642, 685);
        // Neither 1230 across nor 1179 down fits, so the two go to opposite side edges and overlap
        // by 588 - 382 = 206 pixels.
        QTest::newRow("1024x600: holds neither way, the check cut to the screen's height")
            << QRect(0, 0, 1024, 600) << QPoint(218, 53) << check << QPoint(0, 53)
            << QRect(382, 0, 642, 600);
    }

    void check_goes_beside_the_main_window()
    {
        QFETCH(QRect, screen);
        QFETCH(QPoint, main);
        QFETCH(QSize, check);
        QFETCH(QPoint, mainThen);
        QFETCH(QRect, checkThen);
        const trinor::SideBySide placed =
            PlaceCheckBeside(screen, QRect(main, QSize(588, 494)), check);
        QCOMPARE(placed.main, mainThen);
        QCOMPARE(placed.check, checkThen);
    }

    // Under wine with openbox, Qt reports frames narrower than their windows (a caption of 22
    // pixels, borders of -1): main window 586 x 476 inside, check 640 x 660. The screen is what
    // wine tells the program: the X screen, or 1024 x 768 where wine's desktop began without a
    // display, and there the two cannot stand apart.
    void check_goes_beside_the_main_window_in_wine_frames_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QPoint>("mainThen");
        QTest::addColumn<QRect>("checkThen");
        const QRect centred(347, 162, 584, 497);
        // The check goes to 1280 - 638 = 642 and the main window to 642 - 8 - 584 = 50.
        QTest::newRow("1280x800: the main window moves left just enough, check at the edge")
            << QRect(0, 0, 1280, 800) << centred << QPoint(50, 162) << QRect(642, 119, 638, 681);
        // Together they need 584 + 638 = 1222 of 1024 pixels, hence the overlap of 198.
        QTest::newRow("1024x768: both at the edges, the check 198 pixels over the main window")
            << QRect(0, 0, 1024, 768) << QRect(219, 146, 584, 497) << QPoint(0, 146)
            << QRect(386, 87, 638, 681);
    }

    void check_goes_beside_the_main_window_in_wine_frames()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, main);
        QFETCH(QPoint, mainThen);
        QFETCH(QRect, checkThen);
        const trinor::SideBySide placed = PlaceCheckBeside(screen, main, QSize(638, 681));
        QCOMPARE(placed.main, mainThen);
        QCOMPARE(placed.check, checkThen);
        // Holds in both rows, even where the windows overlap: the main window may be partly
        // covered, but the check stays wholly on the screen.
        QVERIFY(screen.contains(placed.check));
    }

    void remembered_place_comes_back_onto_the_screen_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("kept");
        const QRect screen(0, 0, 1366, 768);
        QTest::newRow("wholly on the screen: kept")
            << QRect(30, 40, 584, 630) << QRect(30, 40, 584, 630);
        // 782 + 584 = 1366 and 138 + 630 = 768, the furthest place that needs no pull; the next
        // row is one pixel beyond it.
        QTest::newRow("touching the bottom right corner: kept")
            << QRect(782, 138, 584, 630) << QRect(782, 138, 584, 630);
        QTest::newRow("a pixel past the right edge: back by that pixel")
            << QRect(783, 138, 584, 630) << QRect(782, 138, 584, 630);
        QTest::newRow("above and left of the screen: down and right onto it")
            << QRect(-300, -40, 584, 630) << QRect(0, 0, 584, 630);
        QTest::newRow("on a screen to the left that is gone: at the left edge")
            << QRect(-1500, 100, 584, 630) << QRect(0, 100, 584, 630);
        QTest::newRow("on a screen below that is gone: at the bottom edge")
            << QRect(200, 1500, 584, 630) << QRect(200, 138, 584, 630);
        QTest::newRow("larger than the screen: cut to it")
            << QRect(-10, -10, 1500, 900) << QRect(0, 0, 1366, 768);
    }

    void remembered_place_comes_back_onto_the_screen()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, kept);
        QCOMPARE(KeepOnScreen(frame, QRect(0, 0, 1366, 768)), kept);
        // The same on a screen that does not start at the origin.
        QCOMPARE(KeepOnScreen(frame.translated(1920, 30), QRect(1920, 30, 1366, 768)),
                 kept.translated(1920, 30));
    }

    void settings_value_is_a_frame_only_when_it_is_one_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a rectangle") << QVariant(QRect(30, 40, 584, 630)) << true;
        // Being off the screen does not disqualify a frame here; bringing it back is left to
        // KeepOnScreen.
        QTest::newRow("a rectangle far off every screen")
            << QVariant(QRect(-90000, 90000, 584, 630)) << true;
        QTest::newRow("a rectangle one pixel wide") << QVariant(QRect(30, 40, 1, 1)) << true;
        QTest::newRow("nothing stored") << QVariant() << false;
        QTest::newRow("a text") << QVariant(QStringLiteral("30 40 584 630")) << false;
        QTest::newRow("a number") << QVariant(42) << false;
        QTest::newRow("a point") << QVariant(QPoint(30, 40)) << false;
        QTest::newRow("an empty rectangle") << QVariant(QRect()) << false;
        QTest::newRow("a rectangle of no width") << QVariant(QRect(30, 40, 0, 630)) << false;
        QTest::newRow("a rectangle a million pixels wide, the most taken")
            << QVariant(QRect(0, 0, 1'000'000, 630)) << true;
        // QRect's right edge is left + width - 1, so this one lies at 1,000,000 and the row before
        // ends at 999,999.
        QTest::newRow("a rectangle a pixel wider than a million")
            << QVariant(QRect(0, 0, 1'000'001, 630)) << false;
        // The size is an ordinary one, so the position alone has to be refused.
        QTest::newRow("a rectangle at a million pixels")
            << QVariant(QRect(1'000'000, 0, 584, 630)) << false;
        // Built from corners, because the width, 4,294,967,294, does not fit an int and could not
        // be passed as one.
        QTest::newRow("a rectangle as wide as an int goes")
            << QVariant(QRect(QPoint(-2147483647, 0), QPoint(2147483646, 630))) << false;
    }

    void settings_value_is_a_frame_only_when_it_is_one()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, taken);
        const std::optional<QRect> frame = RememberedFrame(value);
        QCOMPARE(frame.has_value(), taken);
        // Compared under this condition because a refused value leaves the optional empty, with
        // nothing to dereference.
        if (taken)
            QCOMPARE(*frame, value.toRect());
    }
};

// Needs no display: this main creates a QCoreApplication, enough for rectangles and variants.
QTEST_GUILESS_MAIN(TestCheckPlacementArithmetic)
#include "test_check_placement_arithmetic.moc"

// The schematic picture: which drawing serves which screen, its logical size at every
// scale, the fall-back when a sharper drawing is missing, and its ink.
// Run under several QT_SCALE_FACTOR values by ctest.
#include "SchematicPicture.h"
#include "TrinorError.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The macro must end in a slash, since the compiler joins it directly to the relative path.
const QString Voltage = QStringLiteral(TRINOR_STAGE_DIR "Picture/lm317_voltage.bmp");
const QString Current = QStringLiteral(TRINOR_STAGE_DIR "Picture/lm317_current.bmp");

// Where the shown pixmap is inked: one bit a device pixel.
QImage Ink(const QPixmap& pixmap)
{
    const QImage shown = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // A new QImage has undefined content, so zeros are written as well as ones; a skipped pixel
    // would make the comparison random.
    QImage ink(shown.size(), QImage::Format_Mono);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ink.setPixel(x, y, qAlpha(shown.pixel(x, y)) > 127 ? 1 : 0);
    return ink;
}

// Where a drawing on file is dark, in the same form.
QImage Ink(const QString& path)
{
    // Dark in the file corresponds to opaque in the pixmap, so both overloads mark ink as 1 and
    // their images can be compared directly.
    const QImage drawing = QImage(path).convertToFormat(QImage::Format_RGB32);
    QImage ink(drawing.size(), QImage::Format_Mono);
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            ink.setPixel(x, y, qGray(drawing.pixel(x, y)) < 128 ? 1 : 0);
    return ink;
}

}  // namespace

// Checks the choice of drawing first as plain functions of ratio and path, then on a shown
// picture. ScaleFor() turns a device pixel ratio into 1, 2 or 3, ScaledPath() names the file for
// it, and Load() in a shown window yields the pixmap whose scale, logical size and ink are
// compared with what these two promise.
class SchematicPictureTest : public QObject {
    Q_OBJECT

private slots:
    void each_screen_gets_the_smallest_drawing_that_needs_no_enlarging_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("scale");
        QTest::newRow("an ordinary screen takes the natural drawing") << 1.0 << 1;
        // In these rows the ratio is rounded up and kept within 1 to 3: 1.25 gives 2 and 2.5 gives
        // 3, while 4.0 stays at 3 and 0.75 at 1.
        QTest::newRow("a 125 % screen takes the 2x drawing") << 1.25 << 2;
        QTest::newRow("a 150 % screen takes the 2x drawing") << 1.5 << 2;
        QTest::newRow("a 200 % screen takes the 2x drawing") << 2.0 << 2;
        QTest::newRow("a 250 % screen takes the 3x drawing") << 2.5 << 3;
        QTest::newRow("a 300 % screen takes the 3x drawing") << 3.0 << 3;
        QTest::newRow("a 400 % screen takes the largest there is") << 4.0 << 3;
        QTest::newRow("a screen below 100 % takes the natural drawing") << 0.75 << 1;
    }
    void each_screen_gets_the_smallest_drawing_that_needs_no_enlarging()
    {
        QFETCH(qreal, ratio);
        QFETCH(int, scale);
        QCOMPARE(trinor::SchematicPicture::ScaleFor(ratio), scale);
    }

    void the_sharper_drawings_lie_beside_the_natural_one_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("path");
        QTest::newRow("1x is the file itself") << 1 << "Picture/lm317_voltage.bmp";
        // The mark goes between the name and the extension, as in Qt's own naming of high
        // resolution images.
        QTest::newRow("2x is marked @2x") << 2 << "Picture/lm317_voltage@2x.bmp";
        QTest::newRow("3x is marked @3x") << 3 << "Picture/lm317_voltage@3x.bmp";
    }
    void the_sharper_drawings_lie_beside_the_natural_one()
    {
        QFETCH(int, scale);
        QFETCH(QString, path);
        QCOMPARE(trinor::SchematicPicture::ScaledPath(QStringLiteral("Picture/lm317_voltage.bmp"),
                                                      scale),
                 path);
    }

    void the_program_comes_with_every_drawing_at_its_size_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("scale");
        // Rows come from ScaledPath() and LargestScale, so raising that limit makes this test ask
        // for the new files at once.
        for (const QString& natural : {Voltage, Current})
            for (int scale = 1; scale <= trinor::SchematicPicture::LargestScale; ++scale) {
                const QString path = trinor::SchematicPicture::ScaledPath(natural, scale);
                QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path << scale;
            }
    }
    void the_program_comes_with_every_drawing_at_its_size()
    {
        QFETCH(QString, path);
        QFETCH(int, scale);
        const QImage drawing(path);
        // The 2x drawing is 536 by 362 and the 3x one 804 by 543. A file that is missing gives a
        // null image of size 0 by 0 and fails here.
        QCOMPARE(drawing.size(), QSize(268, 181) * scale);
        QCOMPARE(drawing.depth(), 1);
    }

    void this_screen_is_served_by_its_drawing_at_the_natural_logical_size_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("voltage regulator") << Voltage;
        QTest::newRow("current regulator") << Current;
    }
    void this_screen_is_served_by_its_drawing_at_the_natural_logical_size()
    {
        QFETCH(QString, path);
        QWidget window;
        auto* picture = new trinor::SchematicPicture(&window);
        picture->setGeometry(8, 24, 270, 182);
        picture->Load(path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The ratio is read after the window is exposed, when it has its screen. It matches
        // QT_SCALE_FACTOR as long as the screen's own ratio is 1.
        const qreal ratio = picture->devicePixelRatioF();
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        const int scale = trinor::SchematicPicture::ScaleFor(ratio);
        QCOMPARE(picture->ShownScale(), scale);
        const QPixmap shown = picture->pixmap();
        // The pixmap is made for the screen, not for the file: at 1.5 the 536 by 362 drawing is
        // chosen, yet the pixmap is about 402 by 272 device pixels.
        QCOMPARE(shown.devicePixelRatio(), ratio);
        QCOMPARE(shown.deviceIndependentSize().toSize(), QSize(268, 181));
        // At a whole scale the screen shows the drawing's own pixels, unchanged.
        if (ratio == scale)
            QCOMPARE(Ink(shown), Ink(trinor::SchematicPicture::ScaledPath(path, scale)));
    }

    void a_missing_sharper_drawing_leaves_the_natural_one()
    {
        QTemporaryDir folder;
        const QString natural = folder.filePath(QStringLiteral("lm317_voltage.bmp"));
        QVERIFY(QFile::copy(Voltage, natural));
        QWidget window;
        auto* picture = new trinor::SchematicPicture(&window);
        picture->Load(natural);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Only the natural file was copied, so this must hold at a ratio of 2 or 3 too, where
        // ScaleFor() asks for a sharper one.
        QCOMPARE(picture->ShownScale(), 1);
        QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), QSize(268, 181));
    }

    void a_missing_picture_is_a_failure_with_its_name()
    {
        trinor::SchematicPicture picture;
        try {
            picture.Load(QStringLiteral("/nonexistent/lm317_voltage.bmp"));
            // Reached only when Load() returns without throwing; QFAIL records the failure and
            // leaves the test.
            QFAIL("no failure");
        } catch (const trinor::IoError& failure) {
            QVERIFY(
                QString::fromUtf8(failure.what()).contains(QStringLiteral("lm317_voltage.bmp")));
        }
    }
};

QTEST_MAIN(SchematicPictureTest)
#include "test_schematicpicture.moc"

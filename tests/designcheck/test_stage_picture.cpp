// The drawing of the supply from the mains, by itself: what it says for each rectifier, that it
// draws each one differently with its values in the schematic's colour, that the colours follow
// a light and a dark scheme, and that nothing runs out of its size. Run at 1x and at 2x by ctest.
#include "../support/Palettes.h"
#include "StagePicture.h"

#include <QtTest>

using namespace trinor::design;

namespace {

// The first worked transformer: 15 V / 2 A, a bridge of 1N4001, 4700 uF 35 V.
StageInputs Worked(Rectifier rectifier)
{
    StageInputs in;
    in.rectifier = rectifier;
    in.secondary = 15;
    in.secondaryCurrent = rectifier == Rectifier::CentreTap ? 1 : 2;
    in.capacitance = 4700e-6;
    in.capacitorVoltage = 35;
    return in;
}

void Show(TStagePicture& picture, const StageInputs& in, std::optional<double> max = 24.47,
          std::optional<double> min = 14.34)
{
    picture.SetStage(in, max, min);
    picture.resize(picture.minimumSizeHint());
}

// Whether every device pixel of the band 1 to 3 logical pixels inside the frame is the page:
// no wire or word reaches past the padding.
bool MarginIsClear(QWidget& picture)
{
    const QImage image = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const QRgb page = picture.palette().color(QPalette::Base).rgb();
    const int inner = int(std::ceil(1 * ratio)), outer = int(3 * ratio);
    for (int y = inner; y < image.height() - inner; ++y)
        for (int x = inner; x < image.width() - inner; ++x) {
            const bool inBand =
                x < outer || y < outer || x >= image.width() - outer || y >= image.height() - outer;
            if (inBand && image.pixel(x, y) != page) {
                qWarning("ink at %d, %d of %dx%d", x, y, image.width(), image.height());
                return false;
            }
        }
    return true;
}

const QList<Rectifier> EveryRectifier{Rectifier::Bridge, Rectifier::CentreTap, Rectifier::HalfWave};

}  // namespace

Q_DECLARE_METATYPE(StageInputs)

class StagePictureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseFusion(false); }

    void says_what_it_draws_data()
    {
        QTest::addColumn<StageInputs>("in");
        QTest::addColumn<std::optional<double>>("max");
        QTest::addColumn<std::optional<double>>("min");
        QTest::addColumn<QString>("description");
        const std::optional<double> none;
        QTest::newRow("bridge with the input voltages")
            << Worked(Rectifier::Bridge) << std::optional(24.47) << std::optional(14.34)
            << "сеть 230 В 50 Гц; трансформатор, вторичная обмотка 15 В, 2 А; мост из четырёх "
               "диодов 1N4001; конденсатор 4700 мкФ, 35 В; на входе стабилизатора 14,34…24,47 В";
        QTest::newRow("centre tap: each half of the winding")
            << Worked(Rectifier::CentreTap) << std::optional(25.07) << std::optional(13.92)
            << "сеть 230 В 50 Гц; трансформатор, вторичная обмотка 2 × 15 В, 1 А; два диода "
               "1N4001 от средней точки обмотки; конденсатор 4700 мкФ, 35 В; на входе "
               "стабилизатора 13,92…25,07 В";
        StageInputs half = Worked(Rectifier::HalfWave);
        half.mains = 120;
        half.frequency = 60;
        half.primary = 115;
        half.secondaryCurrent.reset();
        half.voltAmperes = 10;
        half.capacitorVoltage.reset();
        half.diode = Diode::N5819;
        QTest::newRow("half-wave on 120 V mains, a winding given by its VA")
            << half << none << none
            << "сеть 120 В 60 Гц; трансформатор на 115 В, вторичная обмотка 15 В, 10 ВА; "
               "однополупериодный, диод 1N5819; конденсатор 4700 мкФ; к стабилизатору";
        StageInputs empty;
        empty.diode = Diode::Own;
        QTest::newRow("nothing typed yet")
            << empty << none << none
            << "сеть 230 В 50 Гц; трансформатор; мост из четырёх диодов свои диоды; "
               "конденсатор; к стабилизатору";
    }
    void says_what_it_draws()
    {
        QFETCH(StageInputs, in);
        QFETCH(std::optional<double>, max);
        QFETCH(std::optional<double>, min);
        QFETCH(QString, description);
        TStagePicture picture;
        Show(picture, in, max, min);
        const QString said = picture.Description().replace(QChar(0x00A0), u' ');
        QCOMPARE(said, description);
        QCOMPARE(picture.accessibleDescription(), picture.Description());
        QCOMPARE(picture.accessibleName(), QStringLiteral("Схема питания от сети"));
    }

    void each_rectifier_is_drawn_with_its_values_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void each_rectifier_is_drawn_with_its_values()
    {
        QFETCH(bool, dark);
        UseFusion(dark);
        QList<QImage> drawn;
        for (const Rectifier rectifier : EveryRectifier) {
            TStagePicture picture;
            Show(picture, Worked(rectifier));
            const QString name = QString::number(int(rectifier));
            const QImage image = picture.grab().toImage();
            // Drawn at the device's pixels, not scaled up from a picture of fewer.
            QCOMPARE(image.size(), picture.size() * image.devicePixelRatio());
            QVERIFY2(MarginIsClear(picture), qPrintable(name));
            const RenderedColours shown = Rendered(&picture);
            QCOMPARE(shown.background, picture.palette().color(QPalette::Base));
            QVERIFY2(shown.contrast() >= trinor::MinimumContrast, qPrintable(name));
            // The values in the schematic's maroon, as readable on the page.
            const QColor values = trinor::Readable(trinor::colours::Maroon, picture.palette(),
                                                   picture.palette().color(QPalette::Base));
            QVERIFY2(shown.shows(values), qPrintable(name));
            QVERIFY(trinor::ContrastRatio(values, shown.background) >= trinor::MinimumContrast);
            drawn << image;
        }
        // Three different drawings.
        QVERIFY(drawn[0] != drawn[1] && drawn[1] != drawn[2] && drawn[0] != drawn[2]);
        UseFusion(false);
    }

    void follows_a_change_of_scheme()
    {
        UseFusion(false);
        TStagePicture picture;
        Show(picture, Worked(Rectifier::Bridge));
        const QColor light = Rendered(&picture).background;
        UseFusion(true);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(picture.palette().color(QPalette::Base),
                 DarkFusionPalette().color(QPalette::Base));
        const RenderedColours dark = Rendered(&picture);
        QVERIFY(dark.background != light);
        QCOMPARE(dark.background, DarkFusionPalette().color(QPalette::Base));
        QVERIFY(dark.contrast() >= trinor::MinimumContrast);
        UseFusion(false);
    }

    // Small beside the section's fields, and holding still as a figure's digits change.
    void keeps_a_small_size()
    {
        TStagePicture picture;
        const qreal line = QFontMetricsF(picture.font()).height();
        Show(picture, Worked(Rectifier::Bridge));
        // Fonts differ in how wide they are for their height: 26,4 lines under wine.
        QVERIFY2(picture.width() <= line * 28, qPrintable(QString::number(picture.width() / line)));
        QVERIFY2(picture.height() <= line * 12,
                 qPrintable(QString::number(picture.height() / line)));
        const QSize withFigures = picture.size();
        Show(picture, Worked(Rectifier::Bridge), 24.4712, 14.3387);
        QCOMPARE(picture.size(), withFigures);
    }
};

QTEST_MAIN(StagePictureTest)
#include "test_stage_picture.moc"

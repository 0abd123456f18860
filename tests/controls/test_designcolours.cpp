// The design's fixed colours: exactly as designed under a light palette, the same hue made
// readable under a dark one (with a margin for small text), and kept so when the palette
// changes while a control is shown.
#include "../support/Palettes.h"
#include "DesignColours.h"

#include <QLabel>
#include <QtTest>

// Tests contrast measurement, dark palette detection and colour adjustment first as plain calls,
// then together in a label on screen. One shared table of designed colours drives the light, dark
// and painted tests, whose data functions fill the column that the test functions fetch by name.
// The painted test switches the whole application between light and dark, so it sets the light
// state at the start of each row and waits in the event loop for a change to arrive.
Q_DECLARE_METATYPE(QPalette)

namespace {

// setColor() without a colour group sets the role in all groups, so the result reads the same
// whether the window is active or not.
QPalette Scheme(const QColor& window, const QColor& text)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

// Fills the one column that three tests fetch as "designed"; a row added here runs in the light,
// dark and painted tests alike.
void DesignedColours()
{
    QTest::addColumn<QColor>("designed");
    QTest::newRow("maroon values and caption") << trinor::colours::Maroon;
    QTest::newRow("navy thanks heading") << trinor::colours::Navy;
    QTest::newRow("black report heading") << trinor::colours::Black;
    QTest::newRow("blue link") << trinor::colours::Blue;
    QTest::newRow("red hover") << trinor::colours::Red;
}

}  // namespace

class DesignColoursTest : public QObject {
    Q_OBJECT

private slots:
    void contrast_ratio_follows_wcag_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white is 21") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("a colour on itself is 1") << QColor(0x80, 0, 0) << QColor(0x80, 0, 0) << 1.0;
        QTest::newRow("grey 767676 on white just passes AA")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        // Red has a luminance of 0.2126, so the ratio is 1.05 / 0.2626, about 3.998, inside the
        // 0.01 tolerance around 4.0.
        QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    }
    void contrast_ratio_follows_wcag()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(trinor::ContrastRatio(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(trinor::ContrastRatio(a, b))));
        QCOMPARE(trinor::ContrastRatio(a, b), trinor::ContrastRatio(b, a));
    }

    void a_palette_is_dark_when_its_window_is_darker_than_its_text_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("dark");
        QTest::newRow("black on white is light") << Scheme(Qt::white, Qt::black) << false;
        QTest::newRow("Fusion dark is dark") << DarkFusionPalette() << true;
        QTest::newRow("light grey on dark blue is dark")
            << Scheme(QColor(0x10, 0x20, 0x40), QColor(0xC0, 0xC0, 0xC0)) << true;
    }
    void a_palette_is_dark_when_its_window_is_darker_than_its_text()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, dark);
        QCOMPARE(trinor::IsDark(palette), dark);
    }

    void a_light_palette_keeps_every_designed_colour_data() { DesignedColours(); }
    void a_light_palette_keeps_every_designed_colour()
    {
        QFETCH(QColor, designed);
        const QPalette light = Scheme(QColor(0xF0, 0xF0, 0xF0), Qt::black);
        // Equality is exact: a light palette must leave the colour alone even where contrast is
        // modest, as with pure red on F0F0F0 at about 3.5.
        QCOMPARE(trinor::Readable(designed, light, light.color(QPalette::Window)), designed);
    }

    void a_dark_palette_lightens_the_same_hue_to_readable_data() { DesignedColours(); }
    void a_dark_palette_lightens_the_same_hue_to_readable()
    {
        QFETCH(QColor, designed);
        const QPalette dark = DarkFusionPalette();
        const QColor background = dark.color(QPalette::Window);
        const QColor shown = trinor::Readable(designed, dark, background);
        // Aimed above AA: small text drawn in it blends with the background.
        QVERIFY2(trinor::ContrastRatio(shown, background) >= trinor::AimedContrast,
                 qPrintable(shown.name()));
        QVERIFY(shown.lightnessF() > designed.lightnessF());
        // hslHueF() gives -1 for a colour without hue, such as black; that one must stay a pure
        // grey. For the others 0.02 of the colour circle allows a shift of about 7 degrees.
        if (designed.hslHueF() >= 0)
            QVERIFY2(qAbs(shown.hslHueF() - designed.hslHueF()) < 0.02, qPrintable(shown.name()));
        else
            QCOMPARE(shown.hslSaturationF(), 0.0f);
        // Just as light as needed: a visibly darker shade would not do.
        const QColor darker =
            QColor::fromHslF(std::max(designed.hslHueF(), 0.0f), designed.hslSaturationF(),
                             shown.lightnessF() - 0.02f);
        // On a dark background less lightness means less contrast, so taking off 0.02 must miss
        // the target. Black's hue of -1 becomes 0, which gives no tint at zero saturation.
        QVERIFY(trinor::ContrastRatio(darker, background) < trinor::AimedContrast);
    }

    void a_painted_label_follows_the_application_palette_data() { DesignedColours(); }
    void a_painted_label_follows_the_application_palette()
    {
        QFETCH(QColor, designed);
        UseFusion(false);
        QWidget window;
        window.resize(200, 60);
        auto* label = new QLabel(QStringLiteral("Благодарности: 240"), &window);
        label->move(10, 10);
        QFont big = label->font();
        big.setPointSize(14);
        label->setFont(big);
        label->adjustSize();
        trinor::PaintText(label, designed);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(label->palette().color(QPalette::WindowText), designed);
        QVERIFY(Rendered(label).shows(designed));

        // The new palette reaches the widgets through the event loop, as a desktop's does.
        UseFusion(true);
        QTRY_COMPARE(Rendered(label).background, DarkFusionPalette().color(QPalette::Window));
        // Measured on drawn pixels, where blended edges cost contrast, so the bar is the minimum
        // and not the aim used for the computed colour.
        QVERIFY2(Rendered(label).contrast() >= trinor::MinimumContrast,
                 qPrintable(Rendered(label).ink.name()));

        // Going back must bring the exact designed colour, which fails if the lightened shade has
        // replaced it as the starting point.
        UseFusion(false);
        QTRY_COMPARE(label->palette().color(QPalette::WindowText), designed);
        QVERIFY(Rendered(label).shows(designed));
    }
};

QTEST_MAIN(DesignColoursTest)
#include "test_designcolours.moc"

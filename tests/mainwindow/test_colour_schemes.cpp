// The fixed colours of the main window and the About window under a light and a dark
// colour scheme, judged on the rendered widgets, and a change of scheme while they are open.
// Run at a 2x scale (ctest sets QT_SCALE_FACTOR), where even 8-point strokes have pixels of
// their full colour; the schematic's values are also drawn at 1x, where they have none.
#include "../support/Palettes.h"
#include "AboutUnit.h"
#include "MainWindowFixture.h"

#include <QEnterEvent>

namespace {

// One control whose text colour the design fixes, in one of its states.
struct Painted {
    QWidget* control;
    QColor designed;
    QPalette::ColorRole role;
};

// How the text of a widget drawn at 1x stands out from its background. Its one-pixel strokes
// blend with the background, so the pixel nearest the text's colour is where a row of pixels
// crosses a stroke: `typical` is the middle one of those peaks, `brightest` the best of all.
struct DrawnText {
    QColor background;
    double brightest = 1;
    double typical = 1;
    int crossings = 0;
};

DrawnText DrawnAt1x(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    widget->render(&image);  // the widget paints itself as on a 1x screen
    DrawnText drawn;
    drawn.background = Rendered(widget).background;
    QList<double> peaks;
    for (int y = 0; y < image.height(); ++y) {
        double peak = 1;
        for (int x = 0; x <= image.width(); ++x) {
            const double contrast =
                x < image.width()
                    ? trinor::ContrastRatio(QColor::fromRgb(image.pixel(x, y)), drawn.background)
                    : 1;
            if (contrast > 1.3) {  // fainter pixels are the edges of strokes
                peak = std::max(peak, contrast);
            } else if (peak > 1) {
                peaks.append(peak);
                peak = 1;
            }
        }
    }
    std::sort(peaks.begin(), peaks.end());
    drawn.crossings = int(peaks.size());
    if (!peaks.isEmpty()) {
        drawn.brightest = peaks.last();
        drawn.typical = peaks.at(peaks.size() / 2);
    }
    return drawn;
}

}  // namespace

class ColourSchemesTest : public QObject {
    Q_OBJECT

    MainWindowFixture ui;
    TAboutForm* about = nullptr;

    // Both windows, a calculation shown, the About window beside the main one.
    void open(bool dark)
    {
        UseFusion(dark);
        ui.open();
        ui.calculate();
        QVERIFY(!ui.form->lb9->text().isEmpty());
        about = new TAboutForm(ui.form->BaseDir(), ui.form.get());
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));
    }

    void addRows()
    {
        QTest::addColumn<bool>("inAbout");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<QColor>("designed");
        using namespace trinor::colours;
        QTest::newRow("R2's value on the schematic") << false << "lb8" << false << Maroon;
        QTest::newRow("R1's value on the schematic") << false << "lb9" << false << Maroon;
        QTest::newRow("output voltage on the schematic") << false << "Label2" << false << Maroon;
        QTest::newRow("caption of Считать !") << false << "BitBtn1" << false << Maroon;
        QTest::newRow("heading of the report") << false << "Label7" << false << Black;
        QTest::newRow("thanks heading of About") << true << "Label5" << false << Navy;
        QTest::newRow("thanks line at rest") << true << "Label6" << false << Black;
        QTest::newRow("thanks line under the mouse") << true << "Label6" << true << Red;
        QTest::newRow("link at rest") << true << "IReference1" << false << Blue;
        QTest::newRow("link under the mouse") << true << "IReference1" << true << Red;
    }

    // The control of the current row, in the state of the row.
    Painted control()
    {
        QFETCH(bool, inAbout);
        QFETCH(QString, name);
        QFETCH(bool, hovered);
        QFETCH(QColor, designed);
        QWidget* window = inAbout ? static_cast<QWidget*>(about) : ui.form.get();
        QWidget* found = window->findChild<QWidget*>(name);
        Q_ASSERT(found);
        if (hovered) {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(found, &enter);
        }
        const auto role =
            qobject_cast<QPushButton*>(found) ? QPalette::ButtonText : QPalette::WindowText;
        return {found, designed, role};
    }

    // Every fixed colour and the schematic reach AA contrast on what they are drawn on.
    void verifyReadable(const Painted& painted)
    {
        const RenderedColours seen = Rendered(painted.control);
        QVERIFY2(seen.contrast() >= trinor::MinimumContrast,
                 qPrintable(QStringLiteral("%1 on %2: %3")
                                .arg(seen.ink.name(), seen.background.name())
                                .arg(seen.contrast())));
    }

    void verifySchematicInWindowText()
    {
        const QColor ink = ui.form->Panel1->palette().color(QPalette::WindowText);
        const RenderedColours seen = Rendered(ui.form->Image1);
        QVERIFY2(seen.shows(ink), qPrintable(ink.name()));
        QCOMPARE(seen.background, ui.form->Panel1->palette().color(QPalette::Window));
        QVERIFY2(seen.contrast() >= trinor::MinimumContrast, qPrintable(seen.ink.name()));
    }

private slots:
    void cleanup()
    {
        delete about;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != ui.form.get())
                window->close();
        ui.close();
        UseFusion(false);
    }

    void a_light_scheme_keeps_the_designed_colours_data() { addRows(); }
    void a_light_scheme_keeps_the_designed_colours()
    {
        open(false);
        const Painted painted = control();
        QCOMPARE(painted.control->palette().color(painted.role), painted.designed);
        QVERIFY(Rendered(painted.control).shows(painted.designed));
    }

    void a_dark_scheme_lightens_each_fixed_colour_to_readable_data() { addRows(); }
    void a_dark_scheme_lightens_each_fixed_colour_to_readable()
    {
        open(true);
        const Painted painted = control();
        QVERIFY(trinor::IsDark(painted.control->palette()));
        verifyReadable(painted);
        // The same hue, lighter.
        const QColor shown = painted.control->palette().color(painted.role);
        QVERIFY(shown.lightnessF() > painted.designed.lightnessF());
        QCOMPARE(shown.hslHue(), painted.designed.hslHue());
    }

    void the_schematics_values_as_drawn_at_1x_reach_aa_contrast_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("R2's value, 240") << "lb8";
        QTest::newRow("R1's value") << "lb9";
        QTest::newRow("output voltage") << "Label2";
    }
    void the_schematics_values_as_drawn_at_1x_reach_aa_contrast()
    {
        QFETCH(QString, name);
        open(true);
        auto* label = ui.form->findChild<QLabel*>(name);
        QVERIFY(label && !label->text().isEmpty());
        const DrawnText drawn = DrawnAt1x(label);
        QCOMPARE(drawn.background, DarkFusionPalette().color(QPalette::Window));
        QVERIFY(drawn.crossings > 10);
        QVERIFY2(
            drawn.typical >= trinor::MinimumContrast,
            qPrintable(QStringLiteral("«%1» in %2: a typical stroke %3 : 1, the brightest "
                                      "pixel %4 : 1")
                           .arg(label->text(), label->palette().color(QPalette::WindowText).name())
                           .arg(drawn.typical, 0, 'f', 2)
                           .arg(drawn.brightest, 0, 'f', 2)));
    }

    void the_schematic_is_drawn_sharp_in_the_window_text_colour_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("current");
        QTest::newRow("voltage regulator, light scheme") << false << false;
        QTest::newRow("voltage regulator, dark scheme") << true << false;
        QTest::newRow("current regulator, dark scheme") << true << true;
    }
    void the_schematic_is_drawn_sharp_in_the_window_text_colour()
    {
        QFETCH(bool, dark);
        QFETCH(bool, current);
        open(dark);
        if (current)
            ui.click(ui.form->RadioButton2);
        verifySchematicInWindowText();
        // At this 2x scale, from the 2x drawing, in the designed place and size.
        QCOMPARE(ui.form->Image1->ShownScale(), 2);
        QCOMPARE(ui.form->Image1->pixmap().deviceIndependentSize().toSize(), QSize(268, 181));
    }

    void the_report_keeps_black_on_cream_under_a_dark_scheme()
    {
        open(true);
        QCOMPARE(ui.form->mm1->palette().color(QPalette::Base), trinor::colours::Cream);
        QCOMPARE(ui.form->mm1->palette().color(QPalette::Text), trinor::colours::Black);
    }

    void a_change_of_scheme_recolours_every_open_window_data() { addRows(); }
    void a_change_of_scheme_recolours_every_open_window()
    {
        open(false);
        ui.form->N3->trigger();  // the help window, open beside the others
        QWidget* help = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != ui.form.get() && window != about)
                help = window;
        QVERIFY(help);
        const Painted painted = control();

        // The new palette reaches the windows through the event loop, as a desktop's does.
        UseFusion(true);
        for (QWidget* window :
             {static_cast<QWidget*>(ui.form.get()), static_cast<QWidget*>(about), help})
            QTRY_VERIFY2(trinor::IsDark(window->palette()), qPrintable(window->objectName()));
        verifyReadable(painted);
        verifySchematicInWindowText();

        UseFusion(false);
        QTRY_COMPARE(painted.control->palette().color(painted.role), painted.designed);
        QVERIFY(Rendered(painted.control).shows(painted.designed));
        verifySchematicInWindowText();
        QVERIFY(!trinor::IsDark(help->palette()));
    }
};

QTEST_MAIN(ColourSchemesTest)
#include "test_colour_schemes.moc"

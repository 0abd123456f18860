// The package picture of the design check: what it says for every chip in every package it is
// offered in, that it draws it, that a tab at the input stands out under a light and a dark
// scheme, and that nothing runs out of its least size. Run at 1x and at 2x by ctest.
#include "../support/Palettes.h"
#include "PinoutPicture.h"
#include "Regulators.h"

#include <QtTest>

using namespace trinor::design;

namespace {

// The names a reader expects, written here apart from the picture's own.
QString Named(Pin pin)
{
    switch (pin) {
    case Pin::In: return QStringLiteral("ВХ");
    case Pin::Out: return QStringLiteral("ВЫХ");
    case Pin::Adj: return QStringLiteral("РЕГ");
    }
    // Reached only by a value that has no case above; the null string keeps every path returning
    // something.
    return {};
}

// One chip in one package, holding just what SetPart takes, so that the table loop and the single
// look-up can share Show.
struct Part {
    QString chip;
    // Borrowed from RowOf and not freed here. The loop over every offered part reads its name and
    // id without a null check, so each offered package needs a row.
    const PackageRow* package;
    // Empty where the tables give no pin-out, as for LM317L in SO-8. Inside a pin-out the tab is
    // optional in its turn.
    std::optional<Pinout> pinout;
};

// One entry for each chip and package pair, so a chip offered in three packages gives three parts.
// Read from the tables, it takes in a new row without a change here.
QList<Part> EveryOfferedPart()
{
    QList<Part> parts;
    for (const ChipRow& chip : ChipRows())
        for (const ChipPackage& offer : chip.packages)
            parts << Part{QString::fromUtf8(chip.name), RowOf(offer.package), offer.pinout};
    return parts;
}

// The pair must be in the tables: qFatal ends the whole test program rather than failing one row.
Part PartOf(Chip chip, Package package)
{
    const ChipRow* row = RowOf(chip);
    // A missing chip row also gives a null offer, so the one check below covers both cases, and
    // past it `row` can be read without another check.
    const ChipPackage* offer = row ? OfferOf(*row, package) : nullptr;
    if (!offer)
        qFatal("%s is not offered in that package", row ? row->name : "the chip");
    return {QString::fromUtf8(row->name), RowOf(package), offer->pinout};
}

// The part goes in before the size is asked for, because the tests reuse one picture and the least
// size has to be that of the part now shown.
void Show(TPinoutPicture& picture, const Part& part)
{
    picture.SetPart(part.chip, part.package, part.pinout);
    picture.resize(picture.minimumSizeHint());
}

// Whether every device pixel of the band 2 to 4 logical pixels inside the picture's edge is the
// page: no text or line reaches past its padding.
bool MarginIsClear(QWidget& picture)
{
    // In this format each pixel reads back opaque, as QColor::rgb() gives it, so the two can be
    // compared with plain equality.
    const QImage image = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const QRgb page = picture.palette().color(QPalette::Base).rgb();
    // In device pixels: 2 and 4 at 1x, 4 and 8 at 2x. The inner bound is rounded up to leave out a
    // pixel only partly inside the band at a fractional ratio.
    const int inner = int(std::ceil(2 * ratio)), outer = int(4 * ratio);
    for (int y = inner; y < image.height() - inner; ++y)
        for (int x = inner; x < image.width() - inner; ++x) {
            // The loops already skip the outermost pixels, which leaves a ring: at 1x in a width
            // of 200, columns 2, 3, 196 and 197.
            const bool inBand =
                x < outer || y < outer || x >= image.width() - outer || y >= image.height() - outer;
            // The match is exact, so even the faint fringe of a smoothed line counts as ink. The
            // position printed is in device pixels.
            if (inBand && image.pixel(x, y) != page) {
                qWarning("ink at %d, %d of %dx%d", x, y, image.width(), image.height());
                return false;
            }
        }
    return true;
}

}  // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data feeds its rows
// to the test of the same name without the suffix.
class PinoutPictureTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, so that they start from the light scheme whatever the desktop
    // uses.
    void initTestCase() { UseFusion(false); }

    void the_datasheets_pin_outs_read_as_written_data()
    {
        QTest::addColumn<Chip>("chip");
        QTest::addColumn<Package>("package");
        QTest::addColumn<QString>("description");
        QTest::newRow("LM317 in TO-220: the tab is the output")
            << Chip::LM317 << Package::TO220
            << "LM317, TO-220, вид спереди: 1 — РЕГ, 2 — ВЫХ, 3 — ВХ; фланец — ВЫХ";
        // Pins 2 and 3 change places against the LM317, and the tab follows pin 2. An input tab
        // also brings a warning, worded for the package: an insulating pad here, the board's
        // copper in SOT-223.
        QTest::newRow("LM337 in TO-220: the tab is the input, the heatsink insulated")
            << Chip::LM337 << Package::TO220
            << "LM337, TO-220, вид спереди: 1 — РЕГ, 2 — ВХ, 3 — ВЫХ; фланец — ВХ: радиатор "
               "через изолирующую прокладку";
        QTest::newRow("LM337 in SOT-223: the copper under the tab is the input")
            << Chip::LM337 << Package::SOT223
            << "LM337, SOT-223, вид спереди: 1 — РЕГ, 2 — ВХ, 3 — ВЫХ; фланец — ВХ: медь под "
               "фланцем — не общий провод";
        QTest::newRow("LM317 in TO-3: two pins seen from below, the case the output")
            << Chip::LM317 << Package::TO3
            << "LM317, TO-3, вид снизу: 1 — РЕГ, 2 — ВХ; корпус — ВЫХ";
        QTest::newRow("LM317L in TO-92: no tab, the flat face towards the reader")
            << Chip::LM317L << Package::TO92
            << "LM317L, TO-92, вид спереди: 1 — РЕГ, 2 — ВЫХ, 3 — ВХ; плоской стороной с "
               "надписью к себе";
        // With no pin-out the text gives neither a view nor numbered leads.
        QTest::newRow("LM317L in SO-8: the datasheets disagree")
            << Chip::LM317L << Package::SO8
            << "LM317L, SO-8: выводы — по документации производителя";
    }
    void the_datasheets_pin_outs_read_as_written()
    {
        QFETCH(Chip, chip);
        QFETCH(Package, package);
        QFETCH(QString, description);
        TPinoutPicture picture;
        Show(picture, PartOf(chip, package));
        QCOMPARE(picture.Description(), description);
        QCOMPARE(picture.accessibleDescription(), description);
        QCOMPARE(picture.accessibleName(), QStringLiteral("Выводы микросхемы"));
    }

    void every_offered_part_names_its_leads_in_order_and_its_tab()
    {
        // One picture serves all the parts, so leads left over from the part before would show up
        // in the text of one without a pin-out.
        TPinoutPicture picture;
        for (const Part& part : EveryOfferedPart()) {
            Show(picture, part);
            const QString name = part.chip + QStringLiteral(", ") + part.package->name;
            const QString text = picture.Description();
            QVERIFY2(text.startsWith(name), qPrintable(text));
            QCOMPARE(picture.accessibleDescription(), text);
            const bool isCase = part.package->id == Package::TO3;
            if (!part.pinout) {
                QVERIFY2(text.contains(QStringLiteral("по документации")), qPrintable(text));
                QVERIFY2(!text.contains(QStringLiteral("1 — ")), qPrintable(text));
            } else {
                QStringList leads;
                // Only the first leadCount entries are read. Pins count from 1 and the array from
                // 0: LM317 in TO-220 gives "1 — РЕГ", "2 — ВЫХ", "3 — ВХ".
                for (std::size_t i = 0; i < part.pinout->leadCount; ++i)
                    leads << QStringLiteral("%1 — %2").arg(i + 1).arg(Named(part.pinout->leads[i]));
                // The colon fixes where the list starts and, with a tab, the semicolon where it
                // ends, so an extra or misplaced lead fails.
                QVERIFY2(text.contains(QStringLiteral(": ") + leads.join(QStringLiteral(", ")) +
                                       (part.pinout->tab ? QStringLiteral(";") : QString())),
                         qPrintable(text));
                const QString tab = isCase ? QStringLiteral("корпус") : QStringLiteral("фланец");
                if (part.pinout->tab)
                    QVERIFY2(text.contains(tab + QStringLiteral(" — ") + Named(*part.pinout->tab)),
                             qPrintable(text));
                else
                    QVERIFY2(!text.contains(QStringLiteral("фланец")) &&
                                 !text.contains(QStringLiteral("корпус")),
                             qPrintable(text));
            }
            const RenderedColours shown = Rendered(&picture);
            // A blank page would have a single colour.
            QVERIFY2(shown.all.size() > 1, qPrintable(name));
            QVERIFY2(shown.contrast() >= trinor::MinimumContrast, qPrintable(name));
        }
    }

    void without_a_package_the_picture_says_so()
    {
        TPinoutPicture picture;
        picture.SetPart(QStringLiteral("LM317"), nullptr, std::nullopt);
        picture.resize(picture.minimumSizeHint());
        QCOMPARE(picture.Description(), QStringLiteral("LM317: корпус не выбран"));
        QVERIFY(Rendered(&picture).contrast() >= trinor::MinimumContrast);
        QVERIFY(MarginIsClear(picture));
    }

    void an_input_tab_stands_out_in_either_scheme_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void an_input_tab_stands_out_in_either_scheme()
    {
        QFETCH(bool, dark);
        UseFusion(dark);
        TPinoutPicture input, output;
        // Both parts are in the same package, so what differs is the pin on the tab and not the
        // shape.
        Show(input, PartOf(Chip::LM337, Package::TO220));
        Show(output, PartOf(Chip::LM317, Package::TO220));
        const QColor highlight = input.palette().color(QPalette::Highlight);
        const QColor page = input.palette().color(QPalette::Base);
        // Checked first: a highlight close to the page colour would make the search for it below
        // mean little.
        QVERIFY(trinor::ContrastRatio(highlight, page) >= 3);
        const RenderedColours marked = Rendered(&input), plain = Rendered(&output);
        QVERIFY(marked.shows(highlight));
        QVERIFY(!plain.shows(highlight));
        QVERIFY(marked.contrast() >= trinor::MinimumContrast);
        QVERIFY(plain.contrast() >= trinor::MinimumContrast);
        // The scheme outlasts this test's widgets, so it is put back for the tests that follow.
        UseFusion(false);
    }

    void every_part_fits_in_its_least_size_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void every_part_fits_in_its_least_size()
    {
        QFETCH(bool, dark);
        UseFusion(dark);
        TPinoutPicture picture;
        // The limits are in text lines, so they scale with the font: a line of 16 pixels allows
        // 320 by 176.
        const qreal line = QFontMetricsF(picture.font()).height();
        // Small beside the window's fields: about a column of them.
        QVERIFY(picture.sizeHint().width() <= line * 20);
        QVERIFY(picture.sizeHint().height() <= line * 11);
        for (const Part& part : EveryOfferedPart()) {
            Show(picture, part);
            QVERIFY2(MarginIsClear(picture),
                     qPrintable(part.chip + QStringLiteral(", ") + part.package->name));
        }
        UseFusion(false);
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PinoutPictureTest)
#include "test_pinout_picture.moc"

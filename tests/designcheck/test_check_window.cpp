// The check window through its real widgets: the heatsink one has, the series resistor offered
// only where it helps, fields that hold still while the summary changes, units that never break
// at their slash, the chip list's headings, F1 in the own chip's form, the overall verdict as a
// screen reader hears it and the picture's guaranteed range. Run under both decimal separators.
//
// Hand-worked figures (the design check's formulas; tests/design/test_design_heatsink.cpp):
//   12 V, R2 240, E24 (5 %), 1 A, LM317 in a TO-220 at 50 degC: Vout,min 10.2476 V, the chip's
//     current 1.0057 A.
//   16 V in: P = 5.785 W; a heatsink of 1.5 degC/W by its catalogue works at
//     (1.5 (75 / 5.785)^0.25)^0.8 = 2.309 degC/W: Tj = 50 + 5.785 (5 + 1.5 + 2.309) = 101.0 degC,
//     fine; 10 degC/W works at 10.53: Tj = 148.5 degC, a problem. The one needed: 55 / 5.785 -
//     6.5 = 3.007 degC/W, by the catalogue 3.007 (5.785 * 3.007 / 75)^0.25 = 2.087 (2,09).
//   19 V and 17.6 V in: P = 8.802 W; Rs = 1 ohm (room 1.110) leaves 8.802 - 0.95 * 1.0057^2 =
//     7.841 W, takes 0.9609 W: no verdict eased, not proposed.
//   bench supply 3 ... 12 V, R2 240, E24: guaranteed from 1.30 (1 + 272/228) + 100u * 272 =
//     2.8781 V, shown 2,879 В.
#include "../about/HelpFixture.h"
#include "../support/Palettes.h"
#include "CheckSummary.h"
#include "DesignCheckFixture.h"
#include "InputFields.h"
#include "OwnChipForm.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTextLayout>

using trinor::check::Verdict;

namespace {

// The lines a text breaks into at `width` pixels in `font`, as a wrapped label lays it out.
QStringList LinesAt(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

// The colour that fills most of an image, and of the others the one of highest contrast to it.
std::pair<QColor, QColor> BackgroundAndInk(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QColor background;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = QColor::fromRgb(it.key());
        }
    QColor ink = background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (trinor::ContrastRatio(QColor::fromRgb(it.key()), background) >
            trinor::ContrastRatio(ink, background))
            ink = QColor::fromRgb(it.key());
    return {background, ink};
}

}  // namespace

class CheckWindowTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;
    TCheckInputs* inputs() { return ui.check()->inputs; }

    // 12 V with R2 240 from E24, the check open on it, 1 A from `inputMax` in a TO-220.
    void twelveVolts(const QString& inputMax, const QString& inputMin = QString())
    {
        ui.click(ui.form->RadioButton4);
        ui.enter(QStringLiteral("12"));
        ui.calculate();
        ui.openCheck();
        ui.type(ui.field("vinMax"), inputMax);
        if (!inputMin.isEmpty())
            ui.type(ui.field("vinMin"), inputMin);
        ui.type(ui.field("loadCurrent"), QStringLiteral("1000"));
    }

    QStringList summaryKeys()
    {
        QStringList keys;
        for (QWidget* link : ui.check()->summary->Links())
            keys << static_cast<TSummaryLink*>(link)->Key();
        return keys;
    }

private slots:
    void init() { ui.open(); }
    void cleanup() { ui.close(); }

    void a_typed_heatsink_decides_the_junction_data()
    {
        QTest::addColumn<QString>("heatsink");
        QTest::addColumn<QString>("junction");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("enough");
        QTest::newRow("1,5 °C/W: enough") << "1,5"
                                          << "101~°C при 50~°C вокруг"
                                          << "fine"
                                          << "; заданного 1,5~°C/Вт хватит";
        QTest::newRow("10 °C/W: too small")
            << "10"
            << "148,5~°C при 50~°C вокруг"
            << "problem"
            << "; заданного 10~°C/Вт не хватит: нужен не больше 2,09~°C/Вт по каталогу";
    }
    void a_typed_heatsink_decides_the_junction()
    {
        QFETCH(QString, heatsink);
        QFETCH(QString, junction);
        QFETCH(QString, verdict);
        QFETCH(QString, enough);
        twelveVolts(QStringLiteral("16"));
        // Without it: the junction without one is a problem, the heatsink needed a caution.
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("junction"))), "problem");
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("cooling"))), "caution");
        QCOMPARE(ui.figure(QStringLiteral("heatsinkJunction")), QStringLiteral("(none)"));

        ui.type(ui.field("heatsink"), heatsink);
        // Kept in the settings and project files by a record that says its revision.
        const QJsonObject state = ui.check()->State();
        QCOMPARE(state.value(QStringLiteral("revision")).toInt(),
                 trinor::check::LatestStateRevision());
        QCOMPARE(state.value(QStringLiteral("heatsink")).toDouble(),
                 heatsink == QStringLiteral("10") ? 10.0 : 1.5);
        const QString shown = ui.figure(QStringLiteral("heatsinkJunction"));
        QVERIFY2(shown.startsWith(Numbers(junction)), qPrintable(shown));
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("heatsinkJunction"))), verdict);
        // The junction without it is information now, the heatsink needed advice.
        QVERIFY(ui.figure(QStringLiteral("junction")).startsWith(Numbers("426~°C")));
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("junction"))), "none");
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("cooling"))), "none");
        const QString cooling = ui.figure(QStringLiteral("cooling"));
        QVERIFY2(cooling.startsWith(Numbers("большой, по каталогу не больше 2,09~°C/Вт")),
                 qPrintable(cooling));
        QVERIFY2(cooling.endsWith(Numbers(enough)), qPrintable(cooling));
        // The summary names what is wrong with the heatsink, and nothing about the rows that
        // carry no verdict.
        const QStringList keys = summaryKeys();
        QCOMPARE(keys.contains(QStringLiteral("heatsinkJunction")), verdict != "fine");
        QVERIFY(!keys.contains(QStringLiteral("junction")));
        QVERIFY(!keys.contains(QStringLiteral("cooling")));
    }

    // A board package has no heatsink: the field goes, and the copper is judged as before.
    void the_heatsink_field_is_asked_for_bolted_packages_only()
    {
        twelveVolts(QStringLiteral("16"));
        QVERIFY(inputs()->heatsink->isVisibleTo(ui.check()));
        ui.type(ui.field("heatsink"), QStringLiteral("1,5"));
        ui.choose(inputs()->package, QStringLiteral("D²PAK"));
        QVERIFY(!inputs()->heatsink->isVisibleTo(ui.check()));
        QCOMPARE(ui.figure(QStringLiteral("heatsinkJunction")), QStringLiteral("(none)"));
        QVERIFY(ui.verdict(QStringLiteral("junction")).has_value());
        QVERIFY(ui.verdict(QStringLiteral("cooling")).has_value());
    }

    // 1 ohm before the chip would take 0.96 W of 8.8: every heat verdict stays as it is.
    void a_series_resistor_that_eases_nothing_is_not_proposed()
    {
        twelveVolts(QStringLiteral("19"), QStringLiteral("17,6"));
        const QString rs = ui.figure(QStringLiteral("seriesResistor"));
        QVERIFY2(
            rs.startsWith(Numbers("не поможет: самый большой, что оставляет запас, Rs = 1~Ом")),
            qPrintable(rs));
        QVERIFY2(rs.contains(Numbers("лишь 0,9609~Вт из 8,802~Вт")), qPrintable(rs));
        QCOMPARE(VerdictName(ui.verdict(QStringLiteral("seriesResistor"))), "caution");
        QCOMPARE(ui.figure(QStringLiteral("rsChipPower")), QStringLiteral("(none)"));
        // From 19 V it fits at 2.2 ohms, which makes a heatsink possible: proposed.
        ui.type(ui.field("vinMin"), QStringLiteral("19"));
        QVERIFY(ui.figure(QStringLiteral("seriesResistor")).startsWith(Numbers("Rs = 2,2~Ом")));
        QCOMPARE(ui.figure(QStringLiteral("rsChipPower")), Numbers("6,688~Вт"));
    }

    // Each keystroke changes the summary; no field moves under the pointer.
    void the_fields_hold_still_while_the_summary_grows_and_shrinks()
    {
        ui.click(ui.form->RadioButton4);
        ui.enter(QStringLiteral("12"));
        ui.calculate();
        ui.openCheck();
        const QList<QWidget*> fields = inputs()->Fields();
        const auto places = [&] {
            QList<QRect> rects;
            for (QWidget* field : fields)
                rects << QRect(field->mapTo(ui.check(), QPoint(0, 0)), field->size());
            return rects;
        };
        const QList<QRect> before = places();
        QSet<qsizetype> links{ui.check()->summary->Links().size()};
        ui.type(ui.field("loadCurrent"), QStringLiteral("1000"));
        for (const QString& input : {QStringLiteral("1"), QStringLiteral("19"), QStringLiteral("1"),
                                     QStringLiteral("45")}) {
            ui.type(ui.field("vinMax"), input);
            links << ui.check()->summary->Links().size();
            QCOMPARE(places(), before);
        }
        ui.type(ui.field("vinMax"), QString());
        QCOMPARE(places(), before);
        QVERIFY2(links.size() >= 3, "the summary should have grown and shrunk");
    }

    // At any width a wrapped value or advice keeps «°C/Вт» whole.
    void degrees_per_watt_never_breaks_at_its_slash()
    {
        twelveVolts(QStringLiteral("19"), QStringLiteral("19"));
        int seen = 0;
        for (QLabel* label : ui.check()->findChildren<QLabel*>()) {
            if (!label->wordWrap() ||
                !DesignCheckFixture::Seen(label->text()).contains(QStringLiteral("°C/Вт")))
                continue;
            ++seen;
            for (int width = 30; width <= 600; width += 3)
                for (const QString& line : LinesAt(label->text(), label->font(), width))
                    QVERIFY2(!line.trimmed().endsWith(u'/'),
                             qPrintable(label->objectName() + QStringLiteral(": ") + line));
        }
        QVERIFY2(seen >= 2, qPrintable(QString::number(seen)));
    }

    // The headings of the chip list: whole, and readable in either scheme.
    void the_chip_lists_headings_are_whole_and_readable_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void the_chip_lists_headings_are_whole_and_readable()
    {
        QFETCH(bool, dark);
        UseFusion(dark);
        ui.openCheck();
        ui.check()->resize(ui.check()->minimumSize());  // the list no wider than it must be
        QComboBox* chip = inputs()->chip;
        chip->showPopup();
        QAbstractItemView* view = chip->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const auto* model = qobject_cast<QStandardItemModel*>(chip->model());
        int headings = 0;
        for (int row = 0; row < chip->count(); ++row) {
            if (model->item(row)->flags() & Qt::ItemIsSelectable)
                continue;
            ++headings;
            const QModelIndex index = model->index(row, 0);
            view->scrollTo(index);
            const QRect rect = view->visualRect(index);
            const QFont font = qvariant_cast<QFont>(index.data(Qt::FontRole));
            const int needed = QFontMetrics(font).horizontalAdvance(index.data().toString());
            // Its text from the item's left margin to the view's right edge, and its height.
            const QRect seen = rect.intersected(view->viewport()->rect());
            const QFontMetrics metrics(font);
            QVERIFY2(seen.width() >= needed && seen.height() >= metrics.height(),
                     qPrintable(QStringLiteral("%1: %2 x %3 shown of %4 x %5")
                                    .arg(index.data().toString())
                                    .arg(seen.width())
                                    .arg(seen.height())
                                    .arg(needed)
                                    .arg(metrics.height())));
            const auto [background, ink] = BackgroundAndInk(view->viewport()->grab(rect).toImage());
            QVERIFY2(trinor::ContrastRatio(ink, background) >= trinor::MinimumContrast,
                     qPrintable(QStringLiteral("%1: %2 on %3")
                                    .arg(index.data().toString(), ink.name(), background.name())));
        }
        chip->hidePopup();
        UseFusion(false);
        QVERIFY(headings >= 3);
    }

    // F1 in the form of one's own chip opens the help on that chip's topic.
    void f1_in_the_own_chips_form_opens_its_topic()
    {
        ui.openCheck();
        bool asked = false;
        ui.boxes->onOtherModal = [&](QWidget* modal) {
            auto* form = qobject_cast<TOwnChipForm*>(modal);
            QVERIFY(form);
            form->activateWindow();  // offscreen, a new window is not made active by itself
            QVERIFY(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }));
            form->name->setFocus();
            QTest::keyClick(form->name, Qt::Key_F1);
            asked = true;
            QMetaObject::invokeMethod(form->cancel, "click", Qt::QueuedConnection);
        };
        QTest::mouseClick(inputs()->ownChipButton, Qt::LeftButton);
        QVERIFY(asked);
        QTextBrowser* help = FindHelpPage();
        QVERIFY(help);
        QTRY_COMPARE(TopHeading(help).trimmed(), QStringLiteral("Своя микросхема"));
        QVERIFY(ui.boxes->boxes.isEmpty());
    }

    void a_screen_reader_hears_the_whole_verdict_data()
    {
        QTest::addColumn<QString>("inputMax");
        QTest::addColumn<QString>("heard");
        // 12 V, R2 240, E24: the divider draws 4.762 mA, a caution.
        QTest::newRow("caution") << ""
                                 << "Итог: внимание";
        QTest::newRow("problem") << "19"
                                 << "Итог: проблема";
    }
    void a_screen_reader_hears_the_whole_verdict()
    {
        QFETCH(QString, inputMax);
        QFETCH(QString, heard);
        twelveVolts(inputMax);
        QAccessibleInterface* overall = QAccessible::queryAccessibleInterface(ui.check()->overall);
        QVERIFY(overall);
        QCOMPARE(overall->text(QAccessible::Name), heard);
    }

    // The picture states the guaranteed bottom as its section does: every build reaches it.
    void the_pictures_guaranteed_range_reads_as_its_section()
    {
        ui.click(ui.form->RadioButton4);
        ui.enter(QStringLiteral("12"));
        ui.calculate();
        ui.openCheck();
        ui.choose(inputs()->source, QStringLiteral("регулируемый выход"));
        ui.type(ui.field("rangeLow"), QStringLiteral("3"));
        ui.type(ui.field("rangeHigh"), QStringLiteral("12"));
        ui.type(ui.field("rangeR2"), QStringLiteral("240"));
        QVERIFY(ui.check()->picture->HasScale());
        const QString described = ui.check()->picture->accessibleDescription();
        QVERIFY2(described.contains(Numbers("гарантировано: от 2,879 до")), qPrintable(described));
        const QString section = ui.check()->PlainText();
        QVERIFY2(section.contains(Numbers("2,879~В")), qPrintable(section));
    }
};

QTEST_MAIN(CheckWindowTest)
#include "test_check_window.moc"

// The design check's number fields in the real window after the worked example (5 V, R2 240,
// E96; largest output 5.32337 V): either decimal mark typed, from the keypad or pasted, a number
// with an exponent, a number beyond a double; what the field then holds, reads and what the
// check says of it. And the fields' size: never lower than their font, never narrower than
// their contents, their captions whole beside them, however small the window is made, also
// with the supply from the mains' section open. Run under both decimal separators.
//
// With a 500 mA load the current limit at switch-on is judged at the whole largest input
// voltage (the output still at 0 V): the figure names the 19.5 V the field gave.
#include "DesignCheckFixture.h"
#include "InputFields.h"
#include "Regulators.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How a text gets into a field.
enum class Entry {
    Typed,   // key by key, each character's own key
    Keypad,  // key by key on the keypad: its digits and its decimal key ("." or ",")
    CtrlV,   // from the clipboard with Ctrl+V
    Paste,   // from the clipboard by the box's paste(), as its context menu does
};

// A text written with "~" for the separator in force and "^" for the other decimal mark; any
// "," or "." in it is typed or pasted as it stands.
QString Marks(const QString& text)
{
    // With a comma in force "19~5" becomes "19,5" and "19^5" becomes "19.5"; with a point the two
    // swap. So one row covers the own and the other mark in both runs of the test.
    const QChar own = trinor::SystemDecimalSeparator();
    // Each sign gives way to a single character, so positions in the text stay the same;
    // typed_keys relies on this for its caret and selection.
    return QString(text).replace(u'~', own).replace(u'^', own == u',' ? u'.' : u',');
}

// Empties the field, then enters the text by the chosen way. Emptying first means a mark or a
// minus left from an earlier text cannot make the field refuse the new one. The two clipboard ways
// overwrite the clipboard and leave it so.
void Put(TNumberEdit* field, Entry entry, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    switch (entry) {
    case Entry::Typed:
        // toLatin1 gives a null character for anything outside Latin-1, so typed texts must keep
        // to Latin-1; the rows with Cyrillic letters or the long minus go through the clipboard.
        for (QChar c : text)
            QTest::keyClick(field, c.toLatin1());
        break;
    case Entry::Keypad:
        for (QChar c : text) {
            // Whatever is not a mark is taken for a digit: '7' gives Key_0 + 7, which is Key_7. A
            // letter or a sign would come out as some unrelated key, so keypad rows hold digits
            // and marks alone.
            const Qt::Key key = c == u'.'   ? Qt::Key_Period
                                : c == u',' ? Qt::Key_Comma
                                            : Qt::Key(Qt::Key_0 + (c.unicode() - u'0'));
            QTest::keyClick(field, key, Qt::KeypadModifier);
        }
        break;
    case Entry::CtrlV:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::Paste:
        QGuiApplication::clipboard()->setText(text);
        // Called directly, paste() sends no key press, so handling of Ctrl+V in the key events
        // alone would not be enough to pass the rows that come this way.
        field->paste();
        break;
    }
}

// The figure is named by the number of the enum's value, so the key follows the enum if its values
// are reordered. figure() and advice() put their own prefixes before it.
const QString InputMaxFigure = QStringLiteral("input%1").arg(int(trinor::design::Input::InputMax));
const QString FixInputMax = QStringLiteral("Исправьте поле «Входное напряжение, наибольшее, В».");
const QString SwitchOn = QStringLiteral("limitAtSwitchOn");
// Written with a comma and "~"; it must go through Numbers before it is compared with the window's
// text.
const QString At19_5 = QStringLiteral("при разности 19,5~В");
// A one and 399 zeros, that is 1e399: past the largest double (about 1.8e308) without any exponent
// in the text.
const QString FourHundredDigits = QStringLiteral("1") + QString(399, u'0');

// The width a line edit leaves for its text, as QLineEdit::paintEvent lays it out.
int TextRoom(const QLineEdit* field)
{
    // initFrom fills in the widget's state, font and direction; the rectangle, frame width and
    // sunken state set below are what the style needs besides to place the contents.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->contentsRect();
    // A field without a frame gets zero here, or the style would take off a border that is not
    // drawn.
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    // Takes off the field's own text margins and then two pixels at each side: contents 100 px
    // wide with no margins leave 96 px for the text.
    return contents.marginsRemoved(field->textMargins()).width() - 2 * 2;
}

// The width a list leaves for its current item's text, as QCommonStyle draws its label.
int TextRoom(const QComboBox* box)
{
    // The style is asked for the part beside the arrow, so the arrow and the frame do not count as
    // room. Whether the box is editable or framed changes that part, hence both are copied from
    // it.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    return box->style()
               ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
               .width() -
           2;  // the label keeps a pixel from each side
}

}  // namespace

// Lets addColumn and QFETCH carry these types. The macro specialises a Qt template, so it has to
// stand at global scope, after the unnamed namespace that holds Entry.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(std::optional<double>)

class CheckFieldsTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;

private slots:
    // Checks that the program really runs under the separator the environment names; a failure
    // here stops the remaining tests, which would otherwise pass twice under the same mark. The
    // variable must be set and not empty, since its first byte is read.
    void initTestCase()
    {
        QCOMPARE(trinor::SystemDecimalSeparator(),
                 QChar::fromLatin1(qgetenv("TRINOR_EXPECT_SEPARATOR").at(0)));
    }
    // Runs before each data row as well as each plain test, so every row starts from newly opened
    // windows and no text or choice carries over.
    void init()
    {
        ui.open();
        ui.calculateWorkedExample();
        QVERIFY(ui.openCheck());
        // Without a load current there would be no switch-on figure to name the 19.5 V, and the
        // rows for accepted numbers look there.
        ui.type(ui.check()->inputs->loadCurrent, QStringLiteral("500"));
    }
    void cleanup() { ui.close(); }

    // Rows for accepted numbers look for the voltage in the switch-on figure, which shows that the
    // number reached the calculation; rows for refused ones look at the input's own figure, which
    // says what is wrong.
    void largest_input_voltage_as_entered_data()
    {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("entered");  // see Marks
        QTest::addColumn<QString>("holds");    // "," the separator in force
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("says");  // what the figure holds
        QTest::newRow("19.5 typed with the own mark is used") << Entry::Typed << "19~5"
                                                              << "19,5" << SwitchOn << At19_5;
        // With a comma in force the keys are "19.5" and the field shows "19,5": the mark is
        // changed on entry and not merely understood when read.
        QTest::newRow("19.5 typed with the other mark shows the own and is used")
            << Entry::Typed << "19^5"
            << "19,5" << SwitchOn << At19_5;
        // This row and the next give the keypad's key as a point and as a comma. Under either
        // separator one of them is the other mark, which has to be turned into the own one.
        QTest::newRow("keypad decimal key giving a point is the separator")
            << Entry::Keypad << "19.5"
            << "19,5" << SwitchOn << At19_5;
        QTest::newRow("keypad decimal key giving a comma is the separator")
            << Entry::Keypad << "19,5"
            << "19,5" << SwitchOn << At19_5;
        // The first "^" becomes the separator; the "~" and "^" after it come when the field
        // already has one, and both are dropped.
        QTest::newRow("a second mark of either kind is refused") << Entry::Typed << "19^5~^"
                                                                 << "19,5" << SwitchOn << At19_5;
        QTest::newRow("19.5 pasted with Ctrl+V with the other mark is used")
            << Entry::CtrlV << "19^5"
            << "19,5" << SwitchOn << At19_5;
        QTest::newRow("19.5 pasted with Ctrl+V with the own mark is used")
            << Entry::CtrlV << "19~5"
            << "19,5" << SwitchOn << At19_5;
        QTest::newRow("19.5 pasted from the menu with the other mark is used")
            << Entry::Paste << "19^5"
            << "19,5" << SwitchOn << At19_5;
        // The space, the tab and the line end are all taken off, leaving the same text as if it
        // were typed.
        QTest::newRow("a spreadsheet cell pasted loses its spaces and line end")
            << Entry::CtrlV << " 19^5\t\n"
            << "19,5" << SwitchOn << At19_5;
        // 1.95e1 is 19.5, so the figure has to match that of the plain number although the field
        // keeps the exponent as written.
        QTest::newRow("an exponent typed is used") << Entry::Typed << "1^95e1"
                                                   << "1,95e1" << SwitchOn << At19_5;
        // 1950E-2 is 19.5 too. The text has no decimal mark and the capital E stays, so the field
        // holds the same under both separators.
        QTest::newRow("a negative exponent pasted is used") << Entry::CtrlV << "1950E-2"
                                                            << "1950E-2" << SwitchOn << At19_5;
        QTest::newRow("1e400 typed is too large") << Entry::Typed << "1e400"
                                                  << "1e400" << InputMaxFigure << "слишком большое";
        QTest::newRow("1e400 pasted is too large")
            << Entry::Paste << "1e400"
            << "1e400" << InputMaxFigure << "слишком большое";
        QTest::newRow("a 400-digit number typed is too large")
            << Entry::Typed << FourHundredDigits << FourHundredDigits << InputMaxFigure
            << "слишком большое";
        QTest::newRow("a 400-digit number pasted is too large")
            << Entry::CtrlV << FourHundredDigits << FourHundredDigits << InputMaxFigure
            << "слишком большое";
        // The value overflows to minus infinity, and the sign decides the wording: below zero, not
        // too large.
        QTest::newRow("minus 1e400 is below zero") << Entry::Typed << "-1e400"
                                                   << "-1e400" << InputMaxFigure << "меньше нуля";
        // This number is finite, so the refusal cannot rest on a test for infinity alone. Its
        // point is written as such, and the field turns it into the separator in force.
        QTest::newRow("the largest double is too large but a number")
            << Entry::CtrlV << "1.7976931348623157e308"
            << "1,7976931348623157e308" << InputMaxFigure << "слишком большое";
        QTest::newRow("a letter typed after the exponent is refused")
            << Entry::Typed << "1e400x"
            << "1e400" << InputMaxFigure << "слишком большое";
        // Pasting keeps letters that typing would refuse, so the user sees what was pasted and is
        // told it is not a number. The mark is still turned into the own one.
        QTest::newRow("a number with its unit pasted is not a number")
            << Entry::CtrlV << "19^5 В"
            << "19,5 В" << InputMaxFigure << "не число";
        // With both marks there is no telling which is the decimal one, so the text is left
        // untouched and not guessed at as 1.0195 or 1019.5.
        QTest::newRow("a number with both marks pasted is not a number")
            << Entry::CtrlV << "1,019.5"
            << "1,019.5" << InputMaxFigure << "не число";
    }
    void largest_input_voltage_as_entered()
    {
        QFETCH(Entry, entry);
        QFETCH(QString, entered);
        QFETCH(QString, holds);
        QFETCH(QString, figure);
        QFETCH(QString, says);
        TNumberEdit* field = ui.check()->inputs->vinMax;
        Put(field, entry, Marks(entered));
        // Texts with both marks are shown as pasted.
        QCOMPARE(field->text(), holds.contains(u'.') ? holds : Local(holds));
        // The found text is printed on failure, as contains() by itself would not show what the
        // window said.
        QVERIFY2(ui.figure(figure).contains(Numbers(says)), qPrintable(ui.figure(figure)));
        if (figure == InputMaxFigure) {
            // The advice is the same for too large, below zero and not a number; the reason itself
            // stands in the figure.
            QCOMPARE(ui.advice(figure), FixInputMax);
            // The copied check names the field with what is wrong with it.
            const QString named = QStringLiteral("Входное напряжение, наибольшее, В: ") + says;
            // Looks for a line that begins with the caption and the reason, so the same words in
            // the middle of another line do not count. The reasons hold no numbers or "~", hence
            // no Numbers here.
            const QStringList lines = ui.check()->PlainText().split(u'\n');
            QVERIFY2(std::any_of(lines.begin(), lines.end(),
                                 [&named](const QString& line) { return line.startsWith(named); }),
                     qPrintable(named));
        }
        QVERIFY(ui.boxes->boxes.isEmpty());
    }

    // Value() has to keep four outcomes apart: nothing given (no value), a number, a number beyond
    // a double (infinity with its sign) and a text that is no number (NaN).
    void a_field_reads_as_the_model_takes_it_data()
    {
        constexpr double Infinity = std::numeric_limits<double>::infinity();
        QTest::addColumn<QString>("pasted");  // see Marks
        QTest::addColumn<std::optional<double>>("reads");
        QTest::newRow("empty is not given") << "" << std::optional<double>();
        QTest::newRow("spaces only are not given") << "  " << std::optional<double>();
        QTest::newRow("the own mark") << "19~5" << std::optional(19.5);
        QTest::newRow("the other mark") << "19^5" << std::optional(19.5);
        // 2.5e-3 is 0.0025: the other mark is understood before an exponent too.
        QTest::newRow("an exponent with a mark") << "2^5e-3" << std::optional(0.0025);
        QTest::newRow("the largest double, exactly")
            << "1.7976931348623157e308" << std::optional(std::numeric_limits<double>::max());
        // The next step past the largest double would be 2^1024, about 1.79769313486231591e308,
        // and halfway to it is about 1.79769313486231581e308. The text lies just under that, so it
        // rounds down to the largest double; the next row, ending in 9, lies above and overflows.
        QTest::newRow("just below halfway past it rounds to it")
            << "1.7976931348623158e308" << std::optional(std::numeric_limits<double>::max());
        QTest::newRow("just past halfway is infinity")
            << "1.7976931348623159e308" << std::optional(Infinity);
        QTest::newRow("1e400 is infinity") << "1e400" << std::optional(Infinity);
        QTest::newRow("a 400-digit number is infinity")
            << FourHundredDigits << std::optional(Infinity);
        QTest::newRow("minus 1e400 is minus infinity") << "-1e400" << std::optional(-Infinity);
        // U+2212, the typographic minus, has to be read like the hyphen, so that a number copied
        // from a shown text can be pasted back.
        QTest::newRow("our own minus sign pasted") << "\u22121e400" << std::optional(-Infinity);
        // Underflow gives a zero that counts as entered, unlike the empty field, which has no
        // value.
        QTest::newRow("below the smallest double is zero") << "1e-400" << std::optional(0.0);
        QTest::newRow("a minus alone is not a number")
            << "-" << std::optional(std::numeric_limits<double>::quiet_NaN());
        QTest::newRow("an exponent without digits is not a number")
            << "1e" << std::optional(std::numeric_limits<double>::quiet_NaN());
        QTest::newRow("a word is not a number")
            << "много" << std::optional(std::numeric_limits<double>::quiet_NaN());
    }
    // Goes by the clipboard throughout, since key by key the field would refuse some of these
    // texts, such as the word.
    void a_field_reads_as_the_model_takes_it()
    {
        QFETCH(QString, pasted);
        QFETCH(std::optional<double>, reads);
        TNumberEdit* field = ui.check()->inputs->vinMax;
        Put(field, Entry::CtrlV, Marks(pasted));
        const std::optional<double> value = field->Value();
        // Compared before the value is used: a mismatch ends the test here, so the dereferences
        // below always have a value.
        QCOMPARE(value.has_value(), reads.has_value());
        // NaN is unequal even to itself, so these rows need isnan; infinities compare equal and go
        // with the numbers below.
        if (reads && std::isnan(*reads))
            QVERIFY2(std::isnan(*value), qPrintable(QString::number(*value)));
        else if (reads)  // exactly: the rows lie on the largest double
            QVERIFY2(*value == *reads, qPrintable(QString::number(*value, 'g', 17)));
    }

    // Each row sets a text with a caret or selection and then types keys; what the field refuses
    // is dropped and the following keys still arrive. So "holds" shows which keys were let
    // through.
    void typed_keys_data()
    {
        QTest::addColumn<QString>("start");  // "|" the caret, "[...]" a selection
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("holds");
        // The first minus stands at the start and is kept; the second comes after the 1 and is
        // dropped.
        QTest::newRow("minus only first") << "|"
                                          << "-1-"
                                          << "-1";
        QTest::newRow("minus put before a number") << "|15"
                                                   << "-"
                                                   << "-15";
        // Letting the 2 in would give "2-15", with the minus no longer first.
        QTest::newRow("no digit before the minus") << "|-15"
                                                   << "2"
                                                   << "-15";
        // The first e finds no digit before it and is dropped; after the 1 the second e is taken,
        // giving "1e", which is allowed as a number still being typed.
        QTest::newRow("exponent only after a digit") << "|"
                                                     << "e1e"
                                                     << "1e";
        QTest::newRow("no exponent after the separator alone") << "|"
                                                               << "~e"
                                                               << "~";
        QTest::newRow("one exponent") << "|"
                                      << "2e3e"
                                      << "2e3";
        // The plus follows the e at once and is kept; the minus follows the 3 and is dropped.
        QTest::newRow("sign of the exponent right after it") << "|"
                                                             << "2e+3-"
                                                             << "2e+3";
        QTest::newRow("minus sign of the exponent") << "|"
                                                    << "2^5E-3"
                                                    << "2~5E-3";
        QTest::newRow("no separator in the exponent") << "|"
                                                      << "2e3^"
                                                      << "2e3";
        QTest::newRow("no plus before the number") << "|"
                                                   << "+5"
                                                   << "5";
        QTest::newRow("letters and spaces refused") << "|"
                                                    << "1a b2x"
                                                    << "12";
        // The selected separator is about to go, so the new mark is not a second one. The filter
        // must judge the text without the selection.
        QTest::newRow("the other mark replaces a selected separator") << "12[~]5"
                                                                      << "^"
                                                                      << "12~5";
        QTest::newRow("a mark where the separator stays elsewhere is refused") << "12~5|"
                                                                               << "^"
                                                                               << "12~5";
        // "e5" can get in by pasting but not by typing. Digits must still be taken there, or the
        // user could not correct the text key by key.
        QTest::newRow("digits mend a pasted text that is no number") << "e5|"
                                                                     << "1"
                                                                     << "e51";
    }
    void typed_keys()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, holds);
        TNumberEdit* field = ui.check()->inputs->vinMax;
        // The text without its caret and brackets; none of these signs may be part of a row's real
        // text.
        const QString plain = Marks(start).remove(u'|').remove(u'[').remove(u']');
        field->setFocus();
        QGuiApplication::clipboard()->setText(plain);
        field->selectAll();
        // Pasted and not typed, so that a row can start from a text the key filter would refuse,
        // such as "e5".
        field->paste();
        // For "12[~]5" the brackets are at 2 and 4, so the selection starts at 2 and is 4 - 2 - 1
        // = 1 character long. The opening bracket or the caret bar is the first sign removed, so
        // its index is also the position in the field.
        if (start.contains(u'['))
            field->setSelection(start.indexOf(u'['), start.indexOf(u']') - start.indexOf(u'[') - 1);
        else
            field->setCursorPosition(start.indexOf(u'|'));
        for (QChar c : Marks(keys))
            QTest::keyClick(field, c.toLatin1());
        QCOMPARE(field->text(), Marks(holds));
    }

    void the_main_entry_keeps_its_own_filter()
    {
        // Not a field of the check: an exponent stays refused there; the other mark is the
        // separator, as in the fields.
        ui.form->ed1->setFocus();
        ui.form->ed1->selectAll();
        QTest::keyClick(ui.form->ed1, Qt::Key_Backspace);
        // The e is dropped and the 3 after it still arrives, so 1.5e3 ends as 1.53 with the
        // separator in force.
        for (QChar c : Marks(QStringLiteral("1^5e3")))
            QTest::keyClick(ui.form->ed1, c.toLatin1());
        QCOMPARE(ui.form->ed1->text(), Marks(QStringLiteral("1~53")));
    }

    // An empty regulation leaves the transformer's section closed, and the diode is then not
    // looked at.
    void fields_keep_their_size_however_small_the_window_data()
    {
        QTest::addColumn<bool>("voltage");
        QTest::addColumn<QString>("regulation");  // empty: the input voltages typed
        QTest::addColumn<QString>("diode");
        QTest::newRow("voltage regulator's fields") << true << QString() << QString();
        QTest::newRow("current regulator's fields") << false << QString() << QString();
        // From the transformer, with the rows its lists add: the measured no-load voltage and
        // one's own diode, or the datasheet's figure.
        QTest::newRow("the stage's fields, measured, own diodes")
            << true << QStringLiteral("измерена без нагрузки") << QStringLiteral("свои");
        QTest::newRow("the stage's fields, by the datasheet, current regulator")
            << false << QStringLiteral("по документации") << QStringLiteral("1N5822");
    }
    void fields_keep_their_size_however_small_the_window()
    {
        QFETCH(bool, voltage);
        QFETCH(QString, regulation);
        QFETCH(QString, diode);
        // init has already calculated a voltage regulator, so only the current regulator needs a
        // new calculation, made with the check window already open.
        if (!voltage) {
            ui.click(ui.form->RadioButton2);
            ui.enter(QStringLiteral("100"));
            ui.calculate();
        }
        TDesignCheckForm* check = ui.check();
        if (!regulation.isEmpty()) {
            auto list = [check](const char* name) {
                return check->inputs->findChild<QComboBox*>(QString::fromLatin1(name));
            };
            // The source comes first: the two lists after it belong to the stage that this choice
            // opens.
            ui.choose(list("vinSource"), QStringLiteral("от трансформатора"));
            ui.choose(list("stageRegulation"), regulation);
            ui.choose(list("stageDiode"), diode);
            // Long figures, the largest the fields hold in practice.
            for (const char* name : {"stagePrimary", "stageSecondary", "stageNoLoad",
                                     "stageMeasuredAt", "stageDatasheet", "stageCapacitorVoltage"})
                if (auto* field = check->inputs->findChild<TNumberEdit*>(name);
                    field->isVisibleTo(check))
                    ui.type(field, Marks(QStringLiteral("238~75")));
            // Shown for both ways of giving the regulation, so it is taken through field(), which
            // fails the test if it is hidden; the loop above skips the fields that the mode hides.
            ui.type(ui.field("stageCapacitance"), QStringLiteral("100000"));
        }
        check->resize(1, 1);  // as small as its minimum lets it be
        // The layout may settle only after some events, and the minimum size can change with it,
        // so the comparison is repeated until the two agree or the time runs out.
        QTRY_COMPARE(check->size(), check->minimumSize());
        QCoreApplication::processEvents();
        TCheckInputs* inputs = check->inputs;
        // Collects the names in the order of Fields(), for the comparison with the table at the
        // end.
        QStringList shown;
        for (QWidget* field : inputs->Fields()) {
            if (!field->isVisibleTo(check))
                continue;
            const QString name = field->objectName();
            shown << name;
            // Measured with the field's own font, which need not be the window's.
            const QFontMetrics metrics(field->font());
            QVERIFY2(field->height() >= metrics.height(),
                     qPrintable(QStringLiteral("%1: %2 px high, its font %3 px")
                                    .arg(name)
                                    .arg(field->height())
                                    .arg(metrics.height())));
            if (auto* box = qobject_cast<QComboBox*>(field)) {
                // Goes through every item and not just the current one, as a choice must not be
                // cut off after the window has been made small.
                for (int i = 0; i < box->count(); ++i)
                    QVERIFY2(TextRoom(box) >= metrics.horizontalAdvance(box->itemText(i)),
                             qPrintable(name + u' ' + box->itemText(i)));
            } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
                // The placeholder shows while the field is empty and the text once it is filled,
                // so the field needs room for whichever is longer.
                QVERIFY2(TextRoom(edit) >= metrics.horizontalAdvance(edit->placeholderText()),
                         qPrintable(name + u' ' + edit->placeholderText()));
                QVERIFY2(TextRoom(edit) >= metrics.horizontalAdvance(edit->text()),
                         qPrintable(name + u' ' + edit->text()));
            } else if (auto* button = qobject_cast<QAbstractButton*>(field)) {
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(name));
            }
            // Its caption whole beside it.
            if (auto* label = inputs->findChild<QLabel*>(name + QStringLiteral("Label"))) {
                // A label narrower than its text would be cut off. Captions are found by the
                // field's name with "Label" added; a field without such a label skips this part.
                QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                         qPrintable(label->text()));
                // Both rectangles are brought into the window's coordinates, since the two widgets
                // may have different parents.
                const QRect caption(label->mapTo(check, QPoint()), label->size());
                const QRect box(field->mapTo(check, QPoint()), field->size());
                // The caption must end left of the field and share some height with it. A caption
                // at rows 10 to 29 and a field at 8 to 31 pass (10 < 31 and 8 < 29); one at 40 to
                // 59 lies below the field and fails.
                QVERIFY2(caption.right() < box.left() && caption.top() < box.bottom() &&
                             box.top() < caption.bottom(),
                         qPrintable(label->text()));
            }
        }
        // The note under the input voltages wraps only where their fields would.
        if (!regulation.isEmpty())
            QCOMPARE(inputs->findChild<QLabel*>(QStringLiteral("vinNote"))->width(),
                     inputs->vinMin->width());
        // Every field the table asks for in the mode (TO-220 has a heatsink), and «Своя
        // микросхема...» under the chip list.
        QStringList asked;
        // Read after the lists were chosen, because which rows are shown depends on those choices.
        const trinor::design::CheckInputs lists = inputs->Read();
        for (const trinor::check::InputField& row : trinor::check::InputFields())
            if (trinor::check::ShownIn(row, voltage, true, trinor::design::Source::MainWindow,
                                       &lists)) {
                // The two buttons have no row of their own in the table, so their names are added
                // right after the row they follow in the window.
                asked << row.objectName.toString();
                if (row.objectName == u"chip")
                    asked << QStringLiteral("ownChipButton");
                if (row.objectName == u"stageMainsDown")
                    asked << QStringLiteral("strictMains");
            }
        // Compares names and order together: a field missing, one too many or one out of its place
        // fails.
        QCOMPARE(shown, asked);
        // Every package of every chip fits the list, whichever chip is chosen.
        ui.choose(inputs->chip, QStringLiteral("LM117"));
        // Confirms that the chip's choice has refilled the package list; the window stays small,
        // so the list's width must already do for the new packages.
        QCOMPARE(inputs->package->currentText(), QStringLiteral("TO-3"));
        const QFontMetrics metrics(inputs->package->font());
        // Measures the names from the table and not from the list, which would show only the
        // packages of the chosen chip.
        for (const trinor::design::PackageRow& row : trinor::design::PackageRows())
            QVERIFY2(TextRoom(inputs->package) >=
                         metrics.horizontalAdvance(QString::fromUtf8(row.name)),
                     row.name);
    }
};

// Supplies a main() with the application object that widgets need. The moc file is included after
// it because the class with Q_OBJECT is defined in this source file and must be complete by then.
QTEST_MAIN(CheckFieldsTest)
#include "test_check_fields.moc"

// The entry box: its key filter through real key events, and its number.
#include "DecimalSeparator.h"
#include "OnlyDigitLbEdit.h"
#include "TrinorError.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Rows write the separator as a comma; this puts in the system's own, so the same rows serve
// either decimal mark.
QString Local(QString text) { return text.replace(u',', trinor::SystemDecimalSeparator()); }

}  // namespace

// Drives the box by key events, input method commits and direct text changes, with a fresh box
// under a shown parent for each test. Typed and composed characters go through the filter; the
// number tests use setText(), which bypasses it, so Number() also meets text the filter would
// refuse.
class OnlyDigitLbEditTest : public QObject {
    Q_OBJECT

    QWidget* parent = nullptr;
    TOnlyDigitLbEdit* edit = nullptr;

    void type(const QString& keys)
    {
        // Each character is its own press and release, sent as a Latin-1 key; characters outside
        // Latin-1 cannot be typed this way.
        for (QChar c : keys)
            QTest::keyClick(edit, c.toLatin1());
    }

private slots:
    void init()
    {
        parent = new QWidget;
        edit = new TOnlyDigitLbEdit(parent);
        edit->setGeometry(8, 85, 121, 21);
        parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(parent));
    }
    void cleanup() { delete parent; }

    void typed_keys_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits pass") << ""
                                     << "0123456789"
                                     << "0123456789";
        QTest::newRow("minus into an empty box") << ""
                                                 << "-5"
                                                 << "-5";
        QTest::newRow("minus after text is refused") << "5"
                                                     << "-"
                                                     << "5";
        QTest::newRow("second minus is refused") << ""
                                                 << "--1"
                                                 << "-1";
        QTest::newRow("one separator") << ""
                                       << "12,6"
                                       << "12,6";
        // The separator is refused but the 7 behind it still passes, so a refused key drops out
        // without stopping the ones that follow.
        QTest::newRow("second separator is refused") << "12,6"
                                                     << ",7"
                                                     << "12,67";
        // A typed E is refused like other letters, although Number() understands an exponent in
        // text that was set directly.
        QTest::newRow("letters and spaces are refused") << ""
                                                        << "1a b2E+"
                                                        << "12";
        // ~ : the other decimal mark, taken as the separator in force.
        QTest::newRow("the other mark is the separator") << ""
                                                         << "3~3"
                                                         << "3,3";
        QTest::newRow("the other mark after a separator is refused") << "12,6"
                                                                     << "~7"
                                                                     << "12,67";
        QTest::newRow("the other mark first") << ""
                                              << "~5"
                                              << ",5";
    }
    void typed_keys()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        edit->setText(Local(start));
        edit->end(false);
        const QChar other = trinor::SystemDecimalSeparator() == u',' ? u'.' : u',';
        // Local() has to run before ~ is replaced: where the system uses a point, ~ stands for a
        // comma, and Local() would turn it into the separator, leaving the other mark untested.
        type(Local(keys).replace(u'~', other));
        QCOMPARE(edit->text(), Local(expected));
    }

    void digits_go_in_anywhere_and_the_filter_reads_the_whole_text()
    {
        edit->setText(Local("12,6"));
        edit->home(false);
        type(QStringLiteral("9"));
        QCOMPARE(edit->text(), Local("912,6"));
        type(Local(","));  // the caret is before the separator, still refused
        QCOMPARE(edit->text(), Local("912,6"));
        edit->selectAll();
        type(QStringLiteral("-"));  // text present, so refused even over a selection
        QCOMPARE(edit->text(), Local("912,6"));
    }

    void backspace_and_enter_pass_and_enter_reaches_the_owner()
    {
        QSignalSpy keys(edit, &TOnlyDigitLbEdit::KeyPress);
        edit->setText(QStringLiteral("12"));
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("1"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, 'x');
        // Each of the three keys raises KeyPress, the refused x included; the argument is what the
        // filter left of the key, with a null character for a refusal.
        QCOMPARE(keys.size(), 3);
        QCOMPARE(keys.at(0).at(0).value<QChar>(), QChar(u'\b'));
        QCOMPARE(keys.at(1).at(0).value<QChar>(), QChar(u'\r'));
        QCOMPARE(keys.at(2).at(0).value<QChar>(), QChar(u'\0'));  // refused
    }

    void characters_arriving_together_are_filtered_one_by_one()
    {
        QSignalSpy keys(edit, &TOnlyDigitLbEdit::KeyPress);
        // A key that types several characters at once (a compose sequence, a macro key).
        QKeyEvent several(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, Local("1a,2,b-"));
        QApplication::sendEvent(edit, &several);
        // Of the seven characters 1, the first comma and 2 stay. The letters go, the second comma
        // finds one in the text, and the minus finds the box not empty.
        QCOMPARE(edit->text(), Local("1,2"));
        // One signal for each character of the event, kept or refused, not one for the event.
        QCOMPARE(keys.size(), 7);
        // Text committed by an input method.
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("x 3-"));
        QApplication::sendEvent(edit, &composed);
        QCOMPARE(edit->text(), Local("1,23"));
    }

    void caption_follows_the_box()
    {
        QLabel* label = edit->EditLabel();
        edit->hide();
        QVERIFY(label->isHidden());
        edit->show();
        QVERIFY(!label->isHidden());
        QWidget other;
        // The caption is a separate widget beside the box, so it has to be moved to the new parent
        // along with it.
        edit->setParent(&other);
        QCOMPARE(label->parentWidget(), &other);
        // The box is now a child of other; deleting it by hand takes it off that parent, so other
        // does not delete it again.
        delete edit;  // takes its caption along
        QVERIFY(other.findChildren<QLabel*>().isEmpty());
        edit = nullptr;
    }

    void number_reads_the_text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("expected");
        QTest::addColumn<QString>("textAfter");
        QTest::newRow("decimal") << "12,6" << 12.6f << "12,6";
        QTest::newRow("empty reads 0 and stays empty") << "" << 0.0f << "";
        QTest::newRow("minus alone reads 0 and is cleared") << "-" << 0.0f << "";
        // A lone separator is kept where a lone minus is cleared, though both read 0.
        QTest::newRow("separator alone reads 0 and stays") << "," << 0.0f << ",";
        QTest::newRow("pasted words read 0 and are cleared") << "двенадцать" << 0.0f << "";
        // 38 nines are just under 1e38, below the largest float of about 3.4e38; 39 nines exceed
        // it and belong to the throwing test below.
        QTest::newRow("38 digits fit a float") << QString(38, u'9') << 1e38f << QString(38, u'9');
        // 309 nines are near 1e309, above the largest double of about 1.8e308, so they count as
        // unreadable text and not as a number too large.
        QTest::newRow("309 digits, beyond a double, read 0 and are cleared")
            << QString(309, u'9') << 0.0f << "";
        QTest::newRow("an exponent beyond a double reads 0 and is cleared")
            << "1e400" << 0.0f << "";
    }
    void number_reads_the_text()
    {
        QFETCH(QString, text);
        QFETCH(float, expected);
        QFETCH(QString, textAfter);
        edit->setText(Local(text));
        // Number() may clear the box, so the text is compared only after the call.
        QCOMPARE(edit->Number(), expected);
        QCOMPARE(edit->text(), Local(textAfter));
    }

    void number_beyond_single_precision_throws_and_keeps_the_text_data()
    {
        QTest::addColumn<QString>("text");
        // These rows lie between the float and the double range: readable as a number, but too
        // large for single precision, so the text is neither read as 0 nor cleared.
        QTest::newRow("39 digits") << QString(39, u'9');
        QTest::newRow("308 digits, the most a double holds") << QString(308, u'9');
        QTest::newRow("an exponent a double still holds") << "1e308";
    }
    void number_beyond_single_precision_throws_and_keeps_the_text()
    {
        QFETCH(QString, text);
        edit->setText(text);
        QVERIFY_THROWS_EXCEPTION(trinor::NumberTooLargeError, edit->Number());
        QCOMPARE(edit->text(), text);
    }

    void setting_the_number_writes_its_text_and_raises_the_change()
    {
        QSignalSpy changes(edit, &QLineEdit::textChanged);
        edit->SetNumber(12.5f);
        QCOMPARE(edit->text(), Local("12,5"));
        QCOMPARE(changes.size(), 1);
    }

    void caption_sits_above_the_box()
    {
        edit->SetCaption(QStringLiteral("Требуемое выходное напряжение, В."));
        QLabel* label = edit->EditLabel();
        QCOMPARE(label->parentWidget(), parent);
        QCOMPARE(label->x(), edit->x());
        QVERIFY(label->geometry().bottom() < edit->y());
        QVERIFY(label->width() >= label->sizeHint().width());
        // The label is a sibling of the box, so Qt does not pass the disabled state on by itself;
        // the box has to.
        edit->setEnabled(false);
        QVERIFY(!label->isEnabled());
    }
};

QTEST_MAIN(OnlyDigitLbEditTest)
#include "test_onlydigitlbedit.moc"

// The main window's entry under the decimal mark a user's keyboard or habit gives: "." and ","
// both type the separator in force, on the main keys and on the keypad, so that 3.3 is 3,3 and
// not 33. Typed into the real main window under a decimal comma and under a decimal point.
#include "../mainwindow/MainWindowFixture.h"

#include <QStandardPaths>

namespace {

// A text written with "~" for the separator in force and "^" for the other decimal mark.
QString Marks(const QString& text)
{
    const QChar own = trinor::SystemDecimalSeparator();
    return QString(text).replace(u'~', own).replace(u'^', own == u',' ? u'.' : u',');
}

}  // namespace

class EntryMarksTest : public QObject {
    Q_OBJECT

    MainWindowFixture ui;

    // What the main window shows after a calculation.
    QStringList shown()
    {
        return QStringList{ui.form->ed1->text(), ui.form->st1->text(), ui.form->st2->text(),
                           ui.form->st3->text()}
               << ui.report();
    }

    void typeKeys(const QString& keys, bool keypad)
    {
        ui.form->ed1->setFocus();
        ui.form->ed1->selectAll();
        QTest::keyClick(ui.form->ed1, Qt::Key_Backspace);
        for (const QChar c : keys) {
            if (keypad)
                QTest::keyClick(ui.form->ed1, c.toLatin1(), Qt::KeypadModifier);
            else
                QTest::keyClick(ui.form->ed1, c.toLatin1());
        }
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(trinor::SystemDecimalSeparator(),
                 QChar::fromLatin1(qgetenv("TRINOR_EXPECT_SEPARATOR").at(0)));
    }
    void init() { ui.open(); }
    void cleanup() { ui.close(); }

    void either_mark_types_the_separator_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<QString>("keys");      // "^" the other mark, "~" the one in force
        QTest::addColumn<QString>("expected");  // the entry's text, "~" the separator
        QTest::newRow("3^3 V") << false << false << "3^3"
                               << "3~3";
        QTest::newRow("3^3 V on the keypad") << false << true << "3^3"
                                             << "3~3";
        QTest::newRow("12~6 V as before") << false << false << "12~6"
                                          << "12~6";
        QTest::newRow("a second mark of either kind is refused") << false << false << "12~6^7~8"
                                                                 << "12~678";
        QTest::newRow("the mark first") << false << false << "^5"
                                        << "~5";
        QTest::newRow("1^5 mA") << true << false << "1^5"
                                << "1~5";
    }
    void either_mark_types_the_separator()
    {
        QFETCH(bool, current);
        QFETCH(bool, keypad);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        if (current)
            ui.click(ui.form->RadioButton2);
        typeKeys(Marks(keys), keypad);
        QCOMPARE(ui.form->ed1->text(), Marks(expected));
        QTest::keyClick(ui.form->ed1, Qt::Key_Return);
        const QStringList typedWithOther = shown();
        QStringList boxes;  // a warning for a figure out of range, as for the separator
        for (const SeenBox& box : ui.boxes->boxes)
            boxes << box.text;

        // The same figures as the separator typed itself.
        ui.close();
        ui.open();
        if (current)
            ui.click(ui.form->RadioButton2);
        ui.form->ed1->setFocus();
        ui.form->ed1->selectAll();
        QTest::keyClick(ui.form->ed1, Qt::Key_Backspace);
        for (const QChar c : Marks(expected))
            QTest::keyClick(ui.form->ed1, c.toLatin1());
        QTest::keyClick(ui.form->ed1, Qt::Key_Return);
        QCOMPARE(typedWithOther, shown());
        QStringList again;
        for (const SeenBox& box : ui.boxes->boxes)
            again << box.text;
        QCOMPARE(boxes, again);
    }
};

QTEST_MAIN(EntryMarksTest)
#include "test_entry_marks.moc"

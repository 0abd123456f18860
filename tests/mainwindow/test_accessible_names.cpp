// What a screen reader names each field by, read from the real widgets through Qt's
// accessibility interfaces: every input of the main window and of the design check, whichever
// resistors it checks, is named by its caption, not by the value it holds.
#include "../designcheck/DesignCheckFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>

namespace {

// The names a screen reader has for a widget: its own, then those of the labels that label it
// (on Linux a list's own name is its current value, and its caption comes by the relation).
QStringList SpokenNames(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return {};
    QStringList names{face->text(QAccessible::Name)};
    for (const auto& [label, relation] : face->relations(QAccessible::Label))
        names << label->text(QAccessible::Name);
    names.removeAll(QString());
    return names;
}

// The value a field shows, which names nothing.
QString ValueOf(QWidget* widget)
{
    if (auto* box = qobject_cast<QComboBox*>(widget))
        return box->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        return memo->toPlainText();
    return {};
}

// The fields a user reaches with the keyboard in a window, those shown.
QList<QWidget*> Inputs(QWidget* window)
{
    QList<QWidget*> inputs;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisibleTo(window) && widget->focusPolicy() != Qt::NoFocus &&
            (qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget) ||
             qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QAbstractButton*>(widget)) &&
            !qobject_cast<QComboBox*>(widget->parentWidget()))  // a list's own entry
            inputs << widget;
    return inputs;
}

// The fields among them a screen reader could name only by what they hold.
QStringList Unnamed(QWidget* window)
{
    QStringList unnamed;
    for (QWidget* widget : Inputs(window)) {
        QStringList names = SpokenNames(widget);
        names.removeAll(ValueOf(widget));
        if (names.isEmpty())
            unnamed << widget->objectName();
    }
    return unnamed;
}

}  // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT

    DesignCheckFixture ui;

private slots:
    void init() { ui.open(); }
    void cleanup() { ui.close(); }

    void the_main_windows_fields_carry_their_captions_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");  // the label beside it, or nothing
        QTest::addColumn<QString>("name");
        QTest::newRow("entry") << "ed1"
                               << "ed1Label"
                               << "Требуемое выходное напряжение, В.";
        QTest::newRow("R2 list") << "cb1"
                                 << "lb3"
                                 << "Номинал R2, Ом.";
        QTest::newRow("report") << "mm1"
                                << ""
                                << "Итог расчёта";
    }
    void the_main_windows_fields_carry_their_captions()
    {
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(QString, name);
        ui.calculate();  // the report and the schematic filled in
        auto* widget = ui.form->findChild<QWidget*>(field);
        QVERIFY(widget);
        QVERIFY2(SpokenNames(widget).contains(name), qPrintable(SpokenNames(widget).join(u'|')));
        if (!caption.isEmpty()) {
            auto* label = ui.form->findChild<QLabel*>(caption);
            QVERIFY(label);
            QCOMPARE(label->text(), name);
            QCOMPARE(label->buddy(), widget);
        }
    }

    void no_field_of_the_main_window_is_named_by_its_value()
    {
        QCOMPARE(Unnamed(ui.form.get()), QStringList());
        ui.calculate();
        QCOMPARE(Unnamed(ui.form.get()), QStringList());
    }

    // Each source shows its own fields: the series lists beside «Резисторы» among them.
    void no_field_of_the_check_is_named_by_its_value_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("lists");  // the lists that source shows, with their names
        QTest::newRow("main window")
            << "из главного окна"
            << QStringList{"source=Резисторы", "chip=Микросхема", "package=Корпус",
                           "vinSource=Входное напряжение"};
        QTest::newRow("own") << "свои"
                             << QStringList{"source=Резисторы", "ownSeries=Ряд для подсказок",
                                            "chip=Микросхема", "package=Корпус",
                                            "vinSource=Входное напряжение"};
        QTest::newRow("bench supply")
            << "регулируемый выход"
            << QStringList{"source=Резисторы", "rangeSeries=Ряд Rf", "chip=Микросхема",
                           "package=Корпус", "vinSource=Входное напряжение"};
    }
    void no_field_of_the_check_is_named_by_its_value()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, lists);
        ui.calculate();
        QVERIFY(ui.openCheck());
        TCheckInputs* inputs = ui.check()->inputs;
        ui.choose(inputs->source, source);
        QStringList shown;
        for (QComboBox* box : inputs->findChildren<QComboBox*>())
            if (box->isVisibleTo(ui.check()))
                shown << box->objectName() + u'=' + box->accessibleName();
        QCOMPARE(shown, lists);
        // Each list and number field is labelled by its caption too.
        for (QWidget* widget : Inputs(inputs)) {
            if (qobject_cast<QAbstractButton*>(widget))
                continue;
            const QString caption = widget->accessibleName() + u':';
            QVERIFY2(SpokenNames(widget).contains(caption), qPrintable(widget->objectName()));
        }
        QCOMPARE(Unnamed(ui.check()), QStringList());
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "test_accessible_names.moc"

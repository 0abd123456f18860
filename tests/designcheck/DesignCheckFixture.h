// The main window with its design check window, driven through their widgets.
#pragma once

#include "../mainwindow/MainWindowFixture.h"
#include "../support/ShownText.h"
#include "BandPicture.h"
#include "CheckInputs.h"
#include "DesignCheckForm.h"
#include "DigitEdit.h"
#include "FigurePanel.h"
#include "VerdictLabel.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>

// Texts written with decimal commas and "~" for the no-break space between a number and its
// unit, as they are shown: the separator in force, the commas of the words kept (Local would
// turn them all).
inline QString Numbers(const QString& text) { return Shown(text); }

inline QStringList Numbers(QStringList lines)
{
    for (QString& line : lines)
        line = Numbers(line);
    return lines;
}

class DesignCheckFixture : public MainWindowFixture {
public:
    // A label's text as the eye reads it: without the invisible word joiners that keep a unit
    // from breaking at its slash.
    static QString Seen(QString text) { return text.remove(QChar(0x2060)); }

    TDesignCheckForm* check() const
    {
        return dynamic_cast<TDesignCheckForm*>(form->DesignCheckForm);
    }

    // F3 from the entry, as a user presses it after a calculation.
    TDesignCheckForm* openCheck()
    {
        form->activateWindow();
        [[maybe_unused]] bool active = QTest::qWaitForWindowActive(form.get());
        form->ed1->setFocus();
        QTest::keyClick(form->ed1, Qt::Key_F3);
        // Under the offscreen platform the new window is not made active by itself.
        if (check()) {
            check()->activateWindow();
            active = QTest::qWaitFor([this] { return QApplication::activeWindow() == check(); });
        }
        return check();
    }

    // The worked example: 5 V, R2 240 Ohm, series E96.
    void calculateWorkedExample()
    {
        click(form->RadioButton6);
        enter(QStringLiteral("5"));
        calculate();
    }

    // Replaces a field's text by typing, with the separator in force.
    static void type(TDigitEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        for (QChar c : Numbers(text))
            QTest::keyClick(field, c.toLatin1());
    }

    // Chooses an item of a list with the keyboard.
    static void choose(QComboBox* box, const QString& item)
    {
        const int index = box->findText(item);
        QVERIFY2(index >= 0, qPrintable(item));
        box->setFocus();
        while (box->currentIndex() != index)
            QTest::keyClick(box, index > box->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    }

    QLabel* label(const QString& name) const { return check()->findChild<QLabel*>(name); }

    // Clicks a figure's «Взять»; fails the test when the figure shows none.
    void take(const QString& key) const
    {
        auto* button = check()->findChild<QPushButton*>(QStringLiteral("take_") + key);
        QVERIFY2(button && button->isVisibleTo(check()), qPrintable(key));
        // A click lands where the button is on the screen: scrolled into view first, as a user
        // would, since a real screen (wine's) hits whatever covers it.
        for (QWidget* up = button->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up))
                area->ensureWidgetVisible(button);
        QCoreApplication::processEvents();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // A number field of the check's inputs that is shown; fails the test when it is not.
    TNumberEdit* field(const char* name) const
    {
        auto* found = check()->inputs->findChild<TNumberEdit*>(QString::fromLatin1(name));
        [&] { QVERIFY2(found && found->isVisibleTo(check()), name); }();
        return found;
    }

    // The value shown for a figure; "(none)" when the window shows no such figure.
    QString figure(const QString& key) const
    {
        const QLabel* shown = label(QStringLiteral("figure_") + key);
        return shown && shown->isVisibleTo(check()) ? Seen(shown->text())
                                                    : QStringLiteral("(none)");
    }

    std::optional<trinor::check::Verdict> verdict(const QString& key) const
    {
        auto* shown = check()->findChild<TVerdictLabel*>(QStringLiteral("verdict_") + key);
        if (!shown || !shown->isVisibleTo(check()))
            return std::nullopt;
        return shown->Shown();
    }

    QString advice(const QString& key) const
    {
        const QLabel* shown = label(QStringLiteral("advice_") + key);
        return shown && shown->isVisibleTo(check()) ? Seen(shown->text()) : QString();
    }
};

inline const char* VerdictName(std::optional<trinor::check::Verdict> verdict)
{
    if (!verdict)
        return "none";
    switch (*verdict) {
    case trinor::check::Verdict::Fine: return "fine";
    case trinor::check::Verdict::Caution: return "caution";
    case trinor::check::Verdict::Problem: return "problem";
    }
    return "?";
}

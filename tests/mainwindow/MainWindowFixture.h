// A main window on the real program folder, driven through its widgets.
#pragma once

#include "../support/ModalAnswerer.h"
#include "CheckSettings.h"
#include "DecimalSeparator.h"
#include "OnlyDigitLbEdit.h"
#include "SchematicPicture.h"
#include "Trinor_Unit.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

// Texts are written with "," and shown with the separator in force.
inline QString Local(QString text) { return text.replace(u',', trinor::SystemDecimalSeparator()); }

inline QStringList Local(QStringList lines)
{
    for (QString& line : lines)
        line = Local(line);
    return lines;
}

class MainWindowFixture {
public:
    std::unique_ptr<ModalAnswerer> boxes;
    std::unique_ptr<TForm1> form;

    void open(const QString& baseDir = QStringLiteral(TRINOR_STAGE_DIR))
    {
        // Each test starts as a first run: no check inputs kept from the one before.
        const auto settings = trinor::UserSettings();
        settings->remove(QLatin1String(trinor::CheckInputsKey));
        settings->remove(QLatin1String(trinor::CheckInputsVersionKey));
        boxes = std::make_unique<ModalAnswerer>();
        form = std::make_unique<TForm1>(baseDir);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void close()
    {
        form.reset();
        boxes.reset();
    }

    // Replaces the entry's text by typing, as a user does.
    void enter(const QString& text)
    {
        form->ed1->setFocus();
        form->ed1->selectAll();
        QTest::keyClick(form->ed1, Qt::Key_Backspace);
        for (QChar c : Local(text))
            QTest::keyClick(form->ed1, c.toLatin1());
    }

    void calculate() { QTest::mouseClick(form->BitBtn1, Qt::LeftButton); }

    void click(QRadioButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Shift+F12 in the main window, the file chosen in the report's save dialog.
    QString saveReportAs(const QString& path)
    {
        boxes->onFileDialog = [path](QFileDialog* dialog) { ChooseFile(dialog, path); };
        QApplication::setActiveWindow(form.get());
        QTest::keyClick(form.get(), Qt::Key_F12, Qt::ShiftModifier);
        return path;
    }

    // Chooses an R2 in the list with the keyboard, as a user does.
    void chooseR2(const QString& value)
    {
        QVERIFY(form->cb1->findText(value) >= 0);
        form->cb1->setFocus();
        const Qt::Key step =
            form->cb1->findText(value) > form->cb1->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
        while (form->cb1->currentText() != value)
            QTest::keyClick(form->cb1, step);
    }

    QStringList report() const
    {
        const QString text = form->mm1->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(u'\n');
    }
};

inline const QString Separator = [] {
    QString line = QStringLiteral("-");
    for (int i = 1; i < 42; ++i)
        line += QStringLiteral(" -");
    return line;
}();

inline const QString VoltageWarning = QStringLiteral(
    "Пожалуйста, ВНИМАТЕЛЬНО! прочтите информацию о микросхеме (Файл -> Информация о LM317 "
    "(PDF)) - такого выходного напряжения данная микросхема не обеспечит.");
inline const QString CurrentWarning = QStringLiteral(
    "Пожалуйста, ВНИМАТЕЛЬНО! прочтите информацию о микросхеме (Файл -> Информация о LM317 "
    "(PDF)) - такого выходного тока данная микросхема не обеспечит.");

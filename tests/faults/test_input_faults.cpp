// Faults that reach the main window from outside its key filter: text pasted into the entry,
// a folder or file that refuses the report.
#include "../mainwindow/MainWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// Shown as its characters in the label's own font: one line, as wide as the text.
void VerifyShownLiterally(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    const QSize shown = label->sizeHint();
    QVERIFY2(shown.width() >= metrics.horizontalAdvance(label->text()),
             qPrintable(QStringLiteral("%1 px wide").arg(shown.width())));
    QVERIFY2(shown.height() < 2 * metrics.height(),
             qPrintable(QStringLiteral("%1 px high").arg(shown.height())));
}

}  // namespace

class InputFaultsTest : public QObject {
    Q_OBJECT

    MainWindowFixture ui;
    TForm1* form() { return ui.form.get(); }

    // Puts `text` into the entry as a paste does: past the key filter, replacing it all.
    void paste(const QString& text, bool throughClipboard)
    {
        form()->ed1->setFocus();
        form()->ed1->selectAll();
        if (throughClipboard) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(form()->ed1, Qt::Key_V, Qt::ControlModifier);
        } else {
            form()->ed1->insert(text);
        }
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { ui.open(); }
    void cleanup() { ui.close(); }

    void pasted_text_is_read_on_enter_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("throughClipboard");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("boxTitle");  // empty: no box
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("entryAfter");
        QTest::addColumn<QString>("exactR1");

        const QString warning = QStringLiteral("Warning");
        QTest::newRow("letters, voltage, clipboard")
            << false << true << "abc" << warning << VoltageWarning << "12,6"
            << "";
        QTest::newRow("letters, voltage, inserted")
            << false << false << "abc" << warning << VoltageWarning << "12,6"
            << "";
        QTest::newRow("letters, current")
            << true << true << "abc" << warning << CurrentWarning << "100"
            << "";
        QTest::newRow("number with its unit")
            << false << true << "12,6 В" << warning << VoltageWarning << "12,6"
            << "";
        QTest::newRow("two separators")
            << false << true << "1,2,6" << warning << VoltageWarning << "12,6"
            << "";
        QTest::newRow("minus after digits")
            << true << true << "15-" << warning << CurrentWarning << "100"
            << "";
        QTest::newRow("spaces only")
            << false << false << "   " << warning << VoltageWarning << "12,6"
            << "";
        // What typing cannot give but a paste can, and the conversion reads.
        QTest::newRow("exponent form")
            << false << true << "1,5E1" << QString() << QString() << "1,5E1"
            << "2640 Ом";
        QTest::newRow("spaces around")
            << true << true << "  125  " << QString() << QString() << "  125  "
            << "10 Ом";
        // Too large even for a double: no number at all, refused like letters.
        QTest::newRow("exponent too large for a double")
            << false << true << "1E400" << warning << VoltageWarning << "12,6"
            << "";
        QTest::newRow("lowercase exponent too large for a double, current")
            << true << false << "1e400" << warning << CurrentWarning << "100"
            << "";
        QTest::newRow("309 digits, too many for a double")
            << false << true << QString(309, u'9') << warning << VoltageWarning << "12,6"
            << "";
        // A double holds it, single precision does not: the overflow is reported.
        QTest::newRow("308 digits overflow single precision")
            << false << true << QString(308, u'9') << QStringLiteral("Тринор")
            << QStringLiteral("Число «%1» слишком велико.").arg(QString(308, u'9'))
            << QString(308, u'9') << "";
    }
    void pasted_text_is_read_on_enter()
    {
        QFETCH(bool, current);
        QFETCH(bool, throughClipboard);
        QFETCH(QString, pasted);
        QFETCH(QString, boxTitle);
        QFETCH(QString, boxText);
        QFETCH(QString, entryAfter);
        QFETCH(QString, exactR1);
        if (current)
            ui.click(form()->RadioButton2);

        paste(Local(pasted), throughClipboard);
        QCOMPARE(form()->ed1->text(), Local(pasted));  // a paste is not filtered
        QTest::keyClick(form()->ed1, Qt::Key_Return);

        if (boxTitle.isEmpty()) {
            QVERIFY(ui.boxes->boxes.isEmpty());
        } else {
            QCOMPARE(ui.boxes->boxes.size(), 1);
            QCOMPARE(ui.boxes->boxes[0].title, boxTitle);
            QCOMPARE(ui.boxes->boxes[0].text, Local(boxText));
        }
        QCOMPARE(form()->ed1->text(), Local(entryAfter));
        QCOMPARE(form()->st1->text(), Local(exactR1));
        QCOMPARE(ui.report().isEmpty(), exactR1.isEmpty());
        QCOMPARE(form()->focusWidget(), form()->ed1);  // where the focus goes back
    }

    // Keys whose text QLineEdit would insert although it is no digit: with Alt or Meta held
    // (a letter, or AltGr on some systems), or invisible characters a layout can send.
    void keys_typing_other_characters_are_refused_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("Alt and a letter") << int(Qt::Key_E) << int(Qt::AltModifier) << "e";
        QTest::newRow("Meta and a letter") << int(Qt::Key_A) << int(Qt::MetaModifier) << "a";
        QTest::newRow("Ctrl+Alt and a letter")
            << int(Qt::Key_A) << int(Qt::ControlModifier | Qt::AltModifier) << "a";
        QTest::newRow("zero-width joiner") << int(Qt::Key_unknown) << 0 << "\u200d";
        QTest::newRow("zero-width joiner with Ctrl")
            << int(Qt::Key_unknown) << int(Qt::ControlModifier) << "\u200d";
        QTest::newRow("soft hyphen") << int(Qt::Key_unknown) << 0 << "\u00ad";
        QTest::newRow("private-use character") << int(Qt::Key_unknown) << 0 << "\ue000";
        QTest::newRow("two characters in one key") << int(Qt::Key_unknown) << 0 << "ab";
    }
    void keys_typing_other_characters_are_refused()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        form()->ed1->setFocus();
        form()->ed1->end(false);
        QTest::sendKeyEvent(QTest::Click, form()->ed1, Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form()->ed1->text(), Local("12,6"));
    }

    // A key or an input method can deliver several characters at once; Enter and Backspace
    // among them act or are refused, but never land in the text as characters.
    void control_characters_among_others_stay_out_of_the_entry_data()
    {
        QTest::addColumn<bool>("inputMethod");
        QTest::addColumn<QString>("text");
        QTest::newRow("carriage return in a key") << false << "5\r";
        QTest::newRow("backspace in a key") << false << "5\b";
        QTest::newRow("input method committing a carriage return") << true << "5\r";
        QTest::newRow("input method committing a backspace") << true << "\b5";
    }
    void control_characters_among_others_stay_out_of_the_entry()
    {
        QFETCH(bool, inputMethod);
        QFETCH(QString, text);
        form()->ed1->setFocus();
        form()->ed1->end(false);
        if (inputMethod) {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(form()->ed1, &commit);
        } else {
            QTest::sendKeyEvent(QTest::Click, form()->ed1, Qt::Key_unknown, text, Qt::NoModifier);
        }
        const QString entry = form()->ed1->text();
        for (const QChar c : entry)
            QVERIFY2(c.unicode() >= 0x20,
                     qPrintable(
                         QStringLiteral("U+%1 in the entry").arg(c.unicode(), 4, 16, QChar(u'0'))));
        QVERIFY(ui.boxes->boxes.isEmpty());
    }

    // Markup in the entry is text like any other: the schematic shows it as it was pasted.
    void pasted_markup_is_shown_literally_on_the_schematic()
    {
        paste(QStringLiteral("<h1>12</h1>"), true);
        QCOMPARE(form()->Label2->text(), QStringLiteral("<h1>12</h1> В"));
        VerifyShownLiterally(form()->Label2);
    }

    void labels_of_the_entry_and_the_results_show_markup_literally_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("the output voltage on the schematic") << "Label2";
        QTest::newRow("R2 on the schematic") << "lb8";
        QTest::newRow("R1 on the schematic") << "lb9";
        QTest::newRow("the exact R1") << "st1";
        QTest::newRow("the nominal R1") << "st2";
        QTest::newRow("the output with the nominal R1") << "st3";
    }
    void labels_of_the_entry_and_the_results_show_markup_literally()
    {
        QFETCH(QString, name);
        auto* label = form()->findChild<QLabel*>(name);
        QVERIFY(label);
        label->setText(QStringLiteral("<h1>12</h1>"));
        VerifyShownLiterally(label);
    }

    void report_refused_by_the_folder_is_reported_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("read-only file") << false;
    }
    void report_refused_by_the_folder_is_reported()
    {
        QFETCH(bool, readOnlyFolder);
#ifdef Q_OS_WIN
        // There the file's read-only attribute refuses the replace; a folder's does not stop
        // new files, and a folder refusing them takes an access list the test cannot make.
        if (readOnlyFolder)
            QSKIP("a read-only folder takes an access list on Windows");
#else
        if (geteuid() == 0)
            QSKIP("root writes whatever the permissions say");
#endif
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("отчёт.txt"));
        if (readOnlyFolder) {
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        } else {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("keep me\n");
            old.close();
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        }
        const auto writable = qScopeGuard([&folder] {
            QFile::setPermissions(folder.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });

        ui.calculate();
        ui.boxes->onFileDialog = [path](QFileDialog* dialog) { ChooseFile(dialog, path); };
        QTest::keyClick(form(), Qt::Key_F12, Qt::ShiftModifier);

        // A replaced file is asked about first; then the refusal comes in the error box.
        const SeenBox& refusal = ui.boxes->boxes.constLast();
        QCOMPARE(ui.boxes->boxes.size(), readOnlyFolder ? 1 : 2);
        QCOMPARE(refusal.title, QStringLiteral("Тринор"));
        QCOMPARE(refusal.icon, QMessageBox::Critical);
        QVERIFY2(refusal.text.contains(QStringLiteral("отчёт.txt")), qPrintable(refusal.text));
        QVERIFY2(refusal.text.endsWith(u'.'), qPrintable(refusal.text));
        const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, readOnlyFolder ? QStringList() : QStringList{QStringLiteral("отчёт.txt")});
        if (!readOnlyFolder) {
            QFile kept(path);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("keep me\n"));
        }
        QVERIFY(!form()->SaveDialog1->history().contains(folder.path()));
    }
};

QTEST_MAIN(InputFaultsTest)
#include "test_input_faults.moc"

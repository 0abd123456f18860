// The About window as a user meets it: shown modally over its owner, its texts and build
// settings, the account number ready to copy, the thanks line under the mouse, the help
// button and the way it closes.
#include "../support/DesktopStandIns.h"
#include "AboutSettings.h"
#include "AboutUnit.h"
#include "HelpFixture.h"
#include "HelpWindow.h"
#include "IReference.h"
#include "ModalDriver.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

namespace {

QString Setting(const char8_t* text) { return QString::fromUtf8(text); }

// QLabel draws its text with the WindowText role of its palette, so this is the colour the user
// sees on a label.
QColor FontColor(const QWidget* control) { return control->palette().color(QPalette::WindowText); }

// Everything the window shows, to compare one opening with the next.
QStringList Texts(const TAboutForm& about)
{
    // findChildren searches the whole tree, so labels inside the panels are included. The object
    // name goes in front of each text, so that a failed comparison tells which label differs.
    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>())
        texts << label->objectName() + u'=' + label->text() + u'|' + label->toolTip();
    // The memo's selection is listed beside its text, so an opening that lost the selection would
    // differ from the one before.
    texts << about.Memo1->toPlainText() << about.Memo1->textCursor().selectedText()
          << about.Button1->text() << about.windowTitle();
    return texts;
}

}  // namespace

// Each test gets a new main window and About window from init() and loses them in cleanup(); only
// the temporary folder with its help file is shared. Tests of modal behaviour call exec(), which
// blocks, so a ModalDriver made beforehand acts on the window from its timer and closes it. The
// other tests use ShowModeless() or look at the hidden window.
class AboutTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Ends with a slash, because the help file's name is appended to it directly.
    QString baseDir;
    QWidget* mainWindow = nullptr;
    // Belongs to mainWindow, which deletes it; a test that replaces it must give the new one the
    // same owner.
    TAboutForm* about = nullptr;

    // A user's click on "Дополнительно".
    void ClickMore() { QTest::mouseClick(about->Button1, Qt::LeftButton); }

    // Shows the window without a modal loop, for what does not need one. The offscreen
    // platform knows no stacking order and gives the mouse to the first window under it,
    // so the main window steps aside.
    void ShowModeless()
    {
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        mainWindow->setGeometry(0, 0, 60, 40);
        // If the two still overlapped, simulated mouse moves could reach the main window, and the
        // hover tests would wait for a change that never comes.
        QVERIFY(!mainWindow->frameGeometry().intersects(about->frameGeometry()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        baseDir = dir.path() + u'/';
        // The file has three topics, so topic 2, which the button opens, has enough text after it
        // to scroll its heading to the top.
        QVERIFY(WriteHelpFile(baseDir));
    }

    void init()
    {
        // The main window stands in the middle of the screen; the About window is made
        // hidden after it, as at start-up.
        mainWindow = new QWidget;
        // A fixed place and size give the centring test a known target, with room around the 497
        // by 251 About window.
        mainWindow->setGeometry(100, 80, 700, 500);
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
        about = new TAboutForm(baseDir, mainWindow);
        // Making the form must not show it; otherwise it would appear together with the main
        // window at start-up.
        QVERIFY(!about->isVisible());
    }
    void cleanup()
    {
        // The help window outlives the About window, so it is closed and its deferred deletion
        // carried out here. Without this the next test would find the old window, and its count of
        // help windows would be wrong.
        CloseHelpWindow();
        // Deletes the About window too, as its child, so the pointer to it is cleared next.
        delete mainWindow;
        about = nullptr;
        // A window left open by one test could take the mouse or the modal state from the next, so
        // it is reported here by its object name.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }

    void the_window_has_a_fixed_size_and_only_a_close_button()
    {
        QCOMPARE(about->windowTitle(), QStringLiteral("О программе"));
        // Equal size, minimum and maximum are what keep the user from resizing the window.
        QCOMPARE(about->size(), QSize(497, 251));
        QCOMPARE(about->minimumSize(), QSize(497, 251));
        QCOMPARE(about->maximumSize(), QSize(497, 251));
        const Qt::WindowFlags flags = about->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(about->font().pointSize(), 8);
        QCOMPARE(about->font().families().value(0), QStringLiteral("MS Sans Serif"));
    }

    // Qt Test runs this function first and then the test of the same name once for each row. The
    // rectangles are relative to each control's parent, not to the window: Label1 starts at (2, 2)
    // inside Panel2 and is 19 high, so Label2 follows at y = 21.
    void controls_sit_where_designed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Panel1") << "Panel1" << QRect(8, 8, 481, 233);
        QTest::newRow("Panel2") << "Panel2" << QRect(8, 8, 465, 81);
        QTest::newRow("Label1 at the top of Panel2") << "Label1" << QRect(2, 2, 461, 19);
        QTest::newRow("Label2 below Label1") << "Label2" << QRect(2, 21, 461, 19);
        QTest::newRow("Label4") << "Label4" << QRect(8, 96, 319, 41);
        QTest::newRow("Label7") << "Label7" << QRect(8, 136, 225, 57);
        QTest::newRow("Memo1") << "Memo1" << QRect(104, 176, 89, 17);
        QTest::newRow("Button1") << "Button1" << QRect(360, 200, 97, 25);
    }
    void controls_sit_where_designed()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        auto* control = about->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
    }

    // Only the top left corner is fixed for these labels. Their size depends on the fonts of the
    // machine, so the test compares it with the label's own sizeHint and not with numbers.
    void captions_that_size_themselves_keep_their_place_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("Label5, the thanks heading") << "Label5" << QPoint(344, 152);
        QTest::newRow("Label6, the thanks line") << "Label6" << QPoint(360, 176);
    }
    void captions_that_size_themselves_keep_their_place()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, topLeft);
        auto* label = about->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->pos(), topLeft);
        QCOMPARE(label->size(), label->sizeHint());
    }

    // These captions may grow wider than designed when the font is wide, but they must grow evenly
    // to both sides. Height and top stay as designed.
    void centred_captions_keep_their_centre_and_never_shrink_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("designed");
        QTest::newRow("IReference1, the author") << "IReference1" << QRect(168, 39, 129, 20);
        QTest::newRow("Label3, place and year") << "Label3" << QRect(208, 64, 65, 13);
    }
    void centred_captions_keep_their_centre_and_never_shrink()
    {
        QFETCH(QString, name);
        QFETCH(QRect, designed);
        auto* label = about->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->y(), designed.y());
        QCOMPARE(label->height(), designed.height());
        QVERIFY(label->width() >= designed.width());
        // QRect rounds its centre to a whole pixel, hence the tolerance of 1. IReference1 as
        // designed spans x 168 to 296, centre 232; widened to 140 and moved to x = 162 it spans
        // 162 to 301, centre 231, and passes.
        QVERIFY(qAbs(label->geometry().center().x() - designed.center().x()) <= 1);
        QVERIFY(label->alignment() & Qt::AlignHCenter);
    }

    void every_text_fits_its_box_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"Label1", "Label2", "IReference1", "Label3", "Label4", "Label7", "Label5", "Label6"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void every_text_fits_its_box()
    {
        QFETCH(QString, name);
        auto* label = about->findChild<QLabel*>(name);
        QVERIFY(label);
        QVERIFY(!label->text().isEmpty());
        // A wrapping label has a fixed width and can run out of height; a label on one line can
        // run out of width. Each is measured in the direction in which its text would be cut off.
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            QVERIFY2(needed <= label->height(),
                     qPrintable(QStringLiteral("needs %1 px").arg(needed)));
        } else {
            const QSize needed = label->fontMetrics().size(0, label->text());
            QVERIFY2(needed.width() <= label->width(),
                     qPrintable(QStringLiteral("needs %1 px").arg(needed.width())));
        }
    }

    // The boxes of Label7 and Memo1 overlap by design: the label covers y 136 to 193 and the memo
    // y 176 to 193 from x = 104. So the test compares the memo with the text actually drawn. A
    // line level with the memo starts at x = 8 and has to end within 96 pixels.
    void the_donation_note_runs_clear_of_the_account_number()
    {
        // The memo sits beside the note's last line: lay the note out as the label does.
        QTextLayout layout(about->Label7->text(), about->Label7->font());
        QTextOption wrapping;
        // Has to match the label's own wrapping; with another mode the lines would break at other
        // words and the test would measure a different picture.
        wrapping.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        qreal y = 0;
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the height or the text rectangle is read, because it
            // decides how many words the line takes.
            line.setLineWidth(about->Label7->width());
            line.setPosition(QPointF(0, y));
            y += line.height();
            // naturalTextRect covers just the words, while the line itself is as wide as the label
            // and would hit the memo even where it is blank. The result is rounded outwards and
            // moved from the label's coordinates to those of its parent, which the memo's geometry
            // uses.
            const QRect drawn =
                line.naturalTextRect().toAlignedRect().translated(about->Label7->pos());
            QVERIFY2(!drawn.intersects(about->Memo1->geometry()),
                     qPrintable(QStringLiteral("line %1 runs under the memo").arg(++lines)));
        }
        layout.endLayout();
        // After the last line y is the height of the whole note, so this catches a note with one
        // line too many.
        QVERIFY(y <= about->Label7->height());
    }

    // Texts that a build can set are compared with the constants in trinor::about, the others with
    // literals. A change of a setting therefore needs no change here, a change of a fixed text
    // does.
    void texts_and_build_settings()
    {
        QCOMPARE(about->Label1->text(), Setting(trinor::about::Title));
        QCOMPARE(about->Label2->text(), QStringLiteral("Автор:"));
        QCOMPARE(about->IReference1->text(), Setting(trinor::about::AuthorName));
        // Addres() holds the bare host; the tool tip shows the full address made from it.
        QCOMPARE(about->IReference1->Addres(), Setting(trinor::about::AuthorHost));
        QCOMPARE(about->IReference1->toolTip(),
                 QStringLiteral("http://") + Setting(trinor::about::AuthorHost) + u'/');
        QCOMPARE(about->Label3->text(), Setting(trinor::about::PlaceYear));
        QCOMPARE(about->Label4->text(), QStringLiteral("При обнаружении ошибок в работе "
                                                       "программы просьба сообщать автору."));
        QCOMPARE(about->Label7->text(),
                 QStringLiteral("Мы будем очень признательны если вы поможете разработчикам "
                                "этой программы несколькими рублями. Вот наш кошелёк на "
                                "Яндекс.Деньги:"));
        QCOMPARE(about->Label5->text(), QStringLiteral("Благодарности:"));
        QCOMPARE(about->Label6->text(), Setting(trinor::about::Thanks));
        QCOMPARE(about->Button1->text(), QStringLiteral("Дополнительно"));
        // The comparison above would also hold if title and label were both empty, so an empty
        // title is refused separately.
        QVERIFY(!Setting(trinor::about::Title).isEmpty());
    }

    // families().value(0) is the family the form asked for, not the one the system put in its
    // place, so the test also passes on a machine without these fonts.
    void fonts_and_colours()
    {
        const QString serif = QStringLiteral("Times New Roman CYR");
        QCOMPARE(about->Label1->font().families().value(0), serif);
        QCOMPARE(about->Label1->font().pointSize(), 12);
        QVERIFY(about->Label1->font().bold());
        QVERIFY(about->Label1->font().italic());
        QCOMPARE(about->Label2->font().families().value(0), serif);
        QCOMPARE(about->Label2->font().pointSize(), 12);
        QCOMPARE(about->IReference1->font().families().value(0), serif);
        QCOMPARE(about->IReference1->font().pointSize(), 12);
        QVERIFY(about->IReference1->font().underline());
        QCOMPARE(FontColor(about->IReference1), QColor(Qt::blue));
        QCOMPARE(about->IReference1->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(about->Label5->font().families().value(0), serif);
        QCOMPARE(about->Label5->font().pointSize(), 14);
        QCOMPARE(FontColor(about->Label5), QColor(0x00, 0x00, 0x80));
        QCOMPARE(about->Label6->font().families().value(0), serif);
        QCOMPARE(about->Label6->font().pointSize(), 8);
        QCOMPARE(FontColor(about->Label6), QColor(Qt::black));
        QCOMPARE(about->Label4->font().pointSize(), 8);
        QCOMPARE(about->Label4->font().families().value(0), QStringLiteral("MS Sans Serif"));
    }

    // The number has to be selected from the start, so that the user can copy it without marking
    // it first. The memo is read-only, so typing cannot replace the selection.
    void the_account_number_is_selected_for_copying()
    {
        const QString account = Setting(trinor::about::Account);
        // Anchored at both ends: exactly 13 digits, without spaces or separators that would be
        // copied along with them.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{13}$")).match(account).hasMatch());
        QVERIFY(about->Memo1->isReadOnly());
        QCOMPARE(about->Memo1->toPlainText(), account);
        QCOMPARE(about->Memo1->textCursor().selectedText(), account);
    }

    void opening_twice_shows_the_same_texts_centred_over_the_main_window()
    {
        // Taken while the window is still hidden, so the first opening is also compared with the
        // state in which the form was made.
        const QStringList before = Texts(*about);
        QList<QStringList> seen;
        QList<QPoint> centres;
        for (int opening = 0; opening < 2; ++opening) {
            // The driver must exist before exec(), which does not return until the window closes.
            // A step that returns false is tried again at the next tick, here until the About
            // window is the active modal one.
            ModalDriver driver({[&](QWidget* modal) {
                if (modal != about)
                    return false;
                seen << Texts(*about);
                // Measured while the window is open, since its position over the owner is settled
                // only by showing it.
                centres << about->frameGeometry().center();
                about->close();
                return true;
            }});
            QCOMPARE(about->exec(), int(QDialog::Accepted));
            QVERIFY(!driver.TimedOut());
            // Not timing out is not enough: this shows that the step really ran and that the
            // window was closed by it.
            QVERIFY(driver.Finished());
            QVERIFY(!about->isVisible());
        }
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0], before);
        QCOMPARE(seen[1], before);
        // The sum of the distances in x and y may be 2, which allows one pixel of rounding in each
        // direction.
        for (const QPoint& centre : centres)
            QVERIFY((centre - mainWindow->frameGeometry().center()).manhattanLength() <= 2);
    }

    // A plain QDialog returns Rejected for each of these ways. The form has to turn them all into
    // Accepted, so the rows cover the window's close, the key and the two direct calls.
    void closing_any_way_gives_accepted_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "close";
        QTest::newRow("Escape key") << "escape";
        QTest::newRow("reject") << "reject";
        QTest::newRow("done with a refusal") << "done";
    }
    void closing_any_way_gives_accepted()
    {
        QFETCH(QString, how);
        ModalDriver driver({[&](QWidget* modal) {
            if (modal != about)
                return false;
            if (how == QStringLiteral("close"))
                about->close();
            else if (how == QStringLiteral("escape"))
                QTest::keyClick(about, Qt::Key_Escape);
            else if (how == QStringLiteral("reject"))
                about->reject();
            else
                about->done(QDialog::Rejected);
            return true;
        }});
        QCOMPARE(about->exec(), int(QDialog::Accepted));
        // The stored result is checked as well as the value exec() returned, as a caller may read
        // either.
        QCOMPARE(about->result(), int(QDialog::Accepted));
        QVERIFY(!driver.TimedOut());
        QVERIFY(!about->isVisible());
    }

    void the_thanks_line_grows_red_under_the_mouse_and_returns_when_left()
    {
        ShowModeless();
        QTest::mouseMove(about->Label6, QPoint(5, 5));
        // The hover takes effect through the event loop, so the test retries for a while instead
        // of comparing at once.
        QTRY_COMPARE(about->Label6->font().pointSize(), 12);
        // The line moves from x = 360 to 347, 13 pixels to the left, while its top stays at 176;
        // the larger font needs the room.
        QCOMPARE(about->Label6->x(), 347);
        QCOMPARE(about->Label6->y(), 176);
        QCOMPARE(FontColor(about->Label6), QColor(Qt::red));
        QVERIFY(about->Label6->width() > 94);

        // An empty spot of the panel: below the donation note, which ends at y = 193, and left of
        // the button, which starts at x = 360. The move makes the label get its leave event.
        QTest::mouseMove(about->Panel1, QPoint(20, 215));
        // Waiting for the font alone is enough; position and colour are then expected to be back
        // already.
        QTRY_COMPARE(about->Label6->font().pointSize(), 8);
        QCOMPARE(about->Label6->x(), 360);
        QCOMPARE(about->Label6->y(), 176);
        QCOMPARE(FontColor(about->Label6), QColor(Qt::black));
        about->close();
    }

    // Qt sends no leave event to a window that is hidden under the mouse.
    void the_next_opening_shows_the_hovered_texts_at_rest_data()
    {
        QTest::addColumn<QString>("hovered");
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape with the mouse on the thanks line") << "Label6"
                                                                  << "escape";
        QTest::newRow("close box with the mouse on the thanks line") << "Label6"
                                                                     << "close";
        QTest::newRow("Escape with the mouse on the link") << "IReference1"
                                                           << "escape";
        QTest::newRow("close box with the mouse on the link") << "IReference1"
                                                              << "close";
    }
    void the_next_opening_shows_the_hovered_texts_at_rest()
    {
        QFETCH(QString, hovered);
        QFETCH(QString, how);
        auto* under = about->findChild<QLabel*>(hovered);
        QVERIFY(under);
        ShowModeless();
        QTest::mouseMove(under, QPoint(5, 5));
        // Makes sure that the hover has taken effect before the window closes. Otherwise the test
        // could pass without the state it is about.
        QTRY_COMPARE(FontColor(under), QColor(Qt::red));
        if (how == QStringLiteral("escape"))
            QTest::keyClick(about, Qt::Key_Escape);
        else
            about->close();
        QVERIFY(!about->isVisible());
        // The user moves on and opens the window again with F2.
        QTest::mouseMove(mainWindow, QPoint(10, 10));

        QFont thanksFont;
        QPoint thanksPos;
        QColor thanksColour, linkColour;
        // The values are copied while the window is open, because the test is about what the user
        // sees then. Read after exec(), they could have been put right by the closing.
        ModalDriver driver({[&](QWidget* modal) {
            if (modal != about)
                return false;
            thanksFont = about->Label6->font();
            thanksPos = about->Label6->pos();
            thanksColour = FontColor(about->Label6);
            linkColour = FontColor(about->IReference1);
            about->close();
            return true;
        }});
        QCOMPARE(about->exec(), int(QDialog::Accepted));
        QVERIFY(driver.Finished());
        // These are the values of the label as first made: 8 points, at (360, 176), black.
        QCOMPARE(thanksFont.pointSize(), 8);
        QCOMPARE(thanksPos, QPoint(360, 176));
        QCOMPARE(thanksColour, QColor(Qt::black));
        QCOMPARE(linkColour, QColor(Qt::blue));
    }

    void the_enlarged_thanks_line_stays_clear_of_the_button()
    {
        ShowModeless();
        QTest::mouseMove(about->Label6, QPoint(5, 5));
        QTRY_COMPARE(about->Label6->font().pointSize(), 12);
        // The button's top is at y = 200 and the line's at 176, so the enlarged text may be at
        // most 24 pixels high before the two touch.
        QVERIFY(!about->Label6->geometry().intersects(about->Button1->geometry()));
        // contentsRect leaves out the panel's frame, so the wider text must not run over the
        // border either.
        QVERIFY(about->Panel1->contentsRect().contains(about->Label6->geometry()));
        about->close();
    }

    void the_author_link_opens_the_home_page()
    {
        ShowModeless();
        // Records what catchUrl passes on through the signal, so the test can count the calls and
        // read the address.
        QSignalSpy opened(this, &AboutTest::urlOpened);
        // From here on http addresses opened through QDesktopServices go to catchUrl instead of
        // the desktop. The slot is given by name and looked up while the program runs, so renaming
        // it would not be noticed by the compiler.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "catchUrl");
        QTest::mouseClick(about->IReference1, Qt::LeftButton);
        // Undone before the first check, since a failed check leaves the function at once and the
        // handler would stay for later tests.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).at(0).toUrl(),
                 QUrl(QStringLiteral("http://") + Setting(trinor::about::AuthorHost) + u'/'));
        QVERIFY(about->isVisible());
        about->close();
    }

    void more_opens_help_at_topic_2_and_the_window_stays_open()
    {
        BlockWatch watch(QStringLiteral("HelpWindow"));
        // A filter on the application sees the events of every widget, so it can be in place
        // before the help window exists.
        qApp->installEventFilter(&watch);
        QTextBrowser* help = nullptr;
        // The flags start with the values that fail, so a second step that never ran cannot look
        // like a success.
        bool aboutStillModal = false;
        bool helpBlocked = true;
        QString topHeading;
        ModalDriver driver({[&](QWidget* modal) {
                                if (modal != about)
                                    return false;
                                // Queued, so that the step returns first and the click runs from
                                // the event loop of exec(), as a user's would.
                                QMetaObject::invokeMethod(
                                    about, [&] { ClickMore(); }, Qt::QueuedConnection);
                                return true;
                            },
                            [&](QWidget* modal) {
                                help = FindHelpPage();
                                // The help page needs time to load and scroll, so the step returns
                                // false until heading 2 is at the top. If that never happens, the
                                // driver's deadline of 10 seconds closes the window and TimedOut()
                                // fails the test.
                                if (!help || !help->isVisible() || TopHeading(help) != "Раздел 2")
                                    return false;
                                topHeading = TopHeading(help);
                                // All three values are read before close(), while the About window
                                // is still modal.
                                aboutStillModal = modal == about && about->isVisible();
                                helpBlocked = watch.blocked;
                                about->close();
                                return true;
                            }});
        QCOMPARE(about->exec(), int(QDialog::Accepted));
        qApp->removeEventFilter(&watch);
        QVERIFY(!driver.TimedOut());
        QVERIFY(driver.Finished());
        QVERIFY(help);
        QCOMPARE(topHeading, QStringLiteral("Раздел 2"));
        QVERIFY2(aboutStillModal, "the About window stays open over its owner");
        QVERIFY2(!helpBlocked, "the help window is usable beside the modal About window");
        // The page pointer is still usable here because closing the About window must not delete
        // the help window; cleanup() does that.
        QVERIFY2(help->isVisible(), "the help outlives the About window");
        QCOMPARE(CountHelpWindows(), 1);
    }

    void help_opened_from_the_main_window_moves_to_topic_2()
    {
        trinor::OpenHelpTopic(mainWindow, baseDir, 1);
        QTextBrowser* help = FindHelpPage();
        QVERIFY(help);
        // Waits until topic 1 is really at the top, so that the later move to topic 2 is a visible
        // change.
        QTRY_COMPARE(TopHeading(help), QStringLiteral("Раздел 1"));
        ShowModeless();
        QTest::mouseClick(about->Button1, Qt::LeftButton);
        // The same page object shows that the open window was reused; a closed and newly made one
        // would also give a count of 1.
        QCOMPARE(FindHelpPage(), help);
        QCOMPARE(CountHelpWindows(), 1);
        QTRY_COMPARE(TopHeading(help), QStringLiteral("Раздел 2"));
        QVERIFY(about->isVisible());
        about->close();
    }

    void a_missing_help_file_is_reported_in_the_application_error_box()
    {
        QTemporaryDir empty;
        const QString emptyDir = empty.path() + u'/';
        // The folder is given to the constructor, so a form for an empty folder has to be made
        // anew. It gets mainWindow as its owner, so cleanup() deletes it like the first one.
        delete about;
        about = new TAboutForm(emptyDir, mainWindow);

        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text;
        bool aboutOpenAfterwards = false;
        // Three steps in order: press the button, answer the error box, then look at the About
        // window again and close it.
        ModalDriver driver({[&](QWidget* modal) {
                                if (modal != about)
                                    return false;
                                // The error box waits in an event loop of its own. If the click
                                // ran inside the step, the driver's timer slot would not return,
                                // its timer would not fire again, and nobody would answer the box.
                                QMetaObject::invokeMethod(
                                    about, [&] { ClickMore(); }, Qt::QueuedConnection);
                                return true;
                            },
                            [&](QWidget* modal) {
                                // Until the box is up the active modal window is still the About
                                // window; the cast then gives null and the step is tried again.
                                auto* box = qobject_cast<QMessageBox*>(modal);
                                if (!box)
                                    return false;
                                title = box->windowTitle();
                                icon = box->icon();
                                text = box->text();
                                // Pressed last, after title, icon and text are copied, because it
                                // closes the box.
                                QTest::keyClick(box, Qt::Key_Return);
                                return true;
                            },
                            [&](QWidget* modal) {
                                // While the box is closing it may still be the active modal
                                // window, so this step waits for the About window to be on its own
                                // again.
                                if (modal != about)
                                    return false;
                                aboutOpenAfterwards = about->isVisible();
                                about->close();
                                return true;
                            }});
        QCOMPARE(about->exec(), int(QDialog::Accepted));
        QVERIFY(!driver.TimedOut());
        QVERIFY(driver.Finished());
        QCOMPARE(title, QStringLiteral("Тринор"));
        QCOMPARE(icon, QMessageBox::Critical);
        // The message shows the path in the system's style, with backslashes on Windows, so the
        // expected text is converted in the same way.
        QCOMPARE(text, QStringLiteral("Файл справки «%1» не найден.")
                           .arg(QDir::toNativeSeparators(emptyDir + "Trinor_Help.hlp")));
        QVERIFY(aboutOpenAfterwards);
        // A failed opening must not leave an empty help window behind.
        QCOMPARE(CountHelpWindows(), 0);
    }

signals:
    void urlOpened(const QUrl& url);

public slots:
    // Kept out of the private slots, because Qt Test runs those as tests. It has to stay a slot so
    // that QDesktopServices can call it by name.
    void catchUrl(const QUrl& url) { emit urlOpened(url); }
};

// Makes the QApplication that the widgets need and runs the private slots. The include below it is
// needed because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(AboutTest)
#include "test_about.moc"

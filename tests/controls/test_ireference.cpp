// The link label: its tooltip and link for host names and mail addresses, the fixed
// capacities, its caption, its colours under the mouse and its click.
#include "../support/DesktopStandIns.h"
#include "IReference.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

namespace {

// A host name of exactly `length` characters.
QString Host(int length)
{
    // The fixed ends take 8 characters, so Host(56) holds 48 letters between them; length must be
    // at least 8 for the result to have the length asked for.
    return QStringLiteral("www.") + QString(length - 8, u'a') + QStringLiteral(".org");
}

// A mail address of exactly `length` characters.
QString Mail(int length) { return QString(length - 12, u'm') + QStringLiteral("@example.org"); }

}  // namespace

// Each test gets a fresh parent window and link from init(), while one catcher serves them all.
// SetAddres() sets the tooltip, the link and, if it is empty, the caption; a simulated click then
// reveals the link, which the tests see only as the URL handed to the catcher.
class IReferenceTest : public QObject {
    Q_OBJECT

    QWidget* parent = nullptr;
    TIReference* link = nullptr;
    UrlCatcher catcher;

    QColor FontColor() const { return link->palette().color(QPalette::WindowText); }

    // The label as a user opens it: press and release the left button on it.
    QString ClickAndCatch()
    {
        // Clearing first makes entry 0 the URL of this click. When nothing was opened, value(0)
        // yields an empty QUrl and the result is an empty string.
        catcher.opened.clear();
        QTest::mouseClick(link, Qt::LeftButton);
        return catcher.opened.value(0).toString();
    }

private slots:
    // Routes the three schemes to the catcher's open slot, since a click would otherwise start the
    // desktop's own browser or mail program. The handlers hold for the whole application until
    // cleanupTestCase() takes them back.
    void initTestCase()
    {
        for (const char* scheme : {"http", "mailto", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    }
    void cleanupTestCase()
    {
        for (const char* scheme : {"http", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void init()
    {
        parent = new QWidget;
        parent->resize(400, 100);
        link = new TIReference(parent);
        // The link covers x 20 to 219 and y 30 to 49 of a 400 by 100 window, which leaves free
        // space for moving the mouse off it.
        link->setGeometry(20, 30, 200, 20);
        parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(parent));
        catcher.opened.clear();
    }
    void cleanup() { delete parent; }

    void a_new_label_is_an_underlined_blue_10_point_times_link_with_the_hand()
    {
        QVERIFY(link->font().underline());
        QCOMPARE(link->font().pointSize(), 10);
        // families() returns the names asked for, not the font found, so this holds on a machine
        // without Times New Roman too.
        QCOMPARE(link->font().families().value(0), QStringLiteral("Times New Roman"));
        QCOMPARE(FontColor(), QColor(Qt::blue));
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(link->text().isEmpty());
        QVERIFY(link->toolTip().isEmpty());
        QVERIFY(link->Addres().isEmpty());
    }

    void the_address_is_a_property_a_window_description_can_set()
    {
        // setProperty() returns true only for a declared property; for an unknown name it would
        // add a dynamic one and return false.
        QVERIFY(link->setProperty("Addres", QStringLiteral("example.org")));
        QCOMPARE(link->Addres(), QStringLiteral("example.org"));
        QCOMPARE(link->property("Addres").toString(), QStringLiteral("example.org"));
        QCOMPARE(link->toolTip(), QStringLiteral("http://example.org/"));
    }

    void tooltip_and_link_data()
    {
        QTest::addColumn<QString>("addres");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("opened");

        const QString shortHost = QStringLiteral("example.org");
        QTest::newRow("host name opens the web page it shows")
            << shortHost << shortHost << "http://" + shortHost + "/"
            << "http://" + shortHost + "/";
        const QString shortMail = QStringLiteral("author@example.org");
        QTest::newRow("mail address: tooltip with a space, link without")
            << shortMail << shortMail << "mailto: " + shortMail << "mailto:" + shortMail;

        // "http://" is 7 characters: from 57 on the link loses its "/", then its end.
        QString host = Host(56);
        QTest::newRow("host of 56: link of 64 still ends in /")
            << host << host << "http://" + host + "/"
            << "http://" + host + "/";
        for (int length = 57; length <= 64; ++length) {
            host = Host(length);
            QTest::addRow("host of %d: link cut to 64, tooltip keeps the /", length)
                << host << host << "http://" + host + "/" << ("http://" + host).left(64);
        }
        // The name is cut to 64 first, which already drops ".org"; the prefix then leaves room for
        // 57 of those in the link, while the tooltip reaches 7 + 64 + 1 = 72.
        host = Host(70);
        QTest::newRow("host longer than 64 is cut to 64 everywhere")
            << host << host.left(64) << "http://" + host.left(64) + "/"
            << "http://" + host.left(57);

        QString mail = Mail(57);
        QTest::newRow("mail of 57: link of exactly 64")
            << mail << mail << "mailto: " + mail << "mailto:" + mail;
        mail = Mail(60);
        QTest::newRow("mail of 60: link cut to 64, tooltip whole")
            << mail << mail << "mailto: " + mail << ("mailto:" + mail).left(64);
        // The tooltip prefix with its space is 8 characters, so 8 + 64 = 72; the link prefix is 7
        // and leaves room for 57 characters of the address.
        mail = Mail(64);
        QTest::newRow("mail of 64: tooltip of exactly 72")
            << mail << mail << "mailto: " + mail << ("mailto:" + mail).left(64);
        mail = QStringLiteral("author@") + Host(73);
        QTest::newRow("mail longer than 64 is cut to 64 before the tooltip is made")
            << mail << mail.left(64) << "mailto: " + mail.left(64) << ("mailto:" + mail).left(64);
        // The @ sits at index 64, the first character dropped. Mail or host is thus decided on the
        // kept text, not on the text passed in.
        const QString lateAt = QString(64, u'x') + QStringLiteral("@example.org");
        QTest::newRow("an @ cut off with the end makes a host name")
            << lateAt << lateAt.left(64) << "http://" + lateAt.left(64) + "/"
            << "http://" + lateAt.left(57);
    }
    void tooltip_and_link()
    {
        QFETCH(QString, addres);
        QFETCH(QString, kept);
        QFETCH(QString, tooltip);
        QFETCH(QString, opened);

        link->SetAddres(addres);
        QCOMPARE(link->Addres(), kept);
        QCOMPARE(link->toolTip(), tooltip);
        QVERIFY(link->toolTip().size() <= TIReference::HintCapacity);
        QCOMPARE(ClickAndCatch(), opened);
        QVERIFY(opened.size() <= TIReference::LinkCapacity);
        QCOMPARE(catcher.opened.size(), 1);
    }

    void caption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("addres");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty caption takes the address") << ""
                                                         << "example.org"
                                                         << "example.org";
        const QString longHost = Host(70);
        // The caption comes from the text passed in, not from the kept address, which would be
        // only 64 of these 70 characters.
        QTest::newRow("empty caption takes the whole address, uncut") << "" << longHost << longHost;
        QTest::newRow("a caption of its own is kept") << "Домашняя страница"
                                                      << "example.org"
                                                      << "Домашняя страница";
    }
    void caption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, addres);
        QFETCH(QString, shown);
        // The caption has to be set first, because SetAddres() fills it in only when it finds it
        // empty.
        link->setText(caption);
        link->SetAddres(addres);
        QCOMPARE(link->text(), shown);
    }

    void a_second_address_replaces_tooltip_and_link_but_not_the_caption()
    {
        link->SetAddres(QStringLiteral("first.example.org"));
        // By now the caption holds the first address and is no longer empty, so the second call
        // leaves it.
        link->SetAddres(QStringLiteral("author@example.org"));
        QCOMPARE(link->text(), QStringLiteral("first.example.org"));
        QCOMPARE(link->toolTip(), QStringLiteral("mailto: author@example.org"));
        QCOMPARE(ClickAndCatch(), QStringLiteral("mailto:author@example.org"));
    }

    void turns_red_under_the_mouse_and_blue_when_it_leaves()
    {
        link->SetAddres(QStringLiteral("example.org"));
        QTest::mouseMove(link, QPoint(5, 5));
        // Entering and leaving arrive through the event loop, hence the repeated comparison
        // instead of a single one.
        QTRY_COMPARE(FontColor(), QColor(Qt::red));
        QTest::mouseMove(parent, QPoint(300, 80));
        QTRY_COMPARE(FontColor(), QColor(Qt::blue));
        QTest::mouseMove(link, QPoint(50, 10));
        QTRY_COMPARE(FontColor(), QColor(Qt::red));
    }

    void a_move_over_the_label_colours_it_even_without_entering()
    {
        // The label may already be under the mouse when it appears.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // Sent straight to the label with no Enter event before it; sendEvent() returns after
        // handling, so the colour can be compared at once.
        QApplication::sendEvent(link, &move);
        QCOMPARE(FontColor(), QColor(Qt::red));
    }

    void click_opens_the_link_then_tells_the_owner()
    {
        link->SetAddres(QStringLiteral("example.org"));
        QList<QUrl> openedBeforeSignal;
        // Copies the catcher's list at the moment of the signal; had the signal come before the
        // opening, the copy would be empty.
        connect(link, &TIReference::clicked, this, [&] { openedBeforeSignal = catcher.opened; });
        QSignalSpy clicks(link, &TIReference::clicked);
        QCOMPARE(ClickAndCatch(), QStringLiteral("http://example.org/"));
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(openedBeforeSignal, QList<QUrl>{QUrl(QStringLiteral("http://example.org/"))});
    }

    void only_a_left_click_released_on_the_label_opens_it_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("releaseOutside");
        QTest::newRow("right button") << Qt::RightButton << false;
        QTest::newRow("middle button") << Qt::MiddleButton << false;
        QTest::newRow("left button released beside the label") << Qt::LeftButton << true;
    }
    void only_a_left_click_released_on_the_label_opens_it()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, releaseOutside);
        link->SetAddres(QStringLiteral("example.org"));
        QSignalSpy clicks(link, &TIReference::clicked);
        QTest::mousePress(link, button, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(link, button, Qt::NoModifier,
                            releaseOutside ? QPoint(link->width() + 30, 5) : QPoint(5, 5));
        QCOMPARE(clicks.size(), 0);
        QVERIFY(catcher.opened.isEmpty());
    }

    void an_empty_address_still_opens_and_tells_the_owner()
    {
        QSignalSpy clicks(link, &TIReference::clicked);
        QCOMPARE(ClickAndCatch(), QStringLiteral("http:///"));
        QCOMPARE(clicks.size(), 1);
    }
};

QTEST_MAIN(IReferenceTest)
#include "test_ireference.moc"

/*
 * Builds a fixed-size dialog in code and lets one of its labels react to the mouse. The
 * constructor runs BuildLayout, Connect and FormCreate in that order, because the last two use the
 * control pointers that BuildLayout fills. Mouse events of Label6 reach eventFilter, which
 * switches the label between an enlarged red look and its small black one. Closing goes through
 * done, where FormClose replaces the result code before QDialog hides the window. The controls
 * belong to their Qt parents, so nothing here deletes them.
 */
#include "AboutUnit.h"

#include "DesignColours.h"
#include "DesignFonts.h"

#include "AboutSettings.h"
#include "ErrorBox.h"
#include "HelpWindow.h"
#include "IReference.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text keeps characters such as "<" literal instead of letting QLabel detect rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A centred caption whose text is wider than its box grows evenly to both sides, so a
// long build setting stays readable and centred.
void FitCentred(QWidget* control)
{
    // The size hint follows the current text and font, so callers set both before calling this.
    const int wanted = control->sizeHint().width();
    if (wanted <= control->width())
        return;
    // Label3's box, x 208 and width 65, has its centre at 240; a text 101 wide moves the box to x
    // 190 and the centre stays at 240.
    const QRect box = control->geometry();
    control->setGeometry(box.center().x() - wanted / 2, box.y(), wanted, box.height());
}

}  // namespace

TAboutForm::TAboutForm(QString baseDir, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      FBaseDir(std::move(baseDir))
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("О программе"));
    setFixedSize(497, 251);
    // Children inherit this font and BuildLayout measures texts with it, as FitCentred does for
    // Label3, so it is set first.
    setFont(trinor::SansFont(8));
    BuildLayout();
    Connect();
    FormCreate();
}

void TAboutForm::BuildLayout()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 481, 233);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

    // A lowered outer and a raised inner bevel: the etched box.
    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(8, 8, 465, 81);
    Panel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel2->setLineWidth(1);
    Panel2->setMidLineWidth(0);
    // Read only after the frame style and widths are set: they decide how much the border takes
    // off each side, and the two caption lines are laid out in what remains.
    const QRect inside = Panel2->contentsRect();

    QFont titleFont = trinor::SerifFont(12);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    Label1 = NewLabel(Panel2, "Label1", QString::fromUtf8(trinor::about::Title));
    Label1->setGeometry(inside.x(), inside.y(), inside.width(), 19);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(titleFont);

    Label2 = NewLabel(Panel2, "Label2", QStringLiteral("Автор:"));
    Label2->setGeometry(inside.x(), inside.y() + 19, inside.width(), 19);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setFont(trinor::SerifFont(12));

    IReference1 = new TIReference(Panel2);
    IReference1->setObjectName(QStringLiteral("IReference1"));
    IReference1->setGeometry(168, 39, 129, 20);
    IReference1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont linkFont = trinor::SerifFont(12);
    linkFont.setUnderline(true);
    IReference1->setFont(linkFont);
    IReference1->setText(QString::fromUtf8(trinor::about::AuthorName));
    IReference1->SetAddres(QString::fromUtf8(trinor::about::AuthorHost));
    FitCentred(IReference1);

    Label3 = NewLabel(Panel2, "Label3", QString::fromUtf8(trinor::about::PlaceYear));
    Label3->setGeometry(208, 64, 65, 13);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FitCentred(Label3);

    Label4 = NewLabel(
        Panel1, "Label4",
        QStringLiteral("При обнаружении ошибок в работе программы просьба сообщать автору."));
    Label4->setGeometry(8, 96, 319, 41);
    Label4->setWordWrap(true);

    Label7 = NewLabel(Panel1, "Label7", QString());
    Label7->setGeometry(8, 136, 225, 57);
    Label7->setWordWrap(true);

    Label5 = NewLabel(Panel1, "Label5", QStringLiteral("Благодарности:"));
    Label5->move(344, 152);
    Label5->setFont(trinor::SerifFont(14));
    trinor::PaintText(Label5, trinor::colours::Navy);
    // No layout manages this label, so it is fitted to its text here, once the font is final.
    Label5->adjustSize();

    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(104, 176, 89, 17);
    Memo1->setReadOnly(true);
    // setReadOnly replaces the interaction flags, so keyboard selection has to be enabled after
    // it.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // One line of 13 digits fills the small box only without the usual margins.
    Memo1->document()->setDocumentMargin(1);

    Label6 = NewLabel(Panel1, "Label6", QString::fromUtf8(trinor::about::Thanks));
    Label6->move(360, 176);
    // Sets the resting font, size and colour through the same code the mouse uses. The handler
    // keeps the current y, so the move to 176 must come first.
    Label6MouseLeave();

    Button1 = new QPushButton(QStringLiteral("Дополнительно"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(360, 200, 97, 25);
    // Enter in the memo must not open the help.
    Button1->setAutoDefault(false);
}

void TAboutForm::Connect()
{
    connect(Button1, &QPushButton::clicked, this, &TAboutForm::Button1Click);
    // Without tracking, the label gets move events only while a mouse button is held down.
    Label6->setMouseTracking(true);
    Label6->installEventFilter(this);
}

void TAboutForm::FormCreate()
{
    Label7->setText(
        QStringLiteral("Мы будем очень признательны если вы поможете разработчикам этой программы "
                       "несколькими рублями. Вот наш кошелёк на Яндекс.Деньги:"));
    Memo1->insertPlainText(QString::fromUtf8(trinor::about::Account));
    // Selected, so that the user can copy the number at once.
    Memo1->selectAll();
}

// Overwrites the code through the reference, so exec() returns Accepted even when Escape arrives
// here as Rejected.
void TAboutForm::FormClose(int& result) { result = QDialog::Accepted; }

void TAboutForm::done(int result)
{
    FormClose(result);
    QDialog::done(result);
}

void TAboutForm::Button1Click()
{
    trinor::Guarded(this, [this] { trinor::OpenHelpTopic(this, FBaseDir, 2); });
}

void TAboutForm::Label6MouseMove()
{
    Label6->setFont(trinor::SerifFont(12));
    Label6->adjustSize();
    // The larger text starts 13 pixels left of its resting x of 360. The position is absolute, so
    // repeated move events do not make the label drift.
    Label6->move(347, Label6->y());
    trinor::PaintText(Label6, trinor::colours::Red);
}

void TAboutForm::Label6MouseLeave()
{
    Label6->setFont(trinor::SerifFont(8));
    Label6->adjustSize();
    Label6->move(360, Label6->y());
    trinor::PaintText(Label6, trinor::colours::Black);
}

// A window hidden under the mouse gets no leave event: the next opening would show the
// thanks line still enlarged.
void TAboutForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    Label6MouseLeave();
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label6) {
        // Arriving over the line is a move over it as well.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            Label6MouseMove();
        else if (event->type() == QEvent::Leave)
            Label6MouseLeave();
    }
    // Label6's events are only observed: this code never returns true itself and leaves that
    // decision to the base class.
    return QDialog::eventFilter(watched, event);
}

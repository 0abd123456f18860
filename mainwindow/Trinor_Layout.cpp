// Construction of the main window: controls at their designed places, menu, connections.
#include "DesignColours.h"
#include "DesignFonts.h"
#include "ErrorBox.h"
#include "MenuIcons.h"
#include "OnlyDigitLbEdit.h"
#include "Project.h"
#include "SchematicPicture.h"
#include "Trinor_Unit.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// Names and positions a widget, then returns it with its own type so that creation and placement
// fit in one expression. Coordinates are relative to the parent. Width and height go together:
// with no width the height is ignored and the widget keeps its own size.
template <class Widget>
Widget* Place(Widget* widget, const char* name, int x, int y, int width = -1, int height = -1)
{
    widget->setObjectName(QString::fromLatin1(name));
    if (width < 0)
        widget->move(x, y);
    else
        widget->setGeometry(x, y, width, height);
    return widget;
}

QFrame* Panel(QWidget* parent, const char* name, int x, int y, int width, int height)
{
    auto* panel = Place(new QFrame(parent), name, x, y, width, height);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text, int x, int y, int width,
                int height, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    auto* label = Place(new QLabel(text, parent), name, x, y, width, height);
    label->setAlignment(alignment);
    return label;
}

QLabel* WrappedCaption(QWidget* parent, const char* name, const QString& text, int x, int y,
                       int width, int height)
{
    // Text is centred across but starts at the top, so a caption that wraps to fewer lines leaves
    // its spare room below.
    auto* label = Caption(parent, name, text, x, y, width, height, Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// A schematic label: transparent, maroon, sized to its text.
QLabel* CircuitLabel(QWidget* parent, const char* name, int x, int y, const QString& tip)
{
    auto* label = Place(new QLabel(parent), name, x, y);
    label->setTextFormat(Qt::PlainText);  // it shows what the user typed, markup included
    trinor::PaintText(label, trinor::colours::Maroon);
    label->setToolTip(tip);
    return label;
}

// A result box: centred, fixed size, sunken soft bevel.
QLabel* StaticText(QWidget* parent, const char* name, int x, int y, int width, int height,
                   const QString& tip)
{
    auto* text = Caption(parent, name, QString(), x, y, width, height, Qt::AlignCenter);
    text->setTextFormat(Qt::PlainText);
    text->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    text->setToolTip(tip);
    return text;
}

// The designed width was measured for a narrower bitmap font; a button grows to show its
// whole caption, into the free space on its right.
QRadioButton* Radio(QWidget* parent, const char* name, const QString& text, int x, int y, int width,
                    int height)
{
    auto* button = Place(new QRadioButton(text, parent), name, x, y, width, height);
    // The size hint depends on the font in force now, so the parent must have its font before the
    // button is made. With a designed width of 73 and a hint of 95 the button becomes 95 wide;
    // with a hint of 60 it stays at 73.
    button->resize(std::max(width, button->sizeHint().width()), height);
    return button;
}

// Moves each button of a row right as far as its left neighbour grew, never left of its place.
void KeepRowApart(std::initializer_list<QRadioButton*> row)
{
    constexpr int gap = 2;
    int nextFree = 0;
    for (QRadioButton* button : row) {
        button->move(std::max(button->x(), nextFree), button->y());
        // QRect::right() is the last column inside the button, hence the + 1. A button at 16 that
        // grew to 95 wide has its right at 110, so the next may start at 113: one designed for 104
        // moves to 113, one designed for 184 stays.
        nextFree = button->geometry().right() + 1 + gap;
    }
}

}  // namespace

// Creates the controls and fills the member pointers that Connect() uses, so it has to run before
// Connect(). Each control belongs to its Qt parent, which deletes it. The texts and checks set
// here describe the voltage regulator with series E24.
void TForm1::BuildLayout()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    // No layout manager is used, so the fixed size has to hold all four panels: the right ones end
    // at 296 + 289 = 585 and the lower ones at 256 + 193 = 449. A panel moved or enlarged past 586
    // x 454 would be cut off.
    client->setFixedSize(586, 454);
    // Set before any child exists: children inherit this font, and Radio() measures its captions
    // with it.
    client->setFont(trinor::SansFont(8));
    setCentralWidget(client);

    // The schematic.
    Panel1 = Panel(client, "Panel1", 0, 8, 289, 241);
    Image1 = Place(new trinor::SchematicPicture(Panel1), "Image1", 8, 24, 270, 182);
    Image1->setToolTip(QStringLiteral("Схема стабилизатора"));
    Label1 = Caption(Panel1, "Label1", QStringLiteral("Схема"), 1, 1, 287, 20, Qt::AlignCenter);
    Label1->setFont(trinor::SansFont(12));
    // Starts empty; SwitchMode() writes the circuit's name here.
    lb2 = WrappedCaption(Panel1, "lb2", QString(), 8, 208, 265, 25);
    lb2->setFont(trinor::SansFont(12));
    // The three labels are created after Image1 and so are stacked above it. Their positions count
    // from the corner of Panel1, not of the picture, which covers x 8 to 277 and y 24 to 205.
    lb8 = CircuitLabel(Panel1, "lb8", 168, 88, QStringLiteral("Номинал R2"));
    // This is the voltage circuit's place, the same as in VoltageLook; SwitchMode() moves the
    // label for the other circuit.
    lb9 = CircuitLabel(Panel1, "lb9", 117, 136, QStringLiteral("Номинал R1"));
    Label2 = CircuitLabel(Panel1, "Label2", 238, 125, QStringLiteral("Выходное напряжение"));

    // The request.
    Panel2 = Panel(client, "Panel2", 296, 8, 289, 241);
    GroupBox1 =
        Place(new QGroupBox(QStringLiteral("Что считать?"), Panel2), "GroupBox1", 8, 8, 273, 57);
    GroupBox1->setToolTip(QStringLiteral("Выбор типа стабилизатора"));
    RadioButton1 =
        Radio(GroupBox1, "RadioButton1", QStringLiteral("Стаб. напряжения"), 16, 24, 113, 17);
    // Nothing is connected yet, so this check does not run RadioButton1Click().
    RadioButton1->setChecked(true);
    RadioButton2 = Radio(GroupBox1, "RadioButton2", QStringLiteral("Стаб. тока"), 176, 24, 81, 17);
    KeepRowApart({RadioButton1, RadioButton2});
    ed1 = Place(new TOnlyDigitLbEdit(Panel2), "ed1", 8, 85, 121, 21);
    ed1->EditLabel()->setObjectName(QStringLiteral("ed1Label"));
    // The same caption as in VoltageLook, which SwitchMode() puts back on a return to this mode;
    // change both together.
    ed1->SetCaption(QStringLiteral("Требуемое выходное напряжение, В."));
    lb3 = Place(new QLabel(QStringLiteral("Номинал R2, Ом."), Panel2), "lb3", 8, 112);
    cb1 = Place(new QComboBox(Panel2), "cb1", 8, 128, 121, 21);
    // The same list a project's R2 is checked against.
    for (const int r2 : trinor::project::R2List())
        cb1->addItem(QString::number(r2));
    cb1->setToolTip(QStringLiteral("Номинал R2"));
    // A screen reader names the list by its caption, not by the value it holds.
    lb3->setBuddy(cb1);
    BitBtn1 =
        Place(new QPushButton(QStringLiteral("Считать !"), Panel2), "BitBtn1", 8, 160, 273, 29);
    BitBtn1->setFont(trinor::SansFont(12));
    trinor::PaintText(BitBtn1, trinor::colours::Maroon, QPalette::ButtonText, QPalette::Button);
    BitBtn1->setToolTip(QStringLiteral("Вперёд !"));
    Label4 =
        Caption(Panel2, "Label4", QStringLiteral("Точное значение рассчитанного сопротивления R1."),
                8, 192, 273, 13, Qt::AlignHCenter | Qt::AlignTop);
    st1 = StaticText(Panel2, "st1", 8, 208, 273, 28, QStringLiteral("Точный результат"));
    st1->setFont(trinor::SansFont(12));

    // The nominal value.
    Panel3 = Panel(client, "Panel3", 0, 256, 289, 193);
    RadioGroup1 = Place(new QGroupBox(QStringLiteral("Выбрать R1 из стандартного ряда:"), Panel3),
                        "RadioGroup1", 8, 8, 273, 65);
    RadioGroup1->setToolTip(QStringLiteral("Выбор стандартного ряда сопротивлений"));
    // The five series buttons are children of Panel3, not of RadioGroup1, so their coordinates are
    // the panel's, and they show over the box because they are created after it. Sharing a parent
    // makes them exclusive among themselves, independently of the two mode buttons inside
    // GroupBox1.
    RadioButton3 = Radio(Panel3, "RadioButton3", QStringLiteral("E12 ( 10% )"), 16, 24, 73, 17);
    RadioButton4 = Radio(Panel3, "RadioButton4", QStringLiteral("E24 ( 5% )"), 16, 48, 73, 17);
    // Connect() has not run, so SelectSeries() is not called for this check; the series name the
    // form starts with has to agree with it.
    RadioButton4->setChecked(true);
    RadioButton5 = Radio(Panel3, "RadioButton5", QStringLiteral("E48 ( ??% )"), 104, 24, 73, 17);
    RadioButton6 = Radio(Panel3, "RadioButton6", QStringLiteral("E96 ( ??% )"), 104, 48, 73, 17);
    RadioButton7 = Radio(Panel3, "RadioButton7", QStringLiteral("E192 ( ??% )"), 184, 24, 81, 17);
    // Each row is listed by position, not by the numbers in the names: 3, 5, 7 stand at y 24 and
    // 4, 6 at y 48. The rows are spread separately, so their second buttons may end up at
    // different x.
    KeepRowApart({RadioButton3, RadioButton5, RadioButton7});
    KeepRowApart({RadioButton4, RadioButton6});
    Label5 = WrappedCaption(Panel3, "Label5",
                            QStringLiteral("Ближайший номинал R1 из выбранного стандартного ряда"),
                            8, 80, 265, 30);
    st2 = StaticText(Panel3, "st2", 8, 112, 273, 20,
                     QStringLiteral("Результат с учётом стандартного ряда"));
    lb6 = WrappedCaption(
        Panel3, "lb6",
        QStringLiteral("Выходное напряжение при сопротивление R1 из стандартного ряда."), 8, 136,
        273, 30);
    st3 = StaticText(Panel3, "st3", 8, 168, 273, 20, QStringLiteral("Выходное напряжение "));

    // The report.
    Panel4 = Panel(client, "Panel4", 296, 256, 289, 193);
    Label7 = Caption(Panel4, "Label7", QStringLiteral("Итог расчёта"), 8, 8, 273, 25,
                     Qt::AlignHCenter | Qt::AlignTop);
    Label7->setFont(trinor::SerifFont(14));
    trinor::PaintText(Label7, trinor::colours::Black);
    mm1 = Place(new QPlainTextEdit(Panel4), "mm1", 8, 40, 273, 145);
    mm1->setReadOnly(true);
    mm1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The report keeps its own light paper under any scheme: it reads well on dark desktops too.
    QPalette cream = mm1->palette();
    // setColor() without a colour group changes the active, inactive and disabled colours alike,
    // so the paper looks the same when the window loses focus. The roles not set here still follow
    // the desktop.
    cream.setColor(QPalette::Base, trinor::colours::Cream);
    cream.setColor(QPalette::Text, trinor::colours::Black);
    mm1->setPalette(cream);
    // The shortcut named in this text is the one BuildMenu() gives to N6.
    mm1->setToolTip(QStringLiteral("Результат можно сохранить (Shift+F12) "));
    // Takes the heading's text, so Label7 must be filled before this line.
    mm1->setAccessibleName(Label7->text());

    SaveDialog1 = nullptr;  // built on first use: Qt's file dialog is costly to build
}

// Creates the actions and keeps them in members for Connect(), which must run afterwards. An
// action does nothing until it is connected there.
void TForm1::BuildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("N1"));
    N6 = file->addAction(MenuIcon(MenuPicture::Floppy), QStringLiteral("Сохранить результат"));
    N6->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12));
    LM317PDF1 =
        file->addAction(MenuIcon(MenuPicture::Pdf), QStringLiteral("Информация о LM317 (PDF)"));
    LM317PDF1->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F11));
    N5 = file->addAction(MenuIcon(MenuPicture::Exit), QStringLiteral("Выход..."));
    // Only this menu's actions carry pictures; the other two menus keep the ordinary style.
    StyleMenuIcons(file);

    QMenu* check = menuBar()->addMenu(QStringLiteral("Расчёт"));
    check->setObjectName(QStringLiteral("CheckMenu"));
    DesignCheckItem = check->addAction(QStringLiteral("Проверка схемы..."));
    DesignCheckItem->setShortcut(QKeySequence(Qt::Key_F3));
    DesignCheckItem->setObjectName(QStringLiteral("DesignCheckItem"));
    check->addSeparator();
    OpenProjectItem = check->addAction(QStringLiteral("Открыть проект..."));
    OpenProjectItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    OpenProjectItem->setObjectName(QStringLiteral("OpenProjectItem"));
    SaveProjectItem = check->addAction(QStringLiteral("Сохранить проект..."));
    SaveProjectItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveProjectItem->setObjectName(QStringLiteral("SaveProjectItem"));
    check->addSeparator();
    // This action and SavePdfItem have no shortcut and are therefore absent from the list at the
    // end of the method. One that gains a shortcut belongs in that list.
    PartsListItem = check->addAction(QStringLiteral("Список деталей (CSV)..."));
    PartsListItem->setObjectName(QStringLiteral("PartsListItem"));
    PrintItem = check->addAction(QStringLiteral("Печать..."));
    PrintItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PrintItem->setObjectName(QStringLiteral("PrintItem"));
    SavePdfItem = check->addAction(QStringLiteral("Сохранить как PDF..."));
    SavePdfItem->setObjectName(QStringLiteral("SavePdfItem"));
    // DesignCheck() tests this pointer and builds the window when it is null.
    DesignCheckForm = nullptr;  // built on first use: start-up does not pay for it

    QMenu* help = menuBar()->addMenu(QStringLiteral("Справка"));
    help->setObjectName(QStringLiteral("N2"));
    N3 = help->addAction(QStringLiteral("Справка "));
    N3->setShortcut(QKeySequence(Qt::Key_F1));
    N4 = help->addAction(QStringLiteral("О программе"));
    N4->setShortcut(QKeySequence(Qt::Key_F2));

    N6->setObjectName(QStringLiteral("N6"));
    LM317PDF1->setObjectName(QStringLiteral("LM317PDF1"));
    N5->setObjectName(QStringLiteral("N5"));
    N3->setObjectName(QStringLiteral("N3"));
    N4->setObjectName(QStringLiteral("N4"));
    // Shortcuts work from anywhere in the window, the entry included.
    for (QAction* action :
         {N6, LM317PDF1, N5, DesignCheckItem, OpenProjectItem, SaveProjectItem, PrintItem, N3, N4})
        action->setShortcutContext(Qt::WindowShortcut);
}

// Connects a signal to a handler that runs inside trinor::Guarded. The inner lambda accepts every
// argument of the signal and passes them all on, so a handler must take the full list even when it
// ignores it, as the (bool) of a click. The handler is copied into the connection, and having the
// form as context ends the connection when the form is destroyed.
template <class Sender, class Signal, class Handler>
void TForm1::Guard(Sender* sender, Signal signal, Handler handler)
{
    connect(sender, signal, this,
            [this, handler](auto&&... args) { trinor::Guarded(this, [&] { handler(args...); }); });
}

// Needs the pointers filled by BuildLayout() and BuildMenu(). Calling it twice would run each
// handler twice for one signal.
void TForm1::Connect()
{
    Guard(BitBtn1, &QPushButton::clicked, [this](bool) { BitBtn1Click(); });
    Guard(ed1, &TOnlyDigitLbEdit::KeyPress, [this](QChar key) { ed1KeyPress(key); });
    // textChanged is also sent when code calls setText() with a different text, so the default
    // that SwitchMode() enters arrives here like a typed one.
    Guard(ed1, &QLineEdit::textChanged, [this](const QString& text) { ed1Change(text); });
    // activated comes only from the user's choice, even of the value already shown. Code that
    // changes the current item does not reach cb1Change() through it.
    Guard(cb1, &QComboBox::activated, [this](int) { cb1Change(); });

    // A radio button's click counts only when it becomes checked.
    const auto whenChecked = [this](QRadioButton* button, auto handler) {
        // One change of choice sends two signals: going from E24 to E96, RadioButton4 sends false
        // and RadioButton6 sends true, and only SelectSeries("E96") runs. A click on the button
        // already checked sends none, while setChecked() from code counts like a click if it
        // changes the state.
        Guard(button, &QRadioButton::toggled, [handler](bool checked) {
            if (checked)
                handler();
        });
    };
    whenChecked(RadioButton1, [this] { RadioButton1Click(); });
    whenChecked(RadioButton2, [this] { RadioButton2Click(); });
    // The strings must be names that SeriesNamed() knows, because LastCalculation() falls back to
    // E24 for any other SeriesName.
    whenChecked(RadioButton3, [this] { SelectSeries("E12"); });
    whenChecked(RadioButton4, [this] { SelectSeries("E24"); });
    whenChecked(RadioButton5, [this] { SelectSeries("E48"); });
    whenChecked(RadioButton6, [this] { SelectSeries("E96"); });
    whenChecked(RadioButton7, [this] { SelectSeries("E192"); });

    // triggered is sent for the menu item and for its shortcut alike, so both take the same
    // guarded path.
    Guard(N6, &QAction::triggered, [this](bool) { N6Click(); });
    Guard(LM317PDF1, &QAction::triggered, [this](bool) { LM317PDF1Click(); });
    Guard(N5, &QAction::triggered, [this](bool) { N5Click(); });
    Guard(N3, &QAction::triggered, [this](bool) { N3Click(); });
    Guard(N4, &QAction::triggered, [this](bool) { N4Click(); });
    Guard(DesignCheckItem, &QAction::triggered, [this](bool) { DesignCheckClick(); });
    Guard(OpenProjectItem, &QAction::triggered, [this](bool) { OpenProjectClick(); });
    Guard(SaveProjectItem, &QAction::triggered, [this](bool) { SaveProjectClick(); });
    Guard(PartsListItem, &QAction::triggered, [this](bool) { PartsListClick(); });
    Guard(PrintItem, &QAction::triggered, [this](bool) { PrintClick(); });
    Guard(SavePdfItem, &QAction::triggered, [this](bool) { SavePdfClick(); });
}

/*
 * Joins the help page, its contents tree and the search line in one window and keeps tree and page
 * in step. ShowAnchor hands the text to the page; when that loads a document, headingsChanged
 * refills the tree within the same call, so the placing that follows can measure the real titles.
 * From then on scrolling moves the current item in the tree, and choosing an item sends the page
 * to its anchor. The window is placed beside its owner once only and afterwards stays where the
 * user puts it.
 */
#include "HelpViewer.h"

#include "ErrorBox.h"
#include "HelpFindBar.h"
#include "HelpPage.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace trinor {

namespace {

// Both roles sit on column 0 of an item: FillContents writes them, GoTo reads the anchor and
// MarkCurrentHeading the position.
constexpr int AnchorRole = Qt::UserRole;
constexpr int PositionRole = Qt::UserRole + 1;

// Sizes in device-independent pixels.
constexpr int PageWantedWidth = 480;
// Also the least width of the whole window, set in the constructor.
constexpr int PageLeastWidth = 300;
constexpr int WantedHeight = 640;
constexpr int Gap = 8;

// As tall as the main window, within reason.
int FrameHeight(const QRect& main, const QRect& screen)
{
    // A main window 400 high gives 640 on a screen 1000 high, but 600 on one 600 high.
    return qMin(qMax(main.height(), WantedHeight), screen.height());
}

// Where the help goes: beside the main window on the side with room for it, and over part of
// it at the screen's edge when neither side has room.
QRect PlaceBesideFrame(const QRect& main, const QRect& screen, int least, int wanted)
{
    const int height = FrameHeight(main, screen);
    // QRect::bottom() is the last row inside, hence the + 1. On a screen 1080 high, a main window
    // at 700 and a height of 640 give a top of 440. The height never exceeds the screen's, so the
    // upper bound cannot fall below the lower one.
    const int top = qBound(screen.top(), main.top(), screen.bottom() + 1 - height);
    // right() is the last column inside. On a screen 1920 wide, a main window at 100 and 800 wide
    // has right() 899, so the right side has 1919 - 899 - 8 = 1012 and the left side 100 - 8 = 92.
    // With 780 wanted, the help starts at 908.
    const int rightRoom = screen.right() - main.right() - Gap;
    const int leftRoom = main.left() - screen.left() - Gap;
    if (rightRoom >= least)
        return {main.right() + 1 + Gap, top, qMin(wanted, rightRoom), height};
    if (leftRoom >= least) {
        const int width = qMin(wanted, leftRoom);
        return {main.left() - Gap - width, top, width, height};
    }
    // At the edge with more room, as narrow as is readable, so that it covers little.
    const bool right = rightRoom >= leftRoom;
    // Both rooms are below least here, so the width comes out as least, or as the screen's width
    // when that is smaller.
    const int width = qMin(qMax(right ? rightRoom : leftRoom, least), screen.width());
    return {right ? screen.right() + 1 - width : screen.left(), top, width, height};
}

}  // namespace

HelpViewer::HelpViewer()
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowFlag(Qt::Window);
    setWindowTitle(ApplicationTitle() + QStringLiteral(" — справка"));
    setMinimumSize(PageLeastWidth, 300);
    // The order matters: BuildActions looks up the tool bar made by BuildLayout, and the
    // connections below need the page and the tree.
    BuildLayout();
    BuildActions();
    connect(FPage, &HelpPage::headingsChanged, this,
            [this] { Guarded(this, [this] { FillContents(); }); });
    connect(FPage->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { Guarded(this, [this] { MarkCurrentHeading(); }); });
    connect(FContents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Guarded(this, [&] { GoTo(item); }); });
    // Activation brings in the Enter key besides the mouse click.
    connect(FContents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { Guarded(this, [&] { GoTo(item); }); });
}

void HelpViewer::BuildLayout()
{
    FPage = new HelpPage(this);
    FContents = new QTreeWidget(this);
    FContents->setObjectName(QStringLiteral("HelpContents"));
    FContents->setAccessibleName(QStringLiteral("Содержание"));
    FContents->setHeaderHidden(true);
    FContents->setColumnCount(1);
    FContents->setRootIsDecorated(true);
    FContents->setTextElideMode(Qt::ElideNone);
    // A long title stays whole: the contents scroll sideways rather than cut it.
    FContents->header()->setStretchLastSection(false);
    FContents->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FFind = new HelpFindBar(FPage, this);
    // Without an explicit hide the bar would appear together with the window.
    FFind->hide();

    auto* pageColumn = new QWidget(this);
    auto* column = new QVBoxLayout(pageColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(FPage, 1);
    column->addWidget(FFind);

    FSplitter = new QSplitter(Qt::Horizontal, this);
    FSplitter->setObjectName(QStringLiteral("HelpSplitter"));
    FSplitter->addWidget(FContents);
    FSplitter->addWidget(pageColumn);
    FSplitter->setChildrenCollapsible(false);
    // When the window is resized the page takes the change and the contents keep their width.
    FSplitter->setStretchFactor(0, 0);
    FSplitter->setStretchFactor(1, 1);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    // The bar has no name yet: BuildActions finds it by type, so it should stay the only tool bar
    // at that point. PlaceBeside later finds it by name.
    window->addWidget(new QToolBar(this));
    window->addWidget(FSplitter, 1);
}

QAction* HelpViewer::NewAction(const char* name, const QString& text, const QKeySequence& keys,
                               const QString& tip)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    action->setToolTip(tip);
    // Adding the action to the window makes its shortcut work there even when it has no button on
    // the tool bar, as with the F3 and Esc actions.
    addAction(action);
    return action;
}

void HelpViewer::BuildActions()
{
    auto* toolBar = findChild<QToolBar*>();
    toolBar->setObjectName(QStringLiteral("HelpToolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->setMovable(false);

    QAction* back =
        NewAction("HelpBack", QStringLiteral("Назад"), QKeySequence(Qt::ALT | Qt::Key_Left),
                  QStringLiteral("Назад (Alt+←)"));
    back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    back->setEnabled(false);
    QAction* forward =
        NewAction("HelpForward", QStringLiteral("Вперёд"), QKeySequence(Qt::ALT | Qt::Key_Right),
                  QStringLiteral("Вперёд (Alt+→)"));
    forward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    forward->setEnabled(false);
    QAction* home =
        NewAction("HelpHome", QStringLiteral("В начало"), QKeySequence(Qt::ALT | Qt::Key_Home),
                  QStringLiteral("К началу справки (Alt+Home)"));
    home->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    QAction* find = NewAction("HelpFind", QStringLiteral("Найти"), QKeySequence::Find,
                              QStringLiteral("Найти на странице (Ctrl+F)"));
    find->setIcon(QIcon::fromTheme(QStringLiteral("edit-find"),
                                   style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    QAction* next = NewAction("HelpFindNext", QStringLiteral("Найти следующее"),
                              QKeySequence(Qt::Key_F3), QString());
    // This replaces the key given above with the platform's own list for the command, which may
    // hold several keys.
    next->setShortcuts(QKeySequence::FindNext);
    QAction* previous = NewAction("HelpFindPrevious", QStringLiteral("Найти предыдущее"),
                                  QKeySequence(Qt::SHIFT | Qt::Key_F3), QString());
    previous->setShortcuts(QKeySequence::FindPrevious);
    // Esc closes the search line first, when it is open, and then the window.
    QAction* close =
        NewAction("HelpClose", QStringLiteral("Закрыть"), QKeySequence(Qt::Key_Escape), QString());
    toolBar->addAction(back);
    toolBar->addAction(forward);
    toolBar->addAction(home);
    toolBar->addSeparator();
    toolBar->addAction(find);

    connect(back, &QAction::triggered, this,
            [this] { Guarded(this, [this] { FPage->backward(); }); });
    connect(forward, &QAction::triggered, this,
            [this] { Guarded(this, [this] { FPage->forward(); }); });
    connect(home, &QAction::triggered, this, [this] { Guarded(this, [this] { FPage->home(); }); });
    connect(find, &QAction::triggered, this, [this] { Guarded(this, [this] { FFind->Open(); }); });
    connect(next, &QAction::triggered, this,
            [this] { Guarded(this, [this] { FFind->FindNext(); }); });
    connect(previous, &QAction::triggered, this,
            [this] { Guarded(this, [this] { FFind->FindPrevious(); }); });
    connect(close, &QAction::triggered, this, [this] {
        // The bare name would mean the local action, hence this->. The cast to void gives both
        // branches one type, as QWidget::close() returns bool.
        Guarded(this, [this] { FFind->isVisible() ? FFind->Close() : void(this->close()); });
    });
    // The page's history switches the two buttons, which start disabled because there is nowhere
    // to go yet.
    connect(FPage, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(FPage, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
}

void HelpViewer::ShowAnchor(QWidget* owner, const QUrl& file, const QString& html,
                            const QString& anchor)
{
    // The contents, which the window's width is chosen for, come with the text.
    FPage->ShowAnchor(file, html, anchor);
    if (!FPlaced) {
        PlaceBeside(owner);
        FPlaced = true;
    }
    // A window that belongs to the owner is not blocked by it, even when the owner is modal.
    winId();
    // The winId() call above forces the native window into being, so this window's handle exists
    // even before the first show(). The owner may still lack one, and then no tie is made.
    if (owner && owner->window()->windowHandle())
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// The width the contents need to show every title whole in a view `height` tall.
int HelpViewer::ContentsWidth(int height) const
{
    // The first measuring happens before the window is shown; polishing applies the style and font
    // that the size hints depend on.
    FContents->ensurePolished();
    // QTreeView makes sizeHintForColumn protected, while the base class has it public.
    const auto* view = static_cast<const QAbstractItemView*>(FContents);
    int rows = 0;
    for (QTreeWidgetItemIterator it(FContents); *it; ++it)
        ++rows;
    const int frame = 2 * FContents->frameWidth();
    // All rows are taken to be as high as the first. With 40 rows of 20 and a frame of 2, 802
    // exceeds a height of 700, so the scroll bar's width is added.
    const bool scrolls = rows * view->sizeHintForRow(0) + frame > height;
    return view->sizeHintForColumn(0) + frame +
           (scrolls ? FContents->verticalScrollBar()->sizeHint().width() : 0);
}

void HelpViewer::PlaceBeside(QWidget* owner)
{
    const int handle = FSplitter->handleWidth();
    const int toolBar = findChild<QToolBar*>(QStringLiteral("HelpToolBar"))->sizeHint().height();
    // Beside the main window, also when the help is asked for from a window over it.
    QWidget* main = owner ? owner->window() : nullptr;
    // Climbs from a dialog through its parents to the window that has no parent widget.
    while (main && main->parentWidget())
        main = main->parentWidget()->window();
    if (main && main->isVisible()) {
        // The main window's frame stands for the one this window will get.
        const QRect inner = main->geometry();
        const QRect outer = main->frameGeometry();
        const QRect screen = main->screen()->availableGeometry();
        // With an inner size of 800 by 600 and an outer one of 816 by 639, the border is 16 by 39.
        const QSize border = outer.size() - inner.size();
        const int contents = ContentsWidth(FrameHeight(outer, screen) - border.height() - toolBar);
        // Contents of 220, a handle of 5, a page of 300 and a border of 16 make 541 the least; the
        // wanted width swaps 300 for 480 and becomes 721.
        const int least = contents + handle + PageLeastWidth + border.width();
        const QRect frame =
            PlaceBesideFrame(outer, screen, least, least - PageLeastWidth + PageWantedWidth);
        // setGeometry takes the area without the frame, so each edge moves inwards by the main
        // window's own margin on that side.
        setGeometry(frame.adjusted(inner.left() - outer.left(), inner.top() - outer.top(),
                                   inner.right() - outer.right(), inner.bottom() - outer.bottom()));
    } else {
        // With no visible main window only the size is chosen, not the position.
        resize(ContentsWidth(WantedHeight - toolBar) + handle + PageWantedWidth, WantedHeight);
    }
    // The contents get what their titles need; on a screen too small for that, the page
    // keeps at least half.
    const int contents = ContentsWidth(height() - toolBar);
    // With a handle of 5 and contents of 400, a window 700 wide gives the contents 395 and the
    // page 300. At 400 wide the half counts: 200 for the contents, 195 for the page.
    const int shown = qMin(contents, qMax(width() - handle - PageLeastWidth, width() / 2));
    FSplitter->setSizes({shown, width() - handle - shown});
}

void HelpViewer::FillContents()
{
    FContents->clear();
    QTreeWidgetItem* topic = nullptr;
    for (const HelpHeading& heading : FPage->Headings()) {
        // A section with no topic before it goes to the top level, so it still appears in the
        // tree.
        QTreeWidgetItem* item = heading.level == 1 || !topic ? new QTreeWidgetItem(FContents)
                                                             : new QTreeWidgetItem(topic);
        if (heading.level == 1)
            topic = item;
        item->setText(0, heading.title);
        item->setToolTip(0, heading.title);
        item->setData(0, AnchorRole, heading.anchor);
        item->setData(0, PositionRole, heading.position);
    }
    // ContentsWidth counts and measures the sections as well, so they have to be unfolded.
    FContents->expandAll();
    // A reload need not move the scroll bar, so the mark is set here rather than left to its
    // signal.
    MarkCurrentHeading();
}

// The contents follow the page: the heading the reader is in is the current item.
void HelpViewer::MarkCurrentHeading()
{
    const QAbstractTextDocumentLayout* layout = FPage->document()->documentLayout();
    const int top = FPage->verticalScrollBar()->value();
    QTreeWidgetItem* current = nullptr;
    for (QTreeWidgetItemIterator it(FContents); *it; ++it) {
        const QTextBlock block = FPage->document()->findBlock((*it)->data(0, PositionRole).toInt());
        // The tree is walked in document order, so the first heading below the view's top ends the
        // search. The 4 pixels are leeway: with the top at 500, a heading at 503 already counts
        // and one at 505 does not.
        if (layout->blockBoundingRect(block).top() > top + 4)
            break;
        current = *it;
    }
    const QSignalBlocker quiet(FContents);
    // Above the first heading the first topic is marked; an empty tree gives null, which leaves no
    // current item.
    FContents->setCurrentItem(current ? current : FContents->topLevelItem(0));
}

void HelpViewer::GoTo(QTreeWidgetItem* item)
{
    if (!item)
        return;
    QUrl target = FPage->File();
    target.setFragment(item->data(0, AnchorRole).toString());
    // Going through setSource puts the jump into the page's history, so Back returns from it.
    FPage->setSource(target, QTextDocument::HtmlResource);
}

}  // namespace trinor

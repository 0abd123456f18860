/*
 * Searches the given page for the typed text and shows the hit as the page's own selection, which
 * is also the only record of where the last search ended. Typing, the buttons and Enter all lead
 * to Find; typing passes fromMatchStart, the others step on from the current hit. The page is used
 * but not owned, so it has to outlive any search made here.
 */
#include "HelpFindBar.h"

#include "ErrorBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>

namespace trinor {

namespace {

QToolButton* NewButton(QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    // A tool button draws only its icon by default, so the "×" of the close button appears just
    // where the style has no icon for it, and the two arrows have to ask for text beside the icon.
    button->setAutoRaise(true);
    return button;
}

}  // namespace

HelpFindBar::HelpFindBar(QTextBrowser* page, QWidget* parent) : QWidget(parent), FPage(page)
{
    setObjectName(QStringLiteral("HelpFindBar"));
    auto* caption = new QLabel(QStringLiteral("&Найти:"), this);
    FText = new QLineEdit(this);
    FText->setObjectName(QStringLiteral("HelpFindText"));
    FText->setClearButtonEnabled(true);
    FText->setAccessibleName(QStringLiteral("Найти"));
    FText->installEventFilter(this);
    caption->setBuddy(FText);
    auto* previous = NewButton(this, "HelpFindPrevious", QStringLiteral("Предыдущее"),
                               QStringLiteral("Найти предыдущее (Shift+F3)"));
    previous->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    previous->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* next = NewButton(this, "HelpFindNext", QStringLiteral("Следующее"),
                           QStringLiteral("Найти следующее (F3)"));
    next->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    next->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FNotFound = new QLabel(QStringLiteral("Не найдено"), this);
    FNotFound->setObjectName(QStringLiteral("HelpFindStatus"));
    QFont bold = FNotFound->font();
    bold.setBold(true);
    FNotFound->setFont(bold);
    FNotFound->hide();
    auto* close = NewButton(this, "HelpFindClose", QStringLiteral("×"),
                            QStringLiteral("Закрыть поиск (Esc)"));
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 4);
    row->addWidget(caption);
    row->addWidget(FText, 1);
    row->addWidget(previous);
    row->addWidget(next);
    row->addWidget(FNotFound);
    row->addWidget(close);

    // textEdited reports the user's edits only, so text set from code starts no search.
    connect(FText, &QLineEdit::textEdited, this,
            [this] { Guarded(this, [this] { Find(false, true); }); });
    connect(next, &QToolButton::clicked, this, [this] { Guarded(this, [this] { FindNext(); }); });
    connect(previous, &QToolButton::clicked, this,
            [this] { Guarded(this, [this] { FindPrevious(); }); });
    connect(close, &QToolButton::clicked, this, [this] { Guarded(this, [this] { Close(); }); });
}

void HelpFindBar::Open()
{
    show();
    FText->setFocus(Qt::ShortcutFocusReason);
    FText->selectAll();
}

void HelpFindBar::FindNext()
{
    // Opening first lets F3 work while the bar is hidden: it comes back with the last text and the
    // search goes on. With no text yet, the bar just opens.
    Open();
    Find(false, false);
}

void HelpFindBar::FindPrevious()
{
    Open();
    Find(true, false);
}

void HelpFindBar::Find(bool backward, bool fromMatchStart)
{
    const QString text = FText->text();
    // The notice of an earlier search goes before anything else, so clearing the text removes it
    // as well. The page's selection stays as it was in that case.
    FNotFound->setVisible(false);
    if (text.isEmpty())
        return;
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor from = FPage->textCursor();
    // A forward search begins at the end of a selection. With "a" found at 10 to 11, typing "ab"
    // would start at 11 and miss the "ab" at 10; collapsing the selection to 10 keeps that match
    // in reach.
    if (fromMatchStart)
        from.setPosition(from.selectionStart());
    // Without a match on the page yet, the search starts where the reader is reading.
    if (!from.hasSelection() && !FPage->viewport()->rect().contains(FPage->cursorRect(from)))
        from = FPage->cursorForPosition(QPoint(0, 0));
    QTextCursor found = FPage->document()->find(text, from, flags);
    if (found.isNull()) {
        // Past the end the search goes on from the other end of the page.
        QTextCursor edge(FPage->document());
        // A new cursor stands at the start of the document, which suits a forward search; a
        // backward one has to begin at the end. This second pass covers the whole page, so a text
        // that occurs once is found again in the same place.
        if (backward)
            edge.movePosition(QTextCursor::End);
        found = FPage->document()->find(text, edge, flags);
    }
    if (found.isNull()) {
        // Both passes failed: the selection and the scroll position are left alone, so the reader
        // keeps the place.
        FNotFound->setVisible(true);
        return;
    }
    FPage->setTextCursor(found);
    FPage->ensureCursorVisible();
}

void HelpFindBar::Close()
{
    hide();
    // Without this, an old "not found" notice would still be there when the bar is next opened.
    FNotFound->hide();
    FPage->setFocus(Qt::OtherFocusReason);
}

bool HelpFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FText && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Guarded(this, [&] { shift ? FindPrevious() : FindNext(); });
            // Returning true ends the event here, so the line edit does not handle the key a
            // second time.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            Guarded(this, [this] { Close(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace trinor

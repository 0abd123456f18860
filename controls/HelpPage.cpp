#include "HelpPage.h"

#include "HelpStyle.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace trinor {

namespace {

QUrl WithoutFragment(const QUrl& url) { return url.adjusted(QUrl::RemoveFragment); }

}  // namespace

HelpPage::HelpPage(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpPage"));
    setOpenExternalLinks(true);
    document()->setUndoRedoEnabled(false);
    document()->setDefaultStyleSheet(HelpStyleSheet(palette()));
}

void HelpPage::ShowAnchor(const QUrl& file, const QString& html, const QString& anchor)
{
    const bool newText = file != FFile || html != FHtml;
    FFile = file;
    FHtml = html;
    if (newText && WithoutFragment(source()) == file)
        reload();  // the same file with new text: the browser alone would only scroll
    QUrl target = file;
    target.setFragment(anchor);
    setSource(target, QTextDocument::HtmlResource);
    const bool known = std::any_of(FHeadings.cbegin(), FHeadings.cend(),
                                   [&](const HelpHeading& h) { return h.anchor == anchor; });
    if (!known)
        verticalScrollBar()->setValue(0);
}

void HelpPage::home()
{
    QUrl start = FFile;
    if (!FHeadings.isEmpty())
        start.setFragment(FHeadings.first().anchor);
    setSource(start, QTextDocument::HtmlResource);
}

QVariant HelpPage::loadResource(int type, const QUrl& name)
{
    if (WithoutFragment(name) == FFile) {
        FLoaded = true;
        return FHtml;
    }
    return QTextBrowser::loadResource(type, name);
}

void HelpPage::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    QTextBrowser::doSetSource(name, type);
    if (!FLoaded)
        return;
    FLoaded = false;
    FHeadings = IndexHelpTopics(*document());
    // The browser scrolled before the sections had their anchors.
    if (name.fragment().startsWith(QStringLiteral("section-")))
        scrollToAnchor(name.fragment());
    emit headingsChanged();
}

void HelpPage::changeEvent(QEvent* event)
{
    QTextBrowser::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        Restyle();
}

// A new width rewraps the text above the reader's place and moves it: the line that was at the
// top is put back there. The window manager's last word on the size comes after a topic has
// been scrolled to (at a fractional scale it is often a pixel narrower than asked for).
void HelpPage::resizeEvent(QResizeEvent* event)
{
    const Place top = PlaceAtTop();
    QTextBrowser::resizeEvent(event);
    if (top.position >= 0)
        verticalScrollBar()->setValue(qRound(LineTop(top.position) + top.below));
}

HelpPage::Place HelpPage::PlaceAtTop() const
{
    const int top = verticalScrollBar()->value();
    if (top == 0 || document()->isEmpty())
        return {};
    const QPointF at(document()->documentMargin() + 1, top);
    const int position = document()->documentLayout()->hitTest(at, Qt::FuzzyHit);
    if (position < 0)
        return {};
    return {position, top - LineTop(position)};
}

qreal HelpPage::LineTop(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    const qreal blockTop = document()->documentLayout()->blockBoundingRect(block).top();
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    return line.isValid() ? blockTop + line.y() : blockTop;
}

// Colours are fixed when the document is read, so a new palette needs a new reading; the
// reader keeps its place.
void HelpPage::Restyle()
{
    document()->setDefaultStyleSheet(HelpStyleSheet(palette()));
    if (source().isEmpty())
        return;
    const int top = verticalScrollBar()->value();
    const QTextCursor selection = textCursor();
    reload();
    QTextCursor restored(document());
    restored.setPosition(qMin(selection.anchor(), document()->characterCount() - 1));
    restored.setPosition(qMin(selection.position(), document()->characterCount() - 1),
                         QTextCursor::KeepAnchor);
    setTextCursor(restored);
    verticalScrollBar()->setValue(top);
}

}  // namespace trinor

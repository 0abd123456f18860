#include "HelpPage.h"

#include "HelpStyle.h"

#include <QEvent>
#include <QScrollBar>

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

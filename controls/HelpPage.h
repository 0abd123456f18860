// The page of the help viewer: shows the help file, keeps the history of the places the
// user went to, and restyles itself when the palette changes.
#pragma once

#include "HelpContents.h"

#include <QTextBrowser>
#include <QUrl>

namespace trinor {

class HelpPage : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpPage(QWidget* parent = nullptr);

    // Shows `anchor` of the help file at `file`, whose text `html` the caller has read;
    // the start of the file when the file has no such anchor.
    void ShowAnchor(const QUrl& file, const QString& html, const QString& anchor);
    const QList<HelpHeading>& Headings() const { return FHeadings; }
    QUrl File() const { return FFile; }

    QVariant loadResource(int type, const QUrl& name) override;

public slots:
    // Home is the start of the help, wherever the reader came in.
    void home() override;

signals:
    // The document was (re)loaded: the contents may have changed.
    void headingsChanged();

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where the text at the top of the view is: a position in the document and how far the
    // view's top is below the top of that position's line.
    struct Place {
        int position = -1;
        qreal below = 0;
    };
    Place PlaceAtTop() const;
    qreal LineTop(int position) const;
    void Restyle();

    QUrl FFile;
    QString FHtml;
    bool FLoaded = false;
    QList<HelpHeading> FHeadings;
};

}  // namespace trinor

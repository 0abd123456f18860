// The help window: the page with its history (back, forward, home), the table of contents
// of the help file's topics beside it and the search line beneath it.
#pragma once

#include <QWidget>

class QAction;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace trinor {

class HelpFindBar;
class HelpPage;

class HelpViewer : public QWidget {
    Q_OBJECT

public:
    HelpViewer();

    // Shows `anchor` of the help file `file` (its text is `html`); the first time, the window
    // is placed beside the window that `owner` belongs to.
    void ShowAnchor(QWidget* owner, const QUrl& file, const QString& html, const QString& anchor);

    HelpPage* Page() const { return FPage; }

private:
    void BuildLayout();
    void BuildActions();
    QAction* NewAction(const char* name, const QString& text, const QKeySequence& keys,
                       const QString& tip);
    int ContentsWidth(int height) const;
    void PlaceBeside(QWidget* owner);

    void FillContents();
    void MarkCurrentHeading();
    void GoTo(QTreeWidgetItem* item);

    HelpPage* FPage;
    QTreeWidget* FContents;
    QSplitter* FSplitter;
    HelpFindBar* FFind;
    bool FPlaced = false;
};

}  // namespace trinor

// The search line under the help page (Ctrl+F): finds the typed text as it is typed, the
// next and previous occurrence (F3, Shift+F3, Enter, Shift+Enter), wraps around the page
// and says so when the text is nowhere on it.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace trinor {

class HelpFindBar : public QWidget {
    Q_OBJECT

public:
    HelpFindBar(QTextBrowser* page, QWidget* parent);

    // Shows the bar with the search text selected, ready to be typed over.
    void Open();
    void FindNext();
    void FindPrevious();
    // Hides the bar and gives the page the focus.
    void Close();

    QLineEdit* Text() const { return FText; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the page's selection to the next (or previous) occurrence, from the start of the
    // current one when the text is still being typed.
    void Find(bool backward, bool fromMatchStart);

    QTextBrowser* FPage;
    QLineEdit* FText;
    QLabel* FNotFound;
};

}  // namespace trinor

// A small help file in a temporary folder and a look at the program's one help window.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <climits>

// Writes baseDir + "Trinor_Help.hlp": topics 1 to `topics`, each long enough that the
// window can scroll its heading to the top, with one section ("Подраздел N") half-way down.
// Topic 1 holds a link to the next topic and a small table.
inline bool WriteHelpFile(const QString& baseDir, int topics = 3)
{
    QString html = QStringLiteral("<html><body>\n");
    for (int topic = 1; topic <= topics; ++topic) {
        html += QStringLiteral("<h1><a name=\"topic-%1\"></a>Раздел %1</h1>\n").arg(topic);
        html += QStringLiteral("<p><a href=\"#topic-%1\">Ссылка на раздел %1</a></p>\n")
                    .arg(topic % topics + 1);
        if (topic == 1)
            html += QStringLiteral("<table border=\"1\"><tr><th>Шапка таблицы</th></tr>"
                                   "<tr><td>Ячейка таблицы</td></tr></table>\n");
        for (int line = 0; line < 40; ++line) {
            if (line == 20)
                html += QStringLiteral("<h2>Подраздел %1</h2>\n").arg(topic);
            html += QStringLiteral("<p>Строка %1 раздела %2.</p>\n").arg(line).arg(topic);
        }
    }
    html += QStringLiteral("</body></html>\n");
    QFile file(baseDir + QStringLiteral("Trinor_Help.hlp"));
    return file.open(QIODevice::WriteOnly) && file.write(html.toUtf8()) > 0;
}

// Copies the program's own help file to baseDir + "Trinor_Help.hlp".
inline bool CopyProgramHelp(const QString& baseDir)
{
    const QString copy = baseDir + QStringLiteral("Trinor_Help.hlp");
    QFile::remove(copy);
    return QFile::copy(QStringLiteral(TRINOR_STAGE_DIR "Trinor_Help.hlp"), copy);
}

// The help window, if one exists.
inline QWidget* FindHelpWindow()
{
    QWidget* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("HelpWindow"))
            found = window;
    return found;
}

// The page of the help window, if one exists.
inline QTextBrowser* FindHelpPage()
{
    QWidget* window = FindHelpWindow();
    return window ? window->findChild<QTextBrowser*>(QStringLiteral("HelpPage")) : nullptr;
}

inline int CountHelpWindows()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += window->objectName() == QStringLiteral("HelpWindow");
    return count;
}

// The heading whose text line is at the top of the visible page.
inline QString TopHeading(QTextBrowser* help)
{
    QTextBlock block = help->cursorForPosition(QPoint(10, 6)).block();
    return block.text();
}

// How far below the top of the visible page the first heading titled `heading` starts, in
// pixels: 0 when it is at the top, INT_MIN when the page has no such heading.
inline int HeadingBelowTop(QTextBrowser* help, const QString& heading)
{
    QTextDocument* document = help->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0 && block.text().simplified() == heading)
            return qRound(document->documentLayout()->blockBoundingRect(block).top()) -
                   help->verticalScrollBar()->value();
    return INT_MIN;
}

// Closes the help window and lets it go.
inline void CloseHelpWindow()
{
    if (QWidget* help = FindHelpWindow())
        help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A small help file in a temporary folder and a look at the program's one help window.
#pragma once

#include <QApplication>
#include <QFile>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

// Writes baseDir + "Trinor_Help.hlp": topics 1 to 3, each long enough that the window
// can scroll its heading to the top.
inline bool WriteHelpFile(const QString& baseDir)
{
    QString html = QStringLiteral("<html><body>\n");
    for (int topic = 1; topic <= 3; ++topic) {
        html += QStringLiteral("<h2><a name=\"topic-%1\"></a>Раздел %1</h2>\n").arg(topic);
        html += QStringLiteral("<p><a href=\"#topic-%1\">Ссылка на раздел %1</a></p>\n")
                    .arg(topic % 3 + 1);
        for (int line = 0; line < 40; ++line)
            html += QStringLiteral("<p>Строка %1 раздела %2.</p>\n").arg(line).arg(topic);
    }
    html += QStringLiteral("</body></html>\n");
    QFile file(baseDir + QStringLiteral("Trinor_Help.hlp"));
    return file.open(QIODevice::WriteOnly) && file.write(html.toUtf8()) > 0;
}

// The help window, if one exists.
inline QTextBrowser* FindHelpWindow()
{
    QTextBrowser* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("HelpWindow"))
            found = qobject_cast<QTextBrowser*>(window);
    return found;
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

// Closes the help window and lets it go.
inline void CloseHelpWindow()
{
    if (QTextBrowser* help = FindHelpWindow())
        help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Texts as the window's wrapped labels show them: a unit with a slash is one word, so that a
// narrow window never breaks «°C/Вт» after its slash. The copied text and what a screen reader
// hears keep the plain text.
#pragma once

#include <QString>

inline QString UnbrokenUnits(QString text)
{
    // The word joiner: invisible, and no line break on either side of it.
    return text.replace(QStringLiteral("°C/Вт"), QStringLiteral("°C/\u2060Вт"));
}

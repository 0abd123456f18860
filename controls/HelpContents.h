// The table of contents of a help document, read from the document itself so that a topic
// added to the help file appears without a change to the program.
#pragma once

#include <QList>
#include <QString>

class QTextDocument;

namespace trinor {

struct HelpHeading {
    QString title;
    QString anchor;  // what the page scrolls to: "topic-N", or "section-N-K" for a section
    int level;       // 1 for a topic, 2 for a section within it
    int position;    // where the heading starts in the document
};

// The first heading that carries (or follows) an anchor "topic-N" is a topic; the headings
// one level below it that come after it are its sections. Sections have no anchors in the file, so
// they are given "section-N-K" here, which lets the page reach them like topics.
QList<HelpHeading> IndexHelpTopics(QTextDocument& document);

}  // namespace trinor

#include "HelpContents.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace trinor {

namespace {

// The number of the last anchor "topic-N" in the block, or 0.
int TopicAnchorIn(const QTextBlock& block)
{
    static const QRegularExpression topicName(QStringLiteral("^topic-(\\d+)$"));
    // An anchor without text of its own is kept in the format of the block it opens.
    QStringList names = block.charFormat().anchorNames();
    for (auto it = block.begin(); !it.atEnd(); ++it)
        names << it.fragment().charFormat().anchorNames();
    int topic = 0;
    for (const QString& name : names)
        if (const auto match = topicName.match(name); match.hasMatch())
            topic = match.captured(1).toInt();
    return topic;
}

void AddAnchor(const QTextBlock& block, const QString& name)
{
    QTextCursor heading(block);
    heading.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorNames(heading.charFormat().anchorNames() << name);
    heading.mergeCharFormat(format);
}

}  // namespace

QList<HelpHeading> IndexHelpTopics(QTextDocument& document)
{
    QList<HelpHeading> headings;
    int pendingTopic = 0;  // an anchor may stand in an empty block before its heading
    int topic = 0;
    int topicLevel = 0;
    int section = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const int anchored = TopicAnchorIn(block))
            pendingTopic = anchored;
        const int level = block.blockFormat().headingLevel();
        const QString title = block.text().simplified();
        if (level == 0 || title.isEmpty())
            continue;
        if (pendingTopic != 0) {
            topic = pendingTopic;
            topicLevel = level;
            pendingTopic = 0;
            section = 0;
            headings.append({title, QStringLiteral("topic-%1").arg(topic), 1, block.position()});
        } else if (topic != 0 && level == topicLevel + 1) {
            const QString anchor = QStringLiteral("section-%1-%2").arg(topic).arg(++section);
            AddAnchor(block, anchor);
            headings.append({title, anchor, 2, block.position()});
        }
    }
    return headings;
}

}  // namespace trinor

#include "CheckSummary.h"

#include "FocusFrame.h"
#include "UnbrokenUnits.h"

#include "VerdictLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using trinor::check::SummaryLine;
using trinor::check::Verdict;

namespace {

QAccessibleInterface* LinkAccessibility(const QString& className, QObject* object)
{
    if (className == QLatin1String("TSummaryLink") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Link);
    return nullptr;
}

}  // namespace

TSummaryLink::TSummaryLink(const QString& key, QWidget* parent) : QLabel(parent), FKey(key)
{
    AnnounceAsLinks();
    setObjectName(QStringLiteral("summary_") + key);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setForegroundRole(QPalette::Link);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

void TSummaryLink::AnnounceAsLinks()
{
    static const bool installed = [] {
        QAccessible::installFactory(LinkAccessibility);
        return true;
    }();
    Q_UNUSED(installed);
}

void TSummaryLink::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: emit Activated(FKey); return;
    default: QLabel::keyPressEvent(event);
    }
}

void TSummaryLink::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Activated(FKey);
    QLabel::mouseReleaseEvent(event);
}

void TSummaryLink::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    DrawFocusFrame(this);
}

TCheckSummary::TCheckSummary(QWidget* parent) : QWidget(parent), FLines(new QVBoxLayout)
{
    setObjectName(QStringLiteral("CheckSummary"));
    caption = new QLabel(QStringLiteral("Итог:"), this);
    caption->setObjectName(QStringLiteral("overallCaption"));
    overall = new TVerdictLabel(this);
    overall->setObjectName(QStringLiteral("overall"));
    overall->SetSpokenCaption(QStringLiteral("Итог"));
    caption->setBuddy(overall);
    auto* first = new QHBoxLayout;
    first->setContentsMargins(0, 0, 0, 0);
    first->addWidget(caption);
    first->addWidget(overall);
    first->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(first);
    FLines->setContentsMargins(0, 0, 0, 0);
    FLines->setSpacing(2);
    column->addLayout(FLines);
}

void TCheckSummary::Show(std::optional<Verdict> verdict, const QList<SummaryLine>& lines)
{
    caption->setVisible(verdict.has_value());
    overall->setVisible(verdict.has_value());
    if (verdict)
        overall->SetVerdict(*verdict);
    const bool same =
        lines.size() == FShown.size() && std::equal(lines.begin(), lines.end(), FShown.begin(),
                                                    [](const SummaryLine& a, const SummaryLine& b) {
                                                        return a.key == b.key && a.text == b.text &&
                                                               a.verdict == b.verdict;
                                                    });
    if (same)
        return;
    qDeleteAll(FRows);
    FRows.clear();
    for (const SummaryLine& line : lines) {
        auto* row = new QWidget(this);
        auto* icon = new TVerdictLabel(row);
        icon->SetVerdict(line.verdict);
        icon->SetIconOnly(true);
        auto* link = new TSummaryLink(line.key, row);
        link->setText(UnbrokenUnits(line.text));
        link->setAccessibleName(line.text);
        connect(link, &TSummaryLink::Activated, this, &TCheckSummary::Activated);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(icon, 0, Qt::AlignTop);
        layout->addWidget(link, 1);
        FLines->addWidget(row);
        row->setVisible(true);
        FRows << row;
    }
    FShown = lines;
    emit Rebuilt();
}

QList<QWidget*> TCheckSummary::Links() const
{
    QList<QWidget*> links;
    for (QWidget* row : FRows)
        links << row->findChild<TSummaryLink*>();
    return links;
}

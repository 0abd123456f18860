/*
 * Shows the overall verdict with its note and, below, a row for each summary line: an icon and a
 * text that acts as a link. Show refreshes the verdict each time but rebuilds the rows only when
 * the lines differ from the last ones. A link activated by mouse or keyboard emits its key, which
 * the summary passes on as its own signal. Rebuilt follows each replacement of the rows, since
 * widgets got earlier from Links are then deleted. A separate notice carries a text and a button
 * that hides it.
 */
#include "CheckSummary.h"

#include "FocusFrame.h"
#include "UnbrokenUnits.h"

#include "VerdictLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using trinor::check::SummaryLine;
using trinor::check::Verdict;

namespace {

// Qt offers factories the object's class name and then those of its base classes; nullptr leaves
// the object to the other factories. The widget test comes before the cast that relies on it.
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
    // The static's initialiser runs on the first call only, so later links install nothing more.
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
    // Returning here keeps the key from the base class; other keys, such as Tab, still get the
    // label's usual handling.
    case Qt::Key_Space: emit Activated(FKey); return;
    default: QLabel::keyPressEvent(event);
    }
}

void TSummaryLink::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must fall inside the label: a press dragged off the link and let go elsewhere
    // does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Activated(FKey);
    QLabel::mouseReleaseEvent(event);
}

void TSummaryLink::paintEvent(QPaintEvent* event)
{
    // The label paints first, so the focus frame lies over its text.
    QLabel::paintEvent(event);
    DrawFocusFrame(this);
}

TLeftNotice::TLeftNotice(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("leftNotice"));
    text = new QLabel(this);
    text->setObjectName(QStringLiteral("leftNoticeText"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    back = new QPushButton(QStringLiteral("Проверить резисторы главного окна"), this);
    back->setObjectName(QStringLiteral("backToMainWindow"));
    // In a dialog, Enter pressed in another field must not trigger this button.
    back->setAutoDefault(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text, 1);
    layout->addWidget(back, 0, Qt::AlignVCenter);
    connect(back, &QPushButton::clicked, this, [this] {
        // Hidden before the signal, so that a slot which calls Show again leaves the notice
        // visible.
        hide();
        emit Back();
    });
    hide();
}

void TLeftNotice::Show(const QString& shown)
{
    text->setText(shown);
    show();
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
    overallNote = new QLabel(this);
    overallNote->setObjectName(QStringLiteral("overallNote"));
    overallNote->setWordWrap(true);
    overallNote->setTextFormat(Qt::PlainText);
    overallNote->setVisible(false);
    auto* first = new QHBoxLayout;
    first->setContentsMargins(0, 0, 0, 0);
    first->addWidget(caption, 0, Qt::AlignTop);
    first->addWidget(overall, 0, Qt::AlignTop);
    first->addWidget(overallNote, 1);
    first->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(first);
    FLines->setContentsMargins(0, 0, 0, 0);
    FLines->setSpacing(2);
    // FLines was created without a parent; adding it here hands its ownership to the column.
    column->addLayout(FLines);
}

void TCheckSummary::Show(const trinor::check::CheckView& view)
{
    const std::optional<Verdict>& verdict = view.overall;
    const QList<SummaryLine>& lines = view.summary;
    caption->setVisible(verdict.has_value());
    overall->setVisible(verdict.has_value());
    if (verdict)
        overall->SetVerdict(*verdict, view.overallWord);
    overallNote->setText(QStringLiteral("— ") + view.overallNote);
    overallNote->setVisible(verdict.has_value() && !view.overallNote.isEmpty());
    // Kept up to date before the early return below, as the overall line can change while the rows
    // stay the same.
    FOverallLine = verdict ? trinor::check::OverallLine(view) : QString();
    // The sizes are compared first, because std::equal with three iterators would otherwise run
    // past the end of a shorter FShown. Unchanged rows are kept, and with them the keyboard focus
    // on a link.
    const bool same = lines.size() == FShown.size() &&
                      std::equal(lines.begin(), lines.end(), FShown.begin(),
                                 [](const SummaryLine& a, const SummaryLine& b) {
                                     return a.key == b.key && a.text == b.text &&
                                            a.verdict == b.verdict && a.notGiven == b.notGiven;
                                 });
    if (same)
        return;
    // Deleting a row deletes its icon and link too, and Qt takes it out of FLines by itself.
    qDeleteAll(FRows);
    FRows.clear();
    for (const SummaryLine& line : lines) {
        auto* row = new QWidget(this);
        QWidget* icon = nullptr;
        if (line.notGiven) {  // no verdict of its own: the icon's room kept, empty
            icon = new QWidget(row);
            // A font height of 20 gives a 22 by 20 space, so the text lines up with its
            // neighbours.
            icon->setFixedSize(fontMetrics().height() + 2, fontMetrics().height());
        } else {
            auto* verdictIcon = new TVerdictLabel(row);
            verdictIcon->SetVerdict(line.verdict);
            verdictIcon->SetIconOnly(true);
            icon = verdictIcon;
        }
        auto* link = new TSummaryLink(line.key, row);
        link->setText(UnbrokenUnits(line.text));
        // Assistive tools get the text as it came, without the changes made for line breaking.
        link->setAccessibleName(line.text);
        connect(link, &TSummaryLink::Activated, this, &TCheckSummary::Activated);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(icon, 0, Qt::AlignTop);
        layout->addWidget(link, 1);
        FLines->addWidget(row);
        // A child added to a window already on screen starts hidden; this shows it at once.
        row->setVisible(true);
        FRows << row;
    }
    // Stored before the signal, so that a slot calling Show with the same lines finds nothing to
    // rebuild.
    FShown = lines;
    emit Rebuilt();
}

QList<QWidget*> TCheckSummary::Links() const
{
    QList<QWidget*> links;
    // Each row holds exactly one link, so the list follows the rows from top to bottom.
    for (QWidget* row : FRows)
        links << row->findChild<TSummaryLink*>();
    return links;
}

QString TCheckSummary::OverallText() const { return FOverallLine; }

#include "FigurePanel.h"

#include "CheckTexts.h"
#include "FocusFrame.h"
#include "UnbrokenUnits.h"
#include "VerdictLabel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using trinor::check::Figure;
using trinor::check::Section;

namespace {

enum Column { CaptionColumn, ValueColumn, VerdictColumn, TakeColumn };

// A figure's value: selectable text that shows a focus frame when the arrow keys bring the
// keyboard to it.
class TFigureValue : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        DrawFocusFrame(this);
    }
};

QLabel* Selectable(QLabel* label, const QString& name)
{
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

// What «Взять» does with a suggestion, in its button's name and tooltip and at the end of the
// value's description: the stage's go into one field of the section, the rest into the
// resistors.
struct TakeWords {
    QString name, tip, enter;
};

TakeWords WordsOf(const Figure& figure)
{
    const trinor::design::Taken& taken = *figure.take;
    if (taken.secondary)
        return {QStringLiteral("Взять %1 во вторичную обмотку").arg(figure.value),
                QStringLiteral("Вписать %1 в поле «Вторичная обмотка, В» и проверить")
                    .arg(figure.value),
                QStringLiteral("Enter — вписать во вторичную обмотку")};
    if (taken.capacitance)
        return {QStringLiteral("Взять %1 в ёмкость конденсатора").arg(figure.value),
                QStringLiteral("Вписать %1 в поле «Ёмкость конденсатора, мкФ» и проверить")
                    .arg(figure.value),
                QStringLiteral("Enter — вписать в ёмкость конденсатора")};
    return {QStringLiteral("Взять: ") + figure.caption,
            QStringLiteral("Подставить в свои резисторы и проверить"),
            QStringLiteral("Enter — взять в свои резисторы")};
}

template <class Widget> Widget* Child(QWidget* box, const QString& prefix, const QString& key)
{
    return box->findChild<Widget*>(prefix + key, Qt::FindDirectChildrenOnly);
}

}  // namespace

TFigurePanel::TFigurePanel(QWidget* parent) : QWidget(parent), FColumn(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("FigurePanel"));
    FColumn->setContentsMargins(0, 0, 0, 0);
    FColumn->addStretch(1);
}

void TFigurePanel::Show(const QList<Section>& sections)
{
    bool rebuilt = false;
    while (FBoxes.size() > sections.size()) {
        delete FBoxes.takeLast().box;
        rebuilt = true;
    }
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (i == FBoxes.size()) {
            SectionBox added;
            added.box = new QGroupBox(this);
            // The section is the tab stop; it hands the focus to its first figure.
            added.box->setFocusPolicy(Qt::TabFocus);
            added.box->installEventFilter(this);
            added.grid = new QGridLayout(added.box);
            added.grid->setColumnStretch(ValueColumn, 1);
            FColumn->insertWidget(FColumn->count() - 1, added.box);
            added.box->setVisible(true);  // now, not when the event loop next runs
            FBoxes.append(added);
        }
        SectionBox& section = FBoxes[i];
        section.box->setObjectName(QStringLiteral("section_") + sections[i].key);
        section.box->setTitle(sections[i].title);
        section.box->setAccessibleName(sections[i].title);
        QStringList keys;
        for (const Figure& figure : sections[i].figures)
            keys << figure.key;
        if (keys != section.keys) {
            Rebuild(section, sections[i]);
            rebuilt = true;
        }
        Fill(section, sections[i]);
    }
    FSections = sections;
    if (rebuilt)
        emit Rebuilt();
}

void TFigurePanel::Rebuild(SectionBox& section, const Section& figures)
{
    for (QWidget* old : section.box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete old;
    section.keys.clear();
    section.values.clear();
    int row = 0;
    for (const Figure& figure : figures.figures) {
        section.keys << figure.key;
        auto* caption = new QLabel(section.box);
        caption->setObjectName(QStringLiteral("caption_") + figure.key);
        // A caption can hold the name of one's own chip, from a file or the settings: text,
        // never markup (an <img> in it would be read as a file).
        caption->setTextFormat(Qt::PlainText);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        caption->setWordWrap(true);  // the column stays narrow beside the main window
        section.grid->addWidget(caption, row, CaptionColumn, Qt::AlignTop);
        QLabel* value =
            Selectable(new TFigureValue(section.box), QStringLiteral("figure_") + figure.key);
        value->setFocusPolicy(Qt::ClickFocus);  // reached by the arrow keys, not by Tab
        value->installEventFilter(this);
        section.grid->addWidget(value, row, ValueColumn, Qt::AlignTop);
        section.values << value;
        caption->setBuddy(value);
        auto* verdict = new TVerdictLabel(section.box);
        verdict->setObjectName(QStringLiteral("verdict_") + figure.key);
        verdict->setAccessibleName(figure.caption + QStringLiteral(" — оценка"));
        section.grid->addWidget(verdict, row, VerdictColumn, Qt::AlignTop);
        // A suggestion can be taken into the own resistors. The button is no tab stop of its
        // own: Enter on the value takes it too, and the value's description says so.
        auto* take = new QPushButton(QStringLiteral("Взять"), section.box);
        take->setObjectName(QStringLiteral("take_") + figure.key);
        take->setFocusPolicy(Qt::NoFocus);
        take->setAutoDefault(false);
        connect(take, &QPushButton::clicked, this, [this, key = figure.key] { TakeFigure(key); });
        section.grid->addWidget(take, row, TakeColumn, Qt::AlignTop);
        auto* advice = Selectable(new QLabel(section.box), QStringLiteral("advice_") + figure.key);
        advice->setAccessibleName(figure.caption + QStringLiteral(" — что изменить"));
        section.grid->addWidget(advice, row + 1, ValueColumn, 1, 3);
        row += 2;
    }
    // Shown now rather than when the event loop next runs: the tab order and the copied
    // text follow at once.
    for (QWidget* added : section.box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        added->setVisible(true);
}

void TFigurePanel::Fill(SectionBox& section, const Section& figures)
{
    QStringList lines;
    for (const Figure& figure : figures.figures) {
        Child<QLabel>(section.box, QStringLiteral("caption_"), figure.key)
            ->setText(figure.caption + u':');
        auto* value = Child<QLabel>(section.box, QStringLiteral("figure_"), figure.key);
        value->setText(UnbrokenUnits(figure.value));
        // A screen reader hears the caption with the value, then the verdict and the advice.
        value->setAccessibleName(figure.caption + QStringLiteral(": ") + figure.value);
        QStringList description;
        if (figure.verdict)
            description << trinor::check::VerdictWord(*figure.verdict);
        if (!figure.advice.isEmpty())
            description << figure.advice;
        auto* take = Child<QPushButton>(section.box, QStringLiteral("take_"), figure.key);
        if (figure.take) {
            const TakeWords words = WordsOf(figure);
            description << words.enter;
            take->setAccessibleName(words.name);
            take->setToolTip(words.tip);
        }
        value->setAccessibleDescription(description.join(QStringLiteral(". ")));
        take->setVisible(figure.take.has_value());
        auto* verdict = Child<TVerdictLabel>(section.box, QStringLiteral("verdict_"), figure.key);
        if (figure.verdict)
            verdict->SetVerdict(*figure.verdict);
        verdict->setVisible(figure.verdict.has_value());
        auto* advice = Child<QLabel>(section.box, QStringLiteral("advice_"), figure.key);
        advice->setText(UnbrokenUnits(figure.advice));
        advice->setVisible(!figure.advice.isEmpty());
        lines << trinor::check::FigureLine(figure);
    }
    // The whole section as one text, for a reader that stops at the section.
    section.box->setAccessibleDescription(lines.join(u'\n'));
}

QList<QWidget*> TFigurePanel::FocusOrder() const
{
    QList<QWidget*> order;
    for (const SectionBox& section : FBoxes)
        order << section.box;
    return order;
}

QWidget* TFigurePanel::ValueOf(const QString& key) const
{
    for (const SectionBox& section : FBoxes)
        if (auto* value = Child<QWidget>(section.box, QStringLiteral("figure_"), key))
            return value;
    return nullptr;
}

bool TFigurePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        for (const SectionBox& section : FBoxes)
            if (watched == section.box && !section.values.isEmpty()) {
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                // Shift+Tab comes into a section at its last figure, everything else at its
                // first.
                (reason == Qt::BacktabFocusReason ? section.values.back() : section.values.front())
                    ->setFocus(reason);
                return false;
            }
    if (event->type() == QEvent::KeyPress)
        if (auto* value = qobject_cast<QLabel*>(watched))
            return Move(value, static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}

bool TFigurePanel::Move(QLabel* from, int key)
{
    for (qsizetype s = 0; s < FBoxes.size(); ++s) {
        const QList<QLabel*>& values = FBoxes[s].values;
        const qsizetype at = values.indexOf(from);
        if (at < 0)
            continue;
        switch (key) {
        case Qt::Key_Down:
            if (at + 1 < values.size())
                values[at + 1]->setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Up:
            if (at > 0)
                values[at - 1]->setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Tab:
            if (s + 1 < FBoxes.size())
                FBoxes[s + 1].box->setFocus(Qt::TabFocusReason);
            else
                emit LeaveForward();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            TakeFigure(from->objectName().mid(QStringLiteral("figure_").size()));
            return true;
        case Qt::Key_Backtab:
            if (s > 0)
                FBoxes[s - 1].box->setFocus(Qt::BacktabFocusReason);
            else
                emit LeaveBackward();
            return true;
        default: return false;
        }
    }
    return false;
}

void TFigurePanel::TakeFigure(const QString& key)
{
    for (const Section& section : FSections)
        for (const Figure& figure : section.figures)
            if (figure.key == key && figure.take) {
                emit Take(*figure.take);
                return;
            }
}

QStringList TFigurePanel::Lines() const
{
    QStringList lines;
    for (const Section& section : FSections) {
        lines << section.title;
        for (const Figure& figure : section.figures)
            lines << trinor::check::FigureLine(figure);
    }
    return lines;
}

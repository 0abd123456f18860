#include "FigurePanel.h"

#include "CheckTexts.h"
#include "VerdictLabel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using trinor::check::Figure;
using trinor::check::Section;

namespace {

enum Column { CaptionColumn, ValueColumn, VerdictColumn };

QLabel* Selectable(QWidget* parent, const QString& name, const QString& accessibleName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setAccessibleName(accessibleName);
    return label;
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
            added.grid = new QGridLayout(added.box);
            added.grid->setColumnStretch(ValueColumn, 1);
            FColumn->insertWidget(FColumn->count() - 1, added.box);
            FBoxes.append(added);
        }
        SectionBox& section = FBoxes[i];
        section.box->setObjectName(QStringLiteral("section_") + sections[i].key);
        section.box->setTitle(sections[i].title);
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
    int row = 0;
    for (const Figure& figure : figures.figures) {
        section.keys << figure.key;
        auto* caption = new QLabel(section.box);
        caption->setObjectName(QStringLiteral("caption_") + figure.key);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        section.grid->addWidget(caption, row, CaptionColumn, Qt::AlignTop);
        // The values are the tab stops: a keyboard reaches every figure, and its verdict and
        // advice come with it as its description.
        QLabel* value =
            Selectable(section.box, QStringLiteral("figure_") + figure.key, figure.caption);
        value->setFocusPolicy(Qt::StrongFocus);
        section.grid->addWidget(value, row, ValueColumn, Qt::AlignTop);
        auto* verdict = new TVerdictLabel(section.box);
        verdict->setObjectName(QStringLiteral("verdict_") + figure.key);
        verdict->setAccessibleName(figure.caption + QStringLiteral(" — оценка"));
        section.grid->addWidget(verdict, row, VerdictColumn, Qt::AlignTop);
        auto* advice = Selectable(section.box, QStringLiteral("advice_") + figure.key,
                                  figure.caption + QStringLiteral(" — что изменить"));
        section.grid->addWidget(advice, row + 1, ValueColumn, 1, 2);
        row += 2;
    }
    // Shown now rather than when the event loop next runs: the tab order and the copied
    // text follow at once.
    for (QWidget* added : section.box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        added->setVisible(true);
}

void TFigurePanel::Fill(SectionBox& section, const Section& figures)
{
    for (const Figure& figure : figures.figures) {
        Child<QLabel>(section.box, QStringLiteral("caption_"), figure.key)
            ->setText(figure.caption + u':');
        auto* value = Child<QLabel>(section.box, QStringLiteral("figure_"), figure.key);
        value->setText(figure.value);
        QStringList description;
        if (figure.verdict)
            description << trinor::check::VerdictWord(*figure.verdict);
        if (!figure.advice.isEmpty())
            description << figure.advice;
        value->setAccessibleDescription(description.join(QStringLiteral(". ")));
        auto* verdict = Child<TVerdictLabel>(section.box, QStringLiteral("verdict_"), figure.key);
        if (figure.verdict)
            verdict->SetVerdict(*figure.verdict);
        verdict->setVisible(figure.verdict.has_value());
        auto* advice = Child<QLabel>(section.box, QStringLiteral("advice_"), figure.key);
        advice->setText(figure.advice);
        advice->setVisible(!figure.advice.isEmpty());
    }
}

QList<QWidget*> TFigurePanel::FocusOrder() const
{
    QList<QWidget*> order;
    for (const SectionBox& section : FBoxes)
        for (const QString& key : section.keys)
            order << Child<QWidget>(section.box, QStringLiteral("figure_"), key);
    return order;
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

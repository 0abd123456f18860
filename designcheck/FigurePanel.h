// The sections of figures: each figure a caption, a selectable value with the caption as its
// accessible name, its verdict (icon, word, colour) and what to change.
#pragma once

#include "Figures.h"

#include <QHash>
#include <QWidget>

class QGridLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;

class TFigurePanel : public QWidget {
    Q_OBJECT

public:
    explicit TFigurePanel(QWidget* parent = nullptr);

    void Show(const QList<trinor::check::Section>& sections);
    const QList<trinor::check::Section>& Sections() const { return FSections; }

    // The figures' values from top to bottom: the tab stops.
    QList<QWidget*> FocusOrder() const;

    // The shown sections as plain text, one figure per line.
    QStringList Lines() const;

signals:
    // Labels were made or removed: the tab order needs setting again.
    void Rebuilt();

private:
    struct SectionBox {
        QGroupBox* box = nullptr;
        QGridLayout* grid = nullptr;
        QStringList keys;
    };
    void Fill(SectionBox& section, const trinor::check::Section& figures);
    void Rebuild(SectionBox& section, const trinor::check::Section& figures);

    QVBoxLayout* FColumn;
    QList<SectionBox> FBoxes;
    QList<trinor::check::Section> FSections;
};

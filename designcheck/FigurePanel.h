// The sections of figures: each figure a caption, a selectable value, its verdict (icon, word,
// colour) and what to change. Each section is one tab stop; inside it the arrow keys go from
// figure to figure, and a screen reader gets caption, value and verdict of each.
#pragma once

#include "Figures.h"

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

    // One tab stop per section, from top to bottom.
    QList<QWidget*> FocusOrder() const;
    // The value label of a figure; null when none is shown.
    QWidget* ValueOf(const QString& key) const;

    // The shown sections as plain text, one figure per line.
    QStringList Lines() const;

signals:
    // Labels were made or removed: the tab order needs setting again.
    void Rebuilt();
    // «Взять» on a suggestion (its button, or Enter on its value).
    void Take(const trinor::design::Taken& taken);
    // Tab past the last section, or Shift+Tab before the first: the form goes on from there.
    void LeaveForward();
    void LeaveBackward();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SectionBox {
        QGroupBox* box = nullptr;
        QGridLayout* grid = nullptr;
        QStringList keys;
        QList<QLabel*> values;
    };
    void Fill(SectionBox& section, const trinor::check::Section& figures);
    void Rebuild(SectionBox& section, const trinor::check::Section& figures);
    // Moves within or out of the sections from the value `from`; true when it handled `key`.
    bool Move(QLabel* from, int key);
    void TakeFigure(const QString& key);

    QVBoxLayout* FColumn;
    QList<SectionBox> FBoxes;
    QList<trinor::check::Section> FSections;
};

// The top of the design check window: the overall verdict, and one link for each problem and
// caution that brings its figure into view, so that nothing wrong hides below the fold.
#pragma once

#include "CheckTexts.h"

#include <QLabel>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class TVerdictLabel;

// A line of text that acts as a link: a tab stop, activated by a click, Enter or Space, and
// announced to screen readers as a link.
class TSummaryLink : public QLabel {
    Q_OBJECT

public:
    TSummaryLink(const QString& key, QWidget* parent);
    const QString& Key() const { return FKey; }

    // Makes screen readers see these labels as links; idempotent.
    static void AnnounceAsLinks();

signals:
    void Activated(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString FKey;
};

// Said at the top once the main window has calculated anew while the check judges resistors of
// its own, with the way back to the main window's.
class TLeftNotice : public QWidget {
    Q_OBJECT

public:
    explicit TLeftNotice(QWidget* parent = nullptr);
    void Show(const QString& text);

    QLabel* text;
    QPushButton* back;  // «Проверить резисторы главного окна»

signals:
    void Back();
};

class TCheckSummary : public QWidget {
    Q_OBJECT

public:
    explicit TCheckSummary(QWidget* parent = nullptr);

    // No verdict: nothing to sum up (no calculation stands).
    void Show(const trinor::check::CheckView& view);

    // The overall verdict as the copied text gives it; empty when none is shown.
    QString OverallText() const;

    // The links from top to bottom: the tab stops.
    QList<QWidget*> Links() const;

    QLabel* caption;         // «Итог:»
    TVerdictLabel* overall;  // the worst verdict
    QLabel* overallNote;     // the fields that would make the checks left out

signals:
    void Activated(const QString& key);
    // Links were made or removed: the tab order needs setting again.
    void Rebuilt();

private:
    QVBoxLayout* FLines;
    QList<QWidget*> FRows;
    QList<trinor::check::SummaryLine> FShown;
    QString FOverallLine;
};

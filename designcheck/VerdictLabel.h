// A verdict shown three ways at once: an icon, a word and a colour, so that it never rests
// on colour alone. The icon is drawn, not a bitmap, and stays crisp at any display scale.
#pragma once

#include "Figures.h"

#include <QLabel>

class QPainter;

class TVerdictLabel : public QLabel {
    Q_OBJECT

public:
    explicit TVerdictLabel(QWidget* parent = nullptr);

    void SetVerdict(trinor::check::Verdict verdict);
    // The verdict's icon and colour under a word of its own ("не всё проверено").
    void SetVerdict(trinor::check::Verdict verdict, const QString& word);
    // The icon without its word, where the word stands beside it already.
    void SetIconOnly(bool iconOnly);
    // What a screen reader says before the verdict's word: «Итог» reads «Итог: проблема».
    void SetSpokenCaption(const QString& caption);
    trinor::check::Verdict Shown() const { return FVerdict; }

    // The colour a verdict is designed in, on a light background.
    static QColor DesignedColour(trinor::check::Verdict verdict);
    // The icon in `box`: a disc, a triangle or a disc in `ink`, with a mark in `mark` cut into
    // it: a tick, "!" or a cross. The label and the printed sheet both draw it so.
    static void PaintIcon(QPainter& painter, const QRectF& box, trinor::check::Verdict verdict,
                          const QColor& ink, const QColor& mark);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int IconSize() const;

    trinor::check::Verdict FVerdict = trinor::check::Verdict::Fine;
    bool FIconOnly = false;
    QString FWord;  // empty: the verdict's own
    QString FSpokenCaption;
};

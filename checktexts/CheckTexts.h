// The model's figures and verdicts in the window's words: Russian captions, values with their
// units and the decimal separator in force, and for each caution or problem what to change.
// Pure text: no widgets, so the tests can check it against figures worked by hand.
#pragma once

#include "BandScale.h"
#include "DesignCheck.h"
#include "Figures.h"
#include "MainCalculation.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace trinor::check {

// One caution or problem as the summary at the top lists it, pointing at its figure.
struct SummaryLine {
    QString key;  // the figure's key
    QString text;  // "Нагрев и входное напряжение: Радиатор — проблема"
    Verdict verdict;  // Caution or Problem
};

// Everything the window shows for one calculation and one set of inputs.
struct CheckView {
    QString status;                  // the calculation checked, or that one is needed
    std::optional<Verdict> overall;  // the worst verdict; empty when no calculation stands
    QList<SummaryLine> summary;      // every problem, then every caution, in the window's order
    QList<Section> sections;         // empty when no calculation stands
    std::optional<BandScale> scale;  // the picture; empty without a band
    QString pictureNote;             // without a picture: why
};

CheckView Present(const MainCalculation& calculation, const design::CheckInputs& inputs);

// The overall verdict as the copied text gives it: "Итог: внимание".
QString OverallLine(Verdict overall);

// The picture's rows as text: "E96, 1 %: от 4,7042 до 5,3234 В, типичное 5,0097 В".
QStringList BandLines(const BandScale& scale);

// The cautions and problems of the sections: problems first, each group in the sections' order.
QList<SummaryLine> SummaryOf(const QList<Section>& sections);

// One figure as a line of the copied text: "Caption: value — verdict. Advice".
QString FigureLine(const Figure& figure);

}  // namespace trinor::check

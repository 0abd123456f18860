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

// One caution or problem as the summary at the top lists it, pointing at its figure; or the
// checks that one set of empty fields leaves out, pointing at the first of them.
struct SummaryLine {
    QString key;  // the figure's key
    QString text;  // "Нагрев и входное напряжение: Радиатор — проблема"
    Verdict verdict;        // Caution or Problem; Caution for checks left out
    bool notGiven = false;  // checks left out: no verdict of their own
};

// Everything the window shows for one calculation and one set of inputs.
struct CheckView {
    QString status;  // the calculation checked, or that one is needed
    // The worst verdict, its icon and colour; a caution when nothing is wrong but checks were
    // left out. Empty when no calculation stands.
    std::optional<Verdict> overall;
    QString overallWord;  // "проблема", or "не всё проверено" where nothing was judged wrong
    QString overallNote;  // the fields that would make the checks left out; empty: none
    // Every problem, then every caution, in the window's order, then the checks left out.
    QList<SummaryLine> summary;
    QList<Section> sections;         // empty when no calculation stands
    std::optional<BandScale> scale;  // the picture; empty without a band
    QString pictureNote;             // without a picture: why
    // With the input voltages from the transformer: the Vin,max and Vin,min it gives, for the
    // fields; empty when it gives none.
    std::optional<double> stageInputMax, stageInputMin;
};

CheckView Present(const MainCalculation& calculation, const design::CheckInputs& inputs);

// Whether the main window's calculation is another than before: any figure it holds.
bool Differs(const MainCalculation& before, const MainCalculation& now);
// Said at the top when the main window has calculated anew while the check judges resistors
// of its own: what the main window now holds, and what is judged instead.
QString LeftMainWindowText(const MainCalculation& now, const design::CheckInputs& inputs);

// The overall verdict as the copied text gives it: "Итог: внимание", "Итог: не всё
// проверено — задайте «...»".
QString OverallLine(const CheckView& view);
QString OverallLine(const QString& word, const QString& note);

// The picture's rows as text: "E96, 1 %: от 4,7042 до 5,3234 В, типичное 5,0097 В".
QStringList BandLines(const BandScale& scale);

// The cautions and problems of the sections: problems first, each group in the sections' order;
// then the checks left out, one line for each set of fields that would make them.
QList<SummaryLine> SummaryOf(const QList<Section>& sections);

// One figure as a line of the copied text: "Caption: value — verdict. Advice".
QString FigureLine(const Figure& figure);

}  // namespace trinor::check

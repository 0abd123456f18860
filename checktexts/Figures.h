// What the design check window shows, as texts: sections of figures, each with its verdict
// and, for a caution or a problem, what to change. The labels and the copied text are both
// made from these, so they cannot disagree.
#pragma once

#include "DesignCheck.h"
#include "TakeAdvice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace trinor::check {

using Verdict = trinor::design::Verdict;

struct Figure {
    QString key;      // names the figure's labels ("figure_<key>"), stable for tests
    QString caption;  // "Типичное напряжение"
    QString value;    // "5,0097 В"
    std::optional<Verdict> verdict;
    QString advice;  // what to change, or how to use the figure; empty when there is nothing
    // A suggestion the user can take into the own resistors («Взять»); empty for the others.
    std::optional<design::Taken> take{};
    // A check left out: the fields that would make it, quoted as the form shows them.
    QStringList notGiven{};
};

struct Section {
    QString key;
    QString title;
    QList<Figure> figures;
};

// The word that names a verdict: "норма", "внимание", "проблема".
QString VerdictWord(Verdict verdict);

}  // namespace trinor::check

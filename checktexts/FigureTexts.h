// The sections of the design check in words, one function per section (CheckTexts.cpp puts
// them together).
#pragma once

#include "DesignCheck.h"
#include "Figures.h"

namespace trinor::check {

// What every section's text is made from.
struct Texts {
    const design::Calculation& last;
    const design::CheckInputs& inputs;
    const design::Result& result;
    bool voltage() const { return last.mode == design::Mode::Voltage; }
};

// The caption of an input field, without its colon ("Допуск R1, %").
QString InputName(design::Input input, bool voltage);

// A figure whose check did not run: why, and which input to fill or mend. Empty when the
// check is not for this case at all.
// `needsLoad`: the figure needs the load field besides the input voltage.
std::optional<Figure> AbsentFigure(const Texts& texts, const QString& key, const QString& caption,
                                   const design::Check& check, bool needsLoad = true);
// Gives `figure` the check's verdict and, unless it is fine, `advice`.
Figure Judged(Figure figure, const design::Check& check, const QString& advice);

Section InputErrorSection(const Texts& texts);
Section SpreadSectionTexts(const Texts& texts);
Section MinimumLoadTexts(const Texts& texts);
Section TuningTexts(const Texts& texts);
Section HeatTexts(const Texts& texts);

}  // namespace trinor::check

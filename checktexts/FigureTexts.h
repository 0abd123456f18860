// The sections of the design check in words, one function per section (CheckTexts.cpp puts
// them together). Each reads the model's figures and verdicts as they are: a text never
// decides again what the model decided.
#pragma once

#include "DesignCheck.h"
#include "Figures.h"
#include "TakeAdvice.h"

#include <optional>

namespace trinor::check {

// What every section's text is made from.
// `last` is the circuit checked: the main window's calculation, or the own resistors as one
// (R1 as its nominal, the target typed or the typical output); a bench supply has no R1.
struct Texts {
    const design::Calculation& last;
    const design::Result& result;
    design::Source source = design::Source::MainWindow;
    design::Chip chip = design::Chip::LM317;
    const design::OwnChip* ownChip = nullptr;  // its figures, when it is the chip chosen
    bool voltage() const { return last.mode == design::Mode::Voltage; }
    // The caption of an input's field in this mode and source; a figure of one's own chip by
    // the field of its form that is wrong.
    QString name(design::Input input) const;
    // What the suggestions are taken with.
    design::Design design() const;
    // The output in the mode's unit: "5,0097 В", "96,2 мА"; a negative regulator's "−5,0097 В".
    QString output(double value) const;
    // An output or input voltage given as a magnitude, with the negative regulator's sign.
    QString volts(double magnitude) const;
    // A voltage's floor: "не ниже 16,49 В"; a negative regulator's in magnitude, "по модулю
    // не меньше 16,49 В".
    QString atLeast(double magnitude) const;
    // "поднимите наименьшее входное напряжение до 16,49 В"; a negative regulator's "увеличьте
    // по модулю ...": `what` in the accusative.
    QString raise(const QString& what, double magnitude) const;
    // The fields to fill for an input, each named as its form shows it: a figure of one's own
    // chip by the fields of its form that are empty (all of them when none is).
    QStringList fields(design::Input input) const;
};

// "«a», «b» и «c»"
QString Listed(const QStringList& names);

// A figure without a verdict.
Figure Plain(const QString& key, const QString& caption, const QString& value);
// Gives `figure` the check's verdict and, unless it is fine, `advice`.
Figure Judged(Figure figure, const design::Check& check, const QString& advice);

// A figure whose check did not run: which inputs to fill, or which to mend. Empty when the
// check is not for this case at all.
std::optional<Figure> AbsentFigure(const Texts& texts, const QString& key, const QString& caption,
                                   const design::Check& check);

Section InputErrorSection(const Texts& texts);
Section SpreadSectionTexts(const Texts& texts);
Section MinimumLoadTexts(const Texts& texts);
Section TuningTexts(const Texts& texts);
Section HeatTexts(const Texts& texts);
Section SupplyTexts(const Texts& texts);
Section AdjustableTexts(const Texts& texts);

}  // namespace trinor::check

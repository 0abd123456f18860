// The chosen chip's wiring in words: its pins, what the tab is joined to, the output capacitor.
#pragma once

#include "FigureTexts.h"
#include "Regulators.h"

#include <QString>

#include <optional>

namespace trinor::check {

// "ВХ", "ВЫХ", "РЕГ"
QString PinName(design::Pin pin);
// "1 — РЕГ, 2 — ВЫХ, 3 — ВХ", left to right.
QString LeadsText(const design::Pinout& pinout);
// Where the package is seen from: "вид снизу" for a can, from its pins; else "вид спереди".
QString ViewText(const design::PackageRow& package);
// What the tab or case is joined to: "фланец — ВЫХ", "корпус — ВЫХ".
QString TabText(const design::PackageRow& package, design::Pin tab);
// Where to look when the datasheets read do not agree on the pin-out.
QString UnknownPinoutText();
// "вид спереди: 1 — РЕГ, 2 — ВЫХ, 3 — ВХ; фланец — ВЫХ"; without a pin-out, where to look.
QString PinoutText(const design::PackageRow& package, const std::optional<design::Pinout>& pinout);

// What the chip wants at its output, from its row; no row (a chip of one's own): its datasheet.
QString CapacitorAdvice(const design::ChipRow* chip);

// " (по TI; у National и onsemi — от 3 В)" where the chip's makers disagree on the difference
// Vref is specified from; else empty.
QString SpecifiedDisagreementNote(design::Chip chip);

// The fields of the chip's own form that a group of its figures (Input::ChipVref ...) needs
// filled, named as the form shows them ("Vref мин., В"): the empty ones, or all when none is.
QStringList OwnChipFieldNames(design::Input group, const design::OwnChip& chip);
// The field of the group that the check refuses, or the group's fields joined.
QString OwnChipFieldAtFault(design::Input group, const design::OwnChip& chip);

Section ChipSectionTexts(const Texts& texts);

}  // namespace trinor::check

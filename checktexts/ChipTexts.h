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
// "вид спереди: 1 — РЕГ, 2 — ВЫХ, 3 — ВХ; фланец — ВЫХ"; without a pin-out, where to look.
QString PinoutText(const design::PackageRow& package, const std::optional<design::Pinout>& pinout);

Section ChipSectionTexts(const Texts& texts);

}  // namespace trinor::check

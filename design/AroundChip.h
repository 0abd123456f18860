// The parts around the regulator: its input, output and adjust-pin capacitors with the
// voltage ratings to buy them with, the diodes that protect it from their charge, the ripple
// left at the output, and the typed parts judged. RunCheck fills Result::aroundChip; the input
// stage's ripple is added afterwards with WithStage.
#pragma once

#include "CheckContext.h"
#include "InputStage.h"

#include <optional>

namespace trinor::design {

// The figures of the chip's row, or for a chip of one's own what a careful builder takes: no
// capacitor figures (its datasheet is not known here), the LM317's or the LM337's diodes.
AroundChipRow AroundRowOf(const ChipRow& chip);

// V, the first of CapacitorRatings that `voltage` stays within at 0.9; empty: none will do.
std::optional<double> RatingFor(double voltage) noexcept;

// F, Cadj must be above this: its reactance below R2 at the ripple's frequency p f.
double AdjustCapacitorRule(int pulses, double frequency, double r2) noexcept;

// The typed parts' wrong values, in the form's order.
std::vector<InputError> AroundChipErrors(const AroundChipInputs& parts);

// The section, once `result`'s other sections are worked out. `band`: the outputs judged
// (null: none); `largestInput`: Vin,max as a magnitude, empty when not known.
AroundChipSection AroundChipOf(const CheckContext& context, const CheckInputs& inputs,
                               const Result& result, const Band* band,
                               std::optional<double> largestInput);

// The output ripple from the stage's ripple at the corner of Vin,min into the check the stage
// ran, judged against the one accepted; its overall verdict takes it.
void WithStage(StagedCheck& staged) noexcept;

}  // namespace trinor::design

// Разброс and Минимальная нагрузка: the worst-case band of the nominal circuit, where its width
// comes from, and whether the circuit loads the regulator enough.
#include "CheckContext.h"

#include <algorithm>

namespace trinor::design {
namespace {

// Signed: 4.8 against a target of 5 gives -4. The target must not be zero.
double Percent(double value, double target) { return (value - target) / target * 100; }

// Moves one source at a time, with the others held at their nominal or typical values, so the
// three widths need not add up to the width of the band from BandOf. The shares are fractions of
// their own sum; r2 and t2 play no part in current mode.
SpreadShares SharesOf(const ChipRow& chip, Mode mode, double r1, double r2, double t1, double t2)
{
    SpreadShares shares;
    if (mode == Mode::Voltage) {
        // With Vref from 1.2 to 1.3 V and R1 three times R2, the 0.1 V is multiplied by 4 and
        // gives 0.4 V.
        shares.vrefWidth = (chip.vrefMax - chip.vrefMin) * (1 + r1 / r2);
        shares.resistorWidth =
            DividerOutput(r1 * (1 + t1), r2 * (1 - t2), chip.vrefTyp, chip.iadjTyp) -
            DividerOutput(r1 * (1 - t1), r2 * (1 + t2), chip.vrefTyp, chip.iadjTyp);
        shares.iadjWidth = chip.iadjMax * r1;
    } else {
        shares.vrefWidth = (chip.vrefMax - chip.vrefMin) / r1;
        // R1 divides here, so its smallest value gives the largest current and comes first, the
        // reverse of the voltage case.
        shares.resistorWidth = chip.vrefTyp / (r1 * (1 - t1)) - chip.vrefTyp / (r1 * (1 + t1));
        shares.iadjWidth = chip.iadjMax;  // Iadj runs through the load, not through R1
    }
    const double sum = shares.vrefWidth + shares.resistorWidth + shares.iadjWidth;
    shares.vrefShare = shares.vrefWidth / sum;
    shares.resistorShare = shares.resistorWidth / sum;
    shares.iadjShare = shares.iadjWidth / sum;
    return shares;
}

// `scale`: the magnitudes that `drawn` was computed from.
Check AgainstMinimumLoad(double drawn, double scale, const ChipRow& chip)
{
    // The typical figure must be tested first: a current under both figures would otherwise come
    // back as a mere Caution.
    if (Below(drawn, chip.minimumLoadTypical, scale + chip.minimumLoadTypical))
        return Ran(Verdict::Problem, Reason::BelowTypicalMinimumLoad);
    if (Below(drawn, chip.minimumLoadMaximum, scale + chip.minimumLoadMaximum))
        return Ran(Verdict::Caution, Reason::BelowMaximumMinimumLoad);
    return Ran(Verdict::Fine, Reason::WithinLimits);
}

}  // namespace

// Puts every part at the end that pushes the output the same way, once down and once up. Iadj runs
// from 0 to its maximum; only the typical figure uses its typical value.
Band BandOf(const ChipRow& chip, Mode mode, double target, double r1, double r2, double t1,
            double t2)
{
    Band band;
    if (mode == Mode::Voltage) {
        band.typical = DividerOutput(r1, r2, chip.vrefTyp, chip.iadjTyp);
        band.low = DividerOutput(r1 * (1 - t1), r2 * (1 + t2), chip.vrefMin, 0);
        band.high = DividerOutput(r1 * (1 + t1), r2 * (1 - t2), chip.vrefMax, chip.iadjMax);
    } else {
        band.typical = RegulatedCurrent(r1, chip.vrefTyp, chip.iadjTyp);
        band.low = RegulatedCurrent(r1 * (1 + t1), chip.vrefMin, 0);
        band.high = RegulatedCurrent(r1 * (1 - t1), chip.vrefMax, chip.iadjMax);
    }
    // Measured from the target, not from the typical output, so a nominal that misses the target
    // shifts both percentages and they may even share a sign.
    band.lowPercent = Percent(band.low, target);
    band.highPercent = Percent(band.high, target);
    return band;
}

SpreadSection SpreadOf(const CheckContext& context)
{
    SpreadSection spread;
    spread.toleranceR1 = context.t1;
    spread.toleranceR2 = context.t2;
    spread.input =
        FirstFault({context.calculationFault, context.toleranceFault, context.chipFault});
    if (spread.input != Input::None) {
        spread.absence = Absence::InvalidInput;
        return spread;
    }
    if (!context.nominalR1)
        return spread;  // NotApplicable: no nominal to build
    spread.absence = Absence::None;
    const double r1 = *context.nominalR1;
    spread.band =
        BandOf(context.chip, context.mode, context.target, r1, context.r2, context.t1, context.t2);
    // Exact parts on a chip of one's own without any spread: nothing to share out.
    const SpreadShares shares =
        SharesOf(context.chip, context.mode, r1, context.r2, context.t1, context.t2);
    // When all widths are zero, SharesOf has divided 0 by 0, so its result must not be stored.
    if (shares.vrefWidth + shares.resistorWidth + shares.iadjWidth > 0)
        spread.shares = shares;
    return spread;
}

MinimumLoadSection MinimumLoadOf(const CheckContext& context)
{
    const ChipRow& chip = context.chip;
    MinimumLoadSection section;
    section.chipTypical = chip.minimumLoadTypical;
    section.chipMaximum = chip.minimumLoadMaximum;
    const Input fault = FirstFault({context.calculationFault, context.toleranceFault,
                                    context.chipFault, context.minimumLoadFault});
    if (fault != Input::None) {
        section.check = WrongInput(fault);
        return section;
    }
    if (context.gaps.minimumLoad != Input::None) {
        section.check = NotGiven(context.gaps.minimumLoad);
        return section;
    }
    double scale = 0;
    if (context.mode == Mode::Voltage) {
        const double spare = 1 + context.t2;
        // The smallest current the divider can draw: lowest Vref across the highest R2. 1.2 V over
        // 240 ohms at 5 % is 1.2 / 252, about 4.76 mA.
        section.dividerCurrent = chip.vrefMin / (context.r2 * spare);
        section.drawn = *section.dividerCurrent + context.minimumLoad;
        scale = Magnitudes(*section.dividerCurrent, context.minimumLoad);
        // Solves divider current plus stated load = chip maximum for R2. With 10 mA needed, 4 mA
        // stated, 1.2 V and 5 %, that is 1.2 / (0.006 * 1.05), about 190 ohms. A load that meets
        // the maximum alone would make the divisor zero or negative, so no R2 is given.
        if (Below(context.minimumLoad, section.chipMaximum,
                  Magnitudes(context.minimumLoad, section.chipMaximum)))
            section.r2ForMaximum =
                chip.vrefMin / ((section.chipMaximum - context.minimumLoad) * spare);
    } else {
        if (!context.nominalR1) {
            section.check = Missing(Absence::NotApplicable);
            return section;
        }
        // The regulated current is itself the load, taken at the same corner as the low end of
        // BandOf; the stated minimum load is not added.
        section.drawn = RegulatedCurrent(*context.nominalR1 * (1 + context.t1), chip.vrefMin, 0);
        scale = *section.drawn;
    }
    section.check = AgainstMinimumLoad(*section.drawn, scale, chip);
    // Counted to the chip's maximum even when the verdict came from the typical figure: 7 mA drawn
    // against 10 mA leaves 3 mA. Fine is set to exactly 0.
    section.shortfall = section.check.verdict == Verdict::Fine
                            ? 0
                            : std::max(section.chipMaximum - *section.drawn, 0.0);
    return section;
}

}  // namespace trinor::design

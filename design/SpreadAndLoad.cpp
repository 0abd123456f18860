// Разброс and Минимальная нагрузка: the worst-case band of the nominal circuit, where its width
// comes from, and whether the circuit loads the regulator enough.
#include "CheckContext.h"

namespace trinor::design {
namespace {

double Percent(double value, double target) { return (value - target) / target * 100; }

SpreadShares SharesOf(Mode mode, double r1, double r2, double t1, double t2)
{
    SpreadShares shares;
    if (mode == Mode::Voltage) {
        shares.vrefWidth = (VrefMax - VrefMin) * (1 + r1 / r2);
        shares.resistorWidth = DividerOutput(r1 * (1 + t1), r2 * (1 - t2), VrefTyp, IadjTyp) -
                               DividerOutput(r1 * (1 - t1), r2 * (1 + t2), VrefTyp, IadjTyp);
        shares.iadjWidth = IadjMax * r1;
    } else {
        shares.vrefWidth = (VrefMax - VrefMin) / r1;
        shares.resistorWidth = VrefTyp / (r1 * (1 - t1)) - VrefTyp / (r1 * (1 + t1));
        shares.iadjWidth = IadjMax;  // Iadj runs through the load, not through R1
    }
    const double sum = shares.vrefWidth + shares.resistorWidth + shares.iadjWidth;
    shares.vrefShare = shares.vrefWidth / sum;
    shares.resistorShare = shares.resistorWidth / sum;
    shares.iadjShare = shares.iadjWidth / sum;
    return shares;
}

Check AgainstMinimumLoad(double drawn, const ChipData& chip)
{
    if (Below(drawn, chip.minimumLoadTypical))
        return Ran(Verdict::Problem, Reason::BelowTypicalMinimumLoad);
    if (Below(drawn, chip.minimumLoadMaximum))
        return Ran(Verdict::Caution, Reason::BelowMaximumMinimumLoad);
    return Ran(Verdict::Fine, Reason::WithinLimits);
}

}  // namespace

Band BandOf(Mode mode, double target, double r1, double r2, double t1, double t2)
{
    Band band;
    if (mode == Mode::Voltage) {
        band.typical = DividerOutput(r1, r2, VrefTyp, IadjTyp);
        band.low = DividerOutput(r1 * (1 - t1), r2 * (1 + t2), VrefMin, 0);
        band.high = DividerOutput(r1 * (1 + t1), r2 * (1 - t2), VrefMax, IadjMax);
    } else {
        band.typical = RegulatedCurrent(r1, VrefTyp, IadjTyp);
        band.low = RegulatedCurrent(r1 * (1 + t1), VrefMin, 0);
        band.high = RegulatedCurrent(r1 * (1 - t1), VrefMax, IadjMax);
    }
    band.lowPercent = Percent(band.low, target);
    band.highPercent = Percent(band.high, target);
    return band;
}

SpreadSection SpreadOf(const CheckContext& context)
{
    SpreadSection spread;
    spread.toleranceR1 = context.t1;
    spread.toleranceR2 = context.t2;
    spread.input = FirstFault({context.calculationFault, context.toleranceFault});
    if (spread.input != Input::None) {
        spread.absence = Absence::InvalidInput;
        return spread;
    }
    if (!context.nominalR1)
        return spread;  // NotApplicable: no nominal to build
    spread.absence = Absence::None;
    const double r1 = *context.nominalR1;
    spread.band = BandOf(context.mode, context.target, r1, context.r2, context.t1, context.t2);
    spread.shares = SharesOf(context.mode, r1, context.r2, context.t1, context.t2);
    return spread;
}

MinimumLoadSection MinimumLoadOf(const CheckContext& context)
{
    MinimumLoadSection section;
    section.chipTypical = context.chip.minimumLoadTypical;
    section.chipMaximum = context.chip.minimumLoadMaximum;
    const Input fault =
        FirstFault({context.calculationFault, context.toleranceFault, context.loadFault});
    if (fault != Input::None) {
        section.check = WrongInput(fault);
        return section;
    }
    if (context.mode == Mode::Voltage) {
        const double spare = 1 + context.t2;
        section.dividerCurrent = VrefMin / (context.r2 * spare);
        section.drawn = *section.dividerCurrent + context.minimumLoad;
        if (context.minimumLoad < section.chipMaximum)
            section.r2ForMaximum = VrefMin / ((section.chipMaximum - context.minimumLoad) * spare);
    } else {
        if (!context.nominalR1) {
            section.check = Missing(Absence::NotApplicable);
            return section;
        }
        section.drawn = RegulatedCurrent(*context.nominalR1 * (1 + context.t1), VrefMin, 0);
    }
    section.check = AgainstMinimumLoad(*section.drawn, context.chip);
    return section;
}

}  // namespace trinor::design

// Every figure and check of a result with its name, for code that looks at all of them alike
// (the tests and the fuzz target: every figure finite, every band ordered).
#pragma once

#include "DesignCheck.h"

#include <optional>
#include <string>
#include <utility>

namespace trinor::design {

// figure(name, value) for each present figure; check(name, check) for each check;
// band(name, band) for each band.
template <class Figure, class CheckVisitor, class BandVisitor>
void ForEachPart(const Result& r, Figure figure, CheckVisitor check, BandVisitor band)
{
    // Tests presence, not value, so an optional holding 0 is still reported and an empty one makes
    // no call at all. It captures `figure` by reference, so direct calls and calls through here
    // reach the same visitor object. That object is this function's own copy, though, so a visitor
    // that gathers results must do so through references it holds.
    auto optional = [&](const char* name, const std::optional<double>& value) {
        if (value)
            figure(name, *value);
    };
    // The figures are listed by hand from here on. A field added to a section stays unseen by the
    // visitors until it gets its own line, as a direct `figure` call when it is a plain double and
    // through `optional` when it may be empty.
    const SpreadSection& s = r.spread;
    figure("spread.toleranceR1", s.toleranceR1);
    figure("spread.toleranceR2", s.toleranceR2);
    // A band goes whole to its own visitor rather than as separate figures, because checking its
    // order needs both ends together.
    if (s.band)
        band("spread.band", *s.band);
    // The six shares sit behind one optional, so a visitor gets all of them or none.
    if (s.shares) {
        figure("shares.vrefWidth", s.shares->vrefWidth);
        figure("shares.resistorWidth", s.shares->resistorWidth);
        figure("shares.iadjWidth", s.shares->iadjWidth);
        figure("shares.vrefShare", s.shares->vrefShare);
        figure("shares.resistorShare", s.shares->resistorShare);
        figure("shares.iadjShare", s.shares->iadjShare);
    }
    // The chip's own two figures are reported for every result; the other four only when the
    // result holds them.
    const MinimumLoadSection& m = r.minimumLoad;
    figure("minimumLoad.chipTypical", m.chipTypical);
    figure("minimumLoad.chipMaximum", m.chipMaximum);
    optional("minimumLoad.dividerCurrent", m.dividerCurrent);
    optional("minimumLoad.drawn", m.drawn);
    optional("minimumLoad.shortfall", m.shortfall);
    optional("minimumLoad.r2ForMaximum", m.r2ForMaximum);

    const TuningSection& t = r.tuning;
    optional("tuning.r1CountingIadj", t.r1CountingIadj);
    // Two levels of absence: without a trimmer nothing here is reported, and a trimmer that is
    // present may still have no `fixedR1`.
    if (t.trimmer) {
        figure("trimmer.r1Low", t.trimmer->r1Low);
        figure("trimmer.r1High", t.trimmer->r1High);
        optional("trimmer.fixedR1", t.trimmer->fixedR1);
        figure("trimmer.trimmer", t.trimmer->trimmer);
        figure("trimmer.rangeLow", t.trimmer->rangeLow);
        figure("trimmer.rangeHigh", t.trimmer->rangeHigh);
    }
    // Every pair is reported under the same five names, so three pairs make 15 calls and an empty
    // list none. A visitor that stores figures by name would keep only one pair's.
    for (const DividerPair& p : t.bestPairs) {
        figure("bestPairs.r2", p.r2);
        figure("bestPairs.r1", p.r1);
        figure("bestPairs.typical", p.typical);
        figure("bestPairs.error", p.error);
        figure("bestPairs.errorPercent", p.errorPercent);
    }
    optional("tuning.pairsCeiling", t.pairsCeiling);
    optional("tuning.pairsNeedLoad", t.pairsNeedLoad);
    // Loops over the addresses of the optionals, which avoids copying them: `*choice` is the
    // optional being tested and `(*choice)->` reaches the value in it. The three share the
    // "choice." names, so a name alone does not tell a single resistor from a series or parallel
    // pair.
    for (const auto* choice : {&t.single, &t.seriesPair, &t.parallelPair})
        if (*choice) {
            figure("choice.ra", (*choice)->ra);
            figure("choice.rb", (*choice)->rb);
            figure("choice.value", (*choice)->value);
            figure("choice.errorPercent", (*choice)->errorPercent);
            figure("choice.typical", (*choice)->typical);
        }

    const HeatSection& h = r.heat;
    figure("heat.tjMax", h.tjMax);
    optional("heat.thetaJC", h.thetaJC);
    optional("heat.thetaJA", h.thetaJA);
    figure("heat.thetaCS", h.thetaCS);
    optional("heat.copperFloor", h.copperFloor);
    optional("heat.floorCopperArea", h.floorCopperArea);
    figure("heat.ambient", h.ambient);
    optional("heat.power", h.power);
    optional("heat.junction", h.junction);
    optional("heat.heatsinkTyped", h.heatsinkTyped);
    optional("heat.heatsinkAtRise", h.heatsinkAtRise);
    optional("heat.junctionWithHeatsink", h.junctionWithHeatsink);
    optional("heat.heatsinkNeeded", h.heatsinkNeeded);
    optional("heat.catalogue", h.catalogue);
    optional("heat.boardNeeded", h.boardNeeded);
    optional("heat.r1PowerWorst", h.r1PowerWorst);
    optional("heat.r1PowerRating", h.r1PowerRating);
    // `room` and `current` are plain numbers whenever the series resistor exists; the rest of its
    // figures may each be missing on their own.
    if (h.seriesResistor) {
        const SeriesResistor& rs = *h.seriesResistor;
        figure("rs.room", rs.room);
        figure("rs.current", rs.current);
        // The first entry spells out `std::pair` to fix the element type, a name and a pointer to
        // an optional double; the braced entries after it convert to that. A plain double
        // therefore does not fit in this table and needs a direct `figure` call.
        for (const auto& [name, value] : {std::pair{"rs.value", &rs.value},
                                          {"rs.headroom", &rs.headroom},
                                          {"rs.chipPower", &rs.chipPower},
                                          {"rs.unhelpful", &rs.unhelpful},
                                          {"rs.junction", &rs.junction},
                                          {"rs.junctionWithHeatsink", &rs.junctionWithHeatsink},
                                          {"rs.heatsinkNeeded", &rs.heatsinkNeeded},
                                          {"rs.catalogue", &rs.catalogue},
                                          {"rs.boardNeeded", &rs.boardNeeded},
                                          {"rs.power", &rs.power},
                                          {"rs.rating", &rs.rating},
                                          {"rs.shortCurrent", &rs.shortCurrent},
                                          {"rs.shortPower", &rs.shortPower}})
            optional(name, *value);
        // These checks belong to the optional series resistor, so they can be read only inside
        // this branch.
        check("rs.junctionCheck", rs.junctionCheck);
        check("rs.coolingCheck", rs.coolingCheck);
    }

    const SupplySection& su = r.supply;
    figure("supply.headroomCaution", su.headroomCaution);
    figure("supply.headroomProblem", su.headroomProblem);
    optional("supply.headroomCurrent", su.headroomCurrent);
    optional("supply.headroom", su.headroom);
    optional("supply.inputForHeadroom", su.inputForHeadroom);
    figure("supply.remedies.seriesTolerance", su.remedies.seriesTolerance);
    figure("supply.remedies.seriesHeadroom", su.remedies.seriesHeadroom);
    optional("supply.remedies.output", su.remedies.output);
    // One call for each chip offered as a remedy, all under one name; an empty list adds nothing.
    for (const ChipRemedy& other : su.remedies.chips)
        figure("supply.remedies.chips.headroom", other.headroom);
    optional("supply.difference", su.difference);
    optional("supply.largestInput", su.largestInput);
    optional("supply.regulatorCurrent", su.regulatorCurrent);
    // Both limits use the "limit." names. When both are present, the one in use comes before the
    // one at switch-on, and only that order tells them apart.
    for (const auto* limit : {&su.limitInUse, &su.limitAtSwitchOn})
        if (*limit) {
            figure("limit.difference", (*limit)->difference);
            figure("limit.limit", (*limit)->limit);
        }

    // These six are reported without any condition, so they must hold finite numbers in every
    // result a visitor checks for finiteness, whatever the rest of the section contains.
    const AdjustableSection& a = r.adjustable;
    figure("adjustable.low", a.low);
    figure("adjustable.high", a.high);
    figure("adjustable.potTolerance", a.potTolerance);
    figure("adjustable.endResistance", a.endResistance);
    figure("adjustable.headroom", a.headroom);
    figure("adjustable.dropout", a.dropout);
    for (const auto& [name, value] : {std::pair{"adjustable.r1Low", &a.r1Low},
                                      {"adjustable.r1High", &a.r1High},
                                      {"adjustable.fixedR1", &a.fixedR1},
                                      {"adjustable.pot", &a.pot},
                                      {"adjustable.guaranteedLow", &a.guaranteedLow},
                                      {"adjustable.guaranteedHigh", &a.guaranteedHigh},
                                      {"adjustable.highestSetting", &a.highestSetting},
                                      {"adjustable.knobHighest", &a.knobHighest},
                                      {"adjustable.lowestOutput", &a.lowestOutput},
                                      {"adjustable.wiperCurrent", &a.wiperCurrent},
                                      {"adjustable.potPower", &a.potPower},
                                      {"adjustable.potRating", &a.potRating}})
        optional(name, *value);
    const AroundChipSection& p = r.aroundChip;
    figure("aroundChip.frequency", p.frequency);
    figure("aroundChip.r2", p.r2);
    // Three capacitors with seven optional figures each give up to 21 calls under a single name,
    // so a failure reported by that name does not say which capacitor or which figure it was.
    for (const CapacitorAdvice* c : {&p.input, &p.output, &p.adjust})
        for (const auto* value : {&c->value, &c->aluminium, &c->least, &c->voltage, &c->rating,
                                  &c->typed, &c->typedRating})
            optional("aroundChip.capacitor", *value);
    for (const auto& [name, value] : {std::pair{"aroundChip.adjustRule", &p.adjustRule},
                                      {"aroundChip.outputTop", &p.outputTop},
                                      {"aroundChip.outputCapacitorSeen", &p.outputCapacitorSeen},
                                      {"aroundChip.adjustCapacitorSeen", &p.adjustCapacitorSeen},
                                      {"aroundChip.rejection", &p.rejection},
                                      {"aroundChip.rejectionBypassed", &p.rejectionBypassed},
                                      {"aroundChip.inputRipple", &p.inputRipple},
                                      {"aroundChip.outputRipple", &p.outputRipple},
                                      {"aroundChip.acceptedRipple", &p.acceptedRipple}})
        optional(name, *value);
    // The checks come from `ChecksOf`, so one added to that list arrives here without a change,
    // unlike the figures above. Each entry's pointer is dereferenced untested and must not be
    // null.
    for (const NamedCheck& each : ChecksOf(r))
        check(each.name, *each.check);
}

}  // namespace trinor::design

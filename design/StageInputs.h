// What the user tells of the supply from the mains: the mains, the transformer, the rectifier,
// the diodes and the reservoir capacitor. The check's inputs carry it (CheckInputs::stage);
// InputStage.h turns it into the regulator's input voltages. Units SI, tolerances fractions.
#pragma once

#include <optional>

namespace trinor::design {

enum class Rectifier { Bridge, CentreTap, HalfWave };
// How the transformer's regulation r (no-load rise over the rated voltage) is known.
enum class Regulation { Measured, Datasheet, Unknown };
enum class Diode { N4001, N4002, N4003, N4004, N4005, N4006, N4007, N5819, N5822, Own };

// A diode's figures: the largest drop at 25 degC as V0 + rd i, the drop at a few mA, and its
// ratings.
struct DiodeFigures {
    double lightDrop = 0;  // V, Vf,light
    double v0 = 0;         // V
    double rd = 0;         // ohms
    double vrrm = 0;       // V, repetitive reverse
    double ifav = 0;       // A, average forward
    double ifsm = 0;       // A, 8.3 ms half-sine surge
};

// A diode of one's own: the drop at one or two currents; with one, rd = 0 (the trough then
// comes out optimistic).
struct OwnDiode {
    std::optional<double> lightDrop;
    std::optional<double> drop1, current1;  // V at A
    std::optional<double> drop2, current2;  // V at A, optional
    std::optional<double> vrrm, ifav, ifsm;
};

struct StageInputs {
    double mains = 230;     // V r.m.s., Vn
    double frequency = 50;  // Hz
    double mainsUp = 0.10, mainsDown = 0.10;
    std::optional<double> primary;  // V, the primary's rating; not given: Vn
    Rectifier rectifier = Rectifier::Bridge;
    std::optional<double> secondary;  // V r.m.s. at rated load, Vs (centre tap: each half)
    // A r.m.s. at rated load, Is (centre tap: each half); not given: from voltAmperes.
    std::optional<double> secondaryCurrent;
    std::optional<double> voltAmperes;
    Regulation regulation = Regulation::Unknown;
    std::optional<double> noLoad;               // V, measured without load
    std::optional<double> measuredAt;           // V, the mains then; not given: Vn
    std::optional<double> datasheetRegulation;  // fraction, p
    Diode diode = Diode::N4001;
    OwnDiode ownDiode;
    std::optional<double> capacitance;  // F
    double capacitorTolerance = 0.20;
    double ageing = 0.20;                    // capacitance lost over the years
    std::optional<double> capacitorVoltage;  // V, UR
    std::optional<double> rippleRating;      // A, IR at 100/120 Hz and the top temperature
    bool adjustBypassed = false;             // 10 uF from ADJ to ground
};

}  // namespace trinor::design

// The input stage: from the mains transformer, the rectifier and the reservoir capacitor to the
// regulator's input voltages worst case (Vin,max, Vin,min), the mean that heats the chip
// (Vin,heat), the peak that sets the current limit in use (Vin,top), and whether the parts
// carry it. A producer of the check's supply: RunCheckWithStage hands all four to the design
// check. Pure computation, no Qt; units SI, tolerances fractions.
#pragma once

#include "DesignCheck.h"
#include "StageInputs.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace trinor::design {

struct DiodeRow {
    Diode id;
    const char* name;
    DiodeFigures figures;
};
std::span<const DiodeRow> DiodeRows() noexcept;
const DiodeRow* RowOf(Diode diode) noexcept;

// The currents the chip draws through the stage, from the design check.
struct StageCurrents {
    double least = 0, most = 0;  // A, Imin and Imax
};

// Each input of the stage, to name the one that is wrong.
enum class StageInput {
    None,
    Mains,
    Frequency,
    MainsUp,
    MainsDown,
    Primary,
    Rectifier,
    Secondary,
    SecondaryCurrent,  // Is or VA, whichever was typed
    Regulation,
    NoLoad,
    MeasuredAt,
    DatasheetRegulation,
    Diode,
    DiodeLightDrop,
    DiodePoint,  // a drop at a current
    DiodeRatings,
    Capacitance,
    CapacitorTolerance,
    Ageing,
    CapacitorVoltage,
    RippleRating,
    ChipCurrent,  // Imin or Imax from the check
};

struct StageError {
    StageInput input = StageInput::None;
    InputFault fault = InputFault::NotFinite;
};

// What `Periodic` finds for one corner: the capacitor's voltage and the diodes' current in
// the steady state, or that the capacitor cannot hold the load (collapse).
struct Waveform {
    bool collapse = false;
    double vmin = 0, vmax = 0, vmean = 0;  // V across the capacitor
    double ipk = 0, irms = 0, icap = 0;    // A: the diode pulse's peak and r.m.s., capacitor r.m.s.
    double start = 0, end = 0;             // rad, where conduction starts and ends
};

// What a caller takes from a corner besides Vmin (which decides a collapse): the work for the
// others is skipped when they are not wanted.
enum WaveformNeeds : unsigned {
    NeedsPeak = 1,      // vmax
    NeedsMean = 2,      // vmean
    NeedsCurrents = 4,  // ipk, irms, icap
    NeedsAll = 7,
};

// Sine source of peak `vp` behind `r` ohms, diodes dropping `d` volts, capacitor `c` farads,
// constant load `i` amperes, mains `frequency`; full-wave pulses every half cycle. `near`: the
// start angle of a neighbouring corner, where the search begins; the figures do not depend on it.
Waveform Periodic(double vp, double r, double d, double c, double i, double frequency,
                  bool fullWave, unsigned needs = NeedsAll,
                  std::optional<double> near = std::nullopt) noexcept;

// Why a row of the stage has its verdict.
enum class StageReason {
    None,  // did not run (see absence)
    WithinLimits,
    Collapse,                // Problem: the capacitor does not hold the load at some corner
    HeadroomAgedWorse,       // Caution: once the capacitor has aged, the headroom's verdict drops
    CapacitorNearRating,     // Caution: Vin,max above 0.9 UR
    CapacitorAboveRating,    // Problem: above UR
    TransformerLoaded,       // Caution: Isec above Is, up to 1.1 Is
    TransformerOverloaded,   // Problem: above 1.1 Is
    RippleWarm,              // Caution: Icap up to 1.4 IR,eff: keep the capacitor below 75 degC
    RippleAboveRating,       // Problem
    DiodeAverageAbove,       // Problem: above 0.8 IF(AV)
    DiodeReverseNear,        // Caution: PIV above 0.8 VRRM
    DiodeReverseAbove,       // Problem: above VRRM
    SurgeAboveRating,        // Caution: the switch-on I^2 t above the diode's
    HalfWave,                // Caution: the winding carries direct current
    RegulationAssumed,       // Fine: the regulation is a guess by size: measure it
    SmallTransformer,        // Caution: below 10 VA it may be twice the guess
    OptimisticTrough,        // Caution: an own diode with one point: rd = 0
    AboveCurrentLimitInUse,  // Problem, as the check's row
    AboveCurrentLimitAtSwitchOn,  // Problem
    NoGuaranteedLimit,            // Caution
    WithinTypicalLimit,           // Caution
};

struct StageCheck {
    Absence absence = Absence::NotApplicable;
    Verdict verdict = Verdict::Fine;
    StageReason reason = StageReason::None;
};

// The capacitor voltages a rating is picked from, V (design rule: 0.9 UR in use).
inline constexpr std::array<double, 5> CapacitorRatings{16, 25, 35, 50, 63};
// Secondary voltages and capacitors the suggestions scan, V and F.
inline constexpr std::array<double, 10> SuggestedSecondaries{6, 7.5, 9, 12, 15, 18, 20, 22, 24, 30};
inline constexpr std::array<double, 15> SuggestedCapacitors{470e-6, 680e-6, 1e-3,   1.5e-3, 2.2e-3,
                                                            3.3e-3, 4.7e-3, 6.8e-3, 10e-3,  15e-3,
                                                            22e-3,  33e-3,  47e-3,  68e-3,  100e-3};

// The stage's figures without the regulator: the worst-case table and the parts' rows.
struct StageResult {
    std::vector<StageError> errors;  // every wrong input; empty when all are sound
    // The regulation set r_j, fractions; one value when measured.
    std::vector<double> regulation;
    double ratio = 1;  // m = Vn / Vpri
    int diodesInPath = 2;
    DiodeFigures diode;
    double secondary = 0, secondaryCurrent = 0;  // V, A as used (Is from VA when needed)
    double voltAmperes = 0;                      // VA of the winding (centre tap: both halves)
    StageCurrents currents;

    StageCheck collapseCheck;
    // V. Empty on a wrong input; Vin,max stands without load, the others empty on collapse.
    std::optional<double> inputMax, inputMin, inputMinAged, inputTop;
    std::optional<double> inputHeat;     // at Imax
    std::optional<double> troughRipple;  // V, Vmax - Vmin at the corner of Vin,min
    // A at the corner of the heat: the winding (each half, centre tap), capacitor, diode peak.
    std::optional<double> secondaryRms, capacitorRms, diodePeak;
    std::optional<double> neededVoltAmperes;  // VA for secondaryRms

    StageCheck regulationCheck;  // Unknown: the assumption; measured and datasheet: none
    StageCheck diodeCheck;       // an own diode with one point
    StageCheck transformerCheck;
    std::optional<double>
        capacitorRating;               // V, the next of CapacitorRatings at 0.9 UR; empty: none
    StageCheck capacitorVoltageCheck;  // NotGiven without UR
    std::optional<double> rippleRatingInUse;  // A, IR,eff
    StageCheck rippleCheck;                   // NotGiven without IR
    std::optional<double> diodeAverage;       // A, per diode
    StageCheck diodeAverageCheck;
    std::optional<double> reverseVoltage;  // V, PIV
    StageCheck diodeReverseCheck;
    std::optional<double> surgeCurrent, surgeTime, surgeIntegral, surgeRating;  // A, s, A^2 s
    StageCheck surgeCheck;
    StageCheck halfWaveCheck;
};

// Refusals, corner figures and the parts' rows.
StageResult InputStageOf(const StageInputs& inputs, const StageCurrents& currents) noexcept;

// Vin,heat(I): the mean at high mains, the largest capacitance, light drops, largest over the
// regulation set; empty on collapse. `starts`, one per r: the start angles of a neighbouring
// current's corners to search from, replaced by this one's (empty: each r from the one before).
std::optional<double> HeatInput(const StageInputs& inputs, const StageResult& stage, double current,
                                std::vector<double>* starts = nullptr) noexcept;
// Vin,min of the same transformer with another secondary voltage or capacitor.
std::optional<double> SmallestInputWith(const StageInputs& inputs, const StageResult& stage,
                                        double secondary, double capacitance) noexcept;

// Whether that Vin,min reaches `needed` V: the same figure, but stopping at the first r short.
bool SmallestInputMeets(const StageInputs& inputs, const StageResult& stage, double secondary,
                        double capacitance, double needed) noexcept;

// The stage and the check run from it.
struct StagedCheck {
    StageResult stage;
    // With the stage's supply (none on collapse or refusal): the headroom from Vin,min, the
    // chip's power (and all that follows from it) over the current grid from Vin,heat, the
    // current limit in use from Vin,top; the difference, switch-on and short from Vin,max.
    Result check;
    std::optional<double> outputMin;  // V, the lowest output the heat is judged at
    std::optional<double> outputMax;  // V, what the headroom is taken to

    std::optional<double> agedHeadroom;  // V, Vin,min,aged - Vout,max
    StageCheck agedHeadroomCheck;

    // W, the chip's power, largest over the current grid; and with the check's series resistor.
    std::optional<double> power, powerWithSeriesResistor;
    std::optional<double> regulatorCurrent;  // A, Imax
    std::optional<double> differenceInUse;   // V, Vin,top - Vout,min
    std::optional<CurrentLimit> limitInUse, limitAtSwitchOn;
    StageCheck limitInUseCheck, limitAtSwitchOnCheck;

    std::optional<double> outputRipple;  // V peak to peak at the output, at the Vin,min corner
    std::optional<double> rejection;     // dB used

    // When the headroom falls short: the first secondary voltage and the first capacitor whose
    // Vin,min meets the headroom's caution limit; neither: Vin,min with the largest capacitor.
    bool suggestionsWanted = false;
    std::optional<double> suggestedSecondary;       // V
    std::optional<double> suggestedCapacitor;       // F
    std::optional<double> inputAtLargestCapacitor;  // V, when no capacitor will do
};

// The currents the chip draws, from the check's inputs: voltage mode Iload + Vref,max/(R2(1-t2))
// + Iadj,max down to the stated load + Vref,min/(R2(1+t2)); current mode the band. Empty when
// the check cannot give them (a wrong input, the load not given, no nominal).
std::optional<StageCurrents> ChipCurrentsOf(const Calculation& calculation,
                                            const CheckInputs& inputs) noexcept;

// The stage, the check with the stage's supply, and the rows that need both. Never throws,
// never gives NaN or infinity.
StagedCheck RunCheckWithStage(const Calculation& calculation, const CheckInputs& inputs,
                              const StageInputs& stage) noexcept;

}  // namespace trinor::design

// The input stage against the worked examples of its model, to their four figures, and
// against a time-step simulation of the same rectifier and capacitor written here.
#include "../support/StageExamples.h"
#include "DesignCases.h"
#include "InputStage.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

using namespace designcases;
using stageexamples::Example1;

namespace {

// Trailing zeros are dropped by the g format, so 15.20 reads "15.2" and 121.0 reads "121"; the
// expected strings below have to be written the same way, since they are compared as text.
QString Four(double x) { return QString::number(x, 'g', 4); }
// An absent value becomes "none", which matches no expected figure, so a missing result fails the
// comparison instead of being dereferenced.
QString Four(const std::optional<double>& x) { return x ? Four(*x) : QStringLiteral("none"); }

constexpr double Degree = 180 / std::numbers::pi;

using Change = std::function<void(StageInputs&)>;
using Figures = QList<QPair<QString, QString>>;  // name, four figures

// The order here is a contract: CompareGiven pairs the figures by position and takes the name in
// its message from the expected list, so the names in the_worked_examples_give_their_figures_data
// must stand in this same order.
Figures FiguresOf(const StageResult& s)
{
    return {{"Vin,max", Four(s.inputMax)},   {"Vin,min", Four(s.inputMin)},
            {"aged", Four(s.inputMinAged)},  {"Vin,heat", Four(s.inputHeat)},
            {"Vin,top", Four(s.inputTop)},   {"Isec", Four(s.secondaryRms)},
            {"Icap", Four(s.capacitorRms)},  {"Ipk", Four(s.diodePeak)},
            {"PIV", Four(s.reverseVoltage)}, {"Isw", Four(s.surgeCurrent)},
            {"I2t", Four(s.surgeIntegral)},  {"VA", Four(s.neededVoltAmperes)}};
}

// The figures a row of the examples gives; "" where the example does not say.
void CompareGiven(const Figures& actual, const Figures& expected)
{
    // The loop runs over the expected list, so the actual one must be at least as long. A failing
    // QVERIFY2 leaves this helper alone, not its caller; the failure is still recorded, and the
    // caller has nothing left to do after the call.
    for (int k = 0; k < expected.size(); ++k)
        if (!expected[k].second.isEmpty())
            QVERIFY2(actual[k].second == expected[k].second,
                     qPrintable(QStringLiteral("%1: %2, expected %3")
                                    .arg(expected[k].first, actual[k].second, expected[k].second)));
}

// A time-step simulation of the same circuit: the source through R and the ideal diode drop
// charges C while it stands above it; the load draws I throughout. Run for 60 cycles to
// settle, then the last cycle's trough, peak and mean.
struct Simulated {
    // The rms is that of the diode's current, the charging pulses, not of the capacitor's current.
    double vmin, vmax, vmean, irms;
};
// Explicit Euler steps: the diode's current is taken from the voltage before the step, then moves
// that voltage. This holds while the step is tiny against r * c, as in the stiffest circuit used
// here, 0.1 ohm and 22 mF: 2.2 ms against a step of 0.1 us.
Simulated Simulate(double vp, double r, double d, double c, double i, double f, bool fullWave)
{
    const double dt = 1 / (f * 200000);
    const int cycles = 60, perCycle = 200000;
    // The extremes start beyond any voltage of the circuit, so the first sample of the last cycle
    // replaces both.
    double v = 0, lo = 1e300, hi = -1e300, sum = 0, sq = 0;
    for (int cycle = 0; cycle < cycles; ++cycle)
        for (int k = 0; k < perCycle; ++k) {
            // Time is worked out from the whole step count instead of being summed, so rounding
            // does not build up over the 12 million steps, a count that still fits an int.
            const double t = (cycle * perCycle + k) * dt;
            const double s = std::sin(2 * std::numbers::pi * f * t);
            // A bridge folds the negative half wave up, which gives two charging pulses in a mains
            // cycle; half wave rectification leaves the source at zero there.
            const double source = fullWave ? std::fabs(s) * vp : std::max(0.0, s) * vp;
            // Clamped at zero because the diode does not conduct backwards; without the clamp the
            // capacitor would discharge into the source between the pulses.
            const double diode = std::max(0.0, (source - d - v) / r);
            // The load's current is subtracted in every step, during conduction too, so the
            // voltage goes on falling after the diode starts until its current exceeds the load's.
            v += (diode - i) * dt / c;
            // Earlier cycles still carry the charging from 0 V and would spoil the extremes and
            // the sums.
            if (cycle == cycles - 1) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                sum += v;
                sq += diode * diode;
            }
        }
    // The averages run over a full mains cycle. With a bridge that holds two equal pulses, so mean
    // and rms equal those over the half cycle that a full-wave period spans.
    return {lo, hi, sum / perCycle, std::sqrt(sq / perCycle)};
}

}  // namespace

// Needed for the data tables to carry these types as columns, and placed outside the unnamed
// namespace because the macro specializes a Qt template.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(StageInput)

class TestInputStage : public QObject {
    Q_OBJECT

private slots:
    void periodic_gives_the_worked_corners_data()
    {
        // The flag for full wave travels as a number, 1 or 0, so that a whole circuit fits one
        // list; the data tables of the other Periodic checks use the same order.
        QTest::addColumn<QList<double>>("circuit");  // Vp, R, D, C, I, f, full wave
        // Row (a) hangs together like this: the diode is off for 51.22 + 180 - 121 = 110.2
        // degrees, 6.12 ms at 50 Hz, in which 1 A takes 1.63 V from 3760 uF. It starts again at
        // 21.00 * sin(51.22) - 2 = 14.37 V, and the trough of 14.34 V follows a little later, once
        // the current has grown to the load's.
        QTest::addColumn<QStringList>("expected");   // start, end (deg), Vmin, Vmax, Vmean, Ipk,
                                                     // Irms, Icap
        QTest::newRow("(a) example 1's trough, bridge 50 Hz")
            << QList<double>{21.00107, 0.95, 2.0, 3760e-6, 1, 50, 1}
            << QStringList{"51.22", "121", "14.34", "16.04", "15.2", "3.903", "1.764", "1.453"};
        // With half wave the gap is counted to the next full turn: 36.33 + 360 - 113 = 283.3
        // degrees, or 13.1 ms at 60 Hz, in which 0.5 A takes 6.56 V from 1000 uF.
        QTest::newRow("(b) half wave 60 Hz")
            << QList<double>{20, 1, 1, 1000e-6, 0.5, 60, 0}
            << QStringList{"36.33", "113", "10.83", "17.46", "14.22", "3.612", "1.196", "1.086"};
    }
    void periodic_gives_the_worked_corners()
    {
        QFETCH(QList<double>, circuit);
        QFETCH(QStringList, expected);
        const Waveform w = Periodic(circuit[0], circuit[1], circuit[2], circuit[3], circuit[4],
                                    circuit[5], circuit[6] != 0);
        // Checked first, since the figures of a collapsed waveform would only give a confusing
        // list of differences.
        QVERIFY(!w.collapse);
        // The angles come back in radians and are turned into degrees for the table. The last two
        // figures are tied by Icap^2 = Irms^2 - I^2: in row (a), 1.764^2 - 1 = 1.453^2.
        const QStringList actual{Four(w.start * Degree), Four(w.end * Degree), Four(w.vmin),
                                 Four(w.vmax),           Four(w.vmean),        Four(w.ipk),
                                 Four(w.irms),           Four(w.icap)};
        QCOMPARE(actual, expected);
    }

    void periodic_collapses_when_the_capacitor_cannot_hold_the_load()
    {
        // Over a half cycle of 10 ms, 2 A would take 200 V from 100 uF, while the source less the
        // drop reaches 8 V at most.
        QVERIFY(Periodic(10, 1, 2, 100e-6, 2, 50, true).collapse);  // (c)
        QVERIFY(Periodic(2, 1, 2, 1e-3, 0.1, 50, true).collapse);   // no peak above the drop
        // No load is a valid limit, not a collapse: the capacitor sits at the peak less the drop,
        // 20 - 2 = 18 V, and no charging current flows. Comparing with 0.0 through QCOMPARE admits
        // no tolerance, so the current has to be exactly zero.
        const Waveform idle = Periodic(20, 1, 2, 1e-3, 0, 50, true);
        QVERIFY(!idle.collapse);
        QCOMPARE(idle.vmin, 18.0);
        QCOMPARE(idle.irms, 0.0);
    }

    // The steps as the model writes them, with the library's sin, cos and exp at every point,
    // a bisection of 60 halvings for each root and Simpson's 2001 points: the shortcuts of
    // `Periodic` (halvings shared between start angles, a narrowed start bracket, Simpson's
    // sums in closed form) give the same figures far below their fourth.
    void periodic_follows_its_plain_steps_data()
    {
        QTest::addColumn<QList<double>>("circuit");
        QTest::newRow("(a)") << QList<double>{21.00107, 0.95, 2.0, 3760e-6, 1, 50, 1};
        QTest::newRow("(b)") << QList<double>{20, 1, 1, 1000e-6, 0.5, 60, 0};
        QTest::newRow("small capacitor, peaky") << QList<double>{25, 0.3, 1.2, 220e-6, 0.4, 50, 1};
        QTest::newRow("large capacitor, weak winding")
            << QList<double>{17, 4, 2, 47e-3, 0.8, 60, 1};
        QTest::newRow("near collapse") << QList<double>{12, 1.5, 2, 1000e-6, 1.6, 50, 1};
    }
    void periodic_follows_its_plain_steps()
    {
        QFETCH(QList<double>, circuit);
        const double vp = circuit[0], r = circuit[1], d = circuit[2], c = circuit[3],
                     i = circuit[4], omega = 2 * std::numbers::pi * circuit[5];
        // Angles replace time from here on, in radians of the mains; a full-wave circuit repeats
        // after half a turn.
        const double pi = std::numbers::pi, period = circuit[6] != 0 ? pi : 2 * pi;
        // a is the time constant R * C as an angle, q the volts the load takes per radian while
        // the diode is off. For circuit (a) they are 1.122 and 0.847 V, so a gap of 110.2 degrees,
        // 1.924 rad, costs 1.63 V.
        const double a = omega * r * c, q = i / (omega * c);
        // Keeps the half whose lower end has the sign found at lo, so it works for rising and
        // falling functions alike but needs exactly one sign change in the bracket. The function
        // is not evaluated at hi itself. Sixty halvings bring the bracket down to the resolution
        // of a double.
        const auto root = [](const std::function<double(double)>& f, double lo, double hi) {
            const bool left = f(lo) > 0;
            for (int k = 0; k < 60; ++k) {
                const double mid = 0.5 * (lo + hi);
                ((f(mid) > 0) == left ? lo : hi) = mid;
            }
            return 0.5 * (lo + hi);
        };
        // Shared state: the lambdas below hold it by reference, so it has to be set before they
        // are called, and a change moves the whole curve.
        double s = 0;  // the start angle of the functions below
        // The weight of the decaying term, chosen so that v(s) is exactly vp * sin(s) - d. The
        // diode's current therefore begins at zero, without a jump.
        const auto k = [&] {
            return vp * a * (a * std::sin(s) + std::cos(s)) / (1 + a * a) + i * r;
        };
        const auto e = [&](double t) { return std::exp(-(t - s) / a); };
        const auto v = [&](double t) {
            return vp * (std::sin(t) - a * std::cos(t)) / (1 + a * a) - d - i * r + k() * e(t);
        };
        // The slope is per radian, not per second, which is why the current below multiplies it by
        // omega * c and not by c alone.
        const auto dv = [&](double t) {
            return vp * (std::cos(t) + a * std::sin(t)) / (1 + a * a) - k() / a * e(t);
        };
        // Since the current is a constant plus a multiple of dv, the zero of this second
        // derivative marks the current's peak.
        const auto d2v = [&](double t) {
            return vp * (a * std::cos(t) - std::sin(t)) / (1 + a * a) + k() / (a * a) * e(t);
        };
        // The diode feeds the load and charges the capacitor, so its current is the sum of both;
        // conduction ends where that sum falls to zero.
        const auto current = [&](double t) { return i + omega * c * dv(t); };
        // How far the cycle misses closing on itself: the voltage left at the next start, after a
        // straight fall of q per radian, less the voltage at which the diode would begin there.
        // The steady state is where this is zero. It leaves s at the start last tried.
        const auto closing = [&](double start) {
            s = start;
            // If the current has not ended by pi, the bracket for the end holds no sign change.
            // The negative answer has the sign of a start that is too late, so the bisection moves
            // back towards earlier ones.
            if (current(pi) >= 0)
                return -1.0;
            const double end = root(current, pi / 2, pi);
            return v(end) - q * (start + period - end) - (vp * std::sin(start) - d);
        };
        // The diode cannot start before the source reaches its drop, at asin(d / vp), nor after
        // the source's peak.
        const double start = root(closing, std::asin(d / vp), pi / 2);
        // The bisection leaves s at its last midpoint; without this line the end, the peak and the
        // sums would belong to a slightly different curve from the start reported.
        s = start;
        const double end = root(current, pi / 2, pi);
        const double peak = root(d2v, start, end);
        // The voltage turns twice during conduction. At the start the load still outweighs the
        // diode and the slope is negative; at the current's peak it is positive; at the end it is
        // negative again. Splitting at the peak gives each root a bracket with one sign change,
        // the trough first and the crest second.
        const double vmin = v(root(dv, start, peak)), vmax = v(root(dv, peak, end));
        const double h = (end - start) / 2000;
        double sv = 0, si = 0;
        for (int n = 0; n <= 2000; ++n) {
            // Simpson's weights 1, 4, 2, 4 ... 4, 1, which need an even number of intervals, here
            // 2000.
            const double weight = n == 0 || n == 2000 ? 1 : n % 2 ? 4 : 2;
            sv += weight * v(start + n * h);
            si += weight * current(start + n * h) * current(start + n * h);
        }
        const double gap = start + period - end;
        // Outside conduction the voltage falls in a straight line from v(end), so that part of the
        // integral is a rectangle less a triangle and needs no sampling.
        const double vmean = (sv * h / 3 + v(end) * gap - q * gap * gap / 2) / period;
        // The current is zero in the gap, so the integral over conduction is enough, but the
        // division is still by the whole period.
        const double irms = std::sqrt(si * h / 3 / period);

        const Waveform w = Periodic(vp, r, d, c, i, circuit[5], circuit[6] != 0);
        QVERIFY(!w.collapse);
        // Both lists must keep the same order, as the index is what the failure message reports.
        // The tolerance is relative, a billionth of the plain value, so angles, volts and amperes
        // are held equally tightly.
        const QList<double> plain{start, end, vmin, vmax, vmean, current(peak), irms};
        const QList<double> fast{w.start, w.end, w.vmin, w.vmax, w.vmean, w.ipk, w.irms};
        for (int n = 0; n < plain.size(); ++n)
            QVERIFY2(std::fabs(fast[n] - plain[n]) <= 1e-9 * std::fabs(plain[n]),
                     qPrintable(QString("%1: %2 against %3")
                                    .arg(n)
                                    .arg(fast[n], 0, 'g', 17)
                                    .arg(plain[n], 0, 'g', 17)));
    }

    // An oracle of its own: a plain time-step simulation agrees with the closed form.
    void periodic_agrees_with_a_time_step_simulation_data()
    {
        // The list has the order Vp, R, D, C, I, f, full wave, and Periodic and Simulate take it
        // in that same order.
        QTest::addColumn<QList<double>>("circuit");
        QTest::newRow("bridge, 2200 uF, 0.5 A") << QList<double>{18, 0.6, 1.6, 2200e-6, 0.5, 50, 1};
        QTest::newRow("half wave, 4700 uF, 0.2 A, 60 Hz")
            << QList<double>{12, 0.4, 0.7, 4700e-6, 0.2, 60, 0};
        QTest::newRow("stiff source, large capacitor")
            << QList<double>{30, 0.1, 2, 22e-3, 3, 50, 1};
    }
    void periodic_agrees_with_a_time_step_simulation()
    {
        QFETCH(QList<double>, circuit);
        const bool full = circuit[6] != 0;
        const Waveform w =
            Periodic(circuit[0], circuit[1], circuit[2], circuit[3], circuit[4], circuit[5], full);
        const Simulated s =
            Simulate(circuit[0], circuit[1], circuit[2], circuit[3], circuit[4], circuit[5], full);
        QVERIFY(!w.collapse);
        // The simulation sees the extremes only at its own steps and has Euler's step error, so 2
        // mV is allowed on the voltages and 0.2 % on the rms current, far wider than the bound
        // against the plain steps.
        QVERIFY2(std::fabs(w.vmin - s.vmin) < 2e-3, qPrintable(Four(w.vmin) + " " + Four(s.vmin)));
        QVERIFY2(std::fabs(w.vmax - s.vmax) < 2e-3, qPrintable(Four(w.vmax) + " " + Four(s.vmax)));
        QVERIFY2(std::fabs(w.vmean - s.vmean) < 2e-3,
                 qPrintable(Four(w.vmean) + " " + Four(s.vmean)));
        QVERIFY2(std::fabs(w.irms - s.irms) < 2e-3 * w.irms,
                 qPrintable(Four(w.irms) + " " + Four(s.irms)));
    }

    void the_worked_examples_give_their_figures_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QList<double>>("currents");
        QTest::addColumn<Figures>("expected");
        // A list may stop early: value(k) gives an empty string past its end, which CompareGiven
        // skips. Leaving out a figure in the middle takes an explicit "", or the later ones would
        // move to the wrong names.
        const auto figures = [](QStringList values) {
            const QStringList names{"Vin,max", "Vin,min", "aged", "Vin,heat", "Vin,top", "Isec",
                                    "Icap",    "Ipk",     "PIV",  "Isw",      "I2t",     "VA"};
            Figures out;
            for (int k = 0; k < names.size(); ++k)
                out << qMakePair(names[k], values.value(k));
            return out;
        };
        // The needed VA are the winding's voltage times its rms current, 15 * 1.902 = 28.53, and
        // not the 15 W that 1 A of load might suggest.
        QTest::newRow("1: 15 V / 2 A, r 10 %, bridge")
            << Change([](StageInputs&) {}) << QList<double>{1, 1}
            << figures({"24.47", "14.34", "14.08", "21.02", "21.87", "1.902", "1.618", "4.532",
                        "25.67", "32.62", "2.251", "28.53"});
        // The highest voltage comes from the 30 % end of the range. With the 1.2 V of the bridge
        // added back, 30.33 against row 1's 25.67 is the ratio 1.3 / 1.1.
        QTest::newRow("2: regulation unknown, 5 ... 30 %")
            << Change([](StageInputs& in) { in.regulation = Regulation::Unknown; })
            << QList<double>{1, 1}
            << figures({"29.13", "14.34", "14.07", "21.66", "22.41", "2.116", "1.865", "5.613", "",
                        "62.14", "4.083"});
        // One diode in the path instead of two lifts Vin,max by 0.6 V to 25.07, but a blocking
        // diode sees both halves, 2 * 25.67 = 51.34 V. A half winding conducts in every other
        // pulse, so its rms current is 1.902 / sqrt(2) = 1.345 A, while the capacitor's stays at
        // 1.618.
        QTest::newRow("3: centre tap 2 x 15 V / 1 A")
            << Change([](StageInputs& in) {
                   in.rectifier = Rectifier::CentreTap;
                   in.secondaryCurrent = 1;
               })
            << QList<double>{1, 1}
            << figures({"25.07", "13.92", "13.71", "21.62", "22.47", "1.345", "1.618", "", "51.34",
                        "", "", "40.34"});
        QTest::newRow("4: 12 V / 0.25 A, datasheet 25 %, 1000 uF")
            << Change([](StageInputs& in) {
                   in.secondary = 12;
                   in.secondaryCurrent = 0.25;
                   in.regulation = Regulation::Datasheet;
                   in.datasheetRegulation = 0.25;
                   in.capacitance = 1000e-6;
               })
            << QList<double>{0.15, 0.15}
            << figures({"23.69", "10.99", "10.85", "16.4", "16.9", "0.2422", "0.1902", "0.4907"});
        // The no-load voltage was measured at a mains voltage other than the rated one, so it has
        // to be scaled to 220 V first; example_six_works_out_its_regulation checks that step
        // alone.
        QTest::newRow("6: 220 V primary, 17.20 V measured at 236 V")
            << Change([](StageInputs& in) {
                   in.primary = 220;
                   in.noLoad = 17.2;
                   in.measuredAt = 236;
               })
            << QList<double>{1, 1}
            << figures(
                   {"24.88", "15.23", "14.95", "22.14", "23.02", "2.029", "", "", "", "", "3.376"});
    }
    void the_worked_examples_give_their_figures()
    {
        QFETCH(Change, change);
        QFETCH(QList<double>, currents);
        QFETCH(Figures, expected);
        // A row holds just its difference from example 1, applied to a fresh set of inputs, so
        // rows cannot affect one another.
        StageInputs in = Example1();
        change(in);
        // The pair is the least and the most current drawn from the capacitor, in that order;
        // equal values ask for a single working point.
        const StageResult stage = InputStageOf(in, {currents[0], currents[1]});
        QVERIFY(stage.errors.empty());
        CompareGiven(FiguresOf(stage), expected);
    }

    // Example 5: LM317 TO-220, R2 240 Ohm, R1 2.05 kOhm of E96 at 1 %, 1 A.
    void with_the_check_the_stage_feeds_the_supply_data()
    {
        // An empty string marks a figure that the row does not compare. R1 sets the output: with
        // the LM317's 1.25 V reference, 1.25 * (1 + 715 / 240) is about 4.97 V, and 2050 ohms give
        // about 11.9 V.
        QTest::addColumn<double>("secondary");
        QTest::addColumn<double>("r1");
        QTest::addColumn<QStringList>("expected");  // Vin,min, aged, headroom, P, P from
                                                    // Vin,max, limit in use, at switch-on
        QTest::newRow("example 1's transformer")
            << 15.0 << 2050.0
            << QStringList{"14.32", "14.07", "1.488", "9.815", "13.29", "1.5", "0.9887"};
        QTest::newRow("18 V / 2 A")
            << 18.0 << 2050.0 << QStringList{"17.89", "", "5.051", "14.3", "18.46", "1.496", ""};
        QTest::newRow("R1 715 Ohm, 5 V")
            << 15.0 << 715.0 << QStringList{"", "", "", "16.39", "19.87", "", ""};
    }
    void with_the_check_the_stage_feeds_the_supply()
    {
        QFETCH(double, secondary);
        QFETCH(double, r1);
        QFETCH(QStringList, expected);
        StageInputs in = Example1();
        in.secondary = secondary;
        // The no-load voltage moves with the secondary to keep the rise at 10 %; changing one
        // alone would describe a transformer of another regulation.
        in.noLoad = secondary * 1.1;
        const StagedCheck staged =
            RunCheckWithStage(stageexamples::Example5(r1), stageexamples::Example5Inputs(), in);
        QVERIFY(staged.stage.errors.empty());
        const Result& result = staged.check;
        QVERIFY(result.inputErrors.empty());
        // Headroom is measured from the trough down to the highest output, so adding the two must
        // give Vin,min back. A missing headroom counts as 0 and fails here.
        QCOMPARE(Four(result.supply.headroom.value_or(0) + *staged.outputMax),
                 Four(staged.stage.inputMin));
        const QStringList actual{
            Four(staged.stage.inputMin), Four(staged.stage.inputMinAged),
            Four(result.supply.headroom), Four(staged.power),
            // From Vin,max at the stage's Imax, which counts Iadj as the check's power does not.
            Four((*staged.stage.inputMax - *staged.outputMin) * staged.stage.currents.most),
            Four(staged.limitInUse ? std::optional(staged.limitInUse->limit) : std::nullopt),
            Four(staged.limitAtSwitchOn ? std::optional(staged.limitAtSwitchOn->limit)
                                        : std::nullopt)};
        // Indexes follow the list above, so a new figure belongs at its end unless the rows are
        // changed with it.
        for (int k = 0; k < expected.size(); ++k)
            if (!expected[k].isEmpty())
                QVERIFY2(actual[k] == expected[k],
                         qPrintable(QStringLiteral("figure %1: %2, expected %3")
                                        .arg(k)
                                        .arg(actual[k], expected[k])));
    }

    void example_five_fails_its_headroom_and_its_switch_on()
    {
        const StagedCheck staged = RunCheckWithStage(stageexamples::Example5(),
                                                     stageexamples::Example5Inputs(), Example1());
        // Four figures cannot show the few mA on top of the load, hence the six decimals below.
        // The most is 1 A plus the divider at its highest, 1.3 / (240 * 0.99) = 5.471 mA, plus 0.1
        // mA of adjust current. The least is the divider alone at its lowest, 1.2 / (240 * 1.01) =
        // 4.950 mA.
        QCOMPARE(Four(staged.stage.currents.most), QStringLiteral("1.006"));
        QCOMPARE(QString::number(staged.stage.currents.most, 'f', 6), QStringLiteral("1.005571"));
        QCOMPARE(QString::number(staged.stage.currents.least, 'f', 6), QStringLiteral("0.004950"));
        QCOMPARE(Four(staged.differenceInUse), QStringLiteral("10.61"));
        QCOMPARE(staged.check.supply.headroomCheck.verdict, Verdict::Problem);
        // The same 1.006 A passes in use, where 10.61 V across the chip allow 1.5 A, and fails at
        // switch-on, where the limit is down to 0.9887 A.
        QCOMPARE(staged.limitInUseCheck.verdict, Verdict::Fine);
        QCOMPARE(staged.limitAtSwitchOnCheck.verdict, Verdict::Problem);
        // The check's own switch-on row sees the same Vin,max.
        QCOMPARE(staged.check.supply.limitAtSwitchOnCheck.verdict, Verdict::Problem);
        QVERIFY(staged.suggestionsWanted);
        QCOMPARE(staged.suggestedSecondary, std::optional(18.0));
    }

    // The check's own rows with the stage: the power and all that follows from it over the
    // current grid from Vin,heat, the limit in use from Vin,top, the difference and switch-on
    // from Vin,max. TO-220: thetaJA 65, thetaJC 5, thetaCS 1.5 degC/W, Tj 125 - 20 degC kept,
    // 50 degC around; the limit 1.5 A up to 15 V, falling straight to 0.15 A at 40 V.
    void the_fed_check_heats_from_the_mean_and_limits_from_the_peak_data()
    {
        // Row 1 traced: Tj = 50 + 65 * 9.815 = 688 degC without a heatsink, and the heatsink may
        // have (105 - 50) / 9.815 - 5 - 1.5 = -0.896 degC/W. A negative figure means that no
        // heatsink is good enough.
        QTest::addColumn<double>("secondary");
        QTest::addColumn<double>("r1");
        QTest::addColumn<double>("load");
        QTest::addColumn<QStringList>("expected");  // P, Tj, thetaSA, in use: V, A;
                                                    // switch-on A; difference V
        QTest::newRow("example 1's transformer")
            << 15.0 << 2050.0 << 1.0
            << QStringList{"9.815", "688", "-0.8963", "10.61", "1.5", "0.9887", "13.22"};
        // At 15.08 V the limit has just begun to fall, by 0.054 A per volt: 1.5 - 0.08 * 0.054 =
        // 1.496 A.
        QTest::newRow("18 V / 2 A")
            << 18.0 << 2050.0 << 1.0
            << QStringList{"14.3", "979.3", "-2.653", "15.08", "1.496", "0.7115", "18.35"};
        // The switch-on limit is that of row 1 although the output is lower, because the chip then
        // carries the whole Vin,max against an output still at zero: 1.5 - (24.47 - 15) * 0.054 =
        // 0.9887 A.
        QTest::newRow("R1 715 Ohm, 5 V")
            << 15.0 << 715.0 << 1.0
            << QStringList{"16.39", "1116", "-3.145", "17.16", "1.384", "0.9887", "19.76"};
        // From Vin,max (9.33 W) no heatsink could do it; from the mean one of 0.93 degC/W will.
        QTest::newRow("0.7 A, a heatsink will do")
            << 15.0 << 2050.0 << 0.7
            << QStringList{"7.402", "531.1", "0.9307", "11.12", "1.5", "0.9887", "13.22"};
        QTest::newRow("20 V, 0.5 A")
            << 20.0 << 2050.0 << 0.5
            << QStringList{"9.543", "670.3", "-0.7364", "19.36", "1.265", "0.5267", "21.78"};
    }
    void the_fed_check_heats_from_the_mean_and_limits_from_the_peak()
    {
        QFETCH(double, secondary);
        QFETCH(double, r1);
        QFETCH(double, load);
        QFETCH(QStringList, expected);
        StageInputs in = Example1();
        in.secondary = secondary;
        in.noLoad = secondary * 1.1;
        const StagedCheck staged =
            RunCheckWithStage(stageexamples::Example5(r1), stageexamples::Example5Inputs(load), in);
        const HeatSection& heat = staged.check.heat;
        const SupplySection& supply = staged.check.supply;
        // Both limits are optional and are dereferenced in the list below.
        QVERIFY(supply.limitInUse && supply.limitAtSwitchOn);
        const QStringList actual{Four(heat.power),
                                 Four(heat.junction),
                                 Four(heat.heatsinkNeeded),
                                 Four(supply.limitInUse->difference),
                                 Four(supply.limitInUse->limit),
                                 Four(supply.limitAtSwitchOn->limit),
                                 Four(supply.difference)};
        QCOMPARE(actual, expected);
        // The section's power is the stage's; the junction and the heatsink follow from it.
        QCOMPARE(Four(heat.power), Four(staged.power));
        // The stage and the check each hold a limit in use; this keeps the two from drifting
        // apart.
        QCOMPARE(Four(supply.limitInUse->limit), Four(staged.limitInUse->limit));
    }

    // A series resistor before the chip: its power over the same grid of currents, each with
    // its own mean, less the resistor's drop.
    void the_series_resistor_shares_the_heat_of_the_mean()
    {
        StageInputs in = Example1();
        // The secondary and its no-load voltage are raised together, again for a rise of 10 %, to
        // leave enough voltage for a resistor to take over.
        in.secondary = 20;
        in.noLoad = 22;
        const StagedCheck staged =
            RunCheckWithStage(stageexamples::Example5(), stageexamples::Example5Inputs(0.5), in);
        const auto& rs = staged.check.heat.seriesResistor;
        QVERIFY(rs && rs->value && rs->chipPower && rs->shortCurrent);
        QCOMPARE(*rs->value, 12.0);
        const double least = staged.stage.currents.least, most = staged.stage.currents.most;
        const double output = *staged.outputMin;
        // Starts below any real power, so a grid that yields nothing shows up as -1.
        double power = -1;
        // Eleven currents with both ends included. The mean input falls as the current rises, so
        // the product need not peak at the largest current and the whole grid is searched.
        for (int j = 0; j <= 10; ++j) {
            const double current = least + (most - least) * j / 10;
            const std::optional<double> heat = HeatInput(in, staged.stage, current);
            QVERIFY(heat);
            // The worst case for the chip: the lowest output, and the resistor 5 % low at 11.4
            // ohms, which takes the least heat off it. At 0.5056 A that is 2.914 W, leaving 9.543
            // - 2.914 = 6.629 W.
            power = std::max(power, (*heat - output - current * 12 * 0.95) * current);
        }
        QCOMPARE(Four(*rs->chipPower), Four(power));
        // The fixed figure guards against an error shared by the grid above and the code it
        // follows.
        QCOMPARE(Four(*rs->chipPower), QStringLiteral("6.629"));
        QCOMPARE(Four(staged.powerWithSeriesResistor), QStringLiteral("6.629"));
    }

    // The same voltages typed by hand: the check works as it always has, from Vin,max, and
    // differs from the fed one only in the power, what follows from it, and the limit in use.
    void typed_voltages_keep_the_heat_of_vin_max()
    {
        StageInputs in = Example1();
        CheckInputs typed = stageexamples::Example5Inputs(0.7);
        // The stage has to run first, as its Vin,max and Vin,min are what gets typed in below; the
        // load and the other inputs stay the same for both runs.
        const StagedCheck staged = RunCheckWithStage(stageexamples::Example5(), typed, in);
        typed.inputMax = staged.stage.inputMax;
        typed.inputMin = staged.stage.inputMin;
        const Result plain = RunCheck(stageexamples::Example5(), typed);
        // Each name with its values in order (the two limits share theirs).
        const auto figures = [](const Result& result) {
            // Values are gathered in lists because a name can occur more than once; a plain map
            // would keep the last one and hide a difference in the first.
            QMap<QString, QList<double>> all;
            ForEachPart(
                result, [&](const char* name, double value) { all[name].append(value); },
                [](const char*, const Check&) {}, [](const char*, const Band&) {});
            return all;
        };
        const auto checks = [](const Result& result) {
            QList<QPair<QString, int>> all;
            ForEachPart(
                result, [](const char*, double) {},
                [&](const char* name, const Check& check) {
                    // Reason and verdict are packed into one number, which keeps them apart as
                    // long as a verdict stays below 4.
                    all.append({name, int(check.reason) * 4 + int(check.verdict)});
                },
                [](const char*, const Band&) {});
            return all;
        };
        const auto fed = figures(staged.check), byHand = figures(plain);
        QStringList differing;
        // The union of both sets of names, so a value present on one side alone counts as a
        // difference: the other side answers with an empty list.
        for (const QString& name : QSet<QString>(fed.keyBegin(), fed.keyEnd()) +
                                       QSet<QString>(byHand.keyBegin(), byHand.keyEnd()))
            if (fed.value(name) != byHand.value(name))
                differing << name;
        // A QSet has no fixed order, so the names are sorted before they are compared with a
        // literal list.
        differing.sort();
        // The limit in use moves; the catalogue heatsink is only found from the mean.
        QCOMPARE(differing, (QStringList{"heat.catalogue", "heat.heatsinkNeeded", "heat.junction",
                                         "heat.power", "limit.difference"}));
        const auto fedChecks = checks(staged.check), byHandChecks = checks(plain);
        // The checks are compared by position, so the lengths have to agree before the loop
        // indexes both lists.
        QCOMPARE(fedChecks.size(), byHandChecks.size());
        QStringList changed;
        for (int k = 0; k < fedChecks.size(); ++k)
            if (fedChecks[k] != byHandChecks[k])
                changed << fedChecks[k].first;
        QCOMPARE(changed, QStringList{"cooling"});
        // By hand the power is about 9.33 W, and 55 / 9.33 - 6.5 is below zero; from the mean,
        // 7.402 W leave 0.93 degC/W for a heatsink. This is why the cooling check is the one that
        // changes.
        QCOMPARE(plain.heat.coolingCheck.reason, Reason::NoHeatsinkCanDoIt);
        QCOMPARE(Four(plain.heat.power), Four((*staged.stage.inputMax - *staged.outputMin) *
                                              *plain.supply.regulatorCurrent));
        QCOMPARE(Four(plain.supply.limitInUse->difference),
                 Four(*staged.stage.inputMax - *staged.outputMin));
    }

    void a_wrong_input_is_refused_by_name_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<StageInput>("input");
        QTest::addColumn<InputFault>("fault");
        // Static, so that a lambda without captures may use it even where the assignment binds it
        // to a reference, as it does for an optional.
        static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
        // The parameter type turns the lambda into a Change before it is streamed; a bare lambda
        // would not match the column's type.
        const auto row = [](const char* name, Change change, StageInput input, InputFault fault) {
            QTest::newRow(name) << change << input << fault;
        };
        row(
            "no secondary voltage", [](StageInputs& in) { in.secondary.reset(); },
            StageInput::Secondary, InputFault::Empty);
        row(
            "a winding of no current", [](StageInputs& in) { in.secondaryCurrent = 0; },
            StageInput::SecondaryCurrent, InputFault::NotPositive);
        row(
            "a capacitance that is no number", [](StageInputs& in) { in.capacitance = NaN; },
            StageInput::Capacitance, InputFault::NotFinite);
        row(
            "a capacitor of 20 F", [](StageInputs& in) { in.capacitance = 20; },
            StageInput::Capacitance, InputFault::TooLarge);
        row(
            "a tolerance of 50 %", [](StageInputs& in) { in.capacitorTolerance = 0.5; },
            StageInput::CapacitorTolerance, InputFault::ToleranceTooLarge);
        row(
            "mains down by a negative share", [](StageInputs& in) { in.mainsDown = -0.1; },
            StageInput::MainsDown, InputFault::Negative);
        row(
            "a measured rise above 100 %", [](StageInputs& in) { in.noLoad = 31; },
            StageInput::NoLoad, InputFault::OutOfRange);
        // 15.1 V over a rated 15 V is a rise of 0.67 %. Together with the row before, this covers
        // both ends of the accepted range.
        row(
            "a measured rise under 1 %", [](StageInputs& in) { in.noLoad = 15.1; },
            StageInput::NoLoad, InputFault::OutOfRange);
        row(
            "a datasheet figure above 50 %",
            [](StageInputs& in) {
                in.regulation = Regulation::Datasheet;
                in.datasheetRegulation = 0.6;
            },
            StageInput::DatasheetRegulation, InputFault::OutOfRange);
        row(
            "an own diode whose second point is at less current",
            [](StageInputs& in) {
                in.diode = Diode::Own;
                // The first point is 1.1 V at 1 A and the second 1.3 V at 0.5 A; a line through
                // them would have a resistance of -0.4 ohm.
                in.ownDiode = {0.6, 1.1, 1, 1.3, 0.5, 50, 1, 30};
            },
            StageInput::DiodePoint, InputFault::MinAboveMax);
        row(
            "an own diode dropping more at a few mA than at its working current",
            [](StageInputs& in) {
                in.diode = Diode::Own;
                // The second point is left out, so the fault can only come from the light drop of
                // 0.95 V standing above the 0.9 V at 3 A.
                in.ownDiode = {0.95, 0.9, 3, std::nullopt, std::nullopt, 50, 1, 30};
            },
            StageInput::DiodeLightDrop, InputFault::MinAboveMax);
        row(
            "a rectifier beyond the list",
            [](StageInputs& in) { in.rectifier = static_cast<Rectifier>(7); },
            StageInput::Rectifier, InputFault::UnknownValue);
    }
    void a_wrong_input_is_refused_by_name()
    {
        QFETCH(Change, change);
        QFETCH(StageInput, input);
        QFETCH(InputFault, fault);
        StageInputs in = Example1();
        change(in);
        const StageResult stage = InputStageOf(in, {0.005, 1});
        // Exactly one error: a bad value must not set off further complaints about what is derived
        // from it. The count also comes first because front() needs an element.
        QCOMPARE(stage.errors.size(), std::size_t(1));
        QCOMPARE(stage.errors.front().input, input);
        QCOMPARE(stage.errors.front().fault, fault);
        // A refused input gives no voltages at all, so nothing downstream can work with half a
        // result.
        QVERIFY(!stage.inputMax && !stage.inputMin);
    }

    void currents_out_of_order_are_refused()
    {
        // The least current is given as 1 A and the most as 0.5 A; the fault is reported under the
        // chip's current, since neither number comes from the StageInputs.
        const StageResult stage = InputStageOf(Example1(), {1, 0.5});
        QCOMPARE(stage.errors.size(), std::size_t(1));
        QCOMPARE(stage.errors.front().input, StageInput::ChipCurrent);
        QCOMPARE(stage.errors.front().fault, InputFault::MinAboveMax);
    }

    void an_own_diode_of_one_point_makes_the_trough_optimistic()
    {
        StageInputs in = Example1();
        in.diode = Diode::Own;
        // One point gives a drop but no slope, so the diode's resistance is taken as zero. The
        // drop then does not grow in the charging pulses, and the trough comes out higher than
        // with the preset diode.
        in.ownDiode.lightDrop = 0.6;
        in.ownDiode.drop1 = 1.1;
        in.ownDiode.current1 = 1;
        in.ownDiode.vrrm = 50, in.ownDiode.ifav = 1, in.ownDiode.ifsm = 30;
        const StageResult own = InputStageOf(in, {1, 1});
        const StageResult preset = InputStageOf(Example1(), {1, 1});
        QCOMPARE(own.diodeCheck.reason, StageReason::OptimisticTrough);
        QCOMPARE(own.diode.rd, 0.0);
        QVERIFY(*own.inputMin > *preset.inputMin);  // no rd: a shallower trough
    }

    void example_six_works_out_its_regulation()
    {
        StageInputs in = Example1();
        in.primary = 220;
        in.noLoad = 17.2;
        in.measuredAt = 236;
        const StageResult stage = InputStageOf(in, {1, 1});
        // The measured 17.2 V at 236 V is 17.2 * 220 / 236 = 16.034 V at the rated mains, and
        // 16.034 / 15 - 1 = 0.06893.
        QCOMPARE(stage.regulation.size(), std::size_t(1));
        QCOMPARE(Four(stage.regulation.front()), QStringLiteral("0.06893"));
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestInputStage)
#include "test_input_stage.moc"

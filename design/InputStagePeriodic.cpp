// The rectifier and reservoir capacitor in the steady state: a sine source behind a
// resistance, diodes as a fixed drop, a capacitor and a constant-current load. While the
// diodes conduct the capacitor follows a first-order circuit in closed form; between pulses
// it discharges linearly. The start angle is where one period closes on itself.
#include "InputStage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

namespace trinor::design {
namespace {

constexpr int SimpsonIntervals = 2000;
constexpr double Pi = std::numbers::pi;
// Newton's steps stop once one moves the angle by no more than a few units in the last place;
// after this many, halvings alone close the bracket.
constexpr double Settled = 4e-16;
constexpr int NewtonSteps = 30, Halvings = 60;

// sin, cos and the decay exp(-(t - origin) / a) at one angle: every function of the pulse is
// a linear form in these three.
struct Point {
    double t, s, c, e;
};

Point PointAt(double t, double origin, double a)
{
    return {t, std::sin(t), std::cos(t), std::exp(-(t - origin) / a)};
}

// alpha sin t + beta cos t + gamma e(t) + kappa.
struct Form {
    double alpha, beta, gamma, kappa;
    double At(const Point& p) const { return alpha * p.s + beta * p.c + gamma * p.e + kappa; }
    // d/dt, for a decay of time constant a.
    double SlopeAt(const Point& p, double a) const
    {
        return alpha * p.c - beta * p.s - gamma / a * p.e;
    }
};

// The root of `f` on [lo, hi], where `f` changes sign once (or not at all: then the end the
// sign of f(lo) leads to). Newton's steps from `guess`, kept inside the bracket (a step that
// would leave it halves it instead), to the last units in the last place: the root the model's
// 60 halvings find, without their 60 evaluations. `f(t)` gives the value and the slope.
template <class F> double Root(F f, double lo, double hi, double guess, bool left)
{
    double x = std::clamp(guess, lo, hi);
    for (int n = 0; n < NewtonSteps + Halvings; ++n) {
        const auto [value, slope] = f(x);
        if (value == 0)
            return x;
        ((value > 0) == left ? lo : hi) = x;
        const double mid = 0.5 * (lo + hi);
        if (mid == lo || mid == hi)
            return mid;
        const double next = x - value / slope;
        if (n < NewtonSteps && std::fabs(next - x) <= Settled * std::fabs(x))
            return std::clamp(next, lo, hi);
        x = n < NewtonSteps && next > lo && next < hi ? next : mid;
    }
    return x;
}

// The root of `form` on [lo, hi], with e(t) taken from `origin`.
double FormRoot(const Form& form, double lo, double hi, double origin, double a)
{
    const bool left = form.At(PointAt(lo, origin, a)) > 0;
    return Root(
        [&](double t) {
            const Point p = PointAt(t, origin, a);
            return std::pair{form.At(p), form.SlopeAt(p, a)};
        },
        lo, hi, 0.5 * (lo + hi), left);
}

// Simpson's weights 1, 4, 2, ..., 4, 1 summed over z^k, k = 0 ... 2000, z = exp(-x + i phi):
// 2 (all) + 2 (the odd ones) - 1 - z^2000, each a geometric series in closed form. The rule's
// own sum, without its 2001 points.
std::complex<double> SimpsonWeights(double x, double phi)
{
    constexpr int n = SimpsonIntervals;
    if (x == 0 && phi == 0)
        return 3.0 * n;
    // 1 - exp(-x + i phi), without the cancellation of a ratio near one.
    const auto oneMinus = [](double x, double phi) {
        const double half = std::sin(phi / 2), rho = std::exp(-x);
        return std::complex<double>(-std::expm1(-x) + rho * 2 * half * half, -rho * std::sin(phi));
    };
    const auto power = [](double x, double phi) { return std::polar(std::exp(-x), phi); };
    const std::complex<double> all = oneMinus((n + 1) * x, (n + 1) * phi) / oneMinus(x, phi);
    const std::complex<double> odd =
        power(x, phi) * oneMinus(n * x, n * phi) / oneMinus(2 * x, 2 * phi);
    return 2.0 * all + 2.0 * odd - 1.0 - power(n * x, n * phi);
}

// One conduction interval starting at `start`, in the angle theta = omega t.
class Pulse {
public:
    Pulse(double vp, double r, double d, double c, double i, double omega, double start)
        : a_(omega * r * c), start_(start)
    {
        const double g = 1 / (1 + a_ * a_);
        const double s = std::sin(start), co = std::cos(start);
        const double omegaC = omega * c;
        startVoltage_ = vp * s - d;
        // K / a, kept apart so that a small a divides nothing large.
        const double kOverA = vp * (a_ * s + co) * g + i / omegaC;
        voltage_ = {vp * g, -vp * a_ * g, a_ * kOverA, -d - i * r};
        slope_ = {vp * a_ * g, vp * g, -kOverA, 0};
        curvature_ = {-vp * g, vp * a_ * g, kOverA / a_, 0};
        current_ = {omegaC * slope_.alpha, omegaC * slope_.beta, omegaC * slope_.gamma, i};
    }

    Point At(double t) const { return {t, std::sin(t), std::cos(t), std::exp(-(t - start_) / a_)}; }
    double A() const { return a_; }
    double StartVoltage() const { return startVoltage_; }
    const Form& Voltage() const { return voltage_; }
    const Form& Slope() const { return slope_; }
    const Form& Curvature() const { return curvature_; }
    const Form& Current() const { return current_; }
    double V(double t) const { return voltage_.At(At(t)); }
    double I(double t) const { return current_.At(At(t)); }

private:
    double a_, start_;
    double startVoltage_ = 0;
    Form voltage_{}, slope_{}, curvature_{}, current_{};
};

}  // namespace

Waveform Periodic(double vp, double r, double d, double c, double i, double frequency,
                  bool fullWave, unsigned needs, std::optional<double> near) noexcept
{
    Waveform w;
    if (!(vp > d)) {
        w.collapse = true;
        return w;
    }
    const double omega = 2 * Pi * frequency;
    const double period = fullWave ? Pi : 2 * Pi;
    const double q = i / (omega * c);  // V per radian between pulses
    // A load whose droop over a period and drop in the winding are lost in the crest's rounding
    // leaves the capacitor at the crest; searched for, the pulse would be rounding alone.
    if (i == 0 || q * period + i * r < 1e-12 * (vp - d)) {
        w.vmin = w.vmax = w.vmean = vp - d;
        return w;
    }
    const double a = omega * r * c, g = 1 / (1 + a * a), omegaC = omega * c;
    const Point halfCycle{Pi, std::sin(Pi), std::cos(Pi), std::exp(-(Pi / 2) / a)};
    // The end angle of the last closing, where the next one's search begins.
    double lastEnd = 0.75 * Pi;
    // For the start angle `start`: how far the capacitor stands above the start voltage one
    // period later, its slope in the start angle, and the end angle; empty when conduction goes
    // on past the half cycle.
    struct Closing {
        double value, slope;
        Point end;
    };
    const auto close = [&](double start) -> std::optional<Closing> {
        const double s = std::sin(start), co = std::cos(start);
        const double kOverA = vp * (a * s + co) * g + i / omegaC;  // K / a, as in Pulse
        const double share = std::exp((start - Pi / 2) / a);       // e(pi/2)
        // The diodes' current with its decay taken from pi/2.
        const Form current{omegaC * vp * a * g, omegaC * vp * g, -omegaC * kOverA * share, i};
        if (current.At(halfCycle) >= 0)
            return std::nullopt;
        // Current already spent at pi/2 comes only from rounding, for a start a hair below
        // pi/2 (a load of almost nothing): the pulse ends there, not at the far end.
        const Point quarter{Pi / 2, 1, std::cos(Pi / 2), 1};
        const double end = current.At(quarter) > 0
                               ? Root(
                                     [&](double t) {
                                         const Point p = PointAt(t, Pi / 2, a);
                                         return std::pair{current.At(p), current.SlopeAt(p, a)};
                                     },
                                     Pi / 2, Pi, lastEnd, true)
                               : Pi / 2;
        lastEnd = end;
        const Point at = PointAt(end, Pi / 2, a);
        const Form voltage{vp * g, -vp * a * g, a * kOverA * share, -d - i * r};
        // d/d(start) of v(end) - q (start + P - end) - vs: the end's own move drops out, as
        // v' = -q where the current ends; K e(end) moves by (K' + K / a) e(end).
        const double decay = share * at.e;
        const double slope = decay * (vp * a * (a * co - s) * g + kOverA) - q - vp * co;
        return Closing{voltage.At(at) - q * (start + period - end) - (vp * s - d), slope, at};
    };
    const double earliest = std::asin(d / vp);
    const auto first = close(earliest);
    if (!first || first->value <= 0) {
        w.collapse = true;
        return w;
    }
    // The start angle: the root of the closing on [earliest, pi/2], by Newton's steps from a
    // neighbouring corner's start angle, or from the earliest. Where conduction runs past the
    // half cycle the closing counts as below zero, and the step halves the bracket.
    const double guess = near && *near > earliest && *near < Pi / 2 ? *near : earliest;
    const double start = Root(
        [&](double x) {
            if (x == earliest)
                return std::pair{first->value, first->slope};
            const auto closed = close(x);
            return closed ? std::pair{closed->value, closed->slope}
                          : std::pair{-1.0, std::numeric_limits<double>::quiet_NaN()};
        },
        earliest, Pi / 2, guess, true);
    const auto closed = close(start);
    if (!closed) {  // conducts past the half cycle: no closed period
        w.collapse = true;
        return w;
    }
    const Pulse p(vp, r, d, c, i, omega, start);
    const double end = closed->end.t;
    const double peak = FormRoot(p.Curvature(), start, end, start, a);
    const double low = FormRoot(p.Slope(), start, peak, start, a);
    w.start = start;
    w.end = end;
    w.vmin = p.V(low);
    if (!(w.vmin > 0)) {
        w.collapse = true;
        return w;
    }
    if (needs & NeedsPeak)
        w.vmax = p.V(FormRoot(p.Slope(), peak, end, start, a));
    w.ipk = p.I(peak);
    if (!(needs & (NeedsMean | NeedsCurrents)))
        return w;
    // Simpson's rule over the pulse, 2000 intervals, for the mean voltage and the r.m.s.
    // current: every function there is a linear form in sin, cos and e, so the rule's weighted
    // sums are those of sines, cosines and decays, each geometric over the equal steps.
    const double h = (end - start) / SimpsonIntervals, n3 = 3.0 * SimpsonIntervals;
    const std::complex<double> turn(std::cos(start), std::sin(start));
    const std::complex<double> rotating = turn * SimpsonWeights(0, h);  // cos + i sin
    const double decaying = SimpsonWeights(h / a, 0).real();
    const Form& v = p.Voltage();
    const double sv =
        h / 3 *
        (v.alpha * rotating.imag() + v.beta * rotating.real() + v.gamma * decaying + v.kappa * n3);
    const double gap = start + period - end;
    w.vmean = (sv + p.V(end) * gap - q * gap * gap / 2) / period;
    if (!(needs & NeedsCurrents))
        return w;
    const Form& f = p.Current();
    const std::complex<double> doubled = turn * turn * SimpsonWeights(0, 2 * h);
    const std::complex<double> both = turn * SimpsonWeights(h / a, h);
    const double decayingTwice = SimpsonWeights(2 * h / a, 0).real();
    const double si =
        h / 3 *
        (((f.alpha * f.alpha + f.beta * f.beta) / 2 + f.kappa * f.kappa) * n3 +
         (f.beta * f.beta - f.alpha * f.alpha) / 2 * doubled.real() +
         f.alpha * f.beta * doubled.imag() + f.gamma * f.gamma * decayingTwice +
         2 * f.kappa * (f.alpha * rotating.imag() + f.beta * rotating.real() + f.gamma * decaying) +
         2 * f.gamma * (f.alpha * both.imag() + f.beta * both.real()));
    w.irms = std::sqrt(std::max(0.0, si) / period);
    w.icap = std::sqrt(std::max(0.0, w.irms * w.irms - i * i));
    return w;
}

}  // namespace trinor::design

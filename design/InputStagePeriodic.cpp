// The rectifier and reservoir capacitor in the steady state: a sine source behind a
// resistance, diodes as a fixed drop, a capacitor and a constant-current load. While the
// diodes conduct the capacitor follows a first-order circuit in closed form; between pulses
// it discharges linearly. The start angle is where one period closes on itself.
#include "InputStage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>

namespace trinor::design {
namespace {

constexpr int Halvings = 60;
constexpr int SimpsonIntervals = 2000;
constexpr double Pi = std::numbers::pi;
// The start angle's bracket from the false-position search and its least step, relative: a
// few units in the last place, so that few of the bisection's midpoints fall inside it.
constexpr double Narrow = 6e-16, Nudge = 1.2e-16;
// The first step out from a neighbour's start angle, rad.
constexpr double NearStep = 1e-3;

// sin, cos and the decay exp(-(t - start) / a) at one angle: every function of the pulse is
// a linear form in these three.
struct Point {
    double t, s, c, e;
};

// alpha sin t + beta cos t + gamma e(t) + kappa.
struct Form {
    double alpha, beta, gamma, kappa;
    double At(const Point& p) const { return alpha * p.s + beta * p.c + gamma * p.e + kappa; }
};

// The halvings of one bracket: the rotation by half the width, a quarter ... and the decay
// over it, so that a midpoint's sin, cos and e follow from the left end's by a few products
// instead of three library calls. Built from the smallest step up by doubling, which keeps the
// relative error at a few units in the last place.
struct Halving {
    double s, c, u;  // sin, cos and exp(-step / a) - 1 of the step
};
using Halvings_t = std::array<Halving, Halvings>;

Halvings_t HalvingsOf(double width, double a)
{
    Halvings_t steps{};
    const double smallest = std::ldexp(width, -Halvings);
    double s = smallest - smallest * smallest * smallest / 6;
    double c = 1 - smallest * smallest / 2;
    double u = std::expm1(-smallest / a);
    for (int k = Halvings - 1; k >= 0; --k) {
        steps[k] = {s, c, u};
        const double s2 = 2 * s * c, c2 = 1 - 2 * s * s;
        u = u * (2 + u);
        s = s2;
        c = c2;
    }
    return steps;
}

// The midpoint of [lo.t, hi] reached from lo by the halving h.
Point Step(const Point& lo, double hi, const Halving& h)
{
    return {lo.t + 0.5 * (hi - lo.t), lo.s * h.c + lo.c * h.s, lo.c * h.c - lo.s * h.s,
            lo.e * (1 + h.u)};
}

// The form at that midpoint straight from the left end's values: the coefficients do not wait
// for the last decision, so each step waits for one product and two sums only.
double AtStep(const Form& form, const Point& lo, const Halving& h)
{
    const double fs = form.alpha * h.c - form.beta * h.s;
    const double fc = form.alpha * h.s + form.beta * h.c;
    const double fe = form.gamma * (1 + h.u);
    return (fs * lo.s + fc * lo.c) + (fe * lo.e + form.kappa);
}

// The root of `form` on [lo, hi]: each halving keeps the half whose left end has the sign of
// the form at lo; 60 halvings, then the midpoint. Once no double lies between the ends, further
// halvings change nothing, so they are skipped.
double Bisect(const Form& form, Point lo, double hi, const Halvings_t& steps)
{
    const bool left = form.At(lo) > 0;
    for (int k = 0; k < Halvings; ++k) {
        const Point mid = Step(lo, hi, steps[k]);
        if (mid.t == lo.t || mid.t == hi)
            break;
        // A select rather than a branch: to the processor each decision is a coin toss.
        const bool keep = (AtStep(form, lo, steps[k]) > 0) == left;
        hi = keep ? hi : mid.t;
        lo = keep ? mid : lo;
    }
    return 0.5 * (lo.t + hi);
}

// The end angle's bisection on [pi/2, pi] for one start angle after another. Its points do not
// depend on the start (the decay is taken from pi/2 and the start's share goes into the form's
// coefficient), so a new start follows the last one's halvings, each decision checked on its
// own, up to the first that goes the other way, and bisects on from there: the same halvings,
// without waiting for one another where the starts agree.
class EndAngle {
public:
    explicit EndAngle(double a) : a_(a), steps_(HalvingsOf(Pi / 2, a))
    {
        lo_[0] = {Pi / 2, std::sin(Pi / 2), std::cos(Pi / 2), 1};
        hi_[0] = Pi;
    }

    // The root of `form` (its decay taken from pi/2), with sin, cos and the decay there.
    Point Root(const Form& form)
    {
        const bool left = form.At(lo_[0]) > 0;
        // Current already spent at pi/2 comes only from rounding, for a start a hair below
        // pi/2 (a load of almost nothing): the pulse ends there, not at the far end.
        if (!left)
            return lo_[0];
        int k = 0;
        while (k < length_ && ((AtStep(form, lo_[k], steps_[k]) > 0) == left) == keep_[k])
            ++k;
        if (k < length_ || length_ < 0) {
            for (; k < Halvings; ++k) {
                const Point mid = Step(lo_[k], hi_[k], steps_[k]);
                if (mid.t == lo_[k].t || mid.t == hi_[k])
                    break;
                const bool keep = (AtStep(form, lo_[k], steps_[k]) > 0) == left;
                keep_[k] = keep;
                hi_[k + 1] = keep ? hi_[k] : mid.t;
                lo_[k + 1] = keep ? mid : lo_[k];
            }
            length_ = k;
        }
        // The last bracket's midpoint, a few units in the last place from its left end.
        const Point& lo = lo_[length_];
        const double t = 0.5 * (lo.t + hi_[length_]), step = t - lo.t;
        const double c = 1 - 0.5 * step * step;
        return {t, lo.s * c + lo.c * step, lo.c * c - lo.s * step, lo.e * std::exp(-step / a_)};
    }

private:
    double a_;
    Halvings_t steps_;
    std::array<Point, Halvings + 1> lo_{};
    std::array<double, Halvings + 1> hi_{};
    std::array<bool, Halvings> keep_{};
    int length_ = -1;  // halvings of the last path; -1: none yet
};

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
    EndAngle endAngle(a);
    // The diodes' current with its decay taken from pi/2, and the voltage at the end angle, for
    // the start angle `start`; empty when conduction goes on past the half cycle.
    struct Closing {
        double value;
        Point end;
    };
    const auto close = [&](double start) -> std::optional<Closing> {
        const double s = std::sin(start), co = std::cos(start);
        const double kOverA = vp * (a * s + co) * g + i / omegaC;  // K / a, as in Pulse
        const double share = std::exp((start - Pi / 2) / a);       // e(pi/2)
        const Form current{omegaC * vp * a * g, omegaC * vp * g, -omegaC * kOverA * share, i};
        if (current.At(halfCycle) >= 0)
            return std::nullopt;
        const Point end = endAngle.Root(current);
        const Form voltage{vp * g, -vp * a * g, a * kOverA * share, -d - i * r};
        return Closing{voltage.At(end) - q * (start + period - end.t) - (vp * s - d), end};
    };
    // How far the capacitor stands above the start voltage one period later.
    const auto closing = [&](double start) {
        const auto closed = close(start);
        return closed ? closed->value : -1.0;
    };
    const double earliest = std::asin(d / vp);
    const double first = closing(earliest);
    if (first <= 0) {
        w.collapse = true;
        return w;
    }
    // The start angle: the bisection of [earliest, pi/2] by its 60 halvings. Its one sign change
    // decides every halving whose midpoint lies outside a bracket already known, so a
    // false-position search (Illinois) first narrows that bracket to a few units in the last
    // place, and only the midpoints inside it are worked in full.
    double known = earliest, knownOther = Pi / 2;  // the closing > 0 at known, <= 0 at the other
    double fKnown = first, fOther = 0;
    bool otherFound = false;
    const auto probe = [&](double x) {
        const double fx = closing(x);
        if (fx > 0) {
            known = x;
            fKnown = fx;
        } else {
            knownOther = x;
            fOther = fx;
            otherFound = true;
        }
        return fx > 0;
    };
    // A neighbouring corner's start: the bracket around it, widened step by step, is far
    // narrower than the whole quarter cycle.
    if (near && *near > earliest && *near < Pi / 2) {
        const bool up = probe(*near);
        for (double step = NearStep;; step *= 4) {
            const double x = up ? *near + step : *near - step;
            if (up ? x >= Pi / 2 : x <= earliest)
                break;
            if (probe(x) != up)
                break;
        }
    }
    if (!otherFound) {
        knownOther = Pi / 2;
        fOther = closing(knownOther);
        if (fOther > 0)
            known = knownOther;
    }
    for (int n = 0, side = 0; n < 40 && knownOther - known > Narrow * known; ++n) {
        double x = known - fKnown * (knownOther - known) / (fOther - fKnown);
        if (std::isnan(x))
            x = 0.5 * (known + knownOther);
        // A step of at least a few units in the last place, so that an end that has met the
        // root does not keep the other creeping towards it.
        x = std::clamp(x, known + Nudge * known, knownOther - Nudge * known);
        const double fx = closing(x);
        if (fx > 0) {
            known = x;
            fKnown = fx;
            if (side < 0)
                fOther /= 2;
            side = -1;
        } else {
            knownOther = x;
            fOther = fx;
            if (side > 0)
                fKnown /= 2;
            side = 1;
        }
    }
    double lo = earliest, hi = Pi / 2;
    for (int k = 0; k < Halvings; ++k) {
        const double mid = 0.5 * (lo + hi);
        if (mid == lo || mid == hi)
            break;
        if (mid <= known)
            lo = mid;
        else if (mid >= knownOther)
            hi = mid;
        else if (closing(mid) > 0)
            lo = known = mid;
        else
            hi = knownOther = mid;
    }
    const double start = 0.5 * (lo + hi);
    const auto closed = close(start);
    if (!closed) {  // conducts past the half cycle: no closed period
        w.collapse = true;
        return w;
    }
    const Pulse p(vp, r, d, c, i, omega, start);
    const double end = closed->end.t;
    const double peak = Bisect(p.Curvature(), p.At(start), end, HalvingsOf(end - start, a));
    const double low = Bisect(p.Slope(), p.At(start), peak, HalvingsOf(peak - start, a));
    w.start = start;
    w.end = end;
    w.vmin = p.V(low);
    if (!(w.vmin > 0)) {
        w.collapse = true;
        return w;
    }
    if (needs & NeedsPeak)
        w.vmax = p.V(Bisect(p.Slope(), p.At(peak), end, HalvingsOf(end - peak, a)));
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

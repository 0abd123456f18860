// The rectifier and reservoir capacitor in the steady state: a sine source behind a
// resistance, diodes as a fixed drop, a capacitor and a constant-current load. While the
// diodes conduct the capacitor follows a first-order circuit in closed form; between pulses
// it discharges linearly. The start angle is where one period closes on itself.
#include "InputStage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace trinor::design {
namespace {

constexpr int Halvings = 60;
constexpr int SimpsonIntervals = 2000;
constexpr int SimpsonResync = 100;  // intervals between exact values in the recurrence
constexpr double Pi = std::numbers::pi;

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

// The root of `form` on [lo, hi]: each halving keeps the half whose left end has the sign of
// the form at lo; 60 halvings, then the midpoint. Once no double lies between the ends, further
// halvings change nothing, so they are skipped.
double Bisect(const Form& form, Point lo, double hi, const Halvings_t& steps)
{
    const bool left = form.At(lo) > 0;
    for (int k = 0; k < Halvings; ++k) {
        const Halving& h = steps[k];
        const Point mid{lo.t + 0.5 * (hi - lo.t), lo.s * h.c + lo.c * h.s, lo.c * h.c - lo.s * h.s,
                        lo.e * (1 + h.u)};
        if (mid.t == lo.t || mid.t == hi)
            break;
        // The form at the midpoint straight from the left end's values: the coefficients do not
        // wait for the last decision, so each step waits for one product and two sums only.
        const double fs = form.alpha * h.c - form.beta * h.s;
        const double fc = form.alpha * h.s + form.beta * h.c;
        const double fe = form.gamma * (1 + h.u);
        if (((fs * lo.s + fc * lo.c) + (fe * lo.e + form.kappa) > 0) == left)
            lo = mid;
        else
            hi = mid.t;
    }
    return 0.5 * (lo.t + hi);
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

// The quarter cycle where conduction ends, [pi/2, pi], is the same for every pulse.
const Halvings_t& EndRotations(double a)
{
    thread_local Halvings_t steps{};
    thread_local double last = -1;
    if (a != last) {
        steps = HalvingsOf(Pi / 2, a);
        last = a;
    }
    return steps;
}

}  // namespace

Waveform Periodic(double vp, double r, double d, double c, double i, double frequency,
                  bool fullWave) noexcept
{
    Waveform w;
    if (!(vp > d)) {
        w.collapse = true;
        return w;
    }
    if (i == 0) {
        w.vmin = w.vmax = w.vmean = vp - d;
        return w;
    }
    const double omega = 2 * Pi * frequency;
    const double period = fullWave ? Pi : 2 * Pi;
    const double q = i / (omega * c);  // V per radian between pulses
    const auto pulse = [&](double start) { return Pulse(vp, r, d, c, i, omega, start); };
    const Halvings_t& endSteps = EndRotations(omega * r * c);
    const auto endOf = [&endSteps](const Pulse& p) {
        return Bisect(p.Current(), p.At(Pi / 2), Pi, endSteps);
    };
    // How far the capacitor stands above the start voltage one period later.
    const auto closing = [&](double start) {
        const Pulse p = pulse(start);
        if (p.I(Pi) >= 0)
            return -1.0;
        const double end = endOf(p);
        return p.V(end) - q * (start + period - end) - p.StartVoltage();
    };
    const double earliest = std::asin(d / vp);
    if (closing(earliest) <= 0) {
        w.collapse = true;
        return w;
    }
    // The start angle: its function is no linear form, so each value is worked in full.
    double lo = earliest, hi = Pi / 2;
    const bool left = closing(lo) > 0;
    for (int k = 0; k < Halvings; ++k) {
        const double mid = 0.5 * (lo + hi);
        if (mid == lo || mid == hi)
            break;
        ((closing(mid) > 0) == left ? lo : hi) = mid;
    }
    const double start = 0.5 * (lo + hi);
    const Pulse p = pulse(start);
    if (p.I(Pi) >= 0) {  // conducts past the half cycle: no closed period
        w.collapse = true;
        return w;
    }
    const double end = endOf(p);
    const double a = p.A();
    const double peak = Bisect(p.Curvature(), p.At(start), end, HalvingsOf(end - start, a));
    const double low = Bisect(p.Slope(), p.At(start), peak, HalvingsOf(peak - start, a));
    const double high = Bisect(p.Slope(), p.At(peak), end, HalvingsOf(end - peak, a));
    w.start = start;
    w.end = end;
    w.vmin = p.V(low);
    w.vmax = p.V(high);
    w.ipk = p.I(peak);
    if (!(w.vmin > 0)) {
        w.collapse = true;
        return w;
    }
    // Simpson's rule over the pulse for the mean voltage and the r.m.s. current; the angles
    // step by rotation, taken exactly again every SimpsonResync intervals.
    const double h = (end - start) / SimpsonIntervals;
    const double sh = std::sin(h), ch = std::cos(h), eh = std::exp(-h / a);
    double sv = 0, si = 0;
    Point at = p.At(start);
    for (int k = 0; k <= SimpsonIntervals; ++k) {
        if (k % SimpsonResync == 0)
            at = p.At(start + k * h);
        const double weight = k == 0 || k == SimpsonIntervals ? 1 : k % 2 ? 4 : 2;
        const double current = p.Current().At(at);
        sv += weight * p.Voltage().At(at);
        si += weight * current * current;
        at = {at.t + h, at.s * ch + at.c * sh, at.c * ch - at.s * sh, at.e * eh};
    }
    sv *= h / 3;
    si *= h / 3;
    const double gap = start + period - end;
    w.vmean = (sv + p.V(end) * gap - q * gap * gap / 2) / period;
    w.irms = std::sqrt(si / period);
    w.icap = std::sqrt(std::max(0.0, w.irms * w.irms - i * i));
    return w;
}

}  // namespace trinor::design

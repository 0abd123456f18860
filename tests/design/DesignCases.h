// Calculations as the main window hands them over, and the checks every result must pass.
#pragma once

#include "DesignCheck.h"
#include "ResultFigures.h"

#include <QtTest>

#include <cmath>
#include <string>

namespace designcases {

using namespace trinor::design;

inline Calculation Voltage(double volts, double r2, Series series, std::optional<double> nominalR1)
{
    return {Mode::Voltage, volts, r2, series, nominalR1};
}

inline Calculation Current(double amperes, Series series, std::optional<double> nominalR1)
{
    return {Mode::Current, amperes, 0, series, nominalR1};
}

// Every figure finite and every band ordered; a failure names the figure.
inline void RequireSound(const Result& result)
{
    ForEachPart(
        result, [](const char* name, double value) { QVERIFY2(std::isfinite(value), name); },
        [](const char* name, const Check& check) {
            QVERIFY2(check.verdict == Verdict::Fine || check.verdict == Verdict::Caution ||
                         check.verdict == Verdict::Problem,
                     name);
            // A check that ran says why; one that did not has no verdict to count.
            QVERIFY2((check.absence == Absence::None) ==
                         (check.reason != Reason::None && check.reason != Reason::InvalidInput),
                     name);
        },
        [](const char* name, const Band& band) {
            QVERIFY2(band.low <= band.typical && band.typical <= band.high, name);
            for (double v : {band.low, band.typical, band.high, band.lowPercent, band.highPercent})
                QVERIFY2(std::isfinite(v), name);
        });
}

// The figure as the documents print it: rounded to `decimals` places.
inline QString Printed(double value, int decimals) { return QString::number(value, 'f', decimals); }

}  // namespace designcases

Q_DECLARE_METATYPE(trinor::design::Verdict)
Q_DECLARE_METATYPE(trinor::design::Reason)
Q_DECLARE_METATYPE(trinor::design::Chip)
Q_DECLARE_METATYPE(trinor::design::Package)
Q_DECLARE_METATYPE(trinor::design::Input)
Q_DECLARE_METATYPE(trinor::design::InputFault)
Q_DECLARE_METATYPE(trinor::design::Absence)

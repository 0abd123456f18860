// How the fuzz targets read the numbers of a design from their input: each one awkward (from
// the target's own list), anywhere in the doubles, or plausible; given or left empty; and the
// ids of an enumeration with one beyond each end. One way of reading for every target, so
// that a seed means the same to each of them.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <optional>
#include <span>

namespace fuzznumbers {

// One of `awkward`, any double, or (half the time) a plausible value in [low, high].
inline double Number(FuzzedDataProvider& data, std::span<const double> awkward, double low,
                     double high)
{
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0: return awkward[data.ConsumeIntegralInRange<std::size_t>(0, awkward.size() - 1)];
    case 1: return data.ConsumeFloatingPoint<double>();
    default: return data.ConsumeFloatingPointInRange(low, high);
    }
}

// Left empty, or the value `read` takes from the input.
template <class Read> std::optional<double> Maybe(FuzzedDataProvider& data, Read read)
{
    if (!data.ConsumeBool())
        return std::nullopt;
    return read();
}

inline std::optional<double> Maybe(FuzzedDataProvider& data, std::span<const double> awkward,
                                   double low, double high)
{
    return Maybe(data, [&] { return Number(data, awkward, low, high); });
}

// Any of an enumeration's `count` ids from 0, and one beyond each end.
template <class Enum> Enum AnyOf(FuzzedDataProvider& data, int count)
{
    return static_cast<Enum>(data.ConsumeIntegralInRange(-1, count));
}

}  // namespace fuzznumbers

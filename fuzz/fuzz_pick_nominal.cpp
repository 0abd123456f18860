// PickNominal over every double and arbitrary bytes as the series name, and PickWattage over
// every double. The name is handed over in a heap buffer of exactly its size (with a
// terminator added only when the bytes are shorter than five and hold none), so that the
// address sanitizer catches any read beyond the five bytes the library may look at.
//
// The answer must be 919 when there is none (unknown name, value outside 0.1..1e7 or not a
// number), and otherwise the member of the series nearest by ratio, checked against members
// computed here independently from their decimal texts.
//
// Input: 8 bytes of the double, then the bytes of the name (none: a null pointer).
#include "FuzzCheck.h"
#include "OhmLadder.h"
#include "StandardSeries.h"
#include "WattLadder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr double NoNominal = 919;

// Each member as the double nearest to its decimal text, e.g. "22e2" for 2200 ohms.
template <std::size_t N>
std::vector<double> Members(const std::array<int, N>& mantissas, int digits)
{
    std::vector<double> members;
    char text[32];
    for (int decade = -1; decade < 7; ++decade)
        for (const int mantissa : mantissas) {
            std::snprintf(text, sizeof text, "%de%d", mantissa, decade - digits + 1);
            members.push_back(std::strtod(text, nullptr));
        }
    members.push_back(1e7);
    return members;
}

struct Series {
    const char* name;
    std::vector<double> members;
};

const Series AllSeries[] = {{"E12", Members(iec60063::E12, 2)},
                            {"E24", Members(iec60063::E24, 2)},
                            {"E48", Members(iec60063::E48, 3)},
                            {"E96", Members(iec60063::E96, 3)},
                            {"E192", Members(iec60063::E192, 3)}};

const Series* Named(const char* name, std::size_t size)
{
    if (name == nullptr)
        return nullptr;
    // The library looks at five bytes at most, up to the first zero.
    const std::size_t length = std::find(name, name + std::min<std::size_t>(size, 5), '\0') - name;
    for (const Series& series : AllSeries)
        if (std::strlen(series.name) == length && std::memcmp(series.name, name, length) == 0)
            return &series;
    return nullptr;
}

double ExpectedNominal(double value, const Series* series)
{
    if (series == nullptr || !(value >= 0.1 && value <= 1e7))
        return NoNominal;
    const std::vector<double>& m = series->members;
    const auto upper = std::upper_bound(m.begin(), m.end(), value);
    if (upper == m.end())
        return m.back();
    const double above = *upper, below = *(upper - 1);
    return value / below >= above / value ? above : below;
}

double ExpectedWattage(double power)
{
    if (power == 0)
        return 0.125;
    if (!(power > 0) || !std::isfinite(2 * power))
        return 0;
    for (const double rating : {0.125, 0.25, 0.5, 1.0, 2.0, 3.0, 5.0, 10.0})
        if (rating >= 2 * power)
            return rating;
    return std::ceil(2 * power);
}

std::string Describe(double value, const char* name, std::size_t size)
{
    char text[64];
    std::snprintf(text, sizeof text, "value %.17g name", value);
    std::string out = text;
    if (name == nullptr)
        return out + " (null)";
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(text, sizeof text, " %02x", static_cast<unsigned char>(name[i]));
        out += text;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8)
        return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);

    std::unique_ptr<char[]> name;
    std::size_t nameSize = size - 8;
    if (nameSize > 0) {
        const auto* bytes = reinterpret_cast<const char*>(data + 8);
        // Shorter than five bytes without a terminator would make the caller's buffer too
        // short for the library's contract: terminate it.
        const bool terminate = nameSize < 5 && std::memchr(bytes, 0, nameSize) == nullptr;
        name = std::make_unique<char[]>(nameSize + (terminate ? 1 : 0));
        std::memcpy(name.get(), bytes, nameSize);
        if (terminate)
            name[nameSize++] = '\0';
    }

    double nominal = -1;
    PickNominal(value, name.get(), &nominal);
    const double expected = ExpectedNominal(value, Named(name.get(), nameSize));
    FUZZ_REQUIRE(nominal == expected, Describe(value, name.get(), nameSize) + " gave " +
                                          std::to_string(nominal) + " expected " +
                                          std::to_string(expected));
    PickNominal(value, name.get(), nullptr);  // writes nowhere, reads the same

    const double wattage = PickWattage(value);
    FUZZ_REQUIRE(wattage == ExpectedWattage(value) ||
                     (std::isnan(wattage) && std::isnan(ExpectedWattage(value))),
                 Describe(value, nullptr, 0) + " wattage " + std::to_string(wattage));
    return 0;
}

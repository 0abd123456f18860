// ParseNumber over arbitrary texts. It either refuses a text with ConversionError (or its
// NumberTooLargeError) or gives a finite number whose plain text, GeneralFormat(x, 15, 0),
// reads back as the same number at 15 significant digits.
//
// Input: one byte of flags (bit 0: the separator is "." instead of ","; bits 1-2: the rest is
// UTF-8, Latin-1 or UTF-16), then the text.
#include "FuzzCheck.h"
#include "TrinorError.h"
#include "ValueText.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The smallest magnitude whose 15 digits round up beyond the largest double:
// 1,79769313486232E308 is too large to read back.
constexpr double PlainTextOverflows = 1.797693134862315e308;

QString Decode(const std::uint8_t* data, std::size_t size, int encoding)
{
    const auto* chars = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);
    switch (encoding) {
    case 1: return QString::fromLatin1(chars, length);
    case 2: {
        QString text(length / 2, Qt::Uninitialized);
        std::memcpy(text.data(), data, static_cast<std::size_t>(length / 2) * 2);
        return text;
    }
    default: return QString::fromUtf8(chars, length);
    }
}

// e with 10^e <= m < 10^(e + 1), for m > 0.
long double DecimalExponent(long double m)
{
    long double e = std::floor(std::log10(m));
    if (std::pow(10.0L, e) > m)
        e -= 1;
    else if (std::pow(10.0L, e + 1) <= m)
        e += 1;
    return e;
}

std::string Describe(const QString& text, double value, const QString& plain)
{
    return "text " + fuzzcheck::Show(text) + " value " + std::to_string(value) + " plain " +
           fuzzcheck::Show(plain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QChar separator = (data[0] & 1) ? u'.' : u',';
    const QString text = Decode(data + 1, size - 1, (data[0] >> 1) & 3);

    double value = 0;
    try {
        value = trinor::ParseNumber(text, separator);
    } catch (const trinor::ConversionError&) {
        return 0;  // refused, as it should be for anything that is not a number
    }
    FUZZ_REQUIRE(std::isfinite(value), Describe(text, value, {}));

    const QString plain = trinor::GeneralFormat(value, 15, 0, separator);
    double back = 0;
    try {
        back = trinor::ParseNumber(plain, separator);
    } catch (const trinor::NumberTooLargeError&) {
        FUZZ_REQUIRE(std::fabs(value) >= PlainTextOverflows, Describe(text, value, plain));
        return 0;
    } catch (const trinor::ConversionError&) {
        FUZZ_REQUIRE(!"the plain text of a number reads back", Describe(text, value, plain));
    }
    FUZZ_REQUIRE(trinor::GeneralFormat(back, 15, 0, separator) == plain,
                 Describe(text, value, plain) + " back " + std::to_string(back));
    // Within half a unit of the 15th digit, and one step of the double that holds it.
    if (value != 0) {
        const long double magnitude = std::fabs(static_cast<long double>(value));
        const long double unit = std::pow(10.0L, DecimalExponent(magnitude) - 14);
        const long double step = std::nextafter(std::fabs(back), DBL_MAX) - std::fabs(back);
        FUZZ_REQUIRE(std::fabs(static_cast<long double>(back) - value) <=
                         0.5L * unit * 1.0001L + step,
                     Describe(text, value, plain) + " back " + std::to_string(back));
    }
    return 0;
}

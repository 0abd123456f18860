// GeneralFormat over every double, every precision and every exponent width (out-of-range
// ones included: the precision is clamped to 2..18, a width outside 0..4 counts as 0).
// The text must be exactly what the documented rules give for the exact decimal value of x,
// computed here independently (glibc's printf prints a double's exact expansion), and for a
// finite x it must read back within half a unit of its last digit. Each input also checks
// the doubles at and beside the halfway point near x, where rounding half up turns.
//
// Input: 8 bytes of the double, one signed byte of precision, one of exponent width, one
// selecting the separator.
#include "FuzzCheck.h"
#include "TrinorError.h"
#include "ValueText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Rounded {
    std::string digits;     // d1..dn, no trailing zeros
    int exponent = 0;       // value = 0.d1..dn x 10^exponent
    int exactExponent = 0;  // the same for x itself, before rounding
};

// x > 0 finite, rounded half up to p significant digits of its exact decimal expansion.
Rounded Reference(double x, int p)
{
    static char buffer[1200];
    // 767 significant digits are the most a double has: this prints x exactly.
    std::snprintf(buffer, sizeof buffer, "%.800e", x);
    const std::string text(buffer);
    const std::size_t e = text.find('e');
    std::string all = text.substr(0, 1) + text.substr(2, e - 2);
    Rounded r;
    r.exactExponent = std::stoi(text.substr(e + 1)) + 1;
    r.exponent = r.exactExponent;
    r.digits = all.substr(0, p);
    if (all[p] >= '5') {
        int i = p - 1;
        while (i >= 0 && r.digits[i] == '9')
            r.digits[i--] = '0';
        if (i >= 0) {
            ++r.digits[i];
        } else {
            r.digits.insert(r.digits.begin(), '1');
            r.digits.pop_back();
            ++r.exponent;
        }
    }
    while (r.digits.size() > 1 && r.digits.back() == '0')
        r.digits.pop_back();
    return r;
}

// The documented notation of a rounded positive number.
std::string Notation(const Rounded& r, int p, int width, char separator)
{
    const int n = static_cast<int>(r.digits.size());
    const int e = r.exponent;
    std::string out;
    if (e >= -3 && e <= p) {
        if (e <= 0)
            return "0" + std::string(1, separator) + std::string(-e, '0') + r.digits;
        out = r.digits.substr(0, std::min(n, e)) + std::string(std::max(0, e - n), '0');
        if (n > e)
            out += separator + r.digits.substr(e);
        return out;
    }
    out = r.digits.substr(0, 1);
    if (n > 1)
        out += separator + r.digits.substr(1);
    out += 'E';
    if (e - 1 < 0)
        out += '-';
    std::string magnitude = std::to_string(std::abs(e - 1));
    const int pad = (width >= 0 && width <= 4) ? width : 0;
    if (static_cast<int>(magnitude.size()) < pad)
        magnitude.insert(0, pad - magnitude.size(), '0');
    return out + magnitude;
}

std::string Expected(double x, int precision, int width, char separator)
{
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x > 0 ? "INF" : "-INF";
    if (x == 0)
        return "0";
    const int p = std::clamp(precision, 2, 18);
    const std::string sign = x < 0 ? "-" : "";
    return sign + Notation(Reference(std::fabs(x), p), p, width, separator);
}

std::string Describe(double x, int precision, int width, const QString& text)
{
    char bits[64];
    std::uint64_t raw = 0;
    std::memcpy(&raw, &x, sizeof raw);
    std::snprintf(bits, sizeof bits, "%.17g (0x%016llx)", x, static_cast<unsigned long long>(raw));
    return std::string("x ") + bits + " precision " + std::to_string(precision) + " width " +
           std::to_string(width) + " text " + fuzzcheck::Show(text);
}

void Check(double x, int precision, int width, char separator)
{
    const QString text = trinor::GeneralFormat(x, precision, width, QChar::fromLatin1(separator));
    FUZZ_REQUIRE(text == QString::fromStdString(Expected(x, precision, width, separator)),
                 Describe(x, precision, width, text) + " expected " +
                     Expected(x, precision, width, separator));

    if (!std::isfinite(x) || x == 0)
        return;
    const int p = std::clamp(precision, 2, 18);
    double back = 0;
    try {
        back = trinor::ParseNumber(text, QChar::fromLatin1(separator));
    } catch (const trinor::NumberTooLargeError&) {
        // Only a value that rounds up beyond the largest double.
        FUZZ_REQUIRE(std::fabs(x) > 1e308, Describe(x, precision, width, text));
        return;
    } catch (const trinor::ConversionError&) {
        FUZZ_REQUIRE(!"the text reads back", Describe(x, precision, width, text));
    }
    const Rounded r = Reference(std::fabs(x), p);
    const long double unit = std::pow(10.0L, r.exactExponent - p);
    const long double step = std::nextafter(std::fabs(back), DBL_MAX) - std::fabs(back);
    FUZZ_REQUIRE(std::fabs(static_cast<long double>(back) - x) <= 0.5L * unit * 1.0001L + step,
                 Describe(x, precision, width, text) + " back " + std::to_string(back));
}

// The double nearest to the point halfway between x's neighbours at p digits, where rounding
// half up turns: the first p exact digits of x followed by a 5.
double HalfwayNear(double x, int p)
{
    char buffer[1200];
    std::snprintf(buffer, sizeof buffer, "%.800e", std::fabs(x));
    const std::string text(buffer);
    const int exponent = std::stoi(text.substr(text.find('e') + 1));
    const std::string digits = text.substr(0, 1) + text.substr(2, p - 1) + "5";
    const double halfway =
        std::strtod((digits + "e" + std::to_string(exponent - p)).c_str(), nullptr);
    return std::copysign(halfway, x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 11)
        return 0;
    double x = 0;
    std::memcpy(&x, data, sizeof x);
    const int precision = static_cast<std::int8_t>(data[8]);
    const int width = static_cast<std::int8_t>(data[9]);
    const char separator = (data[10] & 1) ? '.' : ',';

    Check(x, precision, width, separator);
    // The rounding's edge near x, and the doubles on either side of it.
    if (std::isfinite(x) && x != 0) {
        const double halfway = HalfwayNear(x, std::clamp(precision, 2, 18));
        for (const double y :
             {halfway, std::nextafter(halfway, 0.0), std::nextafter(halfway, x * 2)})
            if (std::isfinite(y) && y != 0)
                Check(y, precision, width, separator);
    }
    return 0;
}

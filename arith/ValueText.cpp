#include "ValueText.h"

#include "TrinorError.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace trinor {
namespace {

// Enough for the exact decimal expansion of any double (at most 767 significant digits).
constexpr int ExactDigits = 780;

struct Decimal {
    std::string digits;  // d1 d2 .. dn, d1 != 0, no trailing zeros
    int exponent = 0;    // value = 0.d1d2..dn x 10^exponent
};

// Significant digits that print a positive finite x exactly, or somewhat more. With
// x = m * 2^q and m < 2^53: for q >= 0 x is an integer below 2^(53 + q); for q < 0 its digits
// are those of m * 5^-q. Asking for no more than needed keeps the conversion cheap.
int DigitsForExact(double x)
{
    int e2 = 0;
    std::frexp(x, &e2);  // x = f * 2^e2 with 0.5 <= f < 1
    const int q = e2 - 53;
    const int bound = q >= 0 ? 18 + q * 30103 / 100000 : 18 + (-q * 69898 + 99999) / 100000;
    return std::min(bound, ExactDigits);
}

// Rounds a positive finite x half up to `precision` significant digits.
Decimal RoundHalfUp(double x, int precision)
{
    // One digit beyond the precision decides the rounding; every digit printed is exact.
    const int digits = std::max(DigitsForExact(x), precision + 1);
    std::array<char, ExactDigits + 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                      std::chars_format::scientific, digits - 1);
    const std::string_view text(buffer.data(), result.ptr - buffer.data());
    const auto ePos = text.find('e');
    int exp10 = 0;
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+'), text.data() + text.size(),
                    exp10);

    std::string all;  // every significant digit, exactly
    all.reserve(ePos);
    for (char c : text.substr(0, ePos))
        if (c != '.')
            all.push_back(c);

    Decimal d;
    d.exponent = exp10 + 1;
    d.digits = all.substr(0, precision);
    if (all[precision] >= '5') {
        int i = precision - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exponent;
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

QString FixedNotation(const Decimal& d, QChar separator)
{
    const int n = static_cast<int>(d.digits.size());
    QString out;
    if (d.exponent <= 0) {
        out += u'0';
        out += separator;
        out += QString(-d.exponent, u'0');
        out += QString::fromLatin1(d.digits.data(), n);
        return out;
    }
    const int whole = std::min(n, d.exponent);
    out += QString::fromLatin1(d.digits.data(), whole);
    out += QString(d.exponent - whole, u'0');
    if (n > d.exponent) {
        out += separator;
        out += QString::fromLatin1(d.digits.data() + d.exponent, n - d.exponent);
    }
    return out;
}

QString ScientificNotation(const Decimal& d, int exponentDigits, QChar separator)
{
    QString out(QChar::fromLatin1(d.digits[0]));
    if (d.digits.size() > 1) {
        out += separator;
        out +=
            QString::fromLatin1(d.digits.data() + 1, static_cast<qsizetype>(d.digits.size()) - 1);
    }
    out += u'E';
    const int e = d.exponent - 1;
    if (e < 0)
        out += u'-';
    const int width = (exponentDigits > 4 || exponentDigits < 0) ? 0 : exponentDigits;
    out += QString::number(std::abs(e)).rightJustified(width, u'0');
    return out;
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

[[noreturn]] void NotANumber(const QString& text)
{
    throw ConversionError(QStringLiteral("«%1» не является числом").arg(text).toStdString());
}

}  // namespace

QString GeneralFormat(double x, int precision, int exponentDigits, QChar separator)
{
    if (std::isnan(x))
        return QStringLiteral("NAN");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (x == 0)
        return QStringLiteral("0");
    if (x < 0)
        return u'-' + GeneralFormat(-x, precision, exponentDigits, separator);

    precision = std::clamp(precision, 2, 18);
    const Decimal d = RoundHalfUp(x, precision);
    if (d.exponent >= -3 && d.exponent <= precision)
        return FixedNotation(d, separator);
    return ScientificNotation(d, exponentDigits, separator);
}

QString PlainNumber(double x, QChar separator) { return GeneralFormat(x, 15, 0, separator); }

double ParseNumber(const QString& text, QChar separator)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && text[i] == u' ')
        ++i;

    // The same number rewritten in the form from_chars reads; the leading 0 makes
    // "," and "-," read as 0.
    std::string number;
    if (i < size && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            number.push_back('-');
        ++i;
    }
    number.push_back('0');

    bool mantissa = false;  // a digit or the separator seen
    // Decimal places of the value before the exponent: digits before the separator from the
    // first non-zero one on, less the zeros after the separator that precede it.
    long long places = 0;
    bool significant = false;
    for (; i < size && IsDigit(text[i]); ++i) {
        number.push_back(text[i].toLatin1());
        mantissa = true;
        significant = significant || text[i] != u'0';
        places += significant ? 1 : 0;
    }
    if (i < size && text[i] == separator) {
        mantissa = true;
        number.push_back('.');
        for (++i; i < size && IsDigit(text[i]); ++i) {
            number.push_back(text[i].toLatin1());
            significant = significant || text[i] != u'0';
            places -= significant ? 0 : 1;
        }
    }
    if (!mantissa)
        NotANumber(text);

    long long exponent = 0;  // saturated; only its side of zero matters when it is huge
    if (i < size && (text[i] == u'E' || text[i] == u'e')) {
        number.push_back('e');
        ++i;
        bool negative = false;
        if (i < size && (text[i] == u'+' || text[i] == u'-')) {
            negative = text[i] == u'-';
            number.push_back(text[i].toLatin1());
            ++i;
        }
        const qsizetype first = i;
        for (; i < size && IsDigit(text[i]); ++i) {
            number.push_back(text[i].toLatin1());
            exponent = std::min(exponent * 10 + (text[i].unicode() - u'0'), 1'000'000'000LL);
        }
        if (i == first)
            NotANumber(text);
        if (negative)
            exponent = -exponent;
    }
    while (i < size && text[i] == u' ')
        ++i;
    if (i != size)
        NotANumber(text);

    double value = 0;
    const char* begin = number.data();
    const auto [end, error] = std::from_chars(begin, begin + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (places + exponent <= 0)  // below the smallest double: reads as zero
            return number.front() == '-' ? -0.0 : 0.0;
        throw NumberTooLargeError(
            QStringLiteral("Число «%1» слишком велико").arg(text).toStdString());
    }
    if (error != std::errc() || end != begin + number.size())
        NotANumber(text);
    return value;
}

QString OhmsToText(double ohms, QChar separator)
{
    if (ohms < 1000)
        return PlainNumber(ohms, separator) + QStringLiteral(" Ом");
    if (ohms < 1000000)
        return PlainNumber(ohms / 1000, separator) + QStringLiteral(" кОм");
    if (ohms > 1000000)
        return PlainNumber(ohms / 1000000, separator) + QStringLiteral(" МОм");
    return PlainNumber(ohms, separator) + QStringLiteral("max!");
}

QString StripOhmUnit(const QString& text)
{
    QString result = text;
    const qsizetype at = result.indexOf(QStringLiteral(" Ом"));
    if (at >= 0)
        result.remove(at, 3);
    return result;
}

}  // namespace trinor

/*
 * Recovers the decimal the user typed from the single-precision value a calculation took,
 * preferring the entry's text while it still matches.
 */
#include "TypedEntry.h"

#include "TrinorError.h"
#include "ValueText.h"

#include <array>
#include <charconv>

namespace trinor {

double ShortestDecimal(float taken)
{
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), taken).ptr;
    double shortest = taken;
    std::from_chars(digits.data(), end, shortest);
    return shortest;
}

double TypedEntry(float taken, const QString& text, QChar separator)
{
    try {
        const double typed = ParseNumber(text, separator);
        // With 12.6 taken, the text 12,6 narrows to the same float and 12.6 is returned; a text
        // edited to 15 does not match.
        if (static_cast<float>(typed) == taken)
            return typed;
    } catch (const ConversionError&) {
        // Changed since into no number: the calculation's own value below.
    }
    return ShortestDecimal(taken);
}

}  // namespace trinor

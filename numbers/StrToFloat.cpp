#include "StrToFloat.h"

#include "DigitBlocks.h"
#include "FastDecimal.h"
#include "FormatSettings.h"
#include "FullText.h"
#include "PowersOfTen.h"

#include <cstdint>
#include <optional>

namespace {

// The common text in one pass: a sign perhaps, then 1 to 19 digits with at most one separator among or
// around them, and nothing else. Nothing for any other text, which the full reading takes.
std::optional<Extended> shortTextToExtended(const QChar* at, const QChar* const end, char16_t separator)
{
    if (end - at > 1 + digitsPerWord + 1)
        return std::nullopt; // a long text, such as a padded one, is not read twice
    const bool negative = at != end && at->unicode() == u'-';
    at += negative || (at != end && at->unicode() == u'+');
    std::uint64_t digits = 0;
    auto read = [&] {
        for (std::optional<std::uint64_t> four; end - at >= 4 && (four = fourDigits(fourCharacters(at))); at += 4)
            digits = digits * 10'000 + fourDigitsValue(*four);
        for (unsigned digit; at != end && (digit = unsigned(at->unicode() - u'0')) <= 9; ++at)
            digits = digits * 10 + digit;
    };
    const QChar* const first = at;
    read();
    const bool hasSeparator = at != end && at->unicode() == separator;
    const QChar* const fraction = at + hasSeparator;
    if (hasSeparator) {
        at = fraction;
        read();
    }
    const std::size_t count = std::size_t(at - first - hasSeparator);
    if (at != end || count - 1 >= digitsPerWord)
        return std::nullopt;
    if (digits == 0)
        return Extended::zero(negative);
    return shortDecimalToExtended(negative, digits, int(fraction - end));
}

} // namespace

Extended strToFloat(const QString& text, QChar decimalSeparator)
{
    const QChar* const begin = text.constData();
    if (const std::optional<Extended> value =
            shortTextToExtended(begin, begin + text.size(), decimalSeparator.unicode()))
        return *value;
    return fullTextToExtended(text, decimalSeparator);
}

Extended strToFloat(const QString& text) { return strToFloat(text, decimalSeparator()); }

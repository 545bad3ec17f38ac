#include "StrToFloat.h"

#include "DecimalToExtended.h"
#include "Exceptions.h"
#include "FormatSettings.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// A written exponent is read up to this much: no text's digits can bring a value that far out back into
// the range, and adding the digits' own place to it cannot overflow.
constexpr std::int64_t exponentLimit = 1'000'000'000'000'000;

// The decimal range of the extended type: its largest value is below 10^4933, its smallest normal value
// above 10^-4932.
constexpr std::int64_t largestPlace = 4933;
constexpr std::int64_t smallestPlace = -4931;

[[noreturn]] void refuse(const QString& text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value"), text);
}

} // namespace

Extended strToFloat(const QString& text, QChar decimalSeparator)
{
    const QChar* at = text.constData();
    const QChar* const end = at + text.size();
    auto isDigit = [&] { return at != end && at->unicode() >= u'0' && at->unicode() <= u'9'; };
    auto take = [&](char16_t c) { return at != end && at->unicode() == c && (++at, true); };

    while (take(u' ')) {}
    const bool negative = take(u'-');
    if (!negative)
        take(u'+');

    // The significant digits, without the zeros before and after them, and the decimal place of the
    // first: the value is 0.DIGITS * 10^place. Zeros before the first are passed over as they come.
    auto skipZeros = [&] {
        const QChar* const from = at;
        while (at != end && at->unicode() == u'0')
            ++at;
        return at - from;
    };
    bool anyDigit = skipZeros() > 0;
    std::string buffer(std::size_t(end - at), '\0');
    char* const digits = buffer.data();
    char* out = digits;
    std::int64_t place = 0;
    for (; isDigit(); ++at, ++place)
        *out++ = char(at->unicode());
    anyDigit = anyDigit || out != digits;
    const bool hasSeparator = take(decimalSeparator.unicode());
    if (hasSeparator) {
        if (out == digits) {
            const std::int64_t zeros = skipZeros();
            anyDigit = anyDigit || zeros > 0;
            place -= zeros;
        }
        for (; isDigit(); ++at) {
            anyDigit = true;
            *out++ = char(at->unicode());
        }
    }
    if (!anyDigit && !hasSeparator)
        refuse(text);
    while (out != digits && out[-1] == '0')
        --out;

    std::int64_t exponent = 0;
    if (take(u'E') || take(u'e')) {
        const bool exponentNegative = take(u'-');
        if (!exponentNegative)
            take(u'+');
        for (; isDigit(); ++at)
            exponent = std::min(exponent * 10 + (at->unicode() - u'0'), exponentLimit);
        if (exponentNegative)
            exponent = -exponent;
    }
    while (take(u' ')) {}
    if (at != end)
        refuse(text);

    const Extended zero = Extended::zero(negative);
    if (out == digits)
        return zero;
    // The value lies from 10^(place - 1) up to 10^place.
    place += exponent;
    if (place > largestPlace)
        refuse(text); // at least 10^4933: beyond the range
    if (place < smallestPlace)
        return zero; // below 10^-4932, a third of the smallest normal value
    const std::optional<Extended> value = decimalToExtended(std::string_view(digits, std::size_t(out - digits)), place);
    if (!value)
        refuse(text);
    return negative ? -*value : *value;
}

Extended strToFloat(const QString& text) { return strToFloat(text, decimalSeparator()); }

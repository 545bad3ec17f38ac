#include "StrToFloat.h"

#include "CNotation.h"
#include "Exceptions.h"
#include "FormatSettings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Far beyond any exponent that can matter for 32767 digits and the extended range, small enough to add.
constexpr std::int64_t exponentLimit = 1'000'000'000;

[[noreturn]] void refuse(const QString& text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value"), text);
}

} // namespace

long double strToFloat(const QString& text, QChar decimalSeparator)
{
    const QChar* at = text.constData();
    const QChar* const end = at + text.size();
    auto isDigit = [&] { return at != end && at->unicode() >= u'0' && at->unicode() <= u'9'; };
    auto take = [&](char16_t c) { return at != end && at->unicode() == c && (++at, true); };

    while (take(u' ')) {}
    bool negative = take(u'-');
    if (!negative)
        take(u'+');

    // The mantissa in the C library's notation, and the decimal place of its first significant digit. Sized
    // once: the digits, the point (and room to widen it), 'e' and a 64-bit exponent, the NUL.
    std::string buffer(std::size_t(text.size()) + 32, '\0');
    char* number = buffer.data();
    char* out = number;
    std::int64_t magnitude = 0;
    bool significant = false;
    bool anyDigit = false;
    for (; isDigit(); ++at) {
        significant = significant || *at != u'0';
        magnitude += significant;
        *out++ = char(at->unicode());
        anyDigit = true;
    }
    const bool hasSeparator = take(decimalSeparator.unicode());
    *out++ = '.';
    if (hasSeparator) {
        for (; isDigit(); ++at) {
            magnitude -= !significant && *at == u'0';
            significant = significant || *at != u'0';
            *out++ = char(at->unicode());
            anyDigit = true;
        }
    }
    if (!anyDigit && !hasSeparator)
        refuse(text);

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
    if (!significant)
        return negative ? -0.0L : 0.0L;

    *out++ = 'e';
    out = std::to_chars(out, number + buffer.size(), exponent).ptr;
    const auto [value, outOfRange, wholeTextRead] = readCNotation(number, std::size_t(out - number));
    if (outOfRange) {
        // From 1 up it is too large and fails; below, too small and becomes 0.
        if (magnitude + exponent > 0)
            refuse(text);
        return negative ? -0.0L : 0.0L;
    }
    if (!wholeTextRead)
        refuse(text);
    // The C library reports a subnormal result as out of range only where it is inexact: an exact one
    // comes back as it is, and is too small all the same.
    if (std::fpclassify(value) == FP_SUBNORMAL)
        return negative ? -0.0L : 0.0L;
    return negative ? -value : value;
}

long double strToFloat(const QString& text) { return strToFloat(text, decimalSeparator()); }

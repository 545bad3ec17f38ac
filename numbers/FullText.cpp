#include "FullText.h"

#include "ConvertError.h"
#include "DecimalToExtended.h"
#include "DigitBlocks.h"
#include "FastDecimal.h"
#include "PowersOfTen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// A written exponent is read up to this much: no text's digits can bring a value that far out back into
// the range, and adding the digits' own place to it cannot overflow.
constexpr std::int64_t exponentLimit = 1'000'000'000'000'000;

// The decimal range of the extended type: its largest value is below 10^4933, its smallest normal value
// above 10^-4932.
constexpr std::int64_t largestPlace = 4933;
constexpr std::int64_t smallestPlace = -4931;

// The leading significant digits are read into two words as they come; the rest are only counted.
constexpr std::int64_t digitsRead = 2 * digitsPerWord;

[[noreturn]] void refuse(const QString& text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value"), text);
}

bool isDigit(const QChar* at, const QChar* end) { return at != end && unsigned(at->unicode() - u'0') <= 9u; }

void skipDigits(const QChar*& at, const QChar* end)
{
    while (end - at >= 4 && fourDigits(fourCharacters(at)))
        at += 4;
    while (isDigit(at, end))
        ++at;
}

void skipZeros(const QChar*& at, const QChar* end)
{
    // Four characters at a time: a long run of zeros is what a padded number is made of. The four '0's are
    // the same eight bytes in either byte order.
    constexpr std::uint64_t fourZeros = 0x0030'0030'0030'0030;
    if (at == end || at->unicode() != u'0')
        return;
    std::uint64_t four;
    while (end - at >= 4 && (std::memcpy(&four, at, sizeof four), four == fourZeros))
        at += 4;
    while (at != end && at->unicode() == u'0')
        ++at;
}

struct LeadingDigits {
    std::uint64_t words[2] = {0, 0};
    std::int64_t count = 0;
};

// Digits as they come, the first digitsRead of them into the words, each word's run bounded before it
// starts, so that a digit costs one comparison for the end and one for being a digit.
void readDigits(const QChar*& at, const QChar* end, LeadingDigits& read)
{
    for (std::int64_t word = read.count / digitsPerWord; word < 2; ++word) {
        const std::int64_t room = (word + 1) * digitsPerWord - read.count;
        const QChar* const limit = end - at > room ? at + room : end;
        const QChar* const from = at;
        std::uint64_t value = read.words[word];
        for (unsigned digit; at != limit && (digit = unsigned(at->unicode() - u'0')) <= 9; ++at)
            value = value * 10 + digit;
        read.words[word] = value;
        read.count += at - from;
        if (at != limit || at == end)
            return;
    }
    const QChar* const from = at;
    skipDigits(at, end);
    read.count += at - from;
}

// The significant digits from the first to the last that is not a zero, without the separator where it
// stands among them, for the exact reading.
std::string significantDigits(const QChar* first, const QChar* end, const QChar* separator)
{
    std::string digits;
    digits.reserve(std::size_t(end - first));
    for (; first != end; ++first) {
        if (first != separator)
            digits.push_back(char(first->unicode()));
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits;
}

} // namespace

Extended fullTextToExtended(const QString& text, QChar decimalSeparator)
{
    const QChar* at = text.constData();
    const QChar* const end = at + text.size();
    auto take = [&](char16_t c) { return at != end && at->unicode() == c && (++at, true); };

    while (take(u' ')) {}
    const bool negative = take(u'-');
    if (!negative)
        take(u'+');

    // The significant digits, the first of them at first: the value is 0.DIGITS * 10^place. Zeros before the
    // first are passed over as they come.
    const QChar* const integerStart = at;
    skipZeros(at, end);
    const QChar* first = at;
    LeadingDigits read;
    readDigits(at, end, read);
    std::int64_t place = read.count;
    bool anyDigit = at != integerStart;
    const QChar* const separator = at;
    const bool hasSeparator = take(decimalSeparator.unicode());
    if (hasSeparator) {
        const QChar* const fractionStart = at;
        if (read.count == 0) {
            skipZeros(at, end);
            place -= at - fractionStart;
            first = at;
        }
        readDigits(at, end, read);
        anyDigit = anyDigit || at != fractionStart;
    }
    if (!anyDigit && !hasSeparator)
        refuse(text);
    const QChar* const digitsEnd = at;

    std::int64_t exponent = 0;
    if (take(u'E') || take(u'e')) {
        const bool exponentNegative = take(u'-');
        if (!exponentNegative)
            take(u'+');
        for (; isDigit(at, end); ++at)
            exponent = std::min(exponent * 10 + (at->unicode() - u'0'), exponentLimit);
        if (exponentNegative)
            exponent = -exponent;
    }
    while (take(u' ')) {}
    if (at != end)
        refuse(text);

    const Extended zero = Extended::zero(negative);
    if (read.count == 0)
        return zero;
    // The value lies from 10^(place - 1) up to 10^place.
    place += exponent;
    if (place > largestPlace)
        refuse(text); // at least 10^4933: beyond the range
    if (place < smallestPlace)
        return zero; // below 10^-4932, a third of the smallest normal value

    // The digits read, D, make the value D * 10^q, or one between that and (D + 1) * 10^q where a digit
    // that is not a zero comes after them.
    const std::int64_t kept = std::min(read.count, digitsRead);
    bool truncated = false;
    const bool separated = hasSeparator && first < separator; // the separator stands among the digits
    if (read.count > digitsRead) {
        const QChar* last = digitsEnd - 1;
        while (last->unicode() == u'0' || (separated && last == separator))
            --last;
        truncated = last - first + 1 - (separated && separator < last) > digitsRead;
    }
    const UInt128 digits = kept <= digitsPerWord
                               ? UInt128(read.words[0])
                               : UInt128::product(read.words[0], powersOfTen[kept - digitsPerWord]) + read.words[1];
    std::optional<Extended> value = fastDecimalToExtended(digits, truncated, int(place - kept));
    if (!value)
        value = decimalToExtended(significantDigits(first, digitsEnd, separated ? separator : nullptr), place);
    if (!value)
        refuse(text);
    return negative ? -*value : *value;
}

#include "StrToFloat.h"

#include "Exceptions.h"
#include "FormatSettings.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace {

// Far beyond any exponent that can matter for 32767 digits and the extended range, small enough to add.
constexpr std::int64_t exponentLimit = 1'000'000'000;

[[noreturn]] void refuse(const QString& text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

struct Scanner {
    const QString& text;
    qsizetype at = 0;

    bool atEnd() const { return at == text.size(); }
    bool take(QChar c)
    {
        if (atEnd() || text[at] != c)
            return false;
        ++at;
        return true;
    }
    bool takeSign(bool& negative)
    {
        if (take(QLatin1Char('-')))
            negative = true;
        else if (!take(QLatin1Char('+')))
            return false;
        return true;
    }
    std::string takeDigits()
    {
        std::string digits;
        while (!atEnd() && isAsciiDigit(text[at]))
            digits += static_cast<char>(text[at++].unicode());
        return digits;
    }
    void skipSpaces()
    {
        while (take(QLatin1Char(' '))) {
        }
    }
};

std::int64_t saturatedExponent(const std::string& digits, bool negative)
{
    std::int64_t value = 0;
    for (char digit : digits) {
        value = value * 10 + (digit - '0');
        if (value > exponentLimit) {
            value = exponentLimit;
            break;
        }
    }
    return negative ? -value : value;
}

} // namespace

long double StrToFloat(const QString& text, QChar decimalSeparator)
{
    Scanner scan{text};
    scan.skipSpaces();
    bool negative = false;
    scan.takeSign(negative);
    const std::string whole = scan.takeDigits();
    const bool hasSeparator = scan.take(decimalSeparator);
    const std::string fraction = hasSeparator ? scan.takeDigits() : std::string();
    if (whole.empty() && fraction.empty() && !hasSeparator)
        refuse(text);
    std::int64_t exponent = 0;
    if (scan.take(QLatin1Char('E')) || scan.take(QLatin1Char('e'))) {
        bool exponentNegative = false;
        scan.takeSign(exponentNegative);
        exponent = saturatedExponent(scan.takeDigits(), exponentNegative);
    }
    scan.skipSpaces();
    if (!scan.atEnd())
        refuse(text);

    const std::size_t firstSignificant = whole.find_first_not_of('0');
    const bool zero = firstSignificant == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
    if (zero)
        return negative ? -0.0L : 0.0L;

    const std::string number = (whole.empty() ? std::string("0") : whole) + '.' + (fraction.empty() ? "0" : fraction) +
                               'e' + std::to_string(exponent);
    long double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Out of range either way: from 1 up it is too large and fails; below, too small and becomes 0
        // (subnormal results included, which the locale-free conversion does not give).
        const std::int64_t magnitude =
            firstSignificant != std::string::npos
                ? static_cast<std::int64_t>(whole.size() - firstSignificant)
                : -static_cast<std::int64_t>(fraction.find_first_not_of('0'));
        if (magnitude + exponent > 0)
            refuse(text);
        return negative ? -0.0L : 0.0L;
    }
    if (error != std::errc() || end != number.data() + number.size())
        refuse(text);
    return negative ? -value : value;
}

long double StrToFloat(const QString& text) { return StrToFloat(text, DecimalSeparator()); }

// Fuzzes the mass conversion against a reading of the accepted form written here on its own: a text is
// accepted exactly when the form accepts it, with the value MPFR rounds the same digits to, under both a
// point and a comma separator. Values beyond the extended range fail; results below the smallest normal
// value become 0. Inputs run to 32767 characters, the longest text the mass box takes.

#include "oracle/MpfrOracle.h"

#include <controls/Exceptions.h>
#include <controls/StrToFloat.h>

#include <QString>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct Expected {
    bool accepted = false;
    long double value = 0;
};

// The form, character by character: spaces, sign, digits and one separator (a digit or the separator
// required), optional E/e with optional sign and digits, spaces, end.
std::optional<std::string> reading(const QString& text, char16_t separator)
{
    const std::u16string s = text.toStdU16String();
    size_t i = 0;
    auto isDigit = [&](size_t at) { return at < s.size() && s[at] >= u'0' && s[at] <= u'9'; };
    while (i < s.size() && s[i] == u' ')
        ++i;
    std::string c; // the same number in the C locale's own notation
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        c += char(s[i++]);
    bool digits = false;
    std::string mantissa;
    while (isDigit(i)) {
        mantissa += char(s[i++]);
        digits = true;
    }
    bool point = false;
    if (i < s.size() && s[i] == separator) {
        point = true;
        mantissa += '.';
        ++i;
        while (isDigit(i)) {
            mantissa += char(s[i++]);
            digits = true;
        }
    }
    if (!digits && !point)
        return std::nullopt;
    c += digits ? mantissa : std::string("0");
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        std::string exponent;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            exponent += char(s[i++]);
        std::string exponentDigits;
        while (isDigit(i))
            exponentDigits += char(s[i++]);
        if (!exponentDigits.empty())
            c += 'e' + exponent + exponentDigits;
    }
    while (i < s.size() && s[i] == u' ')
        ++i;
    if (i != s.size())
        return std::nullopt;
    return c;
}

Expected expect(const QString& text, char16_t separator)
{
    const std::optional<std::string> number = reading(text, separator);
    if (!number)
        return {};
    const std::optional<long double> value = mpfrExtended(*number);
    if (!value)
        return {};
    return {true, *value};
}

void check(const QString& text, char16_t separator)
{
    const Expected expected = expect(text, separator);
    try {
        const long double value = strToFloat(text, QChar(separator));
        if (!expected.accepted || !(value == expected.value))
            std::abort();
    } catch (const EConvertError& error) {
        if (expected.accepted)
            std::abort();
        if (error.message() != QStringLiteral("'%1' is not a valid floating point value").arg(text))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    check(text, u'.');
    check(text, u',');
    return 0;
}

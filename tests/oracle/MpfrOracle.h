#pragma once

// What the mass conversion must make of a text, worked out apart from it: the accepted form read here on
// its own, character by character, and the number's value by MPFR alone, correctly rounded to 64 bits with
// the extended type's exponent range and its subnormals. It shares no code with the conversion it checks.
// The conversion's own rule for the smallest values is applied on top: a result below the smallest normal
// value is 0.

#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

// The value, or nothing where it is beyond the extended range.
inline std::optional<long double> mpfrExtended(std::string number)
{
    // MPFR reads an exponent beyond 64 bits wrongly (as beyond the range either way). Any exponent of 19
    // digits or more puts a text of up to 32767 digits beyond the range or below it alike, so it is read
    // as the largest of 18 digits.
    if (const size_t e = number.find_first_of("eE"); e != std::string::npos) {
        size_t digits = e + 1 + (number[e + 1] == '+' || number[e + 1] == '-');
        while (digits < number.size() - 1 && number[digits] == '0')
            ++digits;
        if (number.size() - digits > 18)
            number.replace(digits, std::string::npos, "999999999999999999");
    }
    static_assert(LDBL_MANT_DIG == 64 && LDBL_MIN_EXP == -16381 && LDBL_MAX_EXP == 16384, "x87 extended");
    // MPFR writes a value as m * 2^e with 1/2 <= m < 1: the extended normals have e from -16381 to 16384, and
    // the smallest subnormal, 2^-16445, has e = -16444.
    mpfr_set_emin(LDBL_MIN_EXP - LDBL_MANT_DIG + 1);
    mpfr_set_emax(LDBL_MAX_EXP);
    mpfr_t x;
    mpfr_init2(x, LDBL_MANT_DIG);
    int inexact = mpfr_strtofr(x, number.c_str(), nullptr, 10, MPFR_RNDN);
    inexact = mpfr_check_range(x, inexact, MPFR_RNDN);
    mpfr_subnormalize(x, inexact, MPFR_RNDN);
    std::optional<long double> value;
    if (!mpfr_inf_p(x))
        value = mpfr_get_ld(x, MPFR_RNDN);
    mpfr_clear(x);
    mpfr_free_cache();
    if (value && std::fabs(*value) < LDBL_MIN)
        value = std::signbit(*value) ? -0.0L : 0.0L;
    return value;
}

// The accepted form, character by character: spaces, sign, digits and one separator (a digit or the
// separator required), optional E/e with optional sign and digits, spaces, end. Gives the same number in
// the C locale's own notation, or nothing where the text is no number.
inline std::optional<std::string> acceptedReading(const std::u16string& s, char16_t separator)
{
    size_t i = 0;
    auto isDigit = [&](size_t at) { return at < s.size() && s[at] >= u'0' && s[at] <= u'9'; };
    while (i < s.size() && s[i] == u' ')
        ++i;
    std::string c;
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

// What the conversion must give: the value, or nothing where it must refuse the text.
inline std::optional<long double> expectedConversion(const std::u16string& text, char16_t separator)
{
    const std::optional<std::string> number = acceptedReading(text, separator);
    return number ? mpfrExtended(*number) : std::nullopt;
}

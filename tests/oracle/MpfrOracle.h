#pragma once

// What the mass conversion must make of a text, worked out apart from it: the accepted form read here on
// its own, character by character, and the number's value by MPFR alone, correctly rounded to 64 bits with
// the extended type's exponent range and its subnormals. It shares no code with the conversion it checks.
// The conversion's own rule for the smallest values is applied on top: a result below the smallest normal
// value is 0.

#include <numbers/Extended.h>

#include <cstdint>
#include <optional>
#include <string>

// mpfr_get_uj, a whole word on every CPU, where an unsigned long may have 32 bits.
#define MPFR_USE_INTMAX_T
#include <mpfr.h>

// The value, or nothing where it is beyond the extended range.
inline std::optional<Extended> mpfrExtended(std::string number)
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
    // MPFR writes a value as m * 2^e with 1/2 <= m < 1: the extended normals have e from -16381 to 16384, and
    // the smallest subnormal, 2^-16445, has e = -16444.
    constexpr int significandBits = 64, smallestNormalE = -16381, largestE = 16384;
    mpfr_set_emin(smallestNormalE - significandBits + 1);
    mpfr_set_emax(largestE);
    mpfr_t x;
    mpfr_init2(x, significandBits);
    int inexact = mpfr_strtofr(x, number.c_str(), nullptr, 10, MPFR_RNDN);
    inexact = mpfr_check_range(x, inexact, MPFR_RNDN);
    mpfr_subnormalize(x, inexact, MPFR_RNDN);
    std::optional<Extended> value; // nothing beyond the range, where x is infinite
    const bool negative = mpfr_signbit(x) != 0;
    if (mpfr_zero_p(x) || (!mpfr_inf_p(x) && mpfr_get_exp(x) < smallestNormalE)) {
        value = Extended::zero(negative); // below the smallest normal value
    } else if (!mpfr_inf_p(x)) {
        // |x| * 2^(64 - e) is the significand, a whole number of 64 bits with its top bit set.
        const int e = int(mpfr_get_exp(x));
        mpfr_abs(x, x, MPFR_RNDN);
        mpfr_mul_2si(x, x, significandBits - e, MPFR_RNDN);
        value = Extended::normal(negative, e - 1 + Extended::exponentBias, std::uint64_t(mpfr_get_uj(x, MPFR_RNDN)));
    }
    mpfr_clear(x);
    mpfr_free_cache();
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
inline std::optional<Extended> expectedConversion(const std::u16string& text, char16_t separator)
{
    const std::optional<std::string> number = acceptedReading(text, separator);
    return number ? mpfrExtended(*number) : std::nullopt;
}

#pragma once

// What a number in the C library's notation ("-12.5e3") is as an extended (x87, 64-bit significand)
// value, worked out by MPFR alone: correctly rounded to 64 bits with the extended type's exponent range
// and its subnormals. It shares no code with the conversion it checks. The conversion's own rule for the
// smallest values is applied on top: a result below the smallest normal value is 0.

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

// The exact decimal expansion of 2^exponent, for texts at the edges of the range.
inline std::string exactPowerOfTwo(long exponent)
{
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    mpfr_t x;
    mpfr_init2(x, 2);
    mpfr_set_ui_2exp(x, 1, exponent, MPFR_RNDN);
    // 2^-k = 5^k / 10^k has as many significant digits as 5^k, and 2^k as many as itself.
    const double digitsNeeded = exponent < 0 ? -exponent * std::log10(5.0) : exponent * std::log10(2.0);
    mpfr_exp_t decimalExponent = 0;
    char* digits = mpfr_get_str(nullptr, &decimalExponent, 10, size_t(digitsNeeded) + 2, x, MPFR_RNDN);
    std::string text = std::string("0.") + digits + "e" + std::to_string(decimalExponent);
    mpfr_free_str(digits);
    mpfr_clear(x);
    mpfr_free_cache();
    return text;
}

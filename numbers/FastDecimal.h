#pragma once

#include "Extended.h"
#include "NearestEven.h"
#include "PowersOfTen.h"
#include "UInt128.h"

#include <array>
#include <optional>

// The extended value nearest to D * 10^q, for a whole number D of up to 128 bits, or, where truncated, to
// any value strictly between D * 10^q and (D + 1) * 10^q: D is then a text's leading digits, and the digits
// after them are not all zeros. Worked out without big numbers, as one product of D by a 128-bit 10^q
// whose error is known: for |q| up to fastPowerLimit an exact 5^q or a reciprocal of 5^-q, beyond that the
// product of one of those by a power of ten of a coarse table. Nothing where that error leaves the rounding
// undecided (about one text in 2^55, and the quotients that are exact but not seen to be), or where the
// value lies outside the normal range: the exact reading decides those.
constexpr int fastPowerLimit = 55; // 5^55 < 2^128

std::optional<Extended> fastDecimalToExtended(UInt128 digits, bool truncated, int q);

// The same for the common short text, inline and always decided, with its sign: D of one word, not zero, and
// q from -19 to 0, so that the value is always a normal one.
Extended shortDecimalToExtended(bool negative, std::uint64_t digits, int q);

namespace fastDecimal {

constexpr std::uint64_t one = 1;

constexpr UInt128 timesFive(UInt128 n) { return UInt128::product(n.low, 5) + UInt128(n.high * 5, 0); }

constexpr UInt128 powerOfFive(int exponent)
{
    UInt128 power = 1;
    for (int i = 0; i < exponent; ++i)
        power = timesFive(power);
    return power;
}

// 2^(128 + e) / divisor, rounded up: for a divisor from 2^e to 2^(e + 1), from 2^127 up to 2^128. Bit by bit,
// as it is worked out once, by the compiler.
constexpr UInt128 reciprocal(UInt128 divisor, int e)
{
    UInt128 quotient, remainder;
    for (int bit = 128 + e; bit >= 0; --bit) {
        const bool carried = remainder.high >> 63;
        remainder = remainder << 1 | UInt128(bit == 128 + e);
        const bool fits = carried || remainder >= divisor;
        if (fits)
            remainder = remainder - divisor;
        quotient = quotient << 1 | UInt128(fits);
    }
    return remainder == UInt128() ? quotient : quotient + 1;
}

// 10^q as factor * 2^exponent, factor from 2^127 up to 2^128: exact for q >= 0, for q < 0 rounded up from
// 2^(128 + e) / 5^-q, which makes it above the true value by less than one unit of the factor.
struct Scale {
    UInt128 factor;
    int exponent;
};

inline constexpr auto scales = [] {
    std::array<Scale, 2 * fastPowerLimit + 1> table{};
    for (int q = -fastPowerLimit; q <= fastPowerLimit; ++q) {
        const UInt128 five = powerOfFive(q < 0 ? -q : q);
        const int length = bitLength(five);
        if (q >= 0)
            table[std::size_t(q + fastPowerLimit)] = {five << (128 - length), q - (128 - length)};
        else
            table[std::size_t(q + fastPowerLimit)] = {reciprocal(five, length - 1), q - 128 - (length - 1)};
    }
    return table;
}();

// A product P of 256 bits in four words, the least significant first, from 2^254 up.
struct Words {
    std::uint64_t w[4];
};

// A 128-bit number by a single word shifted up by 64 bits.
constexpr Words product(std::uint64_t high, UInt128 b)
{
    const UInt128 byLow = UInt128::product(high, b.low);
    const UInt128 upper = UInt128::product(high, b.high) + UInt128(byLow.high);
    return {{0, byLow.low, upper.low, upper.high}};
}

// P cut where the value's 64 bits end: those bits, the half below them, the bits from 128 up to that half,
// and where P's leading one is (255 or 254).
struct Cut {
    std::uint64_t significand;
    bool half;
    int halfBit;
    std::uint64_t between;
    int leading;
};

constexpr Cut cut(const Words& p)
{
    const bool leadingAt255 = p.w[3] >> 63;
    const int halfBit = leadingAt255 ? 191 : 190;
    return {leadingAt255 ? p.w[3] : p.w[3] << 1 | p.w[2] >> 63, bool((p.w[2] >> (halfBit - 128)) & 1), halfBit,
            p.w[2] & ((one << (halfBit - 128)) - 1), leadingAt255 ? 255 : 254};
}

// The value P * 2^shift rounded, nothing where it lies outside the normal range.
constexpr std::optional<Extended> rounded(const Cut& cut, bool sticky, int shift)
{
    int top = cut.leading + shift;
    const std::uint64_t significand = roundedToEven(cut.significand, cut.half, sticky, top);
    const int biased = top + Extended::exponentBias;
    if (biased < 1 || biased > Extended::largestBiasedExponent)
        return std::nullopt;
    return Extended::normal(false, biased, significand);
}

} // namespace fastDecimal

inline Extended shortDecimalToExtended(bool negative, std::uint64_t digits, int q)
{
    using namespace fastDecimal;
    const int length = bitLength(digits);
    const std::uint64_t normalised = digits << (64 - length);
    if (q == 0)
        return Extended::normal(negative, Extended::exponentBias + length - 1, normalised);
    // D * 2^(64 - length) times the factor, which lies above 10^q by less than a unit: a product from 2^190
    // up, above the value by less than 2^64, 2^-126 of it. Its upper 128 bits, moved to start with their
    // leading one: the significand, the half below it and the rest. A value D / 10^p that is not on the grid
    // of the significand and its half lies at least 2^-110 of itself away from it (a grid point n * 2^g makes
    // D - n * 2^g * 10^p a multiple of 2^(g + p) or of 1, and 5^p < 2^45), so the rest holds a bit of it, and
    // the value is then below the half and above the cut; without one, the value is on the grid, exactly.
    const Scale& scale = scales[std::size_t(q + fastPowerLimit)];
    const UInt128 byLow = UInt128::product(normalised, scale.factor.low);
    const UInt128 upper = UInt128::product(normalised, scale.factor.high) + byLow.high;
    const int leadingAt191 = int(upper.high >> 63);
    const UInt128 aligned = upper << (1 - leadingAt191);
    // The value's leading one at 2^(190 + leadingAt191 + exponent - (64 - length)).
    int biased = 126 + leadingAt191 + scale.exponent + length + Extended::exponentBias;
    const std::uint64_t significand = roundedToEven(aligned.high, aligned.low >> 63, aligned.low << 1 != 0, biased);
    return Extended::normal(negative, biased, significand);
}

#include "FastDecimal.h"

#include "NearestEven.h"

#include <array>

namespace {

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

constexpr auto scales = [] {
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

// 5^0 to 5^27, the powers of five a word holds.
constexpr auto smallPowersOfFive = [] {
    std::array<std::uint64_t, 28> powers{};
    for (std::size_t p = 0; p < powers.size(); ++p)
        powers[p] = powerOfFive(int(p)).low;
    return powers;
}();

// Whether 5^p divides the digits, where that is cheap to tell: false where it is not.
bool divisibleByFiveToThe(UInt128 digits, int p)
{
    if (p >= int(smallPowersOfFive.size()))
        return false;
    if (digits.high == 0)
        return digits.low % smallPowersOfFive[p] == 0;
    std::uint64_t remainder;
    divide(digits, smallPowersOfFive[p], remainder);
    return remainder == 0;
}

// Products in four words, the least significant first: of two 128-bit numbers, and of a 128-bit one by one
// of a single word shifted up by 64 bits.
struct Words {
    std::uint64_t w[4];
};

Words product(std::uint64_t high, UInt128 b)
{
    const UInt128 byLow = UInt128::product(high, b.low);
    const UInt128 upper = UInt128::product(high, b.high) + UInt128(byLow.high);
    return {{0, byLow.low, upper.low, upper.high}};
}

Words product(UInt128 a, UInt128 b)
{
    const UInt128 highByLow = UInt128::product(a.high, b.low), highByHigh = UInt128::product(a.high, b.high);
    const UInt128 lowByLow = UInt128::product(a.low, b.low), lowByHigh = UInt128::product(a.low, b.high);
    const UInt128 middle = UInt128(lowByLow.high) + UInt128(lowByHigh.low) + UInt128(highByLow.low);
    const UInt128 upper = highByHigh + UInt128(lowByHigh.high) + UInt128(highByLow.high) + UInt128(middle.high);
    return {{lowByLow.low, middle.low, upper.low, upper.high}};
}

} // namespace

std::optional<Extended> fastDecimalToExtended(UInt128 digits, bool truncated, int q)
{
    if (q < -fastPowerLimit || q > fastPowerLimit)
        return std::nullopt;
    // D * 2^s from 2^127 up, times the factor: a product P from 2^254 up, with the value P * 2^(exponent - s).
    const Scale& scale = scales[std::size_t(q + fastPowerLimit)];
    int s;
    Words p;
    if (digits.high == 0) { // what a short text gives: one word, shifted to the top
        s = 128 - bitLength(digits.low);
        p = product(digits.low << (s - 64), scale.factor);
    } else {
        s = 128 - bitLength(digits);
        p = product(digits << s, scale.factor);
    }
    // The 64 bits from P's leading one, the half below them, and the bits from 128 up to that half.
    const bool leadingAt255 = p.w[3] >> 63;
    const int half = leadingAt255 ? 191 : 190;
    const std::uint64_t significand = leadingAt255 ? p.w[3] : p.w[3] << 1 | p.w[2] >> 63;
    const bool halfSet = (p.w[2] >> (half - 128)) & 1;
    const std::uint64_t between = p.w[2] & ((one << (half - 128)) - 1);
    bool sticky;
    if (truncated) {
        // The value lies from P - 2^128 up to P + 2^(128 + s), both ends left out: the bits from 129 + s up
        // to the half, neither all zeros nor all ones, leave it within what rounds as P does, above P's cut.
        const int width = half - 129 - s;
        if (width < 2)
            return std::nullopt;
        const std::uint64_t bits = between >> (129 + s - 128);
        if (bits == 0 || bits == (one << width) - 1)
            return std::nullopt;
        sticky = true;
    } else if (q >= 0) {
        sticky = between != 0 || p.w[1] != 0 || p.w[0] != 0; // P is the value itself
    } else if (between != 0) {
        sticky = true; // the value is below P by less than 2^128, not by all that lies below the half
    } else if (divisibleByFiveToThe(digits, -q)) {
        // An exact quotient, whose bits below 128 are zero: P only adds the error there.
        sticky = false;
    } else {
        return std::nullopt;
    }
    int top = (leadingAt255 ? 255 : 254) + scale.exponent - s;
    const std::uint64_t rounded = roundedToEven(significand, halfSet, sticky, top);
    return Extended::normal(false, top + Extended::exponentBias, rounded);
}

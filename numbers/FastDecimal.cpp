#include "FastDecimal.h"

#include <algorithm>
#include <array>

namespace fastDecimal {
namespace {

// The coarse powers 10^(56k), for k from -89 to 88, as a factor from 2^127 up to 2^128 and a power of two:
// with the exact 10^r of the table above, 10^(56k + r) reaches every q of a text in the range, 10^-4984 to
// 10^4983. 5^(56k) is worked out whole, by the compiler, and its leading 128 bits rounded up; 5^-(56k) is
// the reciprocal of that, rounded up. Each factor is within 3 units of the true one.
constexpr int coarseStep = fastPowerLimit + 1;
constexpr int coarseLowest = -89, coarseHighest = 88;

constexpr auto coarseScales = [] {
    std::array<Scale, coarseHighest - coarseLowest + 1> table{};
    // 5^4984 has 11,573 bits.
    std::array<std::uint64_t, 181> limbs{};
    std::size_t size = 1;
    limbs[0] = 1;
    auto multiply = [&](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const UInt128 p = UInt128::product(limbs[i], factor) + carry;
            limbs[i] = p.low;
            carry = p.high;
        }
        if (carry)
            limbs[size++] = carry;
    };
    constexpr std::uint64_t fiveToThe27 = 7'450'580'596'923'828'125u;
    table[std::size_t(-coarseLowest)] = {UInt128(one << 63, 0), -127};
    for (int k = 1; k <= std::max(coarseHighest, -coarseLowest); ++k) {
        multiply(fiveToThe27);
        multiply(fiveToThe27);
        multiply(25);
        // The leading 128 bits, from the top limb's leading one, and whether any bit below them is set.
        const int topLength = bitLength(limbs[size - 1]);
        const int length = int(size - 1) * 64 + topLength;
        const std::uint64_t a = limbs[size - 1], b = limbs[size - 2], c = limbs[size - 3];
        UInt128 leading = topLength == 64
                              ? UInt128(a, b)
                              : UInt128(a << (64 - topLength) | b >> topLength, b << (64 - topLength) | c >> topLength);
        bool below = topLength != 64 && (c << (64 - topLength)) != 0;
        for (std::size_t i = 0; i + 3 < size + (topLength == 64); ++i)
            below = below || limbs[i] != 0;
        if (below)
            leading = leading + 1;
        if (k <= coarseHighest)
            table[std::size_t(k - coarseLowest)] = {leading, coarseStep * k + length - 128};
        if (-k >= coarseLowest)
            table[std::size_t(-k - coarseLowest)] = {reciprocal(leading, 127), -coarseStep * k - 127 - length};
    }
    return table;
}();

// The product of two 128-bit numbers in four words.
Words product(UInt128 a, UInt128 b)
{
    const UInt128 highByLow = UInt128::product(a.high, b.low), highByHigh = UInt128::product(a.high, b.high);
    const UInt128 lowByLow = UInt128::product(a.low, b.low), lowByHigh = UInt128::product(a.low, b.high);
    const UInt128 middle = UInt128(lowByLow.high) + UInt128(lowByHigh.low) + UInt128(highByLow.low);
    const UInt128 upper = highByHigh + UInt128(lowByHigh.high) + UInt128(highByLow.high) + UInt128(middle.high);
    return {{lowByLow.low, middle.low, upper.low, upper.high}};
}

// 10^q for a q beyond the table: a coarse power times an exact one, cut to its leading 128 bits. The coarse
// power's error of 3 units stays under 7 units in the cut, which adds less than 1.
Scale scaleFar(int q)
{
    const int k = q >= 0 ? q / coarseStep : -((-q + coarseStep - 1) / coarseStep);
    const Scale& coarse = coarseScales[std::size_t(k - coarseLowest)];
    const Scale& exact = scales[std::size_t(q - coarseStep * k + fastPowerLimit)];
    const Words p = product(coarse.factor, exact.factor);
    if (p.w[3] >> 63)
        return {UInt128(p.w[3], p.w[2]), coarse.exponent + exact.exponent + 128};
    return {UInt128(p.w[3], p.w[2]) << 1 | UInt128(p.w[1] >> 63), coarse.exponent + exact.exponent + 127};
}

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
        return digits.low % smallPowersOfFive[std::size_t(p)] == 0;
    std::uint64_t remainder;
    divide(digits, smallPowersOfFive[std::size_t(p)], remainder);
    return remainder == 0;
}

} // namespace
} // namespace fastDecimal

std::optional<Extended> fastDecimalToExtended(UInt128 digits, bool truncated, int q)
{
    using namespace fastDecimal;
    const bool inTable = q >= -fastPowerLimit && q <= fastPowerLimit;
    if (!inTable && (q < coarseStep * coarseLowest || q >= coarseStep * (coarseHighest + 1)))
        return std::nullopt;
    const Scale scale = inTable ? scales[std::size_t(q + fastPowerLimit)] : scaleFar(q);
    // D * 2^s from 2^127 up, times the factor: a product P from 2^254 up, with the value P * 2^(exponent - s).
    const int s = 128 - bitLength(digits);
    const Words p = digits.high == 0 ? product(digits.low << (s - 64), scale.factor) // a short text's one word
                                     : product(digits << s, scale.factor);
    const Cut c = cut(p);
    bool sticky;
    if (truncated || !inTable) {
        // The value lies less than 2^b from P: truncated, from P - 2^128 up to P + 2^(128 + s) in the table,
        // and within 7 units of the factor, 7 * 2^128, more beyond it. The bits from b up to the half,
        // neither all zeros nor all ones, leave it within what rounds as P does, above P's cut.
        const int b = inTable ? 129 + s : truncated ? 133 + s : 132;
        const int width = c.halfBit - b;
        if (width < 2)
            return std::nullopt;
        const std::uint64_t bits = c.between >> (b - 128);
        if (bits == 0 || bits == (one << width) - 1)
            return std::nullopt;
        sticky = true;
    } else if (q >= 0) {
        sticky = c.between != 0 || p.w[1] != 0 || p.w[0] != 0; // P is the value itself
    } else if (c.between != 0) {
        sticky = true; // the value is below P by less than 2^128, not by all that lies below the half
    } else if (divisibleByFiveToThe(digits, -q)) {
        // An exact quotient, whose bits below 128 are zero: P only adds the error there.
        sticky = false;
    } else {
        return std::nullopt;
    }
    return rounded(c, sticky, scale.exponent - s);
}

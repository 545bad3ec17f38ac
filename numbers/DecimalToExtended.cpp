#include "DecimalToExtended.h"

#include "BigUnsigned.h"
#include "NearestEven.h"

#include <algorithm>
#include <string>

namespace {

// Rounding to 64 bits needs no more digits than the longest midpoint between two neighbours from the
// smallest normal value up has (11515, at the smallest normal value), and a place more: beyond them a text
// is cut and marked as going on by a final 1, which leaves every comparison with a midpoint as it was.
constexpr std::size_t digitsKept = 11520;

// The value D * 10^q as Q * 2^exponent, Q of 65 or 66 bits, with sticky telling that the value lies above.
void leadingParts(std::string_view digits, int q, UInt128& leading, bool& sticky, int& exponent)
{
    BigUnsigned d = BigUnsigned::fromDecimal(digits);
    if (q >= 0) {
        // D * 5^q * 2^q: a whole number, of which the leading bits are taken.
        d.multiplyByPowerOfFive(q);
        const int length = d.bitLength();
        if (length <= 65) {
            leading = d.bitsFrom(0) << (65 - length);
            sticky = false;
            exponent = q - (65 - length);
        } else {
            leading = d.bitsFrom(length - 65);
            sticky = d.anyBitBelow(length - 65);
            exponent = q + length - 65;
        }
    } else {
        // D / (5^p * 2^p): D * 2^s / 5^p, scaled to lie from 2^64 to 2^66, divided to its whole part.
        const int p = -q;
        BigUnsigned f = BigUnsigned::powerOfFive(p);
        const int s = 65 - d.bitLength() + f.bitLength();
        if (s >= 0)
            d.shiftLeft(s);
        else
            f.shiftLeft(-s);
        // Divided by the divisor's leading 62 bits, the leading bits give a quotient a little above the
        // true one (by 34 at most), which then steps down to it.
        const int dropped = std::max(0, f.bitLength() - 62);
        std::uint64_t remainder;
        leading = divide(d.bitsFrom(dropped), f.bitsFrom(dropped).low, remainder) + 1;
        BigUnsigned product = f.times(leading);
        while (compare(product, d) > 0) {
            product.subtract(f);
            leading = leading - 1;
        }
        sticky = compare(product, d) != 0;
        exponent = -s - p;
    }
}

} // namespace

std::optional<Extended> decimalToExtended(std::string_view digits, std::int64_t place)
{
    std::string cut;
    if (digits.size() > digitsKept) {
        cut.assign(digits.substr(0, digitsKept)).push_back('1');
        digits = cut;
    }
    const int q = int(place - std::int64_t(digits.size()));
    UInt128 leading;
    bool sticky;
    int exponent;
    leadingParts(digits, q, leading, sticky, exponent);
    if (leading.high >> 1) {
        sticky = sticky || (leading.low & 1);
        leading = leading >> 1;
        ++exponent;
    }

    // Q has 65 bits now: 64 for the value and one to round with. The value's leading bit is at 2^top.
    int top = exponent + 64;
    constexpr int smallestNormalTop = 1 - Extended::exponentBias;
    constexpr int largestTop = Extended::largestBiasedExponent - Extended::exponentBias;
    if (top > largestTop)
        return std::nullopt;
    if (top < smallestNormalTop) {
        // Just below the smallest normal value, the subnormals' spacing rounds from the midpoint under it,
        // (2^64 - 1) * 2^-16446, up to it; the rest is 0.
        const UInt128 midpoint = (UInt128(1) << 65) - 2;
        const bool roundsUp = top == smallestNormalTop - 1 && leading >= midpoint;
        return roundsUp ? Extended::normal(false, 1, std::uint64_t(1) << 63) : Extended();
    }
    const std::uint64_t mantissa = roundedToEven((leading >> 1).low, leading.low & 1, sticky, top);
    if (top > largestTop)
        return std::nullopt;
    return Extended::normal(false, top + Extended::exponentBias, mantissa);
}

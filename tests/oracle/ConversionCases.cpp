#include "ConversionCases.h"

#include <algorithm>
#include <random>

namespace {

// The extended type's edges, as significand and binary exponent: the value is mantissa * 2^exponent.
constexpr std::uint64_t topBit = std::uint64_t(1) << 63;
constexpr std::uint64_t allBits = ~std::uint64_t(0);
constexpr int smallestNormalExponent = -16382 - 63;
constexpr int largestExponent = 16383 - 63;

std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// A positive whole number's digits less one.
std::string decremented(std::string digits)
{
    std::size_t at = digits.size();
    while (digits[--at] == '0')
        digits[at] = '9';
    --digits[at];
    return digits;
}

class Generator {
public:
    std::vector<ConversionCase> cases;

    std::uint64_t below(std::uint64_t bound) { return random_() % bound; }
    bool chance(int percent) { return below(100) < std::uint64_t(percent); }

    void add(const std::u16string& text, char16_t separator = u'.') { cases.push_back({text, separator}); }
    void add(const std::string& text, char16_t separator = u'.') { add(widen(text), separator); }

    std::string digits(std::size_t count, bool nonZeroFirst)
    {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += char('0' + (i == 0 && nonZeroFirst ? 1 + below(9) : below(10)));
        return text;
    }

    // A written exponent of up to the given number of digits, perhaps signed and zero-padded.
    std::string exponent(int maxDigits)
    {
        const int digitCount = 1 + int(below(std::uint64_t(maxDigits)));
        std::string text = chance(50) ? "-" : chance(20) ? "+" : "";
        if (chance(10))
            text += std::string(below(5), '0');
        return text + digits(std::size_t(digitCount), true);
    }

    std::string shortNumber(char separator)
    {
        std::string text = std::string(chance(10) ? below(3) : 0, ' ');
        text += chance(30) ? (chance(50) ? "-" : "+") : "";
        const std::size_t count = 1 + below(chance(10) ? 60 : 25);
        std::string mantissa = digits(count, false);
        if (chance(70))
            mantissa.insert(below(count + 1), 1, separator);
        text += mantissa;
        if (chance(60)) {
            text += chance(50) ? 'e' : 'E';
            text += chance(5) ? "" : exponent(chance(70) ? 2 : 4);
        }
        return text + std::string(chance(10) ? below(3) : 0, ' ');
    }

    // One character changed, put in or taken out: mostly no number any more, sometimes still one.
    std::u16string spoilt(std::u16string text)
    {
        static const char16_t intruders[] = u"ax\t+-.,eE 0\u00a0\u2009\uff10\u0661/";
        const char16_t intruder = intruders[below(sizeof intruders / sizeof *intruders - 1)];
        const std::size_t at = below(text.size() + 1);
        switch (below(3)) {
        case 0:
            text.insert(at, 1, intruder);
            break;
        case 1:
            if (at < text.size())
                text[at] = intruder;
            break;
        default:
            if (at < text.size())
                text.erase(at, 1);
        }
        return text;
    }

    // The same value written with its point moved and zeros put before or after: "DIGITSeE" in, a text
    // of the given length (at least the digits' own) out.
    std::string rewritten(const std::string& exactText, std::size_t length)
    {
        const std::size_t e = exactText.find('e');
        const std::string digitsPart = exactText.substr(0, e);
        const long long exponentValue = std::stoll(exactText.substr(e + 1));
        const std::size_t padding = length > digitsPart.size() + 2 ? length - digitsPart.size() - 2 : 0;
        switch (below(3)) {
        case 0: // 0.000...DIGITSe(exponent + zeros + digits)
            return "0." + std::string(padding, '0') + digitsPart + "e" +
                   std::to_string(exponentValue + (long long)padding + (long long)digitsPart.size());
        case 1: // 000...DIGITS.000...eEXPONENT
            return std::string(padding / 2, '0') + digitsPart + "." + std::string(padding - padding / 2, '0') + "e" +
                   std::to_string(exponentValue);
        default: // DIGITS000...e(exponent - zeros)
            return digitsPart + std::string(padding, '0') + "e" + std::to_string(exponentValue - (long long)padding);
        }
    }

    std::size_t someLength()
    {
        static const std::size_t lengths[] = {30, 300, 3000, 15000, 20010, 32767};
        const std::size_t most = lengths[below(sizeof lengths / sizeof *lengths)];
        return most / 2 + below(most / 2 + 1);
    }

    // A value, the midpoint above it, and just below and just above that midpoint, each written several
    // ways: where rounding decides.
    void around(std::uint64_t mantissa, int binaryExponent)
    {
        const std::string midpoint = exactDecimal((UInt128(mantissa) << 1) + 1, binaryExponent - 1);
        const std::size_t e = midpoint.find('e');
        const std::string digitsPart = midpoint.substr(0, e);
        const std::string shifted = "e" + std::to_string(std::stoll(midpoint.substr(e + 1)) - 1);
        // D*10^x less or more 10^(x-1): D-1 then a 9, or D then a 1, a place further down.
        const std::string below = decremented(digitsPart) + "9" + shifted;
        const std::string above = digitsPart + "1" + shifted;
        for (const std::string& text : {exactDecimal(mantissa, binaryExponent), midpoint, below, above}) {
            add(text);
            for (int i = 0; i < 3; ++i)
                add(rewritten(text, someLength()));
        }
        // Just above and below the midpoint by a digit beyond the 11,520 that rounding may need.
        const std::string far = "e" + std::to_string(std::stoll(midpoint.substr(e + 1)) - 12001);
        add(digitsPart + std::string(12000, '0') + "1" + far);
        add(decremented(digitsPart) + std::string(12001, '9') + far);
    }

private:
    std::mt19937_64 random_{20261224};
};

} // namespace

std::vector<ConversionCase> conversionCases()
{
    Generator g;
    // The capacity: 10000 and its neighbours in the extended type (10000 = 0x9c40 * 2^0).
    const std::uint64_t capacity = std::uint64_t(10000) << 50;
    for (std::uint64_t step = 0; step < 4; ++step) {
        g.around(capacity + step, -50);
        g.around(capacity - 1 - step, -50);
    }
    for (const char* text : {"10000", "10000.0", "1e4", "1E+4", "+10000", "-10000", " 10000 ", "10000.0000000000001",
                             "9999.99999999999999999", "10001", "20000"})
        g.add(text);
    g.add(u"10000,0000000000001", u',');
    g.add(u"9999,5", u',');
    // The capacity written long, its exponent beyond what a C library may read (20000: 19,995 zeros).
    for (int i = 0; i < 60; ++i) {
        const std::size_t zeros = g.below(32760);
        const std::string mass = g.chance(50) ? "2" : "1";
        const long long place = (long long)zeros + 1 + 4 + (g.chance(50) ? 0 : 1);
        g.add("0." + std::string(zeros, '0') + mass + "e" + std::to_string(place));
        g.add(std::string(zeros, '0') + mass + "e" + std::to_string(int(g.below(9)) - 4));
    }
    // The range's edges: the largest value, the smallest normal value, subnormals, the smallest subnormal.
    g.around(allBits, largestExponent);
    g.around(allBits - 1, largestExponent);
    g.around(topBit, smallestNormalExponent);
    g.around(topBit + 1, smallestNormalExponent);
    g.around(topBit - 1, smallestNormalExponent);
    g.around(1, -16445);
    g.around(std::uint64_t(1) << 40, -16445);
    // The smallest normal value approached from below: in the binade under it the midpoint below it rounds
    // up to it; in the binades further down, all ones round to 0.
    for (int binadesBelow = 1; binadesBelow <= 4; ++binadesBelow)
        g.around(allBits, smallestNormalExponent - binadesBelow);
    // A rounding that carries out of the significand into the next power of two: in the binades around the
    // capacity's (2^13 to 2^14: 16383.99999999999999999 is 16384), on both sides of it, and across the range.
    for (int binaryExponent = -60; binaryExponent <= -40; ++binaryExponent)
        g.around(allBits, binaryExponent);
    for (int i = 0; i < 20; ++i)
        g.around(allBits,
                 smallestNormalExponent + int(g.below(std::uint64_t(largestExponent - smallestNormalExponent))));
    // Midpoints of up to 38 significant digits, which the leading digits read in two words hold exactly:
    // exact quotients by a power of five whose rounding is a tie.
    for (int binaryExponent = -27; binaryExponent <= 4; ++binaryExponent)
        g.around(topBit | g.below(topBit), binaryExponent);
    // Subnormals: near the smallest normal value, where the C library still decides, and far below.
    for (int i = 0; i < 20; ++i) {
        g.around((topBit >> 2) + g.below(topBit - (topBit >> 2)), smallestNormalExponent);
        g.around(1 + g.below(topBit >> 2), smallestNormalExponent);
    }
    for (const char* text : {"1e-4932",
                             "9.9999999999999999999e-4933",
                             "1.0000000000000000001e-4932",
                             "1e-4931",
                             "3.3621031431120935062e-4932",
                             "3.6e-4951",
                             "1.8e-4951",
                             "1e-4951",
                             "1e4932",
                             "1e4933",
                             "9.9999999999999999999e4932",
                             "1.1897314953572317650e4932",
                             "0e99999999999999999999",
                             "1e18446744073709551620",
                             "1e-18446744073709551620",
                             "7e-99999999999999999999",
                             "1e9223372036854775807",
                             "1e-9223372036854775808",
                             "1..5",
                             "1.5.",
                             "..5",
                             "-.",
                             ".",
                             ""})
        g.add(text);
    // Random numbers and random near-numbers, short.
    for (int i = 0; i < 8000; ++i) {
        const char separator = g.chance(90) ? '.' : ',';
        g.add(g.shortNumber(separator), char16_t(separator));
    }
    for (int i = 0; i < 4000; ++i) {
        const char separator = g.chance(90) ? '.' : ',';
        g.add(g.spoilt(widen(g.shortNumber(separator))), char16_t(separator));
    }
    // Long: many significant digits, or few among many zeros, with written exponents to 10^20 either way.
    for (int i = 0; i < 150; ++i) {
        const std::size_t count = g.someLength();
        std::string text = g.digits(count, true);
        text.insert(g.below(count + 1), 1, '.');
        // One draw a statement: C++ leaves open which of two calls in one expression comes first.
        const long long back = (long long)g.below(count + 1);
        const long long shift = (long long)g.below(9900) - 4950 - back;
        g.add(text + "e" + std::to_string(shift));
    }
    for (int i = 0; i < 1500; ++i) {
        const std::size_t zeros = g.someLength();
        const std::string significant = g.digits(1 + g.below(g.chance(80) ? 25 : 400), true);
        const long long place = (long long)g.below(10000) - 5000;
        std::string text;
        switch (g.below(4)) {
        case 0:
            text = "0." + std::string(zeros, '0') + significant + "e" + std::to_string(place + (long long)zeros);
            break;
        case 1:
            text = std::string(zeros, '0') + significant + "e" + std::to_string(place);
            break;
        case 2:
            text = significant + std::string(zeros, '0') + "e" + std::to_string(place - (long long)zeros);
            break;
        default:
            text = "0." + std::string(zeros, '0') + significant + "e" + g.exponent(21);
        }
        if (text.size() <= 32767)
            g.add(text);
        if (g.chance(20))
            g.add(g.spoilt(widen(text.size() <= 32767 ? text : text.substr(text.size() - 32767))));
    }
    for (int i = 0; i < 500; ++i) {
        const std::string significant = g.digits(1 + g.below(30), true);
        g.add(significant + "e" + g.exponent(21));
    }
    // Beyond the exact powers of ten, a power of the coarse table times one of them: each coarse power, at
    // its seams (D * 10^q with q a multiple of 56 and one below it), with digits in one word and in two.
    for (long long q = -4984; q <= 4928; q += 56) {
        for (const long long at : {q, q - 1}) {
            g.add(g.digits(1 + g.below(19), true) + "e" + std::to_string(at));
            g.add(g.digits(20 + g.below(19), true) + "e" + std::to_string(at));
        }
    }
    return g.cases;
}

std::uint64_t fingerprint(const ConversionCase& conversionCase)
{
    std::uint64_t hash = 14695981039346656037u; // FNV-1a
    auto mix = [&](char16_t c) {
        for (int shift : {0, 8}) {
            hash ^= (c >> shift) & 0xff;
            hash *= 1099511628211u;
        }
    };
    mix(conversionCase.separator);
    for (char16_t c : conversionCase.text)
        mix(c);
    return hash;
}

std::string extendedBits(const Extended& value)
{
    const std::uint64_t signAndExponent = std::uint64_t(value.negative()) << 15 | std::uint64_t(value.biasedExponent());
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (int shift = 12; shift >= 0; shift -= 4)
        text += hex[(signAndExponent >> shift) & 15];
    for (int shift = 60; shift >= 0; shift -= 4)
        text += hex[(value.significand() >> shift) & 15];
    return text;
}

std::string exactDecimal(UInt128 mantissa, int binaryExponent)
{
    // A big number in limbs of nine decimal digits, least significant first, multiplied up: by powers of
    // two for a positive exponent, by powers of five for a negative one, since 2^-k = 5^k * 10^-k.
    constexpr std::uint64_t limbBase = 1'000'000'000;
    std::vector<std::uint64_t> limbs;
    do {
        std::uint64_t limb;
        mantissa = divide(mantissa, limbBase, limb);
        limbs.push_back(limb);
    } while (mantissa != 0);
    auto multiply = [&](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs) {
            const std::uint64_t product = limb * factor + carry;
            limb = product % limbBase;
            carry = product / limbBase;
        }
        for (; carry != 0; carry /= limbBase)
            limbs.push_back(carry % limbBase);
    };
    const bool negative = binaryExponent < 0;
    for (int left = negative ? -binaryExponent : binaryExponent; left > 0;) {
        const int step = std::min(left, negative ? 13 : 29); // 5^13 and 2^29 keep a product within 64 bits
        std::uint64_t factor = 1;
        for (int i = 0; i < step; ++i)
            factor *= negative ? 5 : 2;
        multiply(factor);
        left -= step;
    }
    std::string text = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(limbs[i]);
        text += std::string(9 - limb.size(), '0') + limb;
    }
    return text + "e" + std::to_string(negative ? binaryExponent : 0);
}

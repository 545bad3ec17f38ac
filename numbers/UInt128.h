#pragma once

#include <cstdint>

// The compiler's own 64x64->128-bit product and leading-zero count, where the target is 64-bit and the
// compiler has them. Not in a browser: emscripten defines __SIZEOF_INT128__ on wasm32, where the type is
// emulated, and slower than the portable forms. The portable forms are compiled everywhere, and the tests
// compare the two wherever both exist.
#if defined(__SIZEOF_INT128__) && !defined(__EMSCRIPTEN__)
#define MOSTKRAN_NATIVE_WIDE_ARITHMETIC 1
#else
#define MOSTKRAN_NATIVE_WIDE_ARITHMETIC 0
#endif

// How many bits a byte needs.
inline constexpr auto byteLengths = [] {
    struct {
        unsigned char of[256] = {};
    } lengths;
    for (int byte = 1; byte < 256; ++byte)
        lengths.of[byte] = (unsigned char)(lengths.of[byte / 2] + 1);
    return lengths;
}();

// How many bits a number needs, in plain arithmetic: 0 for 0, 64 for one with its top bit set.
constexpr int portableBitLength(std::uint64_t n)
{
    int length = 0;
    for (int half = 32; half >= 8; half /= 2) {
        if (n >> half) {
            n >>= half;
            length += half;
        }
    }
    return length + byteLengths.of[n];
}

#if MOSTKRAN_NATIVE_WIDE_ARITHMETIC
constexpr int nativeBitLength(std::uint64_t n) { return n ? 64 - __builtin_clzll(n) : 0; }
#endif

constexpr int bitLength(std::uint64_t n)
{
#if MOSTKRAN_NATIVE_WIDE_ARITHMETIC
    return nativeBitLength(n);
#else
    return portableBitLength(n);
#endif
}

// A whole number of 128 bits in two 64-bit words, for the few steps of the decimal reading that need more
// than one word: a product of two words, shifts, a quotient by one word. Plain arithmetic on 64 bits, the
// same on a 32-bit CPU and on any compiler, but for the product of two words where the CPU has its own.
struct UInt128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    constexpr UInt128() = default;
    constexpr UInt128(std::uint64_t value) : low(value) {}
    constexpr UInt128(std::uint64_t highWord, std::uint64_t lowWord) : high(highWord), low(lowWord) {}

    static constexpr UInt128 product(std::uint64_t a, std::uint64_t b)
    {
#if MOSTKRAN_NATIVE_WIDE_ARITHMETIC
        return nativeProduct(a, b);
#else
        return portableProduct(a, b);
#endif
    }

#if MOSTKRAN_NATIVE_WIDE_ARITHMETIC
    static constexpr UInt128 nativeProduct(std::uint64_t a, std::uint64_t b)
    {
        __extension__ using Native = unsigned __int128;
        const Native p = Native(a) * b;
        return {std::uint64_t(p >> 64), std::uint64_t(p)};
    }
#endif

    // Four products of 32-bit halves.
    static constexpr UInt128 portableProduct(std::uint64_t a, std::uint64_t b)
    {
        const std::uint64_t a0 = a & 0xffffffff, a1 = a >> 32, b0 = b & 0xffffffff, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xffffffff) + (p10 & 0xffffffff);
        return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xffffffff)};
    }

    friend constexpr UInt128 operator+(UInt128 a, UInt128 b)
    {
        const std::uint64_t low = a.low + b.low;
        return {a.high + b.high + (low < a.low), low};
    }
    friend constexpr UInt128 operator-(UInt128 a, UInt128 b)
    {
        return {a.high - b.high - (a.low < b.low), a.low - b.low};
    }
    friend constexpr UInt128 operator|(UInt128 a, UInt128 b) { return {a.high | b.high, a.low | b.low}; }
    friend constexpr UInt128 operator&(UInt128 a, UInt128 b) { return {a.high & b.high, a.low & b.low}; }
    // Shifts by 0 to 127 places.
    friend constexpr UInt128 operator<<(UInt128 a, int places)
    {
        if (places >= 64)
            return {a.low << (places - 64), 0};
        if (places == 0)
            return a;
        return {a.high << places | a.low >> (64 - places), a.low << places};
    }
    friend constexpr UInt128 operator>>(UInt128 a, int places)
    {
        if (places >= 64)
            return {0, a.high >> (places - 64)};
        if (places == 0)
            return a;
        return {a.high >> places, a.low >> places | a.high << (64 - places)};
    }
    friend constexpr bool operator==(UInt128 a, UInt128 b) { return a.high == b.high && a.low == b.low; }
    friend constexpr bool operator!=(UInt128 a, UInt128 b) { return !(a == b); }
    friend constexpr bool operator<(UInt128 a, UInt128 b) { return a.high != b.high ? a.high < b.high : a.low < b.low; }
    friend constexpr bool operator>(UInt128 a, UInt128 b) { return b < a; }
    friend constexpr bool operator<=(UInt128 a, UInt128 b) { return !(b < a); }
    friend constexpr bool operator>=(UInt128 a, UInt128 b) { return !(a < b); }
};

constexpr int bitLength(UInt128 n) { return n.high ? 64 + bitLength(n.high) : bitLength(n.low); }

// The quotient of a number by a word that is not zero, and the remainder.
constexpr UInt128 divide(UInt128 dividend, std::uint64_t divisor, std::uint64_t& remainder)
{
    // The high word by itself, then the remainder and the low word: a two-word number whose quotient fits
    // a word, found as two 32-bit digits from the normalised divisor's top half (Knuth's algorithm D).
    const std::uint64_t quotientHigh = dividend.high / divisor;
    std::uint64_t u1 = dividend.high % divisor, u0 = dividend.low;
    const int shift = 64 - bitLength(divisor);
    const std::uint64_t v = divisor << shift;
    if (shift != 0) {
        u1 = u1 << shift | u0 >> (64 - shift);
        u0 <<= shift;
    }
    const std::uint64_t base = std::uint64_t(1) << 32, v1 = v >> 32, v0 = v & 0xffffffff;
    std::uint64_t digits[2] = {u0 >> 32, u0 & 0xffffffff};
    std::uint64_t quotient = 0;
    for (std::uint64_t digit : digits) {
        // u1 < v: the next digit of the quotient is below the base.
        std::uint64_t q = u1 / v1, rest = u1 - q * v1;
        while (q >= base || q * v0 > (rest << 32 | digit)) {
            --q;
            rest += v1;
            if (rest >= base)
                break;
        }
        u1 = (u1 << 32 | digit) - q * v;
        quotient = quotient << 32 | q;
    }
    remainder = u1 >> shift;
    return {quotientHigh, quotient};
}

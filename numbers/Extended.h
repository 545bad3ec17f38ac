#pragma once

#include "UInt128.h"

#include <cstdint>

// A number of extended precision, held as the x87 extended type holds one: a sign, a 15-bit biased
// exponent and a 64-bit significand with its leading one written out, so that the value is
// significand * 2^(biasedExponent - 16383 - 63). The same bits on every CPU, whatever its long double is.
// Only what the mass check needs: zero and the normal values (no subnormals, infinities or NaNs), whole
// numbers made exactly, exact comparisons in which +0 and -0 are equal.
class Extended {
public:
    static constexpr int exponentBias = 16383;
    static constexpr int largestBiasedExponent = 0x7ffe;

    constexpr Extended() = default;
    static constexpr Extended zero(bool negative) { return Extended(negative, 0, 0); }
    // A normal value: biasedExponent from 1 to largestBiasedExponent, the significand's top bit set.
    static constexpr Extended normal(bool negative, int biasedExponent, std::uint64_t significand)
    {
        return Extended(negative, std::uint16_t(biasedExponent), significand);
    }
    static constexpr Extended fromWhole(std::int64_t value)
    {
        // The magnitude in unsigned arithmetic, where the most negative value has one too.
        const std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
        const int length = bitLength(magnitude);
        return magnitude == 0 ? Extended() : normal(value < 0, exponentBias + length - 1, magnitude << (64 - length));
    }

    bool negative() const { return signAndExponent_ >> 15; }
    int biasedExponent() const { return signAndExponent_ & 0x7fff; }
    std::uint64_t significand() const { return significand_; }
    bool isZero() const { return significand_ == 0; }

    Extended operator-() const
    {
        Extended negated = *this;
        negated.signAndExponent_ ^= 0x8000;
        return negated;
    }

    friend bool operator==(const Extended& a, const Extended& b);
    friend bool operator<(const Extended& a, const Extended& b);
    friend bool operator!=(const Extended& a, const Extended& b) { return !(a == b); }
    friend bool operator>(const Extended& a, const Extended& b) { return b < a; }
    friend bool operator<=(const Extended& a, const Extended& b) { return !(b < a); }
    friend bool operator>=(const Extended& a, const Extended& b) { return !(a < b); }

private:
    constexpr Extended(bool negative, std::uint16_t biasedExponent, std::uint64_t significand)
        : signAndExponent_(std::uint16_t(negative << 15 | biasedExponent)), significand_(significand)
    {
    }

    // The sign in the top bit and the biased exponent below it, in one word as the x87 type holds them:
    // a value is made and returned in two registers.
    std::uint16_t signAndExponent_ = 0;
    std::uint64_t significand_ = 0;
};

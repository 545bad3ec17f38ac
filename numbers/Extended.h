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

    bool negative() const { return negative_; }
    int biasedExponent() const { return biasedExponent_; }
    std::uint64_t significand() const { return significand_; }
    bool isZero() const { return significand_ == 0; }

    Extended operator-() const { return Extended(!negative_, biasedExponent_, significand_); }

    friend bool operator==(const Extended& a, const Extended& b);
    friend bool operator<(const Extended& a, const Extended& b);
    friend bool operator!=(const Extended& a, const Extended& b) { return !(a == b); }
    friend bool operator>(const Extended& a, const Extended& b) { return b < a; }
    friend bool operator<=(const Extended& a, const Extended& b) { return !(b < a); }
    friend bool operator>=(const Extended& a, const Extended& b) { return !(a < b); }

private:
    constexpr Extended(bool negative, std::uint16_t biasedExponent, std::uint64_t significand)
        : negative_(negative), biasedExponent_(biasedExponent), significand_(significand)
    {
    }

    bool negative_ = false;
    std::uint16_t biasedExponent_ = 0;
    std::uint64_t significand_ = 0;
};

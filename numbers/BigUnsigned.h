#pragma once

#include "UInt128.h"

#include <QVarLengthArray>

#include <cstdint>
#include <string_view>

// A whole number of any size, with just what the decimal reading needs of one: made from decimal digits or
// as a power of five, multiplied, shifted, compared and read a few bits at a time. Limbs of 64 bits, the
// least significant first, none of them a leading zero; a mass as typed fits without the heap.
class BigUnsigned {
public:
    static BigUnsigned fromDecimal(std::string_view digits);
    static BigUnsigned powerOfFive(int exponent);

    void multiply(std::uint64_t factor);
    void multiplyByPowerOfFive(int exponent);
    void shiftLeft(int bits);
    void subtract(const BigUnsigned& smaller);
    BigUnsigned times(UInt128 factor) const;

    int bitLength() const;
    // The bits from the given one up, at most 128 of them.
    UInt128 bitsFrom(int first) const;
    bool anyBitBelow(int position) const;

    friend int compare(const BigUnsigned& a, const BigUnsigned& b);

private:
    void add(std::uint64_t addend);
    void trim();
    std::size_t size() const { return std::size_t(limbs_.size()); }

    QVarLengthArray<std::uint64_t, 8> limbs_;
};

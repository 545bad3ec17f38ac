/*
 * Does schoolbook arithmetic on 64-bit limbs, carrying from the lowest up. Numbers are built by
 * repeated multiplying and adding, and an empty list stands for zero. Operations that can leave
 * zero limbs at the top end with trim(), because bitLength() and compare() rely on the last limb
 * being nonzero.
 */
#include "BigUnsigned.h"

#include "PowersOfTen.h"

#include <algorithm>

BigUnsigned BigUnsigned::fromDecimal(std::string_view digits)
{
    BigUnsigned number;
    number.limbs_.reserve(qsizetype(digits.size() / digitsPerWord + 1));
    // The short chunk comes first, so that each later one is full: with 3 digits to a word, 12345
    // would be read as 12, then 12 * 1000 + 345.
    std::size_t chunk = digits.size() % digitsPerWord;
    if (chunk == 0)
        chunk = digitsPerWord;
    for (std::size_t at = 0; at < digits.size(); at += chunk, chunk = digitsPerWord) {
        std::uint64_t value = 0;
        for (std::size_t i = at; i < at + chunk; ++i)
            value = value * 10 + std::uint64_t(digits[i] - '0');
        number.multiply(powersOfTen[chunk]);
        number.add(value);
    }
    return number;
}

BigUnsigned BigUnsigned::powerOfFive(int exponent)
{
    BigUnsigned power;
    power.limbs_.reserve(qsizetype(exponent) * 7 / 192 + 2); // log2(5) < 2.33 bits each
    // multiply() leaves an empty number at zero, so the power has to start as a real 1.
    power.limbs_.push_back(1);
    power.multiplyByPowerOfFive(exponent);
    return power;
}

void BigUnsigned::multiplyByPowerOfFive(int exponent)
{
    constexpr std::uint64_t fiveToThe27 = 7'450'580'596'923'828'125u; // the largest power of five in a limb
    // Exponent 60 takes two rounds of 5^27 and leaves 5^6 = 15625 for the rest.
    for (; exponent >= 27; exponent -= 27)
        multiply(fiveToThe27);
    std::uint64_t rest = 1;
    for (; exponent > 0; --exponent)
        rest *= 5;
    multiply(rest);
}

void BigUnsigned::multiply(std::uint64_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs_) {
        // Cannot overflow: (2^64 - 1)^2 + (2^64 - 1) is below 2^128.
        const UInt128 product = UInt128::product(limb, factor) + carry;
        limb = product.low;
        carry = product.high;
    }
    if (carry != 0)
        limbs_.push_back(carry);
    trim();
}

void BigUnsigned::add(std::uint64_t addend)
{
    for (std::uint64_t& limb : limbs_) {
        limb += addend;
        // A sum below the addend has wrapped, and a 1 goes on to the next limb.
        if (limb >= addend)
            return;
        addend = 1;
    }
    if (addend != 0)
        limbs_.push_back(addend);
}

void BigUnsigned::shiftLeft(int bits)
{
    if (limbs_.empty() || bits == 0)
        return;
    const int whole = bits / 64, part = bits % 64;
    // Skipped for whole limbs, where the shift by 64 - part would be by 64, which is undefined.
    // The loop runs from the top down, so that each limb finds its lower neighbour still
    // unshifted.
    if (part != 0) {
        limbs_.push_back(0);
        for (std::size_t i = size() - 1; i > 0; --i)
            limbs_[i] = limbs_[i] << part | limbs_[i - 1] >> (64 - part);
        limbs_[0] <<= part;
    }
    limbs_.insert(limbs_.begin(), whole, 0);
    trim();
}

// The number taken away must not be the greater one, or the last borrow is lost.
void BigUnsigned::subtract(const BigUnsigned& smaller)
{
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        const std::uint64_t taken = i < smaller.size() ? smaller.limbs_[i] : 0;
        const std::uint64_t before = limbs_[i];
        limbs_[i] = before - taken - borrow;
        borrow = before < taken || (before == taken && borrow);
        if (i >= smaller.size() && !borrow)
            break;
    }
    trim();
}

BigUnsigned BigUnsigned::times(UInt128 factor) const
{
    const std::uint64_t halves[2] = {factor.low, factor.high};
    BigUnsigned product;
    product.limbs_.resize(qsizetype(size() + 2));
    std::fill(product.limbs_.begin(), product.limbs_.end(), 0);
    for (std::size_t j = 0; j < 2; ++j) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size(); ++i) {
            // The largest case just fits: (2^64 - 1)^2 + 2 * (2^64 - 1) = 2^128 - 1.
            const UInt128 sum = UInt128::product(limbs_[i], halves[j]) + product.limbs_[i + j] + carry;
            product.limbs_[i + j] = sum.low;
            carry = sum.high;
        }
        product.limbs_[size() + j] += carry;
    }
    product.trim();
    return product;
}

int BigUnsigned::bitLength() const
{
    if (limbs_.empty())
        return 0;
    return int(size() - 1) * 64 + ::bitLength(limbs_.back());
}

UInt128 BigUnsigned::bitsFrom(int first) const
{
    auto limb = [this](std::size_t at) { return at < size() ? limbs_[at] : std::uint64_t(0); };
    const std::size_t at = std::size_t(first / 64);
    const int part = first % 64;
    // From bit 70 up: limbs 1 and 2 shifted down by 6, then the low 6 bits of limb 3 on top.
    UInt128 bits = UInt128(limb(at + 1), limb(at)) >> part;
    if (part != 0)
        bits.high |= limb(at + 2) << (64 - part);
    return bits;
}

bool BigUnsigned::anyBitBelow(int position) const
{
    const std::size_t whole = std::size_t(position / 64);
    for (std::size_t i = 0; i < whole && i < size(); ++i) {
        if (limbs_[i] != 0)
            return true;
    }
    const int part = position % 64;
    // For position 70, limb 0 was looked at whole, and here the low 6 bits of limb 1 are.
    return part != 0 && whole < size() && (limbs_[whole] & ((std::uint64_t(1) << part) - 1)) != 0;
}

int compare(const BigUnsigned& a, const BigUnsigned& b)
{
    // Without leading zero limbs, the number with more limbs is the greater.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

void BigUnsigned::trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

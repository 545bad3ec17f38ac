/*
 * Equates and orders values from their stored bits, settling zeros first so that a zero's sign
 * never counts.
 */
#include "Extended.h"

bool operator==(const Extended& a, const Extended& b)
{
    if (a.isZero() || b.isZero())
        return a.isZero() && b.isZero();
    return a.signAndExponent_ == b.signAndExponent_ && a.significand_ == b.significand_;
}

bool operator<(const Extended& a, const Extended& b)
{
    // With a = -0 and b = +0 this gives false, as b is zero too.
    if (a.isZero() || b.isZero())
        return a.isZero() ? !b.isZero() && !b.negative() : a.negative();
    if (a.negative() != b.negative())
        return a.negative();
    // Of one sign: normal values order as their exponent and then their significand do, reversed below 0.
    auto magnitudeLess = [](const Extended& x, const Extended& y) {
        // The exponent can decide first because a normal significand has its top bit set: a larger
        // exponent then means a larger magnitude.
        return x.biasedExponent() != y.biasedExponent() ? x.biasedExponent() < y.biasedExponent()
                                                        : x.significand_ < y.significand_;
    };
    return a.negative() ? magnitudeLess(b, a) : magnitudeLess(a, b);
}

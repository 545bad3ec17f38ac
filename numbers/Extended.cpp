/*
 * Compares numbers field by field, without floating-point arithmetic, settling zeros first so that
 * their sign does not count.
 */
#include "Extended.h"

bool operator==(const Extended& a, const Extended& b)
{
    if (a.isZero() || b.isZero())
        return a.isZero() && b.isZero();
    return a.negative_ == b.negative_ && a.biasedExponent_ == b.biasedExponent_ && a.significand_ == b.significand_;
}

bool operator<(const Extended& a, const Extended& b)
{
    // A zero is less than positive values only, and only negative values are less than a zero.
    if (a.isZero() || b.isZero())
        return a.isZero() ? !b.isZero() && !b.negative_ : a.negative_;
    if (a.negative_ != b.negative_)
        return a.negative_;
    // Of one sign: normal values order as their exponent and then their significand do, reversed below 0.
    auto magnitudeLess = [](const Extended& x, const Extended& y) {
        // The exponent can decide first because a normal significand has its top bit set.
        return x.biasedExponent_ != y.biasedExponent_ ? x.biasedExponent_ < y.biasedExponent_
                                                      : x.significand_ < y.significand_;
    };
    return a.negative_ ? magnitudeLess(b, a) : magnitudeLess(a, b);
}

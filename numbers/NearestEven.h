#pragma once

#include <cstdint>

// A 64-bit significand rounded to nearest, ties to even, given what lies below it: half an ulp (half) and
// anything more (sticky). A carry out of the top makes it 2^63 and moves the place of its leading bit, top,
// up by one.
constexpr std::uint64_t roundedToEven(std::uint64_t significand, bool half, bool sticky, int& top)
{
    if (half && (sticky || (significand & 1)) && ++significand == 0) {
        significand = std::uint64_t(1) << 63;
        ++top;
    }
    return significand;
}

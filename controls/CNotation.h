#pragma once

#include <cstddef>

// What the C library makes of a number in its own notation ("12.5e-3"), whatever its current locale:
// the nearest extended value, correctly rounded.
struct CNotationValue {
    long double value = 0;
    bool outOfRange = false; // beyond the range, or a subnormal that lost bits
    bool wholeTextRead = false;
};

// The text is changed in place on the way (it must have room for a decimal point of up to four bytes more)
// and must end with a NUL at begin[length].
CNotationValue readCNotation(char* begin, std::size_t length);

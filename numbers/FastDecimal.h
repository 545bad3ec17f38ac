#pragma once

#include "Extended.h"
#include "UInt128.h"

#include <optional>

// The extended value nearest to D * 10^q, for a whole number D of up to 128 bits, or, where truncated, to
// any value strictly between D * 10^q and (D + 1) * 10^q: D is then a text's leading digits, and the digits
// after them are not all zeros. Worked out without big numbers, as one product of D by a 128-bit 5^q, or by
// a 128-bit reciprocal of 5^-q, whose error is known. Nothing where |q| > fastPowerLimit or where that error
// leaves the rounding undecided (about one text in 2^55, and the quotients that are exact but not seen to
// be): the exact reading decides those.
constexpr int fastPowerLimit = 55; // 5^55 < 2^128

std::optional<Extended> fastDecimalToExtended(UInt128 digits, bool truncated, int q);

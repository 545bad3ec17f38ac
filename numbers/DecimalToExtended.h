#pragma once

#include "Extended.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The extended value nearest to 0.DIGITS * 10^place, worked out exactly in whole numbers, so that it is
// the same on every platform and in every locale: rounded to the type's 64 significand bits, ties to
// even, as with its subnormals. Nothing beyond the range. Below the smallest normal value (2^-16382) it is
// 0: a subnormal holds fewer significant bits than the type's 64; the smallest normal value itself, which
// texts just below it round to, is kept. The digits are significant ones: no zero first or last.
std::optional<Extended> decimalToExtended(std::string_view digits, std::int64_t place);

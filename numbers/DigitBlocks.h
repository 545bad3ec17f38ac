#pragma once

#include <QChar>
#include <QtGlobal>

#include <cstdint>
#include <cstring>
#include <optional>

// Four UTF-16 characters read and valued at once, for the runs of digits that the conversion reads.

// Four characters at once, as the CPU loads them: the first in the lowest 16 bits on a little-endian one, in
// the highest on a big-endian one.
inline std::uint64_t fourCharacters(const QChar* at)
{
    std::uint64_t four;
    std::memcpy(&four, at, sizeof four);
    return four;
}

// The four characters less '0' each, where all four are digits: each lane then below 10, with no borrow, and
// below 0x80 with 0x76 added. Nothing where one of them is no digit.
inline std::optional<std::uint64_t> fourDigits(std::uint64_t four)
{
    const std::uint64_t digits = four - 0x0030'0030'0030'0030;
    if (((digits | (digits + 0x0076'0076'0076'0076)) & 0xff80'ff80'ff80'ff80) != 0)
        return std::nullopt;
    return digits;
}

// The value of four digits in one product, whose top lane sums the first digit times 1000, the second times
// 100, the third times 10 and the fourth; the lanes below it hold at most 9,990 and carry nothing into it.
inline std::uint64_t fourDigitsValue(std::uint64_t digits)
{
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    constexpr std::uint64_t weights = 0x0001'000a'0064'03e8;
#else
    constexpr std::uint64_t weights = 0x03e8'0064'000a'0001;
#endif
    return digits * weights >> 48;
}

#pragma once

// The texts on which the mass conversion must give the same bits on every platform: made here, by a
// generator whose every step the C++ standard fixes (mt19937_64 and our own arithmetic on its output), so
// that the host, which judges them with MPFR, and the Windows test under Wine make the very same ones.

#include <numbers/Extended.h>
#include <numbers/UInt128.h>

#include <cstdint>
#include <string>
#include <vector>

struct ConversionCase {
    std::u16string text;
    char16_t separator;
};

std::vector<ConversionCase> conversionCases();

// A case's fingerprint, so that a reader of a judgement written elsewhere knows it is the same text.
std::uint64_t fingerprint(const ConversionCase& conversionCase);

// An extended value's ten bytes in hex, sign and exponent first: how a judgement writes a value.
std::string extendedBits(const Extended& value);

// mantissa * 2^binaryExponent exactly, as "DIGITSeEXPONENT".
std::string exactDecimal(UInt128 mantissa, int binaryExponent);

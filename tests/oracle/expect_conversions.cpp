// Writes what the conversion must make of every generated case, one line each: the case's fingerprint,
// then "refused" or the extended value's ten bytes in hex, sign and exponent first. The tests on every
// platform read it; only the host has MPFR.

#include "ConversionCases.h"
#include "MpfrOracle.h"

#include <cinttypes>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    for (const ConversionCase& conversionCase : conversionCases()) {
        std::fprintf(out, "%016" PRIx64 " ", fingerprint(conversionCase));
        const auto value = expectedConversion(conversionCase.text, conversionCase.separator);
        std::fprintf(out, "%s\n", value ? extendedBits(*value).c_str() : "refused");
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

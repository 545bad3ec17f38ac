// Fuzzes the mass conversion against its oracle: a text is accepted exactly when the form accepts it, with
// the value MPFR rounds the same digits to, under both a point and a comma separator. Values beyond the
// extended range fail; results below the smallest normal value become 0. Inputs run to 32767 characters.

#include "oracle/MpfrOracle.h"

#include <numbers/ConvertError.h>
#include <numbers/StrToFloat.h>

#include <QString>

#include <cstdlib>
#include <optional>

namespace {

// Bit for bit: the sign of a zero counts as well.
bool same(const Extended& a, const Extended& b)
{
    return a.negative() == b.negative() && a.biasedExponent() == b.biasedExponent() &&
           a.significand() == b.significand();
}

void check(const QString& text, char16_t separator)
{
    const std::optional<Extended> expected = expectedConversion(text.toStdU16String(), separator);
    try {
        const Extended value = strToFloat(text, QChar(separator));
        if (!expected || !same(value, *expected))
            std::abort();
    } catch (const EConvertError& error) {
        if (expected)
            std::abort();
        if (error.message() != QStringLiteral("'%1' is not a valid floating point value").arg(text))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    check(text, u'.');
    check(text, u',');
    return 0;
}

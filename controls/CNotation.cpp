#include "CNotation.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

// The conversion promises the extended type's 64 significand bits; a long double of 53 (as MSVC's) would
// round every mass to a double.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "long double must be the x87 extended type: this compiler's has fewer than 64 significand bits");

#if defined(_WIN32)
#include <clocale>

// MinGW-w64's strtold is its own, correctly rounded in the extended type (the C runtime's rounds to a
// double, and so does from_chars there), but it reads the decimal point of the current locale and has no
// variant taking one.
CNotationValue readCNotation(char* begin, std::size_t length)
{
    const char* localPoint = std::localeconv()->decimal_point;
    if (char* point = static_cast<char*>(std::memchr(begin, '.', length)); point && std::strcmp(localPoint, ".") != 0) {
        const std::size_t pointLength = std::strlen(localPoint);
        std::memmove(point + pointLength, point + 1, length - (point + 1 - begin) + 1);
        std::memcpy(point, localPoint, pointLength);
        length += pointLength - 1;
    }
    char* stop = nullptr;
    errno = 0;
    const long double value = std::strtold(begin, &stop);
    return {value, errno == ERANGE, stop == begin + length};
}

#else
#include <locale.h>

// One C locale for the process: from_chars<long double> switches to it and back around every call.
CNotationValue readCNotation(char* begin, std::size_t length)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    char* stop = nullptr;
    errno = 0;
    const long double value = strtold_l(begin, &stop, cLocale);
    return {value, errno == ERANGE, stop == begin + length};
}
#endif

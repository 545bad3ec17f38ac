#pragma once

#include "Extended.h"

#include <QChar>
#include <QString>

// Converts a text to a number of extended precision, or raises EConvertError with the text as typed.
// Accepted: spaces, at most one sign, digits with at most one decimal separator (a digit or the separator
// must follow the sign), optionally E or e with an optional sign and optional digits, spaces. The value is
// the text rounded to the nearest extended one; beyond the range it fails, and a result below the smallest
// normal value (2^-16382, about 3.4e-4932) is too small and becomes 0: a subnormal holds fewer significant
// bits than the type's 64. Independent of the C library's locale.
Extended strToFloat(const QString& text, QChar decimalSeparator);

// The same with the separator of the user's regional settings.
Extended strToFloat(const QString& text);

/*
 * Holds one decimal separator for the whole program, read from the system locale at first use
 * unless one was set before.
 */
#include "FormatSettings.h"

#include <QLocale>

namespace {
QChar separator; // null until first read
}

QChar DecimalSeparatorOf(const QLocale& locale)
{
    const QString symbol = locale.decimalPoint();
    // A QChar holds a single UTF-16 unit, so an empty or longer symbol becomes a point.
    return symbol.size() == 1 ? symbol.front() : QLatin1Char('.');
}

void ReadDecimalSeparator() { separator = DecimalSeparatorOf(QLocale::system()); }

void SetDecimalSeparator(QChar newSeparator) { separator = newSeparator; }

QChar DecimalSeparator()
{
    if (separator.isNull())
        ReadDecimalSeparator();
    return separator;
}

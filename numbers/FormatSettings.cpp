/*
 * Keeps one character for the whole process; the latest read or set wins.
 */
#include "FormatSettings.h"

#include <QLocale>

namespace {
QChar separator; // null until first read
}

QChar decimalSeparatorOf(const QLocale& locale)
{
    const QString symbol = locale.decimalPoint();
    return symbol.size() == 1 ? symbol.front() : QLatin1Char('.');
}

void readDecimalSeparator() { separator = decimalSeparatorOf(QLocale::system()); }

// A null character set here makes the next decimalSeparator() read the system's again.
void setDecimalSeparator(QChar newSeparator) { separator = newSeparator; }

QChar decimalSeparator()
{
    if (separator.isNull())
        readDecimalSeparator();
    return separator;
}

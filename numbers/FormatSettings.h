#pragma once

#include <QChar>

class QLocale;

// The decimal separator of the user's regional settings, as the mass conversion reads it. It is read at
// start and again whenever the system announces changed regional settings.
QChar decimalSeparator();
void setDecimalSeparator(QChar separator);
void readDecimalSeparator();

// The locale's decimal symbol when it is one character, "." otherwise.
QChar decimalSeparatorOf(const QLocale& locale);

#pragma once

// An extended value as a column of a Qt Test table, and as QCOMPARE shows it: its bits, as the generated
// cases' judgement writes them.

#include "oracle/ConversionCases.h"

#include <numbers/Extended.h>

#include <QMetaType>
#include <QTest>

Q_DECLARE_METATYPE(Extended)

inline char* toString(const Extended& value) { return qstrdup(extendedBits(value).c_str()); }

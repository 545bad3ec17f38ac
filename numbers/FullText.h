#pragma once

#include "Extended.h"

#include <QChar>
#include <QString>

// The conversion of any text, in the form strToFloat accepts, or EConvertError: the full reading, which the
// short texts' one pass leaves the rest to. A unit of its own, so that the one pass takes none of it in.
Extended fullTextToExtended(const QString& text, QChar decimalSeparator);

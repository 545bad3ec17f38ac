#pragma once

#include <QString>

// A text the operator typed, as a message shows it: set apart from the message by a first-strong isolate
// (U+2068 ... U+2069), so that no character of it can reorder the words around it, and with every
// character that would show nothing made visible: controls as their U+2400 pictures, format characters
// (zero-width, direction marks and overrides) and line separators as a code such as <U+200B>.
QString shownTypedText(const QString& typed);

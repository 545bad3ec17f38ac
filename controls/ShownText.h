#pragma once

#include <QString>

// A text the operator typed, as a message shows it: set apart from the message by a first-strong isolate
// (U+2068 ... U+2069), so that no character of it can reorder the words around it, and with every
// character that would show nothing written as its code, such as <U+000A> for a line feed: the controls
// (C0, DEL and C1), format characters (zero-width, direction marks and overrides) and line separators. A
// code is plain ASCII, which every font draws; the control pictures of U+2400 are in none the program has.
QString shownTypedText(const QString& typed);

#pragma once

#include <QColor>

// The named colours the console uses; the system ones are looked up in the palette when used.
enum TColor { clWhite, clBlack, clBtnFace, clWindowText, clWindow };

QColor toQColor(TColor color);

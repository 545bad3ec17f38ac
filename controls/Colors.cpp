/*
 * Maps each named colour to a fixed Qt colour or a palette role.
 */
#include "Colors.h"

#include <QGuiApplication>
#include <QPalette>

QColor toQColor(TColor color)
{
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
    case clWhite:
        return Qt::white;
    case clBlack:
        return Qt::black;
    case clBtnFace:
        return palette.color(QPalette::Button);
    case clWindowText:
        return palette.color(QPalette::WindowText);
    case clWindow:
        return palette.color(QPalette::Base);
    }
    // Reached only by a value outside the enum: an invalid QColor.
    return {};
}

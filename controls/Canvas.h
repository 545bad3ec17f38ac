#pragma once

#include "Colors.h"

class QImage;
class QWidget;

// A rectangle in pixels; right and bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

class TBrush {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }

private:
    TColor color_ = clWhite;
};

// Draws into a raster and makes the control that shows it repaint.
class TCanvas {
public:
    TCanvas(QImage& raster, QWidget& shownBy) : raster_(raster), shownBy_(shownBy) {}

    TBrush& Brush() { return brush_; }
    void FillRect(const TRect& rect);

private:
    QImage& raster_;
    QWidget& shownBy_;
    TBrush brush_;
};

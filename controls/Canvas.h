#pragma once

#include "Colors.h"

#include <QRect>
#include <QRgb>
#include <QVarLengthArray>

#include <optional>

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

// Draws into a raster, which holds one colour when it is given, and makes the control that shows it
// repaint what a drawing changed.
class TCanvas {
public:
    TCanvas(QImage& raster, QWidget& shownBy, QRgb ground) : raster_(raster), shownBy_(shownBy), ground_(ground) {}

    TBrush& Brush() { return brush_; }
    void FillRect(const TRect& rect);

private:
    void fill(const QRect& area, QRgb colour);

    QImage& raster_;
    QWidget& shownBy_;
    TBrush brush_;
    // What the raster is known to hold: the ground's colour, but within the marked rectangles, filled since
    // with another. Filling the whole raster with the ground's colour again then rewrites and repaints only
    // those: a picture redrawn from a clean ground changes and shows no more than its drawings moved.
    static constexpr int marksKept = 4;
    std::optional<QRgb> ground_;
    QVarLengthArray<QRect, marksKept> marks_;
};

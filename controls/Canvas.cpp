#include "Canvas.h"

#include <QImage>
#include <QWidget>

#include <algorithm>

void TCanvas::FillRect(const TRect& rect)
{
    const QRect area =
        QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)).intersected(raster_.rect());
    if (area.isEmpty())
        return;
    const QRgb colour = toQColor(brush_.Color()).rgb();
    const bool whole = area == raster_.rect();
    if (whole && ground_ == colour) {
        for (const QRect& mark : marks_)
            fill(mark, colour);
        marks_.clear();
        return;
    }
    fill(area, colour);
    if (whole) {
        ground_ = colour;
        marks_.clear();
    } else if (ground_ && colour != *ground_) {
        if (marks_.size() < marksKept) {
            marks_.append(area);
        } else { // too many to keep: the ground is no longer known
            ground_.reset();
            marks_.clear();
        }
    }
}

// The raster is 32 bits a pixel: a solid fill is written straight into its lines, which costs less than
// the painter that fillRect would need for each call.
void TCanvas::fill(const QRect& area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(raster_.scanLine(y)) + area.left(), area.width(), colour);
    shownBy_.update(area);
}

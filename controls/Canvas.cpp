#include "Canvas.h"

#include <QImage>
#include <QWidget>

#include <algorithm>

// The raster is 32 bits a pixel: a solid fill is written straight into its lines, which costs less than
// the painter that fillRect would need for each call. A rectangle with no area fills nothing.
void TCanvas::FillRect(const TRect& rect)
{
    const QRect area =
        QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)).intersected(raster_.rect());
    if (area.isEmpty())
        return;
    const QRgb colour = toQColor(brush_.Color()).rgb();
    if (area == raster_.rect()) {
        raster_.fill(colour);
    } else {
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(raster_.scanLine(y)) + area.left(), area.width(), colour);
    }
    shownBy_.update(area);
}

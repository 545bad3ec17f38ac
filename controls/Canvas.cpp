#include "Canvas.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

void TCanvas::FillRect(const TRect& rect)
{
    const QRect area(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1));
    QPainter(&raster_).fillRect(area, toQColor(brush_.Color()));
    shownBy_.update(area);
}

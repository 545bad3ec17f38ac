/*
 * Keeps drawings in an off-screen raster and copies the exposed part of it to the screen. Canvas()
 * creates raster and canvas together; until then painting only fills the background.
 */
#include "Image.h"

#include "AccessibleRoles.h"

#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget* owner) : TControl<QWidget>(owner)
{
    resize(105, 105);
    // Qt erases nothing under an opaque widget, so paintEvent must cover the whole exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    installAccessibleFactory<accessibleAs<TImage, QAccessible::Graphic>>();
}

TCanvas& TImage::Canvas()
{
    if (!canvas_) {
        raster_ = QImage(size(), QImage::Format_RGB32);
        const QRgb white = qRgb(255, 255, 255);
        raster_.fill(white);
        canvas_.emplace(raster_, *this, white);
    }
    return *canvas_;
}

void TImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // With a 105 pixel wide raster in a control widened to 200, columns 105 to 199 come from the
    // fill below.
    if (!raster_.isNull())
        painter.drawImage(event->rect().topLeft(), raster_, event->rect());
    // Before the first drawing, and beyond the raster's edge, the control shows the window's face.
    for (const QRect& uncovered : QRegion(event->rect()) - QRegion(raster_.rect()))
        painter.fillRect(uncovered, palette().window());
}

#include "moc_Image.cpp"

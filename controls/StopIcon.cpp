#include "StopIcon.h"

#include <QStyle>
#include <QWidget>

#ifdef Q_OS_WIN
#include <QImage>

#include <windows.h>
#endif

// On Windows the system's own hand, as its message boxes show it: Qt 6.8 asks the shell for a stock error
// icon instead, which Wine 10 answers with a document's.
QPixmap stopIcon(const QWidget* box, int extent)
{
#ifdef Q_OS_WIN
    const qreal ratio = box->devicePixelRatioF();
    const int pixels = qRound(extent * ratio);
    // Shared, as a system icon must be loaded: the system keeps it, and it may come in another size.
    if (auto hand = static_cast<HICON>(LoadImageW(nullptr, IDI_HAND, IMAGE_ICON, pixels, pixels, LR_SHARED))) {
        QImage icon = QImage::fromHICON(hand);
        if (icon.width() != pixels)
            icon = icon.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        icon.setDevicePixelRatio(ratio);
        return QPixmap::fromImage(icon);
    }
#endif
    return box->style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, box).pixmap(extent);
}

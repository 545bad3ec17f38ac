#include "StopIcon.h"

#include <QStyle>
#include <QWidget>

#ifdef Q_OS_WIN
#include <QImage>

#include <windows.h>

#include <commctrl.h>
#endif

// On Windows the system's own hand, as its message boxes show it: Qt 6.8 asks the shell for a stock error
// icon instead, which Wine 10 answers with a document's.
QPixmap stopIcon(const QWidget* box, int extent)
{
#ifdef Q_OS_WIN
    const qreal ratio = box->devicePixelRatioF();
    const int pixels = qRound(extent * ratio);
    HICON hand = nullptr;
    if (SUCCEEDED(LoadIconWithScaleDown(nullptr, IDI_HAND, pixels, pixels, &hand))) {
        QPixmap icon = QPixmap::fromImage(QImage::fromHICON(hand));
        DestroyIcon(hand);
        icon.setDevicePixelRatio(ratio);
        return icon;
    }
#endif
    return box->style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, box).pixmap(extent);
}

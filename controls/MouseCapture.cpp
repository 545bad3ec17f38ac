#include "MouseCapture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

void endMouseCapture()
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // The buttons that press our controls; the right one only opens a context menu, which a release would
    // open where the platform does that on release.
    const Qt::MouseButtons pressing = QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::MiddleButton);
    // Qt hands a release to the widget that took the press, whichever window it comes to; outside every
    // widget it clicks nothing.
    const QPointF away(-1, -1);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QWindow* handle = window->windowHandle();
        if (!window->isVisible() || !handle)
            continue;
        Qt::MouseButtons stillDown = QGuiApplication::mouseButtons();
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
            if (!(pressing & button))
                continue;
            stillDown &= ~button;
            QMouseEvent release(QEvent::MouseButtonRelease, away, handle->mapToGlobal(away), button, stillDown,
                                QGuiApplication::keyboardModifiers());
            QApplication::sendEvent(handle, &release);
        }
    }
}

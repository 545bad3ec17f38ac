/*
 * Waits for the first usable frame margins of a window and passes them to the callback once. Both
 * event filters lead to look(), which returns early until the window is visible and has a native
 * handle; a usable result sets known_ and removes the filters.
 */
#include "FrameWatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "X11FrameExtents.h"

FrameWatcher::FrameWatcher(QWidget& window, std::function<void(const QMargins&)> onFrameKnown)
    : QObject(&window), window_(window), onFrameKnown_(std::move(onFrameKnown)), onX11_(runsOnX11())
{
    window.installEventFilter(this);
    if (onX11_)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameWatcher::~FrameWatcher()
{
    // Once the frame was reported, stopWatching() has already removed the native filter.
    if (onX11_ && !known_)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void FrameWatcher::stopWatching()
{
    if (onX11_)
        QCoreApplication::instance()->removeNativeEventFilter(this);
    window_.removeEventFilter(this);
}

bool FrameWatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        look(); // a window manager may have announced the frame before the window was shown
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (!onX11_)
            look();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool FrameWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!known_ && window_.windowHandle() && isX11FrameExtentsNotice(eventType, message, *window_.windowHandle()))
        look();
    // False lets Qt go on processing the message.
    return false;
}

void FrameWatcher::look()
{
    if (known_ || !window_.windowHandle() || !window_.isVisible())
        return;
    const QMargins margins =
        onX11_ ? x11FrameExtents(*window_.windowHandle()).value_or(QMargins()) : window_.windowHandle()->frameMargins();
    const bool sound = margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 && margins.bottom() >= 0;
    // All-zero margins count as not yet known and keep the watch going; (4, 24, 4, 4) ends it.
    if (!sound || margins.isNull())
        return;
    // The flag is set and the filters are gone before the callback runs, because a callback that
    // sets the geometry causes Move and Resize events that would lead back here.
    known_ = true;
    stopWatching();
    onFrameKnown_(margins);
}

#include "moc_FrameWatcher.cpp"

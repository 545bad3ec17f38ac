#include "FrameWatcher.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <optional>

#ifdef CONTROLS_WITH_XCB
#include <xcb/xcb.h>
#endif

namespace {

constexpr int pollInterval = 20; // ms
constexpr int pollCount = 100;   // two seconds after showing

// The only place that knows a window system: the frame as X11's window manager announces it.
std::optional<QMargins> announcedFrame(const QWidget& window)
{
#ifdef CONTROLS_WITH_XCB
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) // another window system, or the offscreen one
        return std::nullopt;
    static const xcb_atom_t extents = [connection] {
        const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
    }();
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<QMargins> margins;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* value = static_cast<const quint32*>(xcb_get_property_value(reply));
        margins = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3])); // left right top bottom
    }
    free(reply);
    return margins;
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

} // namespace

FrameWatcher::FrameWatcher(QWidget& window, std::function<void(const QMargins&)> onFrameKnown)
    : QObject(&window), window_(window), onFrameKnown_(std::move(onFrameKnown))
{
    window.installEventFilter(this);
    poll_.setInterval(pollInterval);
    connect(&poll_, &QTimer::timeout, this, [this] {
        if (--pollsLeft_ <= 0)
            poll_.stop();
        look();
    });
}

bool FrameWatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        pollsLeft_ = pollCount;
        poll_.start();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ActivationChange:
        look();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FrameWatcher::look()
{
    if (!window_.windowHandle() || !window_.isVisible())
        return;
    const QMargins margins = announcedFrame(window_).value_or(window_.windowHandle()->frameMargins());
    const bool sound = margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 && margins.bottom() >= 0;
    if (!sound || margins.isNull() || margins == known_)
        return;
    known_ = margins;
    poll_.stop();
    onFrameKnown_(margins);
}

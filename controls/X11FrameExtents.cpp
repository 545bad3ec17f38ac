/*
 * Asks the X server, over Qt's own connection, for the frame widths set on a window, and
 * recognises the event that says they changed. Both use one atom, looked up on first use.
 * x11FrameExtents() needs a connection, so runsOnX11() has to hold before it is called.
 */
#include "X11FrameExtents.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t* connection()
{
    // Null where Qt runs on another platform, such as Wayland.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t frameExtentsAtom()
{
    static const xcb_atom_t atom = [] {
        const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection(), xcb_intern_atom(connection(), 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t interned = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return interned;
    }();
    return atom;
}

} // namespace

bool runsOnX11() { return connection() != nullptr; }

std::optional<QMargins> x11FrameExtents(const QWindow& window)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection(),
        xcb_get_property(connection(), 0, xcb_window_t(window.winId()), frameExtentsAtom(), XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> margins;
    // An unset property comes back with format 0, a failed request as a null reply: both give no
    // margins.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* value = static_cast<const quint32*>(xcb_get_property_value(reply));
        margins = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3])); // left right top bottom
    }
    std::free(reply);
    return margins;
}

bool isX11FrameExtentsNotice(const QByteArray& eventType, const void* message, const QWindow& window)
{
    // Checked before the cast, which fits this event type only.
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event made with SendEvent and is no part of the type.
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notice = static_cast<const xcb_property_notify_event_t*>(message);
    return notice->window == xcb_window_t(window.winId()) && notice->atom == frameExtentsAtom();
}

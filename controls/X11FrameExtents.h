#pragma once

#include <QMargins>

#include <optional>

class QWindow;

// The frame an X11 window manager announces around a window (_NET_FRAME_EXTENTS) and its notices that the
// frame changed. The only code that speaks to a window system directly; it is left out where Qt has no xcb.
bool runsOnX11();
std::optional<QMargins> x11FrameExtents(const QWindow& window);
bool isX11FrameExtentsNotice(const QByteArray& eventType, const void* message, const QWindow& window);

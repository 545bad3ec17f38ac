#pragma once

#include <QByteArray>
#include <QMargins>
#include <QtGui/qtguiglobal.h>

#include <optional>

class QWindow;

// The frame an X11 window manager announces around a window (_NET_FRAME_EXTENTS) and its notices that the
// frame changed. The only code that speaks to a window system directly; where Qt has no xcb, or the build
// leaves X11 out, no window system is X11 here.
#if QT_CONFIG(xcb) && defined(CONTROLS_X11)
bool runsOnX11();
std::optional<QMargins> x11FrameExtents(const QWindow& window);
bool isX11FrameExtentsNotice(const QByteArray& eventType, const void* message, const QWindow& window);
#else
inline bool runsOnX11() { return false; }
inline std::optional<QMargins> x11FrameExtents(const QWindow&) { return std::nullopt; }
inline bool isX11FrameExtentsNotice(const QByteArray&, const void*, const QWindow&) { return false; }
#endif

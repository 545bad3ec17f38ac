#pragma once

#include <QMargins>
#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

// Tells a top-level widget the frame its window manager drew around it, once known and whenever it
// changes. The frame is known only after the window manager has taken the window, and Qt's own account
// of it may then be stale or nonsense (negative) and stay so: where the window system announces the
// frame itself (X11's _NET_FRAME_EXTENTS) the watcher reads that. It looks at every move, resize and
// activation, and for a short while after each showing on a timer. Where no window manager draws a frame
// it never calls.
class FrameWatcher : public QObject {
public:
    FrameWatcher(QWidget& window, std::function<void(const QMargins&)> onFrameKnown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void look();

    QWidget& window_;
    std::function<void(const QMargins&)> onFrameKnown_;
    QMargins known_;
    QTimer poll_;
    int pollsLeft_ = 0;
};

#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>

#include <functional>

class QWidget;

// Tells a top-level widget, once, the frame its window manager drew around it at its first showing. The
// frame is known only after the window manager has taken the window, and Qt's own account of it may then
// be stale or nonsense (negative) and stay so: on X11 the watcher reads what the window manager announces
// and waits for its notice; elsewhere it asks Qt at each move and resize. Later changes of the frame
// (maximising, a theme) are the window manager's business. Where no window manager draws a frame it never
// calls.
class FrameWatcher : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    FrameWatcher(QWidget& window, std::function<void(const QMargins&)> onFrameKnown);
    ~FrameWatcher() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void look();
    void stopWatching();

    QWidget& window_;
    std::function<void(const QMargins&)> onFrameKnown_;
    const bool onX11_;
    bool known_ = false;
};

#pragma once

// Real input for the tests: keys and clicks go to the window, so the focus decides where they land, and
// modal boxes are answered by a key sent to them once they are up.

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPaintEvent>
#include <QPixmapCache>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "RunByHand.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps the heap itself, and the C library's account of it reads 0: ask the sanitizer
// (GCC ships no header for its allocator's interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__) || defined(_WIN32)
#include <malloc.h>
#endif

namespace TestSupport {

// Heap memory in use, in kB, where the run time tells it; -1 elsewhere. Pages the allocator keeps or
// returns would blur a resident-size reading.
inline qint64 heapInUseKilobytes()
{
    // The style's pixmap cache fills, within its limit, as rare looks come up: not a growth of ours.
    QPixmapCache::clear();
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return qint64((info.uordblks + info.hblkhd) / 1024);
#elif defined(_WIN32)
    // The C run time's heap, block by block: the blocks in use.
    _HEAPINFO block{};
    size_t used = 0;
    while (_heapwalk(&block) == _HEAPOK)
        used += block._useflag == _USEDENTRY ? block._size : 0;
    return qint64(used / 1024);
#else
    return -1;
#endif
}

inline void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(widget->window()->windowHandle(), Qt::Key(key), modifiers);
}

inline void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        const Qt::Key key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget->window()->windowHandle(), key, QString(c), Qt::NoModifier);
    }
}

// A "key" column with a row for each named key.
inline void addKeyRows(std::initializer_list<std::pair<const char*, Qt::Key>> keys)
{
    QTest::addColumn<int>("key");
    for (const auto& [name, key] : keys)
        QTest::newRow(name) << int(key);
}

inline const std::initializer_list<std::pair<const char*, Qt::Key>> pressingKeys = {
    {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};

// The regions a widget was asked to paint, from when it is installed on the widget.
struct PaintRegions : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

inline QPoint inWindow(QWidget* widget, QPoint point) { return widget->mapTo(widget->window(), point); }

// The widget as the screen shows it, not as it would paint itself again.
inline QImage onScreen(QWidget* widget)
{
    const QPoint at = inWindow(widget, QPoint());
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage();
}

inline void click(QWidget* widget, QPoint point)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(widget, point));
}

inline void click(QWidget* widget) { click(widget, widget->rect().center()); }

// One notch of a mouse wheel over the widget's centre, delivered through its window as the window system
// would: positive turns away from the operator ("up").
inline void turnWheel(QWidget* widget, int notches)
{
    const QPoint local = inWindow(widget, widget->rect().center());
    QWheelEvent event(local, widget->window()->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget->window()->windowHandle(), &event);
}

// What is wrong with a plan that should be white with one 4x4 black dot at (x, y); empty when nothing is.
// Called after every event of a soak run, so each line is compared whole and searched only when it differs.
inline QString wrongInPlan(const QImage& plan, int x, int y)
{
    const QImage pixels = plan.convertToFormat(QImage::Format_RGB32); // 0xffRRGGBB: no alpha to mask
    const int width = pixels.width();
    const std::vector<QRgb> white(width, 0xffffffffu);
    std::vector<QRgb> throughDot = white;
    for (int px = std::max(x, 0); px < std::min(x + 4, width); ++px)
        throughDot[px] = 0xff000000u;
    for (int py = 0; py < pixels.height(); ++py) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(py));
        const QRgb* expected = (py >= y && py < y + 4 ? throughDot : white).data();
        if (std::memcmp(line, expected, width * sizeof(QRgb)) == 0)
            continue;
        const int px = int(std::mismatch(line, line + width, expected).first - line);
        return QStringLiteral("plan pixel %1,%2 wrong for a dot at %3,%4").arg(px).arg(py).arg(x).arg(y);
    }
    return {};
}

// While it lives: `seen` is called once for each modal box that comes up, as the event loop runs (every
// `interval` ms).
class ModalBoxWatch {
public:
    explicit ModalBoxWatch(std::function<void(QWidget*)> seen, int interval = 1)
    {
        poll_.setInterval(interval);
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this, seen = std::move(seen)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal == last_)
                return;
            last_ = modal; // sent its key, perhaps not closed yet
            seen(modal);
        });
        poll_.start();
    }

private:
    QTimer poll_;
    QPointer<QWidget> last_;
};

// While it lives: every modal box that comes up is shown to `inspect`, then sent the key that `key` picks.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> inspect, int key = Qt::Key_Return)
        : ModalAnswer(std::move(inspect), [key] { return key; })
    {
    }
    ModalAnswer(std::function<void(QWidget*)> inspect, std::function<int()> key)
        : watch_([this, inspect = std::move(inspect), key = std::move(key)](QWidget* modal) {
              if (inspect)
                  inspect(modal);
              ++answered_;
              QTest::keyClick(modal->windowHandle(), Qt::Key(key()));
          })
    {
        ++living();
    }
    ~ModalAnswer() { --living(); }
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    // How many boxes were answered.
    int answered() const { return answered_; }
    // How many answerers there are: a box that comes up while there is none was not expected.
    static int& living()
    {
        static int count = 0;
        return count;
    }

private:
    int answered_ = 0;
    ModalBoxWatch watch_; // last: it may call in as soon as it is made
};

// While it lives: a modal box that comes up where no test expects one (no ModalAnswer lives) is closed at
// once and its text kept, so that the test fails in cleanup instead of waiting for its timeout.
class UnexpectedBoxes {
public:
    UnexpectedBoxes()
        : watch_([this](QWidget* modal) {
              if (ModalAnswer::living() > 0)
                  return;
              const QWidget* text = modal->findChild<QWidget*>(QStringLiteral("text"));
              seen_ << (text ? text->accessibleName() : modal->windowTitle());
              QTest::keyClick(modal->windowHandle(), Qt::Key_Escape);
          })
    {
    }

    // The texts of the boxes closed, joined; empty when there was none.
    QString seen() const { return seen_.join(QStringLiteral("; ")); }

private:
    QStringList seen_;
    ModalBoxWatch watch_;
};

} // namespace TestSupport

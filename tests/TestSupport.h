#pragma once

// Real input for the tests: keys and clicks go to the window, so the focus decides where they land, and
// modal boxes are answered by a key sent to them once they are up.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace TestSupport {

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

inline QPoint inWindow(QWidget* widget, QPoint point) { return widget->mapTo(widget->window(), point); }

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

// While it lives: once a modal box is up, shows it to `inspect`, then sends it `key`.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> inspect, int key = Qt::Key_Return)
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this, inspect, key] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            poll_.stop();
            if (inspect)
                inspect(modal);
            answered_ = true;
            QTest::keyClick(modal->windowHandle(), Qt::Key(key));
        });
        poll_.start();
    }

    bool answered() const { return answered_; }

private:
    QTimer poll_;
    bool answered_ = false;
};

} // namespace TestSupport

#pragma once

// Real input for the tests: keys and clicks go to the window, so the focus decides where they land, and
// modal boxes are answered by a key sent to them once they are up.

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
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

inline QPoint inWindow(QWidget* widget, QPoint point) { return widget->mapTo(widget->window(), point); }

inline void click(QWidget* widget, QPoint point)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(widget, point));
}

inline void click(QWidget* widget) { click(widget, widget->rect().center()); }

// Once a modal box is up, shows it to `inspect`, then sends it `key`. Returns a flag that tells whether
// one came up.
inline std::shared_ptr<bool> answerNextModal(std::function<void(QWidget*)> inspect, int key = Qt::Key_Return)
{
    auto answered = std::make_shared<bool>(false);
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        if (inspect)
            inspect(modal);
        *answered = true;
        QTest::keyClick(modal->windowHandle(), Qt::Key(key));
    });
    poll->start();
    return answered;
}

} // namespace TestSupport

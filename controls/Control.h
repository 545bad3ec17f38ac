#pragma once

#include "Events.h"

#include <QWidget>

// The face every control shows on top of its Qt widget: place and size in pixels on the parent, and the
// enabled state. The owner given at creation is also the parent: it shows the control and destroys it.
template <class Widget>
class TControl : public Widget, public TObject {
public:
    explicit TControl(QWidget* owner) : Widget(owner)
    {
        // Visible: with the parent when it shows, at once where it already does. An explicit show() on a
        // hidden parent would also measure the control's text for a size it is then given anyway.
        if (owner->isVisible())
            Widget::show();
    }

    int Left() const { return Widget::x(); }
    void SetLeft(int left) { Widget::move(left, Widget::y()); }
    void SetTop(int top) { Widget::move(Widget::x(), top); }
    void SetWidth(int width) { Widget::resize(width, Widget::height()); }
    void SetHeight(int height) { Widget::resize(Widget::width(), height); }

    bool Enabled() const { return Widget::isEnabled(); }
    void SetEnabled(bool enabled)
    {
        // Qt would hand the focus on to the next control; it must stay with the window instead.
        if (!enabled && Widget::window()->focusWidget() == this)
            Widget::window()->setFocus();
        Widget::setEnabled(enabled);
    }
};

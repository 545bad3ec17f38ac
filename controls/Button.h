#pragma once

#include "Control.h"

#include <QPushButton>

// Push button, 25 pixels high; while it has the focus it is the default button, so Enter presses it
// as well as Space.
class TButton : public TControl<QPushButton> {
    Q_OBJECT

public:
    explicit TButton(QWidget* owner);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

private:
    TNotifyEvent onClick_;
};

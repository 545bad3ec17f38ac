/*
 * Passes Qt's clicked signal on to the assigned handler, with the button as sender.
 */
#include "Button.h"

TButton::TButton(QWidget* owner) : TControl<QPushButton>(owner)
{
    setAutoDefault(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(75, 25);
    connect(this, &QPushButton::clicked, this, [this] { onClick_.Invoke(this); });
}

#include "moc_Button.cpp"

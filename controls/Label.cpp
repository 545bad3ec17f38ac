#include "Label.h"

#include <QEvent>

TLabel::TLabel(QWidget* owner) : TControl<QLabel>(owner)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    // Opaque, in its window's colour (clBtnFace on the console's), which it takes from its parent.
    setAutoFillBackground(true);
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    adjustSize();
    // The QPointer turns null when the linked control is destroyed.
    if (focusControl_)
        focusControl_->setAccessibleName(caption);
}

void TLabel::SetFocusControl(QWidget* control)
{
    focusControl_ = control;
    setBuddy(control);
    control->setAccessibleName(text());
}

void TLabel::changeEvent(QEvent* event)
{
    // The base class handles the new font first, so that adjustSize() measures with it.
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustSize();
}

#include "moc_Label.cpp"

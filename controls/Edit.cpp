#include "Edit.h"

#include <QEvent>

TEdit::TEdit(QWidget* owner) : TControl<QLineEdit>(owner)
{
    resize(121, height());
    fitHeightToFont();
}

void TEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitHeightToFont();
}

// The character height plus four pixels of border and margin above and below.
void TEdit::fitHeightToFont() { resize(width(), fontMetrics().height() + 8); }

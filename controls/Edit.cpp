#include "Edit.h"

#include <QEvent>

TEdit::TEdit(QWidget* owner) : TControl<QLineEdit>(owner)
{
    resize(121, height());
    fitHeightToFont();
    connect(this, &QLineEdit::textEdited, this, &TEdit::boundUndoHistory);
}

// Qt's line edit keeps every edit for undo, so its memory grows for as long as the operator types; a
// fresh history now and then keeps it bounded (text, cursor and selection stay).
void TEdit::boundUndoHistory()
{
    if (++editsSinceReset_ < 100)
        return;
    editsSinceReset_ = 0;
    const int cursor = cursorPosition();
    const int selectionStart = this->selectionStart();
    const int selectionLength = selectedText().size();
    setText(text());
    if (selectionLength > 0)
        setSelection(selectionStart, selectionLength);
    else
        setCursorPosition(cursor);
}

void TEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitHeightToFont();
}

// The character height plus four pixels of border and margin above and below.
void TEdit::fitHeightToFont() { resize(width(), fontMetrics().height() + 8); }

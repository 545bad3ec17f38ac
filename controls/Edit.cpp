#include "Edit.h"

#include "BlinkPictures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <limits>

namespace {

// Qt keeps one undo step per character inserted or removed: a bound on the characters held bounds the
// history's memory (about 20 bytes a character), whatever the length of a paste.
constexpr int editsKept = 100;
constexpr qsizetype charactersKept = 65536;

} // namespace

TEdit::TEdit(QWidget* owner)
    : TControl<QLineEdit>(owner), pictures_(new TBlinkPictures(this, [this] { return cursorRect(); }))
{
    // Qt's default stops at 32767 characters and silently drops the rest of a paste.
    setMaxLength(std::numeric_limits<int>::max());
    resize(121, height());
    fitHeightToFont();
    connect(this, &QLineEdit::textChanged, this, &TEdit::readLeftToRight);
    // Every change, typed or set, so that the length before the next edit is known.
    connect(this, &QLineEdit::textChanged, this, &TEdit::boundUndoHistory);
}

// Left to right whatever the text, as a Windows edit box reads. Qt otherwise looks along the whole text
// for its direction wherever it places the caret, each blink included; the widget's own direction does
// not reach its line control, the direction key does. Once, when the box first has a text or the focus:
// before that no text and no caret is placed, and the key would cost the start-up a fiftieth. Handed to
// the box alone: sent, a key that no one typed is first tried against every shortcut of the application.
void TEdit::readLeftToRight()
{
    if (leftToRight_)
        return;
    leftToRight_ = true;
    QKeyEvent directionKey(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier);
    QLineEdit::keyPressEvent(&directionKey);
}

// A fresh history now and then keeps the memory bounded for as long as the operator types and pastes;
// text, cursor and selection stay.
void TEdit::boundUndoHistory(const QString& changed)
{
    // At most the text before and the text after: what the two texts share tells nothing, as a paste of
    // the same text over itself records every character twice.
    charactersSinceReset_ += lengthBeforeEdit_ + changed.size();
    lengthBeforeEdit_ = changed.size();
    if (++editsSinceReset_ < editsKept && charactersSinceReset_ < charactersKept)
        return;
    editsSinceReset_ = 0;
    charactersSinceReset_ = 0;
    // The text stays the same: no one misses a notification.
    const QSignalBlocker quiet(this);
    const int cursor = cursorPosition();
    const int selectionStart = this->selectionStart();
    const int selectionLength = int(selectedText().size());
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

void TEdit::focusInEvent(QFocusEvent* event)
{
    readLeftToRight();
    QLineEdit::focusInEvent(event);
}

void TEdit::paintEvent(QPaintEvent* event)
{
    if (pictures_->painting() || !pictures_->show(event))
        QLineEdit::paintEvent(event);
}

// The character height plus four pixels of border and margin above and below.
void TEdit::fitHeightToFont() { resize(width(), fontMetrics().height() + 8); }

#include "moc_Edit.cpp"

#pragma once

#include <QImage>
#include <QObject>
#include <QRect>

#include <functional>

class QLineEdit;
class QPaintEvent;

// What a line edit shows, kept for each phase of its caret's blink. Qt lays out and draws the whole line
// on every paint, so each blink over a long text would cost as much as the paste that made it.
class TBlinkPictures : public QObject {
public:
    // caretStrip: what the edit repaints when its caret blinks.
    TBlinkPictures(QLineEdit* edit, std::function<QRect()> caretStrip);

    // Shows the kept picture where only the blink asked for a paint; false where Qt must paint.
    bool show(QPaintEvent* event);
    // True while a picture to keep is painted: that paint is Qt's own.
    bool painting() const { return painting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isBlink(const QPaintEvent* event);
    void keep(unsigned blink, unsigned generation);
    void forget();

    QLineEdit* edit_;
    std::function<QRect()> caretStrip_;
    bool painting_ = false;
    unsigned blinks_ = 0;
    // Counts what made the pictures stale, so that a picture asked for before is not kept after.
    unsigned generation_ = 0;
    QImage pictures_[2];
    // Read once while the pictures last: it costs a walk along the whole text.
    QRect keptCaretStrip_;
};

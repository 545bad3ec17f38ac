#include "BlinkPictures.h"

#include <QEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>

// A blink is a paint that asks for no more than the caret's strip while nothing the edit shows has
// changed: each one turns the caret over, so the pictures of the first two blinks after a change take
// turns from then on. Whatever else Qt paints, or any change it tells of, makes them stale.
TBlinkPictures::TBlinkPictures(QLineEdit* edit, std::function<QRect()> caretStrip)
    : QObject(edit), edit_(edit), caretStrip_(std::move(caretStrip))
{
    connect(edit, &QLineEdit::textChanged, this, &TBlinkPictures::forget);
    connect(edit, &QLineEdit::cursorPositionChanged, this, &TBlinkPictures::forget);
    connect(edit, &QLineEdit::selectionChanged, this, &TBlinkPictures::forget);
    edit->installEventFilter(this);
}

// What restarts, stops or restyles the caret. Qt repaints the whole edit for these today; were it to repaint
// no more than the strip when the focus leaves, a kept picture would show the caret on for good.
bool TBlinkPictures::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::EnabledChange:
    case QEvent::ReadOnlyChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::InputMethod:
        forget();
        break;
    default:
        break;
    }
    return false;
}

bool TBlinkPictures::isBlink(const QPaintEvent* event)
{
    if (keptCaretStrip_.isNull())
        keptCaretStrip_ = caretStrip_();
    return (event->region() - keptCaretStrip_).isEmpty();
}

bool TBlinkPictures::show(QPaintEvent* event)
{
    if (!isBlink(event)) {
        forget();
        return false;
    }
    ++blinks_;
    const QImage& picture = pictures_[blinks_ % 2];
    if (picture.isNull() || picture.deviceIndependentSize() != QSizeF(edit_->size())) {
        // Qt paints the strip now; the whole of this phase is kept once that paint is over, by a posted
        // event, which Qt's event loops deliver before a timer that came due meanwhile.
        QMetaObject::invokeMethod(
            this, [this, blink = blinks_, generation = generation_] { keep(blink, generation); }, Qt::QueuedConnection);
        return false;
    }
    QPainter painter(edit_);
    painter.drawImage(0, 0, picture);
    return true;
}

// Painted by Qt between two blinks, the caret in the phase the last blink showed.
void TBlinkPictures::keep(unsigned blink, unsigned generation)
{
    if (generation != generation_ || blink != blinks_)
        return;
    const qreal ratio = edit_->devicePixelRatio();
    QImage picture(edit_->size() * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    painting_ = true;
    edit_->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    painting_ = false;
    // Both phases alike: a blink of Qt's came unpainted between (a stalled event loop), and the pictures
    // would show the caret standing still. Qt paints again until two blinks are kept apart.
    if (picture == pictures_[(blink + 1) % 2]) {
        forget();
        return;
    }
    pictures_[blink % 2] = std::move(picture);
}

void TBlinkPictures::forget()
{
    ++generation_;
    pictures_[0] = QImage();
    pictures_[1] = QImage();
    keptCaretStrip_ = QRect();
}

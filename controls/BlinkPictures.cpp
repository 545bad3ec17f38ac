#include "BlinkPictures.h"

#include <QEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>

// The caret's phase lives in Qt's line control: a tick of its timer that asks for a repaint turns it
// over. Where that object or its signal is missing nothing is kept, and every paint is Qt's.
TBlinkPictures::TBlinkPictures(QLineEdit* edit, std::function<QRect()> caretStrip)
    : QObject(edit), edit_(edit), caretStrip_(std::move(caretStrip))
{
    for (QObject* child : edit->children()) {
        if (child->inherits("QWidgetLineControl") && child->metaObject()->indexOfSignal("updateNeeded(QRect)") >= 0)
            lineControl_ = child;
    }
    if (!lineControl_)
        return;
    connect(lineControl_, SIGNAL(updateNeeded(QRect)), this, SLOT(noteRepaintAsked()));
    lineControl_->installEventFilter(this);
}

bool TBlinkPictures::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::Timer)
        return false;
    tick(event);
    return true;
}

// Qt handles the tick first; where it turned the caret over, the picture of the new phase is painted now,
// once, so that the repaint it asked for only shows it.
void TBlinkPictures::tick(QEvent* event)
{
    ticking_ = true;
    turned_ = false;
    lineControl_->event(event);
    ticking_ = false;
    if (!turned_)
        return;
    ++blinks_;
    QImage& picture = pictureOfThisPhase();
    if (!picture.isNull())
        return;
    const qreal ratio = edit_->devicePixelRatio();
    picture = QImage(edit_->size() * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    painting_ = true;
    edit_->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    painting_ = false;
}

void TBlinkPictures::noteRepaintAsked()
{
    if (ticking_)
        turned_ = true;
}

void TBlinkPictures::forget()
{
    pictures_[0] = QImage();
    pictures_[1] = QImage();
    keptCaretStrip_ = QRect();
}

bool TBlinkPictures::show(QPaintEvent* event)
{
    const QImage& picture = pictureOfThisPhase();
    if (!picture.isNull() && keptCaretStrip_.isNull())
        keptCaretStrip_ = caretStrip_();
    if (picture.isNull() || picture.deviceIndependentSize() != QSizeF(edit_->size()) ||
        !(event->region() - keptCaretStrip_).isEmpty()) {
        forget();
        return false;
    }
    QPainter painter(edit_);
    painter.drawImage(0, 0, picture);
    return true;
}

#include "moc_BlinkPictures.cpp"

#include "Form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

TForm::TForm() { setAutoFillBackground(true); }

void TForm::SetBounds(int left, int top, int width, int height)
{
    outerSize_ = QSize(width, height);
    framePosition_ = QPoint(left, top);
    resize(outerSize_); // no frame is known before the window is shown
    move(framePosition_);
}

void TForm::SetColor(TColor color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    setPalette(palette);
}

bool TForm::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (!placed_)
            placeOnDesktop();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // A window manager's frame is known only once it has taken the window, before the first paint.
        if (!frameFitted_ && windowHandle() && !windowHandle()->frameMargins().isNull())
            fitFrameToOuterSize();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

QPoint TForm::DesktopCenter(QSize desktop, QSize outer)
{
    return {qMax(0, (desktop.width() - outer.width()) / 2), qMax(0, (desktop.height() - outer.height()) / 2)};
}

void TForm::placeOnDesktop()
{
    placed_ = true;
    if (position_ != poDesktopCenter)
        return;
    framePosition_ = DesktopCenter(QGuiApplication::primaryScreen()->virtualGeometry().size(), outerSize_);
    move(framePosition_);
}

void TForm::fitFrameToOuterSize()
{
    frameFitted_ = true;
    const QMargins margins = windowHandle()->frameMargins();
    resize(outerSize_.width() - margins.left() - margins.right(),
           outerSize_.height() - margins.top() - margins.bottom());
    move(framePosition_);
}

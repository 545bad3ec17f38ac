#include "Form.h"

#include "AccessibleRoles.h"
#include "FrameWatcher.h"

#include <QGuiApplication>
#include <QScreen>

TForm::TForm()
{
    installAccessibleFactory<accessibleAs<TForm, QAccessible::Window>>();
    setAutoFillBackground(true);
    // The watcher becomes a child of the form, which deletes it.
    new FrameWatcher(*this, [this](const QMargins& margins) { fitFrameToOuterSize(margins); });
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    outerSize_ = QSize(width, height);
    framePosition_ = QPoint(left, top);
    resize(outerSize_); // no frame is known before the window is shown
    move(framePosition_);
}

void TForm::SetColor(TColor color)
{
    // Only where the colour differs: a palette of the window's own makes every child resolve its palette
    // against it as it is made.
    const QColor wanted = toQColor(color);
    if (palette().color(QPalette::Window) == wanted)
        return;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, wanted);
    setPalette(palette);
}

void TForm::showEvent(QShowEvent* event)
{
    if (!placed_)
        placeOnDesktop();
    QWidget::showEvent(event);
}

QPoint TForm::DesktopCenter(QSize desktop, QSize outer)
{
    // A desktop of 1920 x 1080 and a window of 800 x 600 give (560, 240); a window larger than the
    // desktop starts at 0.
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

void TForm::fitFrameToOuterSize(const QMargins& margins)
{
    // The client's own geometry: Qt's frame-inclusive move() would use its own, possibly stale, margins.
    setGeometry(QRect(framePosition_, outerSize_).marginsRemoved(margins));
}

#include "moc_Form.cpp"

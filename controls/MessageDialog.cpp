#include "MessageDialog.h"

#include "AccessibleRoles.h"
#include "ApplicationTitle.h"
#include "FrameWatcher.h"
#include "MouseCapture.h"
#include "StopIcon.h"
#include "WrappedText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

// A top-level widget with a parent takes neither its font nor its palette: only its place among the
// windows, transient for it.
MessageDialog::MessageDialog(const QString& text, Icon icon) : QDialog(QApplication::activeWindow())
{
    // An alert, the warning as well as the error: a screen reader speaks an alert's text as it opens, and
    // the capacity warning is a safety message.
    installAccessibleFactory<accessibleAs<MessageDialog, QAccessible::AlertMessage>>();
    // Only a close box: a message box is neither minimised nor maximised.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(applicationTitle());
    setWindowModality(Qt::ApplicationModal);
    QScreen* screen = QGuiApplication::primaryScreen();

    auto* message = new QHBoxLayout;
    message->setSpacing(12);
    if (icon == StopIcon) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("icon"));
        const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(stopIcon(this, extent));
        message->addWidget(picture, 0, Qt::AlignTop);
    }
    auto* textView = new WrappedText(text, screen->geometry().width() / 2, this);
    textView->setObjectName(QStringLiteral("text"));
    // A text taller than the screen scrolls, so that the box and its OK stay on the screen.
    const int tallest = screen->availableGeometry().height() * 2 / 3;
    if (textView->height() > tallest) {
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(textView);
        scroll->setFixedSize(textView->width() + scroll->verticalScrollBar()->sizeHint().width(), tallest);
        message->addWidget(scroll, 1, Qt::AlignVCenter);
    } else {
        message->addWidget(textView, 1, Qt::AlignVCenter);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(message);
    layout->addWidget(ok, 0, Qt::AlignHCenter);

    adjustSize();
    centreOnScreen({});
    // A window manager's frame is known only once it has taken the box: centre it again then.
    new FrameWatcher(*this, [this](const QMargins& margins) { centreOnScreen(margins); });
}

void MessageDialog::centreOnScreen(const QMargins& frame)
{
    QRect outer(QPoint(), size().grownBy(frame));
    outer.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
    setGeometry(outer.marginsRemoved(frame));
}

void MessageDialog::changeEvent(QEvent* event)
{
    // Minimised, the box would leave its window blocked with nothing on the screen to say why. Some window
    // managers offer it all the same (openbox offers it on every dialog, and then minimises the box's
    // window with it): the box is shown again, and its window with it.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QMetaObject::invokeMethod(this, &QWidget::showNormal, Qt::QueuedConnection);
    QDialog::changeEvent(event);
}

void MessageDialog::execute()
{
    const QPointer<QWidget> active = QApplication::activeWindow();
    // A press still going on in a window the box blocks would go on behind it: its release comes to the box.
    endMouseCapture();
    exec();
    // Without a window manager nobody else gives the activation back.
    if (active)
        active->activateWindow();
}

void showMessage(const QString& text) { MessageDialog(text, MessageDialog::NoIcon).execute(); }

#include "moc_MessageDialog.cpp"

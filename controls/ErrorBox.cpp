#include "ErrorBox.h"

#include "Exceptions.h"
#include "MessageDialog.h"

#include <QWidget>

void showErrorBox(const Exception& error)
{
    // A drag that raised the error would otherwise keep the mouse from the box.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // The full stop follows the message's last character, as typed; the box shows the message as shown.
    const QString stop = withFullStop(error.message()).mid(error.message().size());
    MessageDialog(error.shownMessage() + stop, MessageDialog::StopIcon).execute();
}

QString withFullStop(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

#include "ErrorBox.h"

#include "Exceptions.h"
#include "MessageDialog.h"

void showErrorBox(const Exception& error)
{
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

#include "ErrorBox.h"

#include "Exception.h"
#include "MessageDialog.h"

void showErrorBox(const Exception& error)
{
    // The full stop follows the message's last character, as typed; the box shows the message as shown.
    MessageDialog(error.shownMessage() + fullStopAfter(error.message()), MessageDialog::StopIcon).execute();
}

QString fullStopAfter(const QString& message)
{
    return !message.isEmpty() && message.back() > QLatin1Char('.') ? QStringLiteral(".") : QString();
}

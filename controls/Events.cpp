#include "Events.h"

#include "ErrorBox.h"
#include "Exceptions.h"

namespace {
TErrorDisplay& errorDisplay()
{
    static TErrorDisplay display = &showErrorBox;
    return display;
}
} // namespace

TErrorDisplay setErrorDisplay(TErrorDisplay display)
{
    std::swap(errorDisplay(), display);
    return display;
}

void TNotifyEvent::Invoke(TObject* sender) const
{
    if (!handler_)
        return;
    try {
        handler_(sender);
    } catch (const Exception& error) {
        errorDisplay()(error);
    } catch (const std::exception& error) {
        errorDisplay()(Exception(QString::fromLocal8Bit(error.what())));
    }
}

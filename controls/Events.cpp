#include "Events.h"

#include "Exception.h"

#include <QtGlobal>

namespace {
TErrorDisplay& errorDisplay()
{
    static TErrorDisplay display;
    return display;
}

// Without an application object (a test of the controls alone) nothing shows errors: they are reported.
void show(const Exception& error)
{
    if (errorDisplay())
        errorDisplay()(error);
    else
        qCritical("%s", error.what());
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
        show(error);
    } catch (const EConvertError& error) {
        show(Exception(error));
    } catch (const std::exception& error) {
        show(Exception(QString::fromLocal8Bit(error.what())));
    }
}

#include "AccessibleRoles.h"

#include "AccessibleTrackBar.h"

#include <QAbstractSlider>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Qt asks for each class name from the object's own up to QObject, so a subclass of these gets them too.
QAccessibleInterface* roleFor(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TTrackBar"))
        return new AccessibleTrackBar(static_cast<QAbstractSlider*>(widget));
    if (className == QLatin1String("TImage"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("WrappedText"))
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    // Both boxes are alerts: a screen reader speaks an alert's text as it opens, and the capacity warning
    // is a safety message as much as the error is.
    if (className == QLatin1String("MessageDialog"))
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    if (className == QLatin1String("TForm"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(roleFor);
        return true;
    }();
    Q_UNUSED(installed);
}

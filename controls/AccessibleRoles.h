#pragma once

#include <QAccessibleWidget>

// Tells screen readers what our own widgets are; Qt knows its stock widgets only. Each class installs its
// factory from its constructor, so no list of classes needs their headers.
template <class Widget, QAccessible::Role role>
QAccessibleInterface* accessibleAs(const QString&, QObject* object)
{
    auto* widget = qobject_cast<Widget*>(object);
    return widget ? new QAccessibleWidget(widget, role) : nullptr;
}

// Installs the factory the first time only.
template <QAccessible::InterfaceFactory factory>
void installAccessibleFactory()
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

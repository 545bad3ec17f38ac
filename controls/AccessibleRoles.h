#pragma once

#include <QAccessibleWidget>

// Tells screen readers what our own widgets are; Qt knows its stock widgets only. Each class installs its
// factory from its constructor, so no list of classes needs their headers. Qt asks every factory for
// every object and has no class name of ours to go by (our classes carry no meta-object), so a factory
// recognises its class by dynamic_cast.
template <class Widget, QAccessible::Role role>
QAccessibleInterface* accessibleAs(const QString&, QObject* object)
{
    auto* widget = dynamic_cast<Widget*>(object);
    return widget ? new QAccessibleWidget(widget, role) : nullptr;
}

// Installs the factory the first time only.
template <QAccessible::InterfaceFactory factory>
void installAccessibleFactory()
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

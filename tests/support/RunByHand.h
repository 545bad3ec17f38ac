#pragma once

// A test started by hand, with no platform named, gives itself the environment that CTest gives it: the
// headless screen and its configuration, a home in the build tree, the locale the build compiled. Set
// before main, so before Qt reads any of it.

#include <QByteArray>
#include <QtGlobal>

#if __has_include("CTestEnvironment.h")
#include "CTestEnvironment.h"

namespace TestSupport {
inline bool giveCTestEnvironment()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return false;
    for (const char* setting : ctestEnvironment) {
        const QByteArray entry(setting);
        const qsizetype equals = entry.indexOf('=');
        qputenv(entry.left(equals).constData(), entry.mid(equals + 1));
    }
    return true;
}
} // namespace TestSupport

namespace {
[[maybe_unused]] const bool ranByHand = TestSupport::giveCTestEnvironment();
}
#endif

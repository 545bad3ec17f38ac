/*
 * Turns Qt's fatal message at startup into one line on stderr and exit status 1, and delays the
 * others. The constructor works out the program's name and the requested platform before it
 * installs holdOrEnd, which reads both. Messages then pile up in held until reached() replays them
 * in order to the previous handler. All this is at file scope because Qt calls a plain function.
 */
#include "WindowSystemGuard.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

// The category's bytes are copied, as the context's pointer need not outlive the handler call.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> held;
QByteArray programName;
QByteArray platform; // as asked for, without its options; empty for Qt's default

QByteArray whatIsMissing(const QString& qtSays)
{
#if defined(Q_OS_WASM)
    // A page always has its window system: what failed there, Qt says.
    return qtSays.toLocal8Bit();
#endif
    Q_UNUSED(qtSays)
    const bool asksForDisplay = platform.isEmpty() || platform == "xcb" || platform == "wayland";
    if (!asksForDisplay)
        return "no window system '" + platform + "': Qt has no such platform plugin";
    // X reads DISPLAY, Wayland WAYLAND_DISPLAY, and Qt's default whichever is set.
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    // With no platform named, DISPLAY unset and WAYLAND_DISPLAY=wayland-0 give wayland-0; with
    // both set, DISPLAY wins.
    const QByteArray named = platform == "xcb"                            ? display
                             : platform == "wayland" || display.isEmpty() ? wayland
                                                                          : display;
    if (named.isEmpty()) {
        const QByteArray variables = platform == "xcb"       ? "DISPLAY"
                                     : platform == "wayland" ? "WAYLAND_DISPLAY"
                                                             : "DISPLAY or WAYLAND_DISPLAY";
        return "no display: set " + variables;
    }
    return "cannot connect to the display " + named;
}

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: %s\n", programName.constData(), whatIsMissing(text).constData());
        std::fflush(stderr);
        // Ends the program here, without destructors or exit handlers, before Qt can abort on the
        // handler's return.
        std::_Exit(1);
    }
    held.append({type, QByteArray(context.category ? context.category : ""), text});
}

} // namespace

WindowSystemGuard::WindowSystemGuard(int argc, char** argv)
{
    programName = argc > 0 ? QByteArray(argv[0]).mid(QByteArray(argv[0]).lastIndexOf('/') + 1) : "mostkran";
    platform = qgetenv("QT_QPA_PLATFORM");
    // An option overrides the environment, the last one wins, and one with no value after it is
    // passed over.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0)
            platform = argv[i + 1];
    if (const qsizetype options = platform.indexOf(':'); options >= 0) // "offscreen:size=..."
        platform.truncate(options);
    previousHandler = qInstallMessageHandler(holdOrEnd);
}

void WindowSystemGuard::reached()
{
    // Put back first, so that a message logged during the replay does not grow the list being
    // walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : std::as_const(held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previousHandler(message.type, context, message.text);
    }
    held.clear();
}

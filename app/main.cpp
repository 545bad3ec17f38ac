#include "MainUnit.h"

#include <controls/Application.h>

#if defined(_WIN32)
#include <windows.h>
#endif

int main(int argc, char* argv[])
{
#if defined(_WIN32)
    // Held until the process ends: the installer and the uninstaller look for it, to have the program closed
    // before they change its files.
    CreateMutexW(nullptr, FALSE, L"Global\\" RUNNING_MUTEX);
#endif
    // On Wayland the window's app id: it names the desktop entry, by which a desktop finds the launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral(APPLICATION_ID));
#if defined(Q_OS_WASM)
    // In a page the program is its module, mostkran.js, and has no file to be named by.
    QCoreApplication::setApplicationName(QStringLiteral(PROGRAM_NAME));
#endif
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(MainForm);
    return application.Run();
}

#include "MainUnit.h"

#include <controls/Application.h>

int main(int argc, char* argv[])
{
    // On Wayland the window's app id: it names the desktop entry, by which a desktop finds the launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral(APPLICATION_ID));
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(MainForm);
    return application.Run();
}

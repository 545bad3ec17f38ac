#include "MainUnit.h"

#include <Application.h>

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(MainForm);
    return application.Run();
}

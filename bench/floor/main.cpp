// The floor as a program: start-up and build time of a bare Qt program with the console's 13 widgets.
#include "FloorWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    FloorWindow floor;
    floor.window->show();
    return application.exec();
}

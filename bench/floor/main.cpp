// The floor as a program: start-up and build time of a bare Qt program with the console's 13 widgets.
#include "FloorWindow.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // What the console's start-up does besides its window: Qt's texts in Russian, the font substitution, the
    // icon read as PNG alone.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&qtTexts);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"));
    QIcon icon;
    for (const char* size : {"16", "32", "48"}) {
        QImageReader reader(QStringLiteral(":/MAINICON/%1.png").arg(QLatin1String(size)), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    application.setWindowIcon(icon);
    FloorWindow floor;
    floor.window->show();
    return application.exec();
}

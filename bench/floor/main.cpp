// The floor as a program: start-up and build time of a bare Qt program with the console's 13 widgets.
#include "FloorWindow.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // What the console's start-up does besides its window: Qt's texts in Russian, the font substitution, the
    // icon read as PNG alone.
    // In a browser both come as resources, and the font is asked for by its width (as the program does).
#if defined(Q_OS_WASM)
    const QString translations = QStringLiteral(":/translations");
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/DejaVuSansCondensed.ttf"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont font = QApplication::font();
    font.setStretch(QFont::SemiCondensed);
    QApplication::setFont(font);
#else
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"));
#endif
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ru"), translations))
        application.installTranslator(&qtTexts);
    QIcon icon;
    for (const char* size : {"16", "32", "48"}) {
        QImageReader reader(QStringLiteral(":/MAINICON/%1.png").arg(QLatin1String(size)), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    application.setWindowIcon(icon);
    FloorWindow floor;
    floor.window->setVisible(true); // in its own size, as the program's
    return application.exec();
}

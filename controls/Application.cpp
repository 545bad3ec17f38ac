#include "Application.h"

#include "ErrorBox.h"
#include "Events.h"
#include <numbers/FormatSettings.h>

#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QWidget>

#include <clocale>
#include <cstring>
#if defined(Q_OS_UNIX)
#include <langinfo.h>
#endif

namespace {

// Re-reads the decimal separator whenever the system announces changed regional settings.
class LocaleWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::LocaleChange)
            readDecimalSeparator();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

TApplication::RunTime::RunTime()
{
    // Coordinates and the plan stay in pixels at every resolution; only the font follows the dpi. Qt applies
    // a scale factor from the environment even with its automatic scaling off: it would double the window.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    std::setlocale(LC_ALL, "");
#if defined(Q_OS_UNIX)
    // Where the user's locale is missing the C library stays in plain ASCII, and X11's legacy window title
    // (WM_NAME), which Xlib encodes by it, turns the Russian caption into garbage: Qt's own texts are UTF-8
    // in any locale, and so are the characters now.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
    readDecimalSeparator();
}

TApplication::TApplication(int& argc, char** argv) : windowSystem_(argc, argv), qt_(argc, argv)
{
    windowSystem_.reached();
    // The default error handler: an error that leaves an event handler is shown in the error box.
    setErrorDisplay(&showErrorBox);
    // Qt's own texts (the edit box's menu, what a screen reader says a control does) in the operator's
    // language, whatever the system's: every text the operator reads is Russian.
#if defined(Q_OS_WASM)
    // A page has no files of Qt's: its texts come with the program, as a resource.
    const QString qtTranslations = QStringLiteral(":/translations");
#else
    const QString qtTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    if (qtTexts_.load(QStringLiteral("qtbase_ru"), qtTranslations))
        qt_.installTranslator(&qtTexts_);
    substituteMissingFonts();
    // The program's icon, where it carries one. Read as PNG and nothing else: left to guess, Qt asks every
    // image plugin whether it knows the file, which loads them all (and libjpeg) at every start.
    QIcon icon;
    for (const char* size : {"16", "32", "48"}) {
        QImageReader reader(QStringLiteral(":/MAINICON/%1.png").arg(QLatin1String(size)), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    if (!icon.isNull())
        qt_.setWindowIcon(icon);
}

TApplication::~TApplication() { delete mainForm_; }

void TApplication::Initialize() { qt_.installEventFilter(new LocaleWatcher(&qt_)); }

int TApplication::Run()
{
    if (mainForm_) {
        // In its own size wherever it runs: show() takes the platform's default state, which in a browser
        // is the whole page.
        mainForm_->setVisible(true);
        // Without a window manager showing does not activate.
        mainForm_->activateWindow();
    }
    return qt_.exec();
}

// Where the window's font is not installed, the font closest to it of those Debian has with its cell of 13
// pixels at 11: as high as the original, and narrow enough that every caption fits its control. Without it
// fontconfig gives its default, whose width and height change with the fonts that happen to be installed.
void substituteMissingFonts()
{
#if defined(Q_OS_WASM)
    // A browser has Qt's own fonts alone: the substitute comes with the program, as a resource. Qt names it by
    // its typographic family, DejaVu Sans, beside its own normal width of it: the width is asked for, in the
    // application's font, which the window's (a family and a size) takes it from.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/DejaVuSansCondensed.ttf"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont font = QGuiApplication::font();
    font.setStretch(QFont::SemiCondensed);
    QGuiApplication::setFont(font);
#else
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"));
#endif
}

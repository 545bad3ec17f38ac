#include "Application.h"

#include "FormatSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QWidget>

#include <clocale>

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
    // Coordinates and the plan stay in pixels at every resolution; only the font follows the dpi.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    std::setlocale(LC_ALL, "");
    readDecimalSeparator();
}

TApplication::TApplication(int& argc, char** argv) : qt_(argc, argv)
{
    const QString icon = QStringLiteral(":/MAINICON");
    if (QFile::exists(icon))
        qt_.setWindowIcon(QIcon(icon));
}

TApplication::~TApplication() { delete mainForm_; }

void TApplication::Initialize() { qt_.installEventFilter(new LocaleWatcher(&qt_)); }

int TApplication::Run()
{
    if (mainForm_) {
        mainForm_->show();
        // Without a window manager showing does not activate.
        mainForm_->activateWindow();
    }
    return qt_.exec();
}

QString titleFromFileName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const QString stem = name.left(name.indexOf(QLatin1Char('.')));
    return stem.left(1) + stem.mid(1).toLower();
}

QString TApplication::Title() { return titleFromFileName(QCoreApplication::applicationFilePath()); }

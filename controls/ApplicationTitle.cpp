#include "ApplicationTitle.h"

#include <QCoreApplication>
#include <QFileInfo>

QString applicationTitle()
{
#if defined(Q_OS_WASM)
    // A page's program has no file of its own: it goes by the name of its module, which its main() gives.
    return titleFromFileName(QCoreApplication::applicationName());
#else
    return titleFromFileName(QCoreApplication::applicationFilePath());
#endif
}

QString titleFromFileName(const QString& path)
{
    const QString stem = QFileInfo(path).baseName();
    return stem.left(1) + stem.mid(1).toLower();
}

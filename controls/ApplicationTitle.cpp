#include "ApplicationTitle.h"

#include <QCoreApplication>
#include <QFileInfo>

QString applicationTitle() { return titleFromFileName(QCoreApplication::applicationFilePath()); }

QString titleFromFileName(const QString& path)
{
    const QString stem = QFileInfo(path).baseName();
    return stem.left(1) + stem.mid(1).toLower();
}

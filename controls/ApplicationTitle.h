#pragma once

#include <QString>

// The application's title, which captions its boxes: the program file's name.
QString applicationTitle();

// "mostkran" from ".../mostkran", "Kran" from "KRAN.bin": everything from the first dot off, all but the
// first character lowered.
QString titleFromFileName(const QString& path);

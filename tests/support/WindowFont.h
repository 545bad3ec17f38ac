#pragma once

#include <QFont>
#include <QWidget>

#include "ui_MainUnit.h"

namespace TestSupport {

// The font of the console's window, read from its stored description.
inline QFont windowFont()
{
    QWidget window;
    Ui::TMainForm().setupUi(&window);
    return window.font();
}

} // namespace TestSupport

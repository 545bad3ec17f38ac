#include "MainUnit.h"

#include "ui_MainUnit.h"

#include <console/Kran.h>

TMainForm* MainForm = nullptr;
TMostKran* Crane = nullptr;

TMainForm::TMainForm()
{
    Ui::TMainForm().setupUi(this);
    // The description holds the caption, the font and the outer size; the window's stored place is here,
    // as uic sets no place for a window.
    SetBounds(192, 112, width(), height());
    SetColor(clBtnFace);
    SetPosition(poDesktopCenter);
    SetOnCreate({this, &TMainForm::FormCreate});
}

void TMainForm::FormCreate(TObject*) { Crane = new TMostKran(MainForm); }

#include "moc_MainUnit.cpp"

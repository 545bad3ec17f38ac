#include "MainUnit.h"

#include "ui_MainUnit.h"

#include <Kran.h>

TMainForm* MainForm = nullptr;
TMostKran* Crane = nullptr;

TMainForm::TMainForm()
{
    Ui::TMainForm().setupUi(this);
    // The description's size is the outer size; Qt keeps no place for a window in it.
    SetBounds(192, 112, width(), height());
    SetColor(clBtnFace);
    SetPosition(poDesktopCenter);
    SetOnCreate({this, &TMainForm::FormCreate});
}

void TMainForm::FormCreate(TObject*) { Crane = new TMostKran(MainForm); }

#pragma once

// The program's one window: the crane console on an 800x560 form centred on the desktop. Start-up runs
// main -> TApplication::CreateForm (sets MainForm, builds the form from MainUnit.ui) -> FormCreate, which
// builds the console into Crane -> TApplication::Run, which shows the window and runs the message loop.

#include <controls/Form.h>

class TMostKran;

class TMainForm : public TForm {
    Q_OBJECT

public:
    TMainForm();

    void FormCreate(TObject* Sender);
};

extern TMainForm* MainForm;
extern TMostKran* Crane;

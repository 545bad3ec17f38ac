#pragma once

#include "WindowSystemGuard.h"

#include <QApplication>
#include <QTranslator>

#include <new>

class QWidget;

// The application object: starts the run time (pixel-exact scaling, the regional settings, Qt's own texts
// in Russian), creates the main window and runs the message loop until that window is closed. Its title is
// the program file's name.
class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();
    // The reference is set before the form's construction begins; OnCreate runs once it is complete.
    template <class Form>
    void CreateForm(Form*& reference);
    int Run();

private:
    struct RunTime {
        RunTime();
    };

    RunTime runTime_; // before the Qt application, which reads the scaling setting
    WindowSystemGuard windowSystem_;
    QApplication qt_;
    QTranslator qtTexts_; // after qt_: it uninstalls itself from it
    QWidget* mainForm_ = nullptr;
};

// Made by the application object; tests that make no such object call it themselves.
void substituteMissingFonts();

template <class Form>
void TApplication::CreateForm(Form*& reference)
{
    // The reference must hold the form while its constructor runs, so the memory is taken first and the
    // form built into it; a plain new would set the reference only after construction.
    void* memory = ::operator new(sizeof(Form));
    reference = static_cast<Form*>(memory);
    try {
        new (memory) Form;
    } catch (...) {
        reference = nullptr;
        ::operator delete(memory);
        throw;
    }
    reference->DoCreate();
    if (!mainForm_)
        mainForm_ = reference;
}

#pragma once

// Where no window system can be reached (no display, one that does not answer, an unknown platform), Qt
// aborts the program with a page of advice. While the guard waits, that becomes one line that says what is
// missing, and exit status 1. Qt's messages about its platform are held back until the window system is
// reached, then passed on.
class WindowSystemGuard {
public:
    WindowSystemGuard(int argc, char** argv); // before the Qt application is made
    void reached();                           // once it is
};

#pragma once

// Where no window system can be reached (no display, one that does not answer, an unknown platform), Qt
// aborts the program with a page of advice. While the guard waits, that becomes one line that says what is
// missing, and exit status 1. Every message is held back until the window system is reached, then passed
// on: a platform's complaints are not all in Qt's platform categories (Wayland's "Failed to create
// wl_display" is not), and would come before that line.
class WindowSystemGuard {
public:
    WindowSystemGuard(int argc, char** argv); // before the Qt application is made
    void reached();                           // once it is
};

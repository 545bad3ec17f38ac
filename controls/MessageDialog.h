#pragma once

#include <QDialog>

// The program's modal message box: captioned with the application's title, the text as plain text
// wrapped at half the screen's width, one "OK" that Enter and Esc press, in the middle of the screen,
// and every other window of the program blocked while it is open. It belongs to the window the operator
// works in (a window manager keeps it with that window) and does not stay minimised.
class MessageDialog : public QDialog {
    Q_OBJECT

public:
    enum Icon { NoIcon, StopIcon };

    MessageDialog(const QString& text, Icon icon);

    // Runs the box and gives the activation back to the window that had it.
    void execute();

protected:
    void changeEvent(QEvent* event) override;

private:
    void centreOnScreen(const QMargins& frame);
};

// The warning dialog: no icon, the text unchanged.
void showMessage(const QString& text);

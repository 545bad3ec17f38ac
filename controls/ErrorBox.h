#pragma once

#include <QString>

class Exception;

// The error box: how an error that left an event handler reaches the operator. The event dispatch catches
// it and calls this, unless a test has put another display in its place.
void showErrorBox(const Exception& error);

// What the box appends to a message: a full stop when the last character's code is greater than that of
// ".", else nothing.
QString fullStopAfter(const QString& message);

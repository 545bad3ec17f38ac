#pragma once

#include <QPixmap>

class QWidget;

// The stop sign of an error box, `extent` pixels square at the box's pixel ratio.
QPixmap stopIcon(const QWidget* box, int extent);

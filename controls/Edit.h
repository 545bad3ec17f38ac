#pragma once

#include "Control.h"

#include <QLineEdit>

// One-line edit box with a single border on the window background; its height follows the font.
class TEdit : public TControl<QLineEdit> {
public:
    explicit TEdit(QWidget* owner);

    QString Text() const { return text(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitHeightToFont();
    void boundUndoHistory();

    int editsSinceReset_ = 0;
};

#pragma once

#include "Control.h"

#include <QLineEdit>

class TBlinkPictures;

// One-line edit box with a single border on the window background, no length limit, and a height that
// follows the font.
class TEdit : public TControl<QLineEdit> {
    Q_OBJECT

public:
    explicit TEdit(QWidget* owner);

    QString Text() const { return text(); }

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitHeightToFont();
    void readLeftToRight();
    void boundUndoHistory(const QString& changed);

    bool leftToRight_ = false;
    int editsSinceReset_ = 0;
    qsizetype charactersSinceReset_ = 0;
    qsizetype lengthBeforeEdit_ = 0;
    TBlinkPictures* pictures_;
};

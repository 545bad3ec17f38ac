#pragma once

#include "Control.h"

#include <QLabel>
#include <QPointer>

// Static text on one line that sizes itself to its caption, keeping its left and top; opaque in the
// button face colour, never focused. The caption is plain text.
class TLabel : public TControl<QLabel> {
    Q_OBJECT

public:
    explicit TLabel(QWidget* owner);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    // The control this label captions: screen readers announce that control by the caption.
    void SetFocusControl(QWidget* control);

protected:
    void changeEvent(QEvent* event) override;

private:
    QPointer<QWidget> focusControl_;
};

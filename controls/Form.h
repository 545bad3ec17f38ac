#pragma once

#include "Colors.h"
#include "Events.h"

#include <QWidget>

enum TPosition { poDesigned, poDesktopCenter };

// A top-level window whose Width and Height are its outer size, frame included, wherever a window manager
// draws one; with poDesktopCenter it is centred on the whole virtual desktop at its first showing.
class TForm : public QWidget, public TObject {
    Q_OBJECT

public:
    TForm();

    void SetBounds(int left, int top, int width, int height);
    void SetColor(TColor color);
    void SetPosition(TPosition position) { position_ = position; }
    void SetOnCreate(TNotifyEvent handler) { onCreate_ = std::move(handler); }

    // Where poDesktopCenter puts a window of that outer size; the desktop's own offset is not added.
    static QPoint DesktopCenter(QSize desktop, QSize outer);

    // Called once the form is constructed.
    void DoCreate() { onCreate_.Invoke(this); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void placeOnDesktop();
    void fitFrameToOuterSize(const QMargins& margins);

    QSize outerSize_;
    QPoint framePosition_;
    TPosition position_ = poDesigned;
    bool placed_ = false;
    TNotifyEvent onCreate_;
};

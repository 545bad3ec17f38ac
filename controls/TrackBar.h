#pragma once

#include "Control.h"

#include <QSlider>

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickStyle { tsNone, tsAuto };

// Slider with its minimum at the left and at the top end, arrows stepping 1 and pages 2 the same way on
// both orientations, and OnChange raised once for every notification: every key, click, drag step and
// wheel turn, and the end of a drag, whether or not the position changed.
class TTrackBar : public TControl<QSlider> {
    Q_OBJECT

public:
    explicit TTrackBar(QWidget* owner);

    int Position() const { return sliderPosition(); }
    void SetPosition(int position) { setValue(position); }
    int Max() const { return maximum(); }
    void SetMax(int max) { setMaximum(max); }
    TTrackBarOrientation Orientation() const;
    void SetOrientation(TTrackBarOrientation orientation);
    TTickStyle TickStyle() const;
    void SetTickStyle(TTickStyle style);
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    void wireOnChange();
    QRect thumb() const;

    TNotifyEvent onChange_;
    QRect paintedThumb_;
};

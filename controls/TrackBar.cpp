#include "TrackBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProxyStyle>

namespace {

// The thumb is 20 pixels long whatever the style's own length.
class TrackBarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_SliderLength)
            return 20;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* trackBarStyle()
{
    static QStyle* style = [] {
        auto* created = new TrackBarStyle;
        created->setParent(qApp); // dies with the application, after every slider
        return created;
    }();
    return style;
}

QAbstractSlider::SliderAction actionFor(int key)
{
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_PageDown:
        return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_PageUp:
        return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_Home:
        return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End:
        return QAbstractSlider::SliderToMaximum;
    default:
        return QAbstractSlider::SliderNoAction;
    }
}

} // namespace

TTrackBar::TTrackBar(QWidget* owner) : TControl<QSlider>(owner)
{
    setStyle(trackBarStyle());
    setOrientation(Qt::Horizontal);
    setRange(0, 10);
    setSingleStep(1);
    setPageStep(2);
    setTickInterval(1);
    SetTickStyle(tsAuto);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    resize(150, 45);
    // actionTriggered comes after the thumb has moved and before value() follows: Position reads the thumb.
    connect(this, &QAbstractSlider::actionTriggered, this, [this] { onChange_.Invoke(this); });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { onChange_.Invoke(this); });
}

TTrackBarOrientation TTrackBar::Orientation() const
{
    return orientation() == Qt::Vertical ? trVertical : trHorizontal;
}

void TTrackBar::SetOrientation(TTrackBarOrientation newOrientation)
{
    if (newOrientation == Orientation())
        return;
    const QSize size = this->size();
    setOrientation(newOrientation == trVertical ? Qt::Vertical : Qt::Horizontal);
    // Qt puts a vertical minimum at the bottom.
    setInvertedAppearance(newOrientation == trVertical);
    resize(size.transposed());
}

TTickStyle TTrackBar::TickStyle() const { return tickPosition() == NoTicks ? tsNone : tsAuto; }

void TTrackBar::SetTickStyle(TTickStyle style) { setTickPosition(style == tsNone ? NoTicks : TicksBelow); }

void TTrackBar::keyPressEvent(QKeyEvent* event)
{
    const SliderAction action = actionFor(event->key());
    if (action == SliderNoAction) {
        QSlider::keyPressEvent(event);
        return;
    }
    triggerAction(action);
}

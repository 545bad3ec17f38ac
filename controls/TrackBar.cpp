#include "TrackBar.h"

#include "AccessibleRoles.h"
#include "AccessibleTrackBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>

#include <map>
#include <tuple>

namespace {

// A rectangle with a one-pixel outline round its filling, as drawRect with a one-pixel pen paints it, in two
// fills: the raster engine strokes a pen's outline a pixel at a time.
void outlinedRect(QPainter* painter, const QRect& rect, const QColor& outline, const QColor& fill)
{
    painter->fillRect(rect, outline);
    painter->fillRect(rect.adjusted(1, 1, -1, -1), fill);
}

// The dotted focus frame round a slider of one size in one colour, drawn once with Qt's dotted pen and
// kept as its four edges, which are then only copied.
struct FocusFrame {
    QPixmap top, bottom, left, right;
};

// By value: a reference to a temporary argument would make the returned reference look dangling.
const FocusFrame& focusFrame(QSize size, QRgb colour)
{
    static std::map<std::tuple<int, int, QRgb>, FocusFrame> frames;
    FocusFrame& frame = frames[{size.width(), size.height(), colour}];
    if (frame.top.isNull()) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(QPen(QColor::fromRgba(colour), 1, Qt::DotLine));
        painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
        painter.end();
        const int width = size.width(), height = size.height();
        frame.top = QPixmap::fromImage(image.copy(0, 0, width, 1));
        frame.bottom = QPixmap::fromImage(image.copy(0, height - 1, width, 1));
        frame.left = QPixmap::fromImage(image.copy(0, 1, 1, height - 2));
        frame.right = QPixmap::fromImage(image.copy(width - 1, 1, 1, height - 2));
    }
    return frame;
}

void drawFocusFrame(QPainter* painter, const QRect& rect, const QColor& colour)
{
    const FocusFrame& frame = focusFrame(rect.size(), colour.rgba());
    painter->drawPixmap(rect.topLeft(), frame.top);
    painter->drawPixmap(rect.left(), rect.bottom(), frame.bottom);
    painter->drawPixmap(rect.left(), rect.top() + 1, frame.left);
    painter->drawPixmap(rect.right(), rect.top() + 1, frame.right);
}

// The slider as the operator needs to see and click it: a thumb that fills its 20 pixel slot, a plain groove
// with no fill up to the thumb, everything in the disabled colours when the slider is locked, and a click
// anywhere off the thumb paging towards it (the base style pages only on the thin groove).
class TrackBarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_SliderLength)
            return 20;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& point,
                                     const QWidget* widget) const override
    {
        const SubControl hit = QProxyStyle::hitTestComplexControl(control, option, point, widget);
        if (control == CC_Slider && hit == SC_None && option->rect.contains(point))
            return SC_SliderGroove;
        return hit;
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_Slider || !slider) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QPalette::ColorGroup group = slider->state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QPalette& palette = slider->palette;
        drawGroove(*slider, palette.color(group, QPalette::Base), palette.color(group, QPalette::Text), painter,
                   widget);
        if (slider->tickPosition != QSlider::NoTicks) {
            painter->save();
            drawTicks(*slider, palette.color(group, QPalette::WindowText), painter, widget);
            painter->restore();
        }
        outlinedRect(painter, subControlRect(CC_Slider, slider, SC_SliderHandle, widget),
                     palette.color(group, QPalette::Shadow), palette.color(group, QPalette::Highlight));
        if (slider->state & State_HasFocus)
            drawFocusFrame(painter, slider->rect, palette.color(group, QPalette::WindowText));
    }

private:
    void drawGroove(const QStyleOptionSlider& slider, const QColor& fill, const QColor& outline, QPainter* painter,
                    const QWidget* widget) const
    {
        const QRect slot = subControlRect(CC_Slider, &slider, SC_SliderGroove, widget);
        const int half = pixelMetric(PM_SliderLength, &slider, widget) / 2;
        const QPoint centre = slot.center();
        const QRect groove = slider.orientation == Qt::Horizontal
                                 ? QRect(slot.left() + half, centre.y() - 2, slot.width() - 2 * half, 4)
                                 : QRect(centre.x() - 2, slot.top() + half, 4, slot.height() - 2 * half);
        outlinedRect(painter, groove, outline, fill);
    }

    void drawTicks(const QStyleOptionSlider& slider, const QColor& colour, QPainter* painter,
                   const QWidget* widget) const
    {
        const int length = pixelMetric(PM_SliderLength, &slider, widget);
        const QRect thumb = subControlRect(CC_Slider, &slider, SC_SliderHandle, widget);
        const bool horizontal = slider.orientation == Qt::Horizontal;
        const int span = (horizontal ? slider.rect.width() : slider.rect.height()) - length;
        const int interval = qMax(1, slider.tickInterval);
        painter->setPen(colour);
        for (int value = slider.minimum; value <= slider.maximum; value += interval) {
            const int along =
                length / 2 + sliderPositionFromValue(slider.minimum, slider.maximum, value, span, slider.upsideDown);
            if (horizontal)
                painter->drawLine(along, thumb.bottom() + 2, along, thumb.bottom() + 4);
            else
                painter->drawLine(thumb.right() + 2, along, thumb.right() + 4, along);
        }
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

QAccessibleInterface* accessibleTrackBar(const QString&, QObject* object)
{
    auto* bar = qobject_cast<TTrackBar*>(object);
    return bar ? new AccessibleTrackBar(bar) : nullptr;
}

} // namespace

TTrackBar::TTrackBar(QWidget* owner) : TControl<QSlider>(owner)
{
    installAccessibleFactory<accessibleTrackBar>();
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
    wireOnChange();
}

// Where OnChange comes from. Every input path ends in one of two signals, and each emission raises it once:
// - a key: keyPressEvent maps the arrows, the pages, Home and End to one action, the same on both
//   orientations (actionFor), and triggers it: actionTriggered;
// - a click off the thumb: the style's hit test counts the whole slot as the groove, so Qt pages towards
//   the click, again every 50 ms while the button is held: actionTriggered;
// - a drag of the thumb: each step actionTriggered; letting go, sliderReleased;
// - the wheel: a turn up steps towards the minimum, as the Up key, by setInvertedControls below (which only
//   the wheel still follows, the keys being mapped): actionTriggered;
// - a screen reader: AccessibleTrackBar moves the thumb as a drag step or triggers a step: actionTriggered.
// actionTriggered comes after the thumb has moved and before value() follows: Position reads the thumb. A
// vertical slider's minimum is at the top by setInvertedAppearance (SetOrientation), which turns the look
// and the mouse's reading of it, not the keys or the wheel.
void TTrackBar::wireOnChange()
{
    setInvertedControls(true);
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
    // Qt puts a vertical minimum at the bottom (see wireOnChange for what this flag turns).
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

QRect TTrackBar::thumb() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void TTrackBar::paintEvent(QPaintEvent* event)
{
    paintedThumb_ = thumb();
    QSlider::paintEvent(event);
}

// A move changes the thumb's old and new places and nothing else: the groove, the ticks and the focus frame
// stay as they are painted.
void TTrackBar::sliderChange(SliderChange change)
{
    if (change != SliderValueChange || paintedThumb_.isNull()) {
        QSlider::sliderChange(change);
        return;
    }
    update(paintedThumb_.united(thumb()));
}

#include "moc_TrackBar.cpp"

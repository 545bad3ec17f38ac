#pragma once

// How the floor's sliders look: what the console's draw (a plain outlined groove, an outlined thumb 20 pixels
// long, a dotted focus frame round the slider), written the plain way with Qt's common style, which places
// the thumb by its metrics.

#include <QCommonStyle>
#include <QPainter>
#include <QStyleOptionSlider>

class FloorSliderStyle : public QCommonStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_SliderLength:
            return 20;
        case PM_SliderControlThickness:
            return 15;
        case PM_SliderTickmarkOffset:
            return 5;
        default:
            return QCommonStyle::pixelMetric(metric, option, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_Slider || !slider) {
            QCommonStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QPalette& palette = slider->palette;
        const QPalette::ColorGroup group = slider->state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QRect& r = slider->rect;
        const QRect groove = slider->orientation == Qt::Horizontal ? QRect(10, r.center().y() - 2, r.width() - 20, 4)
                                                                   : QRect(r.center().x() - 2, 10, 4, r.height() - 20);
        outlined(painter, groove, palette.color(group, QPalette::Text), palette.color(group, QPalette::Base));
        outlined(painter, subControlRect(CC_Slider, slider, SC_SliderHandle, widget),
                 palette.color(group, QPalette::Shadow), palette.color(group, QPalette::Highlight));
        if (slider->state & State_HasFocus) {
            // Dotted by a pattern brush on each edge, clipped as any fill is: a dotted pen's stroke walks the
            // whole outline wherever the clip lies.
            const QBrush dots(palette.color(group, QPalette::WindowText), Qt::Dense4Pattern);
            painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), dots);
            painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), dots);
            painter->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), dots);
            painter->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), dots);
        }
    }

private:
    static void outlined(QPainter* painter, const QRect& rect, const QColor& outline, const QColor& fill)
    {
        painter->fillRect(rect, outline);
        painter->fillRect(rect.adjusted(1, 1, -1, -1), fill);
    }
};

/*
 * Answers each query from the slider itself and keeps no copy, so a reader hears its present
 * state. A change comes as a position or as a named step, and both paths check the enabled state
 * first.
 */
#include "AccessibleTrackBar.h"

#include <QAbstractSlider>

AccessibleTrackBar::AccessibleTrackBar(QAbstractSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

QAbstractSlider* AccessibleTrackBar::slider() const { return static_cast<QAbstractSlider*>(widget()); }

void* AccessibleTrackBar::interface_cast(QAccessible::InterfaceType type)
{
    // The value interface is a second base at its own address, so the cast must come before the
    // pointer turns into void*.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleTrackBar::text(QAccessible::Text t) const
{
    // The thumb's place, which differs from value() during a drag with tracking off.
    if (t == QAccessible::Value)
        return QString::number(slider()->sliderPosition());
    return QAccessibleWidget::text(t);
}

QVariant AccessibleTrackBar::currentValue() const { return slider()->sliderPosition(); }

void AccessibleTrackBar::setCurrentValue(const QVariant& value)
{
    // setSliderPosition does not look at the enabled state itself.
    if (!slider()->isEnabled())
        return;
    // As a drag step: the thumb moves, actionTriggered follows, an unchanged position raises nothing.
    slider()->setSliderPosition(value.toInt());
}

QVariant AccessibleTrackBar::maximumValue() const { return slider()->maximum(); }

QVariant AccessibleTrackBar::minimumValue() const { return slider()->minimum(); }

QVariant AccessibleTrackBar::minimumStepSize() const { return slider()->singleStep(); }

QStringList AccessibleTrackBar::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (slider()->isEnabled())
        names << increaseAction() << decreaseAction();
    return names;
}

void AccessibleTrackBar::doAction(const QString& actionName)
{
    if (!slider()->isEnabled())
        return;
    // The slider bounds the step to its range: at maximum 10, an increase leaves it at 10.
    if (actionName == increaseAction())
        slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (actionName == decreaseAction())
        slider()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else
        QAccessibleWidget::doAction(actionName);
}

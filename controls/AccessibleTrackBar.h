#pragma once

#include <QAccessibleWidget>

class QAbstractSlider;

// What a screen reader sees of a slider and does with it. Qt's own interface sets the value directly,
// past the notifications the console's rules hang on; this one moves the slider as the keys do, so every
// change raises OnChange once, and a disabled slider refuses it.
class AccessibleTrackBar : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleTrackBar(QAbstractSlider* slider);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QAbstractSlider* slider() const;
};

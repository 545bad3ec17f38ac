#include "WrappedText.h"

#include "AccessibleRoles.h"

#include <QPainter>
#include <QTextOption>

WrappedText::WrappedText(const QString& text, int maxWidth, QWidget* parent)
    : QWidget(parent), layout_(text, font())
{
    InstallAccessibleRoles();
    setAccessibleName(text);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
    const int lineHeight = fontMetrics().height();
    qreal width = 0;
    int lines = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(maxWidth);
        line.setPosition(QPointF(0, lines++ * lineHeight));
        width = qMax(width, line.naturalTextWidth());
    }
    layout_.endLayout();
    setFixedSize(qCeil(width), lines * lineHeight);
}

void WrappedText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout_.draw(&painter, QPointF(0, 0));
}

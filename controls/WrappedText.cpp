#include "WrappedText.h"

#include "AccessibleRoles.h"

#include <QPainter>

#include <QTextOption>
#include <algorithm>

WrappedText::WrappedText(const QString& text, int maxWidth, QWidget* parent) : QWidget(parent), layout_(text, font())
{
    installAccessibleFactory<accessibleAs<WrappedText, QAccessible::StaticText>>();
    setAccessibleName(text);
    // Qt's "word boundary, else anywhere" looks for a boundary to the end of every word it breaks, which
    // takes a noticeable time for a word of thousands of letters; a text with a word wider than the line
    // is broken anywhere instead.
    const QFontMetrics metrics = fontMetrics();
    const QList<QStringView> words = QStringView(text).split(u' ');
    const bool overlongWord = std::any_of(words.begin(), words.end(), [&](QStringView word) {
        return word.size() * metrics.maxWidth() > maxWidth && metrics.horizontalAdvance(word.toString()) > maxWidth;
    });
    QTextOption option;
    option.setWrapMode(overlongWord ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
    layout_.setTextOption(option);
    const int lineHeight = metrics.height();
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

#include "moc_WrappedText.cpp"

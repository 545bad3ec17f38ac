#pragma once

#include <QWidget>

#include <QTextLayout>

// Plain text wrapped at word boundaries within a width; a text with a word longer than a line is
// wrapped anywhere.
class WrappedText : public QWidget {
    Q_OBJECT

public:
    WrappedText(const QString& text, int maxWidth, QWidget* parent);

    const QTextLayout& textLayout() const { return layout_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTextLayout layout_;
};

#pragma once

#include <QWidget>

#include <QTextLayout>

// Plain text wrapped at word boundaries within a width; a text with a word longer than a line is
// wrapped anywhere.
class WrappedText : public QWidget {
    // Only for className(): screen readers' roles are chosen by class name (AccessibleRoles.cpp), which
    // needs no include of this header there.
    Q_OBJECT

public:
    WrappedText(const QString& text, int maxWidth, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTextLayout layout_;
};

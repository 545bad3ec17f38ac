#pragma once

// The toolkit's floor: a bare Qt window with 13 stock widgets at the console's places, doing what a trolley
// step of the console does and no more: one slider of them repaints its thumb's old and new places and moves
// a second one 2 pixels, and a plain image beside them repaints only the old and the new square of its dot.
// Its labels are opaque, as the console's are. What the program costs beyond Qt is measured against it, in
// the benchmark and as a program of its own.

#include "FloorSliderStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QWidget>

#include <memory>

#include "ui_MainUnit.h"

// A plain image widget, opaque, that draws and repaints what its dot's move changes.
class PlainImage : public QWidget {
public:
    explicit PlainImage(QWidget* parent) : QWidget(parent), image_(204, 404, QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        image_.fill(Qt::white);
        QPainter(&image_).fillRect(dot_, Qt::black);
    }
    void draw(int x)
    {
        QPainter painter(&image_);
        painter.fillRect(dot_, Qt::white);
        update(dot_);
        dot_.moveLeft(x);
        painter.fillRect(dot_, Qt::black);
        update(dot_);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter(this).drawImage(event->rect().topLeft(), image_, event->rect());
    }

private:
    QImage image_;
    QRect dot_{0, 0, 4, 4};
};

// A stock slider that repaints only its thumb's old and new places when it moves, as the console's do.
class ThumbSlider : public QSlider {
public:
    using QSlider::QSlider;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted_ = thumb();
        QSlider::paintEvent(event);
    }
    void sliderChange(SliderChange change) override
    {
        if (change != SliderValueChange || painted_.isNull())
            QSlider::sliderChange(change);
        else
            update(painted_.united(thumb()));
    }

private:
    QRect thumb() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }

    QRect painted_;
};

struct FloorWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QSlider* slider = nullptr;
    PlainImage* image = nullptr;

    FloorWindow()
    {
        // The console's own description: its caption, font and size.
        Ui::TMainForm().setupUi(window.get());
        window->move(112, 104);
        QWidget* w = window.get();
        slider = new ThumbSlider(Qt::Horizontal, w);
        slider->setGeometry(10, 30, 420, 25);
        slider->setMaximum(200);
        auto* carried = new QSlider(Qt::Vertical, w);
        carried->setGeometry(10, 55, 25, 300);
        auto* crane = new QSlider(Qt::Vertical, w);
        crane->setGeometry(465, 25, 25, 420);
        // Opaque, as the console's are: a slider that moves is then copied, not painted again. Drawn flat,
        // as the console's are: Fusion's rounded gradient grooves go to Qt's thread pool to be filled, work
        // the console's sliders do not do.
        auto* flat = new FloorSliderStyle;
        flat->setParent(w); // after the sliders, so deleted after them
        for (QSlider* each : w->findChildren<QSlider*>()) {
            each->setAutoFillBackground(true);
            each->setStyle(flat);
            // The minimum at the top, as the console's vertical sliders have it.
            each->setInvertedAppearance(each->orientation() == Qt::Vertical);
        }
        image = new PlainImage(w);
        image->setGeometry(530, 30, 204, 404);
        const char* captions[] = {"Вход/выход из кабины", "Повесить груз", "Снять груз"};
        const int lefts[] = {15, 160, 280};
        const int widths[] = {130, 105, 95};
        for (int i = 0; i < 3; ++i)
            (new QPushButton(QString::fromUtf8(captions[i]), w))->setGeometry(lefts[i], 455, widths[i], 25);
        (new QLineEdit(w))->setGeometry(175, 505, 75, 21);
        const char* labels[] = {"Механнизм перемещения тележки", "План цеха", "Механнизм подъёма-опускания груза",
                                "Механнизм перемещения крана", "Масса груза"};
        const QPoint places[] = {{135, 8}, {600, 8}, {135, 360}, {390, 450}, {180, 490}};
        for (int i = 0; i < 5; ++i) {
            auto* label = new QLabel(QString::fromUtf8(labels[i]), w);
            label->setAutoFillBackground(true); // opaque, as the console's labels are
            label->move(places[i]);
            label->adjustSize();
        }
        QObject::connect(slider, &QSlider::valueChanged, image, &PlainImage::draw);
        QObject::connect(slider, &QSlider::valueChanged, carried, [carried](int x) { carried->move(x * 2 + 10, 55); });
    }
};

#pragma once

#include "Canvas.h"
#include "Control.h"

#include <QImage>

#include <optional>

// Picture that keeps what was drawn as a raster of its own, created white at the control's size on the
// first drawing and never resized, and shows it 1:1 at its top left corner.
class TImage : public TControl<QWidget> {
    Q_OBJECT

public:
    explicit TImage(QWidget* owner);

    TCanvas& Canvas();
    TRect ClientRect() const { return {0, 0, width(), height()}; }
    const QImage& Picture() const { return raster_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage raster_;
    std::optional<TCanvas> canvas_;
};

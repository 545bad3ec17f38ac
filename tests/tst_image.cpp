// The picture: its raster, created white on the first drawing, filled by its canvas and shown 1:1.

#include "ControlFixture.h"

#include <controls/Application.h>

#include <controls/Image.h>

using namespace TestSupport;

class TestImage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { substituteMissingFonts(); }
    void init() { fixture_.start(); }
    void cleanup() { fixture_.finish(); }

    void imageRasterIsCreatedWhiteOnFirstDrawing();
    void fillRectExcludesRightAndBottom();
    void imageShowsItsRasterOneToOne();

private:
    ControlFixture fixture_;
};

void TestImage::imageRasterIsCreatedWhiteOnFirstDrawing()
{
    TImage image(fixture_.form());
    image.resize(204, 404);
    QVERIFY(image.Picture().isNull());
    QCOMPARE(image.ClientRect().Right, 204);
    QCOMPARE(image.ClientRect().Bottom, 404);
    image.Canvas();
    QCOMPARE(image.Picture().size(), QSize(204, 404));
    image.resize(300, 300);
    image.Canvas().FillRect(image.ClientRect());
    QCOMPARE(image.Picture().size(), QSize(204, 404));
    QCOMPARE(image.Picture().pixelColor(203, 403), QColor(Qt::white));
}

void TestImage::fillRectExcludesRightAndBottom()
{
    TImage image(fixture_.form());
    image.resize(20, 20);
    image.Canvas().Brush().SetColor(clBlack);
    image.Canvas().FillRect({5, 6, 9, 10});
    const QImage& raster = image.Picture();
    int black = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (raster.pixelColor(x, y) == Qt::black) {
                ++black;
                QVERIFY(x >= 5 && x <= 8 && y >= 6 && y <= 9);
            }
    QCOMPARE(black, 16);
}

void TestImage::imageShowsItsRasterOneToOne()
{
    auto* image = new TImage(fixture_.form());
    image->setGeometry(30, 40, 204, 404);
    image->Canvas().Brush().SetColor(clBlack);
    image->Canvas().FillRect({200, 400, 204, 404});
    fixture_.showForm();
    fixture_.form()->repaint();
    QTest::qWait(0);
    const QImage shown = fixture_.form()->grab(QRect(30, 40, 204, 404)).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, image->Picture().convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestImage)
#include "tst_image.moc"

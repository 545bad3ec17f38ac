// The picture: its raster, created white on the first drawing, filled by its canvas and shown 1:1.

#include "ControlFixture.h"

#include <controls/Application.h>

#include <controls/Image.h>

#include <QPainter>

#include <vector>

using namespace TestSupport;

namespace {

// Draws on a TImage through its canvas and checks the raster's pixels, what the form shows of
// them, and the region repainted. A Fill is one step of a drawing; a row's Fills go in order both
// to the canvas and to a QPainter on a separate QImage, and the two pictures must be equal. The
// first Canvas() call creates the raster, so Picture() is null until then.
struct Fill {
    TColor color;
    TRect rect;
};
using Fills = std::vector<Fill>;

} // namespace

// Lets a list of fills be a column of test data; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Fills)

class TestImage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { substituteMissingFonts(); }
    void init() { fixture_.start(); }
    void cleanup() { fixture_.finish(); }

    void imageRasterIsCreatedWhiteOnFirstDrawing();
    void fillRectExcludesRightAndBottom();
    void imageShowsItsRasterOneToOne();
    void canvasHoldsWhatItsFillsDrew_data();
    void canvasHoldsWhatItsFillsDrew();
    void canvasRepaintsOnlyWhatADrawingChanged();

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
    // A later resize leaves the raster at its first size. The fill is only 300 high, so the pixel
    // checked in row 403 still has the white of the creation.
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
                // Right and Bottom lie one past the last pixel, so 5 to 9 covers columns 5 to 8.
                // This checks the place, and the count of 4 x 4 = 16 below checks that no pixel is
                // missing.
                QVERIFY(x >= 5 && x <= 8 && y >= 6 && y <= 9);
            }
    QCOMPARE(black, 16);
}

void TestImage::imageShowsItsRasterOneToOne()
{
    auto* image = new TImage(fixture_.form());
    image->setGeometry(30, 40, 204, 404);
    image->Canvas().Brush().SetColor(clBlack);
    // A mark in the last four columns and rows reveals a shift, scaling or cut at the far corner.
    image->Canvas().FillRect({200, 400, 204, 404});
    fixture_.showForm();
    fixture_.form()->repaint();
    QTest::qWait(0);
    // QImage treats pictures of different formats as unequal, so both sides are converted to one.
    const QImage shown = fixture_.form()->grab(QRect(30, 40, 204, 404)).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, image->Picture().convertToFormat(QImage::Format_RGB32));
}

void TestImage::canvasHoldsWhatItsFillsDrew_data()
{
    QTest::addColumn<Fills>("fills");
    const TRect whole{0, 0, 20, 20};
    QTest::newRow("a dot moved on a white ground")
        << Fills{{clWhite, whole}, {clBlack, {0, 0, 4, 4}}, {clWhite, whole}, {clBlack, {6, 8, 10, 12}}};
    QTest::newRow("more marks than are kept, then the ground")
        << Fills{{clBlack, {0, 0, 2, 2}},  {clBlack, {3, 0, 5, 2}},   {clBlack, {6, 0, 8, 2}},
                 {clBlack, {9, 0, 11, 2}}, {clBlack, {12, 0, 14, 2}}, {clWhite, whole}};
    // The second fill makes the whole raster black, so the last must whiten that ground too, not
    // just the marks.
    QTest::newRow("the ground changes colour, then back")
        << Fills{{clBlack, {2, 2, 5, 5}}, {clBlack, whole}, {clWhite, {1, 1, 3, 3}}, {clWhite, whole}};
    QTest::newRow("the ground's colour over part of a mark, then the ground")
        << Fills{{clBlack, {2, 2, 10, 10}}, {clWhite, {4, 4, 6, 6}}, {clWhite, whole}};
    // Only columns and rows 16 to 19 of the mark lie on the raster; the last fill covers it all
    // without matching its bounds.
    QTest::newRow("a mark beyond the edge, then the ground")
        << Fills{{clBlack, {16, 16, 30, 30}}, {clWhite, {-5, -5, 40, 40}}};
}

// Whatever was drawn before, the raster is what a painter would have drawn: the canvas's shortcut for a
// known ground never leaves a drawing behind.
void TestImage::canvasHoldsWhatItsFillsDrew()
{
    QFETCH(Fills, fills);
    TImage image(fixture_.form());
    image.resize(20, 20);
    QImage expected(20, 20, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    for (const Fill& fill : fills) {
        image.Canvas().Brush().SetColor(fill.color);
        image.Canvas().FillRect(fill.rect);
        // A QRect made from two points includes both, hence the -1: {0, 0, 4, 4} becomes (0, 0) to
        // (3, 3).
        painter.fillRect(
            QRect(QPoint(fill.rect.Left, fill.rect.Top), QPoint(fill.rect.Right - 1, fill.rect.Bottom - 1)),
            toQColor(fill.color));
    }
    painter.end();
    QCOMPARE(image.Picture(), expected);
}

// The plan's dot moved: the ground filled again and the dot drawn elsewhere repaint the dot's old and new
// squares alone.
void TestImage::canvasRepaintsOnlyWhatADrawingChanged()
{
    auto* image = new TImage(fixture_.form());
    image->setGeometry(30, 40, 204, 404);
    const auto draw = [image](int x, int y) {
        image->Canvas().Brush().SetColor(clWhite);
        image->Canvas().FillRect(image->ClientRect());
        image->Canvas().Brush().SetColor(clBlack);
        image->Canvas().FillRect({x, y, x + 4, y + 4});
    };
    // Drawn and shown before the filter is installed, so that the first full paint is not
    // recorded.
    draw(0, 0);
    fixture_.showForm();
    QTest::qWait(0);
    PaintRegions regions;
    image->installEventFilter(&regions);
    draw(10, 8);
    QTRY_VERIFY(!regions.painted.isEmpty());
    // Lets a further paint still queued be recorded too, or an extra repaint could go unnoticed.
    QCoreApplication::processEvents();
    // QRegion takes width and height, so these are the dots {0, 0, 4, 4} and {10, 8, 14, 12}.
    QCOMPARE(regions.painted, QRegion(0, 0, 4, 4) + QRegion(10, 8, 4, 4));
}

QTEST_MAIN(TestImage)
#include "tst_image.moc"

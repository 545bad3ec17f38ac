// The floor draws what the console draws: after the same steps its stepped slider shows the same groove and
// thumb on the screen, within a dotted focus frame of its own, and each step repaints the same region, the
// thumb's old and new places, in both.

#include <app/MainUnit.h>
#include <console/Kran.h>
#include <controls/Application.h>
#include <controls/Button.h>
#include <controls/TrackBar.h>

#include "TestSupport.h"
#include "floor/FloorWindow.h"

#include <QTest>

#include <memory>

using namespace TestSupport;

class TestFloor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void floorSliderLooksAsTheConsoles_data();
    void floorSliderLooksAsTheConsoles();
    void aStepRepaintsTheSameRegionInBoth();

private:
    std::unique_ptr<TMainForm> form_;
    std::unique_ptr<FloorWindow> floor_;
};

void TestFloor::initTestCase()
{
    form_ = std::make_unique<TMainForm>();
    MainForm = form_.get();
    form_->DoCreate();
    form_->show();
    Crane->CabinButton->click();
    floor_ = std::make_unique<FloorWindow>();
    floor_->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QVERIFY(QTest::qWaitForWindowExposed(floor_->window.get()));
}

void TestFloor::cleanupTestCase()
{
    form_.reset();
    delete Crane;
    Crane = nullptr;
}

void TestFloor::floorSliderLooksAsTheConsoles_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("at the start") << QList<int>();
    QTest::newRow("three steps right") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right};
    QTest::newRow("five right, one back")
        << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left};
    QTest::newRow("at the end") << QList<int>{Qt::Key_End};
}

void TestFloor::floorSliderLooksAsTheConsoles()
{
    QFETCH(QList<int>, keys);
    QWidget* const ours = Crane->TrolleyBar;
    QWidget* const floor = floor_->slider;
    for (QWidget* slider : {ours, floor}) {
        slider->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(slider->window()));
        slider->setFocus();
        pressKey(slider, Qt::Key_Home);
        for (int key : keys)
            pressKey(slider, key);
        QCoreApplication::processEvents();
    }
    QCOMPARE(floor_->slider->value(), Crane->TrolleyBar->Position());
    const QImage floorShows = onScreen(floor);
    const QImage oursShows = onScreen(ours);
    // The focus frame is each one's own dots; inside it every pixel is the same.
    const QRect inside = floor->rect().adjusted(1, 1, -1, -1);
    QCOMPARE(floorShows.copy(inside), oursShows.copy(inside));
    int dots = 0;
    for (int x = 0; x < floorShows.width(); ++x)
        dots += floorShows.pixel(x, 0) == floor->palette().color(QPalette::WindowText).rgb();
    QVERIFY2(dots > floorShows.width() / 3, qPrintable(QStringLiteral("%1 dots on the top edge").arg(dots)));
}

void TestFloor::aStepRepaintsTheSameRegionInBoth()
{
    QRegion painted[2];
    QWidget* const sliders[2] = {Crane->TrolleyBar, floor_->slider};
    for (int i = 0; i < 2; ++i) {
        QWidget* slider = sliders[i];
        slider->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(slider->window()));
        slider->setFocus();
        pressKey(slider, Qt::Key_Home);
        pressKey(slider, Qt::Key_Right);
        QCoreApplication::processEvents();
        PaintRegions regions;
        slider->installEventFilter(&regions);
        pressKey(slider, Qt::Key_Right);
        QTRY_VERIFY(!regions.painted.isEmpty());
        QCoreApplication::processEvents();
        slider->removeEventFilter(&regions);
        painted[i] = regions.painted;
    }
    // The thumb, 20 pixels long and 15 high, from 2 to 4 pixels along: both places, nothing else.
    QCOMPARE(painted[1], QRegion(2, 5, 22, 15));
    QCOMPARE(painted[0], painted[1]);
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    TestFloor test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_floor.moc"

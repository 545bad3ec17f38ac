// The slider: its defaults, orientation and look, and every input path (keys, the wheel, clicks,
// drags, a screen reader) raising OnChange once, the position already updated, driven through the window.

#include "ControlFixture.h"

#include <controls/Application.h>

#include <controls/Button.h>

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QSet>

using namespace TestSupport;

// Checks TTrackBar as an operator meets it: events go to the form's window, and the test compares
// the slider's position with the number of notifications the fixture counted and the position it
// saw in the last one. Every test function and every data row gets a freshly started fixture, so
// the counts are compared as absolute numbers. Input tests place the slider, show the form and
// only then send events, because the events need a window and the keys a focused slider. The
// remaining tests compare pixels, either of a grabbed slider or of what the window shows.
class TestTrackbar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { substituteMissingFonts(); }
    // QTest calls init and cleanup round each test function, and round each row of a table, so no
    // position or count carries over from one row to the next.
    void init() { fixture_.start(); }
    void cleanup() { fixture_.finish(); }

    void trackBarDefaults();
    void orientationSwapsTheSize();
    void verticalMinimumIsAtTheTop();
    void thumbIsTwentyPixelsLong();
    void trackBarKeys_data();
    void trackBarKeys();
    void holdingAnArrowStepsOnEveryRepeat();
    void grooveClickMovesOnePageTowardsIt_data();
    void grooveClickMovesOnePageTowardsIt();
    void wheelMovesAsTheArrowKeys_data();
    void wheelMovesAsTheArrowKeys();
    void dragNotifiesEveryStepAndTheEnd();
    void screenReaderMovesAsTheKeys_data();
    void screenReaderMovesAsTheKeys();
    void disabledTrackBarTakesNoInput();
    void disabledTrackBarLooksDisabled();
    void thumbFillsItsSlotOverAPlainGroove();
    void trackBarLooksAsItAlwaysHas();
    void focusFrameRunsRoundEachSlider();
    void steppedTrackBarShowsWhatAWholePaintShows_data();
    void steppedTrackBarShowsWhatAWholePaintShows();

private:
    ControlFixture fixture_;
};

void TestTrackbar::trackBarDefaults()
{
    // The slider lives on the stack though the form is its parent: it goes at the end of the scope
    // and takes itself off the form's list of children, so the form does not delete it again.
    TTrackBar bar(fixture_.form());
    QCOMPARE(bar.Position(), 0);
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.Max(), 10);
    QCOMPARE(bar.Orientation(), trHorizontal);
    QCOMPARE(bar.size(), QSize(150, 45));
    QCOMPARE(bar.singleStep(), 1);
    QCOMPARE(bar.pageStep(), 2);
    QCOMPARE(bar.focusPolicy(), Qt::StrongFocus);
    // Asks whether the slider would show along with its form, which can be answered without a
    // window on the screen.
    QVERIFY(bar.isVisibleTo(fixture_.form()));
    bar.SetTickStyle(tsNone);
    QCOMPARE(bar.tickPosition(), QSlider::NoTicks);
}

void TestTrackbar::orientationSwapsTheSize()
{
    TTrackBar bar(fixture_.form());
    // Turning the default 150 by 45 slider swaps its sides. Setting the same orientation again
    // must not swap them back, and moving it sideways must leave the size alone.
    bar.SetOrientation(trVertical);
    QCOMPARE(bar.size(), QSize(45, 150));
    bar.SetOrientation(trVertical);
    QCOMPARE(bar.size(), QSize(45, 150));
    bar.SetLeft(70);
    QCOMPARE(bar.size(), QSize(45, 150));
    QCOMPARE(bar.pos(), QPoint(70, 0));
}

void TestTrackbar::verticalMinimumIsAtTheTop()
{
    TTrackBar* bar = fixture_.makeTrackBar(trVertical);
    fixture_.showForm();
    // At position 0 the thumb sits at the top end; dragging it to the bottom end reaches the maximum.
    QWindow* window = fixture_.form()->windowHandle();
    const int x = bar->width() / 2;
    // Eight pixels from the top lies on the thumb only if position 0 is at the top end. The check
    // for a slider held down then proves that the thumb was caught, since a press on the groove
    // would not start a drag.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(bar, QPoint(x, 8)));
    QVERIFY(bar->isSliderDown());
    // height() - 1 is the last row still inside the slider, the furthest the pointer can be
    // dragged on it.
    QTest::mouseMove(window, inWindow(bar, QPoint(x, bar->height() - 1)));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(bar, QPoint(x, bar->height() - 1)));
    QCOMPARE(bar->Position(), 100);
}

void TestTrackbar::thumbIsTwentyPixelsLong()
{
    TTrackBar* bar = fixture_.makeTrackBar(trHorizontal);
    QCOMPARE(ControlFixture::thumbOf(bar).width(), 20);
}

void TestTrackbar::trackBarKeys_data()
{
    QTest::addColumn<TTrackBarOrientation>("orientation");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("notifications");

    // Both orientations share the same expectations: Right and Down lead to the maximum, Left and
    // Up to the minimum, also where the slider is vertical.
    for (const auto& [orientation, name] : {std::pair{trHorizontal, "horizontal"}, std::pair{trVertical, "vertical"}}) {
        const QByteArray prefix = QByteArray(name) + ": ";
        QTest::newRow(prefix + "Right") << orientation << 50 << int(Qt::Key_Right) << 51 << 1;
        QTest::newRow(prefix + "Down") << orientation << 50 << int(Qt::Key_Down) << 51 << 1;
        QTest::newRow(prefix + "Left") << orientation << 50 << int(Qt::Key_Left) << 49 << 1;
        QTest::newRow(prefix + "Up") << orientation << 50 << int(Qt::Key_Up) << 49 << 1;
        // A page is two positions, so Page Down leads from 50 to 52 and Page Up to 48.
        QTest::newRow(prefix + "Page Down") << orientation << 50 << int(Qt::Key_PageDown) << 52 << 1;
        QTest::newRow(prefix + "Page Up") << orientation << 50 << int(Qt::Key_PageUp) << 48 << 1;
        QTest::newRow(prefix + "Home") << orientation << 50 << int(Qt::Key_Home) << 0 << 1;
        QTest::newRow(prefix + "End") << orientation << 50 << int(Qt::Key_End) << 100 << 1;
        // A key that cannot move the slider any further is still notified once; only keys that
        // mean nothing to a slider raise nothing.
        QTest::newRow(prefix + "Down at the limit") << orientation << 100 << int(Qt::Key_Down) << 100 << 1;
        QTest::newRow(prefix + "Page Up at the limit") << orientation << 0 << int(Qt::Key_PageUp) << 0 << 1;
        // 99 and a page of two would make 101; the position stops at 100, with one notification as
        // for a full step.
        QTest::newRow(prefix + "Page Down one short of the limit")
            << orientation << 99 << int(Qt::Key_PageDown) << 100 << 1;
        // Keys that are no slider's: the position stays and nothing is raised.
        for (const auto& [key, keyName] : {std::pair{Qt::Key_A, "A"}, std::pair{Qt::Key_Space, "Space"},
                                           std::pair{Qt::Key_Return, "Return"}, std::pair{Qt::Key_Delete, "Delete"}})
            QTest::newRow(prefix + keyName) << orientation << 50 << int(key) << 50 << 0;
    }
}

void TestTrackbar::trackBarKeys()
{
    QFETCH(TTrackBarOrientation, orientation);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    QFETCH(int, notifications);

    TTrackBar* bar = fixture_.makeTrackBar(orientation);
    bar->SetPosition(start);
    fixture_.showForm();
    // Keys reach whichever widget has the focus, so the slider must have it before the key is
    // pressed.
    bar->setFocus();
    pressKey(bar, key);
    QCOMPARE(bar->Position(), expected);
    // The count catches a key that is reported twice as well as one that is not reported at all.
    QCOMPARE(fixture_.changes, notifications);
    // positionSeen means something only after a notification, so rows that expect none leave it
    // out.
    if (notifications)
        QCOMPARE(fixture_.positionSeen, expected);
    // Position() and the value of the underlying Qt slider must not drift apart.
    QCOMPARE(bar->value(), expected);
}

// A key held down: the keyboard sends the press again and again, marked as repeats; each is a step.
void TestTrackbar::holdingAnArrowStepsOnEveryRepeat()
{
    TTrackBar* bar = fixture_.makeTrackBar(trHorizontal);
    fixture_.showForm();
    bar->setFocus();
    // One first press and four repeats, each one step from 0, make position 5 and five
    // notifications.
    for (bool repeat : {false, true, true, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
        // The event is built by hand to carry the repeat mark, and it goes to the window so that
        // Qt passes it on to the focused slider.
        QCoreApplication::sendEvent(fixture_.form()->windowHandle(), &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    // Letting the key go must neither move the slider nor add a notification; the counts below are
    // taken after it.
    QCoreApplication::sendEvent(fixture_.form()->windowHandle(), &release);
    QCOMPARE(bar->Position(), 5);
    QCOMPARE(fixture_.changes, 5);
}

void TestTrackbar::grooveClickMovesOnePageTowardsIt_data()
{
    QTest::addColumn<TTrackBarOrientation>("orientation");
    QTest::addColumn<double>("along");  // 0 = the minimum end, 1 = the maximum end
    QTest::addColumn<double>("across"); // 0 and 1 are the slider's two long edges
    QTest::addColumn<int>("expected");
    for (const auto& [orientation, name] : {std::pair{trHorizontal, "horizontal"}, std::pair{trVertical, "vertical"}}) {
        const QByteArray prefix = QByteArray(name) + ": ";
        // All rows start at 50, where the thumb is in the middle: a click beyond it moves one page
        // to 52, a click before it to 48, whatever the distance.
        QTest::newRow(prefix + "on the groove, towards the end") << orientation << 0.9 << 0.5 << 52;
        QTest::newRow(prefix + "on the groove, towards the start") << orientation << 0.1 << 0.5 << 48;
        // The whole breadth of the slider takes clicks, not just the thin groove, so these rows
        // click on its long edges and in its corners.
        QTest::newRow(prefix + "first edge, towards the end") << orientation << 0.7 << 0.0 << 52;
        QTest::newRow(prefix + "second edge, towards the start") << orientation << 0.3 << 1.0 << 48;
        QTest::newRow(prefix + "corner at the start") << orientation << 0.0 << 0.0 << 48;
        QTest::newRow(prefix + "corner at the end") << orientation << 1.0 << 1.0 << 52;
        QTest::newRow(prefix + "beside the thumb") << orientation << 0.56 << 0.0 << 52;
    }
}

void TestTrackbar::grooveClickMovesOnePageTowardsIt()
{
    QFETCH(TTrackBarOrientation, orientation);
    QFETCH(double, along);
    QFETCH(double, across);
    QFETCH(int, expected);

    TTrackBar* bar = fixture_.makeTrackBar(orientation);
    bar->SetPosition(50);
    bar->move(10, 10); // a click at the window's (0, 0) would be taken for one at its centre
    fixture_.showForm();
    const bool horizontal = orientation == trHorizontal;
    // One less than the size, so that a fraction of 1.0 lands on the last pixel and not just
    // outside the slider.
    const int length = (horizontal ? bar->width() : bar->height()) - 1;
    const int thickness = (horizontal ? bar->height() : bar->width()) - 1;
    const QPoint point(int(length * along), int(thickness * across));
    // The point is worked out as (along, across); for a vertical slider the two are swapped into x
    // and y.
    click(bar, horizontal ? point : point.transposed());
    QCOMPARE(bar->Position(), expected);
    QCOMPARE(fixture_.changes, 1);
    QCOMPARE(fixture_.positionSeen, expected);
}

void TestTrackbar::wheelMovesAsTheArrowKeys_data()
{
    QTest::addColumn<TTrackBarOrientation>("orientation");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("notches"); // positive: wheel up
    QTest::addColumn<int>("expected");
    for (const auto& [orientation, name] : {std::pair{trHorizontal, "horizontal"}, std::pair{trVertical, "vertical"}}) {
        const QByteArray prefix = QByteArray(name) + ": ";
        // One notch moves two positions, from 50 to 48, where an arrow key moves one; three
        // notches down lead from 50 to 56.
        QTest::newRow(prefix + "up, towards the minimum") << orientation << 50 << 1 << 48;
        QTest::newRow(prefix + "down, towards the maximum") << orientation << 50 << -1 << 52;
        QTest::newRow(prefix + "three down") << orientation << 50 << -3 << 56;
        QTest::newRow(prefix + "up at the minimum") << orientation << 0 << 1 << 0;
        QTest::newRow(prefix + "down at the maximum") << orientation << 100 << -1 << 100;
    }
}

// Every notch is a notification, at the limits too, as a key is.
void TestTrackbar::wheelMovesAsTheArrowKeys()
{
    QFETCH(TTrackBarOrientation, orientation);
    QFETCH(int, start);
    QFETCH(int, notches);
    QFETCH(int, expected);

    TTrackBar* bar = fixture_.makeTrackBar(orientation);
    bar->SetPosition(start);
    fixture_.showForm();
    // Each notch is an event of its own, so the notifications can be counted one by one; the sign
    // of notches only gives the direction.
    for (int notch = 0; notch < qAbs(notches); ++notch)
        turnWheel(bar, notches > 0 ? 1 : -1);
    QCOMPARE(bar->Position(), expected);
    // One notification per notch, not per position moved, and also where the slider is already at
    // its limit.
    QCOMPARE(fixture_.changes, qAbs(notches));
    QCOMPARE(fixture_.positionSeen, expected);
    QCOMPARE(bar->value(), expected);
}

void TestTrackbar::dragNotifiesEveryStepAndTheEnd()
{
    TTrackBar* bar = fixture_.makeTrackBar(trHorizontal);
    fixture_.showForm();
    QWindow* window = fixture_.form()->windowHandle();
    const int y = bar->height() / 2;
    // At position 0 the thumb lies at the left end and is 20 pixels long, so x = 10 takes hold of
    // it.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(bar, QPoint(10, y)));
    // Read after the press, so the test does not depend on whether the press itself notifies.
    const int afterPress = fixture_.changes;
    QTest::mouseMove(window, inWindow(bar, QPoint(100, y)));
    QVERIFY(bar->Position() > 0);
    // The handler must already have found the new position when it was called, not the one before
    // the move.
    QCOMPARE(fixture_.positionSeen, bar->Position());
    QVERIFY(fixture_.changes > afterPress);
    const int beforeRelease = fixture_.changes;
    const int position = bar->Position();
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(bar, QPoint(100, y)));
    // Releasing adds exactly one notification, although the position no longer changes.
    QCOMPARE(fixture_.changes, beforeRelease + 1);
    QCOMPARE(fixture_.positionSeen, position);
    QCOMPARE(bar->Position(), position);
}

void TestTrackbar::screenReaderMovesAsTheKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("action"); // empty: the value is set
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("notifications");
    const QString none;
    QTest::newRow("value set") << 50 << none << 7 << 7 << 1;
    // Setting the value it already has raises nothing, whereas an action at the limit, in the last
    // row, is still notified once, as a key is.
    QTest::newRow("value set to the present one") << 50 << none << 50 << 50 << 0;
    // Values outside the range are brought to the nearest limit: 500 becomes 100, and -5 in the
    // next row becomes 0.
    QTest::newRow("value beyond the maximum") << 50 << none << 500 << 100 << 1;
    QTest::newRow("value below the minimum") << 50 << none << -5 << 0 << 1;
    QTest::newRow("increase") << 50 << QAccessibleActionInterface::increaseAction() << 0 << 51 << 1;
    QTest::newRow("decrease") << 50 << QAccessibleActionInterface::decreaseAction() << 0 << 49 << 1;
    QTest::newRow("decrease at the minimum") << 0 << QAccessibleActionInterface::decreaseAction() << 0 << 0 << 1;
}

void TestTrackbar::screenReaderMovesAsTheKeys()
{
    QFETCH(int, start);
    QFETCH(QString, action);
    QFETCH(int, value);
    QFETCH(int, expected);
    QFETCH(int, notifications);

    TTrackBar* bar = fixture_.makeTrackBar(trVertical);
    bar->SetPosition(start);
    fixture_.showForm();
    // Qt keeps the accessible interface and owns it, so the test must not delete it.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(reader->role(), QAccessible::Slider);
    if (action.isEmpty()) {
        reader->valueInterface()->setCurrentValue(value);
    } else {
        // A screen reader offers only the actions that are listed, so the name must be there
        // before it is used.
        QVERIFY(reader->actionInterface()->actionNames().contains(action));
        reader->actionInterface()->doAction(action);
    }
    QCOMPARE(bar->Position(), expected);
    // The reader must be told the same position that the slider reports.
    QCOMPARE(reader->valueInterface()->currentValue().toInt(), expected);
    QCOMPARE(fixture_.changes, notifications);
    if (notifications)
        QCOMPARE(fixture_.positionSeen, expected);
}

void TestTrackbar::disabledTrackBarTakesNoInput()
{
    TTrackBar* bar = fixture_.makeTrackBar(trHorizontal);
    bar->SetEnabled(false);
    // A second widget to hold the focus: Tab from the button would reach the slider if a disabled
    // one still took focus.
    auto* button = new TButton(fixture_.form());
    button->move(0, 100);
    fixture_.showForm();
    button->setFocus();
    pressKey(fixture_.form(), Qt::Key_Tab);
    QVERIFY(!bar->hasFocus());
    pressKey(fixture_.form(), Qt::Key_Right);
    // This click and the other attempts all push towards the maximum, so any of them that got
    // through would leave the position above 0.
    click(bar, QPoint(400, bar->height() / 2));
    turnWheel(bar, -1);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(bar);
    reader->valueInterface()->setCurrentValue(30);
    // A disabled slider must not list the action, and calling it regardless must do nothing
    // either.
    QVERIFY(!reader->actionInterface()->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    reader->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(bar->Position(), 0);
    QCOMPARE(fixture_.changes, 0);
}

// Thumb, groove and ticks change colour when the slider is locked, so the operator sees it.
void TestTrackbar::disabledTrackBarLooksDisabled()
{
    TTrackBar* bar = fixture_.makeTrackBar(trVertical);
    bar->SetTickStyle(tsAuto);
    bar->SetMax(10);
    bar->SetPosition(5);
    fixture_.showForm();
    // Position, ticks and size are the same in both grabs, so every differing pixel comes from the
    // change of state.
    const QImage enabled = bar->grab().toImage();
    bar->SetEnabled(false);
    const QImage disabled = bar->grab().toImage();
    // Checked before the loop, which reads both images at the same coordinates.
    QCOMPARE(disabled.size(), enabled.size());
    const QPalette& palette = bar->palette();
    int differing = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < enabled.height(); ++y)
        for (int x = 0; x < enabled.width(); ++x) {
            // The comparison counts as 0 or 1, so this adds up the pixels that changed.
            differing += enabled.pixel(x, y) != disabled.pixel(x, y);
            colours << disabled.pixel(x, y);
        }
    // Asks for a change the eye can see, not a few stray pixels.
    QVERIFY2(differing > 300, qPrintable(QString::number(differing)));
    QVERIFY(colours.contains(palette.color(QPalette::Disabled, QPalette::Highlight).rgb()));  // thumb
    QVERIFY(colours.contains(palette.color(QPalette::Disabled, QPalette::WindowText).rgb())); // ticks
    // No pixel may keep the enabled thumb's colour, which rules out a thumb that is only partly
    // redrawn.
    QVERIFY(!colours.contains(palette.color(QPalette::Normal, QPalette::Highlight).rgb()));
}

// The dotted frame is drawn once for each size and kept: a slider focused after a shorter one of the same
// breadth, as the crane's after the hoist's, still has its frame all the way round.
void TestTrackbar::focusFrameRunsRoundEachSlider()
{
    TTrackBar* shorter = fixture_.makeTrackBar(trVertical);
    TTrackBar* longer = fixture_.makeTrackBar(trVertical);
    longer->SetLeft(100);
    // Only the height differs. The breadth stays as on the first slider, so a kept frame looked up
    // by breadth alone would come out wrong.
    longer->SetHeight(420);
    fixture_.showForm();
    // The order matters: the shorter slider must be painted with its frame before the longer one
    // is.
    for (TTrackBar* bar : {shorter, longer}) {
        bar->setFocus();
        // Focus may arrive only after some events, so this waits for it; the events processed next
        // let the frame be painted before the screen is read.
        QTRY_VERIFY(bar->hasFocus());
        QCoreApplication::processEvents();
        const QImage shown = onScreen(bar);
        const QRgb dot = bar->palette().color(QPalette::WindowText).rgb();
        // Counts the dots in one column, from fromY up to but not including toY.
        auto dotsIn = [&](int x, int fromY, int toY) {
            int dots = 0;
            for (int y = fromY; y < toY; ++y)
                dots += shown.pixel(x, y) == dot;
            return dots;
        };
        // In an image 420 rows high this is row 315, so rows 315 to 419 are searched, the far end
        // that a frame made for a shorter slider may not reach.
        const int lastQuarter = shown.height() * 3 / 4;
        QVERIFY2(dotsIn(0, lastQuarter, shown.height()) > 0 &&
                     dotsIn(shown.width() - 1, lastQuarter, shown.height()) > 0,
                 qPrintable(QStringLiteral("no frame along the last quarter of a slider %1 high").arg(shown.height())));
        int bottom = 0;
        for (int x = 0; x < shown.width(); ++x)
            bottom += shown.pixel(x, shown.height() - 1) == dot;
        QVERIFY2(bottom > 0, "no frame along the bottom");
    }
}

void TestTrackbar::thumbFillsItsSlotOverAPlainGroove()
{
    TTrackBar* bar = fixture_.makeTrackBar(trHorizontal);
    bar->SetPosition(50);
    fixture_.showForm();
    const QImage shown = bar->grab().toImage();
    const QRect thumb = ControlFixture::thumbOf(bar);
    QCOMPARE(thumb.width(), 20);
    // Along the top, middle and bottom rows each pixel of the thumb must be fill or outline; any
    // other colour would mean that the thumb falls short of its slot.
    const QRgb fill = bar->palette().color(QPalette::Highlight).rgb();
    const QRgb outline = bar->palette().color(QPalette::Shadow).rgb();
    for (int x = thumb.left(); x <= thumb.right(); ++x)
        for (int y : {thumb.top(), thumb.center().y(), thumb.bottom()})
            QVERIFY2(shown.pixel(x, y) == fill || shown.pixel(x, y) == outline,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    // The groove reads the same before and after the thumb: no filled range.
    const int y = thumb.center().y();
    // Thirty pixels off either end is clear of the thumb. Some styles colour the part already
    // passed; here both sides must show the same plain base colour.
    QCOMPARE(shown.pixel(thumb.left() - 30, y), shown.pixel(thumb.right() + 30, y));
    QCOMPARE(shown.pixel(thumb.left() - 30, y), bar->palette().color(QPalette::Base).rgb());
}

// Every look of a slider, pixel for pixel as a fixture made with this Qt keeps it: both orientations at the console's
// sizes, enabled or not, focused or not, with ticks or without, at the minimum, the middle and the maximum. The
// horizontal grabs are stacked down the fixture's left, the vertical ones side by side below them.
void TestTrackbar::trackBarLooksAsItAlwaysHas()
{
    TTrackBar* horizontal = fixture_.makeTrackBar(trHorizontal);
    TTrackBar* vertical = fixture_.makeTrackBar(trVertical);
    // Moved clear of the horizontal slider so that the two do not overlap on the form.
    vertical->move(430, 0);
    fixture_.showForm();
    // Two states, two focus settings, two tick styles and three places make 24 looks. At 25 pixels
    // each they fill 600 rows of horizontal grabs and 600 columns of vertical ones, the latter in
    // the 300 rows below.
    QImage looks(600, 900, QImage::Format_RGB32);
    // A new QImage has undefined contents; the parts no grab covers need a fixed colour for the
    // comparison to hold.
    looks.fill(Qt::black);
    QPainter painter(&looks);
    int row = 0;
    for (bool enabled : {true, false})
        for (bool focused : {true, false})
            for (TTickStyle ticks : {tsAuto, tsNone})
                for (int place : {0, 1, 2}) {
                    for (TTrackBar* bar : {horizontal, vertical}) {
                        bar->SetEnabled(enabled);
                        bar->SetTickStyle(ticks);
                        // With a maximum of 100 the places 0, 1 and 2 give positions 0, 50 and
                        // 100.
                        bar->SetPosition(place * bar->Max() / 2);
                        // A disabled widget cannot hold the focus, so for it both focus settings
                        // send the focus to the form; the pair still takes up two places in the
                        // picture.
                        if (focused && enabled)
                            bar->setFocus();
                        else
                            fixture_.form()->setFocus();
                        QCOMPARE(bar->hasFocus(), focused && enabled);
                    }
                    // The same counter gives the horizontal grab its row and the vertical one its
                    // column, so changing the order of the loops would no longer match the stored
                    // picture.
                    painter.drawImage(0, row * 25, horizontal->grab().toImage());
                    painter.drawImage(row * 25, 600, vertical->grab().toImage());
                    ++row;
                }
    // The painter is still in scope below, so it is ended here, before the image is compared.
    painter.end();
    // The looks come from the base style's geometry and palette, which change between Qt's minor versions.
    const QString name =
        QStringLiteral("fixtures/track-bar-looks-qt%1.%2.png").arg(QT_VERSION_MAJOR).arg(QT_VERSION_MINOR);
    const QString path = QFINDTESTDATA(name);
    // A Qt version without a stored picture skips the test, while a picture that is found but
    // cannot be read fails it.
    if (path.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no %1 for this Qt").arg(name)));
    const QImage fixture(path);
    QVERIFY(!fixture.isNull());
    // QImage treats images of different formats as unequal, and a loaded PNG may have another one,
    // so it is converted first.
    QCOMPARE(looks, fixture.convertToFormat(QImage::Format_RGB32));
}

void TestTrackbar::steppedTrackBarShowsWhatAWholePaintShows_data()
{
    QTest::addColumn<TTrackBarOrientation>("orientation");
    QTest::addColumn<int>("key");
    QTest::newRow("horizontal, right") << trHorizontal << int(Qt::Key_Right);
    QTest::newRow("vertical, page down") << trVertical << int(Qt::Key_PageDown);
    // The first End goes to 100 and the next two leave the thumb where it is, so a step without
    // movement is compared too.
    QTest::newRow("horizontal, end") << trHorizontal << int(Qt::Key_End);
}

// A step repaints only the thumb's old and new places: what the screen then shows, focus frame and groove
// included, is what the whole slider painted again shows.
void TestTrackbar::steppedTrackBarShowsWhatAWholePaintShows()
{
    QFETCH(TTrackBarOrientation, orientation);
    QFETCH(int, key);
    TTrackBar* bar = fixture_.makeTrackBar(orientation);
    // Away from the form's corner, the slider's coordinates differ from the window's, so a
    // repainted area that confused the two would show.
    bar->move(37, 61);
    fixture_.showForm();
    bar->setFocus();
    for (int step = 0; step < 3; ++step) {
        pressKey(bar, key);
        // Lets the repaint that the step asked for take place before the screen is read.
        QCoreApplication::processEvents();
        const QImage shown = onScreen(bar);
        // repaint() paints the whole slider at once; the picture of the partial repaint must
        // therefore be taken before it.
        bar->repaint();
        QVERIFY2(shown == onScreen(bar), qPrintable(QStringLiteral("after step %1").arg(step + 1)));
    }
}

// Widgets need a full QApplication, which this main creates before it runs the tests.
QTEST_MAIN(TestTrackbar)
#include "tst_trackbar.moc"

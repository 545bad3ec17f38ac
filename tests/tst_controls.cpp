// The control layer: each promise the console relies on, kept on top of Qt's defaults, driven through the
// window with real key and mouse events.

#include "TestSupport.h"

#include <controls/Application.h>
#include <controls/ApplicationTitle.h>
#include <controls/Button.h>
#include <controls/Edit.h>
#include <controls/ErrorBox.h>
#include <controls/Form.h>
#include <controls/Image.h>
#include <controls/Label.h>
#include <controls/MessageDialog.h>
#include <controls/TrackBar.h>
#include <controls/WrappedText.h>
#include <controls/conversion/Exceptions.h>

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStyleOptionSlider>

#include <stdexcept>

#include <memory>

using namespace TestSupport;

// Builds a fresh window for every test row, puts controls in it, sends them keys, clicks, wheel
// turns and screen reader calls, and checks the position, focus, text, pixels or geometry that
// results. Qt Test calls init() before and cleanup() after each run of a test, and a slot ending
// in _data fills the table its namesake reads with QFETCH. Track bars from makeTrackBar() report
// to countChange(), so changes_ and positionSeen_ tell how often and with what position the bar
// notified. Input that needs focus comes after showForm(), since a window that is not active gives
// none.
class TestControls : public QObject {
    Q_OBJECT

private slots:
    // Runs once, ahead of the first init(), so what it sets up holds for every window. Tests
    // further down compare exact heights taken from the font, such as 21 for an edit and 13 for a
    // label.
    void initTestCase() { substituteMissingFonts(); }
    void init();
    void cleanup();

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

    void buttonPressedByEnterAndSpace_data();
    void buttonPressedByEnterAndSpace();
    void buttonClicksOnAReleaseOverIt();
    void disablingTheFocusedButtonLeavesTheFocusOnTheWindow();
    void enablingTakesNoFocus();

    void imageRasterIsCreatedWhiteOnFirstDrawing();
    void fillRectExcludesRightAndBottom();
    void imageShowsItsRasterOneToOne();

    void editHeightFollowsTheFont();
    void editKeepsTextCursorAndSelectionAcrossItsUndoTrim();
    void editForgetsAllButItsLatestEdits();
    void editKeepsEveryCharacterOfAPaste();
    void editForgetsTheEditsBeforeAHugePaste();
    void editMemoryStaysBoundedOverHugePastes_data();
    void editMemoryStaysBoundedOverHugePastes();
    void labelSizesItselfToItsCaption();
    void labelNamesItsControlForScreenReaders();

    void errorLeavingAHandlerGoesToTheDisplay();
    void titleIsTheFileStem_data();
    void titleIsTheFileStem();
    void fullStopRule_data();
    void fullStopRule();

    void boxShowsPlainTextCentred_data();
    void boxShowsPlainTextCentred();
    void errorBoxShowsTheTypedTextInOrder_data();
    void errorBoxShowsTheTypedTextInOrder();
    void messageDialogWrapsAtHalfTheScreen();
    void boxTextBreaksBetweenWords();
    void messageDialogClosesWith_data();
    void messageDialogClosesWith();
    void messageDialogBlocksTheWindow();
    void messageDialogStaysWithItsWindow();
    void boxEndsAPressGoingOn_data();
    void boxEndsAPressGoingOn();

private:
    // Owns the window and, as their Qt parent, the controls the tests create with new. Controls
    // declared as locals leave the parent when the test returns, before cleanup() destroys the
    // window.
    std::unique_ptr<TForm> form_;
    std::unique_ptr<UnexpectedBoxes> unexpectedBoxes_;
    // Notifications since init(), not changes of value: a key at the limit counts too.
    int changes_ = 0;
    // Starts at -1, which lies outside the 0 to 100 of the bars, so comparing it with an expected
    // position fails if no notification came.
    int positionSeen_ = -1;
    void countChange(TObject* sender);
    TTrackBar* makeTrackBar(TTrackBarOrientation orientation);
    void showForm();
};

namespace {

// A handler object for events, as the console is one.
class Recorder : public TObject {
public:
    int calls = 0;
    void Record(TObject*) { ++calls; }
    // The message reaches the error display as "bad", which errorLeavingAHandlerGoesToTheDisplay()
    // looks for.
    void Fail(TObject*) { throw EConvertError(QStringLiteral("bad")); }
    // A standard exception rather than one of the controls' own; the display must still receive it
    // as an Exception whose message is "plain".
    void FailPlainly(TObject*) { throw std::runtime_error("plain"); }
};

} // namespace

void TestControls::init()
{
    // Created ahead of the window and released after it, so boxes are watched for over the
    // window's whole life.
    unexpectedBoxes_ = std::make_unique<UnexpectedBoxes>();
    form_ = std::make_unique<TForm>();
    // Large enough for the biggest layouts below: a bar 420 wide with a second one beside it at
    // 430, and an image that reaches down to 40 + 404 = 444.
    form_->SetBounds(0, 0, 800, 560);
    // One TestControls object serves all tests and rows, so the counters of the last run must be
    // cleared here.
    changes_ = 0;
    positionSeen_ = -1;
}

void TestControls::cleanup()
{
    // The window goes first, while the watcher still lives, so a box raised during its destruction
    // is seen too.
    form_.reset();
    const QString unexpected = unexpectedBoxes_->seen();
    // Released before the check, because QVERIFY2 leaves the function on failure and would skip
    // anything after it.
    unexpectedBoxes_.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("a box no test expected: ") + unexpected));
}

// Reads the position during the notification, not afterwards, so a bar that notified before
// updating its own position would be caught. The cast holds because makeTrackBar() connects this
// handler to track bars only.
void TestControls::countChange(TObject* sender)
{
    ++changes_;
    positionSeen_ = static_cast<TTrackBar*>(sender)->Position();
}

// Gives a bar of 420 by 25, or 25 by 300 when vertical, that runs from 0 to 100 without ticks and
// reports to countChange(). The window owns it. With a thumb of 20 pixels, the horizontal thumb
// travels 400 pixels, or 4 a step, and the vertical one 280.
TTrackBar* TestControls::makeTrackBar(TTrackBarOrientation orientation)
{
    auto* bar = new TTrackBar(form_.get());
    // Comes before the sizes, since a change of orientation swaps width and height and would turn
    // a size set earlier on its side.
    bar->SetOrientation(orientation);
    if (orientation == trVertical) {
        bar->SetHeight(300);
        bar->SetWidth(25);
    } else {
        bar->SetHeight(25);
        bar->SetWidth(420);
    }
    bar->SetMax(100);
    bar->SetTickStyle(tsNone);
    // Connected after the rest of the setup, so nothing done above can be counted in changes_.
    bar->SetOnChange({this, &TestControls::countChange});
    return bar;
}

void TestControls::showForm()
{
    form_->show();
    form_->activateWindow();
    // Window systems activate a window asynchronously. Without the wait, setFocus() would give no
    // focus yet and key tests would fail at random.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestControls::trackBarDefaults()
{
    // Read straight after construction and without makeTrackBar(), which replaces the size, the
    // maximum and the tick style checked here.
    TTrackBar bar(form_.get());
    QCOMPARE(bar.Position(), 0);
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.Max(), 10);
    QCOMPARE(bar.Orientation(), trHorizontal);
    QCOMPARE(bar.size(), QSize(150, 45));
    QCOMPARE(bar.singleStep(), 1);
    QCOMPARE(bar.pageStep(), 2);
    QCOMPARE(bar.focusPolicy(), Qt::StrongFocus);
    // Asks whether the bar would appear once its window is shown. It must, without a show() of its
    // own.
    QVERIFY(bar.isVisibleTo(form_.get()));
    bar.SetTickStyle(tsNone);
    QCOMPARE(bar.tickPosition(), QSlider::NoTicks);
}

void TestControls::orientationSwapsTheSize()
{
    TTrackBar bar(form_.get());
    bar.SetOrientation(trVertical);
    QCOMPARE(bar.size(), QSize(45, 150));
    // Setting the orientation it already has must not swap again: 45 by 150 stays as it is and
    // does not return to 150 by 45.
    bar.SetOrientation(trVertical);
    QCOMPARE(bar.size(), QSize(45, 150));
    bar.SetLeft(70);
    QCOMPARE(bar.size(), QSize(45, 150));
    QCOMPARE(bar.pos(), QPoint(70, 0));
}

void TestControls::verticalMinimumIsAtTheTop()
{
    TTrackBar* bar = makeTrackBar(trVertical);
    showForm();
    // At position 0 the thumb sits at the top end; dragging it to the bottom end reaches the maximum.
    QWindow* window = form_->windowHandle();
    const int x = bar->width() / 2;
    // Eight pixels from the top is within a thumb of 20 pixels standing at that end. A plain Qt
    // slider has its minimum at the bottom, so there the same press would land on the groove.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(bar, QPoint(x, 8)));
    // Proves the press took hold of the thumb; a press on the groove would page instead and the
    // drag would mean nothing.
    QVERIFY(bar->isSliderDown());
    // The thumb is held 8 pixels from its top, so the pointer at 299 asks for a top of 291, past
    // the last possible 280, and the position stops at the maximum.
    QTest::mouseMove(window, inWindow(bar, QPoint(x, bar->height() - 1)));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(bar, QPoint(x, bar->height() - 1)));
    QCOMPARE(bar->Position(), 100);
}

void TestControls::thumbIsTwentyPixelsLong()
{
    TTrackBar* bar = makeTrackBar(trHorizontal);
    QStyleOptionSlider option;
    // initFrom() fills in only what is common to all widgets, so the orientation and the range
    // that the style needs for a slider are set by hand.
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.maximum = 100;
    QCOMPARE(bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar).width(), 20);
}

void TestControls::trackBarKeys_data()
{
    QTest::addColumn<TTrackBarOrientation>("orientation");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");

    // The same expectations serve both orientations: Right and Down raise the position, Left and
    // Up lower it, whichever way the bar lies. An arrow moves by 1 and a page key by 2.
    for (const auto& [orientation, name] : {std::pair{trHorizontal, "horizontal"}, std::pair{trVertical, "vertical"}}) {
        const QByteArray prefix = QByteArray(name) + ": ";
        QTest::newRow(prefix + "Right") << orientation << 50 << int(Qt::Key_Right) << 51;
        QTest::newRow(prefix + "Down") << orientation << 50 << int(Qt::Key_Down) << 51;
        QTest::newRow(prefix + "Left") << orientation << 50 << int(Qt::Key_Left) << 49;
        QTest::newRow(prefix + "Up") << orientation << 50 << int(Qt::Key_Up) << 49;
        QTest::newRow(prefix + "Page Down") << orientation << 50 << int(Qt::Key_PageDown) << 52;
        QTest::newRow(prefix + "Page Up") << orientation << 50 << int(Qt::Key_PageUp) << 48;
        QTest::newRow(prefix + "Home") << orientation << 50 << int(Qt::Key_Home) << 0;
        QTest::newRow(prefix + "End") << orientation << 50 << int(Qt::Key_End) << 100;
        QTest::newRow(prefix + "Down at the limit") << orientation << 100 << int(Qt::Key_Down) << 100;
        QTest::newRow(prefix + "Page Up at the limit") << orientation << 0 << int(Qt::Key_PageUp) << 0;
        // A page is cut at the limit: 99 + 2 would be 101, so the bar stops at 100.
        QTest::newRow(prefix + "Page Down one short of the limit") << orientation << 99 << int(Qt::Key_PageDown) << 100;
    }
}

void TestControls::trackBarKeys()
{
    QFETCH(TTrackBarOrientation, orientation);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);

    TTrackBar* bar = makeTrackBar(orientation);
    // Setting the position from code must not notify. The count of exactly 1 below belongs to the
    // key alone.
    bar->SetPosition(start);
    showForm();
    bar->setFocus();
    pressKey(bar, key);
    QCOMPARE(bar->Position(), expected);
    // One notification for a key even where the bar cannot move: Down at 100 leaves 100 and still
    // counts.
    QCOMPARE(changes_, 1);
    QCOMPARE(positionSeen_, expected);
    // Qt's own value must agree with Position(), so a vertical bar cannot reach its direction by
    // keeping a mirrored value underneath.
    QCOMPARE(bar->value(), expected);
}

// A key held down: the keyboard sends the press again and again, marked as repeats; each is a step.
void TestControls::holdingAnArrowStepsOnEveryRepeat()
{
    TTrackBar* bar = makeTrackBar(trHorizontal);
    showForm();
    bar->setFocus();
    for (bool repeat : {false, true, true, true, true}) {
        // Sent to the native window, as a keyboard's events are, which passes them on to the
        // widget with the focus. The last argument marks a repeat: one first press and four
        // repeats make 5 steps from 0.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
        // sendEvent() delivers before it returns, so the event can live on the stack and no
        // waiting is needed.
        QCoreApplication::sendEvent(form_->windowHandle(), &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(form_->windowHandle(), &release);
    QCOMPARE(bar->Position(), 5);
    QCOMPARE(changes_, 5);
}

void TestControls::grooveClickMovesOnePageTowardsIt_data()
{
    QTest::addColumn<TTrackBarOrientation>("orientation");
    QTest::addColumn<double>("along");  // 0 = the minimum end, 1 = the maximum end
    QTest::addColumn<double>("across"); // 0 and 1 are the slider's two long edges
    QTest::addColumn<int>("expected");
    // Positions along and across are fractions, so one table fits both shapes. The bar starts at
    // 50 and each click moves it one page of 2, to 52 or 48, however far away the click lands.
    for (const auto& [orientation, name] : {std::pair{trHorizontal, "horizontal"}, std::pair{trVertical, "vertical"}}) {
        const QByteArray prefix = QByteArray(name) + ": ";
        QTest::newRow(prefix + "on the groove, towards the end") << orientation << 0.9 << 0.5 << 52;
        QTest::newRow(prefix + "on the groove, towards the start") << orientation << 0.1 << 0.5 << 48;
        QTest::newRow(prefix + "first edge, towards the end") << orientation << 0.7 << 0.0 << 52;
        QTest::newRow(prefix + "second edge, towards the start") << orientation << 0.3 << 1.0 << 48;
        QTest::newRow(prefix + "corner at the start") << orientation << 0.0 << 0.0 << 48;
        QTest::newRow(prefix + "corner at the end") << orientation << 1.0 << 1.0 << 52;
        // Just past the thumb. Horizontally 0.56 of 419 is pixel 234, while the thumb at position
        // 50 covers 200 to 219; vertically 0.56 of 299 is 167, past a thumb at 140 to 159. Being
        // on the long edge, it also shows that the full thickness takes clicks.
        QTest::newRow(prefix + "beside the thumb") << orientation << 0.56 << 0.0 << 52;
    }
}

void TestControls::grooveClickMovesOnePageTowardsIt()
{
    QFETCH(TTrackBarOrientation, orientation);
    QFETCH(double, along);
    QFETCH(double, across);
    QFETCH(int, expected);

    TTrackBar* bar = makeTrackBar(orientation);
    // The middle leaves room for a page either way, so neither limit can hide a step in the wrong
    // direction.
    bar->SetPosition(50);
    bar->move(10, 10); // a click at the window's (0, 0) would be taken for one at its centre
    showForm();
    const bool horizontal = orientation == trHorizontal;
    // One less than the size, so that the fraction 1 gives the last pixel inside the bar and not
    // the first one outside.
    const int length = (horizontal ? bar->width() : bar->height()) - 1;
    const int thickness = (horizontal ? bar->height() : bar->width()) - 1;
    const QPoint point(int(length * along), int(thickness * across));
    // The point is worked out as along and across; for a vertical bar the two are swapped into x
    // and y.
    click(bar, horizontal ? point : point.transposed());
    QCOMPARE(bar->Position(), expected);
    QCOMPARE(changes_, 1);
    QCOMPARE(positionSeen_, expected);
}

void TestControls::wheelMovesAsTheArrowKeys_data()
{
    QTest::addColumn<TTrackBarOrientation>("orientation");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("notches"); // positive: wheel up
    QTest::addColumn<int>("expected");
    // Wheel up lowers the position and wheel down raises it, 2 for each notch: three notches down
    // take 50 to 56.
    for (const auto& [orientation, name] : {std::pair{trHorizontal, "horizontal"}, std::pair{trVertical, "vertical"}}) {
        const QByteArray prefix = QByteArray(name) + ": ";
        QTest::newRow(prefix + "up, towards the minimum") << orientation << 50 << 1 << 48;
        QTest::newRow(prefix + "down, towards the maximum") << orientation << 50 << -1 << 52;
        QTest::newRow(prefix + "three down") << orientation << 50 << -3 << 56;
        QTest::newRow(prefix + "up at the minimum") << orientation << 0 << 1 << 0;
        QTest::newRow(prefix + "down at the maximum") << orientation << 100 << -1 << 100;
    }
}

// Every notch is a notification, at the limits too, as a key is.
void TestControls::wheelMovesAsTheArrowKeys()
{
    QFETCH(TTrackBarOrientation, orientation);
    QFETCH(int, start);
    QFETCH(int, notches);
    QFETCH(int, expected);

    TTrackBar* bar = makeTrackBar(orientation);
    bar->SetPosition(start);
    showForm();
    // One event per notch, so that the notifications can be counted against the notches: three
    // notches must give three, not one for the whole turn.
    for (int notch = 0; notch < qAbs(notches); ++notch)
        turnWheel(bar, notches > 0 ? 1 : -1);
    QCOMPARE(bar->Position(), expected);
    QCOMPARE(changes_, qAbs(notches));
    QCOMPARE(positionSeen_, expected);
    QCOMPARE(bar->value(), expected);
}

void TestControls::dragNotifiesEveryStepAndTheEnd()
{
    TTrackBar* bar = makeTrackBar(trHorizontal);
    showForm();
    QWindow* window = form_->windowHandle();
    const int y = bar->height() / 2;
    // At position 0 the thumb covers the first 20 pixels, so x = 10 takes hold of it.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(bar, QPoint(10, y)));
    // Kept apart so that a notification from the press itself could not pass for one from the
    // drag.
    const int afterPress = changes_;
    // The pointer goes 90 pixels of the 400 the thumb can travel, about 22 steps of the 100.
    QTest::mouseMove(window, inWindow(bar, QPoint(100, y)));
    QVERIFY(bar->Position() > 0);
    QCOMPARE(positionSeen_, bar->Position());
    QVERIFY(changes_ > afterPress);
    const int beforeRelease = changes_;
    const int position = bar->Position();
    // Released where the pointer already is, so the position cannot change and the one further
    // notification can only mean the end of the drag.
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(bar, QPoint(100, y)));
    QCOMPARE(changes_, beforeRelease + 1);
    QCOMPARE(positionSeen_, position);
    QCOMPARE(bar->Position(), position);
}

void TestControls::screenReaderMovesAsTheKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("action"); // empty: the value is set
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("notifications");
    const QString none;
    QTest::newRow("value set") << 50 << none << 7 << 7 << 1;
    // Setting the value it already has is no event, unlike a key or a step action at the limit.
    QTest::newRow("value set to the present one") << 50 << none << 50 << 50 << 0;
    // Values outside the range are cut to it, 500 to 100 and -5 to 0, and notify once like any
    // other change.
    QTest::newRow("value beyond the maximum") << 50 << none << 500 << 100 << 1;
    QTest::newRow("value below the minimum") << 50 << none << -5 << 0 << 1;
    QTest::newRow("increase") << 50 << QAccessibleActionInterface::increaseAction() << 0 << 51 << 1;
    QTest::newRow("decrease") << 50 << QAccessibleActionInterface::decreaseAction() << 0 << 49 << 1;
    // The step actions behave as the arrow keys do: one notification though the position stays at
    // 0.
    QTest::newRow("decrease at the minimum") << 0 << QAccessibleActionInterface::decreaseAction() << 0 << 0 << 1;
}

void TestControls::screenReaderMovesAsTheKeys()
{
    QFETCH(int, start);
    QFETCH(QString, action);
    QFETCH(int, value);
    QFETCH(int, expected);
    QFETCH(int, notifications);

    TTrackBar* bar = makeTrackBar(trVertical);
    bar->SetPosition(start);
    showForm();
    // Qt keeps and owns the interface, so it is not deleted here.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(reader->role(), QAccessible::Slider);
    if (action.isEmpty()) {
        reader->valueInterface()->setCurrentValue(value);
    } else {
        // The action must be offered by name before it is used, since a screen reader chooses from
        // this list.
        QVERIFY(reader->actionInterface()->actionNames().contains(action));
        reader->actionInterface()->doAction(action);
    }
    QCOMPARE(bar->Position(), expected);
    QCOMPARE(reader->valueInterface()->currentValue().toInt(), expected);
    QCOMPARE(changes_, notifications);
    // Without a notification positionSeen_ still holds -1, so it can be compared only when one was
    // expected.
    if (notifications)
        QCOMPARE(positionSeen_, expected);
}

void TestControls::disabledTrackBarTakesNoInput()
{
    TTrackBar* bar = makeTrackBar(trHorizontal);
    bar->SetEnabled(false);
    // A second place for the focus, so that Tab has somewhere to start from and the disabled bar
    // is one it must pass over.
    auto* button = new TButton(form_.get());
    button->move(0, 100);
    showForm();
    button->setFocus();
    pressKey(form_.get(), Qt::Key_Tab);
    QVERIFY(!bar->hasFocus());
    // This key and the inputs after it would all raise the position of an enabled bar. Starting
    // from 0, any one that got through would show, not be swallowed by the limit.
    pressKey(form_.get(), Qt::Key_Right);
    click(bar, QPoint(400, bar->height() / 2));
    turnWheel(bar, -1);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(bar);
    reader->valueInterface()->setCurrentValue(30);
    QVERIFY(!reader->actionInterface()->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    // Carried out although it is not on offer, since a client may call an action without reading
    // the list first.
    reader->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(bar->Position(), 0);
    QCOMPARE(changes_, 0);
}

// Thumb, groove and ticks change colour when the slider is locked, so the operator sees it.
void TestControls::disabledTrackBarLooksDisabled()
{
    TTrackBar* bar = makeTrackBar(trVertical);
    bar->SetTickStyle(tsAuto);
    bar->SetMax(10);
    bar->SetPosition(5);
    showForm();
    // Taken before the bar is disabled: the two pictures differ in nothing but that state.
    const QImage enabled = bar->grab().toImage();
    bar->SetEnabled(false);
    const QImage disabled = bar->grab().toImage();
    QCOMPARE(disabled.size(), enabled.size());
    // Colours are asked for by group below, so it does not matter that the bar is disabled when
    // its palette is read.
    const QPalette& palette = bar->palette();
    int differing = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < enabled.height(); ++y)
        for (int x = 0; x < enabled.width(); ++x) {
            // The comparison counts as 1 or 0, so this sums the pixels that changed.
            differing += enabled.pixel(x, y) != disabled.pixel(x, y);
            colours << disabled.pixel(x, y);
        }
    QVERIFY2(differing > 300, qPrintable(QString::number(differing)));
    QVERIFY(colours.contains(palette.color(QPalette::Disabled, QPalette::Highlight).rgb()));  // thumb
    QVERIFY(colours.contains(palette.color(QPalette::Disabled, QPalette::WindowText).rgb())); // ticks
    // No pixel may keep the thumb colour of an enabled bar; a partly greyed thumb would still look
    // usable.
    QVERIFY(!colours.contains(palette.color(QPalette::Normal, QPalette::Highlight).rgb()));
}

void TestControls::thumbFillsItsSlotOverAPlainGroove()
{
    TTrackBar* bar = makeTrackBar(trHorizontal);
    bar->SetPosition(50);
    showForm();
    const QImage shown = bar->grab().toImage();
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.maximum = 100;
    // Must equal the position set above, or the style would give the rectangle of a thumb standing
    // elsewhere.
    option.sliderPosition = 50;
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
    QCOMPARE(thumb.width(), 20);
    const QRgb fill = bar->palette().color(QPalette::Highlight).rgb();
    const QRgb outline = bar->palette().color(QPalette::Shadow).rgb();
    // Tests each column of the thumb at its top, middle and bottom row. Every pixel must be fill
    // or outline, so a thumb drawn smaller than the 20 pixels that react to the mouse would leave
    // groove or background showing.
    for (int x = thumb.left(); x <= thumb.right(); ++x)
        for (int y : {thumb.top(), thumb.center().y(), thumb.bottom()})
            QVERIFY2(shown.pixel(x, y) == fill || shown.pixel(x, y) == outline,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    // The groove reads the same before and after the thumb: no filled range.
    const int y = thumb.center().y();
    // Thirty pixels clear of the thumb on either side, columns 170 and 249 for a thumb at 200 to
    // 219. A style that fills the range already passed would colour the left one differently.
    QCOMPARE(shown.pixel(thumb.left() - 30, y), shown.pixel(thumb.right() + 30, y));
    QCOMPARE(shown.pixel(thumb.left() - 30, y), bar->palette().color(QPalette::Base).rgb());
}

// Every look of a slider, pixel for pixel as a fixture made with this Qt keeps it: both orientations at the console's
// sizes, enabled or not, focused or not, with ticks or without, at the minimum, the middle and the maximum. The
// horizontal grabs are stacked down the fixture's left, the vertical ones side by side below them.
void TestControls::trackBarLooksAsItAlwaysHas()
{
    TTrackBar* horizontal = makeTrackBar(trHorizontal);
    TTrackBar* vertical = makeTrackBar(trVertical);
    // Clear of the horizontal bar, which ends at 420, so neither is drawn over the other.
    vertical->move(430, 0);
    showForm();
    // The loops give 2 x 2 x 2 x 3 = 24 looks. Horizontal grabs 25 high fill the first 24 x 25 =
    // 600 rows; vertical grabs 25 wide fill the 600 columns and take the last 300 rows.
    QImage looks(600, 900, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the area to the right of the horizontal grabs is
    // never painted, so without this the comparison would vary from run to run.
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
                        // With a maximum of 100 this gives the positions 0, 50 and 100.
                        bar->SetPosition(place * bar->Max() / 2);
                        if (focused && enabled)
                            bar->setFocus();
                        else
                            form_->setFocus();
                        QCOMPARE(bar->hasFocus(), focused && enabled);
                    }
                    painter.drawImage(0, row * 25, horizontal->grab().toImage());
                    painter.drawImage(row * 25, 600, vertical->grab().toImage());
                    ++row;
                }
    // The painter must let go of the image before it is compared.
    painter.end();
    // The looks come from the base style's geometry and palette, which change between Qt's minor versions.
    const QString name =
        QStringLiteral("fixtures/track-bar-looks-qt%1.%2.png").arg(QT_VERSION_MAJOR).arg(QT_VERSION_MINOR);
    // Comes back empty when there is no such file, and the test is then skipped, not failed.
    const QString path = QFINDTESTDATA(name);
    if (path.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no %1 for this Qt").arg(name)));
    const QImage fixture(path);
    QVERIFY(!fixture.isNull());
    // Images of different formats do not compare equal, and a loaded PNG need not be RGB32, so the
    // fixture is converted to the format of the drawn image.
    QCOMPARE(looks, fixture.convertToFormat(QImage::Format_RGB32));
}

void TestControls::buttonPressedByEnterAndSpace_data() { addKeyRows(pressingKeys); }

void TestControls::buttonPressedByEnterAndSpace()
{
    QFETCH(int, key);
    Recorder recorder;
    auto* first = new TButton(form_.get());
    auto* second = new TButton(form_.get());
    second->move(0, 40);
    // The first button is there to catch a key that goes astray: its handler throws and counts
    // nothing, so calls would stay at 0.
    first->SetOnClick({&recorder, &Recorder::Fail});
    second->SetOnClick({&recorder, &Recorder::Record});
    showForm();
    second->setFocus();
    pressKey(second, key);
    QCOMPARE(recorder.calls, 1);
    QCOMPARE(second->height(), 25);
}

// A click is a press and a release over the button: pressed, then let go elsewhere, it does nothing.
void TestControls::buttonClicksOnAReleaseOverIt()
{
    Recorder recorder;
    auto* button = new TButton(form_.get());
    button->SetOnClick({&recorder, &Recorder::Record});
    showForm();
    QWindow* window = form_->windowHandle();
    const QPoint over = inWindow(button, button->rect().center());
    // A hundred pixels below the centre of a button 25 high is well outside it. The pressed button
    // keeps the mouse, so it still gets the move and the release and must decide that they make no
    // click.
    const QPoint away = over + QPoint(0, 100);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, over);
    QCOMPARE(recorder.calls, 0);
    QTest::mouseMove(window, away);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, away);
    QCOMPARE(recorder.calls, 0);
    // An ordinary click must work afterwards: the abandoned press may leave nothing behind.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, over);
    QCOMPARE(recorder.calls, 1);
}

void TestControls::disablingTheFocusedButtonLeavesTheFocusOnTheWindow()
{
    auto* first = new TButton(form_.get());
    auto* second = new TButton(form_.get());
    auto* third = new TButton(form_.get());
    second->move(0, 40);
    third->move(0, 80);
    showForm();
    second->setFocus();
    // Qt by itself would pass the focus on to another control, where the next Space would press a
    // button nobody chose. Here the window takes it.
    second->SetEnabled(false);
    QCOMPARE(QApplication::focusWidget(), form_.get());
    // From the window Tab goes to the first control and Shift+Tab, below, to the last, so the
    // second button is passed over from both sides.
    pressKey(form_.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), first);
    second->setFocus(); // refused: disabled
    form_->setFocus();
    pressKey(form_.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), third);
}

void TestControls::enablingTakesNoFocus()
{
    auto* first = new TButton(form_.get());
    auto* second = new TButton(form_.get());
    second->SetEnabled(false);
    showForm();
    first->setFocus();
    second->SetEnabled(true);
    QCOMPARE(QApplication::focusWidget(), first);
}

void TestControls::imageRasterIsCreatedWhiteOnFirstDrawing()
{
    TImage image(form_.get());
    image.resize(204, 404);
    // There is no raster until something asks for the canvas, while the client rectangle already
    // follows the size of the control.
    QVERIFY(image.Picture().isNull());
    QCOMPARE(image.ClientRect().Right, 204);
    QCOMPARE(image.ClientRect().Bottom, 404);
    // Asking for the canvas is enough to create the raster; nothing has to be drawn on it.
    image.Canvas();
    QCOMPARE(image.Picture().size(), QSize(204, 404));
    // The raster keeps the size it was created with: the control becomes 300 by 300, the picture
    // stays 204 by 404.
    image.resize(300, 300);
    image.Canvas().FillRect(image.ClientRect());
    QCOMPARE(image.Picture().size(), QSize(204, 404));
    // Row 403 lies below the 300 rows just filled, so its white comes from the creation of the
    // raster and not from FillRect().
    QCOMPARE(image.Picture().pixelColor(203, 403), QColor(Qt::white));
}

void TestControls::fillRectExcludesRightAndBottom()
{
    TImage image(form_.get());
    image.resize(20, 20);
    image.Canvas().Brush().SetColor(clBlack);
    // Left 5, top 6, right 9, bottom 10: columns 5 to 8 and rows 6 to 9 are painted, 4 x 4 = 16
    // pixels.
    image.Canvas().FillRect({5, 6, 9, 10});
    const QImage& raster = image.Picture();
    int black = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (raster.pixelColor(x, y) == Qt::black) {
                ++black;
                QVERIFY(x >= 5 && x <= 8 && y >= 6 && y <= 9);
            }
    // The loop shows that nothing outside was painted; the count shows that nothing inside was
    // missed.
    QCOMPARE(black, 16);
}

void TestControls::imageShowsItsRasterOneToOne()
{
    auto* image = new TImage(form_.get());
    image->setGeometry(30, 40, 204, 404);
    image->Canvas().Brush().SetColor(clBlack);
    // A black square of 4 by 4 in the far corner. Scaling, or a shift by a single pixel, would
    // move or cut it.
    image->Canvas().FillRect({200, 400, 204, 404});
    showForm();
    form_->repaint();
    QTest::qWait(0);
    // Both sides are brought to one format, so only the colours of the pixels are compared.
    const QImage shown = form_->grab(QRect(30, 40, 204, 404)).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, image->Picture().convertToFormat(QImage::Format_RGB32));
}

void TestControls::editHeightFollowsTheFont()
{
    QFont font = windowFont();
    // Set before the edit is created, which takes its font from the window as a child does.
    form_->setFont(font);
    TEdit edit(form_.get());
    // The font's 13 pixels of height plus the 8 that the check after the change of font adds.
    QCOMPARE(edit.height(), 21);
    QVERIFY(edit.hasFrame());
    QVERIFY(edit.Text().isEmpty());
    QCOMPARE(edit.palette().color(QPalette::Base), toQColor(clWindow));
    font.setPointSize(16);
    // Reaches the edit through its parent. The height must follow by itself, with no call on the
    // edit.
    form_->setFont(font);
    QCOMPARE(edit.height(), edit.fontMetrics().height() + 8);
    QVERIFY(edit.height() > 21);
}

// The edit box trims its undo history every hundred edits; typing goes on where it was.
void TestControls::editKeepsTextCursorAndSelectionAcrossItsUndoTrim()
{
    auto* edit = new TEdit(form_.get());
    showForm();
    edit->setFocus();
    // Follows the cursor through 250 keys. After 98 characters Home and Right put it at 1, and 101
    // more bring it to 102. Shift+Left selects one character, which the next key replaces, leaving
    // the cursor at 102; the last 50 bring it to 152. One replacement makes the length 249.
    for (int typed = 0; typed < 250; ++typed) {
        typeText(edit, QStringLiteral("x"));
        // Moves the cursor off the end shortly before the hundredth character, so a trim that put
        // it back at the end would be noticed.
        if (typed == 97) {
            pressKey(edit, Qt::Key_Home);
            pressKey(edit, Qt::Key_Right);
        }
        // Leaves a selection standing for the two hundredth character to replace; were it lost,
        // that key would insert and the length would be 250.
        if (typed == 198)
            pressKey(edit, Qt::Key_Left, Qt::ShiftModifier);
    }
    QCOMPARE(edit->Text().size(), 249); // the last key replaced the one selected
    QCOMPARE(edit->cursorPosition(), 152);
    // Two steps back from 152 select 150 and 151, which shows that the selection still grows from
    // the right place after the trims.
    pressKey(edit, Qt::Key_Left, Qt::ShiftModifier);
    pressKey(edit, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(edit->selectedText(), QStringLiteral("xx"));
    QCOMPARE(edit->selectionStart(), 150);
}

// Its undo history holds the edits since the last trim only: the memory it takes stays bounded.
void TestControls::editForgetsAllButItsLatestEdits()
{
    auto* edit = new TEdit(form_.get());
    showForm();
    edit->setFocus();
    typeText(edit, QString(250, QLatin1Char('x')));
    // More undos than there were edits, so the history is surely used up: only the 50 since the
    // last trim can be taken back, from 250 to 200.
    for (int undo = 0; undo < 300; ++undo)
        pressKey(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->Text().size(), 200); // trimmed after the 100th and the 200th edit
}

// No limit of its own: a paste longer than Qt's default maximum is kept whole, and copied back whole.
void TestControls::editKeepsEveryCharacterOfAPaste()
{
    auto* edit = new TEdit(form_.get());
    showForm();
    edit->setFocus();
    // 32767 is QLineEdit's default maximum. The five characters beyond it differ from the zeros
    // before them, so a cut or garbled tail cannot look right.
    const QString pasted = QString(32767, QLatin1Char('0')) + QStringLiteral("20000");
    QGuiApplication::clipboard()->setText(pasted);
    pressKey(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->Text(), pasted);
    // Emptied so that the text read back below can only come from the edit's own copy.
    QGuiApplication::clipboard()->clear();
    pressKey(edit, Qt::Key_A, Qt::ControlModifier);
    pressKey(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), pasted);
}

// The history is trimmed by the characters it holds too: a few huge pastes cannot pile up in it.
void TestControls::editForgetsTheEditsBeforeAHugePaste()
{
    auto* edit = new TEdit(form_.get());
    showForm();
    edit->setFocus();
    const QString first(40000, QLatin1Char('x'));
    const QString second(40000, QLatin1Char('y'));
    // Each paste replaces the whole text. The first adds 40000 characters; the second removes
    // those and adds 40000 more.
    for (const QString& pasted : {first, second}) {
        QGuiApplication::clipboard()->setText(pasted);
        pressKey(edit, Qt::Key_A, Qt::ControlModifier);
        pressKey(edit, Qt::Key_V, Qt::ControlModifier);
    }
    for (int undo = 0; undo < 5; ++undo)
        pressKey(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->Text(), second); // 120000 characters changed: trimmed after the second paste
}

void TestControls::editMemoryStaysBoundedOverHugePastes_data()
{
    QTest::addColumn<bool>("sameText");
    QTest::newRow("a different text each time") << false;
    QTest::newRow("the same text over itself") << true; // looks like no change, though Qt records it all
}

// Pastes of 32767 characters, each over the last: the history they leave takes a few MB at most (with no
// bound but the count of edits, 30 took 40 MB).
void TestControls::editMemoryStaysBoundedOverHugePastes()
{
    QFETCH(bool, sameText);
    auto* edit = new TEdit(form_.get());
    showForm();
    edit->setFocus();
    // Taken once the window is up and the edit has the focus, so that the memory for showing them
    // is not charged to the pastes.
    const qint64 before = heapInUseKilobytes();
    if (before < 0)
        QSKIP("no reading of the heap in use on this C library");
    for (int paste = 0; paste < 30; ++paste) {
        // The texts alternate between y and x, or are all y when the row asks for the same text.
        QGuiApplication::clipboard()->setText(QString(32767, QLatin1Char(paste % 2 && !sameText ? 'x' : 'y')));
        pressKey(edit, Qt::Key_A, Qt::ControlModifier);
        pressKey(edit, Qt::Key_V, Qt::ControlModifier);
    }
    // The clipboard holds its own copy of the last paste, which must not count as memory of the
    // edit.
    QGuiApplication::clipboard()->clear();
    const qint64 growth = heapInUseKilobytes() - before;
    QVERIFY2(growth < 4096, qPrintable(QStringLiteral("grew by %1 kB").arg(growth)));
}

void TestControls::labelSizesItselfToItsCaption()
{
    form_->setFont(windowFont());
    TLabel label(form_.get());
    label.SetTop(8);
    label.SetLeft(135);
    const QString caption = QStringLiteral("Механнизм перемещения тележки");
    // The position was set before the caption, so the geometry below also shows that resizing
    // leaves the top left corner where it was.
    label.SetCaption(caption);
    QCOMPARE(label.geometry(), QRect(135, 8, label.fontMetrics().size(Qt::TextSingleLine, caption).width(), 13));
    label.SetCaption(QStringLiteral("<b>x</b>"));
    QCOMPARE(label.textFormat(), Qt::PlainText);
    // As wide as the eight characters of the markup themselves, not as a single bold x.
    QCOMPARE(label.width(), label.fontMetrics().size(Qt::TextSingleLine, QStringLiteral("<b>x</b>")).width());
    QCOMPARE(label.focusPolicy(), Qt::NoFocus);
    QVERIFY(label.autoFillBackground());
    QCOMPARE(label.palette().color(QPalette::Window), toQColor(clBtnFace));
}

// A label that names a control names it to screen readers too, and renames it with its caption.
void TestControls::labelNamesItsControlForScreenReaders()
{
    TLabel label(form_.get());
    auto* edit = new TEdit(form_.get());
    label.SetCaption(QStringLiteral("Масса груза"));
    label.SetFocusControl(edit);
    QCOMPARE(edit->accessibleName(), QStringLiteral("Масса груза"));
    // The name is not just copied once when the two are joined: a later caption must reach the
    // control as well.
    label.SetCaption(QStringLiteral("Масса"));
    QCOMPARE(edit->accessibleName(), QStringLiteral("Масса"));
    // Asked through the accessibility interface too, which is the way a screen reader gets the
    // name.
    QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), QStringLiteral("Масса"));
    QCOMPARE(label.buddy(), edit);
}

void TestControls::errorLeavingAHandlerGoesToTheDisplay()
{
    QStringList shown;
    // The display is shared by the whole program and the lambda refers to a local list, so the
    // previous one is kept to be put back.
    const TErrorDisplay previous = setErrorDisplay([&shown](const Exception& error) { shown << error.message(); });
    Recorder recorder;
    auto* failing = new TButton(form_.get());
    auto* plain = new TButton(form_.get());
    auto* working = new TButton(form_.get());
    failing->SetOnClick({&recorder, &Recorder::Fail});
    plain->SetOnClick({&recorder, &Recorder::FailPlainly});
    working->SetOnClick({&recorder, &Recorder::Record});
    plain->move(0, 40);
    working->move(0, 80);
    showForm();
    click(failing);
    click(plain);
    click(working);
    // Put back before the comparisons, which leave the test on failure and would otherwise keep a
    // display that refers to a list already gone.
    setErrorDisplay(previous);
    QCOMPARE(shown, QStringList({QStringLiteral("bad"), QStringLiteral("plain")}));
    // The handler clicked after two failures still runs: an error ends its own handler and not the
    // program.
    QCOMPARE(recorder.calls, 1);
}

void TestControls::titleIsTheFileStem_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The first letter stays as it is and the rest become small: mostkran keeps its small m, while
    // KRAN becomes Kran.
    QTest::newRow("plain") << QStringLiteral("/usr/bin/mostkran") << QStringLiteral("mostkran");
    QTest::newRow("upper case") << QStringLiteral("/opt/KRAN.bin") << QStringLiteral("Kran");
    QTest::newRow("mixed case") << QStringLiteral("MostKran.x") << QStringLiteral("Mostkran");
    // Only the file's own name counts, so the dot in the directory does not end the title, and
    // both suffixes go.
    QTest::newRow("everything from the first dot") << QStringLiteral("/a.b/Kran.tar.gz") << QStringLiteral("Kran");
    QTest::newRow("cyrillic") << QStringLiteral("/x/КРАН") << QStringLiteral("Кран");
}

void TestControls::titleIsTheFileStem()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(titleFromFileName(path), title);
}

void TestControls::fullStopRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // The last character decides. In these rows those that come after the full stop in character
    // order, letters, digits and the slash, get one; the full stop itself and those before it,
    // such as the blank, the bracket and the hyphen, do not.
    QTest::newRow("letter") << QStringLiteral("value") << QStringLiteral("value.");
    QTest::newRow("digit") << QStringLiteral("code 7") << QStringLiteral("code 7.");
    QTest::newRow("slash (after the stop)") << QStringLiteral("a/") << QStringLiteral("a/.");
    QTest::newRow("full stop") << QStringLiteral("done.") << QStringLiteral("done.");
    QTest::newRow("blank") << QStringLiteral("a ") << QStringLiteral("a ");
    QTest::newRow("apostrophe") << QStringLiteral("'x'") << QStringLiteral("'x'");
    QTest::newRow("bracket") << QStringLiteral("(x)") << QStringLiteral("(x)");
    QTest::newRow("comma") << QStringLiteral("a,") << QStringLiteral("a,");
    QTest::newRow("hyphen") << QStringLiteral("a-") << QStringLiteral("a-");
    QTest::newRow("empty") << QString() << QString();
}

void TestControls::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // fullStopAfter() returns just what is to be added, which may be nothing, so the message is
    // put in front of it.
    QCOMPARE(message + fullStopAfter(message), shown);
}

void TestControls::boxShowsPlainTextCentred_data()
{
    QTest::addColumn<bool>("error"); // the error box, else the warning
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString markup = QStringLiteral("<b>bold</b> <img src=\"/etc/x.png\">");
    QTest::newRow("warning: the text unchanged") << false << markup << markup;
    QTest::newRow("warning: no full stop added") << false << QStringLiteral("value") << QStringLiteral("value");
    QTest::newRow("error: a full stop added") << true << markup << markup + QLatin1Char('.');
    QTest::newRow("error: ending in an apostrophe") << true << QStringLiteral("'x'") << QStringLiteral("'x'");
}

// Either box: captioned with the title, centred, one OK, the text as plain text, the stop icon on the error
// box only, an alert to screen readers, and no minimise or maximise button.
void TestControls::boxShowsPlainTextCentred()
{
    QFETCH(bool, error);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // Must exist before the box opens, since the call that shows it does not return until it is
    // closed. The checks run while it is up, and a failed one leaves only this lambda.
    ModalAnswer up([&](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), applicationTitle());
        QWidget* view = dialog->findChild<QWidget*>(QStringLiteral("text"));
        QCOMPARE(view->accessibleName(), shown);
        QCOMPARE(bool(dialog->findChild<QWidget*>(QStringLiteral("icon"))), error);
        // The centre of the screen and not of the window, which this test never shows.
        QCOMPARE(dialog->frameGeometry().center(), QGuiApplication::primaryScreen()->geometry().center());
        const auto buttons = dialog->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.front()->text(), QStringLiteral("OK"));
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Plain text: the markup's characters take their room on the line, and nothing is rendered bold.
        QCOMPARE(view->width(), qCeil(QFontMetricsF(view->font()).horizontalAdvance(shown)));
        // Readable: a screen reader finds the text among the box's parts.
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(dialog);
        QCOMPARE(box->role(), QAccessible::AlertMessage);
        QCOMPARE(box->text(QAccessible::Name), applicationTitle());
        bool found = false;
        // Searches the children for the role and the text together, so that the order of the box's
        // parts does not matter.
        for (int i = 0; i < box->childCount(); ++i) {
            QAccessibleInterface* part = box->child(i);
            found = found || (part->role() == QAccessible::StaticText && part->text(QAccessible::Name) == shown);
        }
        QVERIFY(found);
    });
    if (error)
        showErrorBox(EConvertError(text));
    else
        showMessage(text);
    // Without this a box that never opened would pass, as none of the checks above would have run.
    QCOMPARE(up.answered(), 1);
}

void TestControls::errorBoxShowsTheTypedTextInOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("seen"); // what stands between the quotes
    QTest::newRow("right-to-left override") << QStringLiteral("5000\u202E") << QStringLiteral("5000<U+202E>");
    // Letters that can be seen stay as typed, even when they run right to left; only characters
    // that show nothing become marks.
    QTest::newRow("Hebrew") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD");
    QTest::newRow("Arabic after digits") << QStringLiteral("12\u0643\u063A") << QStringLiteral("12\u0643\u063A");
    QTest::newRow("trailing line break") << QStringLiteral("5000\n") << QStringLiteral("5000<U+000A>");
    QTest::newRow("tab and carriage return") << QStringLiteral("\t5\r") << QStringLiteral("<U+0009>5<U+000D>");
    QTest::newRow("zero-width space") << QStringLiteral("50\u200B00") << QStringLiteral("50<U+200B>00");
    QTest::newRow("joiner and mark") << QStringLiteral("5\u200D\u200E") << QStringLiteral("5<U+200D><U+200E>");
    // Every control character: C0, DEL and C1.
    for (char16_t c = 0; c <= 0x9f; c = c == 0x1f ? 0x7f : c + 1) {
        // Four hexadecimal digits with leading zeros, so a line feed becomes U+000A, in the form
        // the box writes.
        const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        QTest::newRow(qPrintable(code)) << QStringLiteral("5") + QChar(c) + QStringLiteral("000")
                                        << QStringLiteral("5<%1>000").arg(code);
    }
}

// The typed text cannot turn the message around, and what would show nothing shows as a mark: the words
// after it stand left to right in their order, the message starts at the left.
void TestControls::errorBoxShowsTheTypedTextInOrder()
{
    QFETCH(QString, typed);
    QFETCH(QString, seen);
    const QString format = QStringLiteral("'%1' is not a valid floating point value");
    ModalAnswer up([&](QWidget* dialog) {
        auto* view = static_cast<WrappedText*>(dialog->findChild<QWidget*>(QStringLiteral("text")));
        const QString shown = view->accessibleName();
        // U+2068 and U+2069 are Unicode's isolates. They fence off the typed text, so that its
        // direction cannot reorder the words around it.
        QCOMPARE(shown, format.arg(QChar(0x2068) + seen + QChar(0x2069)) + QLatin1Char('.'));
        // Every mark is drawn by the box's own font, not left to a fallback that may not be there.
        const QFontMetrics metrics(view->font());
        // Looks only at characters the box added, such as the angle brackets and the digits of a
        // code. Those also found in the typed text are passed over, as the font may lack a typed
        // Hebrew letter.
        for (const uint c : seen.toUcs4())
            if (!typed.contains(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1)))
                QVERIFY2(
                    metrics.inFontUcs4(c),
                    qPrintable(QStringLiteral("U+%1 not in %2").arg(c, 4, 16).arg(QFontInfo(view->font()).family())));
        const QTextLayout& layout = view->textLayout();
        QCOMPARE(layout.lineCount(), 1);
        const QTextLine line = layout.lineAt(0);
        QCOMPARE(line.cursorToX(0), 0.0); // the opening quote at the left
        // The closing quote and all that follows it: the fixed part of the message, whose place
        // the typed text must not affect.
        const int words = int(shown.indexOf(QLatin1String("' is not")));
        // Each character must end to the right of where it starts, which would fail for any part
        // laid out backwards.
        for (int i = words; i < shown.size(); ++i)
            QVERIFY2(line.cursorToX(i + 1) > line.cursorToX(i), qPrintable(QStringLiteral("at %1").arg(i)));
        // Inside the typed text the order may run either way, but nothing may reach past the
        // closing quote.
        for (int i = 1; i < words; ++i)
            QVERIFY2(line.cursorToX(i) <= line.cursorToX(words), qPrintable(QStringLiteral("at %1").arg(i)));
    });
    showErrorBox(EConvertError(format, typed));
    QCOMPARE(up.answered(), 1);
}

void TestControls::messageDialogWrapsAtHalfTheScreen()
{
    QStringList words;
    for (int i = 0; i < 100; ++i)
        words << QStringLiteral("слово");
    const QString longWord(2000, QLatin1Char('x'));
    // The first text can break at its spaces; the second has none and must be broken inside the
    // word to stay within the limit.
    for (const QString& text : {words.join(QLatin1Char(' ')), longWord}) {
        ModalAnswer up([&](QWidget* dialog) {
            QWidget* view = dialog->findChild<QWidget*>(QStringLiteral("text"));
            const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
            QVERIFY(view->width() <= half);
            // The width must also come close to the limit, short of it by less than one more word,
            // so wrapping far too early fails as well.
            QVERIFY(view->width() > half - view->fontMetrics().horizontalAdvance(QStringLiteral("слово ")));
            QVERIFY(view->height() > 3 * view->fontMetrics().height());
        });
        showMessage(text);
        QVERIFY(up.answered());
    }
}

// Words stay whole: every line but the last ends with the space between two words.
void TestControls::boxTextBreaksBetweenWords()
{
    const QString text = QStringLiteral("'mass11 mass12 mass13' is not a valid floating point value.");
    WrappedText view(text, 90, form_.get());
    const QTextLayout& layout = view.textLayout();
    // Makes sure that there are enough breaks for the loop below to prove something.
    QVERIFY(layout.lineCount() > 3);
    for (int i = 0; i + 1 < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // A line's length includes the space it was broken at, so its last character tells whether
        // the break fell between words.
        QVERIFY2(text.at(line.textStart() + line.textLength() - 1) == QLatin1Char(' '),
                 qPrintable(text.mid(line.textStart(), line.textLength())));
    }
}

void TestControls::messageDialogClosesWith_data()
{
    // Return is the main key and Enter the one on the keypad; Qt gives them separate codes.
    addKeyRows({{"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Escape", Qt::Key_Escape}});
}

void TestControls::messageDialogClosesWith()
{
    QFETCH(int, key);
    // No checks while the box is up, just the key that must close it.
    ModalAnswer up({}, key);
    showMessage(QStringLiteral("x"));
    QVERIFY(up.answered());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestControls::messageDialogBlocksTheWindow()
{
    Recorder recorder;
    auto* button = new TButton(form_.get());
    button->SetOnClick({&recorder, &Recorder::Record});
    showForm();
    button->setFocus();
    ModalAnswer up([&](QWidget*) {
        // Both go to the window behind the box, and neither may reach the button while the box is
        // up.
        click(button);
        pressKey(button, Qt::Key_Space);
        QCOMPARE(recorder.calls, 0);
    });
    showMessage(QStringLiteral("x"));
    QVERIFY(up.answered());
    // The window system hands the activation back in its own time, so this is tried repeatedly,
    // not checked once.
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    // The focus returns to the control that had it, so the operator can go on from the keyboard.
    QCOMPARE(QApplication::focusWidget(), button);
}

// The box is its window's (transient for it), takes neither its font nor its palette, and minimised it
// comes back at once.
void TestControls::messageDialogStaysWithItsWindow()
{
    // Far from the usual application font, so a box that inherited it would be noticed.
    form_->setFont(QFont(QStringLiteral("DejaVu Serif"), 20));
    showForm();
    ModalAnswer up([&](QWidget* dialog) {
        QCOMPARE(dialog->windowHandle()->transientParent(), form_->windowHandle());
        QCOMPARE(dialog->font(), QApplication::font(dialog));
        dialog->setWindowState(Qt::WindowMinimized);
        // Minimising and coming back both pass through the event loop, hence the repeated tries.
        QTRY_VERIFY(!dialog->isMinimized() && dialog->isVisible());
    });
    showMessage(QStringLiteral("x"));
    QCOMPARE(up.answered(), 1);
}

void TestControls::boxEndsAPressGoingOn_data()
{
    QTest::addColumn<bool>("error");   // the error box, else the warning
    QTest::addColumn<bool>("onThumb"); // a drag of the thumb, else paging on the groove with Qt's repeat
    QTest::newRow("warning over a paging repeat") << false << false;
    QTest::newRow("warning over a drag") << false << true;
    QTest::newRow("error box over a paging repeat") << true << false;
    QTest::newRow("error box over a drag") << true << true;
}

// The box opens from the keyboard while the mouse still holds a slider down: the slider stops where it is
// for as long as the box is up and after, and a drag notifies its end once, as a release would.
void TestControls::boxEndsAPressGoingOn()
{
    QFETCH(bool, error);
    QFETCH(bool, onThumb);
    TTrackBar* bar = makeTrackBar(trHorizontal);
    bar->SetPosition(10);
    showForm();
    QWindow* window = form_->windowHandle();
    const int y = bar->height() / 2;
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.maximum = 100;
    // The position set above, so that the centre worked out here is that of the thumb as it is
    // drawn, 40 pixels along.
    option.sliderPosition = 10;
    const QPoint thumb =
        bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar).center();
    // At 410 the press falls on the groove far beyond the thumb and pages once, from 10 to 12,
    // with the button left down.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(bar, onThumb ? thumb : QPoint(410, y)));
    // A hundred pixels at 4 a step take the drag from 10 to about 35.
    if (onThumb)
        QTest::mouseMove(window, inWindow(bar, thumb + QPoint(100, 0)));
    const int stopped = bar->Position();
    QVERIFY(stopped > 10);
    // Read after the press and the drag, so only what opening the box causes is counted below.
    const int changesBefore = changes_;

    // Not a possible position, so the comparison below fails if the lambda never ran.
    int whileUp = -1;
    ModalAnswer up([&](QWidget*) {
        QTest::qWait(800); // past Qt's repeat delay of 500 ms, then a step every 50 ms
        whileUp = bar->Position();
    });
    if (error)
        showErrorBox(EConvertError(QStringLiteral("x")));
    else
        showMessage(QStringLiteral("x"));
    QCOMPARE(up.answered(), 1);
    QCOMPARE(whileUp, stopped);
    // Ending a drag is notified once. Paging had already notified its step, so stopping its repeat
    // adds nothing.
    QCOMPARE(changes_, changesBefore + (onThumb ? 1 : 0));
    QCOMPARE(positionSeen_, stopped);
    // The mouse moves on with its button still down. A slider that believed itself held would
    // follow it to 400.
    QTest::mouseMove(window, inWindow(bar, QPoint(400, y)));
    QTest::qWait(100);
    QCOMPARE(bar->Position(), stopped);
    // The late release belongs to a press that is already over and must not move the bar.
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(bar, QPoint(400, y)));
    QCOMPARE(bar->Position(), stopped);
}

// Creates the application object before any test runs, as widgets need one. The class stands in a
// source file and has Q_OBJECT, so moc's output for it is included below.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"

// The crane console on an 800x560 form: its layout, its keyboard order, its six rules and the plan,
// driven through the window with real keys and clicks.

#include "ControlFixture.h"
#include "TestSupport.h"
#include "WindowFont.h"

#include <console/Kran.h>
#include <controls/Application.h>
#include <controls/Button.h>
#include <controls/Edit.h>
#include <controls/ErrorBox.h>
#include <controls/Events.h>
#include <controls/Exception.h>
#include <controls/Form.h>
#include <controls/Image.h>
#include <controls/Label.h>
#include <controls/TrackBar.h>
#include <numbers/FormatSettings.h>

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include <memory>

using namespace TestSupport;

// Qt Test calls init() before and cleanup() after each test function and each data row, so a test
// starts with a new form, a new console and the point as separator, and nothing it moves or hangs
// reaches the next. Within a test, keys and clicks change the sliders and buttons, the console's
// handlers react, and the checks read the result from the controls, the plan's raster and
// LoadHung. Most tests begin with enterCabin(), because the sliders start locked, and those that
// hang a load go on to lowerHook() and then typeMass(). Boxes are met by a ModalAnswer made before
// the click that raises them; one that comes up without it fails the test in cleanup().
class TestConsole : public QObject {
    Q_OBJECT

private slots:
    // What the application object does: the window font's substitute, the error box for an error that
    // leaves a handler.
    void initTestCase()
    {
        // QTEST_MAIN makes a plain application object, so both settings are made here, once for
        // the whole run. The rows of hangChecksTheMass that expect a refusal read the box that
        // showErrorBox puts up.
        substituteMissingFonts();
        setErrorDisplay(&showErrorBox);
    }
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void initialState();
    void announcedToScreenReaders_data();
    void announcedToScreenReaders();
    void tabOrderFollowsCreation();
    void enterCabinByKey_data();
    void enterCabinByKey();
    void trolleyCarriesTheHoistAndTheDot();
    void trolleyStepRepaintsWhatItChanged();
    void everyInputPathRunsTheRules_data();
    void everyInputPathRunsTheRules();
    void dotReachesTheLastPixels();
    void hoistOffersHangingOnlyAtTheBottom();
    void hangChecksTheMass_data();
    void hangChecksTheMass();
    void longTextGivesABoxThatFits_data();
    void longTextGivesABoxThatFits();
    void aHungLoadIsOfferedForRemovalAfterALift();
    void leavingTheCabinKeepsTheOfferedButton();
    void repeatedNotificationGivesTheSameResult();
    void rulesReadTheControls();

private:
    ControlFixture fixture_;
    // Made by init() and deleted by cleanup(). Its controls are children of the fixture's form, so
    // pointers to them are good only while that form lives.
    TMostKran* crane_ = nullptr;

    TForm* form() const { return fixture_.form(); }

    void enterCabin();
    void lowerHook();
    void typeMass(const QString& text);
    void verifyPlan(int x, int y);
    QWidget* field(const QByteArray& name) const;
};

// The form gets its font and colour before the console is built on it, and is shown only with the
// controls in place. The separator is shared by the whole program: the comma rows of
// hangChecksTheMass leave it changed, and setting it here keeps them from affecting the next test.
void TestConsole::init()
{
    fixture_.start();
    form()->setFont(windowFont());
    form()->SetColor(clBtnFace);
    crane_ = new TMostKran(form());
    fixture_.showForm();
    setDecimalSeparator(QLatin1Char('.'));
}

// The form goes first and takes the controls with it; the console object follows. When finish()
// reports an unexpected box, its failed check returns from finish() alone, so the console is still
// deleted.
void TestConsole::cleanup()
{
    fixture_.finish();
    delete crane_;
}

// The button toggles, so this must be called from outside the cabin: a second call would lock the
// sliders again and fail the check. In this and the other helpers a failed check returns from the
// helper only; the test is marked failed but its next lines still run.
void TestConsole::enterCabin()
{
    crane_->CabinButton->setFocus();
    pressKey(crane_->CabinButton, Qt::Key_Space);
    QVERIFY(crane_->HoistBar->Enabled());
}

// Needs the cabin entered, since a disabled slider takes neither focus nor keys. The slider's
// maximum, 100, is the bottom, the one position where the console offers to hang or remove.
void TestConsole::lowerHook()
{
    crane_->HoistBar->setFocus();
    pressKey(crane_->HoistBar, Qt::Key_End);
    QCOMPARE(crane_->HoistBar->Position(), 100);
}

// Typed key by key; a text longer than anyone types is pasted.
void TestConsole::typeMass(const QString& text)
{
    // Selecting and deleting first lets a test type a second mass over the first, as
    // hangChecksTheMass does after a refusal.
    crane_->MassEdit->setFocus();
    crane_->MassEdit->selectAll();
    pressKey(crane_->MassEdit, Qt::Key_Delete);
    if (text.size() > 100) {
        QGuiApplication::clipboard()->setText(text);
        pressKey(crane_->MassEdit, Qt::Key_V, Qt::ControlModifier);
    } else {
        typeText(crane_->MassEdit, text);
    }
    // Proves that the box took the whole text. A box that cut a long one short would be found
    // here, and not as a puzzling outcome of the conversion later.
    QCOMPARE(crane_->MassEdit->Text(), text);
}

// The plan is white with one 4x4 black dot at (x, y), in the raster and as the window shows it.
void TestConsole::verifyPlan(int x, int y)
{
    // Both pictures are brought to one format because QImage's comparison counts images of
    // different formats as unequal, whatever their pixels.
    const QImage raster = crane_->PlanImage->Picture().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(raster.size(), QSize(204, 404));
    const QString wrong = wrongInPlan(raster, x, y);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // The rectangle is PlanImage's place in the form, the same as in its layout row. The dot's x
    // is the trolley's position and its y four times the crane's, so the ends 200 and 100 put the
    // 4x4 dot at (200, 400), just filling the last corner of 204x404.
    const QImage shown = form()->grab(QRect(530, 30, 204, 404)).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, raster);
}

// Turns a data row's tag into the control it names. The map is built at each call because init()
// makes new controls for each row, and at() throws for a tag that is no key, so a new row needs
// its entry here.
QWidget* TestConsole::field(const QByteArray& name) const
{
    const std::map<QByteArray, QWidget*> fields = {
        {"TrolleyBar", crane_->TrolleyBar},     {"HoistBar", crane_->HoistBar},
        {"CraneBar", crane_->CraneBar},         {"PlanImage", crane_->PlanImage},
        {"CabinButton", crane_->CabinButton},   {"HangButton", crane_->HangButton},
        {"RemoveButton", crane_->RemoveButton}, {"MassEdit", crane_->MassEdit},
        {"TrolleyLabel", crane_->TrolleyLabel}, {"PlanLabel", crane_->PlanLabel},
        {"HoistLabel", crane_->HoistLabel},     {"CraneLabel", crane_->CraneLabel},
        {"MassLabel", crane_->MassLabel}};
    return fields.at(name);
}

void TestConsole::layout_data()
{
    // The heights of 21 for the mass box and 13 for the labels follow from the font at 96 dpi: a
    // line of 13 pixels, and 8 more for the box's frame and margins.
    QTest::addColumn<QRect>("geometry"); // a width of -1: sized to the caption
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("caption");

    QTest::newRow("TrolleyBar") << QRect(10, 30, 420, 25) << false << QString();
    QTest::newRow("HoistBar") << QRect(10, 55, 25, 300) << false << QString();
    QTest::newRow("CraneBar") << QRect(465, 25, 25, 420) << false << QString();
    QTest::newRow("PlanImage") << QRect(530, 30, 204, 404) << true << QString();
    QTest::newRow("CabinButton") << QRect(15, 455, 130, 25) << true << QStringLiteral("Вход/выход из кабины");
    QTest::newRow("HangButton") << QRect(160, 455, 105, 25) << false << QStringLiteral("Повесить груз");
    QTest::newRow("RemoveButton") << QRect(280, 455, 95, 25) << false << QStringLiteral("Снять груз");
    QTest::newRow("MassEdit") << QRect(175, 505, 75, 21) << true << QString();
    QTest::newRow("TrolleyLabel") << QRect(135, 8, -1, 13) << true << QStringLiteral("Механнизм перемещения тележки");
    QTest::newRow("PlanLabel") << QRect(600, 8, -1, 13) << true << QStringLiteral("План цеха");
    QTest::newRow("HoistLabel") << QRect(135, 360, -1, 13) << true
                                << QStringLiteral("Механнизм подъёма-опускания груза");
    QTest::newRow("CraneLabel") << QRect(390, 450, -1, 13) << true << QStringLiteral("Механнизм перемещения крана");
    QTest::newRow("MassLabel") << QRect(180, 490, -1, 13) << true << QStringLiteral("Масса груза");
}

void TestConsole::layout()
{
    QFETCH(QRect, geometry);
    QFETCH(bool, enabled);
    QFETCH(QString, caption);

    QWidget* control = field(QTest::currentDataTag());
    QCOMPARE(control->parentWidget(), form());
    QVERIFY(control->isVisible());
    QCOMPARE(control->isEnabled(), enabled);
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), caption);
        // The caption fits within the button's bevel, with at least a pixel on each side, as at 96 dpi the
        // layout was made for.
        QStyleOptionButton option;
        // initFrom() copies only what widgets have in common, such as state, rectangle and font
        // metrics, so the caption is set by hand.
        option.initFrom(button);
        option.text = caption;
        const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        const int needed = button->fontMetrics().horizontalAdvance(caption) + 2;
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("needs %1 pixels of %2").arg(needed).arg(room)));
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        // The measured width takes the place of the row's -1, so the last comparison of this test
        // checks a label's place, height and width like any other control's.
        geometry.setWidth(label->fontMetrics().size(Qt::TextSingleLine, caption).width());
        // Sized to its caption, it stays within the window and clear of every other control.
        QVERIFY(form()->rect().contains(label->geometry()));
        for (QWidget* other : form()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(other == label || !other->geometry().intersects(label->geometry()),
                     other->metaObject()->className());
    }
    // Comes last so that a label's expected width is already filled in. Sliders, the plan and the
    // mass box come straight here, and their rows' empty caption is not compared.
    QCOMPARE(control->geometry(), geometry);
}

void TestConsole::announcedToScreenReaders_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maximum"); // sliders only

    // A slider's name is the caption of the label that stands by it, spelled as in the layout
    // rows, so a change to a caption touches both tables.
    QTest::newRow("TrolleyBar") << int(QAccessible::Slider) << QStringLiteral("Механнизм перемещения тележки") << 200;
    QTest::newRow("HoistBar") << int(QAccessible::Slider) << QStringLiteral("Механнизм подъёма-опускания груза") << 100;
    QTest::newRow("CraneBar") << int(QAccessible::Slider) << QStringLiteral("Механнизм перемещения крана") << 100;
    QTest::newRow("PlanImage") << int(QAccessible::Graphic) << QStringLiteral("План цеха") << -1;
    QTest::newRow("CabinButton") << int(QAccessible::Button) << QStringLiteral("Вход/выход из кабины") << -1;
    QTest::newRow("HangButton") << int(QAccessible::Button) << QStringLiteral("Повесить груз") << -1;
    QTest::newRow("RemoveButton") << int(QAccessible::Button) << QStringLiteral("Снять груз") << -1;
    QTest::newRow("MassEdit") << int(QAccessible::EditableText) << QStringLiteral("Масса груза") << -1;
}

// Screen readers hear each control by the words the operator sees, and a slider's value and range.
void TestConsole::announcedToScreenReaders()
{
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(int, maximum);
    QWidget* control = field(QTest::currentDataTag());
    QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(control);
    QVERIFY(announced);
    QCOMPARE(int(announced->role()), role);
    QCOMPARE(announced->text(QAccessible::Name), name);
    if (maximum < 0)
        return;
    // Only sliders get this far. They must be unlocked before the key can move them, and one Page
    // Down goes from 0 to 2 on each, whatever its maximum. The interface was fetched before the
    // move, so it must report the slider's present value and not one it kept.
    enterCabin();
    control->setFocus();
    pressKey(control, Qt::Key_PageDown);
    QAccessibleValueInterface* value = announced->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 2);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), maximum);
}

void TestConsole::initialState()
{
    QCOMPARE(crane_->TrolleyBar->Max(), 200);
    QCOMPARE(crane_->HoistBar->Max(), 100);
    QCOMPARE(crane_->CraneBar->Max(), 100);
    QCOMPARE(crane_->HoistBar->Orientation(), trVertical);
    QCOMPARE(crane_->CraneBar->Orientation(), trVertical);
    QCOMPARE(crane_->TrolleyBar->TickStyle(), tsNone);
    QVERIFY(!crane_->LoadHung);
    QCOMPARE(QApplication::focusWidget(), crane_->CabinButton);
    verifyPlan(0, 0);

    // Nothing but the cabin button and the mass box responds.
    for (TTrackBar* bar : {crane_->TrolleyBar, crane_->HoistBar, crane_->CraneBar})
        click(bar, QPoint(bar->width() - 3, bar->height() - 3));
    // Both buttons are disabled, so the clicks must do nothing. Should one raise a box, no
    // ModalAnswer is there to expect it, and cleanup() fails the test.
    click(crane_->HangButton);
    click(crane_->RemoveButton);
    // Positions start at 0 and are never negative, so a sum of 0 means that each slider stayed
    // where it was. The clicks went to the corner at the far end from the thumb, where an unlocked
    // slider would have moved.
    QCOMPARE(crane_->TrolleyBar->Position() + crane_->HoistBar->Position() + crane_->CraneBar->Position(), 0);
    QVERIFY(!crane_->LoadHung);
    verifyPlan(0, 0);
}

void TestConsole::tabOrderFollowsCreation()
{
    // Outside the cabin only two controls take the focus, so Tab goes to the mass box and straight
    // back.
    pressKey(crane_->CabinButton, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), crane_->MassEdit);
    pressKey(crane_->MassEdit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), crane_->CabinButton);

    enterCabin();
    // enterCabin() leaves the focus on the cabin button, so the round starts after it and ends on
    // it. The hang and remove buttons are missing because they are still disabled, and Tab passes
    // over them.
    const QList<QWidget*> order = {crane_->MassEdit, crane_->TrolleyBar, crane_->HoistBar, crane_->CraneBar,
                                   crane_->CabinButton};
    for (QWidget* next : order) {
        pressKey(form(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // The focus is now on the last control of the list, so the way back starts at the one before
    // it: the crane's slider, the hoist's, the trolley's, then the mass box.
    for (auto previous = order.rbegin() + 1; previous != order.rend(); ++previous) {
        pressKey(form(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), *previous);
    }
}

void TestConsole::enterCabinByKey_data() { addKeyRows(pressingKeys); }

void TestConsole::enterCabinByKey()
{
    QFETCH(int, key);
    // Sent to the form without setting a focus first: it reaches the cabin button only because a
    // fresh console has the focus there.
    pressKey(form(), key);
    for (TTrackBar* bar : {crane_->TrolleyBar, crane_->HoistBar, crane_->CraneBar})
        QVERIFY(bar->Enabled());
    QCOMPARE(QApplication::focusWidget(), crane_->CabinButton);
    pressKey(form(), Qt::Key_Tab); // to the mass box
    pressKey(form(), Qt::Key_Tab);
    pressKey(form(), Qt::Key_Right);
    QCOMPARE(crane_->TrolleyBar->Position(), 1);
    pressKey(form(), Qt::Key_Tab);
    pressKey(form(), Qt::Key_Down);
    QCOMPARE(crane_->HoistBar->Position(), 1);
    pressKey(form(), Qt::Key_Tab);
    pressKey(form(), Qt::Key_PageDown);
    QCOMPARE(crane_->CraneBar->Position(), 2);

    // The crane's slider holds the focus by now, so the button must get it back before the same
    // key can lock the sliders again.
    crane_->CabinButton->setFocus();
    pressKey(form(), key);
    for (TTrackBar* bar : {crane_->TrolleyBar, crane_->HoistBar, crane_->CraneBar})
        QVERIFY(!bar->Enabled());
}

void TestConsole::trolleyCarriesTheHoistAndTheDot()
{
    enterCabin();
    crane_->TrolleyBar->setFocus();
    for (int step = 1; step <= 3; ++step) {
        pressKey(form(), Qt::Key_Right);
        // The hoist's slider stands at twice the trolley's position plus 10: steps 1, 2 and 3 give
        // 12, 14 and 16. The Page Down after the loop makes the position 5 and the left edge 20.
        QCOMPARE(crane_->HoistBar->geometry(), QRect(step * 2 + 10, 55, 25, 300));
    }
    verifyPlan(3, 0);
    pressKey(form(), Qt::Key_PageDown);
    QCOMPARE(crane_->HoistBar->Left(), 20);
    verifyPlan(5, 0);
    // Only the hoist's slider travels with the trolley; its label stays where the layout put it.
    QCOMPARE(crane_->HoistLabel->pos(), QPoint(135, 360));
    crane_->CraneBar->setFocus();
    pressKey(form(), Qt::Key_Down);
    verifyPlan(5, 4);
}

// A step right moves the thumb, the hoist's slider 2 pixels and the dot 1: its own thumb aside, what is
// painted is the strip the hoist's slider left (its own pixels move as they are, being opaque) and the
// dot's old and new squares.
void TestConsole::trolleyStepRepaintsWhatItChanged()
{
    enterCabin();
    crane_->TrolleyBar->setFocus();
    // Lets the repaints still due from entering the cabin happen now. Without this the filters
    // installed next would count them as the step's own.
    QTest::qWait(0);
    PaintRegions window, trolley, hoist, plan;
    form()->installEventFilter(&window);
    crane_->TrolleyBar->installEventFilter(&trolley);
    crane_->HoistBar->installEventFilter(&hoist);
    crane_->PlanImage->installEventFilter(&plan);
    // Taken before the key, because thumbOf() works from the slider's position at the time of the
    // call.
    const QRect thumbBefore = ControlFixture::thumbOf(crane_->TrolleyBar);
    pressKey(form(), Qt::Key_Right);
    QTRY_VERIFY(!plan.painted.isEmpty());
    // The wait above ends with the plan's first paint. This round delivers what is still queued,
    // so that a repaint too many is counted as well.
    QCoreApplication::processEvents();
    // The thumb's old and new places count as one rectangle around both. For the window, the
    // hoist's slider goes from x 10 to 12 and so uncovers columns 10 and 11 over its height of
    // 300.
    QCOMPARE(trolley.painted, QRegion(thumbBefore.united(ControlFixture::thumbOf(crane_->TrolleyBar))));
    QCOMPARE(plan.painted, QRegion(0, 0, 4, 4) + QRegion(1, 0, 4, 4));
    QCOMPARE(hoist.painted, QRegion());
    QCOMPARE(window.painted, QRegion(10, 55, 2, 300));
}

enum class InputPath { Key, Wheel, Click, ScreenReaderValue, ScreenReaderAction };
// Lets the enumeration be a column's type in a Qt Test table. It has to stand at global scope and
// before the first addColumn that uses it.
Q_DECLARE_METATYPE(InputPath)

void TestConsole::everyInputPathRunsTheRules_data()
{
    QTest::addColumn<InputPath>("path");
    QTest::addColumn<int>("trolley"); // where one act moves the trolley from 0
    QTest::newRow("arrow key") << InputPath::Key << 1;
    QTest::newRow("wheel down") << InputPath::Wheel << 2;
    QTest::newRow("click off the thumb") << InputPath::Click << 2;
    QTest::newRow("screen reader's value") << InputPath::ScreenReaderValue << 7;
    QTest::newRow("screen reader's Increase") << InputPath::ScreenReaderAction << 1;
}

// Whatever moves a slider, the hoist follows the trolley, the dot follows both and the bottom offers hanging.
void TestConsole::everyInputPathRunsTheRules()
{
    QFETCH(InputPath, path);
    QFETCH(int, trolley);
    // Performs one act of the row's kind on a slider. Only the screen reader's value path uses the
    // value; the others move by their own step. The key needs the focus set first, while the wheel
    // and the click are aimed by their place. Key_Right raises the vertical sliders too, so one
    // key serves all three.
    const auto act = [path](TTrackBar* bar, int value) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(bar);
        switch (path) {
        case InputPath::Key:
            bar->setFocus();
            pressKey(bar, Qt::Key_Right);
            break;
        case InputPath::Wheel:
            turnWheel(bar, -1);
            break;
        case InputPath::Click:
            click(bar, bar->rect().bottomRight());
            break;
        case InputPath::ScreenReaderValue:
            reader->valueInterface()->setCurrentValue(value);
            break;
        case InputPath::ScreenReaderAction:
            reader->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
            break;
        }
    };
    enterCabin();
    act(crane_->TrolleyBar, 7);
    QCOMPARE(crane_->TrolleyBar->Position(), trolley);
    QCOMPARE(crane_->HoistBar->Left(), 2 * trolley + 10);
    act(crane_->CraneBar, 7);
    QCOMPARE(crane_->CraneBar->Position(), trolley);
    // The same act moved the crane's slider equally far, so the trolley's number gives both
    // coordinates: the row with 7 expects the dot at (7, 28).
    verifyPlan(trolley, 4 * trolley);

    // From 99 each path must end at 100: the arrow key and Increase add 1, the wheel and the click
    // would add 2 but stop at the maximum, and the value path sets 100 itself.
    crane_->HoistBar->SetPosition(99);
    act(crane_->HoistBar, 100);
    QCOMPARE(crane_->HoistBar->Position(), 100);
    QVERIFY(crane_->HangButton->Enabled());
}

void TestConsole::dotReachesTheLastPixels()
{
    enterCabin();
    crane_->TrolleyBar->setFocus();
    pressKey(form(), Qt::Key_End);
    crane_->CraneBar->setFocus();
    pressKey(form(), Qt::Key_End);
    // At the trolley's end, 200, the slider's left edge is 2 * 200 + 10 = 410. Home brings it back
    // to 10, while the dot keeps its y of 400 because the crane has not moved.
    QCOMPARE(crane_->HoistBar->geometry(), QRect(410, 55, 25, 300));
    verifyPlan(200, 400);
    crane_->TrolleyBar->setFocus();
    pressKey(form(), Qt::Key_Home);
    QCOMPARE(crane_->HoistBar->geometry(), QRect(10, 55, 25, 300));
    verifyPlan(0, 400);
}

void TestConsole::hoistOffersHangingOnlyAtTheBottom()
{
    enterCabin();
    crane_->HoistBar->setFocus();
    pressKey(form(), Qt::Key_End);
    QVERIFY(crane_->HangButton->Enabled());
    QVERIFY(!crane_->RemoveButton->Enabled());
    // One step off the bottom withdraws the offer, and one step back renews it, so the button
    // follows the hook's present position and not the fact that it was once down.
    pressKey(form(), Qt::Key_Up);
    QCOMPARE(crane_->HoistBar->Position(), 99);
    QVERIFY(!crane_->HangButton->Enabled());
    QVERIFY(!crane_->RemoveButton->Enabled());
    pressKey(form(), Qt::Key_Down);
    QVERIFY(crane_->HangButton->Enabled());
    verifyPlan(0, 0); // the hoist does not enter the plan
}

void TestConsole::hangChecksTheMass_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("mass");
    QTest::addColumn<QString>("outcome"); // hung, warned, or the error box's text

    const QChar point = QLatin1Char('.');
    const QChar comma = QLatin1Char(',');
    // The box shows the typed text set apart from its words by a first strong isolate and its pop (none of
    // these texts holds an invisible character).
    const auto refused = [](const QString& typed) {
        return QStringLiteral("'\u2068%1\u2069' is not a valid floating point value.").arg(typed);
    };
    // The limit itself is allowed; only a mass above 10000 brings the warning. There is no lower
    // limit, so zero and negative masses hang too.
    QTest::newRow("exactly the capacity") << point << QStringLiteral("10000") << QStringLiteral("hung");
    QTest::newRow("zero") << point << QStringLiteral("0") << QStringLiteral("hung");
    QTest::newRow("negative") << point << QStringLiteral("-5") << QStringLiteral("hung");
    QTest::newRow("a fraction above") << point << QStringLiteral("10000.000000001") << QStringLiteral("warned");
    // Near 10000 neighbouring doubles lie about 1.8e-12 apart, so this excess of 1e-13 would round
    // away to exactly 10000 and hang. With the 64-bit significand of the extended type the step is
    // about 8.9e-16, and the excess survives.
    QTest::newRow("above by less than a double tells")
        << point << QStringLiteral("10000.0000000000001") << QStringLiteral("warned");
    // The text has 32772 characters. Its first 32767 alone would read as zero and hang, so the
    // warning comes only if the digits at the very end are read as well.
    QTest::newRow("20 t behind 32767 zeros")
        << point << QString(32767, QLatin1Char('0')) + QStringLiteral("20000") << QStringLiteral("warned");
    QTest::newRow("20 t behind 32767 spaces")
        << point << QString(32767, QLatin1Char(' ')) + QStringLiteral("20000") << QStringLiteral("warned");
    QTest::newRow("far above") << point << QStringLiteral("2e4") << QStringLiteral("warned");
    // Rounds up to 16384: the significand carries into the next power of two.
    QTest::newRow("just under 16384 t") << point << QStringLiteral("16383.99999999999999999")
                                        << QStringLiteral("warned");
    QTest::newRow("a large negative mass")
        << point << QStringLiteral("-16383.99999999999999999") << QStringLiteral("hung");
    // From here on the rows with a refusal expect the box to quote the typed text unchanged:
    // empty, with its leading space, or with its markup as plain characters.
    QTest::newRow("empty") << point << QString() << refused(QString());
    QTest::newRow("letters, spaces kept") << point << QStringLiteral(" 12 t") << refused(QStringLiteral(" 12 t"));
    QTest::newRow("markup stays text") << point << QStringLiteral("<b>1</b>") << refused(QStringLiteral("<b>1</b>"));
    QTest::newRow("full-width digits") << point << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92")
                                       << refused(QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92"));
    QTest::newRow("ideographic space") << point << QString::fromUtf8("5\xe3\x80\x80")
                                       << refused(QString::fromUtf8("5\xe3\x80\x80"));
    QTest::newRow("comma: 10,000 is ten") << comma << QStringLiteral("10,000") << QStringLiteral("hung");
    QTest::newRow("comma: a point is no number") << comma << QStringLiteral("12.5") << refused(QStringLiteral("12.5"));
}

void TestConsole::hangChecksTheMass()
{
    QFETCH(QChar, separator);
    QFETCH(QString, mass);
    QFETCH(QString, outcome);
    // Replaces the point set by init(), and must come before the click, when the mass is
    // converted.
    setDecimalSeparator(separator);

    enterCabin();
    lowerHook();
    typeMass(mass);
    QString shown;
    bool stopIcon = false;
    // Must exist before the click: the box opens and is answered while the click is being handled,
    // which is why the answers can be read on the next line. An error box has a child named "icon"
    // and the warning has none, and that tells the two apart.
    ModalAnswer up([&](QWidget* box) {
        shown = box->findChild<QWidget*>(QStringLiteral("text"))->accessibleName();
        stopIcon = box->findChild<QWidget*>(QStringLiteral("icon")) != nullptr;
    });
    click(crane_->HangButton);

    // Put together before the checks so that a failure tells what the operator would have seen.
    // The three-argument arg() fills its places in one pass, so a percent sign in the quoted text
    // is not taken for a place marker.
    const QString seen = QStringLiteral("%1 (hang %2, remove %3)")
                             .arg(up.answered()      ? QStringLiteral("the box '%1'").arg(shown)
                                  : crane_->LoadHung ? QStringLiteral("no box, the load hung")
                                                     : QStringLiteral("no box, nothing hung"),
                                  crane_->HangButton->Enabled() ? QStringLiteral("on") : QStringLiteral("off"),
                                  crane_->RemoveButton->Enabled() ? QStringLiteral("on") : QStringLiteral("off"));
    if (outcome == QLatin1String("hung")) {
        QVERIFY2(!up.answered() && crane_->LoadHung, qPrintable(QStringLiteral("expected it hung, saw ") + seen));
        QVERIFY(!crane_->HangButton->Enabled());
        QVERIFY(crane_->RemoveButton->Enabled());
        return;
    }
    QVERIFY2(up.answered(), qPrintable(QStringLiteral("expected a box, saw ") + seen));
    if (outcome == QLatin1String("warned")) {
        QCOMPARE(shown, QStringLiteral("Осторожно, масса груза больше чем грузоподъёмность крана"));
        QVERIFY(!stopIcon);
    } else {
        QCOMPARE(shown, outcome);
        QVERIFY(stopIcon);
    }
    // After either box nothing has changed: no load hangs, hanging is still offered and the typed
    // text is still there to be corrected.
    QVERIFY(!crane_->LoadHung);
    QVERIFY(crane_->HangButton->Enabled());
    QVERIFY(!crane_->RemoveButton->Enabled());
    QCOMPARE(crane_->MassEdit->Text(), mass);
    // The program goes on: the operator corrects the mass and hangs.
    QTRY_COMPARE(QApplication::activeWindow(), form());
    // The form must be active again after the box, hence the wait above, for the mass box to take
    // the focus and the keys.
    typeMass(QStringLiteral("500"));
    click(crane_->HangButton);
    QVERIFY(crane_->LoadHung);
}

void TestConsole::longTextGivesABoxThatFits_data()
{
    QTest::addColumn<QString>("mass");
    // 4 * 8192 is 32768 characters; cutting one off drops the last space, so the text ends in a
    // letter.
    QString words = QStringLiteral("abc ").repeated(8192);
    words.truncate(32767);
    QTest::newRow("one word") << QString(32767, QLatin1Char('x'));
    QTest::newRow("words") << words;
    // A well-formed number, but near 1e32767, far above the extended type's largest value of about
    // 1.2e4932. It is refused with the same words as a text that is no number.
    QTest::newRow("digits beyond the range") << QString(32767, QLatin1Char('9'));
    QTest::newRow("beyond Qt's default limit") << QString(100000, QLatin1Char('x'));
}

// A long text gives an error box on the screen, with the text whole and unchanged (how soon is the
// benchmark's business).
void TestConsole::longTextGivesABoxThatFits()
{
    QFETCH(QString, mass);
    enterCabin();
    lowerHook();
    typeMass(mass);

    QRect box;
    QString shown;
    // The frame and the text are read while the box is up, since the key sent right afterwards
    // closes it.
    ModalAnswer up([&](QWidget* dialog) {
        box = dialog->frameGeometry();
        shown = dialog->findChild<QWidget*>(QStringLiteral("text"))->accessibleName();
    });
    click(crane_->HangButton);
    QCOMPARE(up.answered(), 1);
    QCOMPARE(shown, QStringLiteral("'\u2068%1\u2069' is not a valid floating point value.").arg(mass));
    QVERIFY2(
        QGuiApplication::primaryScreen()->availableGeometry().contains(box),
        qPrintable(QStringLiteral("box at %1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    QVERIFY(!crane_->LoadHung);
    QVERIFY(crane_->HangButton->Enabled());
}

// Follows one load through the whole cycle: hung at the bottom, lifted, carried and set down.
// Removal is offered only with the hook at the bottom and a load on it, so it goes away with Home
// and returns with lowerHook(), while hanging stays off until the load is removed.
void TestConsole::aHungLoadIsOfferedForRemovalAfterALift()
{
    enterCabin();
    lowerHook();
    typeMass(QStringLiteral("9999.5"));
    crane_->HangButton->setFocus();
    pressKey(form(), Qt::Key_Return);
    QVERIFY(crane_->LoadHung);
    QCOMPARE(QApplication::focusWidget(), form()); // the clicked button went disabled

    crane_->HoistBar->setFocus();
    pressKey(form(), Qt::Key_Home);
    QVERIFY(!crane_->RemoveButton->Enabled());
    crane_->TrolleyBar->setFocus();
    pressKey(form(), Qt::Key_PageDown);
    crane_->CraneBar->setFocus();
    pressKey(form(), Qt::Key_PageDown);
    // One Page Down on each slider gives position 2, so the dot is at (2, 4 * 2).
    verifyPlan(2, 8);
    lowerHook();
    QVERIFY(crane_->RemoveButton->Enabled());
    QVERIFY(!crane_->HangButton->Enabled());

    crane_->RemoveButton->setFocus();
    pressKey(form(), Qt::Key_Space);
    QVERIFY(!crane_->LoadHung);
    QVERIFY(!crane_->RemoveButton->Enabled());
    QVERIFY(crane_->HangButton->Enabled());
    QCOMPARE(QApplication::focusWidget(), form());
}

void TestConsole::leavingTheCabinKeepsTheOfferedButton()
{
    enterCabin();
    lowerHook();
    // The second use of the cabin button locks the three sliders but leaves the offer as it was,
    // so a load can be hung from outside the cabin. The hook is still at the bottom, so removal is
    // offered at once.
    click(crane_->CabinButton);
    QVERIFY(!crane_->HoistBar->Enabled());
    QVERIFY(!crane_->TrolleyBar->Enabled());
    QVERIFY(!crane_->CraneBar->Enabled());
    QVERIFY(crane_->HangButton->Enabled());
    typeMass(QStringLiteral("100"));
    click(crane_->HangButton);
    QVERIFY(crane_->LoadHung);
    QVERIFY(crane_->RemoveButton->Enabled());
}

void TestConsole::repeatedNotificationGivesTheSameResult()
{
    enterCabin();
    lowerHook();
    crane_->TrolleyBar->setFocus();
    pressKey(form(), Qt::Key_End);
    crane_->HoistBar->setFocus();
    // Handlers must work out their result from the positions and not add to what is there. A hoist
    // slider shifted by an amount at each notification would end up away from 410 after the second
    // End on the trolley.
    pressKey(form(), Qt::Key_End); // at the limit: notified again, nothing changes
    pressKey(form(), Qt::Key_PageDown);
    QVERIFY(crane_->HangButton->Enabled());
    QVERIFY(!crane_->RemoveButton->Enabled());
    crane_->TrolleyBar->setFocus();
    pressKey(form(), Qt::Key_End);
    QCOMPARE(crane_->HoistBar->geometry(), QRect(410, 55, 25, 300));
    verifyPlan(200, 0);
}

void TestConsole::rulesReadTheControls()
{
    // The cabin is not entered: positions are set from code and the handlers called directly, so
    // no key or click plays a part. The dot's x comes from the trolley's slider and its y from the
    // crane's, 20 * 4 = 80, though the handler called is the crane's.
    crane_->TrolleyBar->SetPosition(50);
    crane_->CraneBar->SetPosition(20);
    crane_->CraneChange(crane_->CraneBar);
    verifyPlan(50, 80);
    crane_->HoistBar->SetPosition(100);
    crane_->HoistChange(crane_->HoistBar);
    QVERIFY(crane_->HangButton->Enabled());
}

// Makes the application object and runs the slots. The generated file after it is included because
// a class with Q_OBJECT defined in a source file needs its meta-object code in that same file.
QTEST_MAIN(TestConsole)
#include "tst_console.moc"

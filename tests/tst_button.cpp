// The push button: Enter and Space press it, a click is a press and a release over it, and the focus
// rules of disabling and enabling.

#include "ControlFixture.h"

#include <controls/Application.h>

#include <controls/Button.h>

using namespace TestSupport;

// Drives push buttons through a real window and counts their clicks with a recorder. One fixture
// serves the whole class: it is started before each test and finished after it, so the buttons are
// made inside a test on the fixture's form, which is shown before keys, mouse or focus are used.
// The keyboard and mouse tests check who gets a click and when; the other two check where the
// focus goes as a button is disabled or enabled.
class TestButton : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { substituteMissingFonts(); }
    void init() { fixture_.start(); }
    void cleanup() { fixture_.finish(); }

    void buttonPressedByEnterAndSpace_data();
    void buttonPressedByEnterAndSpace();
    void buttonClicksOnAReleaseOverIt();
    void disablingTheFocusedButtonLeavesTheFocusOnTheWindow();
    void enablingTakesNoFocus();

private:
    ControlFixture fixture_;
};

void TestButton::buttonPressedByEnterAndSpace_data() { addKeyRows(pressingKeys); }

void TestButton::buttonPressedByEnterAndSpace()
{
    QFETCH(int, key);
    Recorder recorder;
    auto* first = new TButton(fixture_.form());
    auto* second = new TButton(fixture_.form());
    second->move(0, 40);
    // The first button fails the test if clicked, so a key that reaches the wrong button does not
    // pass unnoticed.
    first->SetOnClick({&recorder, &Recorder::Fail});
    second->SetOnClick({&recorder, &Recorder::Record});
    fixture_.showForm();
    second->setFocus();
    pressKey(second, key);
    QCOMPARE(recorder.calls, 1);
    // Moved but not resized here, the button keeps its default height of 25.
    QCOMPARE(second->height(), 25);
}

// A click is a press and a release over the button: pressed, then let go elsewhere, it does nothing.
void TestButton::buttonClicksOnAReleaseOverIt()
{
    Recorder recorder;
    auto* button = new TButton(fixture_.form());
    button->SetOnClick({&recorder, &Recorder::Record});
    fixture_.showForm();
    QWindow* window = fixture_.form()->windowHandle();
    const QPoint over = inWindow(button, button->rect().center());
    // 100 pixels below the centre is well outside a button 25 high.
    const QPoint away = over + QPoint(0, 100);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, over);
    QCOMPARE(recorder.calls, 0);
    QTest::mouseMove(window, away);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, away);
    QCOMPARE(recorder.calls, 0);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, over);
    // Exactly one call: the abandoned press left nothing behind that the next click would add to.
    QCOMPARE(recorder.calls, 1);
}

void TestButton::disablingTheFocusedButtonLeavesTheFocusOnTheWindow()
{
    auto* first = new TButton(fixture_.form());
    auto* second = new TButton(fixture_.form());
    auto* third = new TButton(fixture_.form());
    second->move(0, 40);
    third->move(0, 80);
    fixture_.showForm();
    second->setFocus();
    second->SetEnabled(false);
    QCOMPARE(QApplication::focusWidget(), fixture_.form());
    // From the form, Tab starts at the front of the order and Shift+Tab at its end, so the two
    // steps reach the first and third buttons.
    pressKey(fixture_.form(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), first);
    second->setFocus(); // refused: disabled
    fixture_.form()->setFocus();
    pressKey(fixture_.form(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), third);
}

void TestButton::enablingTakesNoFocus()
{
    auto* first = new TButton(fixture_.form());
    auto* second = new TButton(fixture_.form());
    second->SetEnabled(false);
    fixture_.showForm();
    first->setFocus();
    second->SetEnabled(true);
    QCOMPARE(QApplication::focusWidget(), first);
}

QTEST_MAIN(TestButton)
#include "tst_button.moc"

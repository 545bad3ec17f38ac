// The edit box: its height from the font, no length limit, an undo history bounded in memory, left to right
// whatever the text, and on the screen what Qt paints in each phase of its caret's blink.

#include "ControlFixture.h"
#include "WindowFont.h"

#include <controls/Application.h>

#include <controls/Button.h>
#include <controls/Edit.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleHints>

using namespace TestSupport;

enum Change { FocusLeaves, AlignedRight };
enum AfterABlink { NothingMore, CaretMoved, LongTextPasted };

namespace {

// How long Qt takes to paint an edit box holding the longest text of these tests.
int longestPaintMilliseconds()
{
    QWidget owner;
    TEdit edit(&owner);
    edit.setText(QString(100000, QLatin1Char('7')));
    QImage picture(edit.size(), QImage::Format_RGB32);
    QElapsedTimer painting;
    painting.start();
    edit.render(&picture);
    return int(painting.elapsed()) + 1;
}

} // namespace

class TestEdit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        substituteMissingFonts();
        // Blinks up to ten times as often as by default, so that the blink tests wait no longer than they
        // must, but a blink lasts ten paints of the longest text here: under emulation a paint takes many
        // times as long, and the kept pictures are Qt's paints. Where a paint takes longer than a tenth of
        // the default (Wine 10 in 560 ms), a blink still outlasts three: one kept, one asked for, the screen.
        const int paint = longestPaintMilliseconds();
        QApplication::setCursorFlashTime(qMax(qBound(100, 20 * paint, 1000), 6 * paint));
    }
    void init() { fixture_.start(); }
    void cleanup() { fixture_.finish(); }

    void editHeightFollowsTheFont();
    void editKeepsTextCursorAndSelectionAcrossItsUndoTrim();
    void editKeepsASelectionThatAnUndoMadeAcrossItsTrim();
    void editForgetsAllButItsLatestEdits();
    void editKeepsEveryCharacterOfAPaste();
    void editForgetsTheEditsBeforeAHugePaste();
    void editMemoryStaysBoundedOverHugePastes_data();
    void editMemoryStaysBoundedOverHugePastes();
    void editReadsLeftToRight_data();
    void editReadsLeftToRight();
    void qtRepaintsOnlyTheCaretStripWhenItBlinks_data();
    void qtRepaintsOnlyTheCaretStripWhenItBlinks();
    void editShowsEachPhaseOfItsCaretAsQtPaintsIt_data();
    void editShowsEachPhaseOfItsCaretAsQtPaintsIt();
    void editPaintsNothingItselfAtRest_data();
    void editPaintsNothingItselfAtRest();
    void editShowsAChangeMadeBetweenBlinks_data();
    void editShowsAChangeMadeBetweenBlinks();

private:
    ControlFixture fixture_;
};

void TestEdit::editHeightFollowsTheFont()
{
    QFont font = windowFont();
    fixture_.form()->setFont(font);
    TEdit edit(fixture_.form());
    QCOMPARE(edit.height(), 21);
    QVERIFY(edit.hasFrame());
    QVERIFY(edit.Text().isEmpty());
    QCOMPARE(edit.palette().color(QPalette::Base), toQColor(clWindow));
    font.setPointSize(16);
    fixture_.form()->setFont(font);
    QCOMPARE(edit.height(), edit.fontMetrics().height() + 8);
    QVERIFY(edit.height() > 21);
}

// The edit box trims its undo history every hundred edits; typing goes on where it was.
void TestEdit::editKeepsTextCursorAndSelectionAcrossItsUndoTrim()
{
    auto* edit = new TEdit(fixture_.form());
    fixture_.showForm();
    edit->setFocus();
    for (int typed = 0; typed < 250; ++typed) {
        typeText(edit, QStringLiteral("x"));
        if (typed == 97) {
            pressKey(edit, Qt::Key_Home);
            pressKey(edit, Qt::Key_Right);
        }
        if (typed == 198)
            pressKey(edit, Qt::Key_Left, Qt::ShiftModifier);
    }
    QCOMPARE(edit->Text().size(), 249); // the last key replaced the one selected
    QCOMPARE(edit->cursorPosition(), 152);
    pressKey(edit, Qt::Key_Left, Qt::ShiftModifier);
    pressKey(edit, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(edit->selectedText(), QStringLiteral("xx"));
    QCOMPARE(edit->selectionStart(), 150);
}

// An undo that brings back a replaced character selects it; where that undo is the edit that trims the
// history, the character stays selected, and the next key replaces it.
void TestEdit::editKeepsASelectionThatAnUndoMadeAcrossItsTrim()
{
    auto* edit = new TEdit(fixture_.form());
    fixture_.showForm();
    edit->setFocus();
    for (int typed = 0; typed < 98; ++typed)
        typeText(edit, QStringLiteral("x"));
    pressKey(edit, Qt::Key_Left, Qt::ShiftModifier);
    typeText(edit, QStringLiteral("y"));            // the 99th edit
    pressKey(edit, Qt::Key_Z, Qt::ControlModifier); // the 100th, which trims
    QCOMPARE(edit->selectedText(), QStringLiteral("x"));
    typeText(edit, QStringLiteral("z"));
    QCOMPARE(edit->Text(), QString(97, QLatin1Char('x')) + QLatin1Char('z'));
}

// Its undo history holds the edits since the last trim only: the memory it takes stays bounded.
void TestEdit::editForgetsAllButItsLatestEdits()
{
    auto* edit = new TEdit(fixture_.form());
    fixture_.showForm();
    edit->setFocus();
    typeText(edit, QString(250, QLatin1Char('x')));
    for (int undo = 0; undo < 300; ++undo)
        pressKey(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->Text().size(), 200); // trimmed after the 100th and the 200th edit
}

// No limit of its own: a paste longer than Qt's default maximum is kept whole, and copied back whole.
void TestEdit::editKeepsEveryCharacterOfAPaste()
{
    auto* edit = new TEdit(fixture_.form());
    fixture_.showForm();
    edit->setFocus();
    const QString pasted = QString(32767, QLatin1Char('0')) + QStringLiteral("20000");
    QGuiApplication::clipboard()->setText(pasted);
    pressKey(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->Text(), pasted);
    QGuiApplication::clipboard()->clear();
    pressKey(edit, Qt::Key_A, Qt::ControlModifier);
    pressKey(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), pasted);
}

// The history is trimmed by the characters it holds too: a few huge pastes cannot pile up in it.
void TestEdit::editForgetsTheEditsBeforeAHugePaste()
{
    auto* edit = new TEdit(fixture_.form());
    fixture_.showForm();
    edit->setFocus();
    const QString first(40000, QLatin1Char('x'));
    const QString second(40000, QLatin1Char('y'));
    for (const QString& pasted : {first, second}) {
        QGuiApplication::clipboard()->setText(pasted);
        pressKey(edit, Qt::Key_A, Qt::ControlModifier);
        pressKey(edit, Qt::Key_V, Qt::ControlModifier);
    }
    for (int undo = 0; undo < 5; ++undo)
        pressKey(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->Text(), second); // 120000 characters changed: trimmed after the second paste
}

void TestEdit::editMemoryStaysBoundedOverHugePastes_data()
{
    QTest::addColumn<bool>("sameText");
    QTest::newRow("a different text each time") << false;
    QTest::newRow("the same text over itself") << true; // looks like no change, though Qt records it all
}

// Pastes of 32767 characters, each over the last: the history they leave stays within a few MB, which a
// bound on the count of edits alone does not keep.
void TestEdit::editMemoryStaysBoundedOverHugePastes()
{
    QFETCH(bool, sameText);
    auto* edit = new TEdit(fixture_.form());
    fixture_.showForm();
    edit->setFocus();
    const qint64 before = heapInUseKilobytes();
    if (before < 0)
        QSKIP("no reading of the heap in use on this C library");
    for (int paste = 0; paste < 10; ++paste) {
        QGuiApplication::clipboard()->setText(QString(32767, QLatin1Char(paste % 2 && !sameText ? 'x' : 'y')));
        pressKey(edit, Qt::Key_A, Qt::ControlModifier);
        pressKey(edit, Qt::Key_V, Qt::ControlModifier);
    }
    QGuiApplication::clipboard()->clear();
    const qint64 growth = heapInUseKilobytes() - before;
    QVERIFY2(growth < 4096, qPrintable(QStringLiteral("grew by %1 kB").arg(growth)));
}

// A Hebrew text stands at the left, where a Windows edit box puts it, not at the right: in a box that has the
// focus, and in one that never had it.
void TestEdit::editReadsLeftToRight_data()
{
    QTest::addColumn<bool>("focused");
    QTest::newRow("focused") << true;
    QTest::newRow("never focused") << false;
}

void TestEdit::editReadsLeftToRight()
{
    QFETCH(bool, focused);
    if (!focused)
        new TButton(fixture_.form()); // first in the tab order: it takes the focus
    auto* edit = new TEdit(fixture_.form());
    fixture_.showForm();
    QCOMPARE(edit->hasFocus(), focused);
    edit->setText(QStringLiteral("\u05e9\u05dc\u05d5\u05dd"));
    const QImage shown = edit->grab().toImage();
    int leftmostInk = shown.width();
    for (int y = 3; y < shown.height() - 3; ++y)
        for (int x = 3; x < shown.width() - 3; ++x)
            if (qGray(shown.pixel(x, y)) < 128)
                leftmostInk = qMin(leftmostInk, x);
    QVERIFY2(leftmostInk < shown.width() / 4, qPrintable(QStringLiteral("the text begins at x %1").arg(leftmostInk)));
}

namespace {

int blinkPeriod() { return qMax(QGuiApplication::styleHints()->cursorFlashTime() / 2, 500); }

// The screen's next picture of the edit other than `shown`, within `blinks` times the caret's period.
QImage nextOnScreen(QWidget* edit, const QImage& shown, int blinks = 8)
{
    QElapsedTimer waited;
    waited.start();
    QImage now = onScreen(edit);
    while (now == shown && waited.elapsed() < blinks * blinkPeriod()) {
        QTest::qWait(5);
        now = onScreen(edit);
    }
    return now;
}

// Qt's own edit box, and what it was asked to paint beyond its caret's strip.
class PlainEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int paints = 0;
    QRegion beyondTheCaretStrip;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        beyondTheCaretStrip += event->region() - cursorRect();
        QLineEdit::paintEvent(event);
    }
};

// Counts the paints that Qt's edit box makes itself: each draws its panel.
class PanelCount : public QProxyStyle {
public:
    int panels = 0;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelLineEdit)
            ++const_cast<PanelCount*>(this)->panels;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// Paints as Qt does, whatever an edit box keeps: the truth to compare with.
class QtPaintedEdit : public TEdit {
public:
    using TEdit::TEdit;

protected:
    void paintEvent(QPaintEvent* event) override { QLineEdit::paintEvent(event); }
};

// The text of the picture, with the strip where the edit's caret blinks painted over: the frame shows
// the focus.
QImage withoutCaret(QImage image, QWidget* edit)
{
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QPainter(&image).fillRect(caret.adjusted(-6, -2, 6, 2), Qt::magenta);
    return image.copy(image.rect().adjusted(3, 3, -3, -3));
}

// What Qt paints of the edit now, whatever was kept.
QImage paintedAfresh(QWidget* edit)
{
    edit->repaint();
    return onScreen(edit);
}

} // namespace

void TestEdit::qtRepaintsOnlyTheCaretStripWhenItBlinks_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a mass") << QStringLiteral("12,5");
    QTest::newRow("a long text") << QString(100000, QLatin1Char('7'));
}

// What the kept pictures rest on: at rest, each blink asks Qt's own edit box for the caret's strip alone.
void TestEdit::qtRepaintsOnlyTheCaretStripWhenItBlinks()
{
    QFETCH(QString, text);
    auto* edit = new PlainEdit(fixture_.form());
    edit->setMaxLength(text.size());
    edit->setText(text);
    fixture_.showForm();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QCoreApplication::processEvents(); // the paint the focus asked for
    edit->paints = 0;
    edit->beyondTheCaretStrip = QRegion();
    QTRY_VERIFY_WITH_TIMEOUT(edit->paints >= 4, 20 * blinkPeriod());
    QVERIFY2(edit->beyondTheCaretStrip.isEmpty(), "a blink asked Qt for more than the caret's strip");
}

void TestEdit::editShowsEachPhaseOfItsCaretAsQtPaintsIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::newRow("a mass, the caret at its end") << QStringLiteral("12,5") << 4;
    QTest::newRow("a long text, the caret at its end") << QString(100000, QLatin1Char('7')) << 100000;
    QTest::newRow("a long text, the caret inside") << QString(50000, QLatin1Char('7')) << 20000;
}

// Four blinks are two phases shown twice each, each phase as Qt itself paints it.
void TestEdit::editShowsEachPhaseOfItsCaretAsQtPaintsIt()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    auto* edit = new TEdit(fixture_.form());
    fixture_.showForm();
    edit->setFocus();
    edit->setText(text);
    edit->setCursorPosition(cursor);
    QList<QImage> blinks{onScreen(edit)};
    for (int blink = 1; blink <= 4; ++blink) {
        blinks << nextOnScreen(edit, blinks.last());
        QVERIFY2(blinks.last() != blinks[blink - 1], "the caret stopped blinking");
    }
    QVERIFY(blinks[3] == blinks[1] && blinks[4] == blinks[2]);
    QList<QImage> fresh;
    for (int attempt = 0; attempt < 8 && fresh.size() < 2; ++attempt) {
        const QImage painted = paintedAfresh(edit);
        QVERIFY2(painted == blinks[3] || painted == blinks[4], "a phase on the screen that Qt does not paint");
        if (!fresh.contains(painted))
            fresh << painted;
        nextOnScreen(edit, painted);
    }
    QCOMPARE(fresh.size(), 2);
}

void TestEdit::editPaintsNothingItselfAtRest_data()
{
    QTest::addColumn<int>("afterABlink");
    QTest::newRow("a mass") << int(NothingMore);
    QTest::newRow("the caret moved after a blink") << int(CaretMoved);
    QTest::newRow("a long text pasted after a blink") << int(LongTextPasted);
}

// Once the caret has blinked in both phases after a change, the edit shows what it kept: Qt paints nothing.
void TestEdit::editPaintsNothingItselfAtRest()
{
    QFETCH(int, afterABlink);
    auto* edit = new TEdit(fixture_.form());
    PanelCount style;
    edit->setStyle(&style);
    fixture_.showForm();
    edit->setFocus();
    edit->setText(QStringLiteral("12,5"));
    QImage shown = nextOnScreen(edit, onScreen(edit));
    if (afterABlink == CaretMoved)
        edit->setCursorPosition(1);
    else if (afterABlink == LongTextPasted)
        edit->insert(QString(100000, QLatin1Char('7')));
    // The change's own repaint, where the screen has not shown it yet, and a blink in each phase.
    for (int blink = 0; blink < 3; ++blink)
        shown = nextOnScreen(edit, shown);
    QCoreApplication::processEvents(); // the last phase kept
    style.panels = 0;
    for (int blink = 0; blink < 4; ++blink) {
        const QImage next = nextOnScreen(edit, shown);
        QVERIFY2(next != shown, "the caret stopped blinking");
        shown = next;
    }
    QCOMPARE(style.panels, 0);
    edit->setStyle(nullptr);
}

void TestEdit::editShowsAChangeMadeBetweenBlinks_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("the focus leaves") << int(FocusLeaves);
    QTest::newRow("aligned right, with no signal") << int(AlignedRight);
}

// Whatever changes between two blinks is on the screen as Qt paints it, in either phase of the caret.
void TestEdit::editShowsAChangeMadeBetweenBlinks()
{
    QFETCH(int, change);
    auto* edit = new TEdit(fixture_.form());
    auto* other = new TEdit(fixture_.form());
    other->move(0, 40);
    auto* truth = new QtPaintedEdit(fixture_.form());
    truth->move(0, 80);
    fixture_.showForm();
    for (TEdit* each : {static_cast<TEdit*>(truth), edit}) {
        each->setText(QStringLiteral("12,5"));
        each->setAlignment(change == AlignedRight ? Qt::AlignRight | Qt::AlignVCenter : each->alignment());
    }
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int phase = 0; phase < 2; ++phase) {
        edit->setFocus();
        QImage shown = onScreen(edit);
        for (int blink = 0; blink < 3 + phase; ++blink)
            shown = nextOnScreen(edit, shown);
        if (change == FocusLeaves)
            other->setFocus();
        else
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QCoreApplication::processEvents(); // the repaint the change asked for
        const QImage changed = onScreen(edit);
        const QString stale = QStringLiteral("stale after a blink to phase %1").arg(phase);
        if (change == FocusLeaves)
            QVERIFY2(changed == onScreen(truth), qPrintable(stale));
        else
            QVERIFY2(withoutCaret(changed, edit) == withoutCaret(onScreen(truth), edit), qPrintable(stale));
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

QTEST_MAIN(TestEdit)
#include "tst_edit.moc"

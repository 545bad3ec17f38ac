// The edit box: its height from the font, no length limit, and an undo history bounded in memory.

#include "ControlFixture.h"

#include <controls/Application.h>

#include <controls/Edit.h>

#include <QClipboard>

using namespace TestSupport;

class TestEdit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { substituteMissingFonts(); }
    void init() { fixture_.start(); }
    void cleanup() { fixture_.finish(); }

    void editHeightFollowsTheFont();
    void editKeepsTextCursorAndSelectionAcrossItsUndoTrim();
    void editForgetsAllButItsLatestEdits();
    void editKeepsEveryCharacterOfAPaste();
    void editForgetsTheEditsBeforeAHugePaste();
    void editMemoryStaysBoundedOverHugePastes_data();
    void editMemoryStaysBoundedOverHugePastes();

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
    for (int paste = 0; paste < 30; ++paste) {
        QGuiApplication::clipboard()->setText(QString(32767, QLatin1Char(paste % 2 && !sameText ? 'x' : 'y')));
        pressKey(edit, Qt::Key_A, Qt::ControlModifier);
        pressKey(edit, Qt::Key_V, Qt::ControlModifier);
    }
    QGuiApplication::clipboard()->clear();
    const qint64 growth = heapInUseKilobytes() - before;
    QVERIFY2(growth < 4096, qPrintable(QStringLiteral("grew by %1 kB").arg(growth)));
}

QTEST_MAIN(TestEdit)
#include "tst_edit.moc"

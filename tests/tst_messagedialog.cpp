// The message box: plain text wrapped at half the screen between words, centred, closed by its keys,
// modal over the window it belongs to, and what it does to a mouse press going on.

#include "ControlFixture.h"

#include <controls/Application.h>

#include <controls/ApplicationTitle.h>
#include <controls/Button.h>
#include <controls/ErrorBox.h>
#include <controls/MessageDialog.h>
#include <controls/WrappedText.h>

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>

using namespace TestSupport;

class TestMessagedialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { substituteMissingFonts(); }
    void init() { fixture_.start(); }
    void cleanup() { fixture_.finish(); }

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
    ControlFixture fixture_;
};

void TestMessagedialog::boxShowsPlainTextCentred_data()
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
void TestMessagedialog::boxShowsPlainTextCentred()
{
    QFETCH(bool, error);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    ModalAnswer up([&](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), applicationTitle());
        QWidget* view = dialog->findChild<QWidget*>(QStringLiteral("text"));
        QCOMPARE(view->accessibleName(), shown);
        QCOMPARE(bool(dialog->findChild<QWidget*>(QStringLiteral("icon"))), error);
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
        for (int i = 0; i < box->childCount(); ++i) {
            QAccessibleInterface* part = box->child(i);
            found = found || (part->role() == QAccessible::StaticText && part->text(QAccessible::Name) == shown);
        }
        QVERIFY(found);
    });
    if (error)
        showErrorBox(Exception(text));
    else
        showMessage(text);
    QCOMPARE(up.answered(), 1);
}

void TestMessagedialog::errorBoxShowsTheTypedTextInOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("seen"); // what stands between the quotes
    QTest::newRow("right-to-left override") << QStringLiteral("5000\u202E") << QStringLiteral("5000<U+202E>");
    QTest::newRow("Hebrew") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD");
    QTest::newRow("Arabic after digits") << QStringLiteral("12\u0643\u063A") << QStringLiteral("12\u0643\u063A");
    QTest::newRow("trailing line break") << QStringLiteral("5000\n") << QStringLiteral("5000<U+000A>");
    QTest::newRow("tab and carriage return") << QStringLiteral("\t5\r") << QStringLiteral("<U+0009>5<U+000D>");
    QTest::newRow("zero-width space") << QStringLiteral("50\u200B00") << QStringLiteral("50<U+200B>00");
    QTest::newRow("joiner and mark") << QStringLiteral("5\u200D\u200E") << QStringLiteral("5<U+200D><U+200E>");
    // Every control character: C0, DEL and C1.
    for (char16_t c = 0; c <= 0x9f; c = c == 0x1f ? 0x7f : c + 1) {
        const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        QTest::newRow(qPrintable(code)) << QStringLiteral("5") + QChar(c) + QStringLiteral("000")
                                        << QStringLiteral("5<%1>000").arg(code);
    }
}

// The typed text cannot turn the message around, and what would show nothing shows as a mark: the words
// after it stand left to right in their order, the message starts at the left.
void TestMessagedialog::errorBoxShowsTheTypedTextInOrder()
{
    QFETCH(QString, typed);
    QFETCH(QString, seen);
    const QString format = QStringLiteral("'%1' is not a valid floating point value");
    ModalAnswer up([&](QWidget* dialog) {
        auto* view = static_cast<WrappedText*>(dialog->findChild<QWidget*>(QStringLiteral("text")));
        const QString shown = view->accessibleName();
        QCOMPARE(shown, format.arg(QChar(0x2068) + seen + QChar(0x2069)) + QLatin1Char('.'));
        // Every mark is drawn by the box's own font, not left to a fallback that may not be there.
        const QFontMetrics metrics(view->font());
        for (const uint c : seen.toUcs4())
            if (!typed.contains(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1)))
                QVERIFY2(
                    metrics.inFontUcs4(c),
                    qPrintable(QStringLiteral("U+%1 not in %2").arg(c, 4, 16).arg(QFontInfo(view->font()).family())));
        const QTextLayout& layout = view->textLayout();
        QCOMPARE(layout.lineCount(), 1);
        const QTextLine line = layout.lineAt(0);
        QCOMPARE(line.cursorToX(0), 0.0); // the opening quote at the left
        const int words = int(shown.indexOf(QLatin1String("' is not")));
        for (int i = words; i < shown.size(); ++i)
            QVERIFY2(line.cursorToX(i + 1) > line.cursorToX(i), qPrintable(QStringLiteral("at %1").arg(i)));
        for (int i = 1; i < words; ++i)
            QVERIFY2(line.cursorToX(i) <= line.cursorToX(words), qPrintable(QStringLiteral("at %1").arg(i)));
    });
    showErrorBox(Exception(format, typed));
    QCOMPARE(up.answered(), 1);
}

void TestMessagedialog::messageDialogWrapsAtHalfTheScreen()
{
    QStringList words;
    for (int i = 0; i < 100; ++i)
        words << QStringLiteral("слово");
    const QString longWord(2000, QLatin1Char('x'));
    for (const QString& text : {words.join(QLatin1Char(' ')), longWord}) {
        ModalAnswer up([&](QWidget* dialog) {
            QWidget* view = dialog->findChild<QWidget*>(QStringLiteral("text"));
            const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
            QVERIFY(view->width() <= half);
            QVERIFY(view->width() > half - view->fontMetrics().horizontalAdvance(QStringLiteral("слово ")));
            QVERIFY(view->height() > 3 * view->fontMetrics().height());
        });
        showMessage(text);
        QVERIFY(up.answered());
    }
}

// Words stay whole: every line but the last ends with the space between two words.
void TestMessagedialog::boxTextBreaksBetweenWords()
{
    const QString text = QStringLiteral("'mass11 mass12 mass13' is not a valid floating point value.");
    WrappedText view(text, 90, fixture_.form());
    const QTextLayout& layout = view.textLayout();
    QVERIFY(layout.lineCount() > 3);
    for (int i = 0; i + 1 < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        QVERIFY2(text.at(line.textStart() + line.textLength() - 1) == QLatin1Char(' '),
                 qPrintable(text.mid(line.textStart(), line.textLength())));
    }
}

void TestMessagedialog::messageDialogClosesWith_data()
{
    addKeyRows({{"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Escape", Qt::Key_Escape}});
}

void TestMessagedialog::messageDialogClosesWith()
{
    QFETCH(int, key);
    ModalAnswer up({}, key);
    showMessage(QStringLiteral("x"));
    QVERIFY(up.answered());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMessagedialog::messageDialogBlocksTheWindow()
{
    Recorder recorder;
    auto* button = new TButton(fixture_.form());
    button->SetOnClick({&recorder, &Recorder::Record});
    fixture_.showForm();
    button->setFocus();
    ModalAnswer up([&](QWidget*) {
        click(button);
        pressKey(button, Qt::Key_Space);
        QCOMPARE(recorder.calls, 0);
    });
    showMessage(QStringLiteral("x"));
    QVERIFY(up.answered());
    QTRY_COMPARE(QApplication::activeWindow(), fixture_.form());
    QCOMPARE(QApplication::focusWidget(), button);
}

// The box is its window's (transient for it), takes neither its font nor its palette, and minimised it
// comes back at once.
void TestMessagedialog::messageDialogStaysWithItsWindow()
{
    fixture_.form()->setFont(QFont(QStringLiteral("DejaVu Serif"), 20));
    fixture_.showForm();
    ModalAnswer up([&](QWidget* dialog) {
        QCOMPARE(dialog->windowHandle()->transientParent(), fixture_.form()->windowHandle());
        QCOMPARE(dialog->font(), QApplication::font(dialog));
        dialog->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!dialog->isMinimized() && dialog->isVisible());
    });
    showMessage(QStringLiteral("x"));
    QCOMPARE(up.answered(), 1);
}

void TestMessagedialog::boxEndsAPressGoingOn_data()
{
    QTest::addColumn<bool>("error");   // the error box, else the warning
    QTest::addColumn<bool>("onThumb"); // a drag of the thumb, else paging on the groove with Qt's repeat
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("warning over a paging repeat") << false << false << Qt::LeftButton;
    QTest::newRow("warning over a drag") << false << true << Qt::LeftButton;
    QTest::newRow("error box over a paging repeat") << true << false << Qt::LeftButton;
    QTest::newRow("error box over a drag") << true << true << Qt::LeftButton;
    // The middle button sets the thumb where it is pressed and drags it from there.
    QTest::newRow("warning over a middle-button drag") << false << true << Qt::MiddleButton;
}

// The box opens from the keyboard while the mouse still holds a slider down: the slider stops where it is
// for as long as the box is up and after, and a drag notifies its end once, as a release would.
void TestMessagedialog::boxEndsAPressGoingOn()
{
    QFETCH(bool, error);
    QFETCH(bool, onThumb);
    QFETCH(Qt::MouseButton, button);
    TTrackBar* bar = fixture_.makeTrackBar(trHorizontal);
    bar->SetPosition(10);
    fixture_.showForm();
    QWindow* window = fixture_.form()->windowHandle();
    const int y = bar->height() / 2;
    const QPoint thumb = ControlFixture::thumbOf(bar).center();
    QTest::mousePress(window, button, Qt::NoModifier, inWindow(bar, onThumb ? thumb : QPoint(410, y)));
    if (onThumb)
        QTest::mouseMove(window, inWindow(bar, thumb + QPoint(100, 0)));
    const int stopped = bar->Position();
    QVERIFY(stopped > 10);
    const int changesBefore = fixture_.changes;

    int whileUp = -1;
    ModalAnswer up([&](QWidget*) {
        // An absence, with no event to wait for: past Qt's repeat delay of 500 ms, then a step every 50 ms.
        QTest::qWait(800);
        whileUp = bar->Position();
    });
    if (error)
        showErrorBox(Exception(QStringLiteral("x")));
    else
        showMessage(QStringLiteral("x"));
    QCOMPARE(up.answered(), 1);
    QCOMPARE(whileUp, stopped);
    QCOMPARE(fixture_.changes, changesBefore + (onThumb ? 1 : 0));
    QCOMPARE(fixture_.positionSeen, stopped);
    QTest::mouseMove(window, inWindow(bar, QPoint(400, y)));
    QTest::qWait(100); // two of Qt's repeat steps, were the press still going on
    QCOMPARE(bar->Position(), stopped);
    QTest::mouseRelease(window, button, Qt::NoModifier, inWindow(bar, QPoint(400, y)));
    QCOMPARE(bar->Position(), stopped);
}

QTEST_MAIN(TestMessagedialog)
#include "tst_messagedialog.moc"

// An error that leaves a handler: caught at the one dispatch point and shown by the display the
// application object installed; the title that captions it and the full stop after its message.

#include "ControlFixture.h"

#include <controls/Application.h>

#include <controls/ApplicationTitle.h>
#include <controls/Button.h>
#include <controls/ErrorBox.h>

using namespace TestSupport;

// Clicks buttons whose handlers throw and collects the messages that reach a display installed for
// the test, then checks titleFromFileName() and fullStopAfter() against tables of strings. Each
// _data() slot fills the rows Qt Test feeds to the slot of the same name, with init() and
// cleanup() run around every row.
class TestErrordisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { substituteMissingFonts(); }
    void init() { fixture_.start(); }
    void cleanup() { fixture_.finish(); }

    void errorLeavingAHandlerGoesToTheDisplay();
    void titleIsTheFileStem_data();
    void titleIsTheFileStem();
    void fullStopRule_data();
    void fullStopRule();

private:
    ControlFixture fixture_;
};

void TestErrordisplay::errorLeavingAHandlerGoesToTheDisplay()
{
    QStringList shown;
    // The lambda refers to a local list, so it must be uninstalled before this function returns.
    const TErrorDisplay previous = setErrorDisplay([&shown](const Exception& error) { shown << error.message(); });
    Recorder recorder;
    auto* failing = new TButton(fixture_.form());
    auto* plain = new TButton(fixture_.form());
    auto* working = new TButton(fixture_.form());
    failing->SetOnClick({&recorder, &Recorder::Fail});
    plain->SetOnClick({&recorder, &Recorder::FailPlainly});
    working->SetOnClick({&recorder, &Recorder::Record});
    plain->move(0, 40);
    working->move(0, 80);
    fixture_.showForm();
    click(failing);
    click(plain);
    click(working);
    // Put back before the checks: a failing QCOMPARE returns at once and would leave the display
    // writing to a dead list.
    setErrorDisplay(previous);
    QCOMPARE(shown, QStringList({QStringLiteral("bad"), QStringLiteral("plain")}));
    // The third handler still ran, so the two errors before it did not stop later clicks.
    QCOMPARE(recorder.calls, 1);
}

void TestErrordisplay::titleIsTheFileStem_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The first letter keeps its case and the rest become lower case: mostkran stays, MostKran
    // gives Mostkran.
    QTest::newRow("plain") << QStringLiteral("/usr/bin/mostkran") << QStringLiteral("mostkran");
    QTest::newRow("upper case") << QStringLiteral("/opt/KRAN.bin") << QStringLiteral("Kran");
    QTest::newRow("mixed case") << QStringLiteral("MostKran.x") << QStringLiteral("Mostkran");
    // The dot in the directory /a.b/ does not count; Kran.tar.gz is then cut at its first dot.
    QTest::newRow("everything from the first dot") << QStringLiteral("/a.b/Kran.tar.gz") << QStringLiteral("Kran");
    QTest::newRow("cyrillic") << QStringLiteral("/x/КРАН") << QStringLiteral("Кран");
}

void TestErrordisplay::titleIsTheFileStem()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(titleFromFileName(path), title);
}

void TestErrordisplay::fullStopRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << QStringLiteral("value") << QStringLiteral("value.");
    QTest::newRow("digit") << QStringLiteral("code 7") << QStringLiteral("code 7.");
    // In character order the slash, U+002F, comes right after the full stop, U+002E, and it gets a
    // stop as letters and digits do. The endings below that get none, such as the bracket at
    // U+0029, are not above U+002E.
    QTest::newRow("slash (after the stop)") << QStringLiteral("a/") << QStringLiteral("a/.");
    QTest::newRow("full stop") << QStringLiteral("done.") << QStringLiteral("done.");
    QTest::newRow("blank") << QStringLiteral("a ") << QStringLiteral("a ");
    QTest::newRow("apostrophe") << QStringLiteral("'x'") << QStringLiteral("'x'");
    QTest::newRow("bracket") << QStringLiteral("(x)") << QStringLiteral("(x)");
    QTest::newRow("comma") << QStringLiteral("a,") << QStringLiteral("a,");
    QTest::newRow("hyphen") << QStringLiteral("a-") << QStringLiteral("a-");
    QTest::newRow("empty") << QString() << QString();
}

void TestErrordisplay::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // fullStopAfter() gives only what is to be appended, which is nothing for "done." and for an
    // empty message.
    QCOMPARE(message + fullStopAfter(message), shown);
}

QTEST_MAIN(TestErrordisplay)
#include "tst_errordisplay.moc"

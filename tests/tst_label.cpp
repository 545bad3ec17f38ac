// The label: sized to its caption on one line, filled with its window's colour, and the caption of the
// control it names.

#include "ControlFixture.h"
#include "WindowFont.h"

#include <controls/Application.h>

#include <controls/Edit.h>
#include <controls/Label.h>

#include <QAccessible>

using namespace TestSupport;

class TestLabel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { substituteMissingFonts(); }
    void init() { fixture_.start(); }
    void cleanup() { fixture_.finish(); }

    void labelSizesItselfToItsCaption();
    void labelTakesItsWindowsColour();
    void labelNamesItsControlForScreenReaders();

private:
    ControlFixture fixture_;
};

void TestLabel::labelSizesItselfToItsCaption()
{
    fixture_.form()->setFont(windowFont());
    TLabel label(fixture_.form());
    label.SetTop(8);
    label.SetLeft(135);
    const QString caption = QStringLiteral("Механнизм перемещения тележки");
    label.SetCaption(caption);
    // Left and Top stay as set while the caption decides the width; the height of 13 goes with the
    // font set above.
    QCOMPARE(label.geometry(), QRect(135, 8, label.fontMetrics().size(Qt::TextSingleLine, caption).width(), 13));
    label.SetCaption(QStringLiteral("<b>x</b>"));
    QCOMPARE(label.textFormat(), Qt::PlainText);
    // The tags are measured as ordinary characters and widen the label.
    QCOMPARE(label.width(), label.fontMetrics().size(Qt::TextSingleLine, QStringLiteral("<b>x</b>")).width());
    QCOMPARE(label.focusPolicy(), Qt::NoFocus);
    QVERIFY(label.autoFillBackground());
    QCOMPARE(label.palette().color(QPalette::Window), toQColor(clBtnFace));
}

// The window's colour is the label's, where the system's window colour differs from its button face too:
// the form takes clBtnFace over a window colour that is not it, and the label follows each colour it takes.
void TestLabel::labelTakesItsWindowsColour()
{
    const QPalette system = QGuiApplication::palette();
    QPalette unlike = system;
    unlike.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
    QApplication::setPalette(unlike);
    TForm form;
    TLabel label(&form);
    form.SetColor(clBtnFace);
    const QColor face = label.palette().color(QPalette::Window);
    form.SetColor(clWhite);
    const QColor white = label.palette().color(QPalette::Window);
    QApplication::setPalette(system);
    QCOMPARE(face, system.color(QPalette::Button));
    QCOMPARE(white, QColor(Qt::white));
}

// A label that names a control names it to screen readers too, and renames it with its caption.
void TestLabel::labelNamesItsControlForScreenReaders()
{
    TLabel label(fixture_.form());
    auto* edit = new TEdit(fixture_.form());
    label.SetCaption(QStringLiteral("Масса груза"));
    label.SetFocusControl(edit);
    QCOMPARE(edit->accessibleName(), QStringLiteral("Масса груза"));
    label.SetCaption(QStringLiteral("Масса"));
    QCOMPARE(edit->accessibleName(), QStringLiteral("Масса"));
    // Asks through the accessibility interface, as a screen reader would, not through the widget's
    // property.
    QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), QStringLiteral("Масса"));
    QCOMPARE(label.buddy(), edit);
}

QTEST_MAIN(TestLabel)
#include "tst_label.moc"

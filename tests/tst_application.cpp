// The program's shell: the application object, the main window from its description, the console built
// by FormCreate, the title, the error display in creation and the regional settings. Runs inside our own
// application object, as the program does.

#include "TestSupport.h"

#include <app/MainUnit.h>
#include <console/Kran.h>
#include <controls/Application.h>
#include <controls/ApplicationTitle.h>
#include <controls/Button.h>
#include <controls/Edit.h>
#include <controls/Image.h>
#include <controls/Label.h>
#include <controls/TrackBar.h>
#include <numbers/ConvertError.h>
#include <numbers/FormatSettings.h>

#include <QAccessible>
#include <QFontInfo>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>

#include <memory>

using namespace TestSupport;

class TestApplication : public QObject {
    Q_OBJECT

public:
    explicit TestApplication(TApplication& application) : application_(application) {}

private slots:
    void mainFormFromItsDescription();
    void onlyTheFontScales();
    void mainFormIsCentredAndFocusesTheCabinButton();
    void desktopCenter_data();
    void desktopCenter();
    void referenceIsSetBeforeConstruction();
    void errorInOnCreateIsShownAndCreationContinues();
    void titleIsTheProgramFileName();
    void localeChangeRereadsTheSeparator();
    void qtsOwnTextsAreRussian();

private:
    TApplication& application_;
};

namespace {

// A form that records what the reference held while it was being built, and when OnCreate ran.
class ProbeForm;
ProbeForm* probe = nullptr;
QStringList events;

class ProbeForm : public TForm {
public:
    explicit ProbeForm()
    {
        events << (probe == this ? QStringLiteral("constructed, reference set") : QStringLiteral("constructed"));
        SetOnCreate({this, &ProbeForm::Created});
    }
    void Created(TObject*) { events << QStringLiteral("created"); }
};

class FailingForm : public TForm {
public:
    FailingForm() { SetOnCreate({this, &FailingForm::Created}); }
    void Created(TObject*)
    {
        events << QStringLiteral("before the error");
        throw EConvertError(QStringLiteral("'x' is not a valid floating point value"));
    }
};

} // namespace

// The first form created is the main window, as in the program.
void TestApplication::mainFormFromItsDescription()
{
    application_.CreateForm(MainForm);
    QVERIFY(MainForm);
    QVERIFY(!MainForm->isVisible());
    QCOMPARE(MainForm->windowTitle(), QStringLiteral("Мостовой кран(грузоподъёмность 10 т)"));
    QCOMPARE(MainForm->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(MainForm->font().pointSize(), 8);
    QCOMPARE(MainForm->palette().color(QPalette::Window), toQColor(clBtnFace));
    QCOMPARE(MainForm->size(), QSize(800, 560));
    QCOMPARE(QAccessible::queryAccessibleInterface(MainForm)->role(), QAccessible::Window);
    QVERIFY(Crane);
    QCOMPARE(Crane->CabinButton->parentWidget(), MainForm);
    QCOMPARE(Crane->MassLabel->font(), MainForm->font());
}

void TestApplication::onlyTheFontScales()
{
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    QCOMPARE(QFontInfo(MainForm->font()).pixelSize(), qRound(8 * dpi / 72));
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    QCOMPARE(Crane->PlanImage->geometry(), QRect(530, 30, 204, 404));
    QCOMPARE(Crane->HoistBar->geometry(), QRect(10, 55, 25, 300));
    QCOMPARE(Crane->MassEdit->height(), Crane->MassEdit->fontMetrics().height() + 8);
    QCOMPARE(Crane->MassLabel->height(), Crane->MassLabel->fontMetrics().height());
    if (dpi == 96) {
        QCOMPARE(Crane->MassEdit->height(), 21);
        QCOMPARE(Crane->MassLabel->height(), 13);
    }
}

void TestApplication::mainFormIsCentredAndFocusesTheCabinButton()
{
    MainForm->show();
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    QCOMPARE(MainForm->frameGeometry(), QRect(112, 104, 800, 560));
    QCOMPARE(QApplication::focusWidget(), Crane->CabinButton);
    pressKey(MainForm, Qt::Key_Return);
    QVERIFY(Crane->TrolleyBar->Enabled());
    // Placed once: where the operator moved it, it stays through hiding and showing.
    MainForm->move(40, 30);
    MainForm->hide();
    MainForm->show();
    QCOMPARE(MainForm->frameGeometry().topLeft(), QPoint(40, 30));
}

void TestApplication::desktopCenter_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("1024x768") << QSize(1024, 768) << QPoint(112, 104);
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QPoint(560, 260);
    QTest::newRow("two screens side by side") << QSize(2048, 768) << QPoint(624, 104);
    QTest::newRow("odd width rounds down") << QSize(1025, 769) << QPoint(112, 104);
    QTest::newRow("smaller than the window") << QSize(640, 480) << QPoint(0, 0);
}

void TestApplication::desktopCenter()
{
    QFETCH(QSize, desktop);
    QFETCH(QPoint, place);
    QCOMPARE(TForm::DesktopCenter(desktop, QSize(800, 560)), place);
}

void TestApplication::referenceIsSetBeforeConstruction()
{
    events.clear();
    application_.CreateForm(probe);
    QCOMPARE(events, QStringList({QStringLiteral("constructed, reference set"), QStringLiteral("created")}));
    delete probe;
}

void TestApplication::errorInOnCreateIsShownAndCreationContinues()
{
    events.clear();
    QString shown;
    ModalAnswer up([&](QWidget* box) { shown = box->findChild<QWidget*>(QStringLiteral("text"))->accessibleName(); });
    FailingForm* form = nullptr;
    application_.CreateForm(form);
    QVERIFY(up.answered());
    QCOMPARE(shown, QStringLiteral("'x' is not a valid floating point value."));
    QCOMPARE(events, QStringList(QStringLiteral("before the error")));
    QVERIFY(form);
    delete form;
}

void TestApplication::titleIsTheProgramFileName() { QCOMPARE(applicationTitle(), QStringLiteral("tst_application")); }

void TestApplication::localeChangeRereadsTheSeparator()
{
    const QChar system = decimalSeparatorOf(QLocale::system());
    setDecimalSeparator(system == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(decimalSeparator(), system);
}

// What Qt itself says, in whatever locale the program runs: the edit box's menu, and what a screen reader
// hears a slider's and a button's actions do. Russian words, and no Latin letter but in a shortcut.
void TestApplication::qtsOwnTextsAreRussian()
{
    const QRegularExpression russian(QStringLiteral("^[&\\p{Cyrillic} ]*\\p{Cyrillic}[&\\p{Cyrillic} ]*(\t.*)?$"));
    QStringList texts;
    const std::unique_ptr<QMenu> menu(Crane->MassEdit->createStandardContextMenu());
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    QCOMPARE(texts.size(), 7);         // undo, redo, cut, copy, paste, delete, select all
    if (!Crane->TrolleyBar->Enabled()) // a locked slider offers no Increase or Decrease
        Crane->CabinClick(Crane->CabinButton);
    for (QWidget* control : std::initializer_list<QWidget*>{Crane->TrolleyBar, Crane->CabinButton}) {
        QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(control)->actionInterface();
        for (const QString& name : actions->actionNames())
            texts << actions->localizedActionDescription(name) << actions->localizedActionName(name);
    }
    QCOMPARE(texts.size(), 7 + 2 * (3 + 2)); // the slider's focus, increase and decrease; the button's press and focus
    for (const QString& text : texts)
        QVERIFY2(russian.match(text).hasMatch(), qPrintable(text));
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    TestApplication test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"

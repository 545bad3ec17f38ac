// Thousands of random keys and clicks on the real main window, with every box that comes up answered;
// after each event the console's invariants must hold, and memory must not grow over the run.
// SOAK_EVENTS sets the number of events (12000), SOAK_SEED the seed (random; printed on failure).

#include "TestSupport.h"

#include <Application.h>
#include <Button.h>
#include <ErrorBox.h>
#include <Exceptions.h>
#include <Image.h>
#include <Kran.h>
#include <MainUnit.h>
#include <MessageDialog.h>
#include <TrackBar.h>

#include <QPixmapCache>
#include <QRandomGenerator>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace TestSupport;

class TestSoak : public QObject {
    Q_OBJECT

public:
    explicit TestSoak(TApplication& application) : application_(application) {}

private slots:
    void randomEventsKeepTheInvariants();

private:
    TApplication& application_;
};

namespace {

struct RandomKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* text = "";
};

const RandomKey keys[] = {
    {Qt::Key_Left},
    {Qt::Key_Right},
    {Qt::Key_Up},
    {Qt::Key_Down},
    {Qt::Key_PageUp},
    {Qt::Key_PageDown},
    {Qt::Key_Home},
    {Qt::Key_End},
    {Qt::Key_Tab},
    {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Return},
    {Qt::Key_Space, Qt::NoModifier, " "},
    {Qt::Key_Backspace},
    {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_0, Qt::NoModifier, "0"},
    {Qt::Key_1, Qt::NoModifier, "1"},
    {Qt::Key_5, Qt::NoModifier, "5"},
    {Qt::Key_9, Qt::NoModifier, "9"},
    {Qt::Key_Period, Qt::NoModifier, "."},
    {Qt::Key_Comma, Qt::NoModifier, ","},
    {Qt::Key_Minus, Qt::NoModifier, "-"},
    {Qt::Key_E, Qt::NoModifier, "e"},
    {Qt::Key_A, Qt::NoModifier, "a"},
    {Qt::Key_T, Qt::NoModifier, "t"},
};

// Heap memory in use, in kB, where the C library tells it; -1 elsewhere. Pages the allocator keeps or
// returns would blur a resident-size reading.
qint64 heapInUseKilobytes()
{
    // The style's pixmap cache fills, within its limit, as rare looks come up: not a growth of ours.
    QPixmapCache::clear();
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return qint64((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

// What must hold after every event; an empty text when it does.
QString brokenInvariant(const TMostKran& crane)
{
    const int trolley = crane.TrolleyBar->Position();
    const int hoist = crane.HoistBar->Position();
    const int craneTravel = crane.CraneBar->Position();
    const bool hang = crane.HangButton->Enabled();
    const bool remove = crane.RemoveButton->Enabled();
    if (crane.HoistBar->Enabled() != crane.TrolleyBar->Enabled() ||
        crane.CraneBar->Enabled() != crane.TrolleyBar->Enabled())
        return QStringLiteral("sliders enabled unalike");
    if (hang && !(hoist == 100 && !crane.LoadHung))
        return QStringLiteral("hanging offered at hoist %1, load %2").arg(hoist).arg(crane.LoadHung);
    if (remove && !(hoist == 100 && crane.LoadHung))
        return QStringLiteral("removing offered at hoist %1, load %2").arg(hoist).arg(crane.LoadHung);
    if (hoist == 100 && hang == remove)
        return QStringLiteral("hook lowered, but not exactly one load button offered");
    if (!crane.CabinButton->Enabled())
        return QStringLiteral("cabin button disabled");
    if (crane.HoistBar->geometry() != QRect(trolley * 2 + 10, 55, 25, 300))
        return QStringLiteral("hoist slider misplaced for trolley %1").arg(trolley);
    return wrongInPlan(crane.PlanImage->Picture(), trolley, craneTravel * 4);
}

} // namespace

void TestSoak::randomEventsKeepTheInvariants()
{
    const int events = qEnvironmentVariableIsSet("SOAK_EVENTS") ? qEnvironmentVariableIntValue("SOAK_EVENTS") : 12000;
    constexpr qint64 allowedGrowth = 128; // kB over the second half: caches settling, no more
    const quint32 seed = qEnvironmentVariableIsSet("SOAK_SEED") ? quint32(qEnvironmentVariableIntValue("SOAK_SEED"))
                                                                : QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);

    application_.CreateForm(MainForm);
    MainForm->show();
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    QWindow* window = MainForm->windowHandle();

    // Every box that comes up is answered, by Enter or Esc.
    const ModalAnswer answer({}, [&random] { return random.bounded(2) ? Qt::Key_Return : Qt::Key_Escape; });

    // Warm up what is made once, on first use: both kinds of box. The first half of the run warms the rest.
    showMessage(QStringLiteral("warm-up"));
    showErrorBox(Exception(QStringLiteral("warm-up")));
    qint64 memoryAfterWarmUp = 0;
    QString last;
    for (int event = 0; event < events; ++event) {
        if (random.bounded(5) == 0) {
            const QPoint at(random.bounded(MainForm->width()), random.bounded(MainForm->height()));
            last = QStringLiteral("click at %1,%2").arg(at.x()).arg(at.y());
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
        } else {
            const RandomKey& key = keys[random.bounded(int(std::size(keys)))];
            last = QStringLiteral("key %1").arg(QKeySequence(key.key | key.modifiers).toString());
            QTest::sendKeyEvent(QTest::Click, window, key.key, QString::fromLatin1(key.text), key.modifiers);
        }
        const QString broken = brokenInvariant(*Crane);
        QVERIFY2(broken.isEmpty(),
                 qPrintable(QStringLiteral("seed %1, event %2 (%3): %4").arg(seed).arg(event).arg(last, broken)));
        if (event == events / 2)
            memoryAfterWarmUp = heapInUseKilobytes();
    }
    if (memoryAfterWarmUp < 0)
        QSKIP("no reading of the heap in use here");
    const qint64 growth = heapInUseKilobytes() - memoryAfterWarmUp;
    qInfo("seed %u: %d events, %d boxes answered, %lld kB grown over the second half", seed, events, answer.answered(),
          growth);
    QVERIFY2(growth < allowedGrowth, qPrintable(QStringLiteral("seed %1: memory grew by %2 kB").arg(seed).arg(growth)));
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    TestSoak test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soak.moc"

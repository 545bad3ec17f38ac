// A random operator on the real main window for thousands of events: it enters and leaves the cabin,
// drives the sliders by keys, clicks, the wheel and a screen reader, types masses (accepted, exactly the
// capacity, too heavy, no number; some pasted behind 4096 spaces), hangs, carries, lowers and removes, and
// presses stray keys and clicks;
// every box that comes up is answered. After each event the console's invariants must hold; a run of the
// default length must have reached every state, and memory must not grow over its second half, or, where a
// cache fills late, over a longer run after it.
// Two runs: one of a seed whose run fills a cache late, up to its bound, and one of a random seed (printed);
// SOAK_SEED runs that seed alone, SOAK_EVENTS sets the number of events (12000).

#include "TestSupport.h"

#include <app/MainUnit.h>
#include <console/Kran.h>
#include <controls/Application.h>
#include <controls/Button.h>
#include <controls/Edit.h>
#include <controls/ErrorBox.h>
#include <controls/Exception.h>
#include <controls/Image.h>
#include <controls/MessageDialog.h>
#include <controls/TrackBar.h>

#include <QAccessible>
#include <QClipboard>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

using namespace TestSupport;

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void randomOperatorKeepsTheInvariantsAndReachesEveryState_data();
    void randomOperatorKeepsTheInvariantsAndReachesEveryState();
};

namespace {

constexpr int defaultEvents = 12000;

// Stray keys, as a hand that slips presses them.
const Qt::Key strayKeys[] = {Qt::Key_Left,     Qt::Key_Right,     Qt::Key_Up,     Qt::Key_Down,  Qt::Key_PageUp,
                             Qt::Key_PageDown, Qt::Key_Home,      Qt::Key_End,    Qt::Key_Tab,   Qt::Key_Return,
                             Qt::Key_Space,    Qt::Key_Backspace, Qt::Key_Escape, Qt::Key_Delete};

// Masses as an operator types them, by weight: most are accepted, some are exactly the capacity, some
// too heavy, some no number at all.
struct Mass {
    const char* text;
    int weight;
};
const Mass masses[] = {{"5000", 6},          {"9999.5", 2}, {"0", 1},   {"-5", 1},   {"10000", 3},
                       {"10000.0000001", 2}, {"10001", 3},  {"2e4", 1}, {"abc", 2},  {"", 1},
                       {" 12 t", 1},         {"1.2.3", 1},  {"1,5", 1}, {"5000 ", 1}};

// What must hold after every event; an empty text when it does.
QString brokenInvariant(const TMostKran& crane)
{
    const int trolley = crane.TrolleyBar->Position();
    const int hoist = crane.HoistBar->Position();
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
    return wrongInPlan(crane.PlanImage->Picture(), trolley, crane.CraneBar->Position() * 4);
}

// The operator: picks an act by weight and does it through the window, as a person (or a screen reader)
// would. Each act is one event of the run.
class RandomOperator {
public:
    RandomOperator(TMostKran& crane, QWindow* window, QRandomGenerator& random)
        : crane_(crane), window_(window), random_(random)
    {
        for (const Mass& mass : masses)
            massWeights_ += mass.weight;
    }

    // Does one act and says what it was.
    QString act()
    {
        TTrackBar* bars[] = {crane_.TrolleyBar, crane_.HoistBar, crane_.CraneBar};
        TTrackBar* bar = bars[random_.bounded(3)];
        switch (random_.bounded(20)) {
        case 0:
            if (crane_.TrolleyBar->Enabled() && random_.bounded(4) != 0)
                return stray(); // mostly stay in the cabin
            click(crane_.CabinButton);
            return QStringLiteral("cabin button");
        case 1:
        case 2:
        case 3: { // a screen reader sets the value, drawn from a shuffled deck: every position comes up
            if (!bar->Enabled())
                return stray();
            const int value = draw(bar);
            QAccessible::queryAccessibleInterface(bar)->valueInterface()->setCurrentValue(value);
            return QStringLiteral("screen reader sets %1 to %2").arg(bar->objectName()).arg(value);
        }
        case 4:
        case 5:
        case 6: {
            const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
            const Qt::Key key = keys[random_.bounded(int(std::size(keys)))];
            bar->setFocus();
            QTest::keyClick(window_, key);
            return QStringLiteral("key %1 on a slider").arg(QKeySequence(key).toString());
        }
        case 7: {
            const QPoint at(random_.bounded(bar->width()), random_.bounded(bar->height()));
            click(bar, at);
            return QStringLiteral("click on a slider at %1,%2").arg(at.x()).arg(at.y());
        }
        case 8:
            turnWheel(bar, random_.bounded(2) ? 1 : -1);
            return QStringLiteral("wheel on a slider");
        case 9:
        case 10: // lower the hook all the way, where loads are hung and removed
            crane_.HoistBar->setFocus();
            QTest::keyClick(window_, Qt::Key_End);
            return QStringLiteral("hook lowered");
        case 11:
        case 12:
            return typeMass();
        case 13:
        case 14:
            click(crane_.HangButton);
            return QStringLiteral("hang button");
        case 15:
        case 16:
            click(crane_.RemoveButton);
            return QStringLiteral("remove button");
        case 17: {
            const QPoint at(random_.bounded(MainForm->width()), random_.bounded(MainForm->height()));
            QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, at);
            return QStringLiteral("click at %1,%2").arg(at.x()).arg(at.y());
        }
        default:
            return stray();
        }
    }

private:
    // The next position of the bar's deck, a fresh shuffle of all its positions once it is used up.
    int draw(TTrackBar* bar)
    {
        std::vector<int>& deck = decks_[bar];
        if (deck.empty()) {
            for (int position = 0; position <= bar->Max(); ++position)
                deck.push_back(position);
            std::shuffle(deck.begin(), deck.end(), random_);
        }
        const int position = deck.back();
        deck.pop_back();
        return position;
    }

    QString stray()
    {
        const Qt::Key key = strayKeys[random_.bounded(int(std::size(strayKeys)))];
        QTest::keyClick(window_, key);
        return QStringLiteral("stray key %1").arg(QKeySequence(key).toString());
    }

    // Typed, or now and then pasted behind 4096 spaces, which leave its meaning as it is.
    QString typeMass()
    {
        int pick = random_.bounded(massWeights_);
        const Mass* mass = masses;
        while (pick >= mass->weight)
            pick -= (mass++)->weight;
        const QString text = QString::fromLatin1(mass->text);
        crane_.MassEdit->setFocus();
        QTest::keyClick(window_, Qt::Key_A, Qt::ControlModifier);
        if (random_.bounded(4) == 0) {
            QGuiApplication::clipboard()->setText(QString(4096, QLatin1Char(' ')) + text);
            QTest::keyClick(window_, Qt::Key_V, Qt::ControlModifier);
            return QStringLiteral("pasted '%1' behind 4096 spaces").arg(text);
        }
        QTest::keyClick(window_, Qt::Key_Delete);
        typeText(crane_.MassEdit, text);
        return QStringLiteral("typed '%1'").arg(text);
    }

    TMostKran& crane_;
    QWindow* window_;
    QRandomGenerator& random_;
    int massWeights_ = 0;
    std::map<TTrackBar*, std::vector<int>> decks_;
};

} // namespace

void TestSoak::randomOperatorKeepsTheInvariantsAndReachesEveryState_data()
{
    QTest::addColumn<quint32>("seed");
    if (qEnvironmentVariableIsSet("SOAK_SEED")) {
        QTest::newRow("the seed asked for") << qEnvironmentVariable("SOAK_SEED").toUInt();
        return;
    }
    // Its heap grows 174 kB over the second half of 12,000 events, and not after: a cache filling late.
    QTest::newRow("a cache filled late") << quint32(3178873631u);
    QTest::newRow("a random seed") << QRandomGenerator::global()->generate();
}

void TestSoak::randomOperatorKeepsTheInvariantsAndReachesEveryState()
{
    QFETCH(quint32, seed);
    const int events =
        qEnvironmentVariableIsSet("SOAK_EVENTS") ? qEnvironmentVariableIntValue("SOAK_EVENTS") : defaultEvents;
    constexpr qint64 allowedGrowth = 64; // kB over the second half: caches settling (about 5), no more
    QRandomGenerator random(seed);

    // Each run on a window and a console of its own, as the program has them once.
    MainForm = new TMainForm;
    MainForm->DoCreate();
    const auto freeConsole = qScopeGuard([] {
        delete MainForm;
        MainForm = nullptr;
        delete Crane;
        Crane = nullptr;
    });
    MainForm->show();
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    Crane->TrolleyBar->setObjectName(QStringLiteral("trolley"));
    Crane->HoistBar->setObjectName(QStringLiteral("hoist"));
    Crane->CraneBar->setObjectName(QStringLiteral("crane"));

    // Every box that comes up is answered, by Enter or Esc, and counted by its kind.
    int warnings = 0;
    int errors = 0;
    const ModalAnswer answer(
        [&](QWidget* box) { ++(box->findChild<QWidget*>(QStringLiteral("icon")) ? errors : warnings); },
        [&random] { return random.bounded(2) ? Qt::Key_Return : Qt::Key_Escape; });

    // Warm up what is made once, on first use: both kinds of box. The first half of the run warms the rest.
    showMessage(QStringLiteral("warm-up"));
    showErrorBox(Exception(QStringLiteral("warm-up")));
    warnings = errors = 0;
    // The mass box's undo history keeps the room it once took, up to its bound: pastes as long as the
    // operator's take it there.
    Crane->MassEdit->setFocus();
    QGuiApplication::clipboard()->setText(QString(4096, QLatin1Char(' ')));
    for (int paste = 0; paste < 16; ++paste) {
        QTest::keyClick(MainForm->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(MainForm->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    }

    RandomOperator operatorAtTheConsole(*Crane, MainForm->windowHandle(), random);
    std::set<int> trolleyPositions, hoistPositions, cranePositions;
    int hung = 0;
    int removed = 0;
    // What the mass box holds comes and goes, and the layout of a long pasted text takes room of its own:
    // the heap is read where it holds a typed text, and each run of events goes on until it does.
    const auto typedTextShown = [] { return Crane->MassEdit->Text().size() < 4096; };
    int event = 0;
    const auto runUntil = [&](int last) {
        for (; event < last || !typedTextShown(); ++event) {
            const bool loadBefore = Crane->LoadHung;
            const QString act = operatorAtTheConsole.act();
            const QString broken = brokenInvariant(*Crane);
            if (!broken.isEmpty())
                return QStringLiteral("seed %1, event %2 (%3): %4").arg(seed).arg(event).arg(act, broken);
            hung += !loadBefore && Crane->LoadHung;
            removed += loadBefore && !Crane->LoadHung;
            trolleyPositions.insert(Crane->TrolleyBar->Position());
            hoistPositions.insert(Crane->HoistBar->Position());
            cranePositions.insert(Crane->CraneBar->Position());
        }
        return QString();
    };
    QString broken = runUntil(events / 2);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
    const qint64 memoryAtHalf = heapInUseKilobytes();
    broken = runUntil(events);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
    qint64 memoryAtEnd = heapInUseKilobytes();
    qint64 growth = memoryAtEnd - memoryAtHalf;
    qInfo("seed %u: %d events; loads hung %d, removed %d; warnings %d, error boxes %d; positions visited: "
          "trolley %zu of 201, hoist %zu of 101, crane %zu of 101; heap grown over the second half %lld kB",
          seed, events, hung, removed, warnings, errors, trolleyPositions.size(), hoistPositions.size(),
          cranePositions.size(), growth);
    // A cache that some runs fill only late, up to its bound, grows no more; a leak goes on growing. Growth
    // beyond the allowance is judged again over a longer run of events that follows, three times as long.
    if (growth >= allowedGrowth && memoryAtEnd >= 0) {
        const qint64 memoryBefore = memoryAtEnd;
        broken = runUntil(event + 3 * (events / 2));
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
        memoryAtEnd = heapInUseKilobytes();
        growth = memoryAtEnd - memoryBefore;
        qInfo("seed %u: heap grown over %d more events %lld kB", seed, 3 * (events / 2), growth);
    }

    if (events >= defaultEvents) {
        const QString at = QStringLiteral("seed %1: ").arg(seed);
        QVERIFY2(hung > 0 && removed > 0, qPrintable(at + QStringLiteral("no load was hung and removed")));
        QVERIFY2(warnings > 0, qPrintable(at + QStringLiteral("the capacity warning never came up")));
        QVERIFY2(errors > 0, qPrintable(at + QStringLiteral("the error box never came up")));
        QVERIFY2(trolleyPositions.size() == 201, qPrintable(at + QStringLiteral("the trolley missed positions")));
    }
    if (memoryAtEnd < 0)
        QSKIP("no reading of the heap in use on this C library: memory growth not checked");
    QVERIFY2(growth < allowedGrowth,
             qPrintable(QStringLiteral("seed %1: memory grew by %2 kB, over the longer run after the second half too")
                            .arg(seed)
                            .arg(growth)));
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    TestSoak test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soak.moc"

// Measures the program against the toolkit's own floor, each pair in one run, and prints the ratios:
// start-up of the main window with the console against a bare Qt window with 13 stock widgets at the
// same places; one slider step by a key against bare QSliders, one carrying another, beside a plain image
// that repaints its dot's old and new squares; the mass conversion against the C library's strtold_l
// (std::from_chars beside it); resident memory over 10,000 slider steps; and how soon the error
// box is up for the longest text the mass box takes.

#include <app/MainUnit.h>
#include <console/Kran.h>
#include <controls/Application.h>
#include <controls/Button.h>
#include <controls/Edit.h>
#include <controls/TrackBar.h>
#include <numbers/StrToFloat.h>

#include "TestSupport.h"
#include "floor/FloorWindow.h"

#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

double residentKilobytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    long pages = 0;
    long resident = 0;
    if (statm) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * 4;
}

// Shows a window and returns once its first paint is done.
void showAndPaint(QWidget& window)
{
    struct PaintSeen : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } seen;
    window.installEventFilter(&seen);
    window.show();
    while (!seen.painted)
        QCoreApplication::processEvents();
    window.removeEventFilter(&seen);
}

// The program makes one window and one console for its whole run; a benchmark makes many, and so
// frees each console with its window.
struct FreeWithConsole {
    void operator()(TMainForm* form) const
    {
        delete form;
        delete Crane;
        Crane = nullptr;
    }
};
using MainWindow = std::unique_ptr<TMainForm, FreeWithConsole>;

MainWindow makeMainForm()
{
    MainWindow form(new TMainForm);
    MainForm = form.get();
    form->DoCreate();
    return form;
}

void startUpConsole(benchmark::State& state)
{
    double heap = 0;
    for (auto _ : state) {
        const double before = double(TestSupport::heapInUseKilobytes());
        auto form = makeMainForm();
        showAndPaint(*form);
        heap = double(TestSupport::heapInUseKilobytes()) - before;
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["heap_kB"] = heap;
}

void startUpFloor(benchmark::State& state)
{
    double heap = 0;
    for (auto _ : state) {
        const double before = double(TestSupport::heapInUseKilobytes());
        FloorWindow floor;
        showAndPaint(*floor.window);
        heap = double(TestSupport::heapInUseKilobytes()) - before;
        state.PauseTiming();
        floor.window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["heap_kB"] = heap;
}

// Right and Left in turn, so that every step moves.
void step(QWindow* window, bool& right)
{
    QTest::keyClick(window, right ? Qt::Key_Right : Qt::Key_Left);
    QCoreApplication::processEvents();
    right = !right;
}

// The main window shown, the cabin entered and the focus on the trolley's slider.
MainWindow readyToStep()
{
    MainWindow form = makeMainForm();
    showAndPaint(*form);
    form->activateWindow();
    Crane->CabinButton->click();
    Crane->TrolleyBar->setFocus();
    return form;
}

void sliderStepConsole(benchmark::State& state)
{
    const MainWindow form = readyToStep();
    bool right = true;
    for (auto _ : state)
        step(form->windowHandle(), right);
}

void sliderStepFloor(benchmark::State& state)
{
    FloorWindow floor;
    showAndPaint(*floor.window);
    floor.window->activateWindow();
    floor.slider->setFocus();
    bool right = true;
    for (auto _ : state)
        step(floor.window->windowHandle(), right);
}

// "9999.5" in as many characters as the argument asks (6 and up): the same mass behind leading zeros.
std::string massText(const benchmark::State& state) { return std::string(state.range(0) - 6, '0') + "9999.5"; }

void conversionStrToFloat(benchmark::State& state)
{
    const QString text = QString::fromStdString(massText(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(strToFloat(text, QLatin1Char('.')));
}

// The C library's own reading, in the C locale as the conversion reads: its floor.
void conversionStrtoldL(benchmark::State& state)
{
    const std::string text = massText(state);
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    for (auto _ : state)
        benchmark::DoNotOptimize(strtold_l(text.c_str(), nullptr, c));
    freelocale(c);
}

void conversionFromChars(benchmark::State& state)
{
    const std::string text = massText(state);
    for (auto _ : state) {
        long double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
    }
}

void tenThousandStepsMemory(benchmark::State& state)
{
    const MainWindow form = readyToStep();
    bool right = true;
    for (int warmUp = 0; warmUp < 1000; ++warmUp)
        step(form->windowHandle(), right);
    double growth = 0;
    for (auto _ : state) {
        const double before = residentKilobytes();
        for (int i = 0; i < 10000; ++i)
            step(form->windowHandle(), right);
        growth = residentKilobytes() - before;
    }
    state.counters["rss_growth_kB"] = growth;
}

// From the click on the hang button to the error box on the screen, for 32767 characters that are no number.
void longestTextErrorBox(benchmark::State& state)
{
    const MainWindow form = readyToStep();
    Crane->HoistBar->setFocus();
    QTest::keyClick(form->windowHandle(), Qt::Key_End);
    Crane->MassEdit->setText(QString(32767, QLatin1Char('x')));
    for (auto _ : state) {
        QElapsedTimer clock;
        double upAfter = 0;
        const TestSupport::ModalBoxWatch answer(
            [&](QWidget* box) {
                upAfter = double(clock.nsecsElapsed()) / 1e9;
                QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
            },
            0);
        clock.start();
        Crane->HangButton->click();
        state.SetIterationTime(upAfter);
    }
}

// libbenchmark 1.8 replaced the flag error_occurred with the reason skipped.
template <typename Run>
auto failed(const Run& run, int) -> decltype(bool(run.error_occurred))
{
    return run.error_occurred;
}
template <typename Run>
bool failed(const Run& run, long)
{
    return run.skipped != decltype(run.skipped){};
}

// The console's table, then each measured pair side by side: the medians, each with its spread (the
// coefficient of variation over the repetitions), the ratio and its goal.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The median of repetitions where there are any, else the one run.
        for (const Run& run : runs) {
            if (failed(run, 0))
                continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                results_[run.run_name.str()] = run;
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "cv")
                spread_[run.run_name.str()] = run.real_accumulated_time * 100; // a fraction, not a time
            else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                results_[run.run_name.str()] = run;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-14s %18s %18s %8s %s\n", "pair", "ours (cv)", "floor (cv)", "ratio", "goal");
        pair("start-up", "startup/console", "startup/qt_floor", "<= 1.05");
        pair("slider step", "slider_step/console", "slider_step/qt_floor", "<= 1.05");
        for (const char* length : {"6", "10", "100", "1000", "32767"}) {
            const std::string ours = std::string("conversion/StrToFloat/") + length;
            pair((std::string("conversion ") + length).c_str(), ours, std::string("conversion/strtold_l/") + length,
                 "<= 1.25");
            pair("  from_chars", ours, std::string("conversion/from_chars/") + length, "");
        }
        counter("start-up heap", "startup/console", "startup/qt_floor", "heap_kB", "within 1024 kB");
        if (const auto box = results_.find("error_box/longest_text/manual_time"); box != results_.end())
            std::printf("%-14s %15.1fms %18s %8s %s\n", "error box up", box->second.GetAdjustedRealTime(), "", "",
                        "<= 250 ms, 32767 characters");
        if (const auto memory = results_.find("memory/10000_steps/iterations:1"); memory != results_.end())
            std::printf("%-14s %+17.0fkB %18s %8s %s\n", "10000 steps",
                        memory->second.counters.at("rss_growth_kB").value, "", "", "no growth");
    }

private:
    void pair(const char* what, const std::string& ours, const std::string& floor, const char* goal)
    {
        const auto a = results_.find(ours);
        const auto b = results_.find(floor);
        if (a == results_.end() || b == results_.end())
            return;
        const double x = a->second.GetAdjustedRealTime();
        const double y = b->second.GetAdjustedRealTime();
        const std::string unit = benchmark::GetTimeUnitString(a->second.time_unit);
        std::printf("%-14s %9.3f%-2s (%3.0f%%) %9.3f%-2s (%3.0f%%) %8.3f %s\n", what, x, unit.c_str(), spread_[ours], y,
                    unit.c_str(), spread_[floor], x / y, goal);
    }
    void counter(const char* what, const std::string& ours, const std::string& floor, const char* name,
                 const char* goal)
    {
        const auto a = results_.find(ours);
        const auto b = results_.find(floor);
        if (a == results_.end() || b == results_.end())
            return;
        const double x = a->second.counters.at(name).value;
        const double y = b->second.counters.at(name).value;
        std::printf("%-14s %16.0fkB %16.0fkB %+7.0fkB %s\n", what, x, y, x - y, goal);
    }

    std::map<std::string, Run> results_;
    std::map<std::string, double> spread_; // per cent
};

} // namespace

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("startup/console", startUpConsole)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("startup/qt_floor", startUpFloor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("slider_step/console", sliderStepConsole)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("slider_step/qt_floor", sliderStepFloor)->Unit(benchmark::kMicrosecond);
    for (int length : {6, 10, 100, 1000, 32767}) {
        benchmark::RegisterBenchmark("conversion/StrToFloat", conversionStrToFloat)->Arg(length);
        benchmark::RegisterBenchmark("conversion/strtold_l", conversionStrtoldL)->Arg(length);
        benchmark::RegisterBenchmark("conversion/from_chars", conversionFromChars)->Arg(length);
    }
    benchmark::RegisterBenchmark("error_box/longest_text", longestTextErrorBox)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("memory/10000_steps", tenThousandStepsMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

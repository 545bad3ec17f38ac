// The program against its floors, each pair in one run: start-up of the main window with the console
// against a bare Qt window with 13 stock widgets at the same places; one slider step by a key against bare
// QSliders drawn as ours are, one carrying another, beside a plain image that repaints its dot's old and new
// squares; the mass conversion on texts of several shapes against the C library's strtold_l and, for the
// short ones, against Clinger's exact fast path; resident memory over 10,000 slider steps; and how soon the
// error box is up for the longest text the mass box takes. bench/report.py pairs them up, in wall time and
// in instructions: what each iteration measures is one call of a function named measured*, which it counts
// under callgrind.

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
#include <fast_float/fast_float.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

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

[[gnu::noinline]] MainWindow measuredStartUp()
{
    auto form = makeMainForm();
    showAndPaint(*form);
    return form;
}

[[gnu::noinline]] std::unique_ptr<QWidget> measuredFloorStartUp()
{
    FloorWindow floor;
    showAndPaint(*floor.window);
    return std::move(floor.window);
}

void startUpConsole(benchmark::State& state)
{
    double heap = 0;
    for (auto _ : state) {
        const double before = double(TestSupport::heapInUseKilobytes());
        auto form = measuredStartUp();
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
        auto window = measuredFloorStartUp();
        heap = double(TestSupport::heapInUseKilobytes()) - before;
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["heap_kB"] = heap;
}

// Right and Left in turn, so that every step moves.
[[gnu::noinline]] void measuredStep(QWindow* window, bool& right)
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
        measuredStep(form->windowHandle(), right);
}

void sliderStepFloor(benchmark::State& state)
{
    FloorWindow floor;
    showAndPaint(*floor.window);
    floor.window->activateWindow();
    floor.slider->setFocus();
    bool right = true;
    for (auto _ : state)
        measuredStep(floor.window->windowHandle(), right);
}

[[gnu::noinline]] Extended measuredStrToFloat(const QString& text) { return strToFloat(text, QLatin1Char('.')); }

void conversionStrToFloat(benchmark::State& state, const std::string& text)
{
    const QString typed = QString::fromStdString(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(measuredStrToFloat(typed));
}

[[gnu::noinline]] long double measuredStrtoldL(const std::string& text, locale_t locale)
{
    return strtold_l(text.c_str(), nullptr, locale);
}

// The C library's own reading, in the C locale as the conversion reads: its floor.
void conversionStrtoldL(benchmark::State& state, const std::string& text)
{
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    for (auto _ : state)
        benchmark::DoNotOptimize(measuredStrtoldL(text, c));
    freelocale(c);
}

// Clinger's fast path, the least an exact reading of a short text can do: its digits, at most 19 of them,
// make a whole number below 2^64, which the 64-bit significand holds exactly, as it holds 10^q up to q = 27;
// one product or quotient of the two is then the nearest value. The same characters as ours are read.
[[gnu::noinline]] long double measuredFastPath(const QString& text)
{
    static constexpr long double powersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                                  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                                  1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
    const char16_t* at = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = at + text.size();
    const bool negative = at != end && *at == u'-';
    at += negative;
    std::uint64_t whole = 0;
    int q = 0;
    for (; at != end && *at >= u'0' && *at <= u'9'; ++at)
        whole = whole * 10 + (*at - u'0');
    if (at != end && *at == u'.') {
        for (++at; at != end && *at >= u'0' && *at <= u'9'; ++at, --q)
            whole = whole * 10 + (*at - u'0');
    }
    if (at != end || q < -27)
        return 0; // not a text of this path
    const long double value =
        q < 0 ? static_cast<long double>(whole) / powersOfTen[-q] : static_cast<long double>(whole) * powersOfTen[q];
    return negative ? -value : value;
}

void conversionFastPath(benchmark::State& state, const std::string& text)
{
    const QString typed = QString::fromStdString(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(measuredFastPath(typed));
}

// The fastest public reader of a decimal text, to a double (53 bits) where ours reads 64: its floor.
[[gnu::noinline]] double measuredFastFloat(const std::string& text)
{
    double value = 0;
    fast_float::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void conversionFastFloat(benchmark::State& state, const std::string& text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(measuredFastFloat(text));
}

// A mass of some 10 t with as many significant digits as asked (5 and up): "9999." and then digits that
// repeat no short pattern, the last not a 0.
std::string significantDigits(int count)
{
    std::string text = "9999.";
    std::uint32_t state = 12345;
    for (int i = 4; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        text.push_back(char('0' + (state >> 16) % 10));
    }
    if (text.back() == '0')
        text.back() = '7';
    return text;
}

// "9999.5" behind leading zeros, in as many characters as asked.
std::string zeroPadded(int length) { return std::string(std::size_t(length) - 6, '0') + "9999.5"; }

void tenThousandStepsMemory(benchmark::State& state)
{
    const MainWindow form = readyToStep();
    bool right = true;
    for (int warmUp = 0; warmUp < 1000; ++warmUp)
        measuredStep(form->windowHandle(), right);
    double growth = 0;
    for (auto _ : state) {
        const double before = residentKilobytes();
        for (int i = 0; i < 10000; ++i)
            measuredStep(form->windowHandle(), right);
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
    // Named by shape: "digits_N" significant digits, "padded_N" characters of zero-padded "9999.5",
    // "exponent_E" a short mass times 10^E.
    enum Floors { theCLibrary = 0, fastPath = 1, fastFloat = 2 };
    auto conversions = [](const std::string& shape, const std::string& text, int floors) {
        benchmark::RegisterBenchmark(("conversion/StrToFloat/" + shape).c_str(), conversionStrToFloat, text);
        benchmark::RegisterBenchmark(("conversion/strtold_l/" + shape).c_str(), conversionStrtoldL, text);
        if (floors & fastPath)
            benchmark::RegisterBenchmark(("conversion/fast_path/" + shape).c_str(), conversionFastPath, text);
        if (floors & fastFloat)
            benchmark::RegisterBenchmark(("conversion/fast_float/" + shape).c_str(), conversionFastFloat, text);
    };
    for (int count : {5, 10, 19, 20, 38, 100, 1000, 32767})
        conversions("digits_" + std::to_string(count), significantDigits(count),
                    (count <= 19 ? fastPath : theCLibrary) | (count <= 1000 ? fastFloat : theCLibrary));
    for (int length : {1000, 32767})
        conversions("padded_" + std::to_string(length), zeroPadded(length), theCLibrary);
    for (int exponent : {300, -300, 4900, -4900})
        conversions("exponent_" + std::to_string(exponent), "9999.5e" + std::to_string(exponent), theCLibrary);
    conversions("digits_1000_exponent_4000", significantDigits(1000) + "e4000", theCLibrary);
    benchmark::RegisterBenchmark("error_box/longest_text", longestTextErrorBox)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("memory/10000_steps", tenThousandStepsMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

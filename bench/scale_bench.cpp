// The table at larger sizes on the real Qt platform (offscreen), one core (Google Benchmark): a
// full repaint of a Solitaire table into the back buffer and its copy to the window, a click's
// repaint, a change of size (everything drawn again), a step of a dragged edge, the memory a
// dragged edge takes at 400 %, and an SVG deck read and drawn at 200 %.
//
// usage: tobrix_scale_bench <folder of the built tobrix>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "cards/card.h"
#include "qt/main_window.h"
#include "qt/qt_platform.h"
#include "qt/qt_startup.h"
#include "qt/table_widget.h"
#include "shell/command.h"
#include "shell/paint.h"

namespace {

using namespace tobrix;

std::string build_dir;
QtPlatform* platform_ = nullptr;
MainWindow* window_ = nullptr;

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void solitaire_at(int percent)
{
    set_table_scale(percent);
    seed_random(1);
    command(cmd_abort);
    command(cmd_new_solitaire);
    settle();
}

void BM_FullRepaint(benchmark::State& state)
{
    solitaire_at(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rec.redraw_hint = 0;
        Win_1_Paint();
    }
}
BENCHMARK(BM_FullRepaint)->Arg(100)->Arg(200)->Arg(300)->Arg(400)->Unit(benchmark::kMillisecond);

// What the window's paint does with a whole table: the buffer into the window's backing store.
void BM_WholeTableToWindow(benchmark::State& state)
{
    solitaire_at(static_cast<int>(state.range(0)));
    QImage store(screen_width(), screen_height(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&store);
        painter.drawImage(0, 0, TableWidget::backBuffer());
    }
}
BENCHMARK(BM_WholeTableToWindow)->Arg(100)->Arg(300)->Arg(400)->Unit(benchmark::kMillisecond);

// A click that sends an ace home: the partial repaint and the copy of the changed box.
void BM_ClickToScreen(benchmark::State& state)
{
    solitaire_at(static_cast<int>(state.range(0)));
    for (auto& pile : rec.piles)
        for (int& code : pile)
            if (code == 0) code = rec.piles[0][2];
    rec.piles[0][2] = 0;
    const auto piles = rec.piles;
    QImage store(screen_width(), screen_height(), QImage::Format_RGB32);
    for (auto _ : state) {
        rec.piles = piles;
        rec.foundations = {};
        rec.solitaire_won = 0;
        rec.click_x = 104 + 32 + 31;
        rec.click_y = 10 + 48;
        take_changed_box();
        command(cmd_solitaire_move);
        run_pending_paint();
        const ScreenBox box = take_changed_box();
        QPainter painter(&store);
        painter.drawImage(QPoint(box.x, box.y), TableWidget::backBuffer(), QRect(box.x, box.y, box.w, box.h));
    }
}
BENCHMARK(BM_ClickToScreen)->Arg(100)->Arg(300)->Arg(400)->Unit(benchmark::kMillisecond);

// From 100 % to the size and back: the kept drawing replayed, with the cards already drawn.
void BM_ChangeOfSize(benchmark::State& state)
{
    solitaire_at(100);
    for (auto _ : state) {
        set_table_scale(static_cast<int>(state.range(0)));
        set_table_scale(100);
    }
}
BENCHMARK(BM_ChangeOfSize)->Arg(300)->Unit(benchmark::kMillisecond);

// A window's edge dragged: each step a whole percent of its own, to and fro over the 40 % above
// the size, as the mouse gives them, twice there and back (the mean of a step over them).
void BM_DragStep(benchmark::State& state)
{
    const int low = static_cast<int>(state.range(0));
    solitaire_at(low);
    int percent = low;
    int step = 1;
    for (auto _ : state) {
        if (percent + step > low + 40 || percent + step < low) step = -step;
        percent += step;
        set_table_scale(percent);
    }
}
BENCHMARK(BM_DragStep)
    ->Arg(110)
    ->Arg(180)
    ->Arg(260)
    ->Arg(350)
    ->Iterations(160)
    ->Unit(benchmark::kMillisecond);

// The resident size in MiB.
double resident_mib()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream kib(line.substr(6));
            double k = 0;
            kib >> k;
            return k / 1024;
        }
    return 0;
}

// The events of `ms` milliseconds, as the window would see them while nothing else happens.
void wait_ms(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The window made as large as the table at `percent`, as a dragged edge makes it.
void window_at(int percent)
{
    window_->resize(window_->size() - window_->table()->size() + TableWidget::tableSize(percent));
    settle();
}

// The memory of the table at 100 % and at 400 % once the size has stayed, at its largest while
// the window's edge at 400 % is dragged to 300 % and back twice (a whole percent a step), and
// after the drag: at once, and once the window has seen no change of size for a while. Best
// run alone (--benchmark_filter=Memory), as what the others drew stays in the figures.
void BM_MemoryOfADrag(benchmark::State& state)
{
    constexpr int settled_ms = 2500;
    for (auto _ : state) {
        window_at(100);
        solitaire_at(100);
        wait_ms(settled_ms);
        const double at_100 = resident_mib();
        window_at(400);
        wait_ms(settled_ms);
        const double at_400 = resident_mib();
        double peak = at_400;
        for (int pass = 0; pass < 4; ++pass)
            for (int step = 1; step <= 100; ++step) {
                window_at(pass % 2 == 0 ? 400 - step : 300 + step);
                peak = std::max(peak, resident_mib());
            }
        const double at_once = resident_mib();
        wait_ms(settled_ms);
        const double after = resident_mib();
        state.counters["at_100_MiB"] = at_100;
        state.counters["at_400_MiB"] = at_400;
        state.counters["drag_peak_MiB"] = peak;
        state.counters["drag_end_MiB"] = at_once;
        state.counters["after_drag_MiB"] = after;
        state.counters["after_over_100_MiB"] = after - at_100;
    }
}
BENCHMARK(BM_MemoryOfADrag)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SvgDeckAt200(benchmark::State& state)
{
    const std::string deck = build_dir + "test-decks/carddecks/svg-tobrix-test/tobrix-test.svgz";
    for (auto _ : state) {
        Image sheet;
        std::string error;
        if (!platform_->load_image(deck, sheet, error)) state.SkipWithError(error.c_str());
        set_table_scale(200);
        benchmark::DoNotOptimize(platform_->image_at_scale(sheet, 200));
        set_table_scale(100);
    }
}
BENCHMARK(BM_SvgDeckAt200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: %s <folder of the built tobrix>\n", argv[0]);
        return 2;
    }
    build_dir = std::string(argv[1]) + "/";
    QApplication app(argc, argv);
    QtPlatform platform;
    platform_ = &platform;
    const auto window = open_program(platform, build_dir);
    if (!window) return 1;
    window_ = window.get();
    settle();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// The table at larger sizes on the real Qt platform (offscreen), one core (Google Benchmark): a
// full repaint of a Solitaire table into the back buffer and its copy to the window, a click's
// repaint, a change of size (everything drawn again), a step of a dragged edge, and an SVG deck
// read and drawn at 200 %.
//
// usage: tobrix_scale_bench <folder of the built tobrix>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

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
